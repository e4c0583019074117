#!/usr/bin/env python3
"""Draws the snow the ice house's snow car throws (assets/resources/Sprites/Level3/): the snow bank
the car works at, the heap its first throw leaves, and four layers of the throw, each the stretch of
the flight it shows, all in one 600x600 frame from the blade (bottom left) to the roof (top right)."""

import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "resources", "Sprites", "Level3")
LINE = "#5a3a22"
SNOW = "#ffffff"
SHADE = "#dcebf7"
LAYERS = 4


def puff(x, y, r):
    return (f'<circle cx="{x:.1f}" cy="{y + r * 0.25:.1f}" r="{r:.1f}" fill="{SHADE}"/>'
            f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{SNOW}" stroke="{LINE}" stroke-width="4"/>')


def mound(w, h, bumps):
    """A heap of snow: a row of overlapping puffs on a flat bottom."""
    parts = [f'<rect x="8" y="{h * 0.55:.1f}" width="{w - 16}" height="{h * 0.4:.1f}" rx="{h * 0.2:.1f}" '
             f'fill="{SNOW}" stroke="{LINE}" stroke-width="6"/>']
    for i in range(bumps):
        x = w * (i + 0.5) / bumps
        r = h * (0.32 + 0.1 * math.sin(i * 2.1))
        parts.append(puff(x, h * 0.55, r))
    parts.append(f'<rect x="11" y="{h * 0.55:.1f}" width="{w - 22}" height="{h * 0.36:.1f}" rx="{h * 0.18:.1f}" '
                 f'fill="{SNOW}"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            + "".join(parts) + "</svg>\n")


def flight(t):
    """The throw's path in the 600x600 frame, from the blade at t=0 to the roof at t=1."""
    x = 80 + 430 * t
    y = 510 - 420 * t - 420 * t * (1 - t)
    return x, y


def layer(k):
    parts = []
    for i in range(6):
        t = (k + i / 6) / LAYERS
        x, y = flight(t)
        parts.append(puff(x + 12 * math.sin(i * 1.7), y + 10 * math.cos(i * 2.3), 24 + 10 * ((i * 7) % 3)))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">'
            + "".join(parts) + "</svg>\n")


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


write("SnowBank", mound(420, 170, 6))
write("SnowHeap", mound(170, 80, 3))
for k in range(LAYERS):
    write(f"SnowThrow{k}", layer(k))


def wheel():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="76" height="76" viewBox="0 0 76 76">'
            f'<circle cx="38" cy="38" r="33" fill="#3a3340" stroke="{LINE}" stroke-width="6"/>'
            f'<circle cx="38" cy="38" r="14" fill="#ffd23f" stroke="{LINE}" stroke-width="4"/>'
            '<rect x="35" y="9" width="6" height="12" rx="3" fill="#6b6375"/>'
            '<rect x="35" y="55" width="6" height="12" rx="3" fill="#6b6375"/></svg>\n')


write("Wheel", wheel())
