#!/usr/bin/python3
"""Rolling chain-ball strips and the small ball-borne animations.

Usage: level_balls.py OUTDIR  (writes NAME.svg and NAME.sprite.json files)

Each ball strip is 16 frames of 128 px. Every frame shows the same sphere, its
surface pattern turned a little further about the sprite's y axis, so stepping
through the frames makes the ball roll along the sprite's x axis. The shading is
round-symmetric on purpose: the picture is turned along the path, so a baked
directional highlight would swing around on curves; the fixed highlight lives in
the separate "ball_gloss" overlay instead.

Frame order: frame k shows the surface turned by -k/16 of a pattern period, so
counting the frames DOWN rolls the ball towards +x (the direction the picture
faces while the chain moves forward, when the texture offset decreases).
"""
import json
import math
import os
import sys

FRAMES = 16
SIZE = 128
R = 61.0          # drawn radius; a little under 64 so neighbours read apart
C = SIZE / 2.0

# colour name -> (base, light tint, dark shade, pattern ink, symbol)
PALETTE = {
    "red":    ("#ea3b3f", "#ff9d8c", "#8a0d1d", "#fff1e6", "dot"),
    "green":  ("#3fbf3c", "#b4f27e", "#145c1e", "#f4ffe6", "diamond"),
    "yellow": ("#ffc21f", "#fff0a0", "#b06200", "#fffbe8", "star"),
    "violet": ("#9b4ee2", "#dcb4ff", "#42167c", "#fbf2ff", "heart"),
    "blue":   ("#2f8ff0", "#a9dcff", "#0e3a86", "#effaff", "ring"),
    "grey":   ("#a7b0ba", "#eef2f6", "#4c5561", "#ffffff", "dot"),
}

# Pattern spots over one half turn (the pattern repeats every 180 degrees):
# (longitude deg, latitude deg, size rad, spin deg)
SPOTS = [
    (45, 0, 0.34, 0),
    (90, 48, 0.24, 20),
    (90, -48, 0.24, -20),
    (135, 0, 0.34, 0),
    (112, 74, 0.16, 0),
    (68, -74, 0.16, 0),
]
BAND_HALF = math.radians(11)     # half width of the two meridian bands
PERIOD = math.pi


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def sphere_point(lon, lat):
    return (math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon))


def rot_y(p, a):
    x, y, z = p
    ca, sa = math.cos(a), math.sin(a)
    return (x * ca + z * sa, y, -x * sa + z * ca)


def norm(p):
    l = math.sqrt(sum(c * c for c in p))
    return tuple(c / l for c in p)


def project(p):
    """Orthographic view of the front hemisphere; points behind slide onto the rim."""
    x, y, z = p
    if z < 0:
        l = math.hypot(x, y) or 1.0
        x, y = x / l, y / l
    return (C + x * R, C - y * R)


def symbol_outline(kind, size, spin):
    """Outline of a surface symbol in tangent-plane radians."""
    pts = []
    n = 40
    if kind == "dot":
        for i in range(n):
            a = 2 * math.pi * i / n
            pts.append((size * math.cos(a), size * math.sin(a)))
    elif kind == "ring":
        # drawn as a thick dot; the hole is punched with a second, smaller dot
        for i in range(n):
            a = 2 * math.pi * i / n
            pts.append((size * math.cos(a), size * math.sin(a)))
    elif kind == "diamond":
        for i in range(4):
            a = math.pi / 2 * i
            r = size * (1.15 if i % 2 == 0 else 0.8)
            pts.append((r * math.cos(a), r * math.sin(a)))
    elif kind == "star":
        for i in range(10):
            a = math.pi / 2 + math.pi / 5 * i
            r = size * (1.15 if i % 2 == 0 else 0.5)
            pts.append((r * math.cos(a), r * math.sin(a)))
    elif kind == "heart":
        for i in range(n):
            t = 2 * math.pi * i / n
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((x / 16.0 * size, (y + 2) / 16.0 * size))
    s = math.radians(spin)
    cs, sn = math.cos(s), math.sin(s)
    return [(u * cs - v * sn, u * sn + v * cs) for u, v in pts]


def spot_path(lon, lat, outline, turn):
    c = sphere_point(lon, lat)
    e1 = (math.cos(lon), 0.0, -math.sin(lon))                       # east
    e2 = (-math.sin(lat) * math.sin(lon), math.cos(lat), -math.sin(lat) * math.cos(lon))  # north
    pts3 = []
    for u, v in outline:
        p = norm(tuple(c[i] + u * e1[i] + v * e2[i] for i in range(3)))
        pts3.append(rot_y(p, turn))
    if all(p[2] < 0 for p in pts3):
        return None
    pts = [project(p) for p in pts3]
    return "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts) + "Z"


def band_path(lon0, turn, half=BAND_HALF):
    a = lon0 + turn - half
    b = lon0 + turn + half
    # bring the band to the visible side if it sits there
    while a > math.pi:
        a -= 2 * math.pi
        b -= 2 * math.pi
    while b < -math.pi:
        a += 2 * math.pi
        b += 2 * math.pi
    a = max(a, -math.pi / 2)
    b = min(b, math.pi / 2)
    if b <= a:
        return None
    pts = []
    steps = 24
    for i in range(steps + 1):
        lat = -math.pi / 2 + math.pi * i / steps
        pts.append(project(sphere_point(a, lat)))
    for i in range(steps + 1):
        lat = math.pi / 2 - math.pi * i / steps
        pts.append(project(sphere_point(b, lat)))
    return "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts) + "Z"


def ball_strip(name, base, light, dark, ink, symbol):
    w = SIZE * FRAMES
    out = []
    out.append('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, SIZE, w, SIZE))
    out.append('<defs>')
    out.append('<radialGradient id="body" cx="%s" cy="%s" r="%s" gradientUnits="userSpaceOnUse">' % (C, C, R))
    out.append('<stop offset="0" stop-color="%s"/><stop offset="0.75" stop-color="%s"/><stop offset="1" stop-color="%s"/>' % (light, base, base))
    out.append('</radialGradient>')
    out.append('<radialGradient id="limb" cx="%s" cy="%s" r="%s" gradientUnits="userSpaceOnUse">' % (C, C, R))
    out.append('<stop offset="0" stop-color="%s" stop-opacity="0"/>' % dark)
    out.append('<stop offset="0.62" stop-color="%s" stop-opacity="0.05"/>' % dark)
    out.append('<stop offset="0.9" stop-color="%s" stop-opacity="0.42"/>' % dark)
    out.append('<stop offset="1" stop-color="%s" stop-opacity="0.75"/>' % dark)
    out.append('</radialGradient>')
    out.append('<radialGradient id="sheen" cx="%s" cy="%s" r="%s" gradientUnits="userSpaceOnUse">' % (C, C, R))
    out.append('<stop offset="0" stop-color="#ffffff" stop-opacity="0.34"/>')
    out.append('<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.08"/>')
    out.append('<stop offset="1" stop-color="#ffffff" stop-opacity="0"/>')
    out.append('</radialGradient>')
    out.append('<radialGradient id="rim" cx="%s" cy="%s" r="%s" gradientUnits="userSpaceOnUse">' % (C, C, R))
    out.append('<stop offset="0.86" stop-color="%s" stop-opacity="0"/>' % light)
    out.append('<stop offset="0.95" stop-color="%s" stop-opacity="0.35"/>' % light)
    out.append('<stop offset="1" stop-color="%s" stop-opacity="0"/>' % light)
    out.append('</radialGradient>')
    out.append('<clipPath id="disc"><circle cx="%s" cy="%s" r="%s"/></clipPath>' % (C, C, R))
    out.append('</defs>')
    outline = None
    for k in range(FRAMES):
        turn = -PERIOD * k / FRAMES
        out.append('<g transform="translate(%d,0)">' % (k * SIZE))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#body)"/>' % (C, C, R))
        out.append('<g clip-path="url(#disc)">')
        for lon0 in (0.0, math.pi):
            d = band_path(lon0, turn)
            if d:
                out.append('<path d="%s" fill="%s" opacity="0.55"/>' % (d, light))
            # a thin bright seam down the band's middle
            d = band_path(lon0, turn, math.radians(2.2))
            if d:
                out.append('<path d="%s" fill="%s" opacity="0.7"/>' % (d, ink))
        for half in (0.0, math.pi):
            for lon, lat, size, spin in SPOTS:
                lon_r = math.radians(lon) + half
                lat_r = math.radians(lat)
                d = spot_path(lon_r, lat_r, symbol_outline(symbol, size, spin), turn)
                if d:
                    out.append('<path d="%s" fill="%s" opacity="0.82"/>' % (d, ink))
                if symbol == "ring":
                    d = spot_path(lon_r, lat_r, symbol_outline("dot", size * 0.5, 0), turn)
                    if d:
                        out.append('<path d="%s" fill="%s" opacity="0.9"/>' % (d, base))
        out.append('</g>')
        out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#limb)"/>' % (C, C, R))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#sheen)"/>' % (C, C, R))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#rim)"/>' % (C, C, R))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-opacity="0.55" stroke-width="1.6"/>' % (C, C, R - 0.8, dark))
        out.append('</g>')
    out.append('</svg>')
    return "\n".join(out)


# ---------------------------------------------------------------- small animations

def star_points(cx, cy, r_out, r_in, n, rot):
    pts = []
    for i in range(2 * n):
        a = rot + math.pi * i / n
        r = r_out if i % 2 == 0 else r_in
        pts.append("%s,%s" % (fmt(cx + r * math.cos(a)), fmt(cy + r * math.sin(a))))
    return " ".join(pts)


def buff_ring():
    """Golden sparkle ring shown around a ball while a timed buff arrives."""
    n, s = 8, 160
    c = s / 2
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (n * s, s, n * s, s)]
    out.append('<defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
               '<stop offset="0.55" stop-color="#fff3a0" stop-opacity="0"/>'
               '<stop offset="0.8" stop-color="#ffd23c" stop-opacity="0.75"/>'
               '<stop offset="1" stop-color="#ff9a1f" stop-opacity="0"/></radialGradient></defs>')
    for k in range(n):
        t = k / n
        pulse = 0.5 + 0.5 * math.cos(2 * math.pi * t)
        out.append('<g transform="translate(%d,0)">' % (k * s))
        rr = 70 + 4 * pulse
        out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#g)" opacity="%s"/>' % (c, c, fmt(rr), fmt(0.7 + 0.3 * pulse)))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#fff7c8" stroke-width="2.5" stroke-dasharray="6 10" '
                   'stroke-linecap="round" transform="rotate(%s %s %s)"/>' % (c, c, fmt(64 + 2 * pulse), fmt(360 * t / 2), c, c))
        for i in range(6):
            a = 2 * math.pi * (i / 6.0 + t / 6.0)
            px, py = c + 68 * math.cos(a), c + 68 * math.sin(a)
            sz = 7 + 4 * math.sin(2 * math.pi * (t + i / 3.0)) ** 2
            out.append('<polygon points="%s" fill="#ffffff" stroke="#ffcf3a" stroke-width="1.2"/>' % star_points(px, py, sz, sz * 0.35, 4, a))
        out.append('</g>')
    out.append('</svg>')
    return "\n".join(out)


def light_orb():
    """The light ball: a white-gold glowing orb with turning rays."""
    n, s = 8, 128
    c = s / 2
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (n * s, s, n * s, s)]
    out.append('<defs>'
               '<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">'
               '<stop offset="0" stop-color="#fffbe0" stop-opacity="1"/>'
               '<stop offset="0.45" stop-color="#ffe67a" stop-opacity="0.8"/>'
               '<stop offset="1" stop-color="#ffb81f" stop-opacity="0"/></radialGradient>'
               '<radialGradient id="core" cx="0.42" cy="0.38" r="0.6">'
               '<stop offset="0" stop-color="#ffffff"/><stop offset="0.55" stop-color="#fff6c4"/>'
               '<stop offset="1" stop-color="#ffcf45"/></radialGradient>'
               '<linearGradient id="ray" x1="0" y1="0" x2="1" y2="0">'
               '<stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>'
               '<stop offset="1" stop-color="#fff2a8" stop-opacity="0"/></linearGradient>'
               '</defs>')
    for k in range(n):
        t = k / n
        out.append('<g transform="translate(%d,0)">' % (k * s))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#halo)"/>' % (c, c, fmt(60 + 3 * math.cos(2 * math.pi * t))))
        for i in range(8):
            a = 360.0 * (i / 8.0) + 45.0 * t
            ln = 58 if i % 2 == 0 else 46
            out.append('<path d="M%s,%s L%s,%s L%s,%s Z" fill="url(#ray)" transform="rotate(%s %s %s)"/>' % (
                c, c - 9, c + ln + 6, c, c, c + 9, fmt(a), c, c))
        out.append('<circle cx="%s" cy="%s" r="47" fill="url(#core)"/>' % (c, c))
        out.append('<circle cx="%s" cy="%s" r="47" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-opacity="0.9"/>' % (c, c))
        out.append('<ellipse cx="%s" cy="%s" rx="17" ry="10" fill="#ffffff" opacity="0.9" transform="rotate(-30 %s %s)"/>' % (c - 15, c - 19, c - 15, c - 19))
        sp = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        out.append('<polygon points="%s" fill="#ffffff" opacity="%s"/>' % (star_points(c + 28, c - 30, 10 + 5 * sp, 2.4, 4, 0), fmt(0.6 + 0.4 * sp)))
        out.append('</g>')
    out.append('</svg>')
    return "\n".join(out)


def bolt_path(x0, y0, x1, y1, kinks, amp, seed):
    """Zig-zag polyline between two points, jitter fixed by seed."""
    pts = [(x0, y0)]
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / ln, dx / ln
    for i in range(1, kinks):
        f = i / kinks
        j = math.sin(seed * 12.9898 + i * 78.233) * 43758.5453
        j = (j - math.floor(j)) * 2 - 1
        pts.append((x0 + dx * f + nx * amp * j, y0 + dy * f + ny * amp * j))
    pts.append((x1, y1))
    return "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts)


def thunder_orb():
    """The thunder-arrow ball: an electric blue orb with crackling arcs."""
    n, s = 4, 128
    c = s / 2
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (n * s, s, n * s, s)]
    out.append('<defs>'
               '<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">'
               '<stop offset="0.5" stop-color="#7fe3ff" stop-opacity="0.65"/>'
               '<stop offset="1" stop-color="#3a7bff" stop-opacity="0"/></radialGradient>'
               '<radialGradient id="core" cx="0.4" cy="0.36" r="0.7">'
               '<stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="#9ff0ff"/>'
               '<stop offset="0.8" stop-color="#2b8cff"/><stop offset="1" stop-color="#1a3fb8"/></radialGradient>'
               '</defs>')
    for k in range(n):
        out.append('<g transform="translate(%d,0)">' % (k * s))
        out.append('<circle cx="%s" cy="%s" r="62" fill="url(#halo)"/>' % (c, c))
        out.append('<circle cx="%s" cy="%s" r="44" fill="url(#core)" stroke="#d8fbff" stroke-width="2"/>' % (c, c))
        # arrow-head bolt in the middle: the thunder arrow
        out.append('<path d="M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" fill="#fff9c4" stroke="#ffb300" stroke-width="2.5" stroke-linejoin="round"/>' % (
            c + 6, c - 34, c - 16, c + 4, c - 2, c + 4, c - 8, c + 34, c + 16, c - 6, c + 2, c - 6))
        for i in range(5):
            a = 2 * math.pi * (i / 5.0) + k * 0.9
            a2 = a + 0.7
            x0, y0 = c + 40 * math.cos(a), c + 40 * math.sin(a)
            x1, y1 = c + 60 * math.cos(a2), c + 60 * math.sin(a2)
            d = bolt_path(x0, y0, x1, y1, 4, 6, k * 7 + i)
            out.append('<path d="%s" fill="none" stroke="#5fd4ff" stroke-width="4.5" stroke-opacity="0.5" stroke-linejoin="round"/>' % d)
            out.append('<path d="%s" fill="none" stroke="#ffffff" stroke-width="1.8" stroke-linejoin="round"/>' % d)
        out.append('<ellipse cx="%s" cy="%s" rx="12" ry="6" fill="#ffffff" opacity="0.8" transform="rotate(-30 %s %s)"/>' % (c - 16, c - 22, c - 16, c - 22))
        out.append('</g>')
    out.append('</svg>')
    return "\n".join(out)


def write(outdir, name, svg, sprite):
    with open(os.path.join(outdir, name + ".svg"), "w") as f:
        f.write(svg)
    with open(os.path.join(outdir, name + ".sprite.json"), "w") as f:
        json.dump(sprite, f)


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    for colour, (base, light, dark, ink, symbol) in PALETTE.items():
        write(outdir, "ball_" + colour, ball_strip("ball_" + colour, base, light, dark, ink, symbol),
              {"pivot": [0.5, 0.5], "ppu": 128, "frames": FRAMES})
    write(outdir, "ball_buff_ring", buff_ring(), {"pivot": [0.5, 0.5], "ppu": 128, "frames": 8, "fps": 12})
    write(outdir, "light_orb", light_orb(), {"pivot": [0.5, 0.5], "ppu": 128, "frames": 8, "fps": 12})
    write(outdir, "thunder_orb", thunder_orb(), {"pivot": [0.5, 0.5], "ppu": 128, "frames": 4, "fps": 14})


if __name__ == "__main__":
    main()
