#!/usr/bin/env bash
# Pause ball: a clock's "tick-tock", then the chain freezes with an icy chime.
source "$(dirname "$0")/_lib.sh"
gen tick synth 0.02 triangle 1900 fade h 0.0008 fade l 0 0.02 0.02
gen tock synth 0.025 triangle 1350 fade h 0.0008 fade l 0 0.025 0.025
gen thunk synth 0.09 sine 330/150 fade h 0.002 fade l 0 0.09 0.09
chime ice1 E7 0.5 1
chime ice2 B7 0.4 1
gen frost synth 0.3 whitenoise gain -6 highpass 6000 lowpass 13000 fade q 0.01 0.3 0.28
seqmix stop tick:0:0.3 tock:0.11:0.3 thunk:0.22:0.4 ice1:0.22:0.55 ice2:0.25:0.4 frost:0.22:0.07
finish stop -3
