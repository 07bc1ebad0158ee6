#!/usr/bin/env bash
# Danger warning, looped while the chain is near the hole: a two-tone alarm pulse (high, low) with a
# soft thump under each tone. One loop is 0.8 s and starts and ends silent, so the loop has no click.
source "$(dirname "$0")/_lib.sh"
gen hi synth 0.16 square 988 gain -8 lowpass 2600 fade h 0.01 0.16 0.06
gen lo synth 0.16 square 740 gain -8 lowpass 2200 fade h 0.01 0.16 0.06
gen th synth 0.12 sine 140/60 fade h 0.003 fade l 0 0.12 0.12
gen pad synth 0.8 sine 0 gain -60
seqmix danger pad:0:0.01 hi:0:0.5 th:0:0.4 lo:0.4:0.5 th:0.4:0.4
finish danger -6
