#!/usr/bin/env python3
"""Draws the four characters frame by frame and writes their sprites, sheets and templates.

    tools/characters/generate.py [--assets assets/resources]

Each character is a rig of posed parts (legs, body, arms, head with ears, eyes, mouth, tail). An
animation is a function from its frame's phase to a pose, built from smooth curves (sines, eases,
arcs) with secondary motion that lags behind the body. Output, under the resource folder:
  Sprites/Characters/<Name>/<anim>_<NN>.svg   one frame, 360 x 480 canvas units, feet on y 462
  Characters/<Name>/<Anim>.json               the SpriteSheetSO of one animation
  Prefabs/Characters/<Name>.json              the character template
Standard library only; the output is committed, so the game never runs this.
"""
import argparse
import importlib.util
import math
import os

WIDTH, HEIGHT = 360, 480
GROUND = 462.0
OUTLINE = "#5a3a22"
LINE = 6.5  # outline width of body parts, canvas units
FPS = 15
TAU = 2 * math.pi


# ----------------------------------------------------------------------------------------------
# Numbers, curves and vectors


def num(v):
    text = f"{v:.1f}"
    if text.endswith(".0"):
        text = text[:-2]
    return "0" if text == "-0" else text


def lerp(a, b, t):
    return a + (b - a) * t


def clamp01(t):
    return max(0.0, min(1.0, t))


def ease(t):
    """Smoothstep ease in-out on 0..1."""
    t = clamp01(t)
    return t * t * (3 - 2 * t)


def ease_out(t):
    t = clamp01(t)
    return 1 - (1 - t) ** 3


def window(t, start, end):
    """0 before start, 1 after end, eased between."""
    return ease((t - start) / (end - start)) if end > start else float(t >= start)


def rot(v, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def length(v):
    return math.hypot(v[0], v[1])


def ik(root, target, a, b, bend):
    """The middle joint of a two-bone limb from root towards target; bend +1/-1 picks the side."""
    d = sub(target, root)
    dist = max(abs(a - b) + 0.01, min(a + b - 0.01, length(d)))
    if length(d) < 1e-6:
        d = (0.0, 1.0)
    u = mul(d, 1 / length(d))
    cos_a = (a * a + dist * dist - b * b) / (2 * a * dist)
    alpha = math.degrees(math.acos(max(-1.0, min(1.0, cos_a))))
    joint = add(root, mul(rot(u, bend * alpha), a))
    end = add(root, mul(u, dist))
    return joint, end


def pt(p):
    return f"{num(p[0])} {num(p[1])}"


# ----------------------------------------------------------------------------------------------
# SVG helpers


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        out.append(f'{key}="{num(value) if isinstance(value, float) else value}"')
    return " ".join(out)


def path(d, fill="none", stroke=OUTLINE, width=LINE, **kw):
    lined = dict(stroke=stroke, stroke_width=width, stroke_linejoin="round", stroke_linecap="round") if width else {}
    return f'<path d="{d}" {attrs(fill=fill, **lined, **kw)}/>'


def ellipse(c, rx, ry, fill, stroke=OUTLINE, width=LINE, **kw):
    lined = dict(stroke=stroke, stroke_width=width) if width else {}
    return f'<ellipse {attrs(cx=num(c[0]), cy=num(c[1]), rx=num(rx), ry=num(ry), fill=fill, **lined, **kw)}/>'


def circle(c, r, fill, stroke=OUTLINE, width=LINE, **kw):
    return ellipse(c, r, r, fill, stroke, width, **kw)


def group(items, transform=None, **kw):
    body = "".join(items)
    return f'<g {attrs(transform=transform, **kw)}>{body}</g>'


def transform(translate=(0, 0), rotate=0.0, scale=(1.0, 1.0)):
    parts = []
    if translate != (0, 0):
        parts.append(f"translate({num(translate[0])} {num(translate[1])})")
    if abs(rotate) > 0.05:
        parts.append(f"rotate({num(rotate)})")
    if abs(scale[0] - 1) > 0.0005 or abs(scale[1] - 1) > 0.0005:
        parts.append(f"scale({scale[0]:.3f} {scale[1]:.3f})")
    return " ".join(parts) or None


def smooth_limb(points, width, fill):
    """A rubber-hose limb: an outlined round-capped stroke bent smoothly through the middle point."""
    a, b, c = points
    d = f"M{pt(a)} Q{pt(b)} {pt(c)}"
    return [path(d, stroke=OUTLINE, width=width + 2 * LINE), path(d, stroke=fill, width=width)]


# ----------------------------------------------------------------------------------------------
# Poses


def neutral():
    return {
        "dx": 0.0, "dy": 0.0,          # whole-body offset (canvas units; dy < 0 is up)
        "drop": 0.0,                    # how far the hips sink with the feet planted
        "lean": 0.0,                    # body tilt, degrees, + towards +x
        "sx": 1.0, "sy": 1.0,           # body squash and stretch
        "head_tilt": 0.0, "head_dy": 0.0, "head_dx": 0.0,
        "ear_l": 0.0, "ear_r": 0.0,     # ear swing, degrees (outward +)
        "tail": 0.0,                    # tail wag, degrees
        "hand_l": None, "hand_r": None,  # hand targets in body space; None hangs the arm
        "foot_l": None, "foot_r": None,  # foot targets in root space; None stands
        "arm_behind": None,             # "r" draws the right arm behind the body
        "arm_front": None,              # "r" draws the right arm over the head
        "blink": 0.0,                   # 0 open .. 1 shut
        "eyes": "open",                 # open | happy | closed
        "look": (0.0, 0.0),
        "brow": 0.0,                    # eyebrow lift, head units
        "mouth": ("smile", 0.0),        # smile | open | o | hmm, with an amount 0..1
        "turn": 0.0,                    # face turned towards +x, 0..1
        "trunk": 0.0,                   # elephant trunk curl, -1 down .. 1 up
        "face_up": 0.0,                 # head tipped back, 0..1
        "lift": 0.0,                    # height above the ground for the shadow
    }


def pose(**changes):
    p = neutral()
    p.update(changes)
    return p


# ----------------------------------------------------------------------------------------------
# Characters


class Rig:
    """Body proportions and colours shared by every character; heads are drawn by subclasses."""

    name = ""
    hip_h = 92.0       # hip height above the ground, standing
    body_h = 118.0     # hip to neck
    body_w = 62.0      # half width at the hips
    top_w = 44.0       # half width at the shoulders
    leg_w = 30.0
    thigh, shin = 48.0, 48.0
    hip_x = 24.0
    arm_w = 24.0
    upper, fore = 44.0, 42.0
    shoulder = (46.0, -98.0)
    hand_size = 15.0
    head_k = 0.46      # head units to canvas units
    head_up = 72.0     # neck to head centre, canvas units
    jump_h = 58.0      # height of the victory leap
    fur = shade = light = "#e8913f"
    shirt = shirt_shade = "#3d8fd6"
    shoe = shoe_shade = "#e04b3a"

    # Body -------------------------------------------------------------------------------------
    def body_path(self):
        w, t, h = self.body_w, self.top_w, self.body_h
        return (f"M{num(-w)} -6 C{num(-w)} 30 {num(w)} 30 {num(w)} -6 "
                f"C{num(w + 6)} {num(-h * 0.55)} {num(t + 8)} {num(-h)} 0 {num(-h)} "
                f"C{num(-t - 8)} {num(-h)} {num(-w - 6)} {num(-h * 0.55)} {num(-w)} -6 Z")

    def draw_body(self, p, uid):
        d = self.body_path()
        items = [f'<clipPath id="{uid}b"><path d="{d}"/></clipPath>',
                 path(d, fill=self.shirt, width=0)]
        items.append(group([ellipse((self.body_w * 0.95, -50), self.body_w * 0.55, 110, self.shirt_shade, width=0)],
                           clip_path=f"url(#{uid}b)"))
        items += self.body_details(p, uid)
        items.append(path(d))
        return items

    def body_details(self, p, uid):
        return []

    # Limbs ------------------------------------------------------------------------------------
    def leg(self, p, side, hip):
        foot = p["foot_l" if side < 0 else "foot_r"]
        if foot is None:
            foot = (p["dx"] + side * (self.hip_x + 2), 0.0)
        knee, ankle = ik(hip, foot, self.thigh, self.shin, -side)
        items = smooth_limb([hip, knee, ankle], self.leg_w, self.fur)
        toe = add(ankle, (side * 8, -2))
        items.append(ellipse(toe, 25, 14.5, self.shoe))
        items.append(path(f"M{pt(add(toe, (-16, 5)))} Q{pt(add(toe, (0, 11)))} {pt(add(toe, (16, 5)))}",
                          stroke=self.shoe_shade, width=4))
        return items

    def arm(self, p, side):
        sh = (side * self.shoulder[0], self.shoulder[1])
        target = p["hand_l" if side < 0 else "hand_r"]
        if target is None:
            target = add(sh, (side * 12, self.upper + self.fore - 4))
        elbow, hand = ik(sh, target, self.upper, self.fore, side)
        items = smooth_limb([sh, elbow, hand], self.arm_w, self.fur)
        items.append(circle(hand, self.hand_size, self.fur))
        return items

    def tail(self, p):
        return []

    # Head -------------------------------------------------------------------------------------
    def head(self, p, uid):
        raise NotImplementedError

    def lift_face(self, p, features):
        """The face moves up on the head as the head tips back."""
        return group(features, transform((0, -46 * p["face_up"])))

    def eyes(self, p, centres, rx, ry, lashes=False):
        items = []
        turn = p["turn"] * 26
        lx, ly = p["look"]
        for index, (cx, cy) in enumerate(centres):
            c = (cx + turn + lx, cy + ly)
            if p["eyes"] == "happy":
                items.append(path(f"M{pt(add(c, (-rx * 0.9, 10)))} Q{pt(add(c, (0, -ry * 1.2)))} "
                                  f"{pt(add(c, (rx * 0.9, 10)))}", width=13))
                continue
            if p["eyes"] == "closed" or p["blink"] > 0.85:
                items.append(path(f"M{pt(add(c, (-rx * 0.9, 0)))} Q{pt(add(c, (0, ry * 0.55)))} "
                                  f"{pt(add(c, (rx * 0.9, 0)))}", width=12))
                continue
            open_ry = ry * (1 - p["blink"])
            items.append(ellipse(c, rx, open_ry, "#3a2418", width=6))
            if open_ry > ry * 0.45:
                items.append(circle(add(c, (-rx * 0.32, -open_ry * 0.36)), rx * 0.37, "#ffffff", width=0))
                items.append(circle(add(c, (rx * 0.36, open_ry * 0.36)), rx * 0.18, "#ffffff", width=0))
            if lashes:
                out = -1 if index == 0 else 1
                for k in range(3):
                    base = add(c, (out * rx * (0.55 + 0.2 * k), -open_ry * (0.8 - 0.3 * k)))
                    tip = add(base, (out * (14 + 2 * k), -14 + 9 * k))
                    items.append(path(f"M{pt(base)} L{pt(tip)}", width=7))
        return items

    def brows(self, p, centres, ry):
        items = []
        turn = p["turn"] * 26
        for index, (cx, cy) in enumerate(centres):
            out = -1 if index == 0 else 1
            y = cy - ry - 26 - p["brow"]
            a = (cx + turn - out * 26, y + 6 - p["brow"] * 0.3)
            b = (cx + turn + out * 26, y + 8)
            items.append(path(f"M{pt(a)} Q{pt(((a[0] + b[0]) / 2, y - 14))} {pt(b)}", width=8))
        return items

    def cheeks(self, p, y, x):
        turn = p["turn"] * 20
        return [circle((-x + turn, y), 20, "#ff8f8f", width=0, opacity="0.6"),
                circle((x + turn, y), 20, "#ff8f8f", width=0, opacity="0.6")]

    def mouth(self, p, top, width, tongue=True):
        """A mouth hanging from top (head units): smile, open laugh, awoo or hmm."""
        kind, amount = p["mouth"]
        x = top[0] + p["turn"] * 34
        y = top[1]
        w = width
        if kind == "o":
            h = 18 + 26 * amount
            c = (x, y + 10 + h)
            return [ellipse(c, 16 + 8 * amount, h, "#6e2a2a", width=7),
                    ellipse(add(c, (0, h * 0.45)), 10 + 5 * amount, h * 0.42, "#ff7b93", width=0)]
        if kind == "hmm":
            return [path(f"M{num(x - w * 0.35)} {num(y + 14)} Q{num(x + w * 0.1)} {num(y + 6)} "
                         f"{num(x + w * 0.5)} {num(y + 10)}", width=8)]
        if kind == "open" and amount > 0.05:
            h = 24 + 70 * amount
            d = (f"M{num(x - w)} {num(y)} Q{num(x)} {num(y + 16)} {num(x + w)} {num(y)} "
                 f"C{num(x + w * 0.9)} {num(y + h)} {num(x - w * 0.9)} {num(y + h)} {num(x - w)} {num(y)} Z")
            items = [path(d, fill="#6e2a2a", width=7)]
            if tongue:
                items.append(ellipse((x + 4, y + h * 0.72), w * 0.52, h * 0.26, "#ff7b93", width=0))
            return items
        items = [path(f"M{num(x - w)} {num(y + 2)} Q{num(x - w * 0.5)} {num(y + 34)} {num(x)} {num(y + 6)} "
                      f"Q{num(x + w * 0.5)} {num(y + 34)} {num(x + w)} {num(y + 2)}", width=8)]
        if tongue and amount > 0.3:
            tip = (x + 4, y + 18)
            items.insert(0, path(f"M{num(tip[0] - 20)} {num(tip[1])} Q{num(tip[0] - 18)} {num(tip[1] + 36)} "
                                 f"{num(tip[0])} {num(tip[1] + 36)} Q{num(tip[0] + 18)} {num(tip[1] + 36)} "
                                 f"{num(tip[0] + 20)} {num(tip[1])} Z", fill="#ff7b93", width=6))
        return items

    # Frame ------------------------------------------------------------------------------------
    def frame(self, p, uid):
        hip = (p["dx"], -(self.hip_h - p["drop"]) + p["dy"])
        items = [self.shadow(p)]
        body_t = transform(hip, p["lean"], (p["sx"], p["sy"]))
        back, front, over = [], [], []
        for side in (-1, 1):
            key = "l" if side < 0 else "r"
            layer = back if p["arm_behind"] == key else over if p["arm_front"] == key else front
            layer.extend(self.arm(p, side))
        tail = self.tail(p)
        items.append(group(tail, body_t))
        for side in (-1, 1):
            items.extend(self.leg(p, side, add(hip, (side * self.hip_x, 0))))
        neck = (p["head_dx"], -self.body_h + p["head_dy"])
        inv = (1 / p["sx"]) ** 0.7, (1 / p["sy"]) ** 0.7
        head_t = (f"translate({num(neck[0])} {num(neck[1])}) rotate({num(p['head_tilt'])}) "
                  f"translate(0 {num(-self.head_up)}) "
                  f"scale({self.head_k * inv[0]:.3f} {self.head_k * inv[1]:.3f})")
        torso = back + self.draw_body(p, uid) + front + [group(self.head(p, uid), head_t)] + over
        items.append(group(torso, body_t))
        return group(items, f"translate({num(WIDTH / 2)} {num(GROUND)})")

    def shadow(self, p):
        k = 1 / (1 + max(0.0, p["lift"]) / 90)
        return ellipse((p["dx"] * 0.6, 2), 78 * k, 11 * k, OUTLINE, width=0, opacity=f"{0.22 * k:.2f}")


class Kestro(Rig):
    """The puppy boy: orange fur, long floppy brown ears, blue shirt, red sneakers."""

    name = "Kestro"
    fur, shade, light = "#e8913f", "#d27a2c", "#f7b36a"
    shirt, shirt_shade = "#3d8fd6", "#2f74b3"
    ear, ear_in = "#8b5a3c", "#a8714c"
    muzzle = "#ffe6bf"

    def body_details(self, p, uid):
        # A yellow star on the shirt.
        return [path(star((0, -62), 17, 8), fill="#ffd23f", width=4)]

    def tail(self, p):
        base = (30, -26)
        tip = add(base, rot((34, -40), p["tail"]))
        mid = add(base, rot((40, -8), p["tail"] * 0.5))
        return smooth_limb([base, mid, tip], 16, self.fur) + [circle(tip, 8, self.muzzle, width=4)]

    def ear_shape(self, p, side):
        angle = p["ear_l" if side < 0 else "ear_r"]
        d = ("M-110 -155 Q-190 -175 -230 -95 Q-260 -15 -230 85 Q-210 135 -170 115 "
             "Q-130 95 -124 25 Q-120 -55 -90 -115 Z")
        inner = "M-180 -65 Q-204 -5 -196 65 Q-188 91 -170 83 Q-150 67 -148 15 Q-146 -35 -130 -75 Z"
        flip = "" if side < 0 else " scale(-1 1)"
        t = f"translate({num(p['turn'] * -14)} 0){flip} rotate({num(angle)} -110 -150)"
        return group([path(d, fill=self.ear, width=14), path(inner, fill=self.ear_in, width=0)], t)

    def head(self, p, uid):
        skull = ("M0 -195 C120 -195 186 -115 186 -5 C186 115 110 195 0 195 "
                 "C-110 195 -186 115 -186 -5 C-186 -115 -120 -195 0 -195 Z")
        t = p["turn"]
        items = [self.ear_shape(p, -1), self.ear_shape(p, 1)]
        items.append(f'<clipPath id="{uid}h"><path d="{skull}"/></clipPath>')
        items.append(path(skull, fill=self.fur, width=0))
        items.append(group([ellipse((190 - t * 30, 10), 110, 230, self.shade, width=0)], clip_path=f"url(#{uid}h)"))
        items.append(path("M-110 -145 Q-70 -175 -20 -177", stroke=self.light, width=14))
        items.append(path("M-38 -187 Q-24 -229 0 -205 Q14 -239 34 -199", fill=self.fur, width=12))
        items.append(path(skull, width=14))
        back, items = items, []
        items.append(ellipse((t * 40, 96), 120, 82, self.muzzle, width=11))
        centres = [(-72, -13), (72, -13)]
        items += self.brows(p, centres, 44)
        items += self.eyes(p, centres, 36, 42)
        items += self.cheeks(p, 70, 112)
        nose = (t * 44, 50)
        items.append(path(f"M{pt(add(nose, (-34, -8)))} Q{pt(add(nose, (0, -20)))} {pt(add(nose, (34, -8)))} "
                          f"Q{pt(add(nose, (40, 4)))} {pt(add(nose, (26, 18)))} Q{pt(add(nose, (10, 32)))} "
                          f"{pt(add(nose, (0, 32)))} Q{pt(add(nose, (-10, 32)))} {pt(add(nose, (-26, 18)))} "
                          f"Q{pt(add(nose, (-40, 4)))} {pt(add(nose, (-34, -8)))} Z", fill="#3a2418", width=6))
        items.append(ellipse(add(nose, (-10, -4)), 10, 5, "#ffffff", width=0, opacity="0.7"))
        items.append(path(f"M{pt(add(nose, (0, 32)))} L{pt(add(nose, (0, 50)))}", width=8))
        items += self.mouth(p, (0, 100), 54)
        return back + [self.lift_face(p, items)]


class Runa(Rig):
    """The fox girl: lilac fur, tall pointed ears, a pink bow, a coral dress and a big fluffy tail."""

    name = "Runa"
    hip_h, body_h = 88.0, 110.0
    jump_h = 42.0  # her tall ears need the headroom
    thigh, shin = 46.0, 46.0
    head_k = 0.44
    body_w, top_w = 56.0, 40.0
    fur, shade, light = "#a497e0", "#8a7cc9", "#c8bff2"
    white = "#fbf3ff"
    shirt, shirt_shade = "#ff6f91", "#e0557a"
    shoe, shoe_shade = "#ffd23f", "#e0ae1c"
    bow = "#ff4f87"

    def body_path(self):
        # A little dress that flares over the hips.
        w, t, h = self.body_w, self.top_w, self.body_h
        return (f"M{num(-w - 18)} 4 Q0 22 {num(w + 18)} 4 "
                f"L{num(t + 6)} {num(-h * 0.62)} C{num(t + 8)} {num(-h)} {num(t)} {num(-h)} 0 {num(-h)} "
                f"C{num(-t)} {num(-h)} {num(-t - 8)} {num(-h)} {num(-t - 6)} {num(-h * 0.62)} Z")

    def body_details(self, p, uid):
        dots = [circle(c, 6, "#ffffff", width=0, opacity="0.85")
                for c in ((-30, -14), (6, -6), (40, -18), (-14, -44), (26, -52), (-36, -66), (10, -86))]
        collar = path(f"M-30 {num(-self.body_h + 6)} Q0 {num(-self.body_h + 34)} 30 {num(-self.body_h + 6)}",
                      fill="#ffffff", width=5)
        return dots + [collar]

    def tail(self, p):
        t = transform((34, -30), -30 + p["tail"])
        fluff = "M0 0 C30 -20 90 -40 96 -100 C100 -130 80 -150 64 -140 C60 -90 20 -60 -6 -24 Z"
        tip = "M64 -140 C80 -150 100 -130 96 -100 C86 -104 72 -112 64 -140 Z"
        return [group([path(fluff, fill=self.fur), path(tip, fill=self.white, width=5)], t)]

    def ear_shape(self, p, side):
        angle = p["ear_l" if side < 0 else "ear_r"]
        outer = "M-150 -90 Q-196 -220 -170 -280 Q-100 -250 -50 -170 Z"
        inner = "M-140 -120 Q-168 -212 -160 -246 Q-112 -224 -80 -170 Z"
        flip = "" if side < 0 else " scale(-1 1)"
        t = f"translate({num(p['turn'] * -14)} 0){flip} rotate({num(-angle)} -100 -140)"
        return group([path(outer, fill=self.fur, width=14), path(inner, fill="#f6a6c8", width=0)], t)

    def head(self, p, uid):
        skull = ("M0 -185 C118 -185 180 -110 182 -10 C184 50 226 80 236 110 C170 118 130 180 0 180 "
                 "C-130 180 -170 118 -236 110 C-226 80 -184 50 -182 -10 C-180 -110 -118 -185 0 -185 Z")
        t = p["turn"]
        items = [self.ear_shape(p, -1), self.ear_shape(p, 1)]
        items.append(f'<clipPath id="{uid}h"><path d="{skull}"/></clipPath>')
        items.append(path(skull, fill=self.fur, width=0))
        face = (f"M{num(-150 + t * 40)} 60 Q{num(-100 + t * 40)} 20 {num(-30 + t * 40)} 40 "
                f"Q{num(t * 40)} 10 {num(30 + t * 40)} 40 Q{num(100 + t * 40)} 20 {num(150 + t * 40)} 60 "
                f"Q{num(120 + t * 40)} 200 {num(t * 40)} 200 Q{num(-120 + t * 40)} 200 {num(-150 + t * 40)} 60 Z")
        shading = [ellipse((200 - t * 30, 10), 100, 220, self.shade, width=0), path(face, fill=self.white, width=0)]
        items.append(group(shading, clip_path=f"url(#{uid}h)"))
        items.append(path("M-110 -135 Q-70 -165 -20 -167", stroke=self.light, width=14))
        items.append(path(skull, width=14))
        back, items = items, []
        centres = [(-70, -20), (70, -20)]
        items += self.brows(p, centres, 40)
        items += self.eyes(p, centres, 34, 40, lashes=True)
        items += self.cheeks(p, 66, 120)
        nose = (t * 44, 56)
        items.append(ellipse(nose, 24, 17, "#3a2418", width=6))
        items.append(ellipse(add(nose, (-8, -5)), 8, 4, "#ffffff", width=0, opacity="0.7"))
        items.append(path(f"M{pt(add(nose, (0, 16)))} L{pt(add(nose, (0, 32)))}", width=7))
        items += self.mouth(p, (0, 88), 42)
        return back + [self.lift_face(p, items), self.bow_shape(t)]

    def bow_shape(self, t):
        c = (70 - t * 10, -170)
        loops = (f"M{pt(c)} C{pt(add(c, (-40, -50)))} {pt(add(c, (-86, -10)))} {pt(add(c, (-60, 30)))} "
                 f"C{pt(add(c, (-40, 44)))} {pt(add(c, (-14, 20)))} {pt(c)} "
                 f"C{pt(add(c, (40, -50)))} {pt(add(c, (86, -10)))} {pt(add(c, (60, 30)))} "
                 f"C{pt(add(c, (40, 44)))} {pt(add(c, (14, 20)))} {pt(c)} Z")
        return group([path(loops, fill=self.bow, width=12), circle(c, 20, "#ff79a5", width=10),
                      path(f"M{pt(add(c, (-52, 0)))} Q{pt(add(c, (-44, -14)))} {pt(add(c, (-30, -12)))}",
                           stroke="#ffb3cb", width=9)])


class Bolto(Rig):
    """The chubby bear cub: warm brown fur, round ears, a yellow hard hat and a green shirt."""

    name = "Bolto"
    hip_h = 84.0
    thigh, shin = 44.0, 44.0
    body_h = 112.0
    body_w, top_w = 76.0, 50.0
    hip_x = 30.0
    leg_w, arm_w = 36.0, 28.0
    shoulder = (52.0, -92.0)
    head_k = 0.47
    fur, shade, light = "#b8733f", "#9a5d30", "#d69a64"
    shirt, shirt_shade = "#4fb35a", "#3c9447"
    shoe, shoe_shade = "#e04b3a", "#b83a2c"
    muzzle = "#f2d2a2"

    def body_details(self, p, uid):
        return [path("M-20 -46 L20 -46 L18 -22 Q0 -14 -18 -22 Z", fill="#3c9447", width=4)]

    def tail(self, p):
        return [circle(add((54, -26), rot((6, 0), p["tail"])), 14, self.fur)]

    def head(self, p, uid):
        skull = ("M0 -180 C130 -180 200 -100 200 0 C200 110 120 180 0 180 "
                 "C-120 180 -200 110 -200 0 C-200 -100 -130 -180 0 -180 Z")
        t = p["turn"]
        items = []
        for side in (-1, 1):
            angle = p["ear_l" if side < 0 else "ear_r"] * side
            c = add((side * 150 - t * 12, -120), rot((0, -10), angle))
            items.append(circle(c, 60, self.fur, width=14))
            items.append(circle(add(c, (side * -6, 6)), 34, "#e8a3a3", width=0))
        items.append(f'<clipPath id="{uid}h"><path d="{skull}"/></clipPath>')
        items.append(path(skull, fill=self.fur, width=0))
        items.append(group([ellipse((205 - t * 30, 20), 110, 220, self.shade, width=0)], clip_path=f"url(#{uid}h)"))
        items.append(path(skull, width=14))
        back, items = items, []
        items.append(ellipse((t * 40, 80), 100, 74, self.muzzle, width=11))
        centres = [(-74, -18), (74, -18)]
        items += self.eyes(p, centres, 30, 36)
        items += self.cheeks(p, 66, 130)
        nose = (t * 44, 40)
        items.append(ellipse(nose, 38, 26, "#3a2418", width=6))
        items.append(ellipse(add(nose, (-12, -8)), 12, 6, "#ffffff", width=0, opacity="0.7"))
        items.append(path(f"M{pt(add(nose, (0, 26)))} L{pt(add(nose, (0, 44)))}", width=8))
        items += self.mouth(p, (0, 86), 48)
        return back + [self.lift_face(p, items)] + self.hat(p)

    def hat(self, p):
        dome = "M-170 -70 C-170 -250 170 -250 170 -70 Z"
        brim = "M-214 -74 Q0 -108 214 -74 Q226 -44 196 -44 Q0 -72 -196 -44 Q-226 -44 -214 -74 Z"
        ridge = "M-22 -212 L-22 -84 L22 -84 L22 -212"
        shine = "M-120 -120 Q-110 -180 -60 -200"
        parts = [path(dome, fill="#ffc21a", width=13), path(ridge, fill="#f0a800", width=9),
                 path(shine, stroke="#ffe27a", width=14), path(brim, fill="#ffb000", width=13)]
        return [group(parts, transform((p["turn"] * 10, -p["brow"] * 0.6)))]


class Dumble(Rig):
    """The round elephant calf: sky-blue-grey, huge flapping ears, a curling trunk, red dungarees."""

    name = "Dumble"
    hip_h = 80.0
    thigh, shin = 42.0, 42.0
    body_h = 112.0
    body_w, top_w = 80.0, 56.0
    hip_x = 32.0
    leg_w, arm_w = 42.0, 30.0
    shoulder = (56.0, -90.0)
    head_k = 0.43
    head_up = 82.0
    fur, shade, light = "#8db7dc", "#739fc7", "#b3d3ee"
    shirt, shirt_shade = "#e8503a", "#c63f2d"
    shoe, shoe_shade = "#ffd23f", "#e0ae1c"

    def body_details(self, p, uid):
        h = self.body_h
        straps = [path(f"M-34 {num(-h + 6)} L-26 -60", stroke="#c63f2d", width=12),
                  path(f"M34 {num(-h + 6)} L26 -60", stroke="#c63f2d", width=12)]
        bib = path("M-40 -64 L40 -64 L44 -20 Q0 -8 -44 -20 Z", fill="#e8503a", width=5)
        buttons = [circle((-26, -56), 6, "#ffd23f", width=3), circle((26, -56), 6, "#ffd23f", width=3)]
        top = f"M-56 {num(-h + 2)} Q0 {num(-h - 10)} 56 {num(-h + 2)} L46 -62 L-46 -62 Z"
        return [path(top, fill="#fff1c9", width=0)] + straps + [bib] + buttons

    def tail(self, p):
        base = (36, -24)
        tip = add(base, rot((40, -20), p["tail"]))
        return [path(f"M{pt(base)} Q{pt(add(base, (30, 4)))} {pt(tip)}", width=10),
                path(f"M{pt(tip)} l6 -8 M{pt(tip)} l10 -2 M{pt(tip)} l9 5", width=6)]

    def ear_shape(self, p, side):
        angle = p["ear_l" if side < 0 else "ear_r"]
        outer = "M-120 -120 C-225 -205 -310 -120 -302 0 C-294 105 -215 145 -130 90 Z"
        inner = "M-140 -90 C-215 -155 -275 -90 -269 0 C-263 78 -211 106 -150 70 Z"
        flip = "" if side < 0 else " scale(-1 1)"
        t = f"translate({num(p['turn'] * -14)} 0){flip} rotate({num(-angle)} -130 -20)"
        return group([path(outer, fill=self.fur, width=14), path(inner, fill="#f4b6c8", width=0)], t)

    def head(self, p, uid):
        skull = ("M0 -190 C130 -190 200 -110 200 0 C200 120 120 180 0 180 "
                 "C-120 180 -200 120 -200 0 C-200 -110 -130 -190 0 -190 Z")
        t = p["turn"]
        items = [self.ear_shape(p, -1), self.ear_shape(p, 1)]
        items.append(f'<clipPath id="{uid}h"><path d="{skull}"/></clipPath>')
        items.append(path(skull, fill=self.fur, width=0))
        items.append(group([ellipse((205 - t * 30, 20), 110, 220, self.shade, width=0)], clip_path=f"url(#{uid}h)"))
        items.append(path("M-120 -140 Q-80 -172 -30 -176", stroke=self.light, width=14))
        items.append(path(skull, width=14))
        items.append(path("M-10 -186 Q-20 -232 -44 -240 M4 -188 Q8 -240 26 -250 M16 -186 Q40 -220 60 -222",
                          width=9))
        back, items = items, []
        centres = [(-76, -30), (76, -30)]
        items += self.brows(p, centres, 36)
        items += self.eyes(p, centres, 30, 36)
        items += self.cheeks(p, 50, 126)
        # The mouth peeks out beside the trunk.
        if p["mouth"][0] == "open":
            items += self.mouth(p, (62, 96), 34)
        else:
            items += self.mouth(p, (60, 100), 28, tongue=False)
        items += self.trunk(p)
        return back + [self.lift_face(p, items)]

    def trunk(self, p):
        """A tapered trunk along a curve from between the eyes; curl > 0 lifts the tip outwards."""
        t = p["turn"] * 40
        curl = 0.3 + 0.7 * p["trunk"]
        base = (t, 10)
        mid = (t - 6 + 30 * curl, 120 - 40 * max(0.0, curl))
        tip = (t + 40 + 130 * curl, 196 - 150 * max(0.0, curl) + 20 * min(0.0, curl))
        left, right = [], []
        steps = 10
        for k in range(steps + 1):
            u = k / steps
            c = quad(base, mid, tip, u)
            normal = self.normal(base, mid, tip, u)
            half = lerp(46, 27, u)
            left.append(add(c, mul(normal, half)))
            right.append(sub(c, mul(normal, half)))
        half_tip = 27
        d = ("M" + " L".join(pt(q) for q in left) + f" A{num(half_tip)} {num(half_tip)} 0 0 1 {pt(right[-1])} L" +
             " L".join(pt(q) for q in reversed(right)) + " Z")
        items = [path(d, fill=self.fur, width=12)]
        for u in (0.5, 0.68):
            c = quad(base, mid, tip, u)
            normal = self.normal(base, mid, tip, u)
            half = lerp(46, 27, u) * 0.55
            a, b = add(c, mul(normal, half)), sub(c, mul(normal, half))
            bend = quad(base, mid, tip, u + 0.04)
            items.append(path(f"M{pt(a)} Q{pt(bend)} {pt(b)}", stroke=self.shade, width=7))
        tip_dir = self.normal(base, mid, tip, 1.0)
        nostril = add(tip, rot(mul(tip_dir, 12), 90))
        angle = math.degrees(math.atan2(tip_dir[1], tip_dir[0]))
        items.append(ellipse(nostril, 9, 6, self.shade, width=0, transform=f"rotate({num(angle)} {pt(nostril)})"))
        return items

    @staticmethod
    def normal(a, b, c, u):
        tangent = sub(quad(a, b, c, min(1.0, u + 0.01)), quad(a, b, c, max(0.0, u - 0.01)))
        return mul(rot(tangent, 90), 1 / max(1e-6, length(tangent)))


def quad(a, b, c, u):
    return (lerp(lerp(a[0], b[0], u), lerp(b[0], c[0], u), u), lerp(lerp(a[1], b[1], u), lerp(b[1], c[1], u), u))


def lerp_p(a, b, t):
    return (lerp(a[0], b[0], t), lerp(a[1], b[1], t))


def star(c, r_out, r_in):
    points = []
    for k in range(10):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(-90 + 36 * k)
        points.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return "M" + " L".join(pt(q) for q in points) + " Z"


# ----------------------------------------------------------------------------------------------
# Animations: each maps a frame index to a pose. Cycles use phase = i / frames so the last frame
# leads smoothly into the first.


def idle(rig, i, n):
    s = math.sin(TAU * i / n)
    blink = {n - 5: 0.5, n - 4: 1.0, n - 3: 0.45}.get(i, 0.0)
    return pose(sy=1 + 0.025 * s, sx=1 - 0.012 * s, head_dy=-3 * math.sin(TAU * i / n - 0.5),
                head_tilt=2.5 * math.sin(TAU * i / n - 0.9),
                ear_l=4 * math.sin(TAU * i / n - 1.4), ear_r=4 * math.sin(TAU * i / n - 1.6),
                tail=16 * math.sin(2 * TAU * i / n - 0.8), blink=blink, mouth=("smile", 0.4),
                hand_l=(-rig.shoulder[0] - 12, rig.shoulder[1] + rig.upper + rig.fore - 10 + 3 * s),
                hand_r=(rig.shoulder[0] + 12, rig.shoulder[1] + rig.upper + rig.fore - 10 + 3 * s),
                trunk=0.15 * math.sin(TAU * i / n - 1.0))


def run(rig, i, n):
    a = TAU * i / n
    stride, lift = 17.0, 36.0
    feet = {}
    for side, phase in ((-1, a), (1, a + math.pi)):
        x = side * (rig.hip_x - 4) + stride * math.cos(phase)
        y = -lift * max(0.0, math.sin(phase)) ** 1.3
        feet[side] = (x, y)
    bob = -9 * abs(math.sin(a))      # up while the legs pass, down on contact
    swing = 40 * math.cos(a)
    sh = rig.shoulder
    reach = rig.upper + rig.fore - 22
    hand_l = add((-sh[0], sh[1]), rot((-8, reach), swing))
    hand_r = add((sh[0], sh[1]), rot((8, reach), swing))
    late = TAU * i / n - 0.9
    return pose(dy=bob, lean=7, drop=4 + 3 * abs(math.cos(a)), foot_l=feet[-1], foot_r=feet[1],
                hand_l=hand_l, hand_r=hand_r, arm_behind="r", turn=0.45,
                head_dy=2 * abs(math.sin(late)), head_tilt=4,
                ear_l=10 + 12 * math.sin(2 * late), ear_r=10 + 12 * math.sin(2 * late - 0.3),
                tail=18 * math.sin(2 * late), mouth=("open", 0.35), sy=1 - 0.02 * abs(math.cos(a)),
                trunk=0.2 + 0.15 * math.sin(2 * late), blink=0.0)


def think(rig, i, n):
    up = window(i, 0, 5)           # hand rises to the chin, eyes roll up
    sway = math.sin(math.pi * clamp01((i - 5) / (n - 6)))
    chin = (6, -rig.body_h - rig.head_up + 170 * rig.head_k)
    sh = rig.shoulder
    rest_r = (sh[0] + 12, sh[1] + rig.upper + rig.fore - 10)
    hand_r = lerp_p(rest_r, (chin[0] + 4 * sway, chin[1] + 6), up)
    hand_l = lerp_p((-sh[0] - 12, sh[1] + rig.upper + rig.fore - 10), (-20, -34), up)
    blink = 1.0 if i == 2 else 0.0
    return pose(head_tilt=-9 * up - 3 * sway, head_dx=-4 * up, lean=-3 * up, hand_r=hand_r, hand_l=hand_l,
                arm_front="r" if up > 0.4 else None,
                look=(14 * up, -14 * up), brow=10 * up + 4 * sway, mouth=("hmm", 1) if up > 0.5 else ("smile", 0.2),
                ear_l=-6 * up + 3 * sway, ear_r=4 * up, tail=8 * math.sin(TAU * i / 7.5), blink=blink,
                trunk=0.25 * up, sy=1 - 0.015 * sway)


def laugh(rig, i, n):
    t = i / (n - 1)                # 0 giggle .. 1 big laugh; played back and forth
    k = ease(t)
    bounce = math.sin(math.pi * 2 * t)
    sh = rig.shoulder
    belly_l = (-34, -40 - 6 * bounce)
    belly_r = (34, -40 + 6 * bounce)
    return pose(lean=-6 * k, head_tilt=-10 * k + 3 * bounce, head_dy=-4 * k, sy=1 - 0.05 * k + 0.02 * bounce,
                sx=1 + 0.03 * k, hand_l=lerp_p((-sh[0] - 14, sh[1] + 78), belly_l, ease(t * 1.6)),
                hand_r=lerp_p((sh[0] + 14, sh[1] + 78), belly_r, ease(t * 1.6)), eyes="happy",
                mouth=("open", 0.35 + 0.6 * k), ear_l=10 * k + 6 * bounce, ear_r=10 * k - 6 * bounce,
                tail=20 * math.sin(TAU * t), drop=4 * k, trunk=0.8 * k, brow=6 * k)


def jump_win(rig, i, n):
    """Crouch, leap with the arms up, land and settle; frame n-1 leads back into frame 0."""
    crouch_end, take_off, land, settle = 4, 5, 15, 17
    air = clamp01((i - take_off) / (land - take_off))
    height = rig.jump_h * math.sin(math.pi * air) if take_off <= i <= land else 0.0
    prev_air = clamp01((i - 1 - take_off) / (land - take_off))
    prev_h = rig.jump_h * math.sin(math.pi * prev_air) if take_off <= i - 1 <= land else 0.0
    vy = height - prev_h              # up is positive, units per frame
    if i <= crouch_end:
        squash = math.sin(math.pi / 2 * i / crouch_end)
    elif i < take_off + 1:
        squash = 0.0
    elif land <= i <= settle:
        squash = 0.8 if i == land else 0.35
    else:
        squash = 0.0
    stretch = clamp01(vy / 20) if i > crouch_end and i < land else 0.0
    drop = 26 * squash
    sx = 1 + 0.1 * squash - 0.07 * stretch
    sy = 1 - 0.12 * squash + 0.1 * stretch
    sh = rig.shoulder
    rest_l = (-sh[0] - 12, sh[1] + rig.upper + rig.fore - 10)
    rest_r = (sh[0] + 12, sh[1] + rig.upper + rig.fore - 10)
    back_l = (-sh[0] - 40, sh[1] + 60)
    back_r = (sh[0] + 40, sh[1] + 60)
    wave = math.sin(TAU * (i - take_off) / 5) * 8
    up_l = (-sh[0] - 58 + wave, sh[1] - 62)
    up_r = (sh[0] + 58 - wave, sh[1] - 62)
    if i <= crouch_end:
        arms = (lerp_p(rest_l, back_l, squash), lerp_p(rest_r, back_r, squash))
    elif i < land:
        k = ease_out((i - crouch_end) / 2)
        arms = (lerp_p(back_l, up_l, k), lerp_p(back_r, up_r, k))
    else:
        k = ease((i - land) / (n - land))
        arms = (lerp_p(up_l, rest_l, k), lerp_p(up_r, rest_r, k))
    feet = (None, None)
    if take_off < i < land:
        tuck = math.sin(math.pi * air)
        hip_y = -(rig.hip_h - drop) - height
        feet = ((-rig.hip_x - 6 - 8 * tuck, hip_y + rig.thigh + rig.shin - 4 - 30 * tuck),
                (rig.hip_x + 6 + 8 * tuck, hip_y + rig.thigh + rig.shin - 4 - 30 * tuck))
    joyful = take_off <= i < settle + 1
    flop = -vy * 0.9
    return pose(dy=-height, drop=drop, sx=sx, sy=sy, hand_l=arms[0], hand_r=arms[1], foot_l=feet[0],
                foot_r=feet[1], ear_l=flop + 6 * squash, ear_r=flop + 6 * squash, tail=20 * math.sin(TAU * i / 6),
                eyes="happy" if joyful and 7 <= i <= 13 else "open", mouth=("open", 0.9) if joyful else ("smile", 0.6),
                head_tilt=-4 * math.sin(math.pi * air), head_dy=4 * squash, brow=8 * math.sin(math.pi * air),
                lift=height, trunk=0.9 * math.sin(math.pi * air) + 0.1, blink=0.0)


def howling(rig, i, n):
    up = window(i, 0, 3) * (1 - window(i, n - 3, n))
    hold = math.sin(TAU * i / 3) if 3 <= i <= n - 3 else 0.0
    sh = rig.shoulder
    return pose(head_tilt=-10 * up + 1.5 * hold, head_dy=-8 * up, face_up=up, lean=-5 * up, sy=1 + 0.04 * up,
                drop=-2 * up,
                hand_l=lerp_p((-sh[0] - 12, sh[1] + 76), (-sh[0] - 44, sh[1] + 40), up),
                hand_r=lerp_p((sh[0] + 12, sh[1] + 76), (sh[0] + 44, sh[1] + 40), up),
                eyes="closed" if up > 0.5 else "open", blink=0.6 * up if up <= 0.5 else 0.0,
                mouth=("o", up + 0.1 * hold) if up > 0.2 else ("smile", 0.3), brow=10 * up,
                ear_l=-16 * up - 4 * hold, ear_r=-16 * up + 4 * hold, tail=24 * math.sin(TAU * i / 6) * up)


ANIMATIONS = {
    # name: (file prefix, sheet asset name, frame count, pose function)
    "idle": ("idle", "Idle", 16, idle),
    "run": ("run", "Run", 10, run),
    "think": ("think", "Think", 15, think),
    "laugh": ("laugh", "Laugh", 8, laugh),
    "jump win": ("jumpwin", "JumpWin", 20, jump_win),
    "howling": ("howling", "Howling", 12, howling),
}

CHARACTERS = [
    # rig, component type, animations it has
    (Kestro(), "KestroAnimControl", ["idle", "run", "think", "laugh", "jump win", "howling"]),
    (Runa(), "RunaAnimControl", ["idle", "run", "think", "laugh", "jump win", "howling"]),
    (Bolto(), "BoltoAnimControl", ["idle", "run", "think", "laugh", "jump win"]),
    (Dumble(), "DumbleAnimControl", ["idle", "run", "think", "laugh", "jump win"]),
]

SHEET_FIELDS = {"idle": "idleSheet", "run": "runSheet", "think": "thinkSheet", "laugh": "laughSheet",
                "jump win": "jumpWinSheet", "howling": "howlingSheet"}


# ----------------------------------------------------------------------------------------------
# Output


def svg(rig, p, uid):
    body = rig.frame(p, uid)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
            f'viewBox="0 0 {WIDTH} {HEIGHT}">{body}</svg>\n')


def formatted_json(value):
    """The value in the layout tools/format-templates.py keeps the assets in."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "format-templates.py")
    spec = importlib.util.spec_from_file_location("format_templates", path)
    formatter = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(formatter)
    return formatter.dumps(value)


def write(path_name, text):
    os.makedirs(os.path.dirname(path_name), exist_ok=True)
    with open(path_name, "w", encoding="utf-8") as f:
        f.write(text)


def generate(resources, only=None):
    for rig, component, names in CHARACTERS:
        if only and rig.name not in only:
            continue
        sprite_dir = os.path.join(resources, "Sprites", "Characters", rig.name)
        os.makedirs(sprite_dir, exist_ok=True)
        for old in os.listdir(sprite_dir):
            if old.endswith(".svg"):
                os.remove(os.path.join(sprite_dir, old))
        sheets = {}
        for anim in names:
            prefix, sheet_name, count, fn = ANIMATIONS[anim]
            sprites = []
            for i in range(count):
                file_name = f"{prefix}_{i:02d}"
                write(os.path.join(sprite_dir, file_name + ".svg"), svg(rig, fn(rig, i, count), f"{prefix[0]}{i}"))
                sprites.append(f"Sprites/Characters/{rig.name}/{file_name}")
            sheet = {"type": "SpriteSheetSO", "fps": FPS, "listSprites": sprites}
            write(os.path.join(resources, "Characters", rig.name, sheet_name + ".json"),
                  formatted_json(sheet))
            sheets[SHEET_FIELDS[anim]] = f"Characters/{rig.name}/{sheet_name}"
        write(os.path.join(resources, "Prefabs", "Characters", rig.name + ".json"),
              formatted_json(template(rig, component, sheets)))


def template(rig, component, sheets):
    behaviour = {"type": component, "characterImage": "."}
    behaviour.update(sheets)
    return {
        "type": "Template",
        "name": rig.name,
        "rect": {"pivot": [0.5, 0.0], "sizeDelta": [WIDTH, HEIGHT]},
        "components": [
            {"type": "Image", "sprite": f"Sprites/Characters/{rig.name}/idle_00", "raycastTarget": False},
            behaviour,
        ],
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "..", "assets", "resources"))
    parser.add_argument("--only", nargs="*", help="character names to draw (default: all)")
    args = parser.parse_args()
    generate(os.path.normpath(args.assets), args.only)


if __name__ == "__main__":
    main()
