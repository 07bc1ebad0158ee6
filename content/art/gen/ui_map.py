#!/usr/bin/python3
"""Level map of the hall: five chapter scenes cut into four tiles each (map_CC_0T, 1284 x 1136), and the chapter card
pictures photo_01 .. photo_10 (500 x 220). The road through the 20 level places is the same in every chapter, because
the map's 20 level buttons are the same objects for every chapter; NODES gives their centres in map-content pixels
(x from the content's left edge, y from its top). Writes SVGs to OUTDIR."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_lib import (INK, WHITE, Svg, circle, ellipse, path, rrect, g, f, rng, star_d, poly,  # noqa: E402
                    rounded_poly)

TILE_W, TILE_H, TILES = 1284, 1136, 4
MAP_W = TILE_W * TILES


def _nodes():
    out = []
    for i in range(20):
        x = 250 + i * 243
        y = 650 + 220 * math.sin(i * 1.05 + 0.3) + 55 * math.sin(i * 2.3)
        out.append((round(x), round(min(900, max(400, y)))))
    return out


NODES = _nodes()


def road_points():
    """Control points of the road: the level places plus a lead-in and a lead-out beyond the map's ends."""
    first, last = NODES[0], NODES[-1]
    return [(-160, first[1] + 120)] + NODES + [(MAP_W + 160, last[1] - 80)]


def road_d():
    p = road_points()
    d = "M %s %s" % (f(p[0][0]), f(p[0][1]))
    for i in range(len(p) - 1):
        p0 = p[max(0, i - 1)]
        p1, p2 = p[i], p[i + 1]
        p3 = p[min(len(p) - 1, i + 2)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        d += " C %s %s %s %s %s %s" % (f(round(c1[0], 1)), f(round(c1[1], 1)), f(round(c2[0], 1)), f(round(c2[1], 1)),
                                       f(p2[0]), f(p2[1]))
    return d


def road_polyline(step=12):
    p = road_points()
    pts = []
    for i in range(len(p) - 1):
        p0 = p[max(0, i - 1)]
        p1, p2 = p[i], p[i + 1]
        p3 = p[min(len(p) - 1, i + 2)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        n = max(2, int(math.hypot(p2[0] - p1[0], p2[1] - p1[1]) / step))
        for k in range(n):
            t = k / float(n)
            pts.append(tuple((1 - t) ** 3 * a + 3 * (1 - t) ** 2 * t * b + 3 * (1 - t) * t * t * c + t ** 3 * e
                             for a, b, c, e in zip(p1, c1, c2, p2)))
    pts.append(p[-1])
    return pts


ROAD = road_polyline()


def dist_to_road(x, y):
    return min(math.hypot(x - px, y - py) for px, py in ROAD[::2])


# Decorations: each returns svg text; drawn in order of their foot's y ------------------------------------------
def shadow(x, y, rx, ry=None):
    return ellipse(x, y, rx, ry or rx * 0.28, fill=INK, opacity=0.18)


def d_tree(s, x, y, k, col=("#a6ee6b", "#3fae3a", "#1f7a2a")):
    return g([shadow(x, y, 34 * k),
              rrect(x - 7 * k, y - 36 * k, 14 * k, 38 * k, 5 * k, fill="#9a5a2a", stroke=INK, stroke_width=3.5),
              circle(x - 18 * k, y - 52 * k, 24 * k, fill=col[1], stroke=INK, stroke_width=3.5),
              circle(x + 18 * k, y - 54 * k, 24 * k, fill=col[1], stroke=INK, stroke_width=3.5),
              circle(x, y - 74 * k, 30 * k, fill=s.rad([(0, col[0]), (0.7, col[1]), (1, col[2])], cx=0.4, cy=0.3),
                     stroke=INK, stroke_width=3.5),
              circle(x - 18 * k, y - 50 * k, 21 * k, fill=col[1]), circle(x + 18 * k, y - 52 * k, 21 * k, fill=col[1]),
              ellipse(x - 10 * k, y - 88 * k, 10 * k, 6 * k, fill=WHITE, opacity=0.4)])


def d_pine(s, x, y, k, col=("#6fd08a", "#2e9a5a", "#1a6a3e")):
    parts = [shadow(x, y, 30 * k), rrect(x - 6 * k, y - 22 * k, 12 * k, 24 * k, 4 * k, fill="#8a4a20", stroke=INK,
                                         stroke_width=3)]
    for i, (w, yy) in enumerate(((40, -20), (32, -50), (22, -78))):
        tri = [(x - w * k, y + yy * k), (x + w * k, y + yy * k), (x, y + (yy - 44) * k)]
        parts.append(path(rounded_poly(tri, 6 * k), fill=s.lin([(0, col[0]), (1, col[1])]), stroke=INK,
                          stroke_width=3.5, stroke_linejoin="round"))
    return g(parts)


def d_palm(s, x, y, k):
    parts = [shadow(x + 20 * k, y, 40 * k)]
    trunk = "M %s %s Q %s %s %s %s" % (f(x), f(y), f(x + 12 * k), f(y - 60 * k), f(x + 28 * k), f(y - 120 * k))
    parts += [path(trunk, fill="none", stroke=INK, stroke_width=17 * k, stroke_linecap="round"),
              path(trunk, fill="none", stroke="#d0925a", stroke_width=11 * k, stroke_linecap="round"),
              path(trunk, fill="none", stroke="#a8683a", stroke_width=11 * k, stroke_dasharray="%s %s" % (
                  f(4 * k), f(10 * k)))]
    tx, ty = x + 28 * k, y - 120 * k
    for ang in (-165, -125, -70, -30, 10, 160):
        a = math.radians(ang)
        ex, ey = tx + 64 * k * math.cos(a), ty + 64 * k * math.sin(a) + 20 * k
        mx, my = tx + 34 * k * math.cos(a), ty + 34 * k * math.sin(a) - 16 * k
        leaf = "M %s %s Q %s %s %s %s" % (f(tx), f(ty), f(mx), f(my), f(ex), f(ey))
        parts.append(path(leaf, fill="none", stroke=INK, stroke_width=17 * k, stroke_linecap="round"))
        parts.append(path(leaf, fill="none", stroke="#4cc23a", stroke_width=11 * k, stroke_linecap="round"))
    parts += [circle(tx - 6 * k, ty + 6 * k, 7 * k, fill="#8a5a2a", stroke=INK, stroke_width=2.5),
              circle(tx + 7 * k, ty + 9 * k, 7 * k, fill="#8a5a2a", stroke=INK, stroke_width=2.5)]
    return g(parts)


def d_bush(s, x, y, k, col=("#9be36a", "#44a83a")):
    return g([shadow(x, y, 34 * k),
              circle(x - 18 * k, y - 14 * k, 18 * k, fill=col[1], stroke=INK, stroke_width=3),
              circle(x + 18 * k, y - 14 * k, 18 * k, fill=col[1], stroke=INK, stroke_width=3),
              circle(x, y - 24 * k, 22 * k, fill=s.lin([(0, col[0]), (1, col[1])]), stroke=INK, stroke_width=3),
              circle(x - 18 * k, y - 12 * k, 15 * k, fill=col[1]), circle(x + 18 * k, y - 12 * k, 15 * k, fill=col[1]),
              ellipse(x - 6 * k, y - 34 * k, 8 * k, 5 * k, fill=WHITE, opacity=0.35)])


def d_flower(s, x, y, k, col="#ff7ab0"):
    parts = [path("M %s %s L %s %s" % (f(x), f(y), f(x), f(y - 18 * k)), stroke="#2e8a1e", stroke_width=3 * k)]
    for i in range(5):
        a = math.radians(i * 72)
        parts.append(circle(x + 6 * k * math.cos(a), y - 22 * k + 6 * k * math.sin(a), 5 * k, fill=col, stroke=INK,
                            stroke_width=1.8))
    parts.append(circle(x, y - 22 * k, 4 * k, fill="#fff07a", stroke=INK, stroke_width=1.5))
    return g(parts)


def d_rock(s, x, y, k, col=("#d8d4e4", "#9a94b0")):
    d = "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
        f(x - 26 * k), f(y), f(x - 28 * k), f(y - 26 * k), f(x - 4 * k), f(y - 30 * k), f(x + 22 * k), f(y - 34 * k),
        f(x + 28 * k), f(y - 10 * k), f(x + 30 * k), f(y + 2 * k), f(x - 26 * k), f(y))
    return g([shadow(x, y, 30 * k), path(d, fill=s.lin([(0, col[0]), (1, col[1])]), stroke=INK, stroke_width=3.5),
              ellipse(x - 8 * k, y - 22 * k, 8 * k, 4 * k, fill=WHITE, opacity=0.5)])


def d_mushroom(s, x, y, k, cap=("#ff8a80", "#e5393f")):
    return g([shadow(x, y, 22 * k),
              rrect(x - 8 * k, y - 26 * k, 16 * k, 28 * k, 6 * k, fill="#fff4e0", stroke=INK, stroke_width=3),
              path("M %s %s Q %s %s %s %s Z" % (f(x - 28 * k), f(y - 22 * k), f(x), f(y - 66 * k), f(x + 28 * k),
                                                f(y - 22 * k)),
                   fill=s.lin([(0, cap[0]), (1, cap[1])]), stroke=INK, stroke_width=3.5, stroke_linejoin="round"),
              circle(x - 10 * k, y - 36 * k, 5 * k, fill=WHITE), circle(x + 9 * k, y - 42 * k, 4 * k, fill=WHITE),
              circle(x + 14 * k, y - 28 * k, 3 * k, fill=WHITE)])


def d_house(s, x, y, k):
    """A mushroom cottage of the forest folk."""
    return g([shadow(x, y, 50 * k),
              rrect(x - 30 * k, y - 60 * k, 60 * k, 62 * k, 14 * k, fill="#fff0d8", stroke=INK, stroke_width=4),
              rrect(x - 10 * k, y - 34 * k, 20 * k, 36 * k, 10 * k, fill="#a8683a", stroke=INK, stroke_width=3),
              circle(x + 18 * k, y - 40 * k, 7 * k, fill="#8fdcff", stroke=INK, stroke_width=3),
              path("M %s %s Q %s %s %s %s Z" % (f(x - 52 * k), f(y - 50 * k), f(x), f(y - 130 * k), f(x + 52 * k),
                                                f(y - 50 * k)),
                   fill=s.lin([(0, "#d4b0ff"), (1, "#8a5ae8")]), stroke=INK, stroke_width=4, stroke_linejoin="round"),
              circle(x - 20 * k, y - 74 * k, 7 * k, fill=WHITE), circle(x + 14 * k, y - 88 * k, 6 * k, fill=WHITE),
              circle(x + 26 * k, y - 64 * k, 5 * k, fill=WHITE)])


def d_umbrella(s, x, y, k, cols=("#ff5a6e", WHITE)):
    top = y - 132 * k
    dome = "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
        f(x - 62 * k), f(y - 82 * k), f(x - 56 * k), f(top), f(x), f(top), f(x + 56 * k), f(top), f(x + 62 * k),
        f(y - 82 * k), f(x), f(y - 94 * k), f(x - 62 * k), f(y - 82 * k))
    clip = s.clip(path(dome))
    stripes = []
    for i in (-2, 0, 2):
        stripes.append(path(poly([(x, top - 10 * k), (x + (i * 21 - 10) * k, y - 70 * k),
                                  (x + (i * 21 + 10) * k, y - 70 * k)]), fill=cols[1]))
    return g([shadow(x + 10 * k, y, 46 * k, 12 * k),
              path("M %s %s L %s %s" % (f(x), f(y), f(x), f(y - 100 * k)), stroke=INK, stroke_width=6 * k,
                   stroke_linecap="round"),
              path("M %s %s L %s %s" % (f(x), f(y), f(x), f(y - 100 * k)), stroke=WHITE, stroke_width=3 * k),
              path(dome, fill=cols[0]), g(stripes, clip_path=clip),
              path(dome, fill="none", stroke=INK, stroke_width=3.5, stroke_linejoin="round"),
              circle(x, top - 3 * k, 4 * k, fill=cols[0], stroke=INK, stroke_width=2.5)])


def d_starfish(s, x, y, k, col="#ff8a50"):
    return g([path(star_d(x, y - 6 * k, 16 * k, 0.45, 4 * k), fill=col, stroke=INK, stroke_width=3,
                   stroke_linejoin="round"),
              circle(x, y - 6 * k, 2.5 * k, fill="#ffe0b0"), circle(x - 4 * k, y - 12 * k, 1.5 * k, fill="#ffe0b0"),
              circle(x + 5 * k, y - 10 * k, 1.5 * k, fill="#ffe0b0")])


def d_shell(s, x, y, k):
    d = "M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (f(x - 16 * k), f(y), f(x - 18 * k), f(y - 26 * k), f(x),
                                                  f(y - 28 * k), f(x + 18 * k), f(y - 26 * k), f(x + 16 * k), f(y))
    return g([path(d, fill=s.lin([(0, "#fff0f4"), (1, "#ffb0c8")]), stroke=INK, stroke_width=3),
              path("M %s %s L %s %s M %s %s L %s %s M %s %s L %s %s" % (
                  f(x), f(y), f(x), f(y - 24 * k), f(x - 8 * k), f(y), f(x - 10 * k), f(y - 22 * k), f(x + 8 * k),
                  f(y), f(x + 10 * k), f(y - 22 * k)), stroke="#e07a9a", stroke_width=2)])


def d_sandcastle(s, x, y, k):
    sand = s.lin([(0, "#ffe3a0"), (1, "#e8b060")])
    return g([shadow(x, y, 50 * k),
              rrect(x - 44 * k, y - 40 * k, 88 * k, 42 * k, 6 * k, fill=sand, stroke=INK, stroke_width=3.5),
              rrect(x - 18 * k, y - 80 * k, 36 * k, 44 * k, 5 * k, fill=sand, stroke=INK, stroke_width=3.5),
              path("M %s %s L %s %s L %s %s L %s %s L %s %s" % (f(x - 18 * k), f(y - 80 * k), f(x - 18 * k),
                                                               f(y - 90 * k), f(x - 6 * k), f(y - 90 * k), f(x - 6 * k),
                                                               f(y - 80 * k), f(x + 6 * k), f(y - 80 * k)),
                   fill=sand, stroke=INK, stroke_width=3),
              path("M %s %s L %s %s L %s %s" % (f(x), f(y - 80 * k), f(x), f(y - 110 * k), f(x + 18 * k),
                                                f(y - 102 * k)), fill="#ff5a6e", stroke=INK, stroke_width=2.5),
              rrect(x - 8 * k, y - 26 * k, 16 * k, 28 * k, 8 * k, fill="#b8803a", stroke=INK, stroke_width=2.5)])


def d_boat(s, x, y, k):
    hull = "M %s %s L %s %s Q %s %s %s %s Z" % (f(x - 50 * k), f(y - 20 * k), f(x + 50 * k), f(y - 20 * k),
                                               f(x + 36 * k), f(y + 6 * k), f(x - 36 * k), f(y + 6 * k))
    return g([path(hull, fill=s.lin([(0, "#ff9a8e"), (1, "#d9323a")]), stroke=INK, stroke_width=4,
                   stroke_linejoin="round"),
              path("M %s %s L %s %s" % (f(x), f(y - 20 * k), f(x), f(y - 110 * k)), stroke=INK, stroke_width=5),
              path("M %s %s L %s %s L %s %s Z" % (f(x + 4 * k), f(y - 104 * k), f(x + 46 * k), f(y - 30 * k),
                                                  f(x + 4 * k), f(y - 30 * k)), fill=WHITE, stroke=INK,
                   stroke_width=3.5, stroke_linejoin="round"),
              path("M %s %s L %s %s L %s %s Z" % (f(x - 4 * k), f(y - 90 * k), f(x - 36 * k), f(y - 32 * k),
                                                  f(x - 4 * k), f(y - 32 * k)), fill="#fff07a", stroke=INK,
                   stroke_width=3.5, stroke_linejoin="round"),
              path("M %s %s Q %s %s %s %s" % (f(x - 60 * k), f(y + 8 * k), f(x), f(y + 16 * k), f(x + 60 * k),
                                              f(y + 8 * k)), fill="none", stroke=WHITE, stroke_width=4, opacity=0.7)])


def d_cactus(s, x, y, k):
    green = s.lin([(0, "#8fe07a"), (1, "#3a9a4a")], x2=1, y2=0)
    return g([shadow(x, y, 30 * k),
              path("M %s %s Q %s %s %s %s L %s %s" % (f(x - 10 * k), f(y - 40 * k), f(x - 34 * k), f(y - 40 * k),
                                                      f(x - 34 * k), f(y - 70 * k), f(x - 34 * k), f(y - 78 * k)),
                   fill="none", stroke=INK, stroke_width=19 * k, stroke_linecap="round"),
              path("M %s %s Q %s %s %s %s L %s %s" % (f(x - 10 * k), f(y - 40 * k), f(x - 34 * k), f(y - 40 * k),
                                                      f(x - 34 * k), f(y - 70 * k), f(x - 34 * k), f(y - 78 * k)),
                   fill="none", stroke="#4cb04a", stroke_width=12 * k, stroke_linecap="round"),
              path("M %s %s Q %s %s %s %s L %s %s" % (f(x + 10 * k), f(y - 60 * k), f(x + 32 * k), f(y - 60 * k),
                                                      f(x + 32 * k), f(y - 84 * k), f(x + 32 * k), f(y - 92 * k)),
                   fill="none", stroke=INK, stroke_width=19 * k, stroke_linecap="round"),
              path("M %s %s Q %s %s %s %s L %s %s" % (f(x + 10 * k), f(y - 60 * k), f(x + 32 * k), f(y - 60 * k),
                                                      f(x + 32 * k), f(y - 84 * k), f(x + 32 * k), f(y - 92 * k)),
                   fill="none", stroke="#4cb04a", stroke_width=12 * k, stroke_linecap="round"),
              rrect(x - 15 * k, y - 112 * k, 30 * k, 114 * k, 15 * k, fill=green, stroke=INK, stroke_width=3.5),
              path("M %s %s L %s %s" % (f(x), f(y - 100 * k), f(x), f(y - 10 * k)), stroke="#2e7a3a",
                   stroke_width=2.5),
              circle(x + 4 * k, y - 114 * k, 7 * k, fill="#ff7ab0", stroke=INK, stroke_width=2.5)])


def d_pyramid(s, x, y, k):
    return g([path(poly([(x - 150 * k, y), (x, y - 170 * k), (x + 150 * k, y)]), fill="#f2c064", stroke=INK,
                   stroke_width=4, stroke_linejoin="round"),
              path(poly([(x, y - 170 * k), (x + 150 * k, y), (x + 40 * k, y)]), fill="#d89a40"),
              path("M %s %s L %s %s M %s %s L %s %s M %s %s L %s %s" % (
                  f(x - 100 * k), f(y - 56 * k), f(x + 100 * k), f(y - 56 * k), f(x - 50 * k), f(y - 113 * k),
                  f(x + 50 * k), f(y - 113 * k), f(x - 125 * k), f(y - 28 * k), f(x + 125 * k), f(y - 28 * k)),
                   stroke="#b87a30", stroke_width=2.5, opacity=0.6),
              path(poly([(x - 150 * k, y), (x, y - 170 * k), (x + 150 * k, y)]), fill="none", stroke=INK,
                   stroke_width=4, stroke_linejoin="round")])


def d_dune(s, x, y, k):
    return path("M %s %s Q %s %s %s %s Z" % (f(x - 140 * k), f(y), f(x), f(y - 70 * k), f(x + 140 * k), f(y)),
                fill=s.lin([(0, "#ffd98a"), (1, "#f0b050")]), opacity=0.85)


def d_column(s, x, y, k, broken=False):
    h = 90 if broken else 150
    stone = s.lin([(0, "#f4f0e8"), (1, "#c8c0b0")], x2=1, y2=0)
    parts = [shadow(x, y, 40 * k),
             rrect(x - 30 * k, y - 14 * k, 60 * k, 16 * k, 3 * k, fill="#d8d0c0", stroke=INK, stroke_width=3.5),
             rrect(x - 20 * k, y - (h + 10) * k, 40 * k, h * k, 3 * k, fill=stone, stroke=INK, stroke_width=3.5)]
    for dx in (-10, 0, 10):
        parts.append(path("M %s %s L %s %s" % (f(x + dx * k), f(y - (h + 4) * k), f(x + dx * k), f(y - 18 * k)),
                          stroke="#a8a090", stroke_width=2))
    if broken:
        parts.append(path(poly([(x - 20 * k, y - 100 * k), (x - 6 * k, y - 112 * k), (x + 4 * k, y - 102 * k),
                                (x + 20 * k, y - 116 * k), (x + 20 * k, y - 96 * k), (x - 20 * k, y - 96 * k)]),
                          fill="#e8e2d4", stroke=INK, stroke_width=3, stroke_linejoin="round"))
    else:
        parts.append(rrect(x - 30 * k, y - (h + 24) * k, 60 * k, 16 * k, 3 * k, fill="#e8e2d4", stroke=INK,
                           stroke_width=3.5))
        parts.append(path("M %s %s Q %s %s %s %s" % (f(x - 18 * k), f(y - (h - 20) * k), f(x + 4 * k),
                                                     f(y - (h - 50) * k), f(x - 6 * k), f(y - (h - 90) * k)),
                          fill="none", stroke="#3fae3a", stroke_width=5 * k, stroke_linecap="round"))
    return g(parts)


def d_arch(s, x, y, k):
    stone = s.lin([(0, "#f4f0e8"), (1, "#c8c0b0")])
    d = "M %s %s L %s %s Q %s %s %s %s L %s %s L %s %s L %s %s Q %s %s %s %s L %s %s Z" % (
        f(x - 70 * k), f(y), f(x - 70 * k), f(y - 100 * k), f(x), f(y - 170 * k), f(x + 70 * k), f(y - 100 * k),
        f(x + 70 * k), f(y), f(x + 40 * k), f(y), f(x + 40 * k), f(y - 96 * k), f(x), f(y - 136 * k), f(x - 40 * k),
        f(y - 96 * k), f(x - 40 * k), f(y))
    return g([shadow(x, y, 80 * k), path(d, fill=stone, stroke=INK, stroke_width=4, stroke_linejoin="round"),
              path("M %s %s L %s %s M %s %s L %s %s" % (f(x - 70 * k), f(y - 50 * k), f(x - 40 * k), f(y - 50 * k),
                                                      f(x + 40 * k), f(y - 60 * k), f(x + 70 * k), f(y - 60 * k)),
                   stroke="#a8a090", stroke_width=2.5),
              path("M %s %s Q %s %s %s %s" % (f(x + 30 * k), f(y - 150 * k), f(x + 60 * k), f(y - 120 * k),
                                              f(x + 52 * k), f(y - 70 * k)),
                   fill="none", stroke="#3fae3a", stroke_width=6 * k, stroke_linecap="round")])


def d_reed(s, x, y, k):
    parts = []
    for dx, h, lean in ((-10, 70, -8), (0, 90, 2), (10, 64, 10)):
        parts.append(path("M %s %s Q %s %s %s %s" % (f(x + dx * k), f(y), f(x + (dx + lean / 2) * k), f(y - h / 2 * k),
                                                     f(x + (dx + lean) * k), f(y - h * k)),
                          fill="none", stroke=INK, stroke_width=7 * k, stroke_linecap="round"))
        parts.append(path("M %s %s Q %s %s %s %s" % (f(x + dx * k), f(y), f(x + (dx + lean / 2) * k), f(y - h / 2 * k),
                                                     f(x + (dx + lean) * k), f(y - h * k)),
                          fill="none", stroke="#7aa84a", stroke_width=3.5 * k, stroke_linecap="round"))
    parts.append(rrect(x - 4 * k, y - 86 * k, 9 * k, 26 * k, 4.5 * k, fill="#8a5a2a", stroke=INK, stroke_width=2.5))
    return g(parts)


def d_lily(s, x, y, k):
    return g([path("M %s %s A %s %s 0 1 1 %s %s L %s %s Z" % (
        f(x + 24 * k), f(y - 4 * k), f(26 * k), f(14 * k), f(x + 26 * k), f(y + 4 * k), f(x), f(y)),
        fill=s.lin([(0, "#8fe07a"), (1, "#3a9a4a")]), stroke=INK, stroke_width=3),
        circle(x - 6 * k, y - 6 * k, 6 * k, fill="#ffb0d0", stroke=INK, stroke_width=2) if k > 0.9 else ""])


def d_swamptree(s, x, y, k):
    trunk = "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
        f(x - 30 * k), f(y), f(x - 10 * k), f(y - 40 * k), f(x - 14 * k), f(y - 110 * k), f(x), f(y - 124 * k),
        f(x + 14 * k), f(y - 110 * k), f(x + 10 * k), f(y - 40 * k), f(x + 30 * k), f(y), f(x), f(y - 10 * k),
        f(x - 30 * k), f(y))
    canopy = [circle(x + dx * k, y + dy * k, r * k, fill=c, stroke=INK, stroke_width=3.5)
              for dx, dy, r, c in ((-34, -120, 28, "#5a8a4a"), (30, -126, 30, "#5a8a4a"), (0, -150, 34, "#6a9a52"))]
    moss = [path("M %s %s L %s %s" % (f(x + dx * k), f(y - 104 * k), f(x + dx * k), f(y - (104 - ln) * k)),
                 stroke="#9ac070", stroke_width=4 * k, stroke_linecap="round") for dx, ln in ((-40, 30), (-20, 20),
                                                                                             (24, 34), (44, 18))]
    return g([shadow(x, y, 50 * k), path(trunk, fill=s.lin([(0, "#8a6a5a"), (1, "#5a4040")]), stroke=INK,
                                         stroke_width=3.5, stroke_linejoin="round")] + canopy + moss)


def d_glowshroom(s, x, y, k):
    return g([circle(x, y - 26 * k, 30 * k, fill=s.rad([(0, "#b8fff0", 0.6), (1, "#b8fff0", 0)])),
              rrect(x - 5 * k, y - 22 * k, 10 * k, 24 * k, 5 * k, fill="#e0f4f0", stroke=INK, stroke_width=2.5),
              path("M %s %s Q %s %s %s %s Z" % (f(x - 18 * k), f(y - 18 * k), f(x), f(y - 48 * k), f(x + 18 * k),
                                                f(y - 18 * k)),
                   fill=s.lin([(0, "#a8fff4"), (1, "#27c9c0")]), stroke=INK, stroke_width=3,
                   stroke_linejoin="round")])


def d_pot(s, x, y, k):
    return g([shadow(x, y, 24 * k),
              path("M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
                  f(x - 12 * k), f(y - 50 * k), f(x - 30 * k), f(y - 30 * k), f(x - 16 * k), f(y), f(x + 16 * k),
                  f(y), f(x + 30 * k), f(y - 30 * k), f(x + 12 * k), f(y - 50 * k), f(x), f(y - 54 * k), f(x - 12 * k),
                  f(y - 50 * k)), fill=s.lin([(0, "#ffb07a"), (1, "#c8602a")]), stroke=INK, stroke_width=3.5),
              path("M %s %s Q %s %s %s %s" % (f(x - 22 * k), f(y - 28 * k), f(x), f(y - 20 * k), f(x + 22 * k),
                                              f(y - 28 * k)), fill="none", stroke="#fff0d0", stroke_width=3)])


def d_sparkle(s, x, y, k, col="#fff6b0"):
    return g([circle(x, y, 14 * k, fill=s.rad([(0, col, 0.7), (1, col, 0)])),
              path(star_d(x, y, 7 * k, 0.3, 0.8), fill=WHITE, opacity=0.9)])


def d_statue(s, x, y, k):
    stone = s.lin([(0, "#e8e4dc"), (1, "#aaa294")])
    return g([shadow(x, y, 44 * k),
              rrect(x - 34 * k, y - 30 * k, 68 * k, 32 * k, 4 * k, fill="#d8d0c0", stroke=INK, stroke_width=3.5),
              path("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (f(x - 28 * k), f(y - 30 * k), f(x - 34 * k),
                                                              f(y - 100 * k), f(x), f(y - 104 * k), f(x + 34 * k),
                                                              f(y - 100 * k), f(x + 28 * k), f(y - 30 * k)),
                   fill=stone, stroke=INK, stroke_width=3.5),
              rrect(x - 16 * k, y - 76 * k, 10 * k, 6 * k, 2, fill="#7a7264"),
              rrect(x + 6 * k, y - 76 * k, 10 * k, 6 * k, 2, fill="#7a7264"),
              path("M %s %s L %s %s" % (f(x - 10 * k), f(y - 48 * k), f(x + 10 * k), f(y - 48 * k)), stroke="#7a7264",
                   stroke_width=4, stroke_linecap="round"),
              path("M %s %s Q %s %s %s %s" % (f(x + 26 * k), f(y - 96 * k), f(x + 40 * k), f(y - 60 * k),
                                              f(x + 24 * k), f(y - 30 * k)),
                   fill="none", stroke="#3fae3a", stroke_width=5 * k, stroke_linecap="round")])


# Chapters ----------------------------------------------------------------------------------------------------
CHAPTERS = {
    1: {"name": "beach", "ground": ("#fff0c0", "#f6d890"), "road": ("#b8803a", "#f8e6b8", "#d8b070"),
        "mix": [("palm", 5), ("umbrella", 2), ("starfish", 4), ("shell", 4), ("rock", 2), ("sandcastle", 1),
                ("bush", 1)]},
    2: {"name": "forest", "ground": ("#a8e070", "#6cc04a"), "road": ("#8a5a2a", "#e6c48a", "#c89a5a"),
        "mix": [("tree", 5), ("pine", 4), ("mushroom", 3), ("flower", 5), ("bush", 3), ("house", 1),
                ("sparkle", 2)]},
    3: {"name": "swamp", "ground": ("#8ab870", "#5a8a5a"), "road": ("#5a3a2a", "#c8a070", "#9a6a40"),
        "mix": [("swamptree", 3), ("reed", 5), ("glowshroom", 3), ("bush", 2), ("rock", 2), ("sparkle", 3)]},
    4: {"name": "desert", "ground": ("#ffe0a0", "#f4c070"), "road": ("#a8683a", "#e8d0b0", "#c0a080"),
        "mix": [("cactus", 4), ("rock", 3), ("dune", 3), ("palm", 1), ("pot", 2)]},
    5: {"name": "ruins", "ground": ("#b8e088", "#80b860"), "road": ("#7a7264", "#e0dccc", "#b0a898"),
        "mix": [("column", 3), ("broken", 3), ("statue", 1), ("bush", 3), ("flower", 3), ("pot", 2), ("tree", 2),
                ("arch", 1)]},
}

DRAW = {
    "tree": lambda s, x, y, k, c: d_tree(s, x, y, k, *(() if c != 2 else ())),
    "pine": lambda s, x, y, k, c: d_pine(s, x, y, k),
    "palm": lambda s, x, y, k, c: d_palm(s, x, y, k),
    "bush": lambda s, x, y, k, c: d_bush(s, x, y, k, ("#9be36a", "#44a83a") if c != 3 else ("#8ab870", "#4a7a4a")),
    "flower": lambda s, x, y, k, c: d_flower(s, x, y, k, ["#ff7ab0", "#fff07a", "#8fdcff", WHITE][int(x) % 4]),
    "rock": lambda s, x, y, k, c: d_rock(s, x, y, k, ("#ffe8c0", "#d8a870") if c == 4 else ("#d8d4e4", "#9a94b0")),
    "mushroom": lambda s, x, y, k, c: d_mushroom(s, x, y, k),
    "house": lambda s, x, y, k, c: d_house(s, x, y, k),
    "umbrella": lambda s, x, y, k, c: d_umbrella(s, x, y, k, (["#ff5a6e", "#3195ec", "#ffb21c"][int(x) % 3], WHITE)),
    "starfish": lambda s, x, y, k, c: d_starfish(s, x, y, k, ["#ff8a50", "#ff6a8a", "#ffb21c"][int(y) % 3]),
    "shell": lambda s, x, y, k, c: d_shell(s, x, y, k),
    "sandcastle": lambda s, x, y, k, c: d_sandcastle(s, x, y, k),
    "cactus": lambda s, x, y, k, c: d_cactus(s, x, y, k),
    "dune": lambda s, x, y, k, c: d_dune(s, x, y, k),
    "column": lambda s, x, y, k, c: d_column(s, x, y, k),
    "broken": lambda s, x, y, k, c: d_column(s, x, y, k, True),
    "arch": lambda s, x, y, k, c: d_arch(s, x, y, k),
    "statue": lambda s, x, y, k, c: d_statue(s, x, y, k),
    "reed": lambda s, x, y, k, c: d_reed(s, x, y, k),
    "swamptree": lambda s, x, y, k, c: d_swamptree(s, x, y, k),
    "glowshroom": lambda s, x, y, k, c: d_glowshroom(s, x, y, k),
    "pot": lambda s, x, y, k, c: d_pot(s, x, y, k),
    "sparkle": lambda s, x, y, k, c: d_sparkle(s, x, y, k, "#fff6b0" if c != 3 else "#b8fff0"),
}

SIZE = {"tree": 60, "pine": 50, "palm": 70, "bush": 45, "flower": 14, "rock": 34, "mushroom": 30, "house": 60,
        "umbrella": 60, "starfish": 18, "shell": 18, "sandcastle": 55, "cactus": 40, "dune": 10, "column": 36,
        "broken": 36, "arch": 80, "statue": 44, "reed": 20, "swamptree": 60, "glowshroom": 22, "pot": 30,
        "sparkle": 10}


CAPS = {"sandcastle": 6, "house": 7, "arch": 5, "statue": 7, "umbrella": 9}

# Standing things much taller than their footprint (pixels at scale 1, foot to top) and their half width: their
# whole height is kept off the road, so no pillar stands on it.
TALL = {"column": (175, 30), "broken": (118, 30), "arch": (170, 70), "statue": (160, 40)}


def scatter(ch, top):
    """Decorations of one chapter: (foot y, x, kind, scale), kept off the road and the level places."""
    conf = CHAPTERS[ch]
    r = rng(1000 + ch * 77)
    bag = []
    for kind, weight in conf["mix"]:
        bag += [kind] * weight
    placed = []
    tries = 0
    while len(placed) < 230 and tries < 9000:
        tries += 1
        x, y = r(-40, MAP_W + 40), r(top, TILE_H + 30)
        kind = bag[int(r(0, len(bag))) % len(bag)]
        k = r(0.8, 1.25)
        need = 50 + SIZE[kind] * k
        if kind in ("dune", "sparkle"):
            need = 40
        # things standing below the road overlap it with their tops; keep the road readable
        if dist_to_road(x, y) < need or dist_to_road(x, y - SIZE[kind] * k) < 46:
            continue
        if kind in TALL and any(dist_to_road(x, y - TALL[kind][0] * k * t) < 60 + TALL[kind][1] * k
                                for t in (0.25, 0.5, 0.75, 1.0)):
            continue
        tall = SIZE[kind] * k * 1.8
        if any(math.hypot(x - nx, y - ny) < 110 + SIZE[kind] or math.hypot(x - nx, y - tall - ny) < 110 + SIZE[kind]
               for nx, ny in NODES):
            continue
        if kind in CAPS and sum(1 for p in placed if p[2] == kind) >= CAPS[kind]:
            continue
        if kind not in ("flower", "sparkle", "starfish", "shell", "dune") and any(
                math.hypot(x - px, y - py) < (SIZE[kind] + SIZE[pk]) * 0.9 for py, px, pk, _ in placed):
            continue
        placed.append((y, x, kind, k))
    return sorted(placed, key=lambda t: (t[2] != "dune", t[0]))


def ground(s, ch):
    conf = CHAPTERS[ch]
    out = [el_rect(0, 0, MAP_W, TILE_H, s.lin([(0, conf["ground"][0]), (1, conf["ground"][1])]))]
    r = rng(500 + ch)
    if ch == 1:
        # the sea along the top, a wavy shore with foam
        shore = "M 0 0 L %d 0 L %d 250" % (MAP_W, MAP_W)
        x = MAP_W
        while x > 0:
            x2 = x - 160
            shore += " Q %s %s %s %s" % (f(x - 80), f(290 if (x // 160) % 2 else 230), f(x2), f(250))
            x = x2
        shore += " Z"
        out.append(path(shore.replace("250", "262"), fill=WHITE, opacity=0.9))
        out.append(path(shore, fill=s.lin([(0, "#2f8ee8"), (0.7, "#5ac8ff"), (1, "#8fe8ff")])))
        for i in range(60):
            wx, wy = r(0, MAP_W), r(40, 200)
            out.append(path("M %s %s q 10 -8 20 0 q 10 8 20 0" % (f(wx), f(wy)), fill="none", stroke=WHITE,
                            stroke_width=3, opacity=0.6, stroke_linecap="round"))
        for bx in (700, 2200, 3600, 4700):
            out.append(d_boat(s, bx + r(-100, 100), r(120, 190), 0.9))
        out.append(path("M 0 1136 L 0 1070 Q 200 1040 400 1070 T 800 1060 T 1200 1075 T 1600 1060 T 2000 1072"
                        " T 2400 1058 T 2800 1074 T 3200 1060 T 3600 1072 T 4000 1058 T 4400 1072 T 4800 1060"
                        " T 5200 1070 L 5200 1136 Z", fill="#e8c070", opacity=0.5))
    elif ch == 2:
        for i in range(40):
            out.append(ellipse(r(0, MAP_W), r(200, TILE_H), r(80, 200), r(30, 60), fill="#c0f080", opacity=0.35))
        # a stream crossing the forest
        out.append(path("M 1900 -20 C 1980 300 1700 500 1820 800 C 1900 1000 1780 1100 1800 1160", fill="none",
                        stroke=INK, stroke_width=78, opacity=0.9))
        out.append(path("M 1900 -20 C 1980 300 1700 500 1820 800 C 1900 1000 1780 1100 1800 1160", fill="none",
                        stroke="#6cc8ff", stroke_width=68))
        out.append(path("M 1900 -20 C 1980 300 1700 500 1820 800 C 1900 1000 1780 1100 1800 1160", fill="none",
                        stroke=WHITE, stroke_width=6, stroke_dasharray="20 40", opacity=0.7))
    elif ch == 3:
        for i in range(26):
            px, py = r(0, MAP_W), r(160, TILE_H)
            if dist_to_road(px, py) < 160:
                continue
            rx, ry = r(90, 180), r(40, 70)
            out.append(ellipse(px, py, rx + 8, ry + 8, fill="#4a6a4a"))
            out.append(ellipse(px, py, rx, ry, fill=s.lin([(0, "#3a8a8a"), (1, "#2a5a6a")]), stroke=INK,
                               stroke_width=3))
            out.append(ellipse(px - rx * 0.3, py - ry * 0.4, rx * 0.3, ry * 0.12, fill=WHITE, opacity=0.3))
            for j in range(3):
                out.append(d_lily(s, px + r(-rx * 0.6, rx * 0.6), py + r(-ry * 0.4, ry * 0.4), r(0.7, 1.1)))
    elif ch == 4:
        for i in range(30):
            wx, wy = r(0, MAP_W), r(200, TILE_H)
            out.append(path("M %s %s q 40 -16 80 0 q 40 16 80 0" % (f(wx), f(wy)), fill="none", stroke="#e0a050",
                            stroke_width=4, opacity=0.5, stroke_linecap="round"))
        for px in (600, 1900, 3300, 4600):
            out.append(d_pyramid(s, px + r(-80, 80), 250, r(0.8, 1.1)))
        # an oasis
        out.append(ellipse(2650, 300, 170, 60, fill="#5ac8ff", stroke=INK, stroke_width=4))
        out.append(ellipse(2600, 285, 60, 14, fill=WHITE, opacity=0.5))
    elif ch == 5:
        for i in range(50):
            tx, ty = r(0, MAP_W), r(180, TILE_H)
            out.append(rrect(tx, ty, r(40, 70), r(24, 36), 6, fill="#d8d4c0", opacity=0.5, stroke="#a8a290",
                             stroke_width=2, stroke_opacity=0.5))
    return out


def el_rect(x, y, w, h, fill):
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x), f(y), f(w), f(h), fill)


def road(s, ch):
    edge, fill, detail = CHAPTERS[ch]["road"]
    d = road_d()
    out = [path(d, fill="none", stroke=INK, stroke_width=30, stroke_linecap="round", opacity=0.25,
                transform="translate(0 8)"),
           path(d, fill="none", stroke=INK, stroke_width=76, stroke_linecap="round"),
           path(d, fill="none", stroke=edge, stroke_width=68, stroke_linecap="round"),
           path(d, fill="none", stroke=fill, stroke_width=54, stroke_linecap="round"),
           path(d, fill="none", stroke=detail, stroke_width=10, stroke_linecap="round", stroke_dasharray="1 34")]
    for (x, y) in NODES:  # a round pad under each level button
        out.append(ellipse(x, y + 6, 70, 62, fill=INK, opacity=0.28))
        out.append(ellipse(x, y, 68, 58, fill=edge, stroke=INK, stroke_width=4))
        out.append(ellipse(x, y - 3, 60, 50, fill=fill))
    return out


def scene(ch):
    """The chapter's whole map as one group in map-content pixels, with items tagged by their x extent."""
    s = Svg(TILE_W, TILE_H)
    items = [(-1e9, 1e9, t) for t in ground(s, ch)] + [(-1e9, 1e9, t) for t in road(s, ch)]
    top = 300 if ch in (1,) else (330 if ch == 4 else 150)
    for y, x, kind, k in scatter(ch, top):
        span = (SIZE[kind] + 80) * k
        items.append((x - span, x + span, DRAW[kind](s, x, y, k, ch)))
    return s, items


def tile(outdir, ch, t, s, items):
    x0 = t * TILE_W
    out = Svg(TILE_W, TILE_H, viewbox=(x0, 0, TILE_W, TILE_H))
    out.defs = s.defs
    for a, b, text in items:
        if b >= x0 and a <= x0 + TILE_W:
            out.add(text)
    out.save(os.path.join(outdir, "map_%02d_%02d.svg" % (ch, t + 1)))


# Chapter card pictures: a window onto the chapter, chapters 6 - 10 show the ruins at other times of day.
PHOTO_W, PHOTO_H = 500, 220
TINTS = {6: ("#ff8a50", 0.3, False), 7: ("#1a1a5a", 0.55, True), 8: ("#ffb0d0", 0.3, False),
         9: ("#4a5a7a", 0.45, False), 10: ("#2a3a8a", 0.5, True)}


def photo(outdir, idx, s, items):
    ch = idx if idx <= 5 else 5
    vx, vw = (1650 if ch == 4 else 1540 + (idx % 3) * 360), 1250
    vy = {1: 40, 2: 260, 3: 300, 4: 100}.get(ch, 260)
    vh = vw * PHOTO_H / PHOTO_W
    out = Svg(PHOTO_W, PHOTO_H, viewbox=(vx, vy, vw, vh))
    out.defs = s.defs
    clip = out.clip(rrect(vx, vy, vw, vh, 40))
    body = [text for a, b, text in items if b >= vx and a <= vx + vw]
    if idx in TINTS:
        col, op, night = TINTS[idx]
        body.append(el_rect(vx, vy, vw, vh, col).replace("/>", ' opacity="%s"/>' % f(op)))
        if night:
            r = rng(idx)
            for i in range(26):
                body.append(circle(vx + r(0, vw), vy + r(0, vh * 0.6), r(2, 5), fill=WHITE, opacity=0.8))
            body.append(circle(vx + vw * 0.82, vy + vh * 0.22, 46, fill="#fff6c8", opacity=0.95))
    out.add(g(body, clip_path=clip))
    out.add(rrect(vx, vy, vw, vh, 40, fill="none", stroke=WHITE, stroke_width=10, opacity=0.6))
    out.save(os.path.join(outdir, "photo_%02d.svg" % idx))


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    for ch in range(1, 6):
        s, items = scene(ch)
        for t in range(TILES):
            tile(outdir, ch, t, s, items)
        photo(outdir, ch, s, items)
        if ch == 5:
            for idx in range(6, 11):
                photo(outdir, idx, s, items)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
