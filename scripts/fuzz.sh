#!/usr/bin/env bash
# Builds every libFuzzer target (the fuzz preset, clang; targets named fuzz_*) and runs each for a bounded
# time from its committed seeds, after replaying its regression cases. CI runs it after the tests.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     (default 20; MC_FUZZ_JOBS targets at a time, default 2)
#
# Seeds of target fuzz_NAME, all optional: fuzz/corpus/fuzz_NAME/, fuzz/*/seeds/NAME/, and the folders
# listed one per line (relative to the repository) in fuzz/corpus/fuzz_NAME.dirs, for shipped content.
# Regression cases: fuzz/regressions/fuzz_NAME/, each input that once crashed the target. A new crash
# fails the run and is left in build/fuzz/artifacts/fuzz_NAME/: fix the reader, then commit the input
# to the regression folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
jobs="${MC_FUZZ_JOBS:-2}"
build=build/fuzz

cmake --preset fuzz > /dev/null
# Every fuzz target of the build, however its CMake fragment defines it.
mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): CXX_EXECUTABLE_LINKER.*/\1/p' | sort -u)
if [ "${#targets[@]}" -eq 0 ]; then
  echo "fuzz: no fuzz targets in the build" >&2
  exit 1
fi
start=$(date +%s)
cmake --build "$build" --target "${targets[@]}" > "$build/fuzz-build.log" 2>&1 || { tail -50 "$build/fuzz-build.log"; exit 1; }
echo "fuzz: built ${#targets[@]} targets in $(( $(date +%s) - start )) s"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_one() {
  local t="$1" name="${1#fuzz_}" work="$build/fuzzing/$1"
  rm -rf "$work" "$build/artifacts/$t"
  mkdir -p "$work/corpus" "$build/artifacts/$t"
  local seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds+=("fuzz/corpus/$t")
  for d in fuzz/*/seeds/"$name"; do [ -d "$d" ] && seeds+=("$d"); done
  if [ -f "fuzz/corpus/$t.dirs" ]; then
    while read -r d; do [ -n "$d" ] && [ -d "$d" ] && seeds+=("$d"); done < "fuzz/corpus/$t.dirs"
  fi
  local log="$work/log.txt"
  # The regression cases first: each must now pass.
  if [ -d "fuzz/regressions/$t" ] && [ -n "$(ls -A "fuzz/regressions/$t")" ]; then
    if ! "$build/$t" -rss_limit_mb=2048 fuzz/regressions/"$t"/* > "$work/regressions.txt" 2>&1; then
      echo "FAIL $t: a regression case crashes again (see $work/regressions.txt)"
      return 1
    fi
  fi
  # New inputs go to a scratch corpus in the build folder; the committed seeds are only read.
  if ! "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1048576 \
       -artifact_prefix="$build/artifacts/$t/" -print_final_stats=1 \
       "$work/corpus" "${seeds[@]}" > "$log" 2>&1; then
    echo "FAIL $t: crash found, input kept in $build/artifacts/$t/ (add it to fuzz/regressions/$t/ once fixed)"
    grep -m1 -A12 "ERROR:\|==ERROR\|runtime error\|deadly signal" "$log" || tail -20 "$log"
    return 1
  fi
  local runs secs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  printf 'ok   %-24s %10s runs in %3s s  (%d seed folders, corpus now %s inputs)\n' "$t" "${runs:-?}" \
    "${secs:-$seconds}" "${#seeds[@]}" "$(ls "$work/corpus" | wc -l)"
}
export -f run_one
export build seconds

start=$(date +%s)
failed=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' || failed=1
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, $jobs at a time: $(( $(date +%s) - start )) s"
exit $failed
