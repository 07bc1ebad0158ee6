#!/usr/bin/python3
"""Frame strips of the level's effects: ball breaks, bursts, skills, sparks.

Usage: level_effects.py OUTDIR  (writes NAME.svg and NAME.sprite.json files)

Every effect is a horizontal strip of equal frames, played once from left to
right (loops are noted). Particle layouts come from a fixed seed so the build is
reproducible.
"""
import json
import math
import os
import random
import sys


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def pts(seq):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in seq)


def ease_out(t, p=2.0):
    return 1.0 - (1.0 - t) ** p


def fade(t, start):
    """1 until start, then linearly to 0 at t = 1."""
    if t <= start:
        return 1.0
    return max(0.0, 1.0 - (t - start) / (1.0 - start))


def star(cx, cy, r_out, r_in, n, rot):
    out = []
    for i in range(2 * n):
        a = rot + math.pi * i / n
        r = r_out if i % 2 == 0 else r_in
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts(out)


class Strip:
    """Collects frames of one size into one SVG strip."""

    def __init__(self, frames, w, h, defs=""):
        self.frames, self.w, self.h = frames, w, h
        self.defs = defs
        self.body = []

    def frame(self, k, items):
        self.body.append('<g transform="translate(%d,0)">' % (k * self.w))
        self.body.append('<svg width="%d" height="%d" overflow="hidden">' % (self.w, self.h))
        self.body.extend(items)
        self.body.append('</svg></g>')

    def svg(self):
        W = self.w * self.frames
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (W, self.h, W, self.h, self.defs, "\n".join(self.body)))


GLOW = ('<filter id="glow" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="3.5"/></filter>'
        '<filter id="blur2" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="2"/></filter>'
        '<filter id="blur6" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>')

BREAK_COLOURS = {
    "red":    ("#ea3b3f", "#ffb0a0", "#8a0d1d"),
    "green":  ("#3fbf3c", "#c4f59a", "#145c1e"),
    "yellow": ("#ffc21f", "#fff3a8", "#b06200"),
    "violet": ("#9b4ee2", "#e2c2ff", "#42167c"),
    "blue":   ("#2f8ff0", "#b8e4ff", "#0e3a86"),
}


def shard_shape(rnd, size):
    n = rnd.choice([3, 4, 4, 5])
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.3, 0.3)
        r = size * rnd.uniform(0.6, 1.1)
        out.append((r * math.cos(a), r * math.sin(a)))
    return out


def place(shape, x, y, rot, sc):
    c, s = math.cos(rot), math.sin(rot)
    return [(x + sc * (u * c - v * s), y + sc * (u * s + v * c)) for u, v in shape]


# ---------------------------------------------------------------- ball breaks

def ball_break(base, light, dark, seed):
    n, S = 8, 192
    c = S / 2
    rnd = random.Random(seed)
    defs = GLOW + ('<radialGradient id="flash" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/>'
                   '<stop offset="0.45" stop-color="%s"/><stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (light, base))
    st = Strip(n, S, S, defs)
    shards = []
    for i in range(13):
        a = 2 * math.pi * i / 13 + rnd.uniform(-0.25, 0.25)
        shards.append((a, rnd.uniform(62, 88), shard_shape(rnd, rnd.uniform(9, 15)), rnd.uniform(0, 6.3),
                       rnd.uniform(-5, 5), rnd.choice([base, base, light])))
    sparks = [(rnd.uniform(0, 6.3), rnd.uniform(30, 80), rnd.uniform(0.15, 0.6)) for _ in range(7)]
    for k in range(n):
        t = k / float(n)
        it = []
        # flash and soft glow
        fr = 58 + 30 * ease_out(t)
        it.append('<circle cx="%s" cy="%s" r="%s" fill="url(#flash)" opacity="%s"/>' % (c, c, fmt(fr), fmt(0.95 * (1 - t) ** 2.2)))
        # shock ring
        rr = 50 + 42 * ease_out(t, 2.5)
        it.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>' % (
            c, c, fmt(rr), light, fmt(10 * (1 - t) + 1.5), fmt(0.9 * fade(t, 0.2))))
        it.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-width="%s" opacity="%s"/>' % (
            c, c, fmt(rr), fmt(3 * (1 - t) + 0.5), fmt(0.8 * fade(t, 0.1))))
        # shards
        for a, dist, shape, rot, spin, col in shards:
            d = 24 + (dist - 24) * ease_out(t, 2.2)
            x, y = c + d * math.cos(a), c + d * math.sin(a) + 14 * t * t
            sc = 1.0 - 0.45 * t
            p = place(shape, x, y, rot + spin * t, sc)
            op = fade(t, 0.55)
            if op > 0:
                it.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.6" stroke-linejoin="round" opacity="%s"/>' % (pts(p), col, dark, fmt(op)))
                hx, hy = p[0]
                it.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>' % (fmt(hx), fmt(hy), fmt(2 * sc), fmt(0.8 * op)))
        # twinkles
        for a, d, t0 in sparks:
            if t >= t0:
                u = (t - t0) / (1 - t0 + 1e-6)
                s = 9 * math.sin(math.pi * min(1.0, u * 1.2))
                if s > 0.5:
                    x, y = c + d * math.cos(a), c + d * math.sin(a)
                    it.append('<polygon points="%s" fill="#ffffff"/>' % star(x, y, s, s * 0.28, 4, 0))
        st.frame(k, it)
    return st.svg()


# ---------------------------------------------------------------- light ball explosion

def light_burst():
    n, S = 8, 256
    c = S / 2
    rnd = random.Random(11)
    defs = GLOW + ('<radialGradient id="core" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/>'
                   '<stop offset="0.4" stop-color="#fff3b0"/><stop offset="1" stop-color="#ffc23a" stop-opacity="0"/></radialGradient>'
                   '<linearGradient id="ray" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ffffff"/>'
                   '<stop offset="1" stop-color="#ffe27a" stop-opacity="0"/></linearGradient>')
    st = Strip(n, S, S, defs)
    rays = [(2 * math.pi * i / 12 + rnd.uniform(-0.1, 0.1), rnd.uniform(0.75, 1.0)) for i in range(12)]
    motes = [(rnd.uniform(0, 6.3), rnd.uniform(40, 118), rnd.uniform(2, 4.5)) for _ in range(26)]
    for k in range(n):
        t = k / float(n)
        it = []
        it.append('<circle cx="%s" cy="%s" r="%s" fill="url(#core)" opacity="%s"/>' % (c, c, fmt(60 + 60 * ease_out(t)), fmt(fade(t, 0.15))))
        for a, l in rays:
            ln = (60 + 70 * ease_out(t)) * l
            wd = 10 * (1 - t) + 2
            deg = math.degrees(a + 0.25 * t)
            it.append('<path d="M %s %s L %s %s L %s %s Z" fill="url(#ray)" opacity="%s" transform="rotate(%s %s %s)"/>' % (
                c, fmt(c - wd), fmt(c + ln), c, c, fmt(c + wd), fmt(0.9 * fade(t, 0.3)), fmt(deg), c, c))
        rr = 24 + 100 * ease_out(t, 2.2)
        it.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffd23a" stroke-width="%s" opacity="%s" filter="url(#glow)"/>' % (
            c, c, fmt(rr), fmt(16 * (1 - t) + 3), fmt(0.85 * fade(t, 0.25))))
        it.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-width="%s" opacity="%s"/>' % (
            c, c, fmt(rr), fmt(5 * (1 - t) + 1), fmt(fade(t, 0.2))))
        for a, d, s in motes:
            dd = d * (0.35 + 0.65 * ease_out(t))
            x, y = c + dd * math.cos(a), c + dd * math.sin(a)
            op = fade(t, 0.5)
            if op > 0:
                it.append('<polygon points="%s" fill="#fffbe0" opacity="%s"/>' % (star(x, y, s * 2, s * 0.5, 4, a), fmt(op)))
        st.frame(k, it)
    return st.svg()


# ---------------------------------------------------------------- fireworks

def fireworks():
    n, S = 8, 256
    rnd = random.Random(23)
    cols = ["#ff5a5f", "#58d64f", "#ffd23a", "#b070ff", "#46b4ff", "#ffffff"]
    st = Strip(n, S, S, GLOW)
    bursts = [(128, 120, 100, 0.0, 28), (64, 74, 52, 0.2, 14), (194, 84, 50, 0.32, 14)]
    parts = []
    for bx, by, R, t0, cnt in bursts:
        col0 = rnd.randrange(len(cols))
        for i in range(cnt):
            a = 2 * math.pi * i / cnt + rnd.uniform(-0.05, 0.05)
            parts.append((bx, by, R * rnd.uniform(0.85, 1.05), t0, a, cols[(col0 + i % 3) % len(cols)]))
    for k in range(n):
        t = k / float(n)
        it = []
        for bx, by, R, t0, cnt in bursts:
            u = (t - t0) / (1 - t0)
            if 0 <= u < 0.35:
                it.append('<circle cx="%d" cy="%d" r="%s" fill="#fff8d0" opacity="%s" filter="url(#blur6)"/>' % (bx, by, fmt(10 + 30 * u), fmt(1 - u / 0.35)))
        for bx, by, R, t0, a, col in parts:
            u = (t - t0) / (1 - t0)
            if u < 0:
                continue
            def pos(v):
                r = R * ease_out(v, 3.0)
                return bx + r * math.cos(a), by + r * math.sin(a) + 30 * v * v
            x, y = pos(u)
            xb, yb = pos(max(0.0, u - 0.22))
            op = fade(u, 0.55)
            if op <= 0:
                continue
            it.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="3.5" stroke-linecap="round" opacity="%s"/>' % (
                fmt(xb), fmt(yb), fmt(x), fmt(y), col, fmt(0.7 * op)))
            it.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s" filter="url(#blur2)"/>' % (fmt(x), fmt(y), fmt(7 * op + 2), col, fmt(op)))
            it.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (fmt(x), fmt(y), fmt(3.2 * op + 0.8), col, fmt(op)))
            it.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>' % (fmt(x), fmt(y), fmt(1.6 * op + 0.4), fmt(op)))
            if u > 0.55 and (int(a * 10) + k) % 3 == 0:
                it.append('<polygon points="%s" fill="#ffffff" opacity="%s"/>' % (star(x, y, 6, 1.5, 4, 0), fmt(op)))
        st.frame(k, it)
    return st.svg()


# ---------------------------------------------------------------- score spark flying to the pet (loops)

def power_spark():
    n, S = 4, 64
    c = S / 2
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="0.3" stop-color="#fff0a0" stop-opacity="0.9"/><stop offset="0.65" stop-color="#ffb43a" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#ff8a1f" stop-opacity="0"/></radialGradient>')
    st = Strip(n, S, S, defs)
    for k in range(n):
        t = k / float(n)
        p = 0.5 + 0.5 * math.cos(2 * math.pi * t)
        it = ['<circle cx="%s" cy="%s" r="%s" fill="url(#g)"/>' % (c, c, fmt(26 + 5 * p)),
              '<polygon points="%s" fill="#ffffff"/>' % star(c, c, 22 + 6 * p, 4, 4, math.pi / 4 * t),
              '<polygon points="%s" fill="#fff7c0" opacity="0.8"/>' % star(c, c, 13, 3, 4, math.pi / 4 + math.pi / 4 * t),
              '<circle cx="%s" cy="%s" r="6" fill="#ffffff"/>' % (c, c)]
        st.frame(k, it)
    return st.svg()


# ---------------------------------------------------------------- vines break

def vines_burst():
    n, S = 8, 192
    c = S / 2
    rnd = random.Random(31)
    defs = GLOW + ('<radialGradient id="puff" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#eaffc8" stop-opacity="0.9"/>'
                   '<stop offset="1" stop-color="#8fd45a" stop-opacity="0"/></radialGradient>'
                   '<radialGradient id="leaf" cx="0.3" cy="0.3" r="0.8"><stop offset="0" stop-color="#b8f06a"/><stop offset="1" stop-color="#2f8a2a"/></radialGradient>')
    st = Strip(n, S, S, defs)
    leaves = [(2 * math.pi * i / 9 + rnd.uniform(-0.2, 0.2), rnd.uniform(60, 86), rnd.uniform(0, 360), rnd.uniform(-400, 400), rnd.uniform(1.3, 1.8)) for i in range(10)]
    bits = [(rnd.uniform(0, 6.3), rnd.uniform(35, 70), rnd.uniform(0, 360), rnd.uniform(-300, 300)) for _ in range(6)]
    for k in range(n):
        t = k / float(n)
        it = ['<circle cx="%s" cy="%s" r="%s" fill="url(#puff)" opacity="%s"/>' % (c, c, fmt(56 + 30 * ease_out(t)), fmt(0.9 * (1 - t) ** 2))]
        rr = 48 + 40 * ease_out(t, 2.5)
        it.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#c8f58a" stroke-width="%s" opacity="%s"/>' % (c, c, fmt(rr), fmt(8 * (1 - t) + 1), fmt(0.8 * fade(t, 0.2))))
        for a, d, rot, spin in bits:
            dd = 24 + (d - 24) * ease_out(t)
            x, y = c + dd * math.cos(a), c + dd * math.sin(a) + 16 * t * t
            op = fade(t, 0.5)
            if op > 0:
                it.append('<path d="M -9 0 Q 0 -7 9 0" fill="none" stroke="#3b8a2a" stroke-width="5" stroke-linecap="round" opacity="%s" transform="translate(%s,%s) rotate(%s)"/>' % (
                    fmt(op), fmt(x), fmt(y), fmt(rot + spin * t)))
        for a, d, rot, spin, sc in leaves:
            dd = 22 + (d - 22) * ease_out(t, 2.2)
            x, y = c + dd * math.cos(a), c + dd * math.sin(a) + 20 * t * t
            op = fade(t, 0.6)
            if op > 0:
                it.append('<path d="M -10 0 Q 0 -9 11 0 Q 0 9 -10 0 Z" fill="url(#leaf)" stroke="#1f5a18" stroke-width="1.5" opacity="%s" '
                          'transform="translate(%s,%s) rotate(%s) scale(%s)"/>' % (fmt(op), fmt(x), fmt(y), fmt(rot + spin * t), fmt(sc * (1 - 0.3 * t))))
        st.frame(k, it)
    return st.svg()


# ---------------------------------------------------------------- lava burst

def fire_blob(cx, cy, r, t, rnd_phase, opacity, col_out="#ff5a12", col_in="#ffd23a"):
    """A ragged ball of fire: petals around a hot core."""
    out = []
    petals = []
    for i in range(14):
        a = 2 * math.pi * i / 14 + rnd_phase
        rr = r * (0.85 + 0.25 * math.sin(i * 2.7 + t * 9))
        petals.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    out.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" opacity="%s"/>' % (
        pts(petals), col_out, col_out, fmt(r * 0.35), fmt(opacity)))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (fmt(cx), fmt(cy), fmt(r * 0.62), col_in, fmt(opacity)))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="#fff8d0" opacity="%s"/>' % (fmt(cx), fmt(cy), fmt(r * 0.3), fmt(opacity)))
    return out


def lava_burst():
    n, S = 8, 192
    c = S / 2
    rnd = random.Random(41)
    st = Strip(n, S, S, GLOW)
    rocks = [(2 * math.pi * i / 8 + rnd.uniform(-0.3, 0.3), rnd.uniform(55, 86), shard_shape(rnd, rnd.uniform(7, 12)), rnd.uniform(0, 6), rnd.uniform(-4, 4)) for i in range(8)]
    drops = [(rnd.uniform(0, 6.3), rnd.uniform(40, 80), rnd.uniform(3, 6)) for _ in range(12)]
    smoke = [(rnd.uniform(0, 6.3), rnd.uniform(20, 50), rnd.uniform(14, 22)) for _ in range(6)]
    for k in range(n):
        t = k / float(n)
        it = []
        for a, d, r in smoke:
            if t > 0.2:
                u = (t - 0.2) / 0.8
                x, y = c + d * math.cos(a) * (0.8 + u), c + d * math.sin(a) * (0.8 + u) - 20 * u
                it.append('<circle cx="%s" cy="%s" r="%s" fill="#6a5a58" opacity="%s" filter="url(#blur2)"/>' % (fmt(x), fmt(y), fmt(r * (0.7 + 0.8 * u)), fmt(0.55 * (1 - u))))
        if t < 0.8:
            # the blast swells, then burns down to nothing
            r = 44 + 26 * ease_out(t / 0.3) if t < 0.3 else 70 * (1 - (t - 0.3) / 0.5) ** 0.8
            it.extend(fire_blob(c, c, r, t, 0.3, 1.0 if t < 0.5 else 1 - (t - 0.5) / 0.3))
        rr = 48 + 44 * ease_out(t, 2.5)
        it.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffb224" stroke-width="%s" opacity="%s"/>' % (c, c, fmt(rr), fmt(7 * (1 - t) + 1), fmt(0.8 * fade(t, 0.15))))
        for a, d, shape, rot, spin in rocks:
            dd = 10 + (d - 10) * ease_out(t, 2.2)
            x, y = c + dd * math.cos(a), c + dd * math.sin(a) + 22 * t * t
            op = fade(t, 0.6)
            if op > 0:
                p = place(shape, x, y, rot + spin * t, 1 - 0.3 * t)
                it.append('<polygon points="%s" fill="#3a1d16" stroke="#ff8a2a" stroke-width="2" stroke-linejoin="round" opacity="%s"/>' % (pts(p), fmt(op)))
        for a, d, r in drops:
            dd = 6 + d * ease_out(t, 1.8)
            x, y = c + dd * math.cos(a), c + dd * math.sin(a) + 40 * t * t
            op = fade(t, 0.5)
            if op > 0:
                it.append('<circle cx="%s" cy="%s" r="%s" fill="#ffb224" opacity="%s"/>' % (fmt(x), fmt(y), fmt(r * (1 - 0.5 * t)), fmt(op)))
                it.append('<circle cx="%s" cy="%s" r="%s" fill="#fff2a0" opacity="%s"/>' % (fmt(x - 1), fmt(y - 1), fmt(r * 0.4 * (1 - 0.5 * t)), fmt(op)))
        st.frame(k, it)
    return st.svg()


# ---------------------------------------------------------------- thunder arrow beam

def jag(rnd, x0, y0, x1, y1, step, amp):
    ln = math.hypot(x1 - x0, y1 - y0)
    n = max(2, int(ln / step))
    nx, ny = -(y1 - y0) / ln, (x1 - x0) / ln
    out = [(x0, y0)]
    for i in range(1, n):
        f = i / float(n)
        j = rnd.uniform(-amp, amp) * math.sin(math.pi * f) ** 0.3
        out.append((x0 + (x1 - x0) * f + nx * j, y0 + (y1 - y0) * f + ny * j))
    out.append((x1, y1))
    return out


def thunder_arrow():
    n, W, H = 3, 640, 96
    cy = H / 2
    st = Strip(n, W, H, GLOW + '<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a8cff" stop-opacity="0"/>'
               '<stop offset="0.5" stop-color="#7fe3ff" stop-opacity="0.45"/><stop offset="1" stop-color="#3a8cff" stop-opacity="0"/></linearGradient>')
    for k in range(n):
        rnd = random.Random(51 + k)
        it = ['<rect x="30" y="%s" width="%d" height="44" fill="url(#beam)"/>' % (fmt(cy - 22), W - 30)]
        main = jag(rnd, W - 6, cy, 46, cy, 22, 16)
        branches = []
        for _ in range(5):
            i = rnd.randrange(3, len(main) - 3)
            x, y = main[i]
            ex = x - rnd.uniform(30, 70)
            ey = y + rnd.choice([-1, 1]) * rnd.uniform(14, 30)
            branches.append(jag(rnd, x, y, ex, max(4, min(H - 4, ey)), 10, 5))
        for b in branches:
            it.append('<polyline points="%s" fill="none" stroke="#5fd4ff" stroke-width="5" stroke-linejoin="round" opacity="0.6" filter="url(#blur2)"/>' % pts(b))
            it.append('<polyline points="%s" fill="none" stroke="#e8fbff" stroke-width="1.8" stroke-linejoin="round"/>' % pts(b))
        it.append('<polyline points="%s" fill="none" stroke="#3aa8ff" stroke-width="16" stroke-linejoin="round" opacity="0.55" filter="url(#glow)"/>' % pts(main))
        it.append('<polyline points="%s" fill="none" stroke="#9ff0ff" stroke-width="7" stroke-linejoin="round"/>' % pts(main))
        it.append('<polyline points="%s" fill="none" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>' % pts(main))
        # arrow head at the far (leading) end, pointing along -x
        it.append('<circle cx="46" cy="%s" r="26" fill="#7fe3ff" opacity="0.5" filter="url(#glow)"/>' % fmt(cy))
        it.append('<path d="M 6 %s L 54 %s L 44 %s L 54 %s Z" fill="#fff9c4" stroke="#ffb300" stroke-width="3" stroke-linejoin="round"/>' % (
            fmt(cy), fmt(cy - 22), fmt(cy), fmt(cy + 22)))
        # flare where the bolt leaves the shooter
        it.append('<circle cx="%d" cy="%s" r="%s" fill="#bff4ff" opacity="0.8" filter="url(#glow)"/>' % (W - 16, fmt(cy), fmt(16 + 4 * k)))
        it.append('<polygon points="%s" fill="#ffffff"/>' % star(W - 16, cy, 20, 4, 4, 0.3 * k))
        st.frame(k, it)
    return st.svg()


# ---------------------------------------------------------------- wind skill (loops)

def wind_gust():
    n, S = 8, 256
    c = S / 2
    rnd = random.Random(61)
    defs = GLOW + ('<radialGradient id="eye" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#e8fbff" stop-opacity="0.55"/>'
                   '<stop offset="1" stop-color="#bff0ff" stop-opacity="0"/></radialGradient>'
                   '<radialGradient id="leaf" cx="0.3" cy="0.3" r="0.8"><stop offset="0" stop-color="#c8f07a"/><stop offset="1" stop-color="#4a9a2a"/></radialGradient>')
    st = Strip(n, S, S, defs)
    leaves = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(50, 110), rnd.uniform(0.8, 1.2)) for _ in range(6)]
    for k in range(n):
        t = k / float(n)
        it = ['<circle cx="%s" cy="%s" r="120" fill="url(#eye)"/>' % (c, c)]
        base = 2 * math.pi / 3 * t                 # three-fold swirl: one third of a turn per loop
        for arm in range(3):
            for layer, (r0, r1, w, op) in enumerate([(26, 118, 9, 0.35), (30, 108, 4.5, 0.75), (40, 96, 2, 0.95)]):
                a0 = base + arm * 2 * math.pi / 3 + layer * 0.35
                seq = []
                for i in range(24):
                    f = i / 23.0
                    a = a0 + f * 2.4
                    r = r0 + (r1 - r0) * f
                    seq.append((c + r * math.cos(a), c + r * math.sin(a)))
                it.append('<polyline points="%s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-linecap="round" opacity="%s"/>' % (pts(seq), fmt(w), fmt(op)))
        for a, r, sc in leaves:
            aa = a + 2 * math.pi / 3 * t
            x, y = c + r * math.cos(aa), c + r * math.sin(aa)
            it.append('<path d="M -9 0 Q 0 -8 10 0 Q 0 8 -9 0 Z" fill="url(#leaf)" stroke="#2f6a22" stroke-width="1.2" transform="translate(%s,%s) rotate(%s) scale(%s)"/>' % (
                fmt(x), fmt(y), fmt(math.degrees(aa) + 90 + 200 * t), fmt(sc)))
        st.frame(k, it)
    return st.svg()


# ---------------------------------------------------------------- meteor (loops) and its impact

def meteor():
    n, W, H = 4, 160, 320
    cx, cy = W / 2, H / 2
    defs = GLOW + ('<linearGradient id="tail" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff2a0"/>'
                   '<stop offset="0.3" stop-color="#ff9a1f"/><stop offset="0.75" stop-color="#ff3d1f" stop-opacity="0.5"/>'
                   '<stop offset="1" stop-color="#a01a10" stop-opacity="0"/></linearGradient>'
                   '<radialGradient id="rock" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#8a5a3a"/>'
                   '<stop offset="0.7" stop-color="#4a2a1a"/><stop offset="1" stop-color="#24120c"/></radialGradient>'
                   '<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5"><stop offset="0.4" stop-color="#ffcf5a" stop-opacity="0.8"/>'
                   '<stop offset="1" stop-color="#ff6a1f" stop-opacity="0"/></radialGradient>')
    st = Strip(n, W, H, defs)
    rock = []
    for i in range(11):
        a = 2 * math.pi * i / 11
        r = 30 + 4 * math.sin(i * 2.3)
        rock.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    for k in range(n):
        rnd = random.Random(71 + k)
        it = []
        # tail: flame tongues streaming down (behind the head, which flies towards +y / up)
        for j in range(5):
            off = (j - 2) * 9 + rnd.uniform(-3, 3)
            ln = 120 + rnd.uniform(0, 30) - abs(j - 2) * 18
            it.append('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="url(#tail)" opacity="%s"/>' % (
                fmt(cx + off - 24 + abs(j - 2) * 6), fmt(cy), fmt(cx + off - 10), fmt(cy + ln * 0.6), fmt(cx + off + rnd.uniform(-6, 6)), fmt(cy + ln),
                fmt(cx + off + 10), fmt(cy + ln * 0.6), fmt(cx + off + 24 - abs(j - 2) * 6), fmt(cy), fmt(0.6 + 0.1 * (2 - abs(j - 2)))))
        it.append('<circle cx="%s" cy="%s" r="58" fill="url(#halo)" filter="url(#glow)"/>' % (fmt(cx), fmt(cy - 4)))
        it.append('<polygon points="%s" fill="url(#rock)" stroke="#ff8a2a" stroke-width="3" stroke-linejoin="round"/>' % pts(rock))
        it.append('<path d="M %s %s L %s %s L %s %s M %s %s L %s %s" fill="none" stroke="#ffb224" stroke-width="3" stroke-linecap="round"/>' % (
            fmt(cx - 14), fmt(cy - 8), fmt(cx), fmt(cy + 2), fmt(cx + 6), fmt(cy + 18), fmt(cx), fmt(cy + 2), fmt(cx + 18), fmt(cy - 6)))
        it.append('<ellipse cx="%s" cy="%s" rx="10" ry="6" fill="#ffd7a0" opacity="0.5" transform="rotate(-30 %s %s)"/>' % (fmt(cx - 10), fmt(cy - 16), fmt(cx - 10), fmt(cy - 16)))
        # leading glow on the front
        it.append('<path d="M %s %s A 36 36 0 0 1 %s %s" fill="none" stroke="#fff2a0" stroke-width="%s" stroke-linecap="round" opacity="0.9"/>' % (
            fmt(cx - 28), fmt(cy - 18), fmt(cx + 28), fmt(cy - 18), fmt(4 + k % 2)))
        for _ in range(6):
            x = cx + rnd.uniform(-26, 26)
            y = cy + rnd.uniform(30, 140)
            it.append('<circle cx="%s" cy="%s" r="%s" fill="#ffe27a" opacity="%s"/>' % (fmt(x), fmt(y), fmt(rnd.uniform(1.5, 3.5)), fmt(rnd.uniform(0.5, 1))))
        st.frame(k, it)
    return st.svg()


def meteor_impact():
    n, S = 8, 256
    c = S / 2
    rnd = random.Random(81)
    defs = GLOW + ('<radialGradient id="scorch" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#2a1208" stop-opacity="0.7"/>'
                   '<stop offset="1" stop-color="#2a1208" stop-opacity="0"/></radialGradient>'
                   '<radialGradient id="flash" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/>'
                   '<stop offset="0.5" stop-color="#fff0a0"/><stop offset="1" stop-color="#ff9a1f" stop-opacity="0"/></radialGradient>')
    st = Strip(n, S, S, defs)
    rocks = [(2 * math.pi * i / 12 + rnd.uniform(-0.2, 0.2), rnd.uniform(80, 120), shard_shape(rnd, rnd.uniform(8, 14)), rnd.uniform(0, 6), rnd.uniform(-5, 5)) for i in range(12)]
    embers = [(rnd.uniform(0, 6.3), rnd.uniform(50, 118), rnd.uniform(2, 4)) for _ in range(20)]
    smoke = [(rnd.uniform(0, 6.3), rnd.uniform(30, 70), rnd.uniform(20, 30)) for _ in range(8)]
    for k in range(n):
        t = k / float(n)
        it = ['<circle cx="%s" cy="%s" r="%s" fill="url(#scorch)" opacity="%s"/>' % (c, c, fmt(70 + 20 * t), fmt(min(1.0, t * 3) * fade(t, 0.7)))]
        for a, d, r in smoke:
            if t > 0.25:
                u = (t - 0.25) / 0.75
                x, y = c + d * math.cos(a) * (0.7 + u), c + d * math.sin(a) * (0.7 + u) - 24 * u
                it.append('<circle cx="%s" cy="%s" r="%s" fill="#5a4a4a" opacity="%s" filter="url(#blur2)"/>' % (fmt(x), fmt(y), fmt(r * (0.6 + 0.8 * u)), fmt(0.5 * (1 - u))))
        if t < 0.3:
            it.append('<circle cx="%s" cy="%s" r="%s" fill="url(#flash)" opacity="%s"/>' % (c, c, fmt(60 + 120 * t), fmt(1 - t / 0.3)))
        if t < 0.85:
            r = 40 + 56 * ease_out(t / 0.35) if t < 0.35 else 96 * (1 - (t - 0.35) / 0.5) ** 0.8
            it.extend(fire_blob(c, c, r, t, 0.1, 1.0 if t < 0.55 else 1 - (t - 0.55) / 0.3))
        rr = 36 + 84 * ease_out(t, 2.5)
        it.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffe27a" stroke-width="%s" opacity="%s"/>' % (c, c, fmt(rr), fmt(12 * (1 - t) + 1), fmt(0.85 * fade(t, 0.2))))
        for a, d, shape, rot, spin in rocks:
            dd = 14 + (d - 14) * ease_out(t, 2.2)
            x, y = c + dd * math.cos(a), c + dd * math.sin(a) + 26 * t * t
            op = fade(t, 0.6)
            if op > 0:
                p = place(shape, x, y, rot + spin * t, 1 - 0.3 * t)
                it.append('<polygon points="%s" fill="#3a1d16" stroke="#ff8a2a" stroke-width="2" stroke-linejoin="round" opacity="%s"/>' % (pts(p), fmt(op)))
        for a, d, r in embers:
            dd = 10 + d * ease_out(t, 1.8)
            x, y = c + dd * math.cos(a), c + dd * math.sin(a) + 30 * t * t
            op = fade(t, 0.5)
            if op > 0:
                it.append('<circle cx="%s" cy="%s" r="%s" fill="#ffd23a" opacity="%s"/>' % (fmt(x), fmt(y), fmt(r), fmt(op)))
        st.frame(k, it)
    return st.svg()


# ---------------------------------------------------------------- end-hole swirl (loops)

def end_swirl():
    n, S = 8, 180
    c = S / 2
    st = Strip(n, S, S, GLOW)
    for k in range(n):
        t = k / float(n)
        it = []
        for arm in range(4):
            a0 = -(math.pi / 2) * t + arm * math.pi / 2   # a quarter turn per loop, inwards like a drain
            seq = []
            for i in range(30):
                f = i / 29.0
                a = a0 + f * 3.2
                r = 62 - 54 * f
                seq.append((c + r * math.cos(a), c + r * math.sin(a)))
            it.append('<polyline points="%s" fill="none" stroke="#9a6aff" stroke-width="7" stroke-linecap="round" opacity="0.45" filter="url(#blur2)"/>' % pts(seq))
            it.append('<polyline points="%s" fill="none" stroke="#d2b8ff" stroke-width="2" stroke-linecap="round" opacity="0.6"/>' % pts(seq))
        it.append('<circle cx="%s" cy="%s" r="14" fill="#05020a"/>' % (c, c))
        st.frame(k, it)
    return st.svg()


# ---------------------------------------------------------------- question shell opening

def wenhao_open():
    """The dark glass shell of a question ball cracks and falls away; the last frame is empty."""
    n, S = 8, 128
    c = S / 2
    rnd = random.Random(91)
    st = Strip(n, S, S, GLOW + '<linearGradient id="q" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6a8"/>'
               '<stop offset="1" stop-color="#ff9c1a"/></linearGradient>')
    pieces = []
    for i in range(8):
        a0 = 2 * math.pi * i / 8
        a1 = 2 * math.pi * (i + 1) / 8
        poly = [(0, 0)] + [(61 * math.cos(a0 + (a1 - a0) * j / 4.0), 61 * math.sin(a0 + (a1 - a0) * j / 4.0)) for j in range(5)]
        pieces.append((poly, (a0 + a1) / 2, rnd.uniform(-2, 2)))
    cracks = "M 64 64 L 40 30 L 30 12 M 64 64 L 100 44 L 118 40 M 64 64 L 70 104 L 62 124 M 64 64 L 22 76 M 64 64 L 96 96"
    for k in range(n):
        t = k / float(n - 1)
        it = []
        if k < 2:
            it.append('<circle cx="%s" cy="%s" r="61" fill="#2e1d66" opacity="0.7"/>' % (c, c))
            it.append('<circle cx="%s" cy="%s" r="59.5" fill="none" stroke="#c9a8ff" stroke-width="3" opacity="0.8"/>' % (c, c))
            if k == 1:
                it.append('<path d="%s" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.9"/>' % cracks)
        else:
            u = (k - 2) / float(n - 3)
            for poly, a, spin in pieces:
                d = 46 * u
                g = 30 * u * u
                x, y = c + d * math.cos(a), c + d * math.sin(a) + g
                ca, sa = math.cos(spin * u), math.sin(spin * u)
                p = [(x + (px * ca - py * sa) * (1 - 0.4 * u), y + (px * sa + py * ca) * (1 - 0.4 * u)) for px, py in poly]
                it.append('<polygon points="%s" fill="#2e1d66" stroke="#c9a8ff" stroke-width="2" stroke-linejoin="round" opacity="%s"/>' % (
                    pts(p), fmt(0.7 * (1 - u))))
        # the question mark pops up and away
        qs = 1.0 - 0.15 * t
        qo = 1.0 if t < 0.5 else max(0.0, 1 - (t - 0.5) / 0.5)
        if qo > 0:
            it.append('<g opacity="%s" transform="translate(%s,%s) scale(%s) translate(-64,-64)" fill="none" stroke-linecap="round" stroke-linejoin="round">' % (
                fmt(qo), c, fmt(c - 6 * t), fmt(qs)))
            it.append('<path d="M 44 46 Q 44 26 64 26 Q 86 26 86 45 Q 86 58 70 64 Q 64 67 64 78" stroke="#2a1f45" stroke-width="23"/>')
            it.append('<path d="M 44 46 Q 44 26 64 26 Q 86 26 86 45 Q 86 58 70 64 Q 64 67 64 78" stroke="#ffffff" stroke-width="18"/>')
            it.append('<path d="M 44 46 Q 44 26 64 26 Q 86 26 86 45 Q 86 58 70 64 Q 64 67 64 78" stroke="url(#q)" stroke-width="12"/>')
            it.append('<circle cx="64" cy="98" r="9" fill="url(#q)" stroke="#2a1f45" stroke-width="2.5"/></g>')
        if 2 <= k <= 5:
            for i in range(5):
                a = 2 * math.pi * i / 5 + k
                r = 30 + 8 * k
                it.append('<polygon points="%s" fill="#ffffff"/>' % star(c + r * math.cos(a), c + r * math.sin(a), 6, 1.6, 4, 0))
        st.frame(k, it)
    return st.svg()


# ---------------------------------------------------------------- flight trail of a shot ball

def shot_trail():
    """A soft streak that starts at the pivot and runs along +y (up in the picture)."""
    W, H = 128, 384
    c = W / 2
    defs = ('<linearGradient id="tr" x1="0" y1="1" x2="0" y2="0"><stop offset="0.5" stop-color="#ffffff" stop-opacity="0.85"/>'
            '<stop offset="0.62" stop-color="#fff6d0" stop-opacity="0.55"/><stop offset="1" stop-color="#ffe6a0" stop-opacity="0"/></linearGradient>'
            '<filter id="b" x="-50%" y="-10%" width="200%" height="120%"><feGaussianBlur stdDeviation="4"/></filter>')
    body = ('<path d="M %s %s Q %s %s %s 8 Q %s %s %s %s Z" fill="url(#tr)" filter="url(#b)"/>' % (
        fmt(c - 54), H / 2, fmt(c - 44), H * 0.28, fmt(c), fmt(c + 44), H * 0.28, fmt(c + 54), H / 2))
    body += ('<path d="M %s %s Q %s %s %s 30 Q %s %s %s %s Z" fill="#ffffff" opacity="0.6"/>' % (
        fmt(c - 22), H / 2, fmt(c - 14), H * 0.32, fmt(c), fmt(c + 14), H * 0.32, fmt(c + 22), H / 2))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>\n' % (W, H, W, H, defs, body))


def write(outdir, name, svg, sprite):
    with open(os.path.join(outdir, name + ".svg"), "w") as f:
        f.write(svg)
    with open(os.path.join(outdir, name + ".sprite.json"), "w") as f:
        json.dump(sprite, f)


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    for i, (name, (base, light, dark)) in enumerate(BREAK_COLOURS.items()):
        write(outdir, "fx_break_" + name, ball_break(base, light, dark, 100 + i),
              {"pivot": [0.5, 0.5], "ppu": 128, "frames": 8, "fps": 16})
    write(outdir, "fx_light_burst", light_burst(), {"pivot": [0.5, 0.5], "ppu": 64, "frames": 8, "fps": 16})
    write(outdir, "fx_fireworks", fireworks(), {"pivot": [0.5, 0.5], "ppu": 64, "frames": 8, "fps": 12})
    write(outdir, "fx_power_spark", power_spark(), {"pivot": [0.5, 0.5], "ppu": 100, "frames": 4, "fps": 16})
    write(outdir, "fx_vines_burst", vines_burst(), {"pivot": [0.5, 0.5], "ppu": 128, "frames": 8, "fps": 16})
    write(outdir, "fx_lava_burst", lava_burst(), {"pivot": [0.5, 0.5], "ppu": 128, "frames": 8, "fps": 16})
    write(outdir, "fx_thunder_arrow", thunder_arrow(), {"pivot": [1.0, 0.5], "ppu": 50, "frames": 3, "fps": 20})
    write(outdir, "fx_wind_gust", wind_gust(), {"pivot": [0.5, 0.5], "ppu": 64, "frames": 8, "fps": 16})
    write(outdir, "fx_meteor", meteor(), {"pivot": [0.5, 0.5], "ppu": 100, "frames": 4, "fps": 16})
    write(outdir, "fx_meteor_impact", meteor_impact(), {"pivot": [0.5, 0.5], "ppu": 64, "frames": 8, "fps": 14})
    write(outdir, "wenhao_open", wenhao_open(), {"pivot": [0.5, 0.5], "ppu": 128, "frames": 8, "fps": 8})
    write(outdir, "shot_trail", shot_trail(), {"pivot": [0.5, 0.5], "ppu": 128})
    write(outdir, "path_end_swirl", end_swirl(), {"pivot": [0.5, 0.5], "ppu": 100, "frames": 8, "fps": 10})


if __name__ == "__main__":
    main()
