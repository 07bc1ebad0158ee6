#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with AddressSanitizer and UBSan, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset asan > /dev/null
cmake --build --preset asan
ctest --preset asan "$@"
