#!/usr/bin/env python3
"""Composes and synthesises the game's three music tracks (standard library, then sox to Ogg).

    tools/audio/make_music.py content/Sound/Music [--sox SOX]

    music_rooms   the dressing rooms: a bright pop shuffle in C, 112 beats a minute
    music_story   the stories: a gentle waltz in F with a soft pad under it
    music_diary   the diary and the win: a slow music box in G

Each track is a whole number of bars long (over 60 s) and is mixed round a circle: a note that
rings past the end is added onto the start, so the last sample runs into the first and the loop
never clicks. The melodies come from a seeded generator that walks the chord tones, so a rerun
gives the same notes; the files are committed, made by this tool.
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb3' -> 58."""
    n = NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        n, rest = n + 1, rest[1:]
    elif rest.startswith("b"):
        n, rest = n - 1, rest[1:]
    return n + 12 * (int(rest) + 1)


def freq(m):
    return 440.0 * 2 ** ((m - 69) / 12)


class Track:
    """A circular buffer the instruments add notes into."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buf = [0.0] * self.n

    def add(self, start, samples):
        i0 = int(round(start * RATE))
        n = self.n
        buf = self.buf
        for k, s in enumerate(samples):
            buf[(i0 + k) % n] += s

    def normalised(self, peak):
        top = max(abs(s) for s in self.buf) or 1.0
        return [s * peak / top for s in self.buf]


# Instruments: each returns the samples of one note, starting and ending on silence.

def struck(f, seconds, volume, attack, decay, tail, overtones):
    # A struck or plucked string: a quick attack, one exponential decay for the fundamental and
    # its overtones ((multiple, level) pairs), and a short fade so the note ends on silence.
    n = int(seconds * RATE)
    out = []
    w = 2 * math.pi * f / RATE
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t * decay) * min(1.0, (n - i) / (tail * RATE))
        tone = math.sin(w * i)
        for multiple, level in overtones:
            tone += level * math.sin(multiple * w * i)
        out.append(volume * env * tone)
    return out


def pluck(f, seconds, volume):
    # A soft plucked string.
    return struck(f, seconds, volume, 0.004, 5.0, 0.02, ((2, 0.35), (3, 0.1)))


def bell(f, seconds, volume):
    # A music-box tine: inharmonic partials that die away at different speeds.
    n = int(seconds * RATE)
    out = []
    w = 2 * math.pi * f / RATE
    for i in range(n):
        t = i / RATE
        tail = min(1.0, (n - i) / (0.03 * RATE))
        a = min(1.0, t / 0.002) * tail
        out.append(volume * a * (math.sin(w * i) * math.exp(-t * 2.2) +
                                 0.4 * math.sin(2.756 * w * i) * math.exp(-t * 6.0) +
                                 0.15 * math.sin(5.404 * w * i) * math.exp(-t * 12.0)))
    return out


def pad(f, seconds, volume):
    # A slow, warm chord tone: a rounded triangle with a gentle swell and fade.
    n = int(seconds * RATE)
    out = []
    attack, release = min(0.4, seconds / 3), min(0.6, seconds / 2)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * min(1.0, (seconds - t) / release)
        phase = (f * t) % 1.0
        tri = 4 * abs(phase - 0.5) - 1
        out.append(volume * env * (0.7 * tri + 0.3 * math.sin(2 * math.pi * 2 * f * t)) *
                   (1 + 0.08 * math.sin(2 * math.pi * 4.5 * t)))
    return out


def bass(f, seconds, volume):
    return struck(f, seconds, volume, 0.01, 2.5, 0.04, ((2, 0.2),))


def brush(seconds, volume, seed):
    # A soft brushed snare: noise through a one-pole low-pass, with a fast decay.
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, low = [], 0.0
    for i in range(n):
        t = i / RATE
        low += 0.35 * (rng.uniform(-1, 1) - low)
        env = math.exp(-t * 28) * min(1.0, (n - i) / (0.01 * RATE))
        out.append(volume * env * low)
    return out


def chord_tones(chord):
    return [midi(n) for n in chord]


def melody_line(rng, chords, beats_per_bar, notes_per_bar, low, high, rest_chance):
    """One note list per bar: (beat, midi or None, length in beats). Walks chord tones and the
    steps between them, keeping near the last note so the tune sings rather than jumps."""
    scale_steps = [0, 2, 4, 5, 7, 9, 11]
    last = (low + high) // 2
    bars = []
    for chord in chords:
        tones = chord_tones(chord)
        pitch_classes = {m % 12 for m in tones}
        root = tones[0] % 12
        key_scale = {(root + s) % 12 for s in scale_steps} | pitch_classes
        step = beats_per_bar / notes_per_bar
        bar = []
        for k in range(notes_per_bar):
            beat = k * step
            strong = k == 0 or (notes_per_bar >= 4 and k == notes_per_bar // 2)
            if not strong and rng.random() < rest_chance:
                continue
            wanted = pitch_classes if strong else key_scale
            options = [m for m in range(low, high + 1) if m % 12 in wanted]
            options.sort(key=lambda m: (abs(m - last), rng.random()))
            pick = options[0] if rng.random() < 0.55 else options[min(len(options) - 1, rng.randrange(1, 4))]
            bar.append((beat, pick, step))
            last = pick
        bars.append(bar)
    return bars


def phrase(form, sections):
    out = []
    for name in form:
        out += sections[name]
    return out


def rooms():
    bpm, beats = 112, 4
    beat = 60 / bpm
    a = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")] * 2
    b = [("F3", "A3", "C4"), ("G3", "B3", "D4"), ("E3", "G3", "B3"), ("A3", "C4", "E4"),
         ("D3", "F3", "A3"), ("G3", "B3", "D4"), ("C4", "E4", "G4"), ("G3", "B3", "D4")]
    chords = phrase("AABA", {"A": a, "B": b}) * 1
    chords = chords + chords[:4]  # 36 bars
    bars = len(chords)
    track = Track(bars * beats * beat)
    rng = random.Random(11)
    tune_a = melody_line(rng, a, beats, 8, midi("E5"), midi("E6"), 0.3)
    tune_b = melody_line(rng, b, beats, 8, midi("C5"), midi("C6"), 0.25)
    tune = phrase("AABA", {"A": tune_a, "B": tune_b})
    tune = tune + tune[:4]
    for bar, chord in enumerate(chords):
        t0 = bar * beats * beat
        tones = chord_tones(chord)
        # Off-beat chord plucks, a walking root, a brush on two and four.
        for k in range(beats):
            for m in tones:
                track.add(t0 + (k + 0.5) * beat, pluck(freq(m), beat * 0.9, 0.05))
            if k in (1, 3):
                track.add(t0 + k * beat, brush(0.25, 0.12, bar * 4 + k))
        track.add(t0, bass(freq(tones[0] - 12), beat * 2, 0.22))
        track.add(t0 + 2 * beat, bass(freq(tones[0] - 12 + 7), beat * 2, 0.18))
        for b_, m, length in tune[bar]:
            track.add(t0 + b_ * beat, pluck(freq(m), length * beat * 1.6, 0.12))
    return track


def story():
    bpm, beats = 96, 3
    beat = 60 / bpm
    a = [("F3", "A3", "C4"), ("D3", "F3", "A3"), ("Bb2", "D3", "F3"), ("C3", "E3", "G3")] * 2
    b = [("Bb2", "D3", "F3"), ("C3", "E3", "G3"), ("A2", "C3", "E3"), ("D3", "F3", "A3"),
         ("G2", "Bb2", "D3"), ("C3", "E3", "G3"), ("F3", "A3", "C4"), ("C3", "E3", "G3")]
    chords = phrase("AABA", {"A": a, "B": b})
    bars = len(chords)  # 32 bars of 3/4 at 96: 60 s
    chords = chords + a[:2]
    bars = len(chords)
    track = Track(bars * beats * beat)
    rng = random.Random(23)
    tune_a = melody_line(rng, a, beats, 3, midi("A4"), midi("A5"), 0.15)
    tune_b = melody_line(rng, b, beats, 6, midi("F4"), midi("F5"), 0.35)
    tune = phrase("AABA", {"A": tune_a, "B": tune_b}) + tune_a[:2]
    for bar, chord in enumerate(chords):
        t0 = bar * beats * beat
        tones = chord_tones(chord)
        for m in tones:
            track.add(t0, pad(freq(m + 12), beats * beat * 1.1, 0.035))
        track.add(t0, bass(freq(tones[0]), beat * 1.5, 0.22))
        for k in (1, 2):
            for m in tones[1:]:
                track.add(t0 + k * beat, pluck(freq(m + 12), beat * 0.8, 0.04))
        for b_, m, length in tune[bar]:
            track.add(t0 + b_ * beat, pluck(freq(m), length * beat * 1.8, 0.13))
    return track


def diary():
    bpm, beats = 76, 4
    beat = 60 / bpm
    a = [("G3", "B3", "D4"), ("E3", "G3", "B3"), ("C3", "E3", "G3"), ("D3", "F#3", "A3")]
    b = [("C3", "E3", "G3"), ("G3", "B3", "D4"), ("A2", "C3", "E3"), ("D3", "F#3", "A3")]
    chords = phrase("AABAB", {"A": a, "B": b}) + a  # 24 bars at 76: 76 s
    bars = len(chords)
    track = Track(bars * beats * beat)
    rng = random.Random(37)
    tune = melody_line(rng, chords, beats, 4, midi("D5"), midi("D6"), 0.2)
    for bar, chord in enumerate(chords):
        t0 = bar * beats * beat
        tones = chord_tones(chord)
        for m in tones:
            track.add(t0, pad(freq(m), beats * beat * 1.05, 0.03))
        # A rocking arpeggio of tines under the tune.
        for k, m in enumerate([tones[0], tones[1], tones[2], tones[1]] * 2):
            track.add(t0 + k * beat / 2, bell(freq(m + 12), beat * 2, 0.035))
        track.add(t0, bass(freq(tones[0] - 12), beat * 3, 0.16))
        for b_, m, length in tune[bar]:
            track.add(t0 + b_ * beat, bell(freq(m), beat * 3, 0.13))
    return track


def write_ogg(path, samples, sox):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "track.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
        # Quality 1 keeps a minute of mono music near 300 KB.
        subprocess.run([sox, wav, "-C", "1", path + ".part.ogg"], check=True)
        os.replace(path + ".part.ogg", path)


def main(argv):
    folder = argv[1] if len(argv) > 1 and not argv[1].startswith("--") else "content/Sound/Music"
    sox = argv[argv.index("--sox") + 1] if "--sox" in argv else "sox"
    # Music sits well under the voices: its peak is -6 dBFS before the player's own volume.
    for name, make in (("music_rooms", rooms), ("music_story", story), ("music_diary", diary)):
        track = make()
        write_ogg(os.path.join(folder, name + ".ogg"), track.normalised(0.5), sox)
        print("wrote %s (%.1f s)" % (name, track.n / RATE))


if __name__ == "__main__":
    main(sys.argv)
