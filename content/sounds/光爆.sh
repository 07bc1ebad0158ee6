#!/usr/bin/env bash
# A light ball is fired: a shimmering upward magic sweep with three rising chimes.
source "$(dirname "$0")/_lib.sh"
gen sweep synth 0.42 sine 500/2600 tremolo 16 60 fade q 0.04 0.42 0.2
gen air synth 0.42 pinknoise gain -6 highpass 3000 fade q 0.2 0.42 0.2
chime c1 E6 0.35 0.8
chime c2 B6 0.35 0.8
chime c3 E7 0.4 0.8
seqmix light sweep:0:0.45 air:0:0.2 c1:0.06:0.3 c2:0.14:0.3 c3:0.22:0.35
finish light -3
