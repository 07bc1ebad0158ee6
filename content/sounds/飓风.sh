#!/usr/bin/env bash
# Wind skill: a gust that swells, swirls past rising and falling, and dies away.
source "$(dirname "$0")/_lib.sh"
gen gust synth 1.3 pinknoise gain -14 bandpass 700 1.2q bend 0,900,0.55 0,-700,0.6 fade q 0.45 1.3 0.6
gen hiss synth 1.3 whitenoise gain -6 bandpass 2600 2q tremolo 3 50 fade q 0.5 1.3 0.7
gen howl synth 1.2 sine 520/880 gain -8 bend 0.6,-500,0.5 tremolo 5 30 fade q 0.5 1.2 0.6
seqmix wind gust:0:0.6 hiss:0:0.25 howl:0.05:0.08
finish wind -3 phaser 0.8 0.74 3 0.4 0.5 -t
