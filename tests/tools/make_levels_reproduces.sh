#!/usr/bin/env bash
# The committed level table content/workbook/Levels.xlsx is what tools/workbooks/make_levels.py writes
# from its plan (and content/workbook/level_stars.json), byte for byte: a change to the plan that was
# not followed by a new workbook, or a workbook edited by hand, fails here.
# Usage: make_levels_reproduces.sh SOURCE_DIR   (exit 77: skipped, the workbook writer's module is missing)
set -uo pipefail
src=$1
python=/usr/bin/python3
if ! "$python" -c 'import openpyxl' 2> /dev/null; then
  echo "skipped: $python cannot import openpyxl (Debian: python3-openpyxl), which make_levels.py writes with"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$python" -B "$src/tools/workbooks/make_levels.py" "$tmp" || { echo "make_levels.py failed"; exit 1; }
committed=$src/content/workbook/Levels.xlsx
if cmp -s "$tmp/Levels.xlsx" "$committed"; then
  echo "ok: make_levels.py writes content/workbook/Levels.xlsx as committed"
  exit 0
fi
echo "content/workbook/Levels.xlsx differs from what make_levels.py writes; run"
echo "  /usr/bin/python3 tools/workbooks/make_levels.py   and commit the workbook. Parts that differ:"
"$python" - "$tmp/Levels.xlsx" "$committed" <<'PY'
import sys, zipfile
made, kept = (zipfile.ZipFile(p) for p in sys.argv[1:3])
names = sorted(set(made.namelist()) | set(kept.namelist()))
for n in names:
    a = made.read(n) if n in made.namelist() else None
    b = kept.read(n) if n in kept.namelist() else None
    if a != b:
        print("  " + n + (" (only in one)" if a is None or b is None else ""))
PY
exit 1
