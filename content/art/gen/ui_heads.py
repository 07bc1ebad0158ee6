#!/usr/bin/python3
"""Head pictures head_200 .. head_207: round avatar portraits sharing one frame and one face kit.
Writes SVGs to OUTDIR."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_lib import INK, WHITE, Svg, circle, ellipse, path, rrect, g, marble, f  # noqa: E402

SIZE = 128
C = SIZE / 2


def eyes(x1, x2, y, r=7.5, look=0.0):
    out = []
    for x in (x1, x2):
        out += [ellipse(x, y, r, r * 1.15, fill=INK),
                circle(x - r * 0.3 + look, y - r * 0.35, r * 0.38, fill=WHITE),
                circle(x + r * 0.35 + look, y + r * 0.35, r * 0.16, fill=WHITE)]
    return out


def blush(x1, x2, y, col="#ff7a9a"):
    return [ellipse(x1, y, 7, 4.5, fill=col, opacity=0.55), ellipse(x2, y, 7, 4.5, fill=col, opacity=0.55)]


def smile(cx, y, w=9, open_mouth=False):
    if open_mouth:
        return [path("M %s %s Q %s %s %s %s Z" % (f(cx - w), f(y), f(cx), f(y + w * 1.4), f(cx + w), f(y)),
                     fill="#b8324a", stroke=INK, stroke_width=3, stroke_linejoin="round"),
                path("M %s %s Q %s %s %s %s" % (f(cx - w * 0.5), f(y + w * 0.9), f(cx), f(y + w * 0.5), f(cx + w * 0.5),
                                                f(y + w * 0.9)), fill="#ff8aa0")]
    return [path("M %s %s Q %s %s %s %s" % (f(cx - w), f(y), f(cx), f(y + w), f(cx + w), f(y)), fill="none",
                 stroke=INK, stroke_width=3.5, stroke_linecap="round")]


def head_guest(s):
    return [marble(s, C, C + 6, 40, "yellow", ink=4)] + eyes(C - 13, C + 13, C + 2) + smile(C, C + 18, 11, True) + \
        blush(C - 24, C + 24, C + 14)


def animal(s, body, ears, inner="#ffc0d0", muzzle=None, extra=()):
    out = list(ears)
    out.append(ellipse(C, C + 10, 38, 34, fill=body, stroke=INK, stroke_width=4))
    if muzzle:
        out.append(ellipse(C, C + 22, 16, 11, fill=muzzle, stroke=INK, stroke_width=3))
    out += list(extra)
    return out


def head_fox(s):
    body = s.lin([(0, "#ffe0a8"), (1, "#f0b060")])
    ears = []
    for sg in (-1, 1):
        ears.append(path("M %s %s L %s %s L %s %s Z" % (f(C + sg * 16), f(C - 16), f(C + sg * 46), f(C - 52),
                                                        f(C + sg * 38), f(C + 4)),
                         fill="#f4b868", stroke=INK, stroke_width=4, stroke_linejoin="round"))
        ears.append(path("M %s %s L %s %s L %s %s Z" % (f(C + sg * 22), f(C - 12), f(C + sg * 42), f(C - 40),
                                                        f(C + sg * 36), f(C - 2)), fill="#ffc8c0"))
    extra = [path("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (f(C - 26), f(C + 18), f(C), f(C + 52), f(C + 26),
                                                            f(C + 18), f(C), f(C + 8), f(C - 26), f(C + 18)),
                  fill="#fff8ec"),
             ellipse(C, C + 20, 6, 4.5, fill=INK), ellipse(C - 1.5, C + 18.5, 2, 1.2, fill=WHITE)] + smile(C, C + 27, 5)
    return animal(s, body, ears, extra=extra) + eyes(C - 15, C + 15, C + 4, 7) + blush(C - 26, C + 26, C + 16)


def head_redpanda(s):
    body = s.lin([(0, "#ff9a5a"), (1, "#d0582a")])
    ears = [circle(C - 30, C - 20, 14, fill="#c0502a", stroke=INK, stroke_width=4),
            circle(C + 30, C - 20, 14, fill="#c0502a", stroke=INK, stroke_width=4),
            circle(C - 30, C - 20, 7, fill="#fff4e8"), circle(C + 30, C - 20, 7, fill="#fff4e8")]
    extra = [ellipse(C - 17, C - 4, 9, 6, fill="#fff4e8"), ellipse(C + 17, C - 4, 9, 6, fill="#fff4e8"),
             path("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (f(C - 22), f(C + 16), f(C), f(C + 46), f(C + 22),
                                                            f(C + 16), f(C), f(C + 6), f(C - 22), f(C + 16)),
                  fill="#fff4e8"),
             path("M %s %s Q %s %s %s %s M %s %s Q %s %s %s %s" % (
                 f(C - 14), f(C + 10), f(C - 18), f(C + 22), f(C - 30), f(C + 28), f(C + 14), f(C + 10), f(C + 18),
                 f(C + 22), f(C + 30), f(C + 28)), fill="none", stroke="#8a3a1a", stroke_width=3.5,
                  stroke_linecap="round"),
             ellipse(C, C + 18, 6, 4.5, fill=INK)] + smile(C, C + 25, 5)
    return animal(s, body, ears, extra=extra) + eyes(C - 15, C + 15, C + 6, 6.5)


def head_dolphin(s):
    body = s.lin([(0, "#8fdcff"), (1, "#3a8ee0")])
    out = [path("M %s %s Q %s %s %s %s Z" % (f(C - 6), f(C - 28), f(C + 4), f(C - 56), f(C + 22), f(C - 30)),
                fill="#4a9ef0", stroke=INK, stroke_width=4, stroke_linejoin="round"),
           ellipse(C, C + 6, 38, 34, fill=body, stroke=INK, stroke_width=4),
           ellipse(C, C + 30, 24, 14, fill="#c8ecff", stroke=INK, stroke_width=3.5),
           path("M %s %s Q %s %s %s %s" % (f(C - 16), f(C + 30), f(C), f(C + 38), f(C + 16), f(C + 30)),
                fill="none", stroke=INK, stroke_width=3, stroke_linecap="round"),
           ellipse(C - 14, C - 14, 10, 5, fill=WHITE, opacity=0.45)]
    return out + eyes(C - 15, C + 15, C + 2, 6.5) + blush(C - 26, C + 26, C + 16)


def head_dragon(s):
    body = s.lin([(0, "#b4f27a"), (1, "#4cb82e")])
    ears = [path("M %s %s Q %s %s %s %s Z" % (f(C - 20), f(C - 22), f(C - 30), f(C - 50), f(C - 6), f(C - 28)),
                 fill="#fff3c0", stroke=INK, stroke_width=3.5, stroke_linejoin="round"),
            path("M %s %s Q %s %s %s %s Z" % (f(C + 20), f(C - 22), f(C + 30), f(C - 50), f(C + 6), f(C - 28)),
                 fill="#fff3c0", stroke=INK, stroke_width=3.5, stroke_linejoin="round"),
            path("M %s %s L %s %s L %s %s Z" % (f(C - 40), f(C - 2), f(C - 56), f(C - 14), f(C - 36), f(C + 14)),
                 fill="#7cd04a", stroke=INK, stroke_width=3.5, stroke_linejoin="round"),
            path("M %s %s L %s %s L %s %s Z" % (f(C + 40), f(C - 2), f(C + 56), f(C - 14), f(C + 36), f(C + 14)),
                 fill="#7cd04a", stroke=INK, stroke_width=3.5, stroke_linejoin="round")]
    extra = [ellipse(C, C + 22, 20, 12, fill="#d8f8a8", stroke=INK, stroke_width=3),
             circle(C - 7, C + 20, 2.5, fill=INK), circle(C + 7, C + 20, 2.5, fill=INK),
             path("M %s %s L %s %s L %s %s L %s %s" % (f(C - 4), f(C - 30), f(C), f(C - 38), f(C + 4), f(C - 30),
                                                      f(C - 4), f(C - 30)),
                  fill="#ff8a24", stroke=INK, stroke_width=2.5, stroke_linejoin="round")] + smile(C, C + 28, 6)
    return animal(s, body, ears, extra=extra) + eyes(C - 15, C + 15, C + 2, 6.5) + blush(C - 27, C + 27, C + 14)


def head_bunny(s):
    body = s.lin([(0, WHITE), (1, "#e8e4f4")])
    ears = [ellipse(C - 16, C - 34, 11, 30, fill="#f4f2fa", stroke=INK, stroke_width=4,
                    transform="rotate(-10 %s %s)" % (f(C - 16), f(C - 34))),
            ellipse(C + 16, C - 34, 11, 30, fill="#f4f2fa", stroke=INK, stroke_width=4,
                    transform="rotate(12 %s %s)" % (f(C + 16), f(C - 34))),
            ellipse(C - 16, C - 32, 5, 20, fill="#ffc0d0", transform="rotate(-10 %s %s)" % (f(C - 16), f(C - 34))),
            ellipse(C + 16, C - 32, 5, 20, fill="#ffc0d0", transform="rotate(12 %s %s)" % (f(C + 16), f(C - 34)))]
    extra = [ellipse(C, C + 15, 5, 3.5, fill="#ff7a9a", stroke=INK, stroke_width=1.5),
             path("M %s %s L %s %s" % (f(C), f(C + 18), f(C), f(C + 22)), stroke=INK, stroke_width=2.5),
             rrect(C - 5, C + 22, 10, 8, 2, fill=WHITE, stroke=INK, stroke_width=2)] + smile(C, C + 20, 7)
    return animal(s, body, ears, extra=extra) + eyes(C - 14, C + 14, C + 4, 6.5) + blush(C - 25, C + 25, C + 16)


def head_penguin(s):
    body = s.lin([(0, "#5a6aa8"), (1, "#2a2f6a")])
    extra = [path("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
        f(C - 28), f(C + 20), f(C - 30), f(C - 10), f(C - 6), f(C - 8), f(C), f(C - 2), f(C + 6), f(C - 8),
        f(C + 30), f(C - 10), f(C + 28), f(C + 20)), fill="#fffaf4"),
        path("M %s %s L %s %s L %s %s Z" % (f(C - 8), f(C + 14), f(C + 8), f(C + 14), f(C), f(C + 24)),
             fill="#ffb21c", stroke=INK, stroke_width=2.5, stroke_linejoin="round"),
        ellipse(C - 18, C - 14, 9, 5, fill=WHITE, opacity=0.35)]
    return animal(s, body, [], extra=extra) + eyes(C - 13, C + 13, C + 4, 6) + blush(C - 23, C + 23, C + 16)


def head_owl(s):
    body = s.lin([(0, "#c8a0ff"), (1, "#8a5ae8")])
    ears = [path("M %s %s L %s %s L %s %s Z" % (f(C - 34), f(C - 10), f(C - 30), f(C - 40), f(C - 12), f(C - 24)),
                 fill="#9a6ae8", stroke=INK, stroke_width=4, stroke_linejoin="round"),
            path("M %s %s L %s %s L %s %s Z" % (f(C + 34), f(C - 10), f(C + 30), f(C - 40), f(C + 12), f(C - 24)),
                 fill="#9a6ae8", stroke=INK, stroke_width=4, stroke_linejoin="round")]
    extra = [circle(C - 14, C + 2, 13, fill="#fff6e0", stroke=INK, stroke_width=3),
             circle(C + 14, C + 2, 13, fill="#fff6e0", stroke=INK, stroke_width=3),
             path("M %s %s L %s %s L %s %s Z" % (f(C - 6), f(C + 14), f(C + 6), f(C + 14), f(C), f(C + 24)),
                  fill="#ffb21c", stroke=INK, stroke_width=2.5, stroke_linejoin="round"),
             path("M %s %s Q %s %s %s %s M %s %s Q %s %s %s %s" % (
                 f(C - 20), f(C + 28), f(C - 14), f(C + 32), f(C - 8), f(C + 28), f(C + 8), f(C + 28), f(C + 14),
                 f(C + 32), f(C + 20), f(C + 28)), fill="none", stroke="#5b36b0", stroke_width=2.5)]
    return animal(s, body, ears, extra=extra) + eyes(C - 14, C + 14, C + 2, 6)


HEADS = [  # id: (background light, background dark, drawing); the names are the item catalogue's
    (200, ("#e6f0ff", "#8fb0e8"), head_guest),      # default picture
    (201, ("#fff0d0", "#ffc06a"), head_fox),        # desert fox
    (202, ("#f0ffe0", "#9be36a"), head_redpanda),   # red panda
    (203, ("#e0f8ff", "#7fd8f0"), head_penguin),    # penguin
    (204, ("#f0e8ff", "#c0a0ff"), head_bunny),      # white bunny
    (205, ("#fff0e8", "#ffb08a"), head_owl),        # owl
    (206, ("#e0fff8", "#5ae0d0"), head_dolphin),    # dolphin
    (207, ("#ffe0f0", "#ff9ac4"), head_dragon),     # baby dragon
]


def head(outdir, hid, bg, draw):
    s = Svg(SIZE, SIZE)
    clip = s.clip(circle(C, C, 54))
    s.add(circle(C, C + 2, 58, fill=INK, opacity=0.3, filter=s.blur(2)))
    s.add(circle(C, C, 58, fill=s.lin([(0, "#fff6b0"), (1, "#f0a820")])))
    s.add(circle(C, C, 54, fill=s.rad([(0, bg[0]), (1, bg[1])], cy=0.35, r=0.7)))
    s.add(g(draw(s), clip_path=clip))
    s.add(path("M %s %s A 48 48 0 0 1 %s %s" % (f(C - 40), f(C - 24), f(C + 10), f(C - 47)), fill="none", stroke=WHITE,
               stroke_width=4, stroke_linecap="round", opacity=0.55))
    s.add(circle(C, C, 54, fill="none", stroke=INK, stroke_width=3))
    s.add(circle(C, C, 59, fill="none", stroke=INK, stroke_width=4))
    s.save(os.path.join(outdir, "head_%d.svg" % hid))


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    for hid, bg, draw in HEADS:
        head(outdir, hid, bg, draw)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
