#!/usr/bin/env bash
# The content build's picture step: parallel, incremental, and a picture that cannot be rendered
# fails the build with its name while the others are still made.
# Usage: build_content_test.sh SOURCE_DIR
set -uo pipefail
script=$1/tools/build_content.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/mc_content_test_XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/src/content/art/ui" "$work/src/content/art/level"
for i in 1 2 3 4 5 6; do
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#%02x0000"/></svg>' $((i * 40)) \
    > "$work/src/content/art/ui/good$i.svg"
done
printf '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="oops' > "$work/src/content/art/level/broken.svg"
res=$work/build/res

out=$(MC_CONTENT_JOBS=3 bash "$script" "$work/src" "$res" 2>&1) && fail "a broken picture did not fail the build"
grep -q "cannot render .*broken.svg" <<<"$out" || fail "the failure does not name the file: $out"
for i in 1 2 3 4 5 6; do [[ -s $res/sprites/good$i.png ]] || fail "good$i.png was not made"; done
[[ ! -e $res/sprites/broken.png ]] || fail "a picture was left for the broken source"
ls "$res/sprites" | grep -q tmp && fail "temporary files were left: $(ls "$res/sprites")"

# Mended: only the outdated picture is made again.
printf '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>' > "$work/src/content/art/level/broken.svg"
out=$(MC_CONTENT_JOBS=3 bash "$script" "$work/src" "$res" 2>&1) || fail "the mended build failed: $out"
grep -q "1 pictures" <<<"$out" || fail "expected one picture to be rendered: $out"
[[ -s $res/sprites/broken.png ]] || fail "broken.png was not made once mended"
out=$(bash "$script" "$work/src" "$res" 2>&1) || fail "the third build failed: $out"
grep -q " 0 pictures" <<<"$out" || fail "an up-to-date build rendered pictures: $out"
echo "ok"
