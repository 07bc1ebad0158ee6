#!/usr/bin/env bash
# balance.sh empties its results folder before a run, so it must refuse any folder it did not make:
# a folder with files and no mark is left whole, as is a file; a marked or empty folder passes (the
# run then stops at the missing build, before anything is deleted).
# Usage: balance_results_guard.sh SOURCE_DIR
set -uo pipefail
script=$1/scripts/balance.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi; }

mkdir "$tmp/docs" && echo keep > "$tmp/docs/balance.md"
bash "$script" --preset no-such-preset --results "$tmp/docs" > "$tmp/out" 2>&1
check "a folder it did not make is refused" "[[ \$? -ne 0 ]] && grep -q 'not a results folder of balance.sh' '$tmp/out'"
check "and left whole" "[[ \$(cat '$tmp/docs/balance.md') == keep ]]"

echo keep > "$tmp/file"
bash "$script" --preset no-such-preset --results "$tmp/file" > "$tmp/out" 2>&1
check "a file is refused" "grep -q 'is a file, not a folder' '$tmp/out' && [[ \$(cat '$tmp/file') == keep ]]"

for kind in marked empty; do
  mkdir "$tmp/$kind"
  [[ $kind == marked ]] && touch "$tmp/$kind/.balance-results" "$tmp/$kind/1-expert-1.json"
  bash "$script" --preset no-such-preset --results "$tmp/$kind" > "$tmp/out" 2>&1
  check "a folder that is $kind passes the guard" "grep -q 'build the no-such-preset preset first' '$tmp/out'"
done
check "nothing is deleted before the build is found" "[[ -e '$tmp/marked/1-expert-1.json' ]]"
exit $fail
