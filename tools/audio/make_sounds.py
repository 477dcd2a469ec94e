#!/usr/bin/env python3
"""Synthesises the game's placeholder sounds as small mono WAV files (standard library only).

    tools/audio/make_sounds.py content/Sound

Writes a looping music track, a button click, a coin jingle and a camera shutter. The tones are
plain sine and triangle waves with short fades, so nothing clicks; rerunning gives the same bytes.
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


def music():
    # Four bars of a gentle waltz-like arpeggio over soft bass notes; loops cleanly.
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    beat = 0.4
    melody, bass = [], []
    for root, third, fifth in chords:
        for n in (root, third, fifth, third, fifth, third):
            melody += tone(note(n) * 2, beat / 2, 0.18, "triangle", 0.005, 0.05)
        bass += tone(note(root) / 2, beat * 3, 0.22, "sine", 0.02, 0.3)
    return mix(melody, bass)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "content/Sound"
    write(os.path.join(root, "Music/music_1.wav"), music())
    write(os.path.join(root, "button_click.wav"), tone(1200, 0.06, 0.35, "sine", 0.002, 0.04))
    write(os.path.join(root, "coin_jingle.wav"),
          tone(note("E5"), 0.09, 0.3) + tone(note("B5"), 0.09, 0.3) + tone(note("E6"), 0.25, 0.3))
    write(os.path.join(root, "camera_shot.wav"), noise_burst(0.18))


if __name__ == "__main__":
    main()
