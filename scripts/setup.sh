#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent and non-interactive; skips what is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format
  libclang-rt-14-dev  # libFuzzer and the sanitizer runtimes for clang (only recommended by clang)
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libimgui-dev
  nlohmann-json3-dev libpugixml-dev libzip-dev zipcmp zipmerge ziptool libssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librsvg2-bin sox libsox-fmt-all fonts-wqy-microhei
  mono-runtime mono-mcs
  python3-openpyxl python3-xlsxwriter
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
