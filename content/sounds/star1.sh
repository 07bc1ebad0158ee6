#!/usr/bin/env bash
# First star on the win screen: an E6 chime with glitter.
source "$(dirname "$0")/_lib.sh"
star_clip E6
