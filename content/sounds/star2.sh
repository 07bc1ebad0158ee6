#!/usr/bin/env bash
# Second star: a higher chime pair (E6, G6).
source "$(dirname "$0")/_lib.sh"
star_clip E6 G6
