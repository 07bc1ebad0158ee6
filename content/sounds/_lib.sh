# Shared helpers for the sound recipes (sourced, not a clip).
# A recipe is run as `bash NAME.sh OUT.ogg` from this folder; it sources this file, builds layers
# in a private temp folder and ends with `finish` (effects) or `music_mix` (music loops).
set -euo pipefail

SR=44100
OUT=${1:?usage: bash NAME.sh OUT.ogg}
T=$(mktemp -d "${TMPDIR:-/tmp}/mcsound.XXXXXX")
[[ -n ${SOUND_KEEP:-} ]] || trap 'rm -rf "$T"' EXIT # SOUND_KEEP=1 keeps the layers for inspection

die() { echo "sound recipe: $*" >&2; exit 1; }

# ---------------------------------------------------------------------------------------------
# Pitches. semi NOTE sets REPLY to the semitone offset from A4 (440 Hz): C5 -> 3, F#3 -> -15.
# sox reads "%N" as N semitones from A4, so "%$REPLY" is a frequency.
semi() {
  local l=${1:0:1} r=${1:1} s
  case $l in
    C) s=-9 ;; D) s=-7 ;; E) s=-5 ;; F) s=-4 ;; G) s=-2 ;; A) s=0 ;; B) s=2 ;;
    *) die "bad note '$1'" ;;
  esac
  case $r in
    \#*) s=$((s + 1)); r=${r:1} ;;
    b*) s=$((s - 1)); r=${r:1} ;;
  esac
  [[ $r =~ ^[0-9]$ ]] || die "bad octave in '$1'"
  REPLY=$((s + (r - 4) * 12))
}

# hz NOTE: the frequency in Hz (for sweeps, which need plain numbers).
hz() { semi "$1"; awk -v s="$REPLY" 'BEGIN{printf "%.2f", 440*2^(s/12)}'; }

# ---------------------------------------------------------------------------------------------
# Effects: layers are mono wav files in $T; `finish` mixes nothing, it only levels and encodes.

# gen NAME SOX-EFFECTS... : synthesise a mono layer "$T/NAME.wav" from nothing.
gen() { local n=$1; shift; sox -n -r $SR -c 1 "$T/$n.wav" "$@"; }

# mixl NAME [-v VOL] FILE... : mix layers (names relative to $T, ".wav" added) without auto-scaling.
mixl() {
  local n=$1; shift
  local args=() vol=1
  while (($#)); do
    if [[ $1 == -v ]]; then vol=$2; shift 2; continue; fi
    args+=(-v "$vol" "$T/$1.wav"); vol=1; shift
  done
  if ((${#args[@]} == 3)); then sox "${args[@]}" "$T/$n.wav"; else sox -m "${args[@]}" "$T/$n.wav"; fi
}

# late NAME SRC SECONDS : SRC delayed by SECONDS (silence in front).
late() { sox "$T/$2.wav" "$T/$1.wav" pad "$3"; }

# finish SRC [PEAK_DB] [EFFECTS...] : apply EFFECTS, de-click both ends, normalise the peak, write $OUT.
finish() {
  local src=$1 peak=${2:--3}; shift $(($# >= 2 ? 2 : 1))
  sox "$T/$src.wav" "$T/_pre.wav" "$@" highpass 20
  sox "$T/_pre.wav" -r $SR -c 1 -t ogg -C 6 "$OUT" fade h 0.003 0 0.012 gain -n "$peak"
}

# calc EXPR: floating-point arithmetic for sox arguments ("calc 0.3*2" -> 0.600000).
calc() { awk "BEGIN{printf \"%f\", $1}"; }

# freq NOTE|%SEMI|HZ : a frequency in Hz
freq() {
  case $1 in
    %*) calc "440*2^(${1:1}/12)" ;;
    [A-G]*) hz "$1" ;;
    *) echo "$1" ;;
  esac
}

# chime NAME PITCH SECONDS [BRIGHT]: a struck metal bar — the fundamental plus two inharmonic
# partials that die away faster (BRIGHT 0..1 scales the partials, default 0.5).
chime() {
  local n=$1 f d=$3 b=${4:-0.5}
  f=$(freq "$2")
  gen "_$n.1" synth "$d" sine "$f" fade h 0.002 fade l 0 "$d" "$d"
  gen "_$n.2" synth "$d" sine "$(calc "$f*2.76")" fade h 0.002 fade l 0 "$(calc "$d/3")" "$(calc "$d/3")" pad 0 "$(calc "$d*2/3")"
  gen "_$n.3" synth "$d" sine "$(calc "$f*5.40")" fade h 0.001 fade l 0 "$(calc "$d/6")" "$(calc "$d/6")" pad 0 "$(calc "$d*5/6")"
  mixl "$n" -v 0.6 "_$n.1" -v "$(calc "0.35*$b")" "_$n.2" -v "$(calc "0.2*$b")" "_$n.3"
  sox "$T/$n.wav" "$T/_$n.t.wav" trim 0 "$d"
  mv "$T/_$n.t.wav" "$T/$n.wav"
}

# seqmix NAME LAYER:START[:VOLUME]... : place layers at their start times (seconds) and mix them
# (volume 0.5 unless given; the result is normalised by `finish` anyway).
seqmix() {
  local n=$1 entry name start vol args=() i=0; shift
  for entry in "$@"; do
    IFS=: read -r name start vol <<<"$entry"
    late "_s$i" "$name" "$start"
    args+=(-v "${vol:-0.5}" "_s$i")
    i=$((i + 1))
  done
  mixl "$n" "${args[@]}"
}

# ---------------------------------------------------------------------------------------------
# Music. A score is a list of tokens NOTES/STEPS[/GAIN_DB]: NOTES is "r" (rest) or notes joined
# by "+" (a chord), STEPS its length in sixteenth notes. Every note is its own sox effects chain
# and ends silent inside its slot, so tracks concatenate without clicks and loop seamlessly.

# chord SYM [BASE]: REPLY_NOTES = triad (or seventh) of SYM ("C", "Am", "G7", "Fmaj7", "Bb", "E")
# as semitones, root placed in the octave starting at semitone BASE (default -14 = G3).
chord() {
  local sym=$1 base=${2:--14} root q
  semi "${sym:0:1}4"; root=$REPLY
  q=${sym:1}
  case $q in \#*) root=$((root + 1)); q=${q:1} ;; b*) root=$((root - 1)); q=${q:1} ;; esac
  while ((root < base)); do root=$((root + 12)); done
  while ((root >= base + 12)); do root=$((root - 12)); done
  case $q in
    "") REPLY_NOTES=($root $((root + 4)) $((root + 7))) ;;
    m) REPLY_NOTES=($root $((root + 3)) $((root + 7))) ;;
    7) REPLY_NOTES=($root $((root + 4)) $((root + 7)) $((root + 10))) ;;
    m7) REPLY_NOTES=($root $((root + 3)) $((root + 7)) $((root + 10))) ;;
    maj7) REPLY_NOTES=($root $((root + 4)) $((root + 7)) $((root + 11))) ;;
    sus4) REPLY_NOTES=($root $((root + 5)) $((root + 7))) ;;
    *) die "bad chord '$sym'" ;;
  esac
}

# Semitone tokens: besides note names a score may hold "%N" (N semitones from A4).
_semis() {
  local IFS=+ x
  SEMIS=()
  for x in $1; do
    if [[ $x == %* ]]; then SEMIS+=("${x:1}"); else semi "$x"; SEMIS+=("$REPLY"); fi
  done
}

# Instruments append one chain to CH for a slot of $1 samples, gain $2 dB, pitches SEMIS, with
# $VOICES channels in play (chords are synthesised one note per channel, then mixed down).
_voices() { # WAVE [PARAMS...]: one synth stage, one note per channel
  local i k=${#SEMIS[@]} len=$1; shift
  CH+=(synth "${len}s")
  for ((i = 0; i < VOICES; i++)); do CH+=("$1" "%${SEMIS[i % k]}" "${@:2}"); done
  ((VOICES > 1)) && CH+=(remix -)
  return 0
}
_rel() { local n=$1 r=$2; ((r > n / 2)) && r=$((n / 2)); echo "$r"; } # release no longer than half a slot

inst_harp() { # plucked string: arpeggios and soft leads
  _voices "$1" pluck 0 0 45 30 90
  CH+=(gain "$(( $2 - 6 ))" lowpass 5200 fade h 30s "$1s" "$(_rel "$1" 2500)s")
}
inst_bell() { # two sine partials with an exponential decay: glockenspiel-like lead
  local n=$1 d=$(($1 * 2))
  ((d < 13000)) && d=13000
  ((d > 60000)) && d=60000
  ((d < n)) && d=$n
  CH+=(synth "${d}s" sine "%${SEMIS[0]}" synth "${d}s" sine mix "%$((SEMIS[0] + 12))"
    gain "$2" fade l 20s "${d}s" "$((d - 20))s" trim 0 "${n}s" fade h 0 "${n}s" "$(_rel "$n" 1500)s")
}
inst_lead() { # soft pulse wave through a low-pass: a friendly chiptune lead
  _voices "$1" square 0 0 30
  CH+=(gain "$(( $2 - 9 ))" highpass 30 lowpass 2600 lowpass 4200 fade q 120s "$1s" "$(_rel "$1" 1800)s")
}
inst_flute() { # triangle with a gentle attack: sustained melody
  _voices "$1" triangle
  CH+=(gain "$(( $2 - 6 ))" lowpass 3000 fade q 600s "$1s" "$(_rel "$1" 2600)s")
}
inst_pad() { # triangle chord with slow attack and release
  _voices "$1" triangle
  CH+=(gain "$(( $2 - 6 ))" lowpass 1500 fade q 2200s "$1s" "$(_rel "$1" 4000)s")
}
inst_stab() { # short pulse-wave chord on the off-beats
  _voices "$1" square 0 0 40
  CH+=(gain "$(( $2 - 10 ))" highpass 30 lowpass 1800 fade h 60s "$1s" "$(_rel "$1" 1500)s")
}
inst_bass() { # round triangle bass
  _voices "$1" triangle
  CH+=(gain "$(( $2 - 6 ))" lowpass 900 fade h 80s "$1s" "$(_rel "$1" 1800)s")
}
inst_pbass() { # plucky sawtooth bass for the livelier tunes
  _voices "$1" sawtooth
  CH+=(gain "$(( $2 - 6 ))" lowpass 700 lowpass 1400 fade h 40s "$1s" "$(_rel "$1" 1500)s")
}
_hit() { # LEN HITLEN EFFECTS...: a percussive hit of HITLEN samples padded to the slot
  local n=$1 k=$2; shift 2
  ((k > n)) && k=$n
  CH+=(synth "${k}s" "$@" fade l 0 "${k}s" "$((k - 10))s")
  ((n > k)) && CH+=(pad 0 "$((n - k))s")
  return 0
}
inst_kick() {
  local n=$1 k=6600; ((k > n)) && k=$n
  CH+=(synth "${k}s" sine 150/42 synth "${k}s" sine mix 75/40 gain "$2" fade h 30s "${k}s" "$((k - 40))s")
  ((n > k)) && CH+=(pad 0 "$((n - k))s")
  return 0
}
inst_snare() {
  local n=$1 k=7000; ((k > n)) && k=$n
  CH+=(synth "${k}s" pinknoise synth "${k}s" triangle mix 185 gain -6 highpass 250 lowpass 7000
    gain "$(( $2 + 10 ))" fade t 10s "${k}s" "$((k - 10))s")
  ((n > k)) && CH+=(pad 0 "$((n - k))s")
  return 0
}
inst_hat() { _hit "$1" 1900 whitenoise gain "$(( $2 - 5 ))" highpass 7500; }
inst_ohat() { _hit "$1" 9000 whitenoise gain "$(( $2 - 4 ))" highpass 6500; }
inst_shaker() {
  local n=$1 k=3000; ((k > n)) && k=$n
  CH+=(synth "${k}s" whitenoise gain "$(( $2 - 8 ))" bandpass 6500 1.5q fade q 800s "${k}s" "$((k - 800))s")
  ((n > k)) && CH+=(pad 0 "$((n - k))s")
  return 0
}
inst_clap() {
  local n=$1 k=6000; ((k > n)) && k=$n
  CH+=(synth "${k}s" whitenoise gain "$(( $2 - 4 ))" bandpass 1500 0.8q gain 8 fade l 10s "${k}s" "$((k - 10))s")
  ((n > k)) && CH+=(pad 0 "$((n - k))s")
  return 0
}

# track NAME BPM INSTRUMENT TOKENS... : render one part to "$T/NAME.wav" in one sox call.
# Slot boundaries are computed from the step count, so every part of a tune ends on the same sample.
track() {
  local name=$1 bpm=$2 inst=$3; shift 3
  local tok notes steps g pos=0 start=0 end len
  VOICES=1
  for tok in "$@"; do
    notes=${tok%%/*}
    [[ $notes == r ]] && continue
    _semis "$notes"
    ((${#SEMIS[@]} > VOICES)) && VOICES=${#SEMIS[@]}
  done
  CH=()
  for tok in "$@"; do
    IFS=/ read -r notes steps g <<<"$tok"
    [[ $steps =~ ^[0-9]+$ ]] || die "bad token '$tok' in $name"
    end=$(((pos + steps) * SR * 15 / bpm))
    len=$((end - start))
    if [[ $notes == r ]]; then
      CH+=(trim 0 "${len}s")
      ((VOICES > 1)) && CH+=(remix -)
    else
      _semis "$notes"
      "inst_$inst" "$len" "${g:-0}"
    fi
    CH+=(:)
    pos=$((pos + steps))
    start=$end
  done
  unset 'CH[${#CH[@]}-1]'
  sox -r $SR -c "$VOICES" -n -c 1 "$T/$name.wav" "${CH[@]}"
  TRACK_STEPS=$pos
}

# music_mix STEPS BPM NAME:VOLUME:PAN... : check every part has STEPS sixteenths, pan each
# (PAN -1 left .. 1 right), mix, add room reverb whose tail is folded back onto the start (so the
# loop point is seamless), normalise to -8 dBFS and write stereo $OUT.
music_mix() {
  local steps=$1 bpm=$2; shift 2
  local want=$((steps * SR * 15 / bpm)) entry name vol pan l r have args=()
  for entry in "$@"; do
    IFS=: read -r name vol pan <<<"$entry"
    have=$(sox --i -s "$T/$name.wav")
    ((have == want)) || die "part $name has $have samples, the loop has $want"
    l=$(awk -v v="$vol" -v p="$pan" 'BEGIN{printf "%.3f", v*(1-p)/2*0.5}')
    r=$(awk -v v="$vol" -v p="$pan" 'BEGIN{printf "%.3f", v*(1+p)/2*0.5}')
    sox "$T/$name.wav" -c 2 "$T/$name.st.wav" remix "1v$l" "1v$r"
    args+=(-v 1 "$T/$name.st.wav")
  done
  sox -m "${args[@]}" "$T/_dry.wav"
  sox "$T/_dry.wav" "$T/_wet.wav" highpass 20 pad 0 2.5 reverb 35 60 70 80 8 -2
  sox "$T/_wet.wav" "$T/_body.wav" trim 0 "${want}s"
  sox "$T/_wet.wav" "$T/_tail.wav" trim "${want}s"
  sox -m -v 1 "$T/_body.wav" -v 1 "$T/_tail.wav" "$T/_loop.wav"
  sox "$T/_loop.wav" -r $SR -c 2 -t ogg -C 5 "$OUT" trim 0 "${want}s" gain -n -8
}

# Bar-pattern builders over a chord progression: PROG holds one chord per bar, or two joined by
# "," (two beats each). Each builder appends tokens to the array named by its first argument.

# _halves BAR: HALVES=(chord chord) for one bar
_halves() { if [[ $1 == *,* ]]; then HALVES=("${1%%,*}" "${1##*,}"); else HALVES=("$1" "$1"); fi; }
_n() { local IFS=+; echo "${*/#/%}"; } # semitones -> "%a+%b"

# arp ARRAY GAIN PATTERN: per half bar, the pattern of chord-tone indices (0..3, 3 = root up an
# octave) in eighths, e.g. "0 1 2 1" or in sixteenths with a trailing "s": "0 1 2 3 2 1 2 1 s".
arp() {
  local -n _out=$1
  local g=$2 pat=$3 bar h i step=2 c
  [[ $pat == *" s" ]] && { step=1; pat=${pat% s}; }
  for bar in "${PROG[@]}"; do
    _halves "$bar"
    for h in "${HALVES[@]}"; do
      chord "$h" -9
      c=("${REPLY_NOTES[@]:0:3}" $((REPLY_NOTES[0] + 12)))
      for i in $pat; do _out+=("%${c[i]}/$step/$g"); done
    done
  done
}

# pads ARRAY GAIN: one held chord per half bar (a whole bar when both halves match)
pads() {
  local -n _out=$1
  local g=$2 bar
  for bar in "${PROG[@]}"; do
    _halves "$bar"
    chord "${HALVES[0]}"
    if [[ ${HALVES[0]} == "${HALVES[1]}" ]]; then
      _out+=("$(_n "${REPLY_NOTES[@]:0:3}")/16/$g")
    else
      _out+=("$(_n "${REPLY_NOTES[@]:0:3}")/8/$g")
      chord "${HALVES[1]}"
      _out+=("$(_n "${REPLY_NOTES[@]:0:3}")/8/$g")
    fi
  done
}

# stabs ARRAY GAIN: off-beat chords (rest on the beat, chord on the "and")
stabs() {
  local -n _out=$1
  local g=$2 bar h
  for bar in "${PROG[@]}"; do
    _halves "$bar"
    for h in "${HALVES[@]}"; do
      chord "$h" -10
      local c; c=$(_n "${REPLY_NOTES[@]:0:3}")
      _out+=("r/2" "$c/2/$g" "r/2" "$c/2/$g")
    done
  done
}

# bassline ARRAY GAIN PATTERN: per half bar, tokens DEGREE/STEPS where DEGREE is r (root),
# f (fifth), o (root an octave up) or - (rest), e.g. "r/4 f/4" or "r/2 o/2 r/2 o/2".
bassline() {
  local -n _out=$1
  local g=$2 pat=$3 bar h t d s root
  for bar in "${PROG[@]}"; do
    _halves "$bar"
    for h in "${HALVES[@]}"; do
      chord "$h" -29
      root=${REPLY_NOTES[0]}
      for t in $pat; do
        d=${t%/*} s=${t#*/}
        case $d in
          r) _out+=("%$root/$s/$g") ;;
          f) _out+=("%$((root + 7))/$s/$g") ;;
          o) _out+=("%$((root + 12))/$s/$g") ;;
          -) _out+=("r/$s") ;;
        esac
      done
    done
  done
}

# beat ARRAY BARS PATTERN [GAIN]: a 16-step drum pattern ("x" hit, "X" accent, "." rest)
# repeated for BARS bars.
beat() {
  local -n _out=$1
  local bars=$2 pat=$3 g=${4:-0} b i ch run=0 first=1 hitg
  local all=""
  for ((b = 0; b < bars; b++)); do all+=$pat; done
  for ((i = 0; i < ${#all}; i++)); do
    ch=${all:i:1}
    if [[ $ch == . ]]; then run=$((run + 1)); continue; fi
    if ((first)); then ((run)) && _out+=("r/$run"); first=0; else _out+=("%0/$((run + 1))/$hitg"); fi
    [[ $ch == X ]] && hitg=$g || hitg=$((g - 4))
    run=0
  done
  if ((first)); then _out+=("r/$run"); else _out+=("%0/$((run + 1))/$hitg"); fi
}

# ---------------------------------------------------------------------------------------------
# Clip families that share one design.

# hit_clip SHIFT: balls breaking — a glassy crack, a bubble pop and two bright chimes, all
# transposed by SHIFT semitones (the Hit-N variants).
hit_clip() {
  local k; k=$(calc "2^($1/12)")
  gen crack synth 0.05 whitenoise gain -6 highpass 2800 fade l 0 0.05 0.05
  gen pop synth 0.09 sine "$(calc "640*$k")/$(calc "190*$k")" fade h 0.002 fade l 0 0.09 0.09
  chime c1 "%$((27 + $1))" 0.32 0.8
  chime c2 "%$((34 + $1))" 0.24 0.6
  seqmix hit crack:0:0.35 pop:0:0.55 c1:0.008:0.4 c2:0.035:0.3
  finish hit -3 lowpass 9000
}

# combo_clip N: the combo jingle for a chain of N — four quick chimes up the pentatonic scale,
# starting one step higher for each combo level, over a soft pluck; from N = 5 a glitter joins.
combo_clip() {
  local n=$1 d=$(($1 - 2)) P=(10 12 15 17 19 22 24 27 29 31 34 36) i
  ((d >= 0 && d + 3 < ${#P[@]})) || die "combo $n out of range"
  for i in 0 1 2 3; do chime "n$i" "%${P[d + i]}" "$( ((i == 3)) && echo 0.6 || echo 0.4)" 0.7; done
  gen pl synth 0.5 pluck "%$((P[d + 3] - 12))" gain -6 lowpass 3500 fade h 0.003 fade l 0 0.5 0.5
  local layers=(n0:0:0.4 n1:0.055:0.4 n2:0.11:0.45 n3:0.165:0.5 pl:0.165:0.35)
  if ((n >= 5)); then
    gen gl synth 0.4 whitenoise gain -6 highpass 6500 lowpass 13000 tremolo $((20 + n * 3)) 90 fade q 0.04 0.4 0.32
    layers+=(gl:0.14:$(calc "0.008*$n"))
  fi
  seqmix combo "${layers[@]}"
  finish combo -3
}

# star_clip NOTE... : a win-screen star — a soft pop, a bright chime on each NOTE in quick
# succession (the last rings longest) and a little glitter.
star_clip() {
  local i=0 layers=() t
  gen pop synth 0.06 sine 900/420 fade h 0.002 fade l 0 0.06 0.06
  layers+=(pop:0:0.35)
  for t in "$@"; do
    chime "s$i" "$t" "$( ((i + 1 == $#)) && echo 0.8 || echo 0.45)" 0.9
    layers+=("s$i:$(calc "0.02+$i*0.07"):0.5")
    i=$((i + 1))
  done
  gen gl synth 0.35 whitenoise gain -6 highpass 7000 lowpass 13000 tremolo 28 90 fade q 0.02 0.35 0.3
  layers+=("gl:$(calc "0.03+($i-1)*0.07"):0.05")
  seqmix star "${layers[@]}"
  finish star -3
}
