#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with AddressSanitizer and UBSan, and runs every test.
# With MC_WEB_TESTS=1 it then builds the browser version (scripts/web.sh) and plays it in a real
# browser (tests/web).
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

if [[ ${MC_WEB_TESTS:-0} == 1 ]]; then
  ./scripts/web.sh
  # The test drives Debian's chromium; playwright-core from npm never fetches a browser of its own.
  if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends chromium nodejs npm
  fi
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --silent)
  node tests/web/web_test.mjs build/web
fi
