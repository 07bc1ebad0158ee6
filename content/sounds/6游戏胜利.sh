#!/usr/bin/env bash
# The win screen opens: a triumphant little tune rising to a held C major chord with a cymbal.
source "$(dirname "$0")/_lib.sh"
BPM=150
track lead $BPM lead G4/2 C5/2 E5/2 G5/4 E5/2 G5/2 C6/10
track bell $BPM bell G5/2 C6/2 E6/2 G6/4 E6/2 G6/2 C7/10
track chord $BPM pad C4+E4+G4/10 G3+B3+D4/4 C4+E4+G4+C5/10
track bass $BPM bass C3/10 G2/4 C3/10
gen cym synth 1.2 whitenoise gain -6 highpass 5000 fade h 0.002 fade l 0 1.2 1.2
gen thump synth 0.25 sine 120/45 fade h 0.002 fade l 0 0.25 0.25
seqmix win lead:0:0.5 bell:0:0.2 chord:0:0.35 bass:0:0.4 cym:1.4:0.12 thump:1.4:0.4
finish win -3 pad 0 0.2 reverb 25
