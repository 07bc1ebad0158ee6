#!/usr/bin/env bash
# Builds the browser version of the game into build/web/ (index.html is the page).
#
# Everything comes from Debian: the emscripten package, and the Debian source packages of the game's
# libraries, built once with emscripten into a static prefix that is cached outside the tree
# ($MC_WEB_CACHE, default ~/.cache/marblechain-web) and reused while the source versions, the
# compiler and this recipe stay the same. Emscripten's ports are never used (they download).
#
#   scripts/web.sh            build (libraries when needed, content, the game)
#   scripts/web.sh --libs     only make sure the library prefix is there
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${MC_WEB_JOBS:-4}
cache=${MC_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/marblechain-web}
only_libs=0
[[ ${1:-} == --libs ]] && only_libs=1

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

# --- toolchain --------------------------------------------------------------------------------------
# The desktop packages first: the content (art, sounds, tables) is built by the native tools.
./scripts/setup.sh
web_packages=(emscripten dpkg-dev cmake ninja-build optipng python3-fonttools)
missing=()
for p in "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Source packages need a deb-src entry next to the machine's own deb entries.
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  src=$(grep -ls '^Types: *deb$' /etc/apt/sources.list.d/*.sources | head -n1 || true)
  if [[ -z $src ]]; then
    echo "web: no Debian .sources file to derive a deb-src entry from" >&2
    exit 1
  fi
  echo "web: adding deb-src entries from $src"
  sed 's/^Types: *deb$/Types: deb-src/' "$src" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/marblechain-deb-src.sources > /dev/null
  need_update=1
fi
if ((need_update)) || ((${#missing[@]})); then
  "${sudo_cmd[@]}" apt-get update -qq
fi
if ((${#missing[@]})); then
  echo "web: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export NODE_PATH=/usr/share/nodejs  # a newer node on PATH does not see Debian's node-acorn otherwise
emcc_version=$(emcc -dumpversion)

# The packaged compiler cache is read-only; emscripten writes to a copy of it.
mkdir -p "$cache"
if [[ ! -f $cache/emcache-$emcc_version/.copied ]]; then
  rm -rf "$cache/emcache-$emcc_version"
  cp -r /usr/share/emscripten/cache "$cache/emcache-$emcc_version"
  touch "$cache/emcache-$emcc_version/.copied"
fi
export EM_CACHE=$cache/emcache-$emcc_version
export EM_FROZEN_CACHE=

# --- libraries ---------------------------------------------------------------------------------------
libs=(zlib libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer libzip pugixml nlohmann-json3 openssl)
declare -A version
src_root=$cache/src
# Versions apt knows for source package $1, newest first.
versions_of() {
  local v sorted=() i
  while read -r v; do
    for ((i = 0; i < ${#sorted[@]}; i++)); do
      dpkg --compare-versions "$v" gt "${sorted[i]}" && break
    done
    sorted=("${sorted[@]:0:i}" "$v" "${sorted[@]:i}")
  done < <(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
  printf '%s\n' "${sorted[@]}"
}
# Picks the newest version of $1 that can be fetched (a mirror may lack some suites' sources) and
# unpacks it once, Debian patches applied, into $src_root/NAME_VERSION/src.
fetch() {
  local v dir
  for v in $(versions_of "$1"); do
    dir=$src_root/$1_${v//:/%}
    if [[ -d $dir/src ]]; then
      version[$1]=$v
      return 0
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    if (cd "$dir" && apt-get source -qq "$1=$v" > "$dir/fetch.log" 2>&1); then
      mv "$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)" "$dir/src"
      version[$1]=$v
      return 0
    fi
    echo "web: $1 $v cannot be fetched, trying an older version" >&2
    rm -rf "$dir"
  done
  echo "web: no source package $1 can be fetched (is deb-src configured?)" >&2
  exit 1
}
for l in "${libs[@]}"; do fetch "$l"; done
# The prefix is named after everything that goes into it.
recipe=$(sed -n '/^# --- libraries/,/^# --- end of libraries/p' "$0")
key=$( { echo "$emcc_version"; for l in "${libs[@]}"; do echo "$l ${version[$l]}"; done; echo "$recipe"; } | md5sum | cut -c1-12)
P=$cache/prefix-$key

ecm=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$P"
     -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P"
     -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH
     -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
export PKG_CONFIG_LIBDIR=$P/lib/pkgconfig:$P/share/pkgconfig
export PKG_CONFIG_PATH=

# The unpacked source folder of $1.
unpack() { echo "$src_root/$1_${version[$1]//:/%}/src"; }

cmake_lib() {  # name [cmake options...]
  local name=$1
  shift
  local s
  s=$(unpack "$name")
  rm -rf "$s/_web"
  emcmake cmake -S "$s" -B "$s/_web" "${ecm[@]}" "$@" > "$s/_web.log" 2>&1 || { tail -40 "$s/_web.log" >&2; exit 1; }
  cmake --build "$s/_web" -j "$jobs" >> "$s/_web.log" 2>&1 || { tail -40 "$s/_web.log" >&2; exit 1; }
  cmake --install "$s/_web" >> "$s/_web.log" 2>&1 || { tail -40 "$s/_web.log" >&2; exit 1; }
}

build_lib() {
  local s
  case $1 in
    zlib)
      s=$(unpack zlib)
      (cd "$s" && make distclean > /dev/null 2>&1 || true
       emconfigure ./configure --static --prefix="$P" && emmake make -j "$jobs" libz.a && emmake make install) \
        > "$s/_web.log" 2>&1 || { tail -40 "$s/_web.log" >&2; exit 1; }
      ;;
    libsdl2)
      cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
      ;;
    freetype)
      cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include" \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
      ;;
    libsdl2-ttf)
      cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
      ;;
    libsdl2-image)
      cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
      ;;
    libsdl2-mixer)
      cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
      ;;
    libzip)
      cmake_lib libzip -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include" \
        -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4 \
        -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
        -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
        -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
      ;;
    pugixml)
      cmake_lib pugixml
      ;;
    nlohmann-json3)
      cmake_lib nlohmann-json3 -DJSON_BuildTests=OFF
      ;;
    openssl)
      # Only libcrypto, for MD5: a generic 32-bit target, no assembly, no threads. Its Configure takes
      # the compiler by name (emconfigure would make it prefix the name twice).
      s=$(unpack openssl)
      (cd "$s" && make distclean > /dev/null 2>&1 || true
       ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests \
         no-async no-sock no-ui-console no-afalgeng no-stdio --prefix="$P" --libdir=lib \
         CC=emcc AR=emar RANLIB=emranlib CFLAGS=-O2 &&
       make -j "$jobs" build_generated && make -j "$jobs" libcrypto.a &&
       mkdir -p "$P/lib" "$P/include" && cp libcrypto.a "$P/lib/" && cp -r include/openssl "$P/include/") \
        > "$s/_web.log" 2>&1 || { tail -40 "$s/_web.log" >&2; exit 1; }
      ;;
  esac
}

mkdir -p "$P/stamps"
for l in "${libs[@]}"; do
  if [[ ! -f $P/stamps/$l ]]; then
    echo "web: building $l ${version[$l]} into $P"
    build_lib "$l"
    touch "$P/stamps/$l"
  fi
done
# --- end of libraries ----------------------------------------------------------------------------------
echo "web: libraries ready in $P"
# Prefixes of older versions or recipes are never used again.
for d in "$cache"/prefix-*; do
  [[ $d == "$P" ]] || rm -rf "$d"
done
((only_libs)) && exit 0

# --- content ------------------------------------------------------------------------------------------
# The same res/ as the desktop game, made by the desktop tools of a release build.
unset PKG_CONFIG_LIBDIR PKG_CONFIG_PATH
cmake --preset release > /dev/null
cmake --build --preset release --target content -j "$jobs"
res=$root/build/release/res
# The page's copy, with every picture recompressed losslessly (same pixels, fewer bytes). Only files
# that changed since the last run are copied and recompressed.
stage=$root/build/web-res
mkdir -p "$stage"
find "$stage" -type f ! -name '*.png' ! -path "$stage/fonts/*" -delete
(cd "$res" && find . -type f ! -name '*.png' ! -path './fonts/*' -print0 | xargs -0 -r cp -p --parents -t "$stage/")
# The font (5 MB of CJK and Hangul) is cut down to the characters the game's texts use; the glyphs
# kept are the font's own, hinting and all, so every text looks exactly as on the desktop.
mkdir -p "$stage/fonts"
/usr/bin/python3 tools/web_font_chars.py "$res" "$root/src" > "$root/build/web-font-chars.txt"
for f in "$res"/fonts/*.tt[cf]; do
  name=$(basename "${f%.*}")
  /usr/bin/python3 -m fontTools.subset "$f" --font-number=0 --text-file="$root/build/web-font-chars.txt" \
    --layout-features='*' --notdef-outline --hinting --output-file="$root/build/web-font.ttf" 2> /dev/null
  # Only a changed font is a new file (and repacks the page).
  cmp -s "$root/build/web-font.ttf" "$stage/fonts/$name.ttf" || mv "$root/build/web-font.ttf" "$stage/fonts/$name.ttf"
done
(cd "$stage/fonts" && for f in *; do [[ $f == *.ttf && ( -f $res/fonts/${f%.*}.ttc || -f $res/fonts/${f%.*}.ttf ) ]] || rm -f "$f"; done)
(cd "$res" && find . -name '*.png' -printf '%P\n') | while read -r f; do
  if [[ ! -f $stage/$f || $res/$f -nt $stage/$f ]]; then
    mkdir -p "$(dirname "$stage/$f")"
    cp -p "$res/$f" "$stage/$f.new"
    echo "$f"
  fi
done | while read -r f; do printf '%s\0' "$stage/$f.new"; done \
  | xargs -0 -r -P "$jobs" -n 8 optipng -quiet -o2 -strip all
find "$stage" -name '*.png.new' | while read -r f; do
  touch -r "${res}/${f#"$stage"/}" "$f" 2>/dev/null || true
  mv "$f" "${f%.new}"
done
# Pictures that left res/ leave the copy too.
(cd "$stage" && find . -name '*.png' -printf '%P\n') | while read -r f; do
  [[ -f $res/$f ]] || rm -f "$stage/$f"
done

# --- the game -----------------------------------------------------------------------------------------
out=$root/build/web
emcmake cmake -S "$root" -B "$root/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMC_TESTS=OFF -DMC_BENCH=OFF -DMC_PCH=ON -DMC_WEB_PREFIX="$P" -DMC_WEB_RES="$stage" \
  -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P" -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH \
  -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$out" > "$root/build/web-cmake.log" 2>&1 \
  || { tail -30 "$root/build/web-cmake.log" >&2; exit 1; }
# The packed resources are an input the build cannot see change; a new stage repacks them.
find "$stage" -newer "$out/index.data" -print -quit 2>/dev/null | grep -q . && rm -f "$out/index.html"
cmake --build "$root/build/web-cmake" -j "$jobs" --target marblechain
echo "web: built $out/index.html"
for f in index.html index.js index.wasm index.data; do
  printf 'web:   %-11s %8.2f MB   gzip %8.2f MB\n' "$f" "$(stat -c %s "$out/$f" | awk '{print $1/1048576}')" \
    "$(gzip -9c "$out/$f" | wc -c | awk '{print $1/1048576}')"
done
echo "web: serve it with: python3 -m http.server -d build/web 8000 --bind 127.0.0.1  (then open http://127.0.0.1:8000/)"
