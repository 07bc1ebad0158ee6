#!/usr/bin/python3
"""Prints every character the game can show, for cutting the font of the browser build down to them.

The texts all come from the resources (text table, templates, levels, tables) and from literals in
the sources; whole blocks are added for what is built at run time (digits, Latin, Cyrillic and the
punctuation of Chinese, Japanese and Korean texts).
Usage: web_font_chars.py RES_DIR SRC_DIR > chars.txt
"""
import os
import sys

BLOCKS = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x017F),  # Latin-1 and Latin Extended-A
    (0x0400, 0x045F),  # Cyrillic
    (0x2000, 0x206F),  # general punctuation
    (0x2190, 0x21FF),  # arrows
    (0x2460, 0x24FF),  # enclosed numbers
    (0x25A0, 0x25FF),  # shapes
    (0x2600, 0x26FF),  # symbols (stars, hearts)
    (0x3000, 0x30FF),  # CJK punctuation, hiragana, katakana
    (0xFF00, 0xFFEF),  # full-width forms
]
TEXT_EXT = {'.json', '.txt', '.save', '.anim', '.scene', '.cpp', '.h'}


def main():
    chars = set()
    for lo, hi in BLOCKS:
        chars.update(chr(c) for c in range(lo, hi + 1))
    for root in sys.argv[1:]:
        for folder, _, files in os.walk(root):
            for name in files:
                if os.path.splitext(name)[1] not in TEXT_EXT:
                    continue
                with open(os.path.join(folder, name), 'rb') as f:
                    chars.update(f.read().decode('utf-8', errors='ignore'))
    sys.stdout.write(''.join(sorted(c for c in chars if c.isprintable() and not c.isspace() or c == ' ')))


main()
