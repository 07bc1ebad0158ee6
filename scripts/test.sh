#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with AddressSanitizer and UBSan, and runs every test.
#   scripts/test.sh [ctest options]   the tests (without the slow ones)
#   scripts/test.sh --slow            only the slow tests (the full save kill test: 1,000 kills)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset asan > /dev/null
cmake --build --preset asan
if [ "${1:-}" = "--slow" ]; then
  shift
  # The presets leave the slow label out; this run takes only it.
  exec ctest --preset asan -L slow -LE '^no-such-label$' "$@"
fi
ctest --preset asan "$@"
