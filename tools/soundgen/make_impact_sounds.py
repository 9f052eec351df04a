#!/usr/bin/env python3
"""Writes the short impact and rushing-air sounds as 16-bit mono WAV files.

Seeded, so the files are the same on every run.
Usage: make_impact_sounds.py OUT_DIR
"""
import math
import random
import sys

from wavout import RATE, write


def noise(n, rng, alpha):
    y, out = 0.0, []
    for _ in range(n):
        y += alpha * (rng.uniform(-1, 1) - y)
        out.append(y)
    return out


def envelope(n, attack, decay):
    return [min(1.0, i / max(1, attack)) * math.exp(-i / decay) for i in range(n)]


def thud(rng, freq, seconds, alpha):
    n = int(RATE * seconds)
    body = [math.sin(2 * math.pi * freq * i / RATE * (1 - 0.3 * i / n)) for i in range(n)]
    grit = noise(n, rng, alpha)
    env = envelope(n, 20, n / 6)
    return [(0.7 * b + 0.5 * g) * e for b, g, e in zip(body, grit, env)]


def main(out):
    rng = random.Random(7)
    write(f"{out}/impact_thud.wav", thud(rng, 90, 0.35, 0.25))           # turf bounce
    write(f"{out}/impact_sand.wav", thud(rng, 60, 0.4, 0.6))             # soft, gritty
    n = int(RATE * 0.7)                                                  # splash: a noisy burst that trails off
    write(f"{out}/impact_splash.wav", [g * e for g, e in zip(noise(n, rng, 0.5), envelope(n, 80, n / 4))])
    n = int(RATE * 0.5)                                                  # leaves and branches
    write(f"{out}/impact_rustle.wav", [g * e * (0.6 + 0.4 * math.sin(i / 300)) for i, (g, e) in
                                       enumerate(zip(noise(n, rng, 0.8), envelope(n, 400, n / 3)))])
    write(f"{out}/club_swing.wav", thud(rng, 180, 0.3, 0.7))             # full-swing strike: sharp crack
    write(f"{out}/club_putt.wav", thud(rng, 700, 0.15, 0.2))             # putter: short click
    n = int(RATE * 2.0)                                                  # rushing air, periodic so it loops
    write(f"{out}/ball_wind.wav", [g * (0.7 + 0.3 * math.sin(2 * math.pi * 2 * i / n)) for i, g in
                                   enumerate(noise(n, rng, 0.15))])


if __name__ == "__main__":
    main(sys.argv[1])
