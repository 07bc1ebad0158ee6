#!/usr/bin/env bash
# Combo jingle for a chain of 6: four quick chimes up the pentatonic scale, higher for longer chains.
source "$(dirname "$0")/_lib.sh"
combo_clip 6
