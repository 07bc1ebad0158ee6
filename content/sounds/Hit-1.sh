#!/usr/bin/env bash
# Balls breaking in a match or combo: glassy crack, bubble pop, two bright chimes.
source "$(dirname "$0")/_lib.sh"
hit_clip 0
