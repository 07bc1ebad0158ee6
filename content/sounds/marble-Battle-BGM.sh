#!/usr/bin/env bash
# Level music: a driving A-minor tune (136 bpm, 32 bars: the 16-bar theme twice, the second time
# with a lower harmony voice, sixteenth-note harp and open hi-hats) — pulse-wave lead, pad,
# pumping octave bass, four-on-the-floor kick with a snare fill every 8 bars. Loops seamlessly.
source "$(dirname "$0")/_lib.sh"
BPM=136 BARS=32
THEME=(Am F C G   Am F G E   F G Em Am   F G Dm E)
PROG=("${THEME[@]}" "${THEME[@]}")

MEL=(A5/3 E5/3 A5/2 C6/4 B5/2 A5/2    A5/3 F5/3 A5/2 C6/2 D6/2 C6/4
     G5/3 E5/3 G5/2 C6/4 D6/2 E6/2    D6/6 B5/2 G5/4 r/4
     A5/3 E5/3 A5/2 C6/4 B5/2 A5/2    A5/3 F5/3 A5/2 C6/2 D6/2 E6/4
     F6/4 E6/2 D6/2 B5/4 G5/4         G#5/4 B5/4 E6/4 r/4
     C6/2 A5/2 C6/2 F6/6 E6/4         D6/2 B5/2 D6/2 G6/6 F6/4
     E6/4 B5/4 G5/4 B5/4              C6/6 B5/2 A5/8
     A5/2 C6/2 F6/4 E6/2 D6/2 C6/4    B5/2 D6/2 G6/4 F6/2 E6/2 D6/4
     D6/4 F6/4 E6/4 D6/4              E6/8 B5/4 G#5/4)
LEAD=("${MEL[@]}" "${MEL[@]}")
LOW=(r/256) # second time round: the theme an octave lower on a flute
for t in "${MEL[@]}"; do
  n=${t%%/*}
  if [[ $n == r ]]; then LOW+=("$t"); else semi "$n"; LOW+=("%$((REPLY - 12))/${t#*/}"); fi
done
PADS=(); pads PADS -2
ARP=(r/256)
PROG=("${THEME[@]}"); arp ARP 0 "0 1 2 3 2 1 2 1 s"
PROG=("${THEME[@]}" "${THEME[@]}")
BASS=(); bassline BASS 0 "r/2 r/2 o/2 r/2"
KICK=(); SNAR=(); HATS=(); OHAT=()
for pass in 1 2; do
  for half in 1 2; do
    beat KICK 8 "X...X...X...X..." 0
    beat SNAR 7 "....X.......X..." -2
    beat SNAR 1 "....X.......X.xx" -2
    beat HATS 8 "x.X.x.X.x.X.x.X." -1
    if ((pass == 2)); then beat OHAT 8 "..x...x...x...x." 4; else OHAT+=(r/128); fi
  done
done

track lead $BPM lead "${LEAD[@]}"
track low $BPM flute "${LOW[@]}"
track pads $BPM pad "${PADS[@]}"
track arp $BPM harp "${ARP[@]}"
track bass $BPM pbass "${BASS[@]}"
track kick $BPM kick "${KICK[@]}"
track snar $BPM snare "${SNAR[@]}"
track hats $BPM hat "${HATS[@]}"
track ohat $BPM ohat "${OHAT[@]}"
music_mix $((BARS * 16)) $BPM lead:1:0.05 low:0.45:-0.25 pads:0.35:0.25 arp:0.5:-0.4 bass:0.7:0 \
  kick:0.8:0 snar:0.8:0.1 hats:0.5:0.35 ohat:0.4:-0.3
