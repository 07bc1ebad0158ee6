#!/usr/bin/env bash
# Hall music: a bouncy, cheerful F-major tune (112 bpm, 16 bars) — flute melody doubled by a
# bell an octave up, off-beat chord stabs, an oom-pah bass and a kick/snare/hi-hat beat.
# Loops seamlessly.
source "$(dirname "$0")/_lib.sh"
BPM=112 BARS=16
PROG=(F Dm Bb C   F Dm Gm,C F   Bb C Am Dm   Gm C F C7)

MEL=(C5/2 F5/2 A5/4 G5/2 F5/2 A5/4   D5/2 F5/2 A5/4 F5/4 D5/4
     D5/2 F5/2 Bb5/4 A5/2 G5/2 F5/4  E5/4 G5/4 C6/6 r/2
     C5/2 F5/2 A5/4 G5/2 F5/2 C6/4   D6/4 C6/2 A5/2 F5/4 A5/4
     G5/4 Bb5/4 E5/4 G5/4            F5/10 r/6
     F5/2 G5/2 Bb5/4 D6/4 Bb5/4      C6/6 Bb5/2 A5/4 G5/4
     A5/2 C6/2 E6/4 D6/4 C6/4        D6/8 A5/4 F5/4
     G5/2 Bb5/2 D6/4 C6/2 Bb5/2 A5/4 G5/2 A5/2 Bb5/4 C6/4 E5/4
     F5/4 A5/4 C6/4 A5/4             G5/4 A5/2 G5/2 E5/4 C5/4)
BELL=()
for t in "${MEL[@]}"; do # the bell doubles the melody an octave higher
  n=${t%%/*}
  if [[ $n == r ]]; then BELL+=("$t"); else semi "$n"; BELL+=("%$((REPLY + 12))/${t#*/}"); fi
done
STAB=(); stabs STAB 0
BASS=(); bassline BASS 0 "r/3 -/1 f/3 -/1"
KICK=(); beat KICK $BARS "X.......X.....x." -1
SNAR=(); beat SNAR $BARS "....X.......X..." -3
HATS=(); beat HATS $BARS "X.x.X.x.X.x.X.x." 0

track mel $BPM flute "${MEL[@]}"
track bell $BPM bell "${BELL[@]}"
track stab $BPM stab "${STAB[@]}"
track bass $BPM pbass "${BASS[@]}"
track kick $BPM kick "${KICK[@]}"
track snar $BPM snare "${SNAR[@]}"
track hats $BPM hat "${HATS[@]}"
music_mix $((BARS * 16)) $BPM mel:1:0 bell:0.4:0.3 stab:0.8:-0.35 bass:0.6:0 kick:0.7:0 snar:0.8:0.1 hats:0.5:0.35
