#!/usr/bin/env bash
# The editor's view and pointer, as a designer uses them, driven by a script's pointer and keys:
#  - zoomed out, the start of level 6, far above the screen, is reached and dragged;
#  - a box dragged out on the field selects the handles inside it, and an arrow key nudges them;
#  - with the grid on, a dragged point lands on the grid;
#  - Page Down and Page Up keep a level's history: an undo after coming back undoes its last edit;
#  - the editor shows the background the game plays the level on (level 40 is in chapter 2);
#  - a damaged autosave stops the editor with its name and the way out, which opens the level's files;
#  - the preview's ghost chain comes in as the level's does: nothing for 2 s, the rush brings it 28
#    along by 3 s, then it rolls at the level's speed, its specials at their queue places.
# Usage: editor_view.sh GAME RES_DIR
set -uo pipefail
game=$1 res=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
py=/usr/bin/python3
fail=0

run() {  # LEVEL NAME: runs $tmp/NAME.txt on LEVEL with a content folder of its own
  mkdir -p "$tmp/$2/levels"
  "$game" --headless --edit "$1" --data-dir "$tmp/d-$2" --content-dir "$tmp/$2" --script "$tmp/$2.txt" \
    > "$tmp/$2.log" 2>&1 || { echo "the $2 run failed"; grep -v gameTexts "$tmp/$2.log" | tail -5; fail=1; }
}
points() {  # FILE: the control points, one "x y" a line
  $py - "$1" <<'PY'
import json, sys
for g in json.load(open(sys.argv[1]))["levelPosGroup"]:
    for p in g["levelPos"]: print(p["x"], p["y"])
PY
}
# The pixel of world point (x, y) in a view of middle (cx, cy) and half height h: the logical screen is
# 640 x 1136, 568 / h pixels a unit, its middle at 320, 568.
pixel() { $py -c "print(round(320 + ($1 - $3) * 568 / $5), round(568 + ($2 - $4) * 568 / $5))"; }

# 1. The off-screen start of level 6, zoomed out.
read -r x0 y0 < <(points "$res/levels/LevelPath6.txt" | sed -n 1p)
read -r px py_ < <(pixel "$x0" "$y0" 0 4 9)
$py -c "import sys; sys.exit(0 if 0 <= $px <= 640 and 0 <= $py_ <= 1136 and $y0 > 5.68 else 1)" ||
  { echo "level 6's start ($x0, $y0) is not off the screen and inside the zoomed-out view"; fail=1; }
cat > "$tmp/reach.txt" <<SCRIPT
1 edit view 0 4 9
2 down $px $py_
3 move $((px + 15)) $py_
4 move $((px + 30)) $py_
5 up $((px + 30)) $py_
6 edit save
7 quit
SCRIPT
run 6 reach
read -r nx ny < <(points "$tmp/reach/levels/LevelPath6.txt" | sed -n 1p)
$py -c "import sys; sys.exit(0 if abs($nx - ($x0 + 30 * 9 / 568)) < 0.02 and abs($ny - $y0) < 0.02 else 1)" ||
  { echo "the start moved to ($nx, $ny), expected ($x0 + 0.48, $y0)"; fail=1; }

# 2-4. Level 7 in the game's own view: a box, a nudge, the grid, and the history across Page Down / Up.
mapfile -t p7 < <(points "$res/levels/LevelPath7.txt")
read -r x20 y20 <<< "${p7[20]}"
read -r x10 y10 <<< "${p7[10]}"
read -r x30 y30 <<< "${p7[30]}"
# The box starts well away from every handle (a press on one would drag it) and ends just past point 20.
read -r cx cy ex ey < <(points "$res/levels/LevelPath7.txt" | $py -c "
import math, sys
p = [tuple(map(float, l.split())) for l in sys.stdin]
x, y = p[20]
for a in range(0, 360, 15):
    c = (x + 0.5 * math.cos(math.radians(a)), y + 0.5 * math.sin(math.radians(a)))
    if min(math.dist(c, q) for q in p) > 0.3:
        print(c[0], c[1], x + (x - c[0]) * 0.1, y + (y - c[1]) * 0.1)
        break
")
read -r bx0 by0 < <(pixel "$cx" "$cy" 0 0 5.68)
read -r bx1 by1 < <(pixel "$ex" "$ey" 0 0 5.68)
read -r gx gy < <(pixel "$x10" "$y10" 0 0 5.68)
cat > "$tmp/edit7.txt" <<SCRIPT
1 edit view 0 0 5.68
2 down $bx0 $by0
3 move $bx1 $by1
4 up $bx1 $by1
5 edit check
6 key Right
7 edit grid 0.25
8 down $gx $gy
9 move $((gx + 20)) $((gy + 9))
10 move $((gx + 41)) $((gy + 17))
11 up $((gx + 41)) $((gy + 17))
12 edit move 30 $x30 $($py -c "print($y30 + 0.2)")
13 key PageDown
14 key PageUp
15 edit undo
16 edit save
17 edit check
18 quit
SCRIPT
run 7 edit7
grep -m1 "^  selection" "$tmp/edit7.log" | grep -qw 20 ||
  { echo "the box did not select point 20:"; grep "selection" "$tmp/edit7.log"; fail=1; }
mapfile -t q7 < <(points "$tmp/edit7/levels/LevelPath7.txt")
read -r n20 m20 <<< "${q7[20]}"
read -r n10 m10 <<< "${q7[10]}"
read -r n30 m30 <<< "${q7[30]}"
$py -c "import sys; sys.exit(0 if abs($n20 - ($x20 + 0.01)) < 2e-3 and abs($m20 - $y20) < 2e-3 else 1)" ||
  { echo "the nudged point 20 is at ($n20, $m20), expected ($x20 + 0.01, $y20)"; fail=1; }
$py -c "import sys; sys.exit(0 if abs($n10 * 4 - round($n10 * 4)) < 1e-3 and abs($m10 * 4 - round($m10 * 4)) < 1e-3 and abs($n10 - $x10) > 0.05 else 1)" ||
  { echo "the dragged point 10 is at ($n10, $m10), not on the 0.25 grid"; fail=1; }
$py -c "import sys; sys.exit(0 if abs($n30 - $x30) < 2e-3 and abs($m30 - $y30) < 2e-3 else 1)" ||
  { echo "the undo after Page Down / Page Up left point 30 at ($n30, $m30), expected ($x30, $y30)"; fail=1; }

# 5. The background the game plays each level on.
cat > "$tmp/bg.txt" <<SCRIPT
2 edit check
3 edit open 5
4 edit check
5 quit
SCRIPT
run 40 bg
[[ $(grep "^  background" "$tmp/bg.log" | tr '\n' ' ') == "  background game_bg_02   background game_bg_01 " ]] ||
  { echo "the backgrounds shown are:"; grep "background" "$tmp/bg.log"; fail=1; }
# 6. The preview on level 5 (speed 0.35, snow at queue places 15, 24, 38, 42, 61, 68): at 1 s nothing
# has come in; at 4 s the front is 28 + 0.35 along, 50 balls at 0.5775 apart, four of them snow.
cat > "$tmp/preview.txt" <<SCRIPT
2 edit preview on
122 edit check
482 edit check
483 quit
SCRIPT
run 5 preview
mapfile -t seen < <(sed -n 's/^  preview at \([0-9.]*\) s: \([0-9]*\) balls, \([0-9]*\) specials$/\1 \2 \3/p' "$tmp/preview.log")
read -r t1 b1 s1 <<< "${seen[0]:-}"
read -r t2 b2 s2 <<< "${seen[1]:-}"
[[ ${b1:-x} == 0 ]] || { echo "the preview showed ${b1:-no} balls at ${t1:-?} s"; fail=1; }
$py -c "import sys; sys.exit(0 if abs(${t2:-0} - 4) < 0.02 and 49 <= ${b2:-0} <= 51 and ${s2:-0} == 4 else 1)" ||
  { echo "the preview at ${t2:-?} s showed ${b2:-?} balls and ${s2:-?} specials (about 50 and 4 expected)"; fail=1; }
# 7. A damaged autosave: named, and thrown away on request.
mkdir -p "$tmp/damaged/levels"
echo '{"levelPosGroup": [' > "$tmp/damaged/levels/LevelPath9.txt.autosave"
echo "2 quit" > "$tmp/quit.txt"
"$game" --headless --edit 9 --data-dir "$tmp/d-damaged" --content-dir "$tmp/damaged" --script "$tmp/quit.txt" \
  > "$tmp/damaged.log" 2>&1 && { echo "the editor opened over a damaged autosave"; fail=1; }
grep -q "LevelPath9.txt.autosave.*--discard-autosave" "$tmp/damaged.log" ||
  { echo "the refusal does not name the autosave and the way out:"; grep -v gameTexts "$tmp/damaged.log" | tail -2; fail=1; }
"$game" --headless --edit 9 --discard-autosave --data-dir "$tmp/d-damaged" --content-dir "$tmp/damaged" \
  --script "$tmp/quit.txt" > "$tmp/damaged2.log" 2>&1 || { echo "the editor did not open after discarding"; fail=1; }
grep -q "level 9: configuration: level table, path: level table" "$tmp/damaged2.log" ||
  { echo "after discarding, the level did not open from its files"; fail=1; }
[[ -e $tmp/damaged/levels/LevelPath9.txt.autosave ]] && { echo "the damaged autosave is still there"; fail=1; }
exit $fail
