#!/usr/bin/env bash
# Builds res/ from content/: copies data files, renders SVG art to PNG, renders sound recipes,
# converts the workbooks (the level table into the level files) and copies the font. Incremental: only outdated outputs are rebuilt.
# Usage: build_content.sh SOURCE_DIR RES_DIR MCTOOL
set -euo pipefail
src=$1/content
res=$2
mctool=${3:-}
mkdir -p "$res"
copied=0 rendered=0 sounds=0

newer() { [[ ! -e $2 || $1 -nt $2 ]]; }

# Data files keep their folder under res/.
for dir in templates scenes anim levels data; do
  [[ -d $src/$dir ]] || continue
  while IFS= read -r -d '' f; do
    rel=${f#"$src/"}
    out=$res/$rel
    if newer "$f" "$out"; then
      mkdir -p "$(dirname "$out")"
      cp "$f" "$out"
      copied=$((copied + 1))
    fi
  done < <(find "$src/$dir" -type f \( -name '*.json' -o -name '*.txt' \) -print0)
done

# Art: SVG sources and generated SVGs become res/sprites/<name>.png at their own size.
gen_dir=$res/../art-gen
mkdir -p "$gen_dir" "$res/sprites"
if [[ -d $src/art/gen ]]; then
  for g in "$src"/art/gen/*.py; do
    [[ -e $g ]] || continue
    stamp=$gen_dir/.$(basename "$g").stamp
    if newer "$g" "$stamp"; then
      /usr/bin/python3 "$g" "$gen_dir"
      touch "$stamp"
    fi
  done
fi
# Outdated pictures render in parallel (MC_CONTENT_JOBS at a time, at most 4 unless told). Each writes
# a temporary file and renames it, so a failed or stopped render leaves no picture that looks up to
# date; every picture that fails is named and the build fails after the others are done.
cpus=$(nproc 2>/dev/null || echo 1)
jobs=${MC_CONTENT_JOBS:-$((cpus < 4 ? cpus : 4))}
declare -A seen=()
todo=()
while IFS= read -r -d '' f; do
  name=$(basename "$f" .svg)
  [[ -n ${seen[$name]:-} ]] && continue  # the first source of a name wins
  seen[$name]=1
  out=$res/sprites/$name.png
  if newer "$f" "$out"; then todo+=("$f" "$out"); fi
done < <(find "$src/art" "$gen_dir" -type f -name '*.svg' -print0 2>/dev/null)
rendered=$((${#todo[@]} / 2))
if ((rendered > 0)); then
  render_one() {
    if ! rsvg-convert -o "$2.tmp" "$1"; then
      rm -f "$2.tmp"
      echo "content: cannot render $1" >&2
      exit 1
    fi
    mv "$2.tmp" "$2"
  }
  export -f render_one
  if ! printf '%s\0' "${todo[@]}" | xargs -0 -n 2 -P "$jobs" bash -c 'render_one "$1" "$2"' _; then
    echo "content: picture rendering failed (see above)" >&2
    exit 1
  fi
fi
# Sprite settings (pivot, 9-slice border, frames, pixels per unit) travel beside the picture.
while IFS= read -r -d '' f; do
  out=$res/sprites/$(basename "$f")
  if newer "$f" "$out"; then cp "$f" "$out"; fi
done < <(find "$src/art" "$gen_dir" -type f -name '*.sprite.json' -print0 2>/dev/null)

# Sounds: each recipe is a bash script that writes the clip named by its first argument.
# They render in parallel like the pictures.
mkdir -p "$res/clips"
if [[ -d $src/sounds ]]; then
  todo=()
  for r in "$src"/sounds/*.sh; do
    [[ -e $r ]] || continue
    name=$(basename "$r" .sh)
    [[ $name == _* ]] && continue   # shared helpers
    out=$res/clips/$name.ogg
    if newer "$r" "$out" || { [[ -e $src/sounds/_lib.sh ]] && newer "$src/sounds/_lib.sh" "$out"; }; then
      todo+=("$r" "$out")
    fi
  done
  sounds=$((${#todo[@]} / 2))
  if ((sounds > 0)); then
    sound_one() {
      if ! (cd "$(dirname "$1")" && bash "$1" "$2.tmp.ogg"); then
        rm -f "$2.tmp.ogg"
        echo "content: cannot render $1" >&2
        exit 1
      fi
      mv "$2.tmp.ogg" "$2"
    }
    export -f sound_one
    if ! printf '%s\0' "${todo[@]}" | xargs -0 -n 2 -P "$jobs" bash -c 'sound_one "$1" "$2"' _; then
      echo "content: sound rendering failed (see above)" >&2
      exit 1
    fi
  fi
fi

# Workbooks: the text table and the game tables.
if [[ -n $mctool && -x $mctool ]]; then
  mkdir -p "$res/LevelData" "$res/StreamingAssets"
  if [[ -f $src/workbook/GameText.xlsx ]] && { newer "$src/workbook/GameText.xlsx" "$res/LevelData/GameText.txt" || newer "$mctool" "$res/LevelData/GameText.txt"; }; then
    "$mctool" gametext "$src/workbook/GameText.xlsx" "$res/LevelData/GameText.txt" > /dev/null
    echo "content: GameText.txt"
  fi
  # The level table: every level's LevelData/LevelPath into levels-gen/ beside res/ (with the hand-made
  # tracks of content/tracks/ that rows name), then into res/levels/ unless content/levels/ holds a file
  # of the same name written by hand (that one wins; mctool names each such level and judges it).
  gen=$res/../levels-gen
  if [[ -f $src/workbook/Levels.xlsx ]]; then
    changed=$(find "$src/tracks" "$src/levels" -maxdepth 1 -type f \( -name '*.json' -o -name '*.txt' \) \
      -newer "$gen/.stamp" 2> /dev/null | head -1 || true)
    if [[ ! -d $gen ]] || newer "$src/workbook/Levels.xlsx" "$gen/.stamp" || newer "$mctool" "$gen/.stamp" ||
      [[ -n $changed ]]; then
      rm -rf "$gen.tmp"
      "$mctool" levels --quiet --tracks "$src/tracks" --overrides "$src/levels" "$src/workbook/Levels.xlsx" "$gen.tmp"
      rm -rf "$gen" && mv "$gen.tmp" "$gen" && touch "$gen/.stamp"
    fi
    mkdir -p "$res/levels"
    levels=0
    for f in "$gen"/*.txt; do
      name=$(basename "$f")
      [[ -f $src/levels/$name ]] && continue
      if ! cmp -s "$f" "$res/levels/$name"; then
        cp "$f" "$res/levels/$name"
        levels=$((levels + 1))
      fi
    done
    # A hand-made file taken out of content/levels/ leaves no copy behind that the table does not make.
    for f in "$res"/levels/Level*.txt; do
      [[ -e $f ]] || continue
      name=$(basename "$f")
      [[ -f $gen/$name || -f $src/levels/$name ]] || rm -f "$f"
    done
    [[ $levels -gt 0 ]] && echo "content: $levels generated level files updated"
  fi
  if [[ -f $src/workbook/GameData.xlsx ]] && { newer "$src/workbook/GameData.xlsx" "$res/StreamingAssets/ExcelData.save" || newer "$mctool" "$res/StreamingAssets/ExcelData.save"; }; then
    "$mctool" tables "$src/workbook/GameData.xlsx" "$res/StreamingAssets/ExcelData.save"
    echo "content: ExcelData.save"
  fi
fi

# Font covering Latin, Cyrillic, CJK and Hangul.
mkdir -p "$res/fonts"
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
if [[ -f $font ]] && newer "$font" "$res/fonts/wqy-microhei.ttc"; then
  cp "$font" "$res/fonts/wqy-microhei.ttc"
fi
echo "content: $copied data files, $rendered pictures, $sounds sounds updated"
