#!/usr/bin/env bash
# Slow-down ball: a wobbly two-tone glide downwards, like a record slowing.
source "$(dirname "$0")/_lib.sh"
gen a synth 0.7 triangle 880-330 tremolo 7 40 fade h 0.01 0.7 0.25
gen b synth 0.7 triangle 1320-495 tremolo 7 40 fade h 0.01 0.7 0.25
gen low synth 0.3 sine 300/120 fade h 0.005 fade l 0 0.3 0.3
seqmix slow a:0:0.45 b:0:0.25 low:0:0.35
finish slow -3 lowpass 3500
