#!/usr/bin/env bash
# A scripted edit in the path editor (move, insert, delete, undo, save) writes the expected path file
# into the content folder it was given (the configuration, which the edit left as the table makes it,
# is not copied there), leaves no autosave and leaves the build's level files alone; the saved level
# then loads and the expert bot wins it.
# Usage: scripted_edit.sh GAME RES_DIR
set -uo pipefail
game=$1 res=$2 level=4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
py=/usr/bin/python3
mkdir -p "$tmp/content/levels"
built=$res/levels/LevelPath$level.txt
cp "$built" "$tmp/built-before"

# The points the edit aims at, from the level as built: a pull to move and a track point to insert by.
read -r count x5 y5 x10 y10 < <($py - "$built" <<'PY'
import json, sys
p = [q for g in json.load(open(sys.argv[1]))["levelPosGroup"] for q in g["levelPos"]]
print(len(p) - (1 - len(p) % 2), p[5]["x"], p[5]["y"], p[10]["x"], p[10]["y"])
PY
)
mx=$($py -c "print(round($x5 + 0.1, 3))")
ix=$($py -c "print(round($x10 + 0.02, 3))")
cat > "$tmp/edit.txt" <<SCRIPT
2 edit move 5 $mx $y5
3 edit insert $ix $y10
4 edit delete 2
5 edit undo
6 edit save
7 quit
SCRIPT
"$game" --headless --edit $level --data-dir "$tmp/d" --content-dir "$tmp/content" --script "$tmp/edit.txt" \
  > "$tmp/log" 2>&1 || { echo "the edit run failed"; tail -5 "$tmp/log"; exit 1; }

fail=0
path=$tmp/content/levels/LevelPath$level.txt data=$tmp/content/levels/LevelData$level.txt
[[ -f $path ]] || { echo "save wrote no path file"; ls "$tmp/content/levels"; exit 1; }
[[ -f $data ]] && { echo "save copied the table's configuration into a hand-made file"; fail=1; }
ls "$tmp/content/levels" | grep -q autosave && { echo "an autosave is left after saving"; fail=1; }
cmp -s "$built" "$tmp/built-before" || { echo "the build's level file changed"; fail=1; }
$py - "$path" "$count" "$mx" "$y5" <<'PY' || fail=1
import json, sys
path, count, mx, my = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
p = [q for g in json.load(open(path))["levelPosGroup"] for q in g["levelPos"]]
errors = []
if len(p) != count + 2: errors.append(f"{len(p)} points, expected {count + 2} (one insert, the delete undone)")
if abs(float(p[5]["x"]) - mx) > 1e-3 or abs(float(p[5]["y"]) - my) > 1e-3:
    errors.append(f"point 5 is at {p[5]['x']}, {p[5]['y']}, expected {mx}, {my}")
for e in errors: print(e)
sys.exit(1 if errors else 0)
PY

# The pointer does the same in the scene: a drag of track point 10 by 0.3 to the right (100 screen pixels
# a unit, the screen's middle at 320, 568), then S saves.
sx=$($py -c "print(round($x10 * 100 + 320))") sy=$($py -c "print(round($y10 * 100 + 568))")
mkdir -p "$tmp/content2/levels"
cat > "$tmp/drag.txt" <<SCRIPT
1 key 0
2 down $sx $sy
3 move $((sx + 15)) $sy
4 move $((sx + 30)) $sy
5 up $((sx + 30)) $sy
6 key S
7 quit
SCRIPT
"$game" --headless --edit $level --data-dir "$tmp/d2" --content-dir "$tmp/content2" --script "$tmp/drag.txt" \
  > "$tmp/log2" 2>&1 || { echo "the drag run failed"; tail -5 "$tmp/log2"; exit 1; }
$py - "$tmp/content2/levels/LevelPath$level.txt" "$x10" "$y10" <<'PY' || fail=1
import json, sys
try:
    p = [q for g in json.load(open(sys.argv[1]))["levelPosGroup"] for q in g["levelPos"]]
except OSError:
    print("the key S saved nothing"); sys.exit(1)
x, y = float(sys.argv[2]), float(sys.argv[3])
if abs(float(p[10]["x"]) - (x + 0.3)) > 0.011 or abs(float(p[10]["y"]) - y) > 0.011:
    print(f"the dragged point is at {p[10]['x']}, {p[10]['y']}, expected {x + 0.3:.3f}, {y}"); sys.exit(1)
PY

# A play-test with the bot runs the edit to its end and comes back to the editor as it was left: the
# moved point is still moved when saved afterwards.
mkdir -p "$tmp/content3/levels"
cat > "$tmp/play.txt" <<SCRIPT
2 edit move 5 $mx $y5
3 edit playtest bot
30000 edit save
SCRIPT
"$game" --headless --edit $level --data-dir "$tmp/d3" --content-dir "$tmp/content3" --script "$tmp/play.txt" \
  > "$tmp/log3" 2>&1 || { echo "the play-test run failed"; tail -5 "$tmp/log3"; exit 1; }
grep -q "play-testing level $level with the bot" "$tmp/log3" || { echo "no play-test began"; fail=1; }
grep -q "back from the play-test of level $level" "$tmp/log3" || { echo "the play-test did not come back"; fail=1; }
$py - "$tmp/content3/levels/LevelPath$level.txt" "$mx" "$y5" <<'PY' || fail=1
import json, sys
try:
    p = [q for g in json.load(open(sys.argv[1]))["levelPosGroup"] for q in g["levelPos"]]
except OSError:
    print("nothing saved after the play-test"); sys.exit(1)
if abs(float(p[5]["x"]) - float(sys.argv[2])) > 1e-3:
    print(f"after the play-test point 5 is at {p[5]['x']}, expected {sys.argv[2]}"); sys.exit(1)
PY

# The saved level plays: the game reads it through an overlay of the content folder.
"$game" --headless --level $level --autoplay --seed 1 --frames 100000 --data-dir "$tmp/p" \
  --content-overlay "$tmp/content/levels" --dump-state "$tmp/s.json" > "$tmp/plog" 2>&1
grep -q "LevelPath$level.txt.*ignored, $tmp/content/levels" "$tmp/plog" ||
  grep -q "Duplicate resource name LevelPath$level" "$tmp/plog" || { echo "the overlay did not replace the level"; fail=1; }
result=$(sed -n 's/.*"result": *"\([a-z]*\)".*/\1/p' "$tmp/s.json" | head -1)
echo "edited level $level: $result"
[[ $result == won ]] || { echo "the expert bot did not win the saved level"; tail -5 "$tmp/plog"; fail=1; }
exit $fail
