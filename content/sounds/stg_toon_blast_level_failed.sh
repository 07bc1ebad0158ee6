#!/usr/bin/env bash
# The level is lost: a sad "wah-wah-wah-waah" on a muted brass voice, the last note wavering down.
source "$(dirname "$0")/_lib.sh"
inst_brass() {
  _voices "$1" sawtooth
  CH+=(gain -8 lowpass 1100 lowpass 1600)
  ((${1} > 40000)) && CH+=(tremolo 5.5 35 bend 0.25,-90,0.6)
  CH+=(fade q 1200s "$1s" "$(_rel "$1" 6000)s")
}
BPM=132
track mel $BPM brass G4/3 F#4/3 F4/3 E4/8
track low $BPM brass G3/3 F#3/3 F3/3 E3/8
seqmix sad mel:0:0.6 low:0:0.3
finish sad -3 pad 0 0.15 reverb 20
