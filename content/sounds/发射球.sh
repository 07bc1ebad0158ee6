#!/usr/bin/env bash
# Alternative shot: a rounder, rising "bloop" (kept for the name; the shooter uses 发射球1).
source "$(dirname "$0")/_lib.sh"
gen tone synth 0.13 triangle 380/1150 fade h 0.004 fade l 0 0.13 0.13
gen sub synth 0.1 sine 190/420 fade h 0.004 fade l 0 0.1 0.1
seqmix shot tone:0:0.5 sub:0:0.4
finish shot -3 lowpass 5000
