#!/usr/bin/env bash
# Button press: a soft, woody "tock" with a tiny bright click on top.
source "$(dirname "$0")/_lib.sh"
gen body synth 0.07 sine 1500/620 fade h 0.001 fade l 0 0.07 0.07
gen tick synth 0.025 triangle 2900 fade h 0.0008 fade l 0 0.025 0.025
gen thump synth 0.05 sine 420/260 fade h 0.002 fade l 0 0.05 0.05
seqmix btn body:0:0.6 tick:0:0.2 thump:0:0.35
finish btn -3 lowpass 7000
