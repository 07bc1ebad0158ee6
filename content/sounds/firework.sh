#!/usr/bin/env bash
# Fireworks closing the win sequence: a rising whistle, a soft burst, then crackling sparks.
source "$(dirname "$0")/_lib.sh"
gen whistle synth 0.5 sine 1100/2600 tremolo 25 20 fade q 0.05 0.5 0.05
gen boom synth 0.45 brownnoise gain -6 lowpass 900 fade h 0.003 fade l 0 0.45 0.45
gen thud synth 0.3 sine 90/40 fade h 0.003 fade l 0 0.3 0.3
gen spark synth 0.018 whitenoise gain -6 highpass 3000 fade l 0 0.018 0.018
chime glint G7 0.5 1
layers=(whistle:0:0.25 boom:0.5:0.6 thud:0.5:0.5 glint:0.52:0.15)
for t in 0.62:0.5 0.68:0.35 0.73:0.45 0.81:0.3 0.86:0.4 0.93:0.25 0.99:0.3 1.06:0.2 1.12:0.22 1.2:0.12; do
  layers+=("spark:$t")
done
seqmix fw "${layers[@]}"
finish fw -3
