#!/usr/bin/python3
"""Writes the designers' level table content/workbook/Levels.xlsx (sheet "Levels", one row a level)
from the plan below. The build turns it into LevelData<N>.txt and LevelPath<N>.txt with
`mctool levels`; run this after changing the plan and commit the workbook:
  /usr/bin/python3 tools/workbooks/make_levels.py [OUTPUT_DIR]   (default: content/workbook)

The plan: five chapters of twenty levels and the endless level 9999. Levels 1-3 teach with fixed
queues; every special kind arrives in a level of its own and then recurs; speed, colours, ball
count and the share of short runs rise through a chapter, with a breather at its start. Star scores
come from content/workbook/level_stars.json when the balance run has written it, else from an
estimate by ball count. Path shapes are fixed per level below (family and parameters, as a level
editor would write them); `mctool levels` checks each one against the path rules.
"""
import json
import os
import random
import sys

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_workbooks import save  # noqa: E402  (same fixed-time writer as the other workbooks)

COLUMNS = ["level", "label", "shape", "params", "shootX", "shootY", "colorNum", "ballNum", "ballSpeed",
           "runWeights", "goal", "time", "dragonflies", "ballColor", "snow", "tengman", "wenhao", "shitou",
           "yanjiang", "thunder", "jiansu", "zanting", "daotui", "star1", "star2", "star3", "map"]
PLACED = ["snow", "tengman", "wenhao", "shitou", "yanjiang", "thunder"]
BUFFS = ["jiansu", "zanting", "daotui"]
ENDLESS = 9999
SPACING = 0.5775   # ball spacing along the path (ball 0.55 x 1.05)
RUSH_BALLS = 48    # balls the opening rush brings in

# Each kind's first level, which shows it off; later levels bring it back.
INTRO = {"snow": 5, "jiansu": 8, "shitou": 10, "tengman": 12, "zanting": 14, "wenhao": 16, "daotui": 18,
         "yanjiang": 22, "thunder": 25}
DRAGONFLY = {6, 11, 17, 24, 31, 38, 44, 55, 63, 72, 78, 86, 91, 97}
TIMER = {7, 13, 27, 34, 47, 52, 58, 67, 74, 88, 93}
# Chain speed at the start and end of each chapter.
SPEEDS = [(0.32, 0.44), (0.35, 0.48), (0.38, 0.52), (0.41, 0.56), (0.44, 0.62)]
# Speed factors for single levels, set where the expert bot found a level too hard for its place.
EASE = {10: 0.9, 16: 0.9, 19: 0.95, 20: 0.9, 21: 0.9, 31: 0.9, 36: 0.9, 38: 0.9, 43: 0.9, 44: 0.9, 45: 0.9, 51: 0.9, 56: 0.9, 57: 0.9, 60: 0.8, 62: 0.9, 64: 0.9, 65: 0.9, 66: 0.9, 72: 0.9, 75: 0.75, 76: 0.9, 78: 0.85, 79: 0.9, 82: 0.85, 83: 0.765, 87: 0.765, 91: 0.9, 92: 0.9, 98: 0.765, 99: 0.9, 100: 0.75}
# Levels the balance run found far harder than both neighbours (or lost by the expert bot) at four
# colours; slowing them did not help, three colours does.
THREE_COLOURS = {28, 31, 36, 45, 47, 59, 62, 67, 73, 87}
EASY_RUNS = [5, 20, 40, 25, 10]
HARD_RUNS = [25, 35, 28, 10, 2]

# Path per level: (family, parameters, shooter x, shooter y). Every path keeps to the path rules.
SHAPES = {
    1: ("serpentine", "x0=-2.46 x1=2.46 top=2.91 rows=8 gap=0.65 from=1 entry=7.46 wave=0 waves=1", -1.52, -3.22),  # 53.9
    2: ("serpentine", "cols=1 x0=-1.46 x1=2.65 top=-2.57 rows=8 gap=0.65 from=1 entry=8.09 wave=-0.2 waves=1", -0.66, -3.39),  # 48.3
    3: ("spiral", "cx=-0.01 cy=0.55 rx=2.66 ry=2.42 turns=2.68 gap=0.66 start=90 dir=1 sq=3.5 entry=10.38", -0.88, -3.3),  # 40.8
    4: ("spiral", "cx=0.08 cy=0.49 rx=2.7 ry=2.48 turns=2.89 gap=0.66 start=0 dir=1 sq=2.5 entry=10.09", -1.69, -3.39),  # 41.0
    5: ("serpentine", "cols=1 x0=-1.45 x1=2.61 top=-2.49 rows=8 gap=0.71 from=-1 entry=6.56 wave=-0.2 waves=2", -0.3, -3.3),  # 47.2
    6: ("spiral", "cx=0.06 cy=0.8 rx=2.56 ry=2.14 turns=2.17 gap=0.66 start=180 dir=1 sq=2.5 entry=9.4 exit=1 exitAngle=-90 exitLen=2.93 out=0", -1.43, -3.39),  # 36.3
    7: ("spiral", "cx=-0.1 cy=0.51 rx=2.7 ry=2.47 turns=3.01 gap=0.65 start=0 dir=1 sq=3.5 entry=8.51", -0.89, -3.22),  # 41.8
    8: ("spiral", "cx=0.03 cy=0.56 rx=2.68 ry=2.39 turns=2.78 gap=0.65 start=-30 dir=1 sq=3 entry=10.98", -0.6, -3.28),  # 41.5
    9: ("serpentine", "x0=-2.51 x1=2.51 top=2.9 rows=8 gap=0.65 from=-1 entry=6.7 wave=0 waves=1", -0.45, -2.98),  # 54.0
    10: ("serpentine", "cols=1 x0=-1.48 x1=2.61 top=-2.48 rows=8 gap=0.7 from=-1 entry=7.99 wave=0 waves=1", -1.19, -3.4),  # 48.3
    11: ("spiral", "cx=0.05 cy=0.51 rx=2.65 ry=2.44 turns=2.79 gap=0.66 start=135 dir=-1 sq=4 entry=9.86", -1.1, -3.45),  # 41.6
    12: ("spiral", "cx=-0.03 cy=0.53 rx=2.65 ry=2.42 turns=2.9 gap=0.65 start=30 dir=1 sq=2.5 entry=10.86", -0.41, -3.44),  # 40.9
    13: ("serpentine", "cols=1 x0=-1.46 x1=2.62 top=-2.55 rows=8 gap=0.66 from=1 entry=4.49 wave=0 waves=1", -0.94, -3.11),  # 44.3
    14: ("serpentine", "x0=-2.47 x1=2.47 top=2.94 rows=8 gap=0.67 from=-1 entry=3.63 wave=-0.25 waves=1", -0.7, -3.22),  # 50.7
    15: ("serpentine", "x0=-2.55 x1=2.55 top=2.96 rows=7 gap=0.69 from=1 entry=7.78 wave=0 waves=1", -0.87, -2.98),  # 49.9
    16: ("serpentine", "x0=-2.45 x1=2.45 top=2.95 rows=7 gap=0.71 from=1 entry=3.44 wave=0 waves=1", -0.94, -3.3),  # 44.4
    17: ("serpentine", "x0=-2.56 x1=2.56 top=2.98 rows=8 gap=0.67 from=-1 entry=5.25 wave=-0.25 waves=1", -0.59, -3.25),  # 53.7
    18: ("serpentine", "x0=-2.54 x1=2.54 top=2.97 rows=7 gap=0.71 from=1 entry=5.98 wave=-0.25 waves=1", -0.72, -2.93),  # 48.4
    19: ("spiral", "cx=-0.09 cy=0.53 rx=2.65 ry=2.42 turns=2.97 gap=0.64 start=0 dir=1 sq=4 entry=10.75", -1.31, -3.24),  # 43.6
    20: ("serpentine", "x0=-2.42 x1=2.42 top=2.9 rows=7 gap=0.7 from=-1 entry=4.68 wave=0 waves=2", -0.31, -3.15),  # 45.1
    21: ("serpentine", "cols=1 x0=-1.41 x1=2.6 top=-2.51 rows=8 gap=0.71 from=1 entry=8.2 wave=0.2 waves=2", -0.17, -3.02),  # 48.5
    22: ("serpentine", "x0=-2.56 x1=2.56 top=2.95 rows=8 gap=0.67 from=-1 entry=4.05 wave=0 waves=1", -0.54, -3.19),  # 52.3
    23: ("spiral", "cx=0.08 cy=0.52 rx=2.73 ry=2.45 turns=2.81 gap=0.68 start=135 dir=-1 sq=3.5 entry=10.74", -0.39, -3.41),  # 42.4
    24: ("spiral", "cx=0.03 cy=0.51 rx=2.75 ry=2.45 turns=2.94 gap=0.65 start=180 dir=-1 sq=3.5 entry=9.14", -0.96, -3.31),  # 42.4
    25: ("serpentine", "x0=-2.45 x1=2.45 top=2.95 rows=8 gap=0.65 from=-1 entry=7.82 wave=0 waves=2", -1.46, -3.02),  # 54.1
    26: ("serpentine", "cols=1 x0=-1.5 x1=2.6 top=-2.56 rows=8 gap=0.67 from=-1 entry=7.43 wave=0.2 waves=1", -0.01, -3.39),  # 47.7
    27: ("spiral", "cx=-0.04 cy=0.53 rx=2.68 ry=2.44 turns=2.95 gap=0.65 start=180 dir=-1 sq=3.5 entry=10.01", -0.92, -3.41),  # 42.5
    28: ("spiral", "cx=-0.12 cy=0.61 rx=2.56 ry=2.32 turns=2.43 gap=0.65 start=90 dir=-1 sq=2.5 entry=7.26 exit=1 exitAngle=-150 exitLen=3.01 out=0", -1.36, -3.26),  # 36.6
    29: ("serpentine", "x0=-2.41 x1=2.41 top=2.92 rows=7 gap=0.69 from=-1 entry=4.91 wave=0 waves=2", -0.39, -2.93),  # 45.1
    30: ("serpentine", "x0=-2.51 x1=2.51 top=2.91 rows=8 gap=0.65 from=-1 entry=7.2 wave=0 waves=2", -1.15, -3.23),  # 54.5
    31: ("spiral", "cx=-0.06 cy=0.53 rx=2.68 ry=2.43 turns=2.87 gap=0.65 start=-30 dir=-1 sq=3.5 entry=10.35", -1.43, -3.21),  # 42.1
    32: ("serpentine", "x0=-2.45 x1=2.45 top=2.9 rows=7 gap=0.71 from=-1 entry=5.9 wave=-0.25 waves=1", -0.72, -3.02),  # 47.0
    33: ("serpentine", "x0=-2.52 x1=2.52 top=2.95 rows=8 gap=0.65 from=1 entry=5.18 wave=0 waves=1", -1.46, -3.18),  # 52.6
    34: ("serpentine", "cols=1 x0=-1.5 x1=2.59 top=-2.54 rows=8 gap=0.65 from=1 entry=8.27 wave=-0.2 waves=1", -0.41, -3.06),  # 48.3
    35: ("serpentine", "x0=-2.52 x1=2.52 top=2.94 rows=7 gap=0.7 from=-1 entry=4.46 wave=0 waves=1", -1.36, -2.92),  # 46.3
    36: ("serpentine", "cols=1 x0=-1.49 x1=2.57 top=-2.53 rows=8 gap=0.71 from=-1 entry=6.72 wave=-0.2 waves=2", -0.62, -3.18),  # 47.4
    37: ("serpentine", "x0=-2.5 x1=2.5 top=2.92 rows=7 gap=0.7 from=-1 entry=5.65 wave=0 waves=1", -0.86, -3.28),  # 47.2
    38: ("serpentine", "x0=-2.55 x1=2.55 top=2.88 rows=8 gap=0.66 from=-1 entry=7.38 wave=0 waves=2", -0.75, -3.38),  # 55.4
    39: ("serpentine", "x0=-2.44 x1=2.44 top=2.95 rows=7 gap=0.7 from=1 entry=5.53 wave=0 waves=1", -0.79, -3.12),  # 46.2
    40: ("spiral", "cx=0.2 cy=0.63 rx=2.67 ry=2.34 turns=2.26 gap=0.68 start=0 dir=1 sq=2.5 entry=8.07 exit=1 exitAngle=-120 exitLen=2.85 out=0", -1.19, -3.36),  # 37.2
    41: ("serpentine", "x0=-2.48 x1=2.48 top=2.91 rows=8 gap=0.65 from=1 entry=7.1 wave=0 waves=2", -0.94, -3.34),  # 53.9
    42: ("serpentine", "x0=-2.48 x1=2.48 top=2.92 rows=7 gap=0.71 from=-1 entry=7.69 wave=0 waves=2", -0.55, -3.35),  # 49.0
    43: ("serpentine", "x0=-2.55 x1=2.55 top=2.95 rows=8 gap=0.67 from=-1 entry=5.66 wave=0 waves=1", -1.57, -3.29),  # 53.8
    44: ("serpentine", "x0=-2.52 x1=2.52 top=2.96 rows=8 gap=0.65 from=1 entry=6.96 wave=-0.25 waves=1", -1.41, -3.11),  # 54.6
    45: ("serpentine", "cols=1 x0=-1.48 x1=2.61 top=-2.52 rows=8 gap=0.65 from=-1 entry=8.76 wave=0 waves=1", -0.88, -3.35),  # 48.5
    46: ("serpentine", "x0=-2.45 x1=2.45 top=2.96 rows=8 gap=0.65 from=1 entry=7.53 wave=-0.25 waves=1", -1.16, -2.95),  # 54.1
    47: ("spiral", "cx=0.02 cy=0.5 rx=2.71 ry=2.47 turns=2.85 gap=0.65 start=200 dir=1 sq=3.5 entry=10.36", -0.74, -3.36),  # 42.6
    48: ("spiral", "cx=-0.14 cy=0.62 rx=2.77 ry=2.34 turns=2.43 gap=0.67 start=0 dir=1 sq=2.5 entry=8.08 exit=1 exitAngle=-120 exitLen=3.2 out=0", -0.45, -3.18),  # 39.0
    49: ("serpentine", "x0=-2.53 x1=2.53 top=2.9 rows=8 gap=0.67 from=-1 entry=7.82 wave=0 waves=2", -1.47, -3.21),  # 55.6
    50: ("serpentine", "x0=-2.52 x1=2.52 top=2.91 rows=7 gap=0.68 from=-1 entry=7.38 wave=0 waves=1", -0.77, -3.26),  # 49.0
    51: ("serpentine", "x0=-2.41 x1=2.41 top=2.89 rows=7 gap=0.72 from=-1 entry=7.65 wave=0 waves=2", -0.83, -3.06),  # 48.0
    52: ("spiral", "cx=-0.01 cy=0.49 rx=2.71 ry=2.46 turns=2.99 gap=0.65 start=150 dir=-1 sq=3 entry=9.45", -0.56, -3.41),  # 41.7
    53: ("serpentine", "x0=-2.53 x1=2.53 top=2.97 rows=8 gap=0.68 from=-1 entry=5.72 wave=0 waves=1", -0.99, -3.35),  # 53.6
    54: ("serpentine", "x0=-2.55 x1=2.55 top=2.89 rows=8 gap=0.65 from=-1 entry=6.04 wave=0 waves=2", -1.45, -3.2),  # 53.9
    55: ("serpentine", "cols=1 x0=-1.41 x1=2.6 top=-2.52 rows=8 gap=0.68 from=-1 entry=5.67 wave=0 waves=2", -0.16, -3.09),  # 45.2
    56: ("serpentine", "x0=-2.52 x1=2.52 top=2.96 rows=7 gap=0.7 from=-1 entry=5.83 wave=0 waves=2", -0.7, -3.35),  # 47.7
    57: ("serpentine", "cols=1 x0=-1.43 x1=2.63 top=-2.55 rows=8 gap=0.66 from=-1 entry=8.16 wave=-0.2 waves=2", -0.16, -3.07),  # 48.3
    58: ("serpentine", "cols=1 x0=-1.5 x1=2.61 top=-2.56 rows=8 gap=0.67 from=-1 entry=8.92 wave=0.2 waves=1", -1.03, -3.39),  # 49.3
    59: ("spiral", "cx=0.02 cy=0.48 rx=2.74 ry=2.47 turns=2.83 gap=0.66 start=150 dir=-1 sq=4 entry=8.87", -0.33, -3.21),  # 41.7
    60: ("serpentine", "x0=-2.51 x1=2.51 top=2.96 rows=7 gap=0.69 from=1 entry=3.99 wave=0 waves=1", -1.38, -3.21),  # 45.6
    61: ("serpentine", "x0=-2.45 x1=2.45 top=2.96 rows=7 gap=0.69 from=1 entry=3.66 wave=0 waves=1", -0.6, -2.97),  # 44.4
    62: ("spiral", "cx=0.11 cy=0.66 rx=2.79 ry=2.31 turns=2.12 gap=0.71 start=0 dir=1 sq=3 entry=7.61 exit=1 exitAngle=-90 exitLen=3.13 out=0", -1.34, -3.11),  # 37.5
    63: ("spiral", "cx=0.07 cy=0.55 rx=2.64 ry=2.41 turns=2.93 gap=0.65 start=200 dir=-1 sq=3 entry=10.57", -0.28, -3.28),  # 41.9
    64: ("serpentine", "cols=1 x0=-1.45 x1=2.53 top=-2.46 rows=7 gap=0.73 from=-1 entry=7.89 wave=0 waves=1", -0.5, -3.03),  # 42.6
    65: ("serpentine", "x0=-2.45 x1=2.45 top=2.91 rows=7 gap=0.71 from=-1 entry=6 wave=0 waves=2", -0.83, -2.92),  # 46.9
    66: ("serpentine", "x0=-2.47 x1=2.47 top=2.95 rows=8 gap=0.65 from=1 entry=7.28 wave=-0.25 waves=1", -1.46, -3.08),  # 54.1
    67: ("spiral", "cx=-0.02 cy=0.48 rx=2.74 ry=2.47 turns=2.98 gap=0.64 start=0 dir=-1 sq=3 entry=9.05", -1.32, -3.47),  # 42.1
    68: ("spiral", "cx=-0.11 cy=0.65 rx=2.79 ry=2.32 turns=2.29 gap=0.69 start=180 dir=-1 sq=3 entry=9.03 exit=1 exitAngle=-60 exitLen=2.99 out=0", -0.78, -3.23),  # 40.0
    69: ("serpentine", "x0=-2.41 x1=2.41 top=2.97 rows=7 gap=0.71 from=1 entry=6.25 wave=0 waves=1", -0.66, -3.14),  # 46.6
    70: ("serpentine", "x0=-2.49 x1=2.49 top=2.96 rows=8 gap=0.66 from=-1 entry=7.75 wave=-0.25 waves=1", -1.09, -3.27),  # 55.0
    71: ("spiral", "cx=-0.15 cy=0.61 rx=2.78 ry=2.29 turns=2.38 gap=0.66 start=0 dir=1 sq=2.5 entry=9.23 exit=1 exitAngle=-60 exitLen=2.67 out=0", -0.45, -3.29),  # 40.2
    72: ("serpentine", "cols=1 x0=-1.43 x1=2.59 top=-2.45 rows=8 gap=0.71 from=-1 entry=4.91 wave=0 waves=1", -0.63, -3.07),  # 44.8
    73: ("serpentine", "x0=-2.5 x1=2.5 top=2.89 rows=7 gap=0.7 from=-1 entry=7.62 wave=0 waves=2", -1.38, -3.32),  # 49.2
    74: ("serpentine", "cols=1 x0=-1.48 x1=2.63 top=-2.46 rows=8 gap=0.7 from=-1 entry=7.57 wave=0 waves=1", -0.59, -3.05),  # 48.0
    75: ("serpentine", "x0=-2.42 x1=2.42 top=2.93 rows=7 gap=0.71 from=1 entry=6.93 wave=0 waves=2", -0.63, -3.38),  # 47.5
    76: ("spiral", "cx=-0.01 cy=0.48 rx=2.75 ry=2.42 turns=2.57 gap=0.64 start=90 dir=-1 sq=3 entry=8.24 exit=1 exitAngle=-120 exitLen=2.58 out=0", -0.9, -3.1),  # 42.4
    77: ("serpentine", "x0=-2.41 x1=2.41 top=2.94 rows=7 gap=0.69 from=1 entry=7.24 wave=-0.25 waves=1", -1.57, -3.15),  # 47.7
    78: ("serpentine", "x0=-2.45 x1=2.45 top=2.9 rows=7 gap=0.72 from=-1 entry=4.27 wave=0 waves=1", -1.51, -3.39),  # 45.3
    79: ("serpentine", "x0=-2.41 x1=2.41 top=2.98 rows=7 gap=0.71 from=-1 entry=5.55 wave=-0.25 waves=1", -1.33, -3.34),  # 46.1
    80: ("spiral", "cx=0.15 cy=0.72 rx=2.59 ry=2.18 turns=2.08 gap=0.67 start=180 dir=-1 sq=2 entry=9.96 exit=1 exitAngle=-120 exitLen=2.31 out=0", -0.92, -3.39),  # 36.0
    81: ("serpentine", "x0=-2.51 x1=2.51 top=2.9 rows=8 gap=0.67 from=-1 entry=7.76 wave=0 waves=1", -0.31, -3.24),  # 55.2
    82: ("spiral", "cx=-0.15 cy=0.61 rx=2.79 ry=2.35 turns=2.35 gap=0.64 start=180 dir=-1 sq=2.5 entry=9.26 exit=1 exitAngle=-120 exitLen=2.62 out=0", -1.4, -3.29),  # 41.0
    83: ("spiral", "cx=0.03 cy=0.61 rx=2.76 ry=2.29 turns=2.16 gap=0.66 start=180 dir=-1 sq=2.5 entry=6.51 exit=1 exitAngle=-120 exitLen=2.43 out=0", -0.95, -3.31),  # 36.0
    84: ("serpentine", "x0=-2.51 x1=2.51 top=2.91 rows=8 gap=0.64 from=-1 entry=4.58 wave=0 waves=1", -0.58, -3.11),  # 51.7
    85: ("spiral", "cx=-0.02 cy=0.58 rx=2.75 ry=2.39 turns=2.47 gap=0.64 start=0 dir=1 sq=3 entry=8 exit=1 exitAngle=-120 exitLen=2.55 out=0", -1.18, -3.26),  # 40.3
    86: ("serpentine", "x0=-2.55 x1=2.55 top=2.96 rows=7 gap=0.69 from=-1 entry=4.64 wave=0 waves=1", -0.79, -3.01),  # 46.8
    87: ("serpentine", "x0=-2.51 x1=2.51 top=2.93 rows=7 gap=0.71 from=1 entry=4.4 wave=0 waves=2", -1.5, -2.92),  # 46.2
    88: ("spiral", "cx=-0.07 cy=0.54 rx=2.66 ry=2.43 turns=2.75 gap=0.65 start=180 dir=-1 sq=3.5 entry=10.19", -0.37, -3.35),  # 41.4
    89: ("serpentine", "x0=-2.54 x1=2.54 top=2.95 rows=8 gap=0.68 from=-1 entry=3.73 wave=0 waves=2", -1.52, -3.05),  # 51.8
    90: ("serpentine", "x0=-2.51 x1=2.51 top=2.98 rows=8 gap=0.65 from=1 entry=3.52 wave=0 waves=1", -1.05, -3.26),  # 50.8
    91: ("spiral", "cx=-0.06 cy=0.54 rx=2.68 ry=2.43 turns=2.8 gap=0.65 start=150 dir=-1 sq=3 entry=10.48", -0.64, -3.3),  # 41.4
    92: ("serpentine", "x0=-2.56 x1=2.56 top=2.97 rows=8 gap=0.67 from=-1 entry=5.18 wave=0 waves=1", -0.6, -3.13),  # 53.4
    93: ("serpentine", "cols=1 x0=-1.5 x1=2.58 top=-2.51 rows=8 gap=0.68 from=-1 entry=8.84 wave=-0.2 waves=2", -1.31, -3.25),  # 49.4
    94: ("serpentine", "x0=-2.49 x1=2.49 top=2.88 rows=8 gap=0.67 from=-1 entry=6.46 wave=0 waves=2", -1.44, -3.25),  # 53.6
    95: ("spiral", "cx=0.18 cy=0.54 rx=2.73 ry=2.43 turns=2.45 gap=0.69 start=180 dir=-1 sq=2 entry=8.07 exit=1 exitAngle=-120 exitLen=2.71 out=0", -0.81, -3.39),  # 38.0
    96: ("serpentine", "x0=-2.49 x1=2.49 top=2.92 rows=8 gap=0.66 from=-1 entry=6.44 wave=0 waves=2", -1.58, -2.99),  # 53.5
    97: ("serpentine", "x0=-2.52 x1=2.52 top=2.94 rows=7 gap=0.71 from=-1 entry=3.41 wave=-0.25 waves=1", -1.18, -3.16),  # 45.6
    98: ("serpentine", "x0=-2.4 x1=2.4 top=2.91 rows=7 gap=0.71 from=-1 entry=4.6 wave=0 waves=1", -0.76, -3.01),  # 44.9
    99: ("serpentine", "x0=-2.49 x1=2.49 top=2.88 rows=8 gap=0.65 from=-1 entry=4.69 wave=0 waves=2", -1.17, -3.29),  # 51.6
    100: ("spiral", "cx=0.19 cy=0.55 rx=2.49 ry=2.42 turns=2.49 gap=0.65 start=0 dir=1 sq=2.5 entry=8.52 exit=1 exitAngle=-120 exitLen=2.52 out=0", -0.61, -3.16),  # 38.1
    9999: ("serpentine", "cols=1 x0=-1.5 x1=2.62 top=-2.54 rows=8 gap=0.68 from=1 entry=7.63 wave=-0.2 waves=2", -1.01, -3.21),  # 48.4
}


# ---- Hand-made tracks --------------------------------------------------------------------------------
# A level whose track is drawn by hand in the editor names it here: level -> (track, shooter x, shooter y).
# content/tracks/<track>.json holds the track's control points (the editor opens and saves it); the
# row's "track" column names it and its shape and params stay empty. One track may serve several levels.
COLUMNS.append("track")
TRACKS = {}


def track_cells(level, row):
    """The row's path cells when the level plays a hand-made track."""
    if level in TRACKS:
        track, sx, sy = TRACKS[level]
        row.update(shape="", params="", track=track, shootX=sx, shootY=sy)
# ---- end of the hand-made tracks ---------------------------------------------------------------------


def fixed_queue(level, n):
    """A teaching queue: three colours in runs of two to four."""
    rng = random.Random(level)
    out, prev = [], 0
    while len(out) < n:
        c = rng.choice([x for x in (1, 2, 3) if x != prev])
        out += [c] * min(rng.choice([2, 3, 3, 4]), n - len(out))
        prev = c
    return "".join(str(c) for c in out)


def spread(n, count, rng, lo=8, taken=()):
    """count queue positions spread over 1..n, away from the first balls, none in taken."""
    out = []
    for k in range(count):
        span = (n - lo - 4) / count
        for _ in range(20):
            p = int(lo + span * k + rng.uniform(0, span))
            if p not in taken and p not in out and lo <= p <= n:
                out.append(p)
                break
    return sorted(out)


def load_stars(root):
    path = os.path.join(root, "content", "workbook", "level_stars.json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return json.load(f)


def level_row(level, stars):
    shape, params, sx, sy = SHAPES[level]
    if level == ENDLESS:
        chapter, t = 4, 0.3
        speed, colors, balls = 0.32, 3, 100
    else:
        chapter, i = (level - 1) // 20, (level - 1) % 20 + 1
        t = (i - 1) / 19
        if i <= 2:
            t *= 0.3  # a breather at the start of each chapter
        lo, hi = SPEEDS[chapter]
        speed = (lo + (hi - lo) * t + (0.03 if i == 20 else 0)) * EASE.get(level, 1.0)
        if chapter == 0:
            colors = 3 if i <= 11 else 4
        else:
            colors = 3 if i <= (3 if chapter == 1 else 1) else 4
        if level in THREE_COLOURS:
            colors = 3
        seconds = 45 + 50 * t + 10 * chapter  # how long the queue takes to come in
        balls = int(round((RUSH_BALLS + seconds * speed / SPACING) / 5.0)) * 5
    if level <= 3:
        speed, balls = [0.32, 0.3, 0.34][level - 1], [60, 70, 80][level - 1]
    d = min(1.0, chapter / 4 * 0.6 + t * 0.4)
    weights = [round(a + (b - a) * d) for a, b in zip(EASY_RUNS, HARD_RUNS)]
    rng = random.Random(level * 7 + 3)
    row = {c: "" for c in COLUMNS}
    row.update(level=level, label=str(1 + round(d * 4)), shape=shape, params=params, shootX=sx, shootY=sy,
               colorNum=colors, ballNum=balls, ballSpeed="%.2f" % speed,
               runWeights="/".join(str(w) for w in weights), goal="clear",
               map=10 if level == ENDLESS else chapter + 1)
    taken = set()
    if level in DRAGONFLY:
        row["goal"] = "dragonfly"
        flies = spread(balls, 3 + chapter // 2, rng)
        row["dragonflies"] = "/".join(str(p) for p in flies)
        taken.update(flies)
    elif level in TIMER:
        row["goal"] = "timer"
        row["time"] = int(round((45 + 45 * t + 10 * chapter) / 5.0)) * 5
    if level <= 3:
        row["ballColor"] = fixed_queue(level, balls)
    # Special balls: the newest kind in force on its own level, the known ones now and then.
    if level >= 5:
        chance = 0.25 + 0.06 * chapter
        kinds = 0
        for kind in sorted(PLACED + BUFFS, key=lambda k: INTRO[k] != level):
            intro = INTRO[kind]
            if level < intro and level != ENDLESS:
                continue
            if level == ENDLESS and kind not in ("snow", "shitou", "jiansu", "zanting"):
                continue
            show = level == intro
            if not show and (rng.random() > chance or (level - intro) < 2 or kinds >= 3):
                continue
            kinds += 1
            if kind in PLACED:
                count = (6 if show else 2 + chapter) if level != ENDLESS else 3
                pos = spread(min(balls, 100) if level == ENDLESS else balls, count, rng, taken=taken)
                taken.update(pos)
                row[kind] = "/".join(str(p) for p in pos)
            else:
                row[kind] = 4 if show else 1 + rng.randrange(2 + chapter // 2)
    track_cells(level, row)
    if level == ENDLESS:
        row.update(star1=5000, star2=15000, star3=30000)
    elif str(level) in stars:
        s = stars[str(level)]
        row.update(star1=s["one"], star2=s["two"], star3=s["three"])
    else:
        row.update(star1=int(round(balls * 12 / 50.0)) * 50, star2=int(round(balls * 20 / 50.0)) * 50,
                   star3=int(round(balls * 30 / 50.0)) * 50)
    return row


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "workbook")
    os.makedirs(out, exist_ok=True)
    stars = load_stars(root)
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Levels"
    ws.append(COLUMNS)
    levels = list(range(1, 101)) + [ENDLESS]
    for level in levels:
        row = level_row(level, stars)
        ws.append([row[c] for c in COLUMNS])
    save(wb, os.path.join(out, "Levels.xlsx"))
    print("make_levels: %d levels, star scores %s" % (len(levels), "from level_stars.json" if stars else "estimated"))


if __name__ == "__main__":
    main()
