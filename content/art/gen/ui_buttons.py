#!/usr/bin/python3
"""Buttons and small widgets of the interface: candy slabs in five colours, round icon buttons, arrows, plus,
the 'off' slash, toggles, slider, progress bars and badges. Writes SVGs (and 9-slice sidecars) to OUTDIR."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_lib import (INK, WHITE, CANDY, Svg, candy_rect, candy_circle, icon, off_slash, rrect, circle, ellipse,  # noqa: E402
                    g, sidecar)

# Slab buttons: 220 x 90, 9-slice so one picture serves every width.
SLABS = {"btn_green": "green", "btn_blue": "blue", "btn_red": "red", "btn_yellow": "yellow", "btn_grey": "grey",
         "btn_purple": "purple", "btn_orange": "orange"}

# Round icon buttons, 100 x 100: name -> (glyph, colour, slashed).
ROUND = {
    "btn_round_pause": ("pause", "blue", False),
    "btn_round_settings": ("settings", "blue", False),
    "btn_round_music_on": ("music", "blue", False),
    "btn_round_music_off": ("music", "grey", True),
    "btn_round_sound_on": ("sound", "blue", False),
    "btn_round_sound_off": ("sound", "grey", True),
    "btn_round_back": ("back", "blue", False),
    "btn_round_home": ("home", "blue", False),
    "btn_round_play": ("play", "green", False),
    "btn_round_next": ("next", "green", False),
    "btn_round_replay": ("replay", "yellow", False),
    "btn_round_info": ("info", "blue", False),
    "btn_round_list": ("list", "purple", False),
}


def save(svg, outdir, name, **side):
    p = os.path.join(outdir, name + ".svg")
    svg.save(p)
    if side:
        sidecar(p, **side)


def slab(outdir, name, color):
    s = Svg(220, 90)
    s.add(candy_rect(s, 5, 4, 210, 78, 30, color, ink=5, lip=9))
    save(s, outdir, name, border=[44, 40, 44, 40])


def round_button(outdir, name, glyph, color, slashed, size=100):
    s = Svg(size, size)
    c = size / 2
    R = size * 0.44
    s.add(candy_circle(s, c, c - 2, R, color, ink=5, lip=7))
    s.add(icon(glyph, c, c - 5, size * 0.46, ink_w=11, line_w=14))
    if slashed:
        s.add(off_slash(c, c - 4, size * 0.62))
    save(s, outdir, name)


def close_button(outdir):
    s = Svg(84, 84)
    s.add(candy_circle(s, 42, 40, 36, "red", ink=5, lip=6))
    s.add(icon("close", 42, 37, 42, ink_w=12, line_w=15))
    save(s, outdir, "btn_close")


def arrow_button(outdir, name, glyph):
    s = Svg(100, 100)
    s.add(candy_circle(s, 50, 48, 44, "yellow", ink=5, lip=7))
    s.add(icon(glyph, 50 + (3 if glyph == "right" else -3), 44, 50, ink_w=12, line_w=16))
    save(s, outdir, name)


def plus_button(outdir):
    s = Svg(56, 56)
    s.add(candy_circle(s, 28, 27, 24, "green", ink=4, lip=5))
    s.add(icon("plus", 28, 25, 28, ink_w=11, line_w=17))
    save(s, outdir, "btn_plus")


def line_off(outdir):
    # Laid over a round sound or music button when that switch is off ("Line").
    s = Svg(100, 100)
    s.add(off_slash(50, 46, 62))
    save(s, outdir, "icon_line_off")


def toggles(outdir):
    for name, on in (("toggle_on", True), ("toggle_off", False)):
        s = Svg(124, 64)
        track = CANDY["green"] if on else CANDY["grey"]
        s.add(g([rrect(4, 6, 116, 50, 25, fill=track[2]),
                 rrect(4, 6, 116, 46, 23, fill=s.lin([(0, track[1]), (1, track[0])])),
                 rrect(4, 6, 116, 50, 25, fill="none", stroke=INK, stroke_width=4)],
                filter=s.shadow(dy=3, blur=2, opacity=0.3)))
        kx = 88 if on else 36
        s.add(g([circle(kx, 29, 23, fill="#dcd6ea"), circle(kx, 27, 21, fill=s.lin([(0, WHITE), (1, "#ece8f4")])),
                 ellipse(kx - 5, 20, 9, 5, fill=WHITE),
                 circle(kx, 29, 23, fill="none", stroke=INK, stroke_width=4)], filter=s.shadow(dy=2, blur=2)))
        if on:
            s.add(icon("check", 40, 30, 26, ink_w=8, line_w=12))
        else:
            s.add(icon("close", 86, 30, 22, ink_w=8, line_w=12))
        save(s, outdir, name)


def bar(outdir, name, w, h, colors, frame=False):
    """Either a sunk frame (the track) or a glossy fill; both 9-slice with rounded ends."""
    s = Svg(w, h)
    r = h / 2 - 2
    if frame:
        s.add(rrect(2, 2, w - 4, h - 4, r, fill=s.lin([(0, "#4a3a70"), (1, "#6b5a92")]), stroke=INK, stroke_width=4))
        s.add(rrect(6, 6, w - 12, (h - 12) * 0.4, (h - 12) * 0.2, fill="#2d2148", opacity=0.5))
    else:
        top, base, dark = colors
        s.add(rrect(2, 2, w - 4, h - 4, r, fill=s.lin([(0, top), (0.5, base), (1, dark)])))
        s.add(rrect(r * 0.7, 5, w - r * 1.4, (h - 8) * 0.38, (h - 8) * 0.19, fill=WHITE, opacity=0.55))
        s.add(rrect(2, 2, w - 4, h - 4, r, fill="none", stroke=dark, stroke_width=2.5))
    b = int(h / 2) - 1  # leave a stretchable middle row
    save(s, outdir, name, border=[b, b, b, b])


def slider_knob(outdir):
    s = Svg(56, 56)
    s.add(g([circle(28, 28, 22, fill="#d08a10"), circle(28, 26, 21, fill=s.rad([(0, "#fff6b0"), (0.6, "#ffc52a"),
                                                                               (1, "#f09a12")], cx=0.4, cy=0.35)),
             ellipse(22, 19, 8, 5, fill=WHITE, opacity=0.8),
             circle(28, 28, 22, fill="none", stroke=INK, stroke_width=4)], filter=s.shadow(dy=3, blur=2)))
    save(s, outdir, "slider_knob")


def badges(outdir):
    # Count badge (red; the count is drawn over it), plus badge (green) and the red notice dot.
    s = Svg(48, 48)
    s.add(g([circle(24, 24, 19, fill=s.lin([(0, "#ff8a80"), (1, "#e0282f")])),
             ellipse(19, 15, 8, 4.5, fill=WHITE, opacity=0.6),
             circle(24, 24, 19, fill="none", stroke=WHITE, stroke_width=3),
             circle(24, 24, 21.5, fill="none", stroke=INK, stroke_width=3)], filter=s.shadow(dy=2, blur=1.5)))
    save(s, outdir, "badge_count")
    s = Svg(48, 48)
    s.add(candy_circle(s, 24, 24, 20, "green", ink=3.5, lip=4))
    s.add(icon("plus", 24, 22, 24, ink_w=9, line_w=16))
    save(s, outdir, "badge_plus")
    s = Svg(32, 32)
    s.add(g([circle(16, 16, 12, fill=s.lin([(0, "#ff7a70"), (1, "#e3202c")])),
             ellipse(12.5, 11, 5, 3, fill=WHITE, opacity=0.7),
             circle(16, 16, 12, fill="none", stroke=WHITE, stroke_width=2.5),
             circle(16, 16, 14, fill="none", stroke=INK, stroke_width=2.5)], filter=s.shadow(dy=1.5, blur=1)))
    save(s, outdir, "red_dot")


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    for name, color in SLABS.items():
        slab(outdir, name, color)
    for name, (glyph, color, slashed) in ROUND.items():
        round_button(outdir, name, glyph, color, slashed)
    close_button(outdir)
    arrow_button(outdir, "btn_arrow_left", "left")
    arrow_button(outdir, "btn_arrow_right", "right")
    plus_button(outdir)
    line_off(outdir)
    toggles(outdir)
    bar(outdir, "bar_bg", 240, 34, None, frame=True)
    bar(outdir, "bar_fill_green", 240, 34, CANDY["green"])
    bar(outdir, "bar_fill_orange", 240, 34, ("#fff07a", "#ffae1c", "#d9700f"))
    bar(outdir, "bar_fill_blue", 240, 34, CANDY["blue"])
    bar(outdir, "bar_fill_pink", 240, 34, CANDY["pink"])
    slider_knob(outdir)
    badges(outdir)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
