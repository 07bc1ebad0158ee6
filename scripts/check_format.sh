#!/usr/bin/env bash
# Fails when a C++ file of ours differs from .clang-format; lists every such file.
#   scripts/check_format.sh          check
#   scripts/check_format.sh --fix    rewrite the files in place
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=${CLANG_FORMAT:-clang-format}
command -v "$fmt" > /dev/null || { echo "check_format: $fmt not found (apt-get install clang-format)"; exit 2; }
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
                                     'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [[ ${1:-} == --fix ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P 4 -n 32 "$fmt" -i
  exit 0
fi
# One clang-format per file, a few at a time; a file that differs prints its name.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "${MC_FORMAT_JOBS:-4}" -I{} sh -c '"$0" --dry-run -Werror "$1" > /dev/null 2>&1 || echo "$1"' "$fmt" {} | sort)
if ((${#bad[@]})); then
  echo "check_format: ${#bad[@]} file(s) differ from .clang-format (scripts/check_format.sh --fix):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "check_format: ${#files[@]} files follow .clang-format"
