#!/usr/bin/env bash
# Thunder arrow: a buzzing electric zap falling in pitch, crackle and a low rumble.
source "$(dirname "$0")/_lib.sh"
gen zap synth 0.35 sawtooth 2400-180 gain -6 tremolo 45 90 lowpass 5000 fade h 0.002 fade l 0 0.35 0.3
gen crackle synth 0.6 whitenoise gain -6 highpass 2500 tremolo 31 100 fade h 0.002 fade l 0 0.6 0.55
gen rumble synth 0.55 brownnoise gain -6 lowpass 400 fade q 0.03 0.55 0.45
gen snap synth 0.02 whitenoise fade l 0 0.02 0.02
seqmix zap zap:0:0.5 crackle:0:0.35 rumble:0.05:0.5 snap:0:0.3
finish zap -3
