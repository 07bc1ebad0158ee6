#!/usr/bin/env bash
# A fired light ball bursts on the chain: a deep boom with a bright crack and a sparkle.
source "$(dirname "$0")/_lib.sh"
gen boom synth 0.5 sine 125/38 fade h 0.003 fade l 0 0.5 0.5
gen body synth 0.75 brownnoise gain -6 lowpass 700 fade h 0.003 fade l 0 0.75 0.75
gen crack synth 0.06 whitenoise gain -6 highpass 1500 fade l 0 0.06 0.06
chime sp C7 0.4 1
seqmix bomb boom:0:0.6 body:0:0.55 crack:0:0.35 sp:0.04:0.18
finish bomb -3 pad 0 0.1 reverb 30 50 60
