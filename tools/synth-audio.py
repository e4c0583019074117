#!/usr/bin/env python3
"""Synthesises the game's sound effects and background music.

Writes assets/resources/Audio/Sounds/*.ogg (the fifteen named effects) and assets/resources/Audio/Music/*.ogg
(three background tracks and the home screen's loop). Everything is mono 22050 Hz, built from sine partials,
filtered noise and a formant-filtered voice, with soft attacks and releases so nothing clicks; loops are rendered
circularly so their ends meet their starts. Python 3 standard library only; sox turns the WAV files into OGG
(without sox the WAV files are kept, which the game reads as well). The output is committed: the game never
runs this script.

    tools/synth-audio.py [--out assets/resources/Audio] [--only NAME ...]
"""

import argparse
import functools
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

SR = 22050
TAU = 2.0 * math.pi
# No sound may peak above this (dBFS); the OGG encoder may add a little, so targets stay well below.
PEAK_LIMIT_DB = -3.0


def samples(seconds):
    return int(round(seconds * SR))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix(dst, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dst from at seconds; with wrap, what passes the end continues at the start (loops)."""
    start = samples(at)
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def scale(buf, gain):
    return [v * gain for v in buf]


def fade_edges(buf, fade_in=0.004, fade_out=0.02):
    """Raised-cosine fades at both ends, so a clip starts and stops at silence."""
    n = len(buf)
    a = min(n, max(1, samples(fade_in)))
    for i in range(a):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    r = min(n, max(1, samples(fade_out)))
    for i in range(r):
        buf[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / r)
    return buf


def envelope(buf, attack, release):
    """Raised-cosine attack and release (seconds) around a flat middle."""
    n = len(buf)
    a = min(n, max(1, samples(attack)))
    r = min(n, max(1, samples(release)))
    for i in range(a):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(r):
        buf[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / r)
    return buf


def partial_tone(freq, dur, partials, attack=0.003):
    """Sine partials (frequency ratio, amplitude, decay time constant in seconds), each dying away exponentially:
    mallets, bells and chimes. Partials near the Nyquist limit are left out."""
    n = samples(dur)
    out = [0.0] * n
    for ratio, amp, tau in partials:
        f = freq * ratio
        if f >= SR * 0.42:
            continue
        w = TAU * f / SR
        k = math.exp(-1.0 / (tau * SR))
        a = amp
        for i in range(n):
            out[i] += a * math.sin(w * i)
            a *= k
    return fade_edges(out, attack, 0.015)


@functools.lru_cache(maxsize=None)
def marimba(freq, dur=None, bright=0.0):
    """A soft mallet: the fundamental rings, the fourth-times partial knocks briefly. bright 0..1 adds the
    partials a harder mallet brings out (a xylophone-like edge). Cached: callers only read the samples."""
    tau = min(0.6, 0.25 * (440.0 / freq) ** 0.5 + 0.12)
    dur = dur or min(1.6, tau * 5)
    return partial_tone(freq, dur, [(1.0, 1.0, tau), (3.93, 0.22 + 0.2 * bright, tau * 0.18),
                                    (9.2, 0.03 + 0.06 * bright, tau * 0.07), (2.0, 0.08 * bright, tau * 0.5)])


def bell(freq, dur=1.0, tau=0.45):
    """A round chime: a strong fundamental, a quiet octave and a faint inharmonic shimmer."""
    return partial_tone(freq, dur, [(1.0, 1.0, tau), (2.0, 0.25, tau * 0.6), (3.0, 0.08, tau * 0.35),
                                    (4.07, 0.05, tau * 0.25)], attack=0.004)


def glide(f0, f1, dur, harmonics=((1, 1.0),), curve=1.0):
    """A tone gliding exponentially from f0 to f1 Hz; curve > 1 holds f0 longer."""
    n = samples(dur)
    out = [0.0] * n
    phase = 0.0
    ratio = f1 / f0
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 * ratio ** (t ** curve)
        phase += TAU * f / SR
        out[i] = sum(a * math.sin(k * phase) for k, a in harmonics)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


class Biquad:
    """RBJ cookbook filters; coefficients may change while it runs (sweeps)."""

    def __init__(self, kind, freq, q=0.707):
        self.kind = kind
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(freq, q)

    def set(self, freq, q):
        freq = min(freq, SR * 0.45)
        w0 = TAU * freq / SR
        cw, alpha = math.cos(w0), math.sin(w0) / (2.0 * q)
        if self.kind == "lowpass":
            b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
        elif self.kind == "highpass":
            b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
        else:  # bandpass with 0 dB at the centre
            b = (alpha, 0.0, -alpha)
        a0 = 1 + alpha
        self.b0, self.b1, self.b2 = (c / a0 for c in b)
        self.a1, self.a2 = -2 * cw / a0, (1 - alpha) / a0

    def run(self, buf, start=0, end=None):
        end = len(buf) if end is None else end
        b0, b1, b2, a1, a2 = self.b0, self.b1, self.b2, self.a1, self.a2
        x1, x2, y1, y2 = self.x1, self.x2, self.y1, self.y2
        for i in range(start, end):
            x = buf[i]
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            buf[i] = y
        self.x1, self.x2, self.y1, self.y2 = x1, x2, y1, y2
        return buf


def filtered(buf, kind, freq, q=0.707, loop=False):
    """A filtered copy. With loop the buffer is run twice and the second pass kept, so the filter's state at the
    start equals its state at the end and the loop point stays seamless."""
    f = Biquad(kind, freq, q)
    if not loop:
        return f.run(list(buf))
    return f.run(list(buf) + list(buf))[len(buf):]


def sweep(buf, kind, freq_at, q=0.707, block=64):
    """Filters with a centre that moves over the clip; freq_at maps 0..1 to Hz."""
    out = list(buf)
    f = Biquad(kind, freq_at(0.0), q)
    for start in range(0, len(out), block):
        f.set(freq_at(start / max(1, len(out))), q)
        f.run(out, start, min(len(out), start + block))
    return out


def reverb(buf, wet=0.16, loop=False):
    """A small soft room (three damped combs and an allpass) that rounds the mallets off."""
    src = list(buf) + list(buf) if loop else list(buf)
    n = len(src)
    wet_buf = [0.0] * n
    for delay, feedback in ((613, 0.74), (691, 0.72), (757, 0.70)):
        line = [0.0] * delay
        damp = 0.0
        idx = 0
        for i in range(n):
            out = line[idx]
            damp = out * 0.6 + damp * 0.4
            line[idx] = src[i] + damp * feedback
            idx = (idx + 1) % delay
            wet_buf[i] += out
    line = [0.0] * 223
    idx = 0
    for i in range(n):
        delayed = line[idx]
        x = wet_buf[i]
        y = -0.5 * x + delayed
        line[idx] = x + 0.5 * y
        idx = (idx + 1) % 223
        wet_buf[i] = y
    mixed = [d + wet * w / 3.0 for d, w in zip(src, wet_buf)]
    return mixed[len(buf):] if loop else mixed


def peak_normalise(buf, peak_db):
    peak = max(abs(v) for v in buf) or 1.0
    return scale(buf, 10 ** (peak_db / 20.0) / peak)


def remove_dc(buf, loop=False):
    return filtered(buf, "highpass", 25.0, loop=loop)


# ---------------------------------------------------------------------------------------------- effects


def button_click():
    """A soft wooden pop: a quick downward knock with a little hollow body, 0.1 s."""
    rng = random.Random(1)
    out = silence(0.1)
    knock = glide(900, 520, 0.09, harmonics=((1, 1.0), (2.6, 0.15)), curve=0.5)
    for i in range(len(knock)):
        knock[i] *= math.exp(-i / (0.018 * SR))
    mix(out, knock)
    tick = filtered(noise(0.012, rng), "bandpass", 1800, 1.2)
    mix(out, fade_edges(tick, 0.001, 0.008), gain=0.25)
    return fade_edges(out, 0.0015, 0.02), -6


def notice():
    """A gentle two-note chime rising a fourth (G5, C6)."""
    out = silence(1.1)
    mix(out, bell(784.0, 0.9, 0.35))
    mix(out, bell(1046.5, 0.85, 0.4), at=0.16, gain=0.85)
    return fade_edges(filtered(out, "lowpass", 4500)), -6


def success():
    """A bright rising arpeggio, C5 E5 G5 C6, on soft mallets with a chime on top, about 0.6 s."""
    out = silence(0.8)
    for k, midi in enumerate((72, 76, 79, 84)):
        mix(out, marimba(midi_hz(midi), 0.6, bright=0.4), at=0.075 * k, gain=0.8 + 0.05 * k)
    mix(out, bell(midi_hz(84), 0.5, 0.3), at=0.225, gain=0.35)
    return fade_edges(reverb(filtered(out, "lowpass", 5000), 0.14), 0.003, 0.08), -5


def fail():
    """A soft low "boop boop" going down: two rounded tones bending downwards."""
    out = silence(0.6)
    for at, (f0, f1) in ((0.0, (330, 300)), (0.24, (262, 208))):
        boop = glide(f0, f1, 0.24, harmonics=((1, 1.0), (2, 0.2), (3, 0.05)), curve=1.6)
        mix(out, envelope(boop, 0.02, 0.09), at=at)
    return fade_edges(filtered(out, "lowpass", 1600)), -9


def ting():
    """A small metallic ting, 0.3 s: a light triangle-like ring, filtered so it never stings."""
    out = partial_tone(1480.0, 0.3, [(1.0, 1.0, 0.1), (2.76, 0.3, 0.05), (5.4, 0.08, 0.025)], attack=0.002)
    return fade_edges(filtered(out, "lowpass", 5000), 0.002, 0.03), -9


def pop_up():
    """A bubbly pop-up whoosh: an airy rising swish under a rising bubble "bloop"."""
    rng = random.Random(6)
    out = silence(0.4)
    whoosh = sweep(noise(0.35, rng), "bandpass", lambda t: 500 + 2200 * t, q=1.4)
    mix(out, envelope(whoosh, 0.12, 0.15), gain=0.5)
    bloop = glide(280, 880, 0.16, harmonics=((1, 1.0), (2, 0.12)), curve=0.7)
    mix(out, envelope(bloop, 0.01, 0.06), at=0.12)
    blip = glide(620, 1000, 0.07)
    mix(out, envelope(blip, 0.005, 0.04), at=0.27, gain=0.35)
    return fade_edges(filtered(out, "lowpass", 5000)), -6


def camera():
    """A shutter click (two soft clacks) and a tiny film-advance whir."""
    rng = random.Random(7)
    out = silence(0.55)
    for at, gain in ((0.0, 1.0), (0.07, 0.7)):
        clack = filtered(noise(0.03, rng), "bandpass", 2200, 1.0)
        for i in range(len(clack)):
            clack[i] *= math.exp(-i / (0.006 * SR))
        mix(out, fade_edges(clack, 0.0008, 0.005), at=at, gain=gain)
        mix(out, envelope(glide(420, 300, 0.03), 0.001, 0.02), at=at, gain=0.3 * gain)
    whir = glide(150, 240, 0.3, harmonics=((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15)))
    whir = filtered(whir, "lowpass", 1400)
    mix(out, envelope(whir, 0.05, 0.1), at=0.17, gain=0.22)
    return fade_edges(out, 0.001, 0.03), -7


# Vowel formants: (centre Hz, Q, gain).
VOWELS = {
    "a": ((730, 5, 1.0), (1090, 7, 0.5), (2440, 9, 0.18)),
    "u": ((320, 4, 1.0), (870, 6, 0.3), (2240, 9, 0.06)),
    "e": ((530, 5, 1.0), (1840, 8, 0.45), (2480, 9, 0.2)),
    "i": ((300, 4, 1.0), (2200, 9, 0.4), (2900, 10, 0.15)),
}


def voice(dur, pitch, vowel_a, vowel_b, blend, sweetness=1.0, vibrato=0.012):
    """A soft sung tone: band-limited harmonics (falling as 1/k^sweetness) through the formants of two vowels,
    cross-faded by blend(t); pitch(t) gives Hz for t 0..1. A gentle vibrato grows in after the onset."""
    n = samples(dur)
    src = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        vib = 1.0 + vibrato * min(1.0, t * 3) * math.sin(TAU * 5.5 * i / SR)
        f = pitch(t) * vib
        phase += TAU * f / SR
        s = 0.0
        k = 1
        while k * f < 4500 and k <= 16:
            s += math.sin(k * phase) / k ** sweetness
            k += 1
        src[i] = s

    def through(vowel):
        out = [0.0] * n
        for freq, q, gain in VOWELS[vowel]:
            mix(out, filtered(src, "bandpass", freq, q), gain=gain)
        return out

    a, b = through(vowel_a), through(vowel_b)
    body = filtered(src, "lowpass", 600)
    return [(1 - blend(i / n)) * x + blend(i / n) * y + 0.08 * z for i, (x, y, z) in enumerate(zip(a, b, body))]


def smoothstep(t0, t1):
    def f(t):
        x = min(1.0, max(0.0, (t - t0) / (t1 - t0)))
        return x * x * (3 - 2 * x)
    return f


def howl(base, dur, sweetness):
    """A cartoon wolf-pup "awooo": the pitch scoops up, holds with vibrato and sinks; "a" opens into "oo"."""
    rise, fall = smoothstep(0.0, 0.25), smoothstep(0.7, 1.0)

    def pitch(t):
        return base * (0.8 + 0.25 * rise(t) - 0.2 * fall(t))

    out = voice(dur, pitch, "a", "u", smoothstep(0.08, 0.35), sweetness)
    return fade_edges(filtered(envelope(out, 0.07, 0.3), "lowpass", 3500), 0.01, 0.05)


def howling():
    return howl(430.0, 1.4, 1.0), -5


def runa_howling():
    """Higher and sweeter: fewer bright harmonics."""
    return howl(590.0, 1.3, 1.6), -5


def clap(rng):
    """A soft hand clap: a few tight noise bursts and a short airy tail around 1.2 kHz."""
    out = silence(0.12)
    for k, at in enumerate((0.0, 0.009, 0.018)):
        burst = noise(0.008 if k < 2 else 0.1, rng)
        tau = 0.003 if k < 2 else 0.025
        for i in range(len(burst)):
            burst[i] *= math.exp(-i / (tau * SR))
        mix(out, burst, at=at, gain=0.8 if k < 2 else 1.0)
    out = filtered(filtered(out, "bandpass", 1200, 0.9), "lowpass", 4000)
    return fade_edges(out, 0.0008, 0.02)


def cheer(base, dur, sweetness, seed):
    """A cheerful "yay": three voices singing a major chord that glides up into place, a bright arpeggio burst
    and a handful of claps."""
    rng = random.Random(seed)
    out = silence(dur)
    blend = smoothstep(0.15, 0.5)
    for ratio, gain in ((1.0, 1.0), (1.26, 0.7), (1.5, 0.6)):
        scoop = smoothstep(0.0, 0.22)
        v = voice(dur * 0.8, lambda t, r=ratio: base * r * (0.84 + 0.16 * scoop(t)), "i", "e", blend, sweetness)
        mix(out, envelope(v, 0.04, 0.35), gain=gain)
    for k, semis in enumerate((0, 4, 7, 12)):
        mix(out, marimba(base * 2 ** (semis / 12) * 2, 0.5, bright=0.3), at=0.05 + 0.06 * k, gain=0.35)
    for k in range(7):
        mix(out, clap(rng), at=0.12 + 0.13 * k + rng.uniform(-0.02, 0.02), gain=rng.uniform(0.55, 0.8))
    return fade_edges(reverb(filtered(out, "lowpass", 4500), 0.15), 0.005, 0.1)


def hooray():
    return cheer(330.0, 1.3, 1.0, 9), -5


def runa_hooray():
    return cheer(440.0, 1.2, 1.6, 11), -5


def blood():
    """A soft comic splat: a squishy low bloop falling under a short muffled burst, nothing sharp."""
    rng = random.Random(12)
    out = silence(0.4)
    splat = filtered(noise(0.25, rng), "lowpass", 900)
    for i in range(len(splat)):
        splat[i] *= math.exp(-i / (0.05 * SR))
    mix(out, fade_edges(splat, 0.004, 0.05), gain=0.9)
    bloop = glide(240, 70, 0.3, harmonics=((1, 1.0), (2, 0.3)), curve=0.6)
    mix(out, envelope(bloop, 0.006, 0.15), gain=0.8)
    drops = [glide(500 + 150 * k, 300 + 80 * k, 0.05) for k in range(3)]
    for k, drop in enumerate(drops):
        mix(out, envelope(drop, 0.004, 0.03), at=0.12 + 0.06 * k, gain=0.18)
    return fade_edges(out, 0.003, 0.05), -8


# Loops last a whole number of every periodic part, and everything that spills over the end wraps round.
LOOP_SECONDS = 2.0


def machine0():
    """A gentle putter: a low hum pulsing at six putts a second with soft thumps and a faint tick."""
    rng = random.Random(13)
    out = silence(LOOP_SECONDS)
    n = len(out)
    for i in range(n):
        t = i / SR
        pulse = 0.75 + 0.25 * math.cos(TAU * 6.0 * t)
        out[i] = pulse * (math.sin(TAU * 98 * t) + 0.4 * math.sin(TAU * 196 * t) + 0.15 * math.sin(TAU * 294 * t))
    out = scale(out, 0.5)
    putts = int(LOOP_SECONDS * 6)
    for k in range(putts):
        thump = glide(90, 55, 0.08)
        for i in range(len(thump)):
            thump[i] *= math.exp(-i / (0.025 * SR))
        mix(out, fade_edges(thump, 0.003, 0.02), at=k / 6.0, gain=0.5, wrap=True)
        if k % 2:
            tick = partial_tone(620, 0.05, [(1.0, 1.0, 0.012), (2.3, 0.2, 0.006)])
            mix(out, tick, at=k / 6.0 + 0.04, gain=0.08 * rng.uniform(0.8, 1.0), wrap=True)
    return remove_dc(filtered(out, "lowpass", 900, loop=True), loop=True), -10


def spray():
    """A soft, even hiss with a slow breath in it."""
    rng = random.Random(14)
    out = filtered(filtered(noise(LOOP_SECONDS, rng), "highpass", 700, loop=True), "lowpass", 3200, loop=True)
    for i in range(len(out)):
        out[i] *= 0.9 + 0.1 * math.sin(TAU * 1.5 * i / SR)
    return out, -12


def welder():
    """A soft crackly buzz: a muted 100 Hz hum, a low hiss and scattered small crackles."""
    rng = random.Random(15)
    out = silence(LOOP_SECONDS)
    for i in range(len(out)):
        t = i / SR
        out[i] = sum(math.sin(TAU * 100 * k * t) / k ** 1.5 for k in range(1, 7)) * 0.3
    out = filtered(out, "lowpass", 1100, loop=True)
    hiss = filtered(noise(LOOP_SECONDS, rng), "bandpass", 2000, 0.7)
    mix(out, hiss, gain=0.12)
    for _ in range(int(LOOP_SECONDS * 45)):
        crackle = filtered(noise(rng.uniform(0.003, 0.01), rng), "bandpass", rng.uniform(1800, 3200), 1.5)
        mix(out, fade_edges(crackle, 0.0005, 0.002), at=rng.uniform(0, LOOP_SECONDS), gain=rng.uniform(0.1, 0.45),
            wrap=True)
    return remove_dc(filtered(out, "lowpass", 4500, loop=True), loop=True), -11


SOUNDS = {
    "buttonClick": (button_click, False),
    "notice": (notice, False),
    "success": (success, False),
    "fail": (fail, False),
    "ting": (ting, False),
    "popUp": (pop_up, False),
    "camera": (camera, False),
    "howling": (howling, False),
    "hooray": (hooray, False),
    "runaHowling": (runa_howling, False),
    "runaHooray": (runa_hooray, False),
    "blood": (blood, False),
    "machine0": (machine0, True),
    "spray": (spray, True),
    "welder": (welder, True),
}

# ------------------------------------------------------------------------------------------------ music

MAJOR = (0, 2, 4, 5, 7, 9, 11)
# Eighth-note rhythms of one 4/4 bar; the last one closes a phrase.
RHYTHMS = ((2, 2, 2, 2), (1, 1, 2, 2, 2), (2, 1, 1, 2, 2), (3, 1, 2, 2), (2, 2, 1, 1, 2), (4, 2, 2),
           (2, 1, 1, 4))
CADENCE = (2, 2, 4)


def midi_hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def degree_midi(root, degree):
    return root + 12 * (degree // 7) + MAJOR[degree % 7]


def soft_kick():
    k = glide(110, 48, 0.16, curve=0.5)
    for i in range(len(k)):
        k[i] *= math.exp(-i / (0.05 * SR))
    return fade_edges(k, 0.002, 0.03)


def shaker(rng):
    s = filtered(filtered(noise(0.06, rng), "highpass", 4000), "lowpass", 8000)
    for i in range(len(s)):
        s[i] *= math.exp(-i / (0.012 * SR))
    return fade_edges(s, 0.003, 0.01)


@functools.lru_cache(maxsize=None)
def bass_note(freq, dur):
    tone = partial_tone(freq, dur, [(1.0, 1.0, 0.45), (2.0, 0.35, 0.25), (3.0, 0.1, 0.12)], attack=0.008)
    return filtered(tone, "lowpass", 700)


def phrase(rng, chords, low, high, closing):
    """Melody notes (start in eighths, length in eighths, scale degree) over one chord per bar: chord tones on
    the strong beats, small steps between them, the last bar settling on the tonic when closing."""
    notes = []
    current = low + 4
    for bar, chord in enumerate(chords):
        last = closing and bar == len(chords) - 1
        rhythm = CADENCE if last else rng.choice(RHYTHMS)
        pos = 0
        for j, length in enumerate(rhythm):
            if last and j == len(rhythm) - 1:
                target = min((d for d in range(low, high + 1) if d % 7 == 0), key=lambda d: abs(d - current))
            elif pos % 4 == 0:
                tones = [d for d in range(low, high + 1) if (d - chord) % 7 in (0, 2, 4)]
                aim = current + rng.choice((-2, -1, 0, 1, 2))
                target = min(tones, key=lambda d: abs(d - aim))
            else:
                target = min(high, max(low, current + rng.choice((-2, -1, -1, 1, 1, 2))))
            notes.append((bar * 8 + pos, length, target))
            current = target
            pos += length
    return notes


def render_song(name, bpm, root, sections, seed, loop=False, bright=0.0):
    """One track: sections are (chord degrees per bar, melody repeats an earlier phrase or not). Marimba melody,
    soft mallet chords on the off-beats, a round bass, a soft kick and a quiet shaker."""
    rng = random.Random(seed)
    beat = 60.0 / bpm
    eighth = beat / 2
    bars = sum(len(chords) for chords, _ in sections) + (0 if loop else 1)
    length = bars * 4 * beat + (0 if loop else 2.5)
    melody_bus = [0.0] * samples(length)
    dry_bus = [0.0] * samples(length)
    kick = soft_kick()

    def place(bus, sound, at, gain):
        mix(bus, sound, at=at + rng.uniform(-0.004, 0.004) if at > 0.01 else at, gain=gain, wrap=loop)

    bar0 = 0
    phrases = {}
    for chords, reuse in sections:
        key = tuple(chords)
        if reuse and key in phrases:
            notes = phrases[key]
        else:
            notes = phrase(rng, chords, 0, 9, closing=(chords[-1] == 0))
            phrases[key] = notes
        for start, dur, degree in notes:
            at = (bar0 * 8 + start) * eighth
            freq = midi_hz(degree_midi(root, degree))
            place(melody_bus, marimba(freq, max(0.5, dur * eighth * 1.4), bright), at, rng.uniform(0.42, 0.5))
        for b, chord in enumerate(chords):
            bar_at = (bar0 + b) * 4 * beat
            for off in (1, 3):
                for d in (chord, chord + 2, chord + 4):
                    tone = marimba(midi_hz(degree_midi(root - 12, d)), 0.6)
                    place(melody_bus, tone, bar_at + off * beat + eighth, 0.09)
            place(dry_bus, bass_note(midi_hz(degree_midi(root - 24, chord)), 1.6 * beat), bar_at, 0.5)
            place(dry_bus, bass_note(midi_hz(degree_midi(root - 24, chord + 4)), 1.6 * beat), bar_at + 2 * beat,
                  0.38)
            for beat_k in (0, 2):
                place(dry_bus, kick, bar_at + beat_k * beat, 0.35)
            for e in range(8):
                place(dry_bus, shaker(rng), bar_at + e * eighth, 0.09 if e % 2 else 0.055)
        bar0 += len(chords)

    if not loop:
        end_at = bar0 * 4 * beat
        for d in (0, 2, 4, 7):
            mix(melody_bus, marimba(midi_hz(degree_midi(root, d)), 2.0), at=end_at + 0.03 * d, gain=0.3)
        mix(dry_bus, bass_note(midi_hz(degree_midi(root - 24, 0)), 2.4), at=end_at, gain=0.5)

    out = reverb(melody_bus, 0.22, loop=loop)
    mix(out, dry_bus)
    out = filtered(out, "lowpass", 6000, loop=loop)
    out = remove_dc(out, loop=loop)
    if not loop:
        fade_edges(out, 0.01, 1.5)
    return out


# Chord degrees per bar: 0 = I, 3 = IV, 4 = V, 5 = vi. The flag repeats the melody of an identical phrase.
MUSIC = {
    "Home": dict(bpm=96, root=72, seed=21, loop=True,
                       sections=[([0, 3, 0, 4], False), ([0, 3, 4, 0], False)]),
    "Sunny meadow": dict(bpm=100, root=72, seed=31,
                         sections=[([0, 4, 5, 3], False), ([0, 4, 3, 0], False), ([5, 3, 0, 4], False),
                                   ([0, 4, 5, 3], True)]),
    "Busy builders": dict(bpm=112, root=67, seed=41, bright=0.4,
                          sections=[([0, 3, 4, 0], False), ([0, 3, 4, 0], True), ([5, 3, 4, 4], False),
                                    ([0, 3, 4, 0], True), ([5, 3, 4, 0], False)]),
    "Picnic walk": dict(bpm=92, root=69, seed=51,
                        sections=[([0, 5, 3, 4], False), ([0, 5, 3, 0], False), ([3, 0, 3, 4], False),
                                  ([0, 5, 3, 0], True)]),
}

# -------------------------------------------------------------------------------------------------- output


def write_wav(path, buf):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in buf))


def check(name, buf, loop):
    """Refuses a sound that is too loud, and a loop whose end does not meet its start."""
    peak_db = 20 * math.log10(max(abs(v) for v in buf))
    if peak_db > PEAK_LIMIT_DB - 0.5:
        sys.exit(f"{name}: peak {peak_db:.1f} dBFS is too loud")
    steps = [abs(buf[i + 1] - buf[i]) for i in range(len(buf) - 1)]
    seam = abs(buf[0] - buf[-1])
    if loop and seam > 1.5 * max(steps):
        sys.exit(f"{name}: the loop point jumps by {seam:.3f}")
    if not loop and max(abs(buf[0]), abs(buf[-1])) > 1e-3:
        sys.exit(f"{name}: does not start and end at silence")
    return peak_db


def save(out_dir, folder, name, buf, loop, use_sox):
    peak_db = check(name, buf, loop)
    os.makedirs(os.path.join(out_dir, folder), exist_ok=True)
    base = os.path.join(out_dir, folder, name)
    for stale in (base + ".ogg", base + ".wav"):
        if os.path.exists(stale):
            os.remove(stale)
    if not use_sox:
        write_wav(base + ".wav", buf)
    else:
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "clip.wav")
            write_wav(wav, buf)
            subprocess.run(["sox", wav, "-C", "4", base + ".ogg"], check=True)
    print(f"{folder}/{name}: {len(buf) / SR:.2f} s, peak {peak_db:.1f} dBFS{', loop' if loop else ''}")


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(repo, "assets", "resources", "Audio"))
    parser.add_argument("--only", nargs="*", help="names of the sounds or tracks to make (default: all)")
    args = parser.parse_args()
    use_sox = shutil.which("sox") is not None
    if not use_sox:
        print("sox not found: writing WAV files")
    wanted = set(args.only or [])
    for name, (make, loop) in SOUNDS.items():
        if wanted and name not in wanted:
            continue
        buf, peak_db = make()
        save(args.out, "Sounds", name, peak_normalise(buf, peak_db), loop, use_sox)
    for name, spec in MUSIC.items():
        if wanted and name not in wanted:
            continue
        save(args.out, "Music", name, peak_normalise(render_song(name, **spec), -6), spec.get("loop", False), use_sox)


if __name__ == "__main__":
    main()
