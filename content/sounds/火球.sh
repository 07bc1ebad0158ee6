#!/usr/bin/env bash
# Meteor skill: a fireball roars down for half a second and strikes with a heavy boom.
source "$(dirname "$0")/_lib.sh"
gen whoosh synth 0.55 brownnoise gain -12 lowpass 2200 bend 0,500,0.1 0,-1100,0.4 fade q 0.3 0.55 0.08
gen roar synth 0.5 sawtooth 180-90 gain -6 lowpass 400 tremolo 20 60 fade q 0.25 0.5 0.05
gen boom synth 0.4 sine 110/35 fade h 0.002 fade l 0 0.4 0.4
gen rubble synth 0.4 brownnoise gain -6 lowpass 500 fade h 0.002 fade l 0 0.4 0.4
gen crack synth 0.05 whitenoise gain -6 highpass 1000 fade l 0 0.05 0.05
seqmix meteor whoosh:0:0.5 roar:0:0.25 boom:0.5:0.6 rubble:0.5:0.5 crack:0.5:0.3
finish meteor -3
