#!/usr/bin/python3
"""The shooter figures (skins 101, 102, 103) and the in-level pet, as frame strips.

Usage: level_figures.py OUTDIR  (writes NAME.svg and NAME.sprite.json files)

Shooters are seen from above and face +y (up in the picture): the figure is
turned so that its up axis points where the player aims. Layout in world units
from the pivot (the picture's centre, 100 px per unit): the current ball sits
in the mouth at (0, +0.95); the seat of the next ball, drawn at half size, is on
the back at (0, -0.45). Each skin has an idle picture plus "appear" (pop in) and
"shot" (recoil) strips whose last frame matches the idle picture.

The pet is the Egyptian fox, seen from the front, one strip per animation named
after its behaviours: daiji (idle loop), hudong (interact), shengji (level up),
weiyang (feed), xvneng (charge up).
"""
import json
import math
import os
import sys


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


DROP = ('<filter id="drop" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur in="SourceAlpha" stdDeviation="4"/>'
        '<feOffset dx="3" dy="6"/><feComponentTransfer><feFuncA type="linear" slope="0.35"/></feComponentTransfer>'
        '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
        '<filter id="glow" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="4"/></filter>')

S = 256          # shooter frame size
PC = S / 2       # pivot
BALL_Y = PC - 95     # current ball centre (0, +0.95 units)
SEAT_Y = PC + 45     # next-ball seat (0, -0.45 units)


def strip_svg(frames, w, h, defs, frame_items):
    W = w * frames
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, h, W, h),
           '<defs>%s</defs>' % defs]
    for k, items in enumerate(frame_items):
        out.append('<g transform="translate(%d,0)"><svg width="%d" height="%d" overflow="hidden">' % (k * w, w, h))
        out.extend(items)
        out.append('</svg></g>')
    out.append('</svg>')
    return "\n".join(out)


def seat(cx, cy, rim, dark):
    return ['<circle cx="%s" cy="%s" r="31" fill="%s" stroke="%s" stroke-width="3"/>' % (fmt(cx), fmt(cy), rim, dark),
            '<circle cx="%s" cy="%s" r="24" fill="#2a1f3a" opacity="0.55"/>' % (fmt(cx), fmt(cy)),
            '<path d="M %s %s A 27 27 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-opacity="0.6" stroke-linecap="round"/>' % (
                fmt(cx - 22), fmt(cy - 12), fmt(cx + 4), fmt(cy - 27))]


def eyes_pair(xl, xr, y, r, open_, iris="#2a1f45", ring=None):
    out = []
    for x in (xl, xr):
        if open_ > 0.5:
            out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="#2a1f45" stroke-width="2.2"/>' % (fmt(x), fmt(y), fmt(r)))
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x), fmt(y - r * 0.2), fmt(r * 0.62), iris))
            out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (fmt(x - r * 0.25), fmt(y - r * 0.45), fmt(r * 0.25)))
        else:
            out.append('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#2a1f45" stroke-width="3" stroke-linecap="round"/>' % (
                fmt(x - r), fmt(y), fmt(x), fmt(y + r * 0.7), fmt(x + r), fmt(y)))
    return out


# ---------------------------------------------------------------- skin 101: jade turtle

def turtle(head=0.0, mouth=0.0, eyes=1.0):
    """head: forward offset in px; mouth: 0 closed-ish .. 1 wide open."""
    it = []
    sy0 = PC + 30                      # shell centre (0, -0.3)
    leg = '<ellipse cx="0" cy="0" rx="24" ry="15" fill="url(#skin)" stroke="#1f5a3a" stroke-width="3"/>'
    for x, y, r in ((-66, -40, -35), (66, -40, 35), (-58, 52, 35), (58, 52, -35)):
        it.append('<g transform="translate(%s,%s) rotate(%d)">%s</g>' % (fmt(PC + x), fmt(sy0 + y), r, leg))
    it.append('<path d="M %s %s Q %s %s %s %s" fill="url(#skin)" stroke="#1f5a3a" stroke-width="3"/>' % (
        fmt(PC - 10), fmt(sy0 + 70), fmt(PC), fmt(sy0 + 96), fmt(PC + 10), fmt(sy0 + 70)))
    # shell
    it.append('<g filter="url(#drop)"><ellipse cx="%s" cy="%s" rx="72" ry="74" fill="url(#shell)" stroke="#c79a2a" stroke-width="6"/></g>' % (fmt(PC), fmt(sy0)))
    it.append('<ellipse cx="%s" cy="%s" rx="72" ry="74" fill="none" stroke="#1f5a3a" stroke-width="2"/>' % (fmt(PC), fmt(sy0)))
    for x, y in ((-38, -22), (38, -22), (-40, 28), (40, 28), (0, 56)):
        hx = [(PC + x + 16 * math.cos(math.pi / 3 * i), sy0 + y + 16 * math.sin(math.pi / 3 * i)) for i in range(6)]
        it.append('<polygon points="%s" fill="#8ee0a8" fill-opacity="0.35" stroke="#1f6a42" stroke-width="2.5" stroke-linejoin="round"/>' % pts(hx))
    it.extend(seat(PC, SEAT_Y, "url(#gold)", "#8a5a12"))
    it.append('<path d="M %s %s A 64 66 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="4" stroke-opacity="0.45" stroke-linecap="round"/>' % (
        fmt(PC - 60), fmt(sy0 - 10), fmt(PC - 24), fmt(sy0 - 58)))
    # head poking out over the front rim, jaws reaching round the ball
    hy = PC - 42 - head
    jaw = 6 + 10 * mouth
    for side in (-1, 1):
        it.append('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="url(#skin)" stroke="#1f5a3a" stroke-width="3" stroke-linejoin="round"/>' % (
            fmt(PC + side * 20), fmt(hy - 4), fmt(PC + side * (44 + jaw)), fmt(hy - 18), fmt(PC + side * (42 + jaw)), fmt(hy - 50),
            fmt(PC + side * (30 + jaw * 0.5)), fmt(hy - 36), fmt(PC + side * 12), fmt(hy - 26)))
    it.append('<ellipse cx="%s" cy="%s" rx="38" ry="30" fill="url(#skin)" stroke="#1f5a3a" stroke-width="3"/>' % (fmt(PC), fmt(hy)))
    it.append('<path d="M %s %s Q %s %s %s %s" fill="#7a2a3a" stroke="#1f5a3a" stroke-width="2.5"/>' % (
        fmt(PC - 20 - 4 * mouth), fmt(hy - 20), fmt(PC), fmt(hy - 34 - 6 * mouth), fmt(PC + 20 + 4 * mouth), fmt(hy - 20)))
    it.extend(eyes_pair(PC - 18, PC + 18, hy + 2, 10, eyes))
    for side in (-1, 1):
        it.append('<ellipse cx="%s" cy="%s" rx="6" ry="3.5" fill="#ff8aa0" opacity="0.6"/>' % (fmt(PC + side * 28), fmt(hy + 14)))
    it.append('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#1f5a3a" stroke-width="2.5" stroke-linecap="round"/>' % (
        fmt(PC - 7), fmt(hy + 17), fmt(PC), fmt(hy + 22), fmt(PC + 7), fmt(hy + 17)))
    return it


TURTLE_DEFS = ('<radialGradient id="shell" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#7fe0a0"/>'
               '<stop offset="0.6" stop-color="#2fa866"/><stop offset="1" stop-color="#17683c"/></radialGradient>'
               '<radialGradient id="skin" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#d8f5a0"/>'
               '<stop offset="1" stop-color="#86c45a"/></radialGradient>'
               '<linearGradient id="gold" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff0a8"/>'
               '<stop offset="0.5" stop-color="#f3c14a"/><stop offset="1" stop-color="#b87a1c"/></linearGradient>')


# ---------------------------------------------------------------- skin 102: coral crab

def crab(head=0.0, mouth=0.0, eyes=1.0):
    it = []
    for side in (-1, 1):
        for i, (y, a) in enumerate(((8, 20), (34, 35), (58, 50))):
            x0 = PC + side * 70
            y0 = PC + 20 + y
            x1 = x0 + side * 40
            y1 = y0 + 24 + i * 6
            it.append('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#a8321c" stroke-width="11" stroke-linecap="round"/>' % (
                fmt(x0), fmt(y0), fmt(x0 + side * 30), fmt(y0 - 8), fmt(x1), fmt(y1)))
            it.append('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#ff7a4a" stroke-width="6" stroke-linecap="round"/>' % (
                fmt(x0), fmt(y0), fmt(x0 + side * 30), fmt(y0 - 8), fmt(x1), fmt(y1)))
    # claws reaching forward around the ball
    open_ = 14 + 14 * mouth
    for side in (-1, 1):
        ax, ay = PC + side * 56, PC - 8
        cx, cy = PC + side * 64, PC - 62 - head
        it.append('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#a8321c" stroke-width="17" stroke-linecap="round"/>' % (
            fmt(ax), fmt(ay), fmt(ax + side * 22), fmt(ay - 30), fmt(cx), fmt(cy)))
        it.append('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#ff6a3a" stroke-width="11" stroke-linecap="round"/>' % (
            fmt(ax), fmt(ay), fmt(ax + side * 22), fmt(ay - 30), fmt(cx), fmt(cy)))
        # pincer: outer finger and inner finger
        tipx = cx - side * 8
        it.append('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="url(#claw)" stroke="#8a2410" stroke-width="3" stroke-linejoin="round"/>' % (
            fmt(cx + side * 20), fmt(cy + 6), fmt(cx + side * 26), fmt(cy - 40), fmt(tipx - side * 4), fmt(cy - 58),
            fmt(cx - side * 4), fmt(cy - 30), fmt(cx - side * 14), fmt(cy + 4)))
        it.append('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#8a2410" stroke-width="8" stroke-linecap="round"/>' % (
            fmt(cx - side * 12), fmt(cy - 2), fmt(cx - side * (22 + open_ * 0.3)), fmt(cy - 18), fmt(cx - side * (18 + open_ * 0.4)), fmt(cy - 34)))
        it.append('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#ff9a6a" stroke-width="4" stroke-linecap="round"/>' % (
            fmt(cx - side * 12), fmt(cy - 2), fmt(cx - side * (22 + open_ * 0.3)), fmt(cy - 18), fmt(cx - side * (18 + open_ * 0.4)), fmt(cy - 34)))
        it.append('<ellipse cx="%s" cy="%s" rx="5" ry="9" fill="#ffffff" opacity="0.5" transform="rotate(%d %s %s)"/>' % (
            fmt(cx + side * 10), fmt(cy - 22), side * 20, fmt(cx + side * 10), fmt(cy - 22)))
    # body
    it.append('<g filter="url(#drop)"><ellipse cx="%s" cy="%s" rx="86" ry="64" fill="url(#crab)" stroke="#8a2410" stroke-width="3.5"/></g>' % (fmt(PC), fmt(PC + 30)))
    for x, y, r in ((-44, 10, 6), (44, 10, 6), (-58, 44, 4), (58, 44, 4), (-22, 62, 3.5), (22, 62, 3.5)):
        it.append('<circle cx="%s" cy="%s" r="%s" fill="#ffd2b0" opacity="0.7"/>' % (fmt(PC + x), fmt(PC + 30 + y - 10), fmt(r)))
    it.extend(seat(PC, SEAT_Y, "#ffb38a", "#8a2410"))
    # eye stalks at the front edge
    ey = PC - 22 - head * 0.5
    for side in (-1, 1):
        x = PC + side * 24
        it.append('<path d="M %s %s L %s %s" stroke="#a8321c" stroke-width="8" stroke-linecap="round"/>' % (fmt(x), fmt(PC + 4), fmt(x), fmt(ey)))
    it.extend(eyes_pair(PC - 24, PC + 24, ey - 4, 11, eyes))
    it.append('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#6a1a10" stroke-width="3" stroke-linecap="round"/>' % (
        fmt(PC - 10), fmt(PC + 2), fmt(PC), fmt(PC + 8 + 5 * mouth), fmt(PC + 10), fmt(PC + 2)))
    it.append('<path d="M %s %s A 80 58 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="4" stroke-opacity="0.45" stroke-linecap="round"/>' % (
        fmt(PC - 70), fmt(PC + 14), fmt(PC - 30), fmt(PC - 24)))
    return it


CRAB_DEFS = ('<radialGradient id="crab" cx="0.42" cy="0.3" r="0.75"><stop offset="0" stop-color="#ffb07a"/>'
             '<stop offset="0.55" stop-color="#ff6a3a"/><stop offset="1" stop-color="#c43a1c"/></radialGradient>'
             '<radialGradient id="claw" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffb07a"/>'
             '<stop offset="1" stop-color="#e04a24"/></radialGradient>')


# ---------------------------------------------------------------- skin 103: star robot turret

def robot(head=0.0, mouth=0.0, eyes=1.0):
    it = []
    # barrel: a short wide cup that cradles the ball
    by = PC - 40 - head
    it.append('<path d="M %s %s L %s %s L %s %s L %s %s Z" fill="url(#steel)" stroke="#2a2450" stroke-width="3" stroke-linejoin="round"/>' % (
        fmt(PC - 30), fmt(PC - 10), fmt(PC - 40 - 4 * mouth), fmt(by - 30), fmt(PC + 40 + 4 * mouth), fmt(by - 30), fmt(PC + 30), fmt(PC - 10)))
    it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="12" fill="url(#goldr)" stroke="#6a4210" stroke-width="3"/>' % (fmt(PC), fmt(by - 30), fmt(46 + 4 * mouth)))
    it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="7" fill="#1a1430"/>' % (fmt(PC), fmt(by - 30), fmt(36 + 4 * mouth)))
    # side fins
    for side in (-1, 1):
        it.append('<path d="M %s %s L %s %s L %s %s Z" fill="#8a5ae8" stroke="#2a2450" stroke-width="3" stroke-linejoin="round"/>' % (
            fmt(PC + side * 66), fmt(PC - 10), fmt(PC + side * 104), fmt(PC + 40), fmt(PC + side * 70), fmt(PC + 66)))
    # body
    it.append('<g filter="url(#drop)"><circle cx="%s" cy="%s" r="78" fill="url(#steel)" stroke="#2a2450" stroke-width="3.5"/></g>' % (fmt(PC), fmt(PC + 18)))
    it.append('<circle cx="%s" cy="%s" r="66" fill="url(#violet)" stroke="#f3c14a" stroke-width="5"/>' % (fmt(PC), fmt(PC + 18)))
    for i in range(8):
        a = math.pi / 4 * i + math.pi / 8
        it.append('<circle cx="%s" cy="%s" r="4" fill="#e6e0ff" stroke="#2a2450" stroke-width="1.5"/>' % (fmt(PC + 72 * math.cos(a)), fmt(PC + 18 + 72 * math.sin(a))))
    # visor with eyes near the front
    vy = PC - 18
    it.append('<rect x="%s" y="%s" width="92" height="34" rx="17" fill="#1a1440" stroke="#2a2450" stroke-width="3"/>' % (fmt(PC - 46), fmt(vy - 17)))
    for x in (PC - 22, PC + 22):
        if eyes > 0.5:
            it.append('<ellipse cx="%s" cy="%s" rx="10" ry="9" fill="#5ff0ff"/>' % (fmt(x), fmt(vy)))
            it.append('<ellipse cx="%s" cy="%s" rx="4" ry="3" fill="#ffffff"/>' % (fmt(x - 3), fmt(vy - 3)))
        else:
            it.append('<path d="M %s %s L %s %s" stroke="#5ff0ff" stroke-width="4" stroke-linecap="round"/>' % (fmt(x - 9), fmt(vy), fmt(x + 9), fmt(vy)))
    it.extend(seat(PC, SEAT_Y, "url(#goldr)", "#6a4210"))
    it.append('<polygon points="%s" fill="#fff3a0" stroke="#c98a1a" stroke-width="1.5" transform="translate(0,0)"/>' % star(PC + 48, PC + 62, 9, 3.8, 5, -math.pi / 2))
    it.append('<path d="M %s %s A 62 62 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="4" stroke-opacity="0.45" stroke-linecap="round"/>' % (
        fmt(PC - 58), fmt(PC + 4), fmt(PC - 20), fmt(PC - 40)))
    return it


ROBOT_DEFS = ('<radialGradient id="steel" cx="0.4" cy="0.3" r="0.75"><stop offset="0" stop-color="#f2f0ff"/>'
              '<stop offset="0.6" stop-color="#b8b4d8"/><stop offset="1" stop-color="#6e6a96"/></radialGradient>'
              '<radialGradient id="violet" cx="0.4" cy="0.3" r="0.75"><stop offset="0" stop-color="#c8a0ff"/>'
              '<stop offset="0.6" stop-color="#8050e0"/><stop offset="1" stop-color="#4a22a0"/></radialGradient>'
              '<linearGradient id="goldr" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff0a8"/>'
              '<stop offset="0.5" stop-color="#f3c14a"/><stop offset="1" stop-color="#b87a1c"/></linearGradient>')


def shooter_frame(draw, scale=1.0, sy=1.0, alpha=1.0, head=0.0, mouth=0.0, eyes=1.0, puff=0.0):
    it = ['<g opacity="%s" transform="translate(%s,%s) scale(%s,%s) translate(%s,%s)">' % (
        fmt(alpha), fmt(PC), fmt(PC), fmt(scale), fmt(scale * sy), fmt(-PC), fmt(-PC))]
    it.extend(draw(head, mouth, eyes))
    it.append('</g>')
    if puff > 0:
        r = 30 + 40 * (1 - puff)
        it.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-width="%s" opacity="%s"/>' % (
            fmt(PC), fmt(BALL_Y), fmt(r), fmt(8 * puff), fmt(0.8 * puff)))
        for i in range(6):
            a = math.pi / 3 * i - math.pi / 2
            x, y = PC + (r + 8) * math.cos(a), BALL_Y + (r + 8) * math.sin(a)
            it.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>' % (fmt(x), fmt(y), fmt(6 * puff), fmt(0.7 * puff)))
    return it


def shooter_set(name, draw, defs, outdir):
    d = DROP + defs
    idle = strip_svg(1, S, S, d, [shooter_frame(draw)])
    write(outdir, name, idle, {"pivot": [0.5, 0.5], "ppu": 100})
    # appear: pop in with an overshoot; eyes open near the end
    sc = [0.2, 0.55, 0.95, 1.15, 1.08, 0.96, 1.01, 1.0]
    al = [0.3, 0.8, 1, 1, 1, 1, 1, 1]
    ey = [0, 0, 0, 0, 1, 1, 0, 1]
    frames = [shooter_frame(draw, scale=sc[k], alpha=al[k], eyes=ey[k]) for k in range(8)]
    write(outdir, name + "_appear", strip_svg(8, S, S, d, frames), {"pivot": [0.5, 0.5], "ppu": 100, "frames": 8, "fps": 16})
    # shot: squash back, thrust forward with a puff at the mouth, settle
    head = [-6, 12, 8, 3, 0, 0]
    mouth = [0.2, 1.0, 0.7, 0.4, 0.1, 0.0]
    sy = [0.92, 1.06, 1.02, 0.99, 1.0, 1.0]
    puff = [0, 1.0, 0.7, 0.4, 0.15, 0]
    frames = [shooter_frame(draw, sy=sy[k], head=head[k], mouth=mouth[k], puff=puff[k]) for k in range(6)]
    write(outdir, name + "_shot", strip_svg(6, S, S, d, frames), {"pivot": [0.5, 0.5], "ppu": 100, "frames": 6, "fps": 20})


# ---------------------------------------------------------------- the Egyptian fox

F = 192
FX = F / 2

FOX_DEFS = ('<radialGradient id="fur" cx="0.45" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffe2a8"/>'
            '<stop offset="0.6" stop-color="#f0b860"/><stop offset="1" stop-color="#c9863a"/></radialGradient>'
            '<radialGradient id="cream" cx="0.5" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#fbe9cc"/></radialGradient>'
            '<linearGradient id="ear" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffc2b0"/>'
            '<stop offset="1" stop-color="#ffe4c8"/></linearGradient>'
            '<linearGradient id="gold" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff0a8"/>'
            '<stop offset="0.5" stop-color="#f3c14a"/><stop offset="1" stop-color="#b87a1c"/></linearGradient>'
            '<radialGradient id="aura" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6c0" stop-opacity="0.9"/>'
            '<stop offset="0.6" stop-color="#ffd23a" stop-opacity="0.45"/><stop offset="1" stop-color="#ff9a1f" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="orb" cx="0.4" cy="0.35" r="0.65"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="0.6" stop-color="#fff3b0"/><stop offset="1" stop-color="#ffc23a"/></radialGradient>'
            + DROP)


def fox(lift=0.0, squash=0.0, ear_l=0.0, ear_r=0.0, tail=0.0, eyes="open", mouth="smile",
        paws=0.0, aura=0.0, orb=0.0, blush=0.6, head_tilt=0.0):
    """lift: px up; squash: -1..1 (positive = flattened); ears/tail: degrees; paws: 0 down .. 1 raised."""
    it = ['<g transform="translate(%s,178) scale(0.86) translate(%s,-178)">' % (fmt(FX), fmt(-FX))]
    gy = 178
    # ground shadow shrinks while the fox is in the air
    it.append('<ellipse cx="%s" cy="%s" rx="%s" ry="7" fill="#2a1a10" opacity="%s"/>' % (fmt(FX), gy, fmt(50 - lift * 0.5), fmt(0.25 - lift * 0.003)))
    if aura > 0:
        it.append('<circle cx="%s" cy="%s" r="%s" fill="url(#aura)" opacity="%s"/>' % (fmt(FX), fmt(112 - lift), fmt(60 + 30 * aura), fmt(min(1.0, aura * 1.2))))
    sy = 1 - 0.12 * squash
    sx = 1 + 0.1 * squash
    it.append('<g transform="translate(%s,%s) scale(%s,%s) translate(%s,%s)">' % (fmt(FX), gy - lift, fmt(sx), fmt(sy), fmt(-FX), -gy))
    # tail behind the body
    it.append('<g transform="rotate(%s %s %s)">' % (fmt(tail), fmt(FX + 26), 160))
    it.append('<path d="M %s 166 Q %s 170 %s 140 Q %s 104 %s 96 Q %s 112 %s 138 Q %s 156 %s 150 Z" fill="url(#fur)" stroke="#8a5a22" stroke-width="2.5" stroke-linejoin="round"/>' % (
        fmt(FX + 20), fmt(FX + 70), fmt(FX + 74), fmt(FX + 70), fmt(FX + 50), fmt(FX + 56), fmt(FX + 56), fmt(FX + 48), fmt(FX + 28)))
    it.append('<path d="M %s 96 Q %s 104 %s 116 Q %s 108 %s 96 Z" fill="#4a3020"/>' % (fmt(FX + 50), fmt(FX + 66), fmt(FX + 72), fmt(FX + 60), fmt(FX + 50)))
    it.append('</g>')
    # hind legs and body
    for side in (-1, 1):
        it.append('<ellipse cx="%s" cy="%s" rx="18" ry="10" fill="url(#fur)" stroke="#8a5a22" stroke-width="2.5"/>' % (fmt(FX + side * 26), 170))
    it.append('<path d="M %s 172 Q %s 172 %s 140 Q %s 104 %s 104 Q %s 104 %s 140 Q %s 172 %s 172 Z" fill="url(#fur)" stroke="#8a5a22" stroke-width="2.5" stroke-linejoin="round"/>' % (
        fmt(FX - 20), fmt(FX - 42), fmt(FX - 40), fmt(FX - 36), fmt(FX), fmt(FX + 36), fmt(FX + 40), fmt(FX + 42), fmt(FX + 20)))
    it.append('<ellipse cx="%s" cy="146" rx="20" ry="23" fill="url(#cream)"/>' % fmt(FX))
    # front paws: down on the ground or raised beside the chest
    for side in (-1, 1):
        px = FX + side * (12 + 14 * paws)
        py = 170 - 42 * paws
        it.append('<path d="M %s 132 Q %s %s %s %s" fill="none" stroke="#8a5a22" stroke-width="15" stroke-linecap="round"/>' % (
            fmt(FX + side * 14), fmt(FX + side * (16 + 10 * paws)), fmt(150 - 20 * paws), fmt(px), fmt(py)))
        it.append('<path d="M %s 132 Q %s %s %s %s" fill="none" stroke="#f3c070" stroke-width="10" stroke-linecap="round"/>' % (
            fmt(FX + side * 14), fmt(FX + side * (16 + 10 * paws)), fmt(150 - 20 * paws), fmt(px), fmt(py)))
        it.append('<ellipse cx="%s" cy="%s" rx="9" ry="7" fill="url(#cream)" stroke="#8a5a22" stroke-width="2"/>' % (fmt(px), fmt(py)))
    if orb > 0:
        it.append('<circle cx="%s" cy="118" r="%s" fill="url(#aura)"/>' % (fmt(FX), fmt(20 + 16 * orb)))
        it.append('<circle cx="%s" cy="118" r="%s" fill="url(#orb)" stroke="#ffffff" stroke-width="1.5"/>' % (fmt(FX), fmt(5 + 11 * orb)))
    # head group
    hy = 74
    it.append('<g transform="rotate(%s %s %s)">' % (fmt(head_tilt), fmt(FX), 104))
    # ears: huge, pivoting at their bases
    for side, ang in ((-1, ear_l), (1, ear_r)):
        bx, by = FX + side * 26, hy - 12
        it.append('<g transform="rotate(%s %s %s)">' % (fmt(side * ang), fmt(bx), fmt(by)))
        it.append('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="url(#fur)" stroke="#8a5a22" stroke-width="2.5" stroke-linejoin="round"/>' % (
            fmt(bx - side * 22), fmt(by + 8), fmt(bx + side * 2), fmt(by - 40), fmt(bx + side * 26), fmt(by - 62),
            fmt(bx + side * 34), fmt(by - 20), fmt(bx + side * 20), fmt(by + 10)))
        it.append('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="url(#ear)"/>' % (
            fmt(bx - side * 12), fmt(by + 2), fmt(bx + side * 6), fmt(by - 32), fmt(bx + side * 23), fmt(by - 50),
            fmt(bx + side * 26), fmt(by - 18), fmt(bx + side * 14), fmt(by + 4)))
        it.append('</g>')
    # fluffy cheek tufts, behind the face
    for side in (-1, 1):
        it.append('<path d="M %s %s L %s %s L %s %s L %s %s L %s %s Z" fill="url(#fur)" stroke="#8a5a22" stroke-width="2.2" stroke-linejoin="round"/>' % (
            fmt(FX + side * 34), fmt(hy - 2), fmt(FX + side * 52), fmt(hy + 8), fmt(FX + side * 43), fmt(hy + 13),
            fmt(FX + side * 50), fmt(hy + 22), fmt(FX + side * 30), fmt(hy + 26)))
    # face
    it.append('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="url(#fur)" stroke="#8a5a22" stroke-width="2.5" stroke-linejoin="round"/>' % (
        fmt(FX - 44), fmt(hy + 6), fmt(FX - 42), fmt(hy - 28), fmt(FX), fmt(hy - 30), fmt(FX + 42), fmt(hy - 28), fmt(FX + 44), fmt(hy + 6),
        fmt(FX + 40), fmt(hy + 26), fmt(FX), fmt(hy + 36), fmt(FX - 40), fmt(hy + 26), fmt(FX - 44), fmt(hy + 6)))
    # muzzle
    it.append('<ellipse cx="%s" cy="%s" rx="22" ry="15" fill="url(#cream)"/>' % (fmt(FX), fmt(hy + 20)))
    # eyes with a kohl line
    for side in (-1, 1):
        ex, ey = FX + side * 18, hy + 2
        if eyes == "open":
            it.append('<path d="M %s %s L %s %s" stroke="#2a1a10" stroke-width="3" stroke-linecap="round"/>' % (fmt(ex + side * 8), fmt(ey - 2), fmt(ex + side * 16), fmt(ey - 6)))
            it.append('<ellipse cx="%s" cy="%s" rx="7.5" ry="9" fill="#2a1a10"/>' % (fmt(ex), fmt(ey)))
            it.append('<circle cx="%s" cy="%s" r="3" fill="#ffffff"/><circle cx="%s" cy="%s" r="1.5" fill="#ffffff"/>' % (fmt(ex - 2.5), fmt(ey - 3.5), fmt(ex + 2.5), fmt(ey + 3)))
        elif eyes == "happy":
            it.append('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#2a1a10" stroke-width="3.5" stroke-linecap="round"/>' % (
                fmt(ex - 8), fmt(ey + 3), fmt(ex), fmt(ey - 9), fmt(ex + 8), fmt(ey + 3)))
        elif eyes == "focus":
            it.append('<path d="M %s %s L %s %s" stroke="#2a1a10" stroke-width="3" stroke-linecap="round"/>' % (fmt(ex - side * 8), fmt(ey - 9), fmt(ex + side * 8), fmt(ey - 14)))
            it.append('<ellipse cx="%s" cy="%s" rx="7" ry="7.5" fill="#2a1a10"/>' % (fmt(ex), fmt(ey)))
            it.append('<circle cx="%s" cy="%s" r="2.6" fill="#fff3a0"/>' % (fmt(ex - 2), fmt(ey - 2.5)))
        else:  # closed
            it.append('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#2a1a10" stroke-width="3" stroke-linecap="round"/>' % (
                fmt(ex - 8), fmt(ey), fmt(ex), fmt(ey + 5), fmt(ex + 8), fmt(ey)))
    if blush > 0:
        for side in (-1, 1):
            it.append('<ellipse cx="%s" cy="%s" rx="7" ry="4" fill="#ff8aa0" opacity="%s"/>' % (fmt(FX + side * 30), fmt(hy + 16), fmt(blush)))
    # nose and mouth
    it.append('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="#2a1a10"/>' % (
        fmt(FX - 6), fmt(hy + 12), fmt(FX), fmt(hy + 9), fmt(FX + 6), fmt(hy + 12), fmt(FX), fmt(hy + 19), fmt(FX - 6), fmt(hy + 12)))
    if mouth == "open":
        it.append('<path d="M %s %s Q %s %s %s %s Z" fill="#8a2a3a" stroke="#2a1a10" stroke-width="2"/>' % (fmt(FX - 8), fmt(hy + 22), fmt(FX), fmt(hy + 38), fmt(FX + 8), fmt(hy + 22)))
        it.append('<ellipse cx="%s" cy="%s" rx="4" ry="3" fill="#ff7a8a"/>' % (fmt(FX), fmt(hy + 30)))
    elif mouth == "chew":
        it.append('<ellipse cx="%s" cy="%s" rx="6" ry="4" fill="#8a2a3a" stroke="#2a1a10" stroke-width="2"/>' % (fmt(FX), fmt(hy + 25)))
    else:
        it.append('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s" fill="none" stroke="#2a1a10" stroke-width="2.4" stroke-linecap="round"/>' % (
            fmt(FX - 9), fmt(hy + 22), fmt(FX - 4), fmt(hy + 27), fmt(FX), fmt(hy + 20), fmt(FX + 4), fmt(hy + 27), fmt(FX + 9), fmt(hy + 22)))
    it.append('</g>')
    # the broad collar, gold and lapis
    it.append('<path d="M %s 104 Q %s 126 %s 104 L %s 112 Q %s 138 %s 112 Z" fill="url(#gold)" stroke="#8a5a12" stroke-width="2" stroke-linejoin="round"/>' % (
        fmt(FX - 32), fmt(FX), fmt(FX + 32), fmt(FX + 30), fmt(FX), fmt(FX - 30)))
    for i in range(7):
        f = (i + 0.5) / 7.0
        x = FX - 28 + 56 * f
        y = 111 + 12 * math.sin(math.pi * f)
        it.append('<circle cx="%s" cy="%s" r="3" fill="#2a5ad8" stroke="#14307a" stroke-width="1"/>' % (fmt(x), fmt(y)))
    it.append('<circle cx="%s" cy="129" r="5.5" fill="url(#gold)" stroke="#8a5a12" stroke-width="1.6"/><circle cx="%s" cy="129" r="2.2" fill="#2a5ad8"/>' % (fmt(FX), fmt(FX)))
    it.append('</g></g>')
    return it


def heart(cx, cy, s, op):
    return ('<path d="M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" fill="#ff5a7a" stroke="#ffffff" stroke-width="1.5" opacity="%s"/>' % (
        fmt(cx), fmt(cy + s * 0.9), fmt(cx - s * 1.4), fmt(cy - s * 0.1), fmt(cx - s * 0.6), fmt(cy - s * 1.1), fmt(cx), fmt(cy - s * 0.4),
        fmt(cx + s * 0.6), fmt(cy - s * 1.1), fmt(cx + s * 1.4), fmt(cy - s * 0.1), fmt(cx), fmt(cy + s * 0.9), fmt(op)))


def sparkle(cx, cy, s, op, col="#fff6b0"):
    return '<polygon points="%s" fill="%s" stroke="#ffb300" stroke-width="1" opacity="%s"/>' % (star(cx, cy, s, s * 0.3, 4, 0), col, fmt(op))


def fox_set(outdir):
    n = 8
    sprite = lambda fps: {"pivot": [0.5, 0.5], "ppu": 100, "frames": n, "fps": fps}

    # daiji: breathing, ear twitch, tail sway, one blink (loops)
    fr = []
    for k in range(n):
        t = k / float(n)
        br = math.sin(2 * math.pi * t)
        fr.append(fox(squash=0.06 * br, tail=8 * math.sin(2 * math.pi * t + 0.8), ear_l=(6 if k in (2, 3) else 0),
                      eyes="closed" if k == 5 else "open"))
    write(outdir, "pet_fox_daiji", strip_svg(n, F, F, FOX_DEFS, fr), sprite(8))

    # hudong: crouch, hop with a heart, land
    lift = [0, 0, 14, 24, 19, 6, 0, 0]
    squash = [0.3, 0.5, -0.25, -0.1, 0, 0.2, 0.35, 0]
    fr = []
    for k in range(n):
        items = fox(lift=lift[k], squash=squash[k], eyes="happy" if 1 < k < 7 else "open", mouth="open" if 1 < k < 6 else "smile",
                    tail=20 * math.sin(k * 1.3), ear_l=-8 if lift[k] > 10 else 0, ear_r=-8 if lift[k] > 10 else 0, blush=0.9)
        if k >= 2:
            u = (k - 2) / 5.0
            items.append(heart(FX + 48, 40 - 24 * u, 9 + 3 * u, 1 - u * 0.8))
            items.append(heart(FX - 52, 54 - 20 * u, 6 + 2 * u, 1 - u))
        fr.append(items)
    write(outdir, "pet_fox_hudong", strip_svg(n, F, F, FOX_DEFS, fr), sprite(12))

    # shengji: paws up in a golden glow, a ring of stars
    fr = []
    for k in range(n):
        t = k / float(n - 1)
        up = math.sin(math.pi * min(1.0, t * 1.4)) if t < 0.9 else 0.0
        items = []
        if 0.1 < t < 0.95:
            u = (t - 0.1) / 0.85
            items.append('<circle cx="%s" cy="110" r="%s" fill="none" stroke="#ffd23a" stroke-width="%s" opacity="%s"/>' % (
                fmt(FX), fmt(30 + 60 * u), fmt(6 * (1 - u) + 1), fmt(1 - u)))
        items.extend(fox(lift=10 * up, paws=up, aura=up, eyes="happy" if up > 0.3 else "open", mouth="open" if up > 0.3 else "smile",
                         ear_l=-10 * up, ear_r=-10 * up, blush=0.8))
        for i in range(5):
            a = 2 * math.pi * i / 5 + t * 2
            r = 60 + 20 * t
            op = math.sin(math.pi * t)
            items.append(sparkle(FX + r * math.cos(a), 100 + r * 0.8 * math.sin(a), 7 + 4 * op, op))
        fr.append(items)
    write(outdir, "pet_fox_shengji", strip_svg(n, F, F, FOX_DEFS, fr), sprite(10))

    # weiyang: chewing happily, head bobbing, a few crumbs
    fr = []
    for k in range(n):
        chew = k % 2 == 1
        items = fox(squash=0.08 if chew else -0.02, eyes="happy", mouth="chew" if chew else "open", head_tilt=4 * math.sin(k * 0.9),
                    tail=14 * math.sin(k * 0.8), blush=0.9)
        for i, (x, y) in enumerate(((FX - 14, 118), (FX + 10, 124), (FX + 2, 134))):
            if (k + i) % 3 == 0:
                items.append('<circle cx="%s" cy="%s" r="2.5" fill="#d89a4a"/>' % (fmt(x), fmt(y + 4 * (k % 3))))
        if k in (3, 4, 5):
            items.append(heart(FX + 50, 46 - 6 * (k - 3), 8, 0.9 - 0.2 * (k - 3)))
        fr.append(items)
    write(outdir, "pet_fox_weiyang", strip_svg(n, F, F, FOX_DEFS, fr), sprite(10))

    # xvneng: crouch and gather light between the paws, ending in a flash
    fr = []
    for k in range(n):
        t = k / float(n - 1)
        items = fox(squash=0.25 * min(1.0, t * 2), paws=min(1.0, t * 1.5) * 0.7, aura=t, orb=min(1.0, t * 1.2),
                    eyes="focus", mouth="smile", ear_l=-14 * t, ear_r=-14 * t, tail=-10 * t, blush=0.4)
        for i in range(6):
            a = 2 * math.pi * i / 6 + k * 0.5
            r = 70 * (1 - (t * 3 + i / 6.0) % 1.0) + 16
            items.append('<circle cx="%s" cy="%s" r="2.6" fill="#fff6b0" opacity="0.9"/>' % (fmt(FX + r * math.cos(a)), fmt(118 + r * math.sin(a))))
        if k == n - 1:
            items.append('<circle cx="%s" cy="118" r="40" fill="#ffffff" opacity="0.55" filter="url(#glow)"/>' % fmt(FX))
        fr.append(items)
    write(outdir, "pet_fox_xvneng", strip_svg(n, F, F, FOX_DEFS, fr), sprite(10))


def write(outdir, name, svg, sprite):
    with open(os.path.join(outdir, name + ".svg"), "w") as f:
        f.write(svg)
    with open(os.path.join(outdir, name + ".sprite.json"), "w") as f:
        json.dump(sprite, f)


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    shooter_set("shooter_101", turtle, TURTLE_DEFS, outdir)
    shooter_set("shooter_102", crab, CRAB_DEFS, outdir)
    shooter_set("shooter_103", robot, ROBOT_DEFS, outdir)
    fox_set(outdir)


if __name__ == "__main__":
    main()
