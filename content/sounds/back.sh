#!/usr/bin/env bash
# Reverse ball (and a revive): a rewinding swell of backward chimes and a wobbling upward whoop.
source "$(dirname "$0")/_lib.sh"
chime r1 C6 0.4 0.8
chime r2 E6 0.4 0.8
chime r3 G6 0.4 0.8
seqmix arp r1:0:0.4 r2:0.07:0.4 r3:0.14:0.4
sox "$T/arp.wav" "$T/rev.wav" reverse
gen whoop synth 0.3 sine 350/1100 tremolo 14 60 fade q 0.05 0.3 0.12
seqmix back rev:0:0.7 whoop:0.36:0.4
finish back -3
