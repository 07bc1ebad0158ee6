#!/usr/bin/python3
"""Daily reward cells: day_card_1 .. day_card_7 (the day's numeral on the header; the seventh card is wide and
golden), today's frame day_edge (9-slice), the claimed stamp day_claimed, the icon plate day_board and the seventh
day's own picture day7_chest. Writes SVGs and sidecars to OUTDIR."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_lib import (INK, WHITE, CANDY, Svg, rrect, circle, ellipse, path, g, art_word, coin, star_d, rays_d,  # noqa
                    icon, sidecar, f)

HEADS = ["blue", "green", "pink", "orange", "cyan", "purple"]


def card(outdir, day):
    wide = day == 7
    w, h = (292, 176) if wide else (136, 176)
    s = Svg(w, h)
    top, base, dark = CANDY["yellow"] if wide else CANDY[HEADS[(day - 1) % len(HEADS)]]
    body = s.lin([(0, "#fffaf0"), (1, "#ffeccc")]) if not wide else s.lin([(0, "#fff8d8"), (1, "#ffe08a")])
    hd = "M 6 48 L 6 28 Q 6 6 28 6 L %s 6 Q %s 6 %s 28 L %s 48 Z" % (f(w - 28), f(w - 6), f(w - 6), f(w - 6))
    s.add(g([rrect(6, 6, w - 12, h - 14, 22, fill=body),
             path(hd, fill=s.lin([(0, top), (1, base)])),
             path("M 6 48 L %s 48" % f(w - 6), stroke=dark, stroke_width=3),
             rrect(18, 11, w - 36, 10, 5, fill=WHITE, opacity=0.45),
             rrect(6, 6, w - 12, h - 14, 22, fill="none", stroke=INK, stroke_width=5)],
            filter=s.shadow(dy=4, blur=3, opacity=0.3)))
    if wide:
        for x in (30, w - 30):
            s.add(path(star_d(x, 28, 11, 0.45, 1.5), fill="#fff6c0", stroke=INK, stroke_width=2.5, stroke_linejoin="round"))
    s.add(art_word(s, str(day), w / 2, 27, 30, fill=("#ffffff", "#fff0c0"), rim=None, shadow=False, weight=0.32))
    s.save(os.path.join(outdir, "day_card_%d.svg" % day))


def edge(outdir):
    s = Svg(150, 190)
    s.add(rrect(9, 9, 132, 172, 26, fill="none", stroke="#fff3a0", stroke_width=12, filter=s.glow(5, "#ffc928", 1.0)))
    s.add(rrect(9, 9, 132, 172, 26, fill="none", stroke="#ffb21c", stroke_width=6))
    s.add(rrect(9, 9, 132, 172, 26, fill="none", stroke="#fff8d0", stroke_width=2))
    p = os.path.join(outdir, "day_edge.svg")
    s.save(p)
    sidecar(p, border=[48, 48, 48, 48])


def claimed(outdir):
    s = Svg(112, 112)
    s.add(g([circle(56, 56, 44, fill=s.lin([(0, "#b4f27a"), (1, "#3fae3a")]), opacity=0.95),
             circle(56, 56, 36, fill="none", stroke=WHITE, stroke_width=3, stroke_dasharray="6 5"),
             circle(56, 56, 44, fill="none", stroke=INK, stroke_width=5)],
            transform="rotate(-12 56 56)", filter=s.shadow(dy=3, blur=2)))
    s.add(icon("check", 56, 55, 54, ink_w=10, line_w=14))
    s.save(os.path.join(outdir, "day_claimed.svg"))


def board(outdir):
    s = Svg(112, 112)
    s.add(circle(56, 56, 50, fill=s.rad([(0, "#ffffff"), (1, "#ffe4b0")]), stroke="#e8b060", stroke_width=4))
    s.add(ellipse(56, 28, 30, 10, fill=WHITE, opacity=0.8))
    s.save(os.path.join(outdir, "day_board.svg"))


def chest(outdir):
    s = Svg(240, 150)
    s.add(path(rays_d(120, 70, 120, 12, 12), fill=s.rad([(0, "#fff6b0", 0.9), (1, "#fff6b0", 0)])))
    wood = s.lin([(0, "#e8b886"), (1, "#9a5a2a")])
    gold = s.lin([(0, "#fff59a"), (1, "#e58a12")])
    parts = [ellipse(120, 140, 96, 9, fill=INK, opacity=0.2),
             path("M 34 62 L 48 18 L 192 18 L 206 62 Z", fill="#6a3a1a", stroke=INK, stroke_width=5,
                  stroke_linejoin="round")]
    for (x, y, r) in ((74, 54, 20), (104, 46, 22), (138, 46, 22), (168, 54, 20), (120, 30, 20)):
        parts.append(coin(s, x, y, r, ink=3.5))
    parts += [rrect(30, 60, 180, 78, 12, fill=wood, stroke=INK, stroke_width=5),
              rrect(30, 60, 180, 18, 7, fill=gold, stroke=INK, stroke_width=4),
              rrect(52, 60, 18, 78, 3, fill=gold, stroke=INK, stroke_width=3.5),
              rrect(170, 60, 18, 78, 3, fill=gold, stroke=INK, stroke_width=3.5),
              rrect(106, 82, 28, 30, 6, fill=gold, stroke=INK, stroke_width=4),
              circle(120, 94, 4, fill=INK)]
    s.add(g(parts, filter=s.shadow(dy=4, blur=3, opacity=0.3)))
    for (x, y, r) in ((22, 30, 9), (218, 24, 11), (212, 96, 7)):
        s.add(path(star_d(x, y, r, 0.3, 0.8), fill=WHITE, opacity=0.95))
    s.save(os.path.join(outdir, "day7_chest.svg"))


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    for d in range(1, 8):
        card(outdir, d)
    edge(outdir)
    claimed(outdir)
    board(outdir)
    chest(outdir)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
