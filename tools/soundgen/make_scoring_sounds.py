#!/usr/bin/env python3
"""Writes the cup and scoring sounds as 16-bit mono WAV files.

Seeded, so the files are the same on every run.
Usage: make_scoring_sounds.py OUT_DIR
"""
import math
import random
import sys

from wavout import RATE, write


def rattle(rng, seconds):
    """A ball dropping into a plastic cup: a hollow knock, then a few quick bounces."""
    n = int(RATE * seconds)
    out = [0.0] * n
    at, level = 0, 1.0
    for _ in range(5):
        freq = 420 + rng.uniform(-30, 30)
        for i in range(min(n - at, int(RATE * 0.12))):
            e = math.exp(-i / (RATE * 0.018))
            out[at + i] += level * e * (math.sin(2 * math.pi * freq * i / RATE) + 0.4 * rng.uniform(-1, 1))
        at += int(RATE * 0.09 * level)
        level *= 0.55
    return out


def chime(notes, seconds, step):
    """Bell-like notes, one after another, each ringing out."""
    n = int(RATE * seconds)
    out = [0.0] * n
    for k, freq in enumerate(notes):
        start = int(RATE * step * k)
        for i in range(n - start):
            e = min(1.0, i / 80) * math.exp(-i / (RATE * 0.35))
            t = i / RATE
            out[start + i] += e * (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(2 * math.pi * 2 * freq * t))
    return out


def main(out):
    rng = random.Random(11)
    write(f"{out}/ball_holed.wav", rattle(rng, 0.6))
    write(f"{out}/score_holed.wav", chime([523.3, 659.3, 784.0, 1046.5], 1.4, 0.12))  # rising arpeggio
    write(f"{out}/score_small_ring.wav", chime([659.3, 784.0], 1.0, 0.1))
    write(f"{out}/score_large_ring.wav", chime([523.3], 0.9, 0.1))
    write(f"{out}/score_green.wav", chime([392.0], 0.8, 0.1))


if __name__ == "__main__":
    main(sys.argv[1])
