#!/usr/bin/env bash
# The win sequence starts: a bright, quick C-major fanfare (lead, bell doubling, chord, bass).
source "$(dirname "$0")/_lib.sh"
BPM=180
track lead $BPM lead C5/1 E5/1 G5/1 C6/3 G5/1 C6/1 E6/8
track bell $BPM bell C6/1 E6/1 G6/1 C7/3 G6/1 C7/1 E7/8
track chord $BPM pad r/6 C4+E4+G4/2 C4+E4+G4+C5/8
track bass $BPM bass C3/6 G2/2 C3/8
seqmix fan lead:0:0.55 bell:0:0.2 chord:0:0.35 bass:0:0.4
finish fan -3 pad 0 0.2 reverb 25
