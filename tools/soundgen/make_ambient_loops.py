#!/usr/bin/env python3
"""Writes the short ambient loops (wind, birds, water) as 16-bit mono WAV files.

Every modulation is periodic over the clip so each loop joins without a click.
Usage: make_ambient_loops.py OUT_DIR
"""
import math
import random
import struct
import sys
import wave

RATE = 16000
SECONDS = 3.0


def lowpass(samples, alpha):
    out, y = [], 0.0
    # Two passes so the loop's start takes the filter state of its end.
    for _ in range(2):
        out = []
        for s in samples:
            y += alpha * (s - y)
            out.append(y)
    return out


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s / top * peak for s in samples]


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def wind(n, rng):
    noise = lowpass([rng.uniform(-1, 1) for _ in range(n)], 0.02)
    return normalise([s * (0.6 + 0.4 * math.sin(2 * math.pi * i / n)) for i, s in enumerate(noise)], 0.45)


def water(n, rng):
    noise = lowpass([rng.uniform(-1, 1) for _ in range(n)], 0.12)
    return normalise([s * (0.5 + 0.5 * math.sin(2 * math.pi * 6 * i / n) ** 2) for i, s in enumerate(noise)], 0.35)


def birds(n, rng):
    out = [0.0] * n
    for _ in range(7):
        start = rng.randrange(0, n - RATE // 4)
        length = rng.randrange(RATE // 20, RATE // 8)
        f0, f1 = rng.uniform(2500, 4000), rng.uniform(3000, 5200)
        phase = 0.0
        for k in range(length):
            t = k / length
            phase += 2 * math.pi * (f0 + (f1 - f0) * t) / RATE
            out[start + k] += math.sin(phase) * math.sin(math.pi * t) * 0.5
    return normalise(out, 0.3)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "."
    n = int(RATE * SECONDS)
    rng = random.Random(2026)
    for name, make in (("wind", wind), ("water", water), ("birds", birds)):
        write(f"{out_dir}/{name}.wav", make(n, rng))


if __name__ == "__main__":
    main()
