#!/usr/bin/env bash
# Variant of Hit-1, 4 semitones higher.
source "$(dirname "$0")/_lib.sh"
hit_clip 4
