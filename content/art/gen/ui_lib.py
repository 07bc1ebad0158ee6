#!/usr/bin/python3
"""Shared drawing kit of the interface art: palette, SVG builder, candy shapes, stroke lettering, icon glyphs.

The ui_* generators import this module. Run as a script (the content build runs every generator) it regenerates
every ui_* set, so a change to the shared style refreshes all the pictures that depend on it.
"""
import math
import os
import sys

# Ink: the one outline colour of the interface art. Weights: 6 px on big pieces, 4 px on icons, 3 px on small ones.
INK = "#3a2a5c"
WHITE = "#ffffff"

# Candy colours: (light top, base bottom, dark lip/edge).
CANDY = {
    "green": ("#b4f27a", "#4cb82e", "#2e8a1e"),
    "blue": ("#8fdcff", "#3195ec", "#1f62b5"),
    "red": ("#ff9a8e", "#ec3f47", "#a8232e"),
    "yellow": ("#fff07a", "#ffb21c", "#d47f12"),
    "grey": ("#eef0f4", "#aeb5c2", "#7b8494"),
    "purple": ("#d4b0ff", "#8a5ae8", "#5b36b0"),
    "pink": ("#ffb0c8", "#f2557f", "#b8325a"),
    "orange": ("#ffd08a", "#ff8a24", "#c45a10"),
    "cyan": ("#a8fff4", "#27c9c0", "#168a8f"),
    "brown": ("#e8b886", "#b06a34", "#7a4420"),
}

CREAM = "#fff7e3"
CREAM_DARK = "#f1dcb4"
GOLD = ("#fff59a", "#ffc928", "#e58a12")
BALL = {  # the chain's ball colours, for decorations
    "red": ("#ff9c9c", "#f03a3a", "#a31c2a"),
    "green": ("#b6f28a", "#3fbf3a", "#1f7a2a"),
    "yellow": ("#fff3a0", "#ffc21a", "#c7800a"),
    "violet": ("#e2b8ff", "#9a4ee6", "#5e2a9e"),
    "blue": ("#a8e4ff", "#2f96f0", "#1a5aa8"),
}


def f(v):
    """Number as short text."""
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v) if isinstance(v, (int, float)) else v))
    return " ".join(out)


class Svg:
    """A picture being built: size, shared definitions by id, and body elements in drawing order."""

    def __init__(self, w, h, viewbox=None):
        self.w, self.h = w, h
        self.viewbox = viewbox or (0, 0, w, h)
        self.defs = {}
        self.body = []
        self._n = 0

    def uid(self, stem):
        self._n += 1
        return "%s%d" % (stem, self._n)

    def add(self, s):
        self.body.append(s)
        return self

    def define(self, key, text):
        if key not in self.defs:
            self.defs[key] = text
        return key

    # Paints -----------------------------------------------------------------------------------------------
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False, key=None):
        """Linear gradient; stops = [(offset, colour[, opacity])]. Returns 'url(#id)'."""
        key = key or "lg_" + "_".join("%s%s" % (f(s[0]), s[1].strip("#")) for s in stops) + "_%s_%s_%s_%s_%s" % (
            f(x1), f(y1), f(x2), f(y2), int(user))
        key = key.replace(".", "p").replace("-", "m")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(s[0]), s[1], (' stop-opacity="%s"' % f(s[2])) if len(s) > 2 else "") for s in stops)
        self.define(key, '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            key, f(x1), f(y1), f(x2), f(y2), units, st))
        return "url(#%s)" % key

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False, key=None):
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        key = key or "rg_" + "_".join("%s%s" % (f(s[0]), s[1].strip("#")) for s in stops) + "_%s_%s_%s_%s_%s_%s" % (
            f(cx), f(cy), f(r), f(fx), f(fy), int(user))
        key = key.replace(".", "p").replace("-", "m")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(s[0]), s[1], (' stop-opacity="%s"' % f(s[2])) if len(s) > 2 else "") for s in stops)
        self.define(key, '<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>%s</radialGradient>' % (
            key, f(cx), f(cy), f(r), f(fx), f(fy), units, st))
        return "url(#%s)" % key

    def shadow(self, dy=6, blur=4, opacity=0.35, color=INK, dx=0):
        """Soft drop shadow filter (blur + offset + flood, merged under the source)."""
        key = "sh_%s_%s_%s_%s_%s" % (f(dx), f(dy), f(blur), f(opacity), color.strip("#"))
        key = key.replace(".", "p").replace("-", "m")
        self.define(key, (
            '<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="170%%" color-interpolation-filters="sRGB">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/><feOffset dx="%s" dy="%s" result="b"/>'
            '<feFlood flood-color="%s" flood-opacity="%s"/><feComposite in2="b" operator="in" result="s"/>'
            '<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge></filter>') % (
            key, f(blur), f(dx), f(dy), color, f(opacity)))
        return "url(#%s)" % key

    def glow(self, blur=6, color="#fff6a0", opacity=0.9):
        key = ("gl_%s_%s_%s" % (f(blur), color.strip("#"), f(opacity))).replace(".", "p")
        self.define(key, (
            '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%" color-interpolation-filters="sRGB">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s" result="b"/>'
            '<feFlood flood-color="%s" flood-opacity="%s"/><feComposite in2="b" operator="in" result="s"/>'
            '<feMerge><feMergeNode in="s"/><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
        ) % (key, f(blur), color, f(opacity)))
        return "url(#%s)" % key

    def blur(self, sd):
        key = ("bl_%s" % f(sd)).replace(".", "p")
        self.define(key, '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (key, f(sd)))
        return "url(#%s)" % key

    def clip(self, inner):
        cid = self.uid("cp")
        self.defs[cid] = '<clipPath id="%s">%s</clipPath>' % (cid, inner)
        return "url(#%s)" % cid

    # Output -----------------------------------------------------------------------------------------------
    def text(self):
        vb = " ".join(f(v) for v in self.viewbox)
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s">' % (self.w, self.h, vb)]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs.values())
            out.append("</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"

    def save(self, path):
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(self.text())


def el(tag, **kw):
    return "<%s %s/>" % (tag, attrs(**kw))


def g(children, **kw):
    a = attrs(**kw)
    return "<g%s>\n%s\n</g>" % ((" " + a) if a else "", "\n".join(c for c in children if c))


def rrect(x, y, w, h, r, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=r, ry=r, **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def poly(points, closed=True):
    d = "M " + " L ".join("%s %s" % (f(round(x, 2)), f(round(y, 2))) for x, y in points)
    return d + (" Z" if closed else "")


def sidecar(path_svg, **kw):
    """Writes NAME.sprite.json beside NAME.svg (pivot, ppu, border, frames, fps)."""
    import json
    with open(path_svg[:-4] + ".sprite.json", "w", encoding="utf-8") as fh:
        fh.write(json.dumps(kw) + "\n")


# Geometry ---------------------------------------------------------------------------------------------------
def star_pts(cx, cy, R, r=None, n=5, rot=-90.0):
    r = R * 0.5 if r is None else r
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def rounded_poly(points, radius):
    """Closed path through points with each corner rounded by a quadratic of the given radius."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        t1 = min(radius, l1 / 2) / l1
        t2 = min(radius, l2 / 2) / l2
        a = (p1[0] + v1[0] * t1, p1[1] + v1[1] * t1)
        b = (p1[0] + v2[0] * t2, p1[1] + v2[1] * t2)
        d.append(("M" if i == 0 else "L") + " %s %s Q %s %s %s %s" % (
            f(round(a[0], 2)), f(round(a[1], 2)), f(round(p1[0], 2)), f(round(p1[1], 2)),
            f(round(b[0], 2)), f(round(b[1], 2))))
    return " ".join(d) + " Z"


def star_d(cx, cy, R, inner=0.5, round_r=None, rot=-90.0):
    pts = star_pts(cx, cy, R, R * inner, rot=rot)
    return rounded_poly(pts, R * 0.12 if round_r is None else round_r)


def heart_d(cx, cy, s):
    """Heart of width about 2s centred at cx, with its point at cy + 0.95 s."""
    return ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(
        f(round(v, 2)) for v in (
            cx, cy + 0.95 * s,
            cx - 0.35 * s, cy + 0.62 * s, cx - 1.02 * s, cy + 0.22 * s, cx - 1.0 * s, cy - 0.3 * s,
            cx - 0.98 * s, cy - 0.85 * s, cx - 0.22 * s, cy - 1.0 * s, cx, cy - 0.45 * s,
            cx + 0.22 * s, cy - 1.0 * s, cx + 0.98 * s, cy - 0.85 * s, cx + 1.0 * s, cy - 0.3 * s,
            cx + 1.02 * s, cy + 0.22 * s, cx + 0.35 * s, cy + 0.62 * s, cx, cy + 0.95 * s)))


def rays_d(cx, cy, R, n=12, width_deg=None, rot=0.0, r0=0.0):
    """n wedge rays around a centre."""
    wd = (180.0 / n) if width_deg is None else width_deg
    parts = []
    for i in range(n):
        a = rot + i * 360.0 / n
        a1, a2 = math.radians(a - wd / 2), math.radians(a + wd / 2)
        if r0 > 0:
            parts.append(poly([(cx + r0 * math.cos(a1), cy + r0 * math.sin(a1)),
                               (cx + R * math.cos(a1), cy + R * math.sin(a1)),
                               (cx + R * math.cos(a2), cy + R * math.sin(a2)),
                               (cx + r0 * math.cos(a2), cy + r0 * math.sin(a2))]))
        else:
            parts.append(poly([(cx, cy), (cx + R * math.cos(a1), cy + R * math.sin(a1)),
                               (cx + R * math.cos(a2), cy + R * math.sin(a2))]))
    return " ".join(parts)


def arc_pt(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def sector_d(cx, cy, r0, r1, a0, a1):
    p1 = arc_pt(cx, cy, r1, a0)
    p2 = arc_pt(cx, cy, r1, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    if r0 <= 0:
        return "M %s %s L %s %s A %s %s 0 %d 1 %s %s Z" % (
            f(cx), f(cy), f(round(p1[0], 2)), f(round(p1[1], 2)), f(r1), f(r1), large,
            f(round(p2[0], 2)), f(round(p2[1], 2)))
    q1 = arc_pt(cx, cy, r0, a1)
    q2 = arc_pt(cx, cy, r0, a0)
    return "M %s %s A %s %s 0 %d 1 %s %s L %s %s A %s %s 0 %d 0 %s %s Z" % (
        f(round(p1[0], 2)), f(round(p1[1], 2)), f(r1), f(r1), large, f(round(p2[0], 2)), f(round(p2[1], 2)),
        f(round(q1[0], 2)), f(round(q1[1], 2)), f(r0), f(r0), large, f(round(q2[0], 2)), f(round(q2[1], 2)))


# Candy pieces -------------------------------------------------------------------------------------------------
def gloss_rect(svg, x, y, w, h, r, opacity=0.55):
    """Soft white sheen on the upper part of a rounded shape."""
    paint = svg.lin([(0, WHITE, opacity), (1, WHITE, 0)])
    return rrect(x, y, w, h, r, fill=paint)


def candy_rect(svg, x, y, w, h, r, color, ink=6, lip=8, shadow=True, gloss=True):
    """A pressable 'candy' slab: dark lip below, gradient face, sheen, ink outline, soft shadow."""
    top, base, dark = CANDY[color] if isinstance(color, str) else color
    face = svg.lin([(0, top), (0.55, base), (1, base)])
    parts = []
    parts.append(rrect(x, y, w, h, r, fill=dark))
    parts.append(rrect(x, y, w, h - lip, r, fill=face))
    if gloss:
        parts.append(gloss_rect(svg, x + r * 0.45, y + ink * 0.5 + 3, w - r * 0.9, (h - lip) * 0.42, min(r, (h - lip) * 0.21)))
    parts.append(rrect(x, y, w, h, r, fill="none", stroke=INK, stroke_width=ink))
    return g(parts, filter=svg.shadow(dy=5, blur=3, opacity=0.35) if shadow else None)


def candy_circle(svg, cx, cy, R, color, ink=5, lip=7, shadow=True):
    top, base, dark = CANDY[color] if isinstance(color, str) else color
    face = svg.lin([(0, top), (0.6, base), (1, base)])
    parts = [circle(cx, cy, R, fill=dark),
             ellipse(cx, cy - lip / 2, R, R - lip / 2, fill=face),
             ellipse(cx, cy - R * 0.42, R * 0.62, R * 0.36, fill=svg.lin([(0, WHITE, 0.6), (1, WHITE, 0)])),
             circle(cx, cy, R, fill="none", stroke=INK, stroke_width=ink)]
    return g(parts, filter=svg.shadow(dy=4, blur=3, opacity=0.35) if shadow else None)


def marble(svg, cx, cy, r, color, ink=None, shine=True):
    """A glossy chain ball for decoration."""
    light, base, dark = BALL[color] if isinstance(color, str) else color
    paint = svg.rad([(0, light), (0.55, base), (1, dark)], cx=0.38, cy=0.32, r=0.75)
    parts = [circle(cx, cy, r, fill=paint)]
    if shine:
        parts.append(ellipse(cx - r * 0.32, cy - r * 0.4, r * 0.34, r * 0.22, fill=WHITE, opacity=0.75,
                             transform="rotate(-30 %s %s)" % (f(cx - r * 0.32), f(cy - r * 0.4))))
        parts.append(circle(cx + r * 0.38, cy + r * 0.36, r * 0.09, fill=WHITE, opacity=0.45))
    if ink:
        parts.append(circle(cx, cy, r, fill="none", stroke=INK, stroke_width=ink))
    return g(parts)


def star_shape(svg, cx, cy, R, full=True, ink=None, shine=True):
    """Gold star (full) or a sunk grey one (empty)."""
    ink = max(2.5, R * 0.09) if ink is None else ink
    if full:
        paint = svg.lin([(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])])
    else:
        paint = svg.lin([(0, "#8c8aa6"), (1, "#b9b8cc")])
    d = star_d(cx, cy, R, 0.5, R * 0.14)
    parts = [path(d, fill=paint)]
    if full:
        inner = star_d(cx, cy - R * 0.04, R * 0.72, 0.5, R * 0.1)
        parts.append(path(inner, fill=svg.lin([(0, "#fffbd0"), (1, "#ffd23a")]), opacity=0.9))
        if shine:
            parts.append(ellipse(cx - R * 0.22, cy - R * 0.28, R * 0.2, R * 0.11, fill=WHITE, opacity=0.85,
                                 transform="rotate(-35 %s %s)" % (f(cx - R * 0.22), f(cy - R * 0.28))))
    else:
        parts.append(path(star_d(cx, cy + R * 0.05, R * 0.72, 0.5, R * 0.1), fill="#6f6d8c", opacity=0.45))
    parts.append(path(d, fill="none", stroke=INK, stroke_width=ink, stroke_linejoin="round"))
    return g(parts)


def coin(svg, cx, cy, r, ink=None, tilt=0):
    """Gold coin with a star stamp."""
    ink = max(2.5, r * 0.09) if ink is None else ink
    rim = svg.lin([(0, "#fff3a0"), (0.5, "#ffc21a"), (1, "#d98210")])
    face = svg.lin([(0, "#ffd84a"), (1, "#ffae1a")])
    parts = [
        ellipse(cx, cy + r * 0.1, r, r, fill="#c06c08"),
        circle(cx, cy, r, fill=rim),
        circle(cx, cy, r * 0.76, fill=face, stroke="#d98210", stroke_width=r * 0.06),
        path(star_d(cx, cy + r * 0.02, r * 0.46, 0.5, r * 0.06), fill="#fff2a8", stroke="#d98210",
             stroke_width=r * 0.05, stroke_linejoin="round"),
        ellipse(cx - r * 0.38, cy - r * 0.45, r * 0.28, r * 0.14, fill=WHITE, opacity=0.8,
                transform="rotate(-35 %s %s)" % (f(cx - r * 0.38), f(cy - r * 0.45))),
        ellipse(cx, cy + r * 0.05, r, r * 1.05, fill="none", stroke=INK, stroke_width=ink),
    ]
    return g(parts, transform=("rotate(%s %s %s)" % (f(tilt), f(cx), f(cy))) if tilt else None)


def heart(svg, cx, cy, s, ink=None, colors=("#ff9aa8", "#f2405a", "#b81f3a")):
    ink = max(2.5, s * 0.09) if ink is None else ink
    d = heart_d(cx, cy, s)
    parts = [path(d, fill=svg.lin([(0, colors[0]), (0.6, colors[1]), (1, colors[2])])),
             ellipse(cx - s * 0.5, cy - s * 0.45, s * 0.26, s * 0.16, fill=WHITE, opacity=0.8,
                     transform="rotate(-30 %s %s)" % (f(cx - s * 0.5), f(cy - s * 0.45))),
             path(d, fill="none", stroke=INK, stroke_width=ink, stroke_linejoin="round")]
    return g(parts)


# Stroke lettering -----------------------------------------------------------------------------------------------
# Centre lines of chunky rounded capitals in a box 100 high; (advance, path). Drawn as thick round strokes.
GLYPHS = {
    "A": (80, "M 8 94 L 40 8 L 72 94 M 22 64 L 58 64"),
    "B": (72, "M 14 50 L 14 8 L 38 8 C 64 8 64 50 38 50 L 14 50 L 14 92 L 42 92 C 70 92 70 50 42 50"),
    "C": (74, "M 66 24 C 54 2 12 4 12 50 C 12 96 54 98 66 76"),
    "D": (76, "M 14 8 L 14 92 L 34 92 C 76 92 76 8 34 8 Z"),
    "E": (64, "M 58 8 L 14 8 L 14 92 L 58 92 M 14 50 L 50 50"),
    "G": (78, "M 66 22 C 54 2 12 4 12 50 C 12 96 66 100 68 60 L 44 60"),
    "H": (76, "M 14 6 L 14 94 M 62 6 L 62 94 M 14 50 L 62 50"),
    "I": (28, "M 14 6 L 14 94"),
    "K": (72, "M 14 6 L 14 94 M 62 8 L 16 56 M 30 42 L 64 92"),
    "L": (62, "M 14 6 L 14 92 L 56 92"),
    "M": (90, "M 12 94 L 12 8 L 45 60 L 78 8 L 78 94"),
    "N": (76, "M 14 94 L 14 8 L 62 92 L 62 6"),
    "O": (86, "M 43 6 C 4 6 4 94 43 94 C 82 94 82 6 43 6 Z"),
    "P": (68, "M 14 94 L 14 8 L 40 8 C 70 8 70 54 40 54 L 14 54"),
    "R": (72, "M 14 94 L 14 8 L 40 8 C 68 8 68 52 40 52 L 14 52 M 38 52 L 62 94"),
    "S": (70, "M 60 20 C 48 2 12 4 12 28 C 12 50 58 44 60 70 C 62 98 20 98 8 80"),
    "T": (74, "M 6 8 L 68 8 M 37 8 L 37 94"),
    "U": (78, "M 14 6 L 14 60 C 14 100 64 100 64 60 L 64 6"),
    "V": (80, "M 8 8 L 40 92 L 72 8"),
    "W": (96, "M 8 8 L 26 92 L 48 36 L 70 92 L 88 8"),
    "X": (74, "M 10 8 L 64 92 M 64 8 L 10 92"),
    "Y": (76, "M 8 8 L 38 50 L 68 8 M 38 50 L 38 94"),
    "!": (30, "M 15 6 L 15 60 M 15 90 L 15 90.5"),
    "0": (70, "M 35 6 C 4 6 4 94 35 94 C 66 94 66 6 35 6 Z"),
    "1": (46, "M 10 24 L 30 8 L 30 94"),
    "2": (68, "M 10 28 C 12 2 58 2 58 30 C 58 54 22 66 10 92 L 60 92"),
    "3": (66, "M 10 18 C 22 2 58 4 56 28 C 54 46 36 48 28 48 C 38 48 60 52 58 72 C 56 98 18 98 8 82"),
    "4": (72, "M 48 94 L 48 8 L 8 66 L 66 66"),
    "5": (66, "M 56 8 L 16 8 L 12 46 C 30 36 60 40 58 66 C 56 96 16 98 8 80"),
    "6": (68, "M 54 14 C 40 2 10 8 10 54 C 10 96 60 98 60 64 C 60 36 18 38 12 60"),
    "7": (64, "M 8 8 L 58 8 L 26 94"),
    "8": (68, "M 34 48 C 6 48 8 6 34 6 C 60 6 62 48 34 48 C 4 48 4 94 34 94 C 64 94 64 48 34 48 Z"),
    "9": (68, "M 56 40 C 50 62 10 62 10 34 C 10 6 58 4 58 42 C 58 84 30 98 12 86"),
    "+": (70, "M 35 22 L 35 78 M 8 50 L 62 50"),
    " ": (36, ""),
}


def word_layout(text, size, spacing=0.16):
    """Letters placed along a line: [(x offset, scale, path)] and total width, for cap height `size`."""
    s = size / 100.0
    x = 0.0
    out = []
    for ch in text:
        adv, d = GLYPHS[ch]
        out.append((x, s, d))
        x += (adv + 100 * spacing) * s
    return out, x - 100 * spacing * s


def art_word(svg, text, cx, cy, size, fill=("#ffe95a", "#ff9410"), ink=INK, weight=0.26, rim=WHITE,
             bounce=0.0, tilt=0.0, shadow=True, spacing=0.16):
    """Chunky lettering: shadow, ink outline, white rim, gradient body, top sheen. Centred on (cx, cy)."""
    layout, width = word_layout(text, size, spacing)
    sw = size * weight
    x0 = cx - width / 2
    y0 = cy - size / 2
    letters = []
    for i, (dx, s, d) in enumerate(layout):
        if not d:
            continue
        off = bounce * size * (0.06 if i % 2 == 0 else -0.06)
        rot = tilt * (1 if i % 2 == 0 else -1)
        tr = "translate(%s %s) rotate(%s %s %s) scale(%s)" % (
            f(round(x0 + dx, 2)), f(round(y0 + off, 2)), f(rot), f(round(GLYPHS[text[i]][0] * s / 2, 2)),
            f(round(size / 2, 2)), f(round(s, 4)))
        letters.append((tr, d))
    grad = svg.lin([(0, fill[0]), (1, fill[1])], x1=0, y1=0, x2=0, y2=100, user=True)  # glyph space

    def layer(width_px, paint, extra=None):
        return g([path(d, transform=tr, fill="none", stroke=paint, stroke_width=f(round(width_px / s, 2)),
                       stroke_linecap="round", stroke_linejoin="round") for (tr, d) in letters], **(extra or {}))

    parts = []
    if shadow:
        parts.append(g([layer(sw + size * 0.2, ink)], transform="translate(0 %s)" % f(size * 0.07), opacity=0.45))
    parts.append(layer(sw + size * 0.2, ink))
    if rim:
        parts.append(layer(sw + size * 0.1, rim))
    parts.append(layer(sw, grad))
    sheen = svg.lin([(0, WHITE, 0.8), (0.35, WHITE, 0.2), (0.55, WHITE, 0)], x1=0, y1=-10, x2=0, y2=90, user=True)
    parts.append(layer(sw * 0.32, sheen, {"transform": "translate(%s %s)" % (f(-sw * 0.12), f(-sw * 0.2))}))
    return g(parts)


# Icon glyphs (box 100 x 100, centred at 50,50); each a list of (kind, d) with kind 'fill' or 'line'. --------------
ICONS = {
    "pause": [("fill", "M 28 20 L 42 20 Q 46 20 46 24 L 46 76 Q 46 80 42 80 L 28 80 Q 24 80 24 76 L 24 24 Q 24 20 28 20 Z"
                       " M 58 20 L 72 20 Q 76 20 76 24 L 76 76 Q 76 80 72 80 L 58 80 Q 54 80 54 76 L 54 24 Q 54 20 58 20 Z")],
    "play": [("fill", "M 34 18 Q 30 16 30 22 L 30 78 Q 30 84 34 82 L 80 54 Q 84 50 80 46 Z")],
    "next": [("fill", "M 20 22 Q 16 20 16 26 L 16 74 Q 16 80 20 78 L 50 54 Q 54 50 50 46 Z"
                      " M 52 22 Q 48 20 48 26 L 48 74 Q 48 80 52 78 L 82 54 Q 86 50 82 46 Z")],
    "close": [("line", "M 28 28 L 72 72 M 72 28 L 28 72")],
    "back": [("line", "M 48 22 L 22 50 L 48 78 M 24 50 L 80 50")],
    "forward": [("line", "M 52 22 L 78 50 L 52 78 M 76 50 L 20 50")],
    "left": [("line", "M 62 20 L 32 50 L 62 80")],
    "right": [("line", "M 38 20 L 68 50 L 38 80")],
    "plus": [("line", "M 50 20 L 50 80 M 20 50 L 80 50")],
    "minus": [("line", "M 20 50 L 80 50")],
    "check": [("line", "M 20 52 L 42 74 L 82 28")],
    "replay": [("line", "M 74 34 C 64 16 34 14 22 34 C 10 56 26 80 50 80 C 64 80 74 72 78 60"),
               ("fill", "M 84 18 L 84 46 L 58 40 Z")],
    "home": [("fill", "M 50 14 L 88 48 Q 90 52 86 52 L 78 52 L 78 82 Q 78 86 74 86 L 60 86 L 60 64 L 40 64 L 40 86"
                      " L 26 86 Q 22 86 22 82 L 22 52 L 14 52 Q 10 52 12 48 Z")],
    "music": [("fill", "M 36 24 L 80 14 L 80 66 C 80 76 64 82 58 74 C 52 66 64 56 72 60 L 72 30 L 44 36 L 44 74"
                       " C 44 84 28 90 22 82 C 16 74 28 64 36 68 Z")],
    "sound": [("fill", "M 14 38 L 30 38 L 50 20 L 50 80 L 30 62 L 14 62 Z"),
              ("line", "M 62 36 C 70 44 70 56 62 64 M 72 26 C 86 40 86 60 72 74")],
    "settings": [("fill", None)],  # gear, built below
    "info": [("line", "M 50 46 L 50 76 M 50 26 L 50 27")],
    "question": [("line", "M 34 34 C 34 16 66 16 66 34 C 66 46 50 48 50 60 M 50 78 L 50 79")],
    "share": [("line", "M 30 50 L 70 28 M 30 50 L 70 72")],
    "lock": [("fill", None)],
    "video": [("fill", "M 16 30 Q 16 24 22 24 L 62 24 Q 68 24 68 30 L 68 70 Q 68 76 62 76 L 22 76 Q 16 76 16 70 Z"
                       " M 72 42 L 88 30 L 88 70 L 72 58 Z")],
    "swap": [("line", "M 24 40 C 30 22 62 18 74 36 M 76 60 C 70 78 38 82 26 64"),
             ("fill", "M 84 22 L 82 46 L 62 36 Z M 16 78 L 18 54 L 38 64 Z")],
    "list": [("line", "M 36 28 L 80 28 M 36 50 L 80 50 M 36 72 L 80 72 M 20 28 L 21 28 M 20 50 L 21 50 M 20 72 L 21 72")],
}


def gear_d(cx=50, cy=50, r_out=45, r_in=33, teeth=8, hole=12):
    pts = []
    for i in range(teeth * 4):
        a = 360.0 * i / (teeth * 4) - 90 + 360.0 / teeth / 8
        rr = r_out if (i % 4) in (1, 2) else r_in
        pts.append(arc_pt(cx, cy, rr, a))
    d = rounded_poly(pts, 3.5)
    d += " M %s %s A %s %s 0 1 0 %s %s A %s %s 0 1 0 %s %s Z" % (
        f(cx + hole), f(cy), f(hole), f(hole), f(cx - hole), f(cy), f(hole), f(hole), f(cx + hole), f(cy))
    return d


def lock_d():
    body = "M 24 46 Q 24 42 28 42 L 72 42 Q 76 42 76 46 L 76 82 Q 76 86 72 86 L 28 86 Q 24 86 24 82 Z"
    hole = " M 50 56 A 6 6 0 1 0 50.01 56 Z M 47 62 L 53 62 L 54 74 L 46 74 Z"
    return body + hole


ICONS["settings"] = [("fill", gear_d())]
ICONS["lock"] = [("line", "M 34 44 L 34 32 C 34 12 66 12 66 32 L 66 44"), ("fill", lock_d())]


def icon(name, cx, cy, size, color=WHITE, ink=INK, ink_w=None, line_w=None):
    """A glyph drawn in `color` with an ink outline, fitted to a square of `size` centred at (cx, cy)."""
    s = size / 100.0
    lw = 13 if line_w is None else line_w
    iw = 9 if ink_w is None else ink_w
    tr = "translate(%s %s) scale(%s)" % (f(round(cx - 50 * s, 2)), f(round(cy - 50 * s, 2)), f(round(s, 4)))
    under, over = [], []
    for kind, d in ICONS[name]:
        if kind == "fill":
            under.append(path(d, fill=ink, stroke=ink, stroke_width=iw, stroke_linejoin="round", fill_rule="evenodd"))
            over.append(path(d, fill=color, fill_rule="evenodd"))
        else:
            under.append(path(d, fill="none", stroke=ink, stroke_width=lw + iw, stroke_linecap="round",
                              stroke_linejoin="round"))
            over.append(path(d, fill="none", stroke=color, stroke_width=lw, stroke_linecap="round",
                             stroke_linejoin="round"))
    return g(under + over, transform=tr)


def off_slash(cx, cy, size):
    """The red slash laid over a switched-off icon."""
    h = size * 0.36
    return g([path("M %s %s L %s %s" % (f(cx - h), f(cy - h), f(cx + h), f(cy + h)), stroke=INK,
                   stroke_width=size * 0.2, stroke_linecap="round"),
              path("M %s %s L %s %s" % (f(cx - h), f(cy - h), f(cx + h), f(cy + h)), stroke="#ff4b55",
                   stroke_width=size * 0.11, stroke_linecap="round")])


def rng(seed):
    """Small deterministic random source (so builds are reproducible)."""
    state = [seed & 0xFFFFFFFF or 1]

    def nxt(a=0.0, b=1.0):
        x = state[0]
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        state[0] = x & 0xFFFFFFFF
        return a + (b - a) * (state[0] / 4294967296.0)
    return nxt


def main(outdir):
    """Regenerates every ui_* set into outdir."""
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    import importlib
    for name in sorted(os.listdir(here)):
        if name.startswith("ui_") and name.endswith(".py") and name != "ui_lib.py":
            mod = importlib.import_module(name[:-3])
            mod.main(outdir)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
