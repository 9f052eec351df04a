"""Shared by the sound generators: 16-bit mono WAV output at one sample rate."""
import struct
import wave

RATE = 16000


def write(path, samples):
    """Writes the samples scaled so the loudest peak sits at 80 % of full scale."""
    top = max(abs(s) for s in samples) or 1.0
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s / top * 0.8 * 32767)) for s in samples))
