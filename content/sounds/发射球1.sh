#!/usr/bin/env bash
# The shooter fires: a quick downward "thoop" with a puff of air.
source "$(dirname "$0")/_lib.sh"
gen tone synth 0.14 sine 900/300 fade h 0.002 fade l 0 0.14 0.14
gen air synth 0.12 pinknoise gain -6 bandpass 2400 1.2q fade h 0.004 fade l 0 0.12 0.12
gen low synth 0.08 triangle 240-120 fade h 0.002 fade l 0 0.08 0.08
seqmix shot tone:0:0.55 air:0:0.35 low:0:0.3
finish shot -3
