#!/usr/bin/env bash
# Third star: a rising three-chime arpeggio ending on C7.
source "$(dirname "$0")/_lib.sh"
star_clip E6 G6 C7
