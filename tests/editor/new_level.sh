#!/usr/bin/env bash
# A new level from nothing: the editor opens a level number the game has never had, a script edits it
# (colours, balls, specials, the shooter, a piece added and taken back) until every level rule passes,
# saves it, play-tests it with the bot and comes back, and runs the difficulty estimate in the
# background while the editor goes on. The player's save is not touched by any of it. Then the game
# loads the new level with --level and the expert bot wins it, without moving the player's progress;
# and mctool levels names the level as one the table has no row for.
# Usage: new_level.sh GAME MCTOOL SOURCE_DIR
set -uo pipefail
game=$1 mctool=$2 src=$3 level=4321
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$tmp/content/levels" "$tmp/player"
fail=0

# A player with some progress: a won level 4.
"$game" --headless --level 4 --autoplay --seed 2 --frames 60000 --data-dir "$tmp/player" > "$tmp/p.log" 2>&1 ||
  { echo "could not make the player's save"; tail -3 "$tmp/p.log"; exit 1; }
before=$(md5sum < "$tmp/player/SaveData.txt")

cat > "$tmp/new.txt" <<SCRIPT
2 edit check
3 edit set colorNum 4
4 edit set ballNum 70
5 edit set snow 12/40
6 edit set jiansu 2
7 edit shooter -0.6 -3.2
8 edit extend end 1.5
9 edit undo
10 edit check
11 edit save
12 edit playtest bot
40000 edit estimate 1 20000
40001 edit check
40002 edit estimate wait
40003 quit
SCRIPT
"$game" --headless --edit $level --data-dir "$tmp/player" --content-dir "$tmp/content" --script "$tmp/new.txt" \
  > "$tmp/e.log" 2>&1 || { echo "the editor run failed"; grep -v gameTexts "$tmp/e.log" | tail -5; exit 1; }
log() { grep -v gameTexts "$tmp/e.log"; }
log | grep -q "level $level: configuration: new, path: new" || { echo "the level did not open as new"; fail=1; }
[[ $(log | grep -c "check level $level: ok") -ge 3 ]] || { echo "the new level breaks a rule"; log | grep -A5 "check level"; fail=1; }
log | grep -q "the configuration into .*LevelData$level.txt" || { echo "save wrote no configuration"; fail=1; }
log | grep -q "play-testing level $level with the bot" || { echo "no play-test began"; fail=1; }
log | grep -q "back from the play-test of level $level" || { echo "the play-test did not come back"; fail=1; }
log | grep -q "资源:LevelData$level" && { echo "the play-test did not find the new level's files"; fail=1; }
# The estimate was running while the editor went on to the next command.
log | grep -q "estimating level $level: [0-9] of 3 bot runs done" || { echo "the estimate did not start"; fail=1; }
log | grep -qE "^  expert +wins +[0-9]+%" || { echo "the estimate gave no figures"; log | tail -8; fail=1; }
log | grep -q "proposed stars" || { echo "the estimate proposed no stars"; fail=1; }
[[ $(md5sum < "$tmp/player/SaveData.txt") == "$before" ]] || { echo "the editor changed the player's save"; fail=1; }
[[ -e $tmp/player/playtest ]] && { echo "the play-test left files in the player's folder"; fail=1; }

# The saved level plays with --level, from the content folder laid over the build, and its win moves
# no progress on the map.
max_level() {
  "$mctool" dump "$tmp/player/SaveData.txt" > "$tmp/save.json" 2>&1
  /usr/bin/python3 - "$tmp/save.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["records"]:
    for m in r.get("members", []):
        if m["name"] == "maxLevel": print(m["value"])
PY
}
max_before=$(max_level)
"$game" --headless --level $level --autoplay --seed 1 --frames 100000 --data-dir "$tmp/player" \
  --content-overlay "$tmp/content/levels" --dump-state "$tmp/s.json" > "$tmp/l.log" 2>&1
result=$(sed -n 's/.*"result": *"\([a-z]*\)".*/\1/p' "$tmp/s.json" | head -1)
echo "new level $level: $result"
[[ $result == won ]] || { echo "the expert bot did not win the new level"; grep -v gameTexts "$tmp/l.log" | tail -5; fail=1; }
max_after=$(max_level)
[[ -n $max_before && $max_after == "$max_before" ]] ||
  { echo "the player's progress moved from $max_before to $max_after after a level off the map"; fail=1; }

# The level tool names the level that only the hand-made files hold.
"$mctool" levels --quiet --tracks "$src/content/tracks" --overrides "$tmp/content/levels" \
  "$src/content/workbook/Levels.xlsx" "$tmp/gen" > "$tmp/m.log" 2>&1 || { echo "mctool levels failed"; tail -5 "$tmp/m.log"; fail=1; }
grep -q "level $level: its configuration and path come from .* (a level the table has no row for)" "$tmp/m.log" ||
  { echo "mctool levels did not name the new level"; cat "$tmp/m.log" | tail -3; fail=1; }
exit $fail
