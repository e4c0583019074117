#!/usr/bin/env python3
"""Draws the swirl laid over the ice house's bucket while it is stirred: three frames of white and
pink streaks turning round the middle (assets/resources/Sprites/Level3/StirSwirl0-2.svg)."""

import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "resources", "Sprites", "Level3")
FRAMES = 3


def frame(k):
    turn = k * 360 / FRAMES / 2
    streaks = []
    for i, colour in enumerate(["#ffffff", "#ff8fb1", "#ffffff"]):
        angle = turn + i * 120
        streaks.append(
            f'<path d="M-60 0 A60 60 0 0 1 30 -52" transform="rotate({angle:.1f})" fill="none" '
            f'stroke="{colour}" stroke-width="9" stroke-linecap="round" opacity="0.85"/>')
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="60" viewBox="0 0 200 60">'
        '<g transform="translate(100 30) scale(1 0.3)">' + "".join(streaks) + "</g></svg>\n")


for k in range(FRAMES):
    with open(os.path.join(OUT, f"StirSwirl{k}.svg"), "w") as f:
        f.write(frame(k))
