#!/usr/bin/env bash
# mctool dump/pack on real save and table files: dump then pack gives the same bytes, and bad input
# makes each sub-command exit non-zero with a one-line reason.
# Usage: mctool_cli.sh MCTOOL SAMPLE_WRITER WORKDIR
set -u
mctool=$1 writer=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fails=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fails=$((fails + 1)); fi; }
# Runs a command that must fail with exactly one line on stderr naming the command.
refuses() {
  local name=$1; shift
  if "$@" > out.txt 2> err.txt; then echo "FAIL: $name succeeded"; fails=$((fails + 1)); return; fi
  local lines; lines=$(wc -l < err.txt)
  if [[ $lines -ne 1 ]] || ! grep -q "^mctool " err.txt; then
    echo "FAIL: $name: expected one line on stderr, got:"; cat err.txt; fails=$((fails + 1))
  fi
}

"$writer" . || exit 1
for f in SaveData.txt ExcelData.save; do
  check "dump $f" "'$mctool' dump $f > $f.json"
  check "pack $f" "'$mctool' pack $f.json $f.packed"
  check "$f round trip" "cmp -s $f $f.packed"
done
check "dump names the root class" "grep -q '\"class\": \"LocalData\"' SaveData.txt.json"

# Trailing bytes of an older, longer file are reported and left out.
cp ExcelData.save long.save && head -c 100 SaveData.txt >> long.save
check "dump of a longer file" "'$mctool' dump long.save > long.json && grep -q '\"ignoredTrailingBytes\": 100' long.json"
check "pack drops the tail" "'$mctool' pack long.json long.packed && cmp -s long.packed ExcelData.save"

head -c 200 SaveData.txt > cut.save
printf 'not json' > bad.json
sed 's/"idRef": 4$/"idRef": 999999/' SaveData.txt.json > undefined.json
refuses "dump without a file" "$mctool" dump
refuses "dump of a missing file" "$mctool" dump nothing.save
refuses "dump of a cut file" "$mctool" dump cut.save
refuses "pack of text that is no JSON" "$mctool" pack bad.json out.save
refuses "pack with a reference to nothing" "$mctool" pack undefined.json out.save
refuses "tables without arguments" "$mctool" tables
refuses "tables of a missing workbook" "$mctool" tables nothing.xlsx out.save
check "nothing written by failed packs" "[[ ! -e out.save ]]"

# A workbook written by another program, when this build has the workbook reader.
if /usr/bin/python3 -c "import openpyxl" 2> /dev/null; then
  /usr/bin/python3 - << 'PY'
import openpyxl
wb = openpyxl.Workbook()
sheets = {
    "missions": [["id", "name", "number", "reward", "type"], [1, "观看广告", 3, "1-200|13-1", "金币"], [2, "消除小球", 100, "1-100|2-1", "金币"]],
    "imgMappings": [["imgname", "type", "id"], ["coin", "金币", 1]],
    "dailyRewards": [["id", "reward"], [1, "1|500"]],
    "beginerRewards": [["id", "reward"], [1, "1|500"]],
    "wheelRewards": [["id", "reward", "chance"], [1, "1|100", 0.5], [2, "13|1", 0.5]],
    "petDatas": [["id", "name", "skill"], [0, "猫咪", "技能描述1"]],
    "petUpLevels": [["level", "exp"], [0, 0], [1, 100]],
}
wb.remove(wb.active)
for name, rows in sheets.items():
    ws = wb.create_sheet(name)
    for row in rows:
        ws.append(row)
wb.save("tables.xlsx")
PY
  if "$mctool" tables tables.xlsx tables.save 2> err.txt; then
    check "tables output dumps" "'$mctool' dump tables.save > tables.json"
    check "tables keep rows and texts" "grep -q '\"value\": \"消除小球\"' tables.json && grep -q '\"value\": 0.5' tables.json"
  elif grep -q "no workbook reader" err.txt; then
    echo "skipped: mctool tables (no workbook reader in this build)"
  else
    echo "FAIL: mctool tables:"; cat err.txt; fails=$((fails + 1))
  fi
fi

[[ $fails -eq 0 ]] && echo "mctool cli: all checks passed"
exit $fails
