#!/usr/bin/env bash
# Balance run: plays every level in the built res/ (1-100 and the endless level 9999, whichever exist)
# with the bot at each skill (expert, good, casual) over several seeds, headless and in parallel, then
# writes docs/balance.md and the chart docs/balance_winrate.png (mctool balance), and with
# --apply-stars the star thresholds content/workbook/level_stars.json.
#
# Usage: scripts/balance.sh [--preset release] [--seeds 10] [--jobs 4] [--frames 86400]
#                           [--endless-frames 43200] [--levels "1 2 3"] [--skills "expert good"]
#                           [--results DIR] [--apply-stars]
# --results names the folder of the runs' dumps (build/<preset>/balance unless told); it is emptied
# first, so it must be new, empty or one that balance.sh made.
# Each run is cut off after --frames frames of 1/120 s (a hung level cannot stall the run) and after
# a wall-clock guard; a run without a result counts as not won.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
preset=release
seeds=10
jobs=4
frames=86400           # 12 minutes of game time per adventure run
endless_frames=43200   # 6 minutes of the endless level
levels=""
skills="expert good casual"
results=""
apply=0
wall_guard=900         # seconds of real time per run

while [[ $# -gt 0 ]]; do
  case $1 in
    --preset) preset=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --endless-frames) endless_frames=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --skills) skills=$2; shift 2 ;;
    --results) results=$2; shift 2 ;;
    --apply-stars) apply=1; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "balance.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

build=$root/build/$preset
# The results folder is emptied before the run, so only a folder this script made is: it marks each one
# it makes, and refuses to empty anything else (--results docs must not cost the docs). The default
# folder lies in the build tree, which is the script's own (runs from before the mark have none).
default_results=$build/balance
results=${results:-$default_results}
marker=.balance-results
if [[ -e $results && ! -f $results/$marker && $results != "$default_results" ]]; then
  if [[ ! -d $results ]]; then
    echo "balance.sh: --results $results is a file, not a folder; name a folder" >&2
    exit 1
  fi
  if [[ -n $(ls -A "$results") ]]; then
    echo "balance.sh: $results is not a results folder of balance.sh (it has no $marker), so it is left alone;" \
         "name a new folder, or empty this one yourself" >&2
    exit 1
  fi
fi

game=$build/marblechain
mctool=$build/mctool
res=$build/res
if [[ ! -x $game || ! -x $mctool || ! -d $res ]]; then
  echo "balance.sh: build the $preset preset first: cmake --preset $preset && cmake --build --preset $preset -j 4" >&2
  exit 1
fi
command -v rsvg-convert >/dev/null || { echo "balance.sh: rsvg-convert is missing (scripts/setup.sh)" >&2; exit 1; }

# The levels the build holds, in order.
if [[ -z $levels ]]; then
  levels=$(find "$res" -name 'LevelData*.txt' -printf '%f\n' |
           sed -n 's/^LevelData\([0-9]\+\)\.txt$/\1/p' | sort -n -u |
           awk '($1 >= 1 && $1 <= 100) || $1 == 9999' | tr '\n' ' ')
fi
[[ -n $levels ]] || { echo "balance.sh: no level files in $res" >&2; exit 1; }

rm -rf "$results"
mkdir -p "$results"
touch "$results/$marker"
jobs_file=$results/.jobs
for level in $levels; do
  for skill in $skills; do
    for seed in $(seq 1 "$seeds"); do echo "$level $skill $seed"; done
  done
done > "$jobs_file"
total=$(wc -l < "$jobs_file")
echo "balance.sh: $total runs ($(echo $levels | wc -w) levels x $(echo $skills | wc -w) skills x $seeds seeds), $jobs at a time"

run_one() {
  local level=$1 skill=$2 seed=$3
  local out=$results/$level-$skill-$seed.json
  local data
  data=$(mktemp -d)
  local limit=$frames
  [[ $level == 9999 ]] && limit=$endless_frames
  # A fresh save for every run, so every run starts from the same coins and hearts.
  if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout "$wall_guard" "$game" --headless --level "$level" \
       --seed "$seed" --autoplay="$skill" --frames "$limit" --data-dir "$data" --dump-state "$out" \
       > "$data/log" 2>&1 || [[ ! -s $out ]]; then
    [[ -s $out ]] || printf '{"level": %d, "result": "error", "bot": {"skill": "%s"}}\n' "$level" "$skill" > "$out"
    cp "$data/log" "$results/$level-$skill-$seed.log" 2>/dev/null || true
  fi
  rm -rf "$data"
  local summary
  summary=$(sed -n 's/^ *"\(result\|score\|secondsPlayed\)": \(.*\),\?$/\2/p' "$out" | tr -d '",' | tr '\n' ' ')
  echo x >> "$results/.done"
  printf '[%d/%d] level %s %s seed %s: %s\n' "$(wc -l < "$results/.done")" "$total" "$level" "$skill" "$seed" "$summary"
}
export -f run_one
export results frames endless_frames game wall_guard total

start=$(date +%s)
xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ < "$jobs_file"
wall=$(( $(date +%s) - start ))
echo "balance.sh: $total runs in ${wall} s"

args=("$results" --levels "$res" --out "$root/docs/balance.md" --chart "$root/docs/balance_winrate.svg"
      --seeds "$seeds" --frames "$frames" --endless-frames "$endless_frames" --wall "$wall" --jobs "$jobs")
[[ $apply == 1 ]] && args+=(--apply-stars "$root/content/workbook/level_stars.json")
"$mctool" balance "${args[@]}"
rsvg-convert -o "$root/docs/balance_winrate.png" "$root/docs/balance_winrate.svg"
echo "balance.sh: wrote docs/balance.md and docs/balance_winrate.png$([[ $apply == 1 ]] && echo ' and content/workbook/level_stars.json')"
