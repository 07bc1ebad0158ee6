#!/usr/bin/env bash
# The expert bot (--autoplay) plays levels FIRST..LAST on seed 1 (EXPERT_SEED) and must win each one.
# Usage: expert_wins.sh GAME FIRST LAST [MCTOOL]
# With FIRST = LAST = 9999 it plays the endless level for three minutes instead: the level must not end
# in a win, its queue must still be topped up while it runs, and when the bot's run ended with 5000 or
# more the piggy bank (read from the save with MCTOOL) must hold the deposit for that score.
set -uo pipefail
game=$1 first=$2 last=$3 mctool=${4:-}
seed=${EXPERT_SEED:-1}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
field() { sed -n "s/.*\"$2\": *\"\{0,1\}\([^,\"}]*\).*/\1/p" "$1" | head -1; }
fail=0
if [[ $first == 9999 ]]; then
  "$game" --headless --level 9999 --autoplay --seed 1 --frames 21600 --data-dir "$tmp/d" \
    --dump-state "$tmp/s.json" > "$tmp/log" 2>&1 || { echo "endless: the run failed"; cat "$tmp/log"; exit 1; }
  result=$(field "$tmp/s.json" result) queue=$(field "$tmp/s.json" queue) score=$(field "$tmp/s.json" score)
  echo "endless: result $result, score $score, queue $queue"
  [[ $result != won ]] || { echo "endless: the level ended in a win"; fail=1; }
  if [[ $result == running && ${queue%.*} -le 100 ]]; then echo "endless: the queue was not topped up"; fail=1; fi
  if [[ $result == lost && -n $mctool ]]; then
    s=${score%.*}
    want=$(( s >= 30000 ? 300 : s / 5000 * 50 ))
    bank=$("$mctool" dump "$tmp/d/SaveData.txt" | grep -A3 '"saveMoneyNum"' | sed -n 's/.*"value": *\([0-9]*\).*/\1/p')
    echo "endless: piggy bank $bank, deposit for $s is $want"
    [[ $bank == "$want" ]] || { echo "endless: the piggy bank holds $bank, not $want"; fail=1; }
  fi
  exit $fail
fi
for ((level = first; level <= last; level++)); do
  start=$SECONDS
  "$game" --headless --level "$level" --autoplay --seed "$seed" --frames 100000 --data-dir "$tmp/d$level" \
    --dump-state "$tmp/s$level.json" > "$tmp/log$level" 2>&1
  result=$(field "$tmp/s$level.json" result)
  echo "level $level: $result, score $(field "$tmp/s$level.json" score), frame $(field "$tmp/s$level.json" frame), $((SECONDS - start)) s"
  if [[ $result != won ]]; then
    echo "level $level: the expert bot did not win"
    tail -5 "$tmp/log$level"
    fail=1
  fi
done
exit $fail
