#!/usr/bin/env bash
# Title music: a calm, warm C-major tune (96 bpm, 16 bars) — bell melody over harp arpeggios,
# a soft pad, a round bass and a light kick/shaker beat. Loops seamlessly.
source "$(dirname "$0")/_lib.sh"
BPM=96 BARS=16
PROG=(C Am F G   C Em F,G C   F G Em Am   Dm G C G7)

MEL=(E5/4 G5/4 C6/6 B5/2   A5/8 E5/4 C5/4   F5/4 A5/4 C6/4 A5/4   G5/12 r/4
     E5/4 G5/4 C6/6 D6/2   E6/4 D6/4 B5/8   A5/4 C6/4 B5/4 G5/4   C6/12 r/4
     A5/4 C6/4 F6/6 E6/2   D6/4 B5/4 G5/8   G5/4 B5/4 E6/6 D6/2   C6/4 A5/4 E5/8
     F5/4 A5/4 D6/6 C6/2   B5/4 D6/4 G6/8   E6/4 D6/4 C6/4 G5/4   D6/4 B5/4 G5/4 F5/4)
ARP=(); arp ARP -3 "0 1 2 3"
PAD=(); pads PAD -6
BASS=(); bassline BASS 0 "r/6 r/2"
KICK=(); beat KICK $BARS "X.......x......." -2
SHAK=(); beat SHAK $BARS "..x...x...x...x." -4
CLAP=(); beat CLAP $BARS "....x.......x..." 0

track mel $BPM bell "${MEL[@]}"
track arp $BPM harp "${ARP[@]}"
track pad $BPM pad "${PAD[@]}"
track bass $BPM bass "${BASS[@]}"
track kick $BPM kick "${KICK[@]}"
track shak $BPM shaker "${SHAK[@]}"
track clap $BPM clap "${CLAP[@]}"
music_mix $((BARS * 16)) $BPM mel:0.9:0.1 arp:0.5:-0.3 pad:0.3:0.2 bass:0.45:0 kick:0.6:0 shak:0.6:0.4 clap:0.9:-0.2
