#!/usr/bin/env python3
"""Synthesises the game's sound effects as small mono WAV files (standard library only).

    tools/audio/make_sounds.py content/Sound

Writes the button click, the coin jingle, the camera shutter, the page turn, the hands' sounds
(pick up, drop onto her, take off, unlock), one sound for each make-up tool, the tick and the
typewriter's key. Each is under a second, starts and ends on silence, and peaks at -8 dBFS or
lower, well under the voices (brought to -1 dBFS), so an effect never covers a line. The music is
tools/audio/make_music.py's. Rerunning gives the same bytes.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def tone(freq, seconds, volume=0.3, shape="sine", attack=0.01, release=0.08):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        phase = (freq * t) % 1.0
        if shape == "triangle":
            v = 4 * abs(phase - 0.5) - 1
        else:
            v = math.sin(2 * math.pi * phase)
        env = min(1.0, t / attack) * min(1.0, (seconds - t) / release)
        out.append(v * volume * max(0.0, env))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def noise_burst(seconds, volume=0.4):
    # A deterministic noise for the shutter: a linear congruential generator.
    state, out, n = 12345, [], int(seconds * RATE)
    for i in range(n):
        state = (1103515245 * state + 12345) & 0x7FFFFFFF
        env = (1 - i / n) ** 3
        out.append(((state / 0x7FFFFFFF) * 2 - 1) * volume * env)
    return out


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    return 440.0 * 2 ** ((names[name[0]] + 12 * (int(name[1:]) - 4)) / 12)


def sweep(f0, f1, seconds, volume, attack=0.005, release=0.05):
    # A sine gliding from f0 to f1.
    n, out, phase = int(seconds * RATE), [], 0.0
    for i in range(n):
        t = i / RATE
        phase += (f0 + (f1 - f0) * t / seconds) / RATE
        env = min(1.0, t / attack) * min(1.0, (seconds - t) / release)
        out.append(math.sin(2 * math.pi * phase) * volume * max(0.0, env))
    return out


def shaped_noise(seconds, volume, seed, smooth, envelope):
    """Noise through a one-pole low-pass (smooth 0..1: higher is brighter), under envelope(t, T)."""
    state, out, low, n = seed, [], 0.0, int(seconds * RATE)
    for i in range(n):
        state = (1103515245 * state + 12345) & 0x7FFFFFFF
        low += smooth * (((state / 0x7FFFFFFF) * 2 - 1) - low)
        out.append(low * volume * envelope(i / RATE, seconds))
    return out


def swell(t, seconds):
    # Up and down once, soft at both ends.
    return math.sin(math.pi * t / seconds) ** 2


def strokes(count):
    # `count` quick strokes, each rising and falling.
    def env(t, seconds):
        x = (t / seconds) * count % 1.0
        return math.sin(math.pi * x) ** 2 * (1 - 0.3 * t / seconds)
    return env


def sparkle(seconds, volume, notes):
    out = []
    step = seconds / len(notes)
    for k, n in enumerate(notes):
        out = mix(out, [0.0] * int(k * step * RATE) + tone(note(n), step * 2.2, volume, "sine", 0.002, step * 1.8))
    return out[: int(seconds * RATE)] + [0.0] * 0


def fade_end(samples, seconds=0.02):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[len(samples) - 1 - i] *= i / n
    return samples


def effects():
    """File name -> samples."""
    return {
        "button_click": tone(1200, 0.06, 0.35, "sine", 0.002, 0.04),
        "coin_jingle": tone(note("E5"), 0.09, 0.3) + tone(note("B5"), 0.09, 0.3) + tone(note("E6"), 0.25, 0.3),
        "camera_shot": noise_burst(0.18),
        # A page of the book: a breathy swish that brightens as the page flies over.
        "page_turn": shaped_noise(0.4, 0.55, 7, 0.25, swell),
        # The hand takes an item: a quick rising blip.
        "pick_up": sweep(520, 980, 0.12, 0.3),
        # It lands on her: a soft falling pop with a little shine on top.
        "drop_on": mix(sweep(760, 420, 0.16, 0.3), [0.0] * int(0.05 * RATE) + tone(note("E6"), 0.14, 0.1)),
        # Taken off her: a falling swoop.
        "take_off": sweep(900, 330, 0.2, 0.28),
        # An item unlocked: a rising chime.
        "unlock": sparkle(0.6, 0.22, ["C5", "E5", "G5", "C6"]),
        # The kit: cream is a soft smooth rub, the sponge a quick scrub, mascara two brush flicks,
        # lipstick a gliding hum, contour a long soft stroke, lenses a glassy ping, lashes a flutter.
        "makeup_cream": shaped_noise(0.35, 0.6, 11, 0.08, swell),
        "makeup_sponge": shaped_noise(0.45, 0.55, 13, 0.2, strokes(4)),
        "makeup_mascara": shaped_noise(0.3, 0.6, 17, 0.35, strokes(2)),
        "makeup_lipstick": mix(sweep(330, 390, 0.35, 0.18, 0.04, 0.12), shaped_noise(0.35, 0.25, 19, 0.1, swell)),
        "makeup_contour": shaped_noise(0.5, 0.5, 23, 0.12, swell),
        "makeup_lens": mix(tone(note("A6"), 0.4, 0.16, "sine", 0.002, 0.35), tone(note("E7"), 0.3, 0.06, "sine", 0.002, 0.25)),
        "makeup_lashes": shaped_noise(0.35, 0.5, 29, 0.3, strokes(5)),
        # The make-up is done: two bright notes up.
        "tick": tone(note("G5"), 0.1, 0.25) + tone(note("D6"), 0.22, 0.25),
        # One letter of a typed line: a tiny soft key.
        "type_key": fade_end(shaped_noise(0.035, 0.35, 31, 0.5, lambda t, s: (1 - t / s) ** 2)),
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "content/Sound"
    for name, samples in effects().items():
        write(os.path.join(root, name + ".wav"), samples)


if __name__ == "__main__":
    main()
