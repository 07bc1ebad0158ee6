#!/usr/bin/env bash
# The installed game: `cmake --install` into a scratch root, then the Debian package made by cpack
# unpacked into another; in both the game must find its resources from its own place and start headless.
# usage: package_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=${1:?build dir}
work=${2:?work dir}
rm -rf "$work"
mkdir -p "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MC_QUIET=1
unset MC_RES_DIR # the installed game must not lean on the build tree

fail() { echo "package_test: $*" >&2; exit 1; }

check_root() { # ROOT: the usual places are filled and the game runs from there
  local root=$1
  [[ -x $root/usr/bin/marblechain ]] || fail "no usr/bin/marblechain in $root"
  [[ -f $root/usr/share/marblechain/res/StreamingAssets/ExcelData.save ]] || fail "no resources in $root"
  [[ -f $root/usr/share/applications/marblechain.desktop ]] || fail "no desktop entry in $root"
  [[ -f $root/usr/share/icons/hicolor/scalable/apps/marblechain.svg ]] || fail "no icon in $root"
  grep -q '^Exec=marblechain$' "$root/usr/share/applications/marblechain.desktop" || fail "desktop entry does not start the game"
  (cd / && "$root/usr/bin/marblechain" --headless --frames 240 --level 1 --seed 1 --data-dir "$work/data-$(basename "$root")" \
     --dump-state "$work/state-$(basename "$root").json" >"$work/run-$(basename "$root").log" 2>&1) ||
    { cat "$work/run-$(basename "$root").log" >&2; fail "the game from $root did not run"; }
  grep -q '"level": 1' "$work/state-$(basename "$root").json" || fail "the game from $root did not reach level 1"
}

# 1. cmake --install with DESTDIR
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr --component game >/dev/null
check_root "$work/stage"

# 2. the Debian package
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/pkg/*.deb 2>/dev/null | head -1)
[[ -n $deb ]] || fail "cpack made no .deb"
dpkg-deb -I "$deb" >"$work/info.txt"
grep -q '^ Package: marblechain$' "$work/info.txt" || fail "package name"
grep -q '^ Depends:.*libsdl2' "$work/info.txt" || fail "the package does not depend on SDL2"
dpkg -x "$deb" "$work/deb"
check_root "$work/deb"
echo "package_test: $(basename "$deb") installs and runs"
rm -rf "$work/stage" "$work/deb" "$work/pkg" # large; the logs stay
