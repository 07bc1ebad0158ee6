#!/usr/bin/python3
"""Level backgrounds game_bg_01 ... game_bg_09 and game_bg_10, 640 x 1136 (the whole world view).

Usage: level_backgrounds.py OUTDIR  (writes NAME.svg and NAME.sprite.json files)

One picture per chapter of twenty levels: beach, forest, swamp, desert, ruins,
then the ruins in four other lights for chapters that have no levels yet, and a
night sky for the endless level. The middle stays calm and low in contrast so
the chain reads on top; the detail sits towards the edges.
"""
import json
import math
import os
import random
import sys

W, H = 640, 1136


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def pts(seq):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in seq)


def star(cx, cy, r_out, r_in, n, rot):
    out = []
    for i in range(2 * n):
        a = rot + math.pi * i / n
        r = r_out if i % 2 == 0 else r_in
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts(out)


COMMON_DEFS = ('<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="18"/></filter>'
               '<filter id="soft6" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>'
               '<filter id="drop" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur in="SourceAlpha" stdDeviation="5"/>'
               '<feOffset dx="4" dy="8"/><feComponentTransfer><feFuncA type="linear" slope="0.3"/></feComponentTransfer>'
               '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
               '<radialGradient id="vig" cx="0.5" cy="0.5" r="0.75"><stop offset="0.55" stop-color="#000000" stop-opacity="0"/>'
               '<stop offset="1" stop-color="#000000" stop-opacity="0.32"/></radialGradient>')


def edge_spots(rnd, count, margin=150, gap=34):
    """Points near the left and right edges and the bottom, away from the middle and from each other."""
    out = []
    tries = 0
    while len(out) < count and tries < 5000:
        tries += 1
        x = rnd.uniform(-20, W + 20)
        y = rnd.uniform(120, H - 40)
        if not (min(x, W - x) < margin or y > H - 150):
            continue
        if all(math.hypot(x - px, y - py) > gap for px, py in out):
            out.append((x, y))
    return out


def blotches(rnd, n, colours, rmin, rmax, op):
    out = []
    for _ in range(n):
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s" filter="url(#soft)"/>' % (
            fmt(rnd.uniform(0, W)), fmt(rnd.uniform(0, H)), fmt(rnd.uniform(rmin, rmax)), fmt(rnd.uniform(rmin, rmax) * 0.7),
            rnd.choice(colours), fmt(op)))
    return out


def grain(rnd, n, colour, op, rmax=2.2):
    out = ['<g fill="%s" opacity="%s">' % (colour, fmt(op))]
    for _ in range(n):
        out.append('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(rnd.uniform(0, W)), fmt(rnd.uniform(0, H)), fmt(rnd.uniform(0.8, rmax))))
    out.append('</g>')
    return out


def svg(defs, items):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n<defs>%s%s</defs>\n%s\n'
            '<rect width="%d" height="%d" fill="url(#vig)"/>\n</svg>\n' % (W, H, W, H, COMMON_DEFS, defs, "\n".join(items), W, H))


def palm_top(x, y, r, rot, leaf, rib, op=1.0, shadow=False):
    """A palm crown seen from above: broad fronds around a trunk top."""
    out = ['<g transform="translate(%s,%s) rotate(%s)" opacity="%s"%s>' % (fmt(x), fmt(y), fmt(rot), fmt(op), "" if shadow else ' filter="url(#drop)"')]
    for i in range(7):
        a = 360.0 * i / 7
        out.append('<g transform="rotate(%s)">' % fmt(a))
        out.append('<path d="M 0 -6 Q %s %s %s %s Q %s %s 0 6 Z" fill="%s"/>' % (
            fmt(r * 0.45), fmt(-r * 0.32), fmt(r), fmt(r * 0.12), fmt(r * 0.5), fmt(r * 0.22), leaf))
        if not shadow:
            out.append('<path d="M 4 0 Q %s %s %s %s" fill="none" stroke="%s" stroke-width="2" opacity="0.8"/>' % (
                fmt(r * 0.5), fmt(-r * 0.06), fmt(r * 0.95), fmt(r * 0.1), rib))
            for j in range(1, 5):
                f = j / 5.0
                out.append('<path d="M %s %s l %s %s" stroke="%s" stroke-width="1.5" opacity="0.6"/>' % (
                    fmt(r * f), fmt(-r * 0.05 * (1 - f) + r * 0.04 * f), fmt(r * 0.06), fmt(r * 0.14), rib))
        out.append('</g>')
    if not shadow:
        out.append('<circle cx="0" cy="0" r="%s" fill="#8a5a2a" stroke="#5a3a1a" stroke-width="2"/>' % fmt(r * 0.12))
    out.append('</g>')
    return out


# ---------------------------------------------------------------- 01 beach

def beach():
    rnd = random.Random(1)
    defs = ('<linearGradient id="sand" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fbe9bd"/>'
            '<stop offset="1" stop-color="#efcf92"/></linearGradient>'
            '<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2fb6d8"/>'
            '<stop offset="1" stop-color="#7fe0e8"/></linearGradient>'
            '<radialGradient id="shell" cx="0.5" cy="0.9" r="0.9"><stop offset="0" stop-color="#fff4ec"/><stop offset="1" stop-color="#f2a8a0"/></radialGradient>')
    it = ['<rect width="%d" height="%d" fill="url(#sand)"/>' % (W, H)]
    it += blotches(rnd, 14, ["#ffffff", "#e8c07a"], 80, 180, 0.22)
    # sea along the top with a foamy edge
    wave = [(0, 0), (W, 0)]
    edge = []
    for i in range(33):
        x = W - i * W / 32.0
        edge.append((x, 196 + 12 * math.sin(i * 0.9) + 6 * math.sin(i * 2.3)))
    it.append('<polygon points="%s" fill="url(#sea)"/>' % pts(wave + edge))
    it.append('<polyline points="%s" fill="none" stroke="#ffffff" stroke-width="10" stroke-linejoin="round" opacity="0.85"/>' % pts(edge))
    it.append('<polyline points="%s" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.5" transform="translate(0,22)"/>' % pts(edge))
    it.append('<polyline points="%s" fill="none" stroke="#e3c48a" stroke-width="18" opacity="0.35" transform="translate(0,40)" filter="url(#soft6)"/>' % pts(edge))
    for i in range(5):
        y = 40 + i * 30
        it.append('<path d="M %d %d q 20 -8 40 0 q 20 8 40 0" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.45"/>' % (
            rnd.randrange(20, 520), y))
    # sand ripples, faint
    for i in range(26):
        x, y = rnd.uniform(-40, W), rnd.uniform(260, H)
        it.append('<path d="M %s %s q 30 -10 60 0 q 30 10 60 0" fill="none" stroke="#d9b26e" stroke-width="2.5" stroke-linecap="round" opacity="0.28"/>' % (fmt(x), fmt(y)))
    it += grain(rnd, 500, "#c79a52", 0.25)
    it += grain(rnd, 200, "#ffffff", 0.4, 1.6)
    # palm shadows in the lower corners
    it += palm_top(-10, H - 90, 190, 10, "#5a4a22", "", 0.17, shadow=True)
    it += palm_top(W + 20, H - 260, 170, 40, "#5a4a22", "", 0.15, shadow=True)
    # shells, starfish, pebbles at the edges
    for (x, y) in edge_spots(rnd, 16, 110):
        kind = rnd.random()
        if kind < 0.35:
            it.append('<g filter="url(#drop)"><polygon points="%s" fill="#ff8a6a" stroke="#c85a3a" stroke-width="2.5" stroke-linejoin="round"/></g>' % star(x, y, 20, 9, 5, rnd.uniform(0, 6)))
            it.append('<g fill="#ffd0b0">%s</g>' % "".join('<circle cx="%s" cy="%s" r="1.8"/>' % (fmt(x + 9 * math.cos(a)), fmt(y + 9 * math.sin(a))) for a in [rnd.uniform(0, 6.3) for _ in range(4)]))
        elif kind < 0.7:
            a = rnd.uniform(-40, 40)
            it.append('<g transform="translate(%s,%s) rotate(%s)" filter="url(#drop)"><path d="M 0 10 L -18 -8 Q 0 -22 18 -8 Z" fill="url(#shell)" stroke="#c87a70" stroke-width="2"/>'
                      '<path d="M 0 10 L -9 -14 M 0 10 L 0 -16 M 0 10 L 9 -14" stroke="#c87a70" stroke-width="1.5"/></g>' % (fmt(x), fmt(y), fmt(a)))
        else:
            it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#cfc2b0" stroke="#9a8a78" stroke-width="1.5" filter="url(#drop)"/>' % (
                fmt(x), fmt(y), fmt(rnd.uniform(7, 13)), fmt(rnd.uniform(5, 9))))
    return svg(defs, it)


# ---------------------------------------------------------------- 02 forest

def flower(x, y, r, petal, centre):
    out = []
    for i in range(5):
        a = 2 * math.pi * i / 5
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x + r * math.cos(a)), fmt(y + r * math.sin(a)), fmt(r * 0.8), petal))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x), fmt(y), fmt(r * 0.6), centre))
    return out


def bush(rnd, x, y, s, dark, mid, light):
    out = ['<g filter="url(#drop)">']
    for i in range(7):
        a = 2 * math.pi * i / 7
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x + s * 0.6 * math.cos(a)), fmt(y + s * 0.5 * math.sin(a)), fmt(s * rnd.uniform(0.5, 0.65)), dark))
    out.append('</g>')
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x + s * 0.45 * math.cos(a) - 4), fmt(y + s * 0.38 * math.sin(a) - 6), fmt(s * 0.42), mid))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.8"/>' % (fmt(x - s * 0.2), fmt(y - s * 0.3), fmt(s * 0.3), light))
    return out


def forest():
    rnd = random.Random(2)
    defs = ('<linearGradient id="grass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a8dc7e"/>'
            '<stop offset="1" stop-color="#74bc5e"/></linearGradient>')
    it = ['<rect width="%d" height="%d" fill="url(#grass)"/>' % (W, H)]
    it += blotches(rnd, 18, ["#d8f5a0", "#5aa048", "#c2ec8e"], 70, 160, 0.3)
    # dappled light
    for _ in range(24):
        it.append('<circle cx="%s" cy="%s" r="%s" fill="#fffbd0" opacity="0.12" filter="url(#soft6)"/>' % (
            fmt(rnd.uniform(0, W)), fmt(rnd.uniform(0, H)), fmt(rnd.uniform(18, 46))))
    # grass tufts, faint
    for _ in range(70):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        it.append('<path d="M %s %s l -4 -12 M %s %s l 0 -15 M %s %s l 5 -11" stroke="#4e9a3e" stroke-width="2.2" stroke-linecap="round" opacity="0.35"/>' % (
            fmt(x), fmt(y), fmt(x + 3), fmt(y), fmt(x + 6), fmt(y)))
    it += grain(rnd, 300, "#4e9a3e", 0.18)
    # bushes and flowers at the edges
    for (x, y) in edge_spots(rnd, 9, 80, 80):
        it += bush(rnd, x, y, rnd.uniform(40, 62), "#3f8a36", "#56a844", "#8fd46a")
    for (x, y) in edge_spots(rnd, 22, 130):
        col = rnd.choice(["#ffffff", "#ffd0e0", "#fff0a0", "#d8c0ff"])
        it += flower(x, y, rnd.uniform(4, 7), col, "#ffb020")
    # mushrooms in corners
    for (x, y, s) in ((56, H - 90, 1.0), (96, H - 60, 0.7), (W - 70, 230, 0.9), (W - 40, 270, 0.6)):
        it.append('<g transform="translate(%s,%s) scale(%s)" filter="url(#drop)"><rect x="-8" y="0" width="16" height="22" rx="6" fill="#fff4e0" stroke="#b89a70" stroke-width="2"/>'
                  '<path d="M -30 4 Q -28 -30 0 -30 Q 28 -30 30 4 Z" fill="#f24a4a" stroke="#a82a2a" stroke-width="2.5"/>'
                  '<circle cx="-12" cy="-12" r="5" fill="#ffffff"/><circle cx="10" cy="-18" r="4" fill="#ffffff"/><circle cx="16" cy="-4" r="3.5" fill="#ffffff"/></g>' % (fmt(x), fmt(y), fmt(s)))
    # fireflies
    for _ in range(14):
        x, y = rnd.choice(edge_spots(rnd, 1, 170))
        it.append('<circle cx="%s" cy="%s" r="6" fill="#fff8a0" opacity="0.35" filter="url(#soft6)"/><circle cx="%s" cy="%s" r="2" fill="#ffffe0"/>' % (fmt(x), fmt(y), fmt(x), fmt(y)))
    return svg(defs, it)


# ---------------------------------------------------------------- 03 swamp

def swamp():
    rnd = random.Random(3)
    defs = ('<linearGradient id="water" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6fb8a4"/>'
            '<stop offset="1" stop-color="#3f8a80"/></linearGradient>'
            '<radialGradient id="pad" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#9ee07a"/><stop offset="1" stop-color="#3f9a44"/></radialGradient>')
    it = ['<rect width="%d" height="%d" fill="url(#water)"/>' % (W, H)]
    it += blotches(rnd, 16, ["#9fe0c8", "#2f6a66", "#7fd0b8"], 80, 200, 0.3)
    for _ in range(16):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(20, 50)
        it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="#d8fff0" stroke-width="2" opacity="0.22"/>' % (fmt(x), fmt(y), fmt(r), fmt(r * 0.45)))
        it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="#d8fff0" stroke-width="1.5" opacity="0.14"/>' % (fmt(x), fmt(y), fmt(r * 1.6), fmt(r * 0.72)))
    # lily pads and lotus at the edges
    for (x, y) in edge_spots(rnd, 16, 120, 70):
        r = rnd.uniform(22, 40)
        a = rnd.uniform(0, 360)
        c0, s0 = r * math.cos(0.32), r * math.sin(0.32)
        it.append('<g transform="translate(%s,%s) rotate(%s)" filter="url(#drop)"><path d="M 0 0 L %s %s A %s %s 0 1 0 %s %s Z" fill="url(#pad)" stroke="#2a6a30" stroke-width="2" stroke-linejoin="round"/>'
                  '<path d="M 0 0 L %s %s M 0 0 L %s %s M 0 0 L %s %s" stroke="#2a6a30" stroke-width="1.2" opacity="0.45"/></g>' % (
                      fmt(x), fmt(y), fmt(a), fmt(c0), fmt(-s0), fmt(r), fmt(r), fmt(c0), fmt(s0),
                      fmt(-r * 0.85), 0, fmt(-r * 0.3), fmt(r * 0.8), fmt(-r * 0.3), fmt(-r * 0.8)))
        if rnd.random() < 0.35:
            for i in range(6):
                ang = 60 * i + rnd.uniform(-8, 8)
                it.append('<ellipse cx="%s" cy="%s" rx="6" ry="13" fill="#ffc0d8" stroke="#e07aa0" stroke-width="1.5" transform="rotate(%s %s %s)"/>' % (
                    fmt(x), fmt(y - 10), fmt(ang), fmt(x), fmt(y)))
            it.append('<circle cx="%s" cy="%s" r="5" fill="#ffe04a"/>' % (fmt(x), fmt(y)))
    # reeds along the sides
    for side in (0, 1):
        for _ in range(16):
            x = rnd.uniform(-10, 40) if side == 0 else rnd.uniform(W - 40, W + 10)
            y = rnd.uniform(200, H)
            h = rnd.uniform(50, 90)
            lean = rnd.uniform(-14, 14)
            it.append('<path d="M %s %s q %s %s %s %s" fill="none" stroke="#3a6a2a" stroke-width="4" stroke-linecap="round" opacity="0.8"/>' % (
                fmt(x), fmt(y), fmt(lean * 0.3), fmt(-h * 0.5), fmt(lean), fmt(-h)))
            if rnd.random() < 0.5:
                it.append('<rect x="%s" y="%s" width="7" height="20" rx="3.5" fill="#8a5a2a" transform="rotate(%s %s %s)"/>' % (
                    fmt(x + lean - 3.5), fmt(y - h - 10), fmt(lean * 0.6), fmt(x + lean), fmt(y - h)))
    # drifting mist
    for _ in range(6):
        it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="40" fill="#ffffff" opacity="0.12" filter="url(#soft)"/>' % (
            fmt(rnd.uniform(0, W)), fmt(rnd.uniform(100, H)), fmt(rnd.uniform(150, 260))))
    return svg(defs, it)


# ---------------------------------------------------------------- 04 desert

def cactus(x, y, s):
    """A small cactus standing on the sand, with its shadow."""
    return ('<g transform="translate(%s,%s) scale(%s)">'
            '<ellipse cx="10" cy="2" rx="30" ry="8" fill="#8a5a2a" opacity="0.25"/>'
            '<path d="M -12 0 L -12 -56 Q -12 -70 0 -70 Q 12 -70 12 -56 L 12 0 Z" fill="#5ab04a" stroke="#2f6a2a" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M -12 -26 L -22 -26 Q -30 -26 -30 -34 L -30 -46 Q -30 -52 -25 -52 Q -20 -52 -20 -46 L -20 -36 L -12 -36" fill="#5ab04a" stroke="#2f6a2a" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M 12 -34 L 20 -34 L 20 -50 Q 20 -56 25 -56 Q 30 -56 30 -50 L 30 -32 Q 30 -24 22 -24 L 12 -24" fill="#5ab04a" stroke="#2f6a2a" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M -4 -64 L -4 -4 M 4 -64 L 4 -4" stroke="#2f6a2a" stroke-width="1.5" opacity="0.5"/>'
            '<path d="M -8 -60 L -8 -10" stroke="#b8f08a" stroke-width="2.5" opacity="0.6" stroke-linecap="round"/>'
            '<circle cx="0" cy="-72" r="6" fill="#ff7aa0" stroke="#c04a70" stroke-width="1.5"/><circle cx="0" cy="-72" r="2.2" fill="#ffe04a"/></g>' % (fmt(x), fmt(y), fmt(s)))


def desert():
    rnd = random.Random(4)
    defs = ('<linearGradient id="sand" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fbd894"/>'
            '<stop offset="1" stop-color="#eab46a"/></linearGradient>')
    it = ['<rect width="%d" height="%d" fill="url(#sand)"/>' % (W, H)]
    # soft dunes: wide light and shade bands
    for i in range(7):
        y = 80 + i * 170 + rnd.uniform(-30, 30)
        d = "M -50 %s C 150 %s 350 %s 700 %s L 700 %s C 350 %s 150 %s -50 %s Z" % (
            fmt(y), fmt(y - 60), fmt(y + 50), fmt(y - 20), fmt(y + 60), fmt(y + 110), fmt(y), fmt(y + 60))
        it.append('<path d="%s" fill="%s" opacity="0.22" filter="url(#soft6)"/>' % (d, "#fff0c0" if i % 2 == 0 else "#d89a50"))
    for _ in range(30):
        x, y = rnd.uniform(-40, W), rnd.uniform(0, H)
        it.append('<path d="M %s %s q 40 -12 80 0 q 40 12 80 0" fill="none" stroke="#c98a40" stroke-width="2.5" stroke-linecap="round" opacity="0.25"/>' % (fmt(x), fmt(y)))
    it += grain(rnd, 500, "#b87a30", 0.22)
    it += grain(rnd, 200, "#fff6d8", 0.35, 1.6)
    for (x, y) in edge_spots(rnd, 7, 90, 90):
        it.append(cactus(x, y, rnd.uniform(0.7, 1.0)))
    for (x, y) in edge_spots(rnd, 12, 120):
        rx = rnd.uniform(12, 26)
        it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#c89a6a" stroke="#8a6040" stroke-width="2" filter="url(#drop)"/>' % (fmt(x), fmt(y), fmt(rx), fmt(rx * 0.7)))
        it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#e8c49a" opacity="0.7"/>' % (fmt(x - rx * 0.25), fmt(y - rx * 0.2), fmt(rx * 0.45), fmt(rx * 0.25)))
    # oasis pool in a lower corner
    it.append('<ellipse cx="70" cy="%d" rx="110" ry="60" fill="#3fb6c8" stroke="#e8d4a0" stroke-width="10" filter="url(#drop)"/>' % (H - 70))
    it.append('<ellipse cx="50" cy="%d" rx="50" ry="14" fill="#ffffff" opacity="0.35"/>' % (H - 90))
    it += palm_top(30, H - 160, 110, 15, "#4f9a3e", "#2f6a2a")
    return svg(defs, it)


# ---------------------------------------------------------------- 05-09 ruins

RUINS = {
    "day":    ("#e4d8c0", "#cbbd9e", "#9a8a6a", "#ffffff", "#6a9a4a"),
    "amber":  ("#f0c890", "#d8a468", "#9a6a3a", "#fff0d0", "#7a8a3a"),
    "jade":   ("#c8e0cc", "#a4c8aa", "#5a8a68", "#f0fff0", "#3a8a4a"),
    "moon":   ("#a8b4d8", "#8894c0", "#4a5488", "#e0e8ff", "#4a7a6a"),
    "rose":   ("#ecc4bc", "#d4a098", "#94605a", "#fff0ec", "#6a8a4a"),
}


def ruins(key, seed):
    base, mid, dark, light, moss = RUINS[key]
    rnd = random.Random(seed)
    defs = ('<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            '<radialGradient id="col" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>' % (
                base, mid, light, mid))
    it = ['<rect width="%d" height="%d" fill="url(#floor)"/>' % (W, H)]
    # big flagstones with faint joints and small tone changes
    T = 128
    for row in range(H // T + 2):
        off = (row % 2) * T / 2
        for col in range(-1, W // T + 2):
            x, y = col * T + off, row * T - 40
            tone = rnd.choice([light, mid, dark])
            it.append('<rect x="%s" y="%s" width="%d" height="%d" fill="%s" opacity="%s"/>' % (fmt(x), fmt(y), T, T, tone, fmt(rnd.uniform(0.04, 0.1))))
            it.append('<rect x="%s" y="%s" width="%d" height="%d" rx="6" fill="none" stroke="%s" stroke-width="2.5" opacity="0.22"/>' % (
                fmt(x + 2), fmt(y + 2), T - 4, T - 4, dark))
            it.append('<path d="M %s %s l %d 0" stroke="%s" stroke-width="2" opacity="0.25"/>' % (fmt(x + 8), fmt(y + 6), T - 16, light))
    it += blotches(rnd, 14, [light, dark, mid], 80, 180, 0.22)
    # cracks
    for _ in range(10):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        seq = [(x, y)]
        for i in range(4):
            x += rnd.uniform(-18, 18)
            y += rnd.uniform(10, 24)
            seq.append((x, y))
        it.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.3"/>' % (pts(seq), dark))
    it += grain(rnd, 350, dark, 0.15)
    # broken column stumps and rubble at the edges, moss patches
    for (x, y) in edge_spots(rnd, 6, 70, 110):
        r = rnd.uniform(30, 44)
        it.append('<g filter="url(#drop)"><circle cx="%s" cy="%s" r="%s" fill="url(#col)" stroke="%s" stroke-width="3"/></g>' % (fmt(x), fmt(y), fmt(r), dark))
        for i in range(10):
            a = 2 * math.pi * i / 10
            it.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2" opacity="0.4"/>' % (
                fmt(x + r * 0.55 * math.cos(a)), fmt(y + r * 0.55 * math.sin(a)), fmt(x + r * 0.95 * math.cos(a)), fmt(y + r * 0.95 * math.sin(a)), dark))
        it.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.4"/>' % (fmt(x), fmt(y), fmt(r * 0.5), dark))
        it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.7"/>' % (fmt(x + r * 0.4), fmt(y + r * 0.5), fmt(r * 0.5), fmt(r * 0.25), moss))
    for (x, y) in edge_spots(rnd, 14, 110):
        s = rnd.uniform(8, 18)
        poly = [(x + s * math.cos(a) * rnd.uniform(0.7, 1.1), y + s * math.sin(a) * rnd.uniform(0.7, 1.1)) for a in [i * 2 * math.pi / 6 for i in range(6)]]
        it.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="2" filter="url(#drop)"/>' % (pts(poly), mid, dark))
    for (x, y) in edge_spots(rnd, 10, 120):
        it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.35" filter="url(#soft6)"/>' % (fmt(x), fmt(y), fmt(rnd.uniform(20, 40)), fmt(rnd.uniform(12, 24)), moss))
    # vines creeping in from the corners
    for (x0, y0, sx) in ((0, 160, 1), (W, H - 260, -1)):
        seq = [(x0, y0)]
        for i in range(1, 8):
            seq.append((x0 + sx * (i * 16 + 10 * math.sin(i)), y0 + i * 22))
        it.append('<polyline points="%s" fill="none" stroke="#3a6a2a" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % pts(seq))
        for (x, y) in seq[1:]:
            it.append('<path d="M 0 0 Q 8 -9 18 0 Q 8 9 0 0 Z" fill="%s" stroke="#2a5a20" stroke-width="1.2" transform="translate(%s,%s) rotate(%s)"/>' % (
                moss, fmt(x), fmt(y), fmt(rnd.uniform(0, 360))))
    return svg(defs, it)


# ---------------------------------------------------------------- 10 night sky (endless)

def night():
    rnd = random.Random(10)
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1c1450"/>'
            '<stop offset="0.6" stop-color="#2a2370"/><stop offset="1" stop-color="#3a2a80"/></linearGradient>'
            '<radialGradient id="planet" cx="0.35" cy="0.3" r="0.75"><stop offset="0" stop-color="#ffd0a0"/>'
            '<stop offset="0.7" stop-color="#e0787a"/><stop offset="1" stop-color="#8a3a6a"/></radialGradient>'
            '<radialGradient id="moon" cx="0.35" cy="0.3" r="0.75"><stop offset="0" stop-color="#f4f6ff"/>'
            '<stop offset="1" stop-color="#a8b0e0"/></radialGradient>')
    it = ['<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H)]
    it += blotches(rnd, 10, ["#6a3ab0", "#2a6ab0", "#a04a9a"], 120, 240, 0.35)
    for _ in range(220):
        r = rnd.uniform(0.6, 1.8)
        it.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>' % (fmt(rnd.uniform(0, W)), fmt(rnd.uniform(0, H)), fmt(r), fmt(rnd.uniform(0.3, 0.9))))
    for (x, y) in edge_spots(rnd, 12, 140):
        s = rnd.uniform(4, 8)
        it.append('<polygon points="%s" fill="#fff8d0" opacity="0.9"/>' % star(x, y, s, s * 0.3, 4, 0))
    it.append('<g filter="url(#drop)"><circle cx="%d" cy="%d" r="52" fill="url(#planet)"/></g>' % (W - 40, H - 200))
    it.append('<ellipse cx="%d" cy="%d" rx="86" ry="16" fill="none" stroke="#ffd8a0" stroke-width="5" opacity="0.7" transform="rotate(-18 %d %d)"/>' % (W - 40, H - 200, W - 40, H - 200))
    it.append('<circle cx="40" cy="230" r="34" fill="url(#moon)"/><circle cx="30" cy="222" r="6" fill="#9aa2d0" opacity="0.5"/><circle cx="52" cy="244" r="4" fill="#9aa2d0" opacity="0.5"/>')
    return svg(defs, it)


def write(outdir, name, text):
    with open(os.path.join(outdir, name + ".svg"), "w") as f:
        f.write(text)
    with open(os.path.join(outdir, name + ".sprite.json"), "w") as f:
        json.dump({"pivot": [0.5, 0.5], "ppu": 100}, f)


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    write(outdir, "game_bg_01", beach())
    write(outdir, "game_bg_02", forest())
    write(outdir, "game_bg_03", swamp())
    write(outdir, "game_bg_04", desert())
    write(outdir, "game_bg_05", ruins("day", 5))
    write(outdir, "game_bg_06", ruins("amber", 6))
    write(outdir, "game_bg_07", ruins("jade", 7))
    write(outdir, "game_bg_08", ruins("moon", 8))
    write(outdir, "game_bg_09", ruins("rose", 9))
    write(outdir, "game_bg_10", night())


if __name__ == "__main__":
    main()
