#!/usr/bin/env bash
# One pop of the end-of-level bonus trail (played every 0.05 s): a tiny bright blip.
source "$(dirname "$0")/_lib.sh"
gen a synth 0.055 sine 2093 fade h 0.002 fade l 0 0.055 0.055
gen b synth 0.03 triangle 4186 fade l 0 0.03 0.03
seqmix blip a:0:0.6 b:0:0.15
finish blip -3
