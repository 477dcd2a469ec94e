#!/usr/bin/env python3
"""The shipped sounds as a player hears them beside the voices: every effect is short and well
under the voices, and every music track is long and loops without a click.

    sound_levels_test.py CONTENT COOKED SOX
"""
import glob
import math
import os
import struct
import subprocess
import sys

EFFECT_SECONDS = 1.0
UNDER_VOICES_DB = 6.0
TRACK_SECONDS = 60.0
RATE = 22050


def samples(path, sox):
    raw = subprocess.run([sox, path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", str(RATE), "-"],
                         check=True, capture_output=True).stdout
    return struct.unpack("<%dh" % (len(raw) // 2), raw)


def peak_db(s):
    top = max(abs(x) for x in s) or 1
    return 20 * math.log10(top / 32768)


def main(content, cooked, sox):
    problems = []
    voices = glob.glob(os.path.join(cooked, "Sound", "**", "*.ogg"), recursive=True)
    if not voices:
        sys.exit("no cooked voices under " + cooked)
    quietest_voice = min(peak_db(samples(v, sox)) for v in voices)
    effects = sorted(glob.glob(os.path.join(content, "Sound", "*.wav")))
    for e in effects:
        s = samples(e, sox)
        name = os.path.relpath(e, content)
        if len(s) / RATE > EFFECT_SECONDS:
            problems.append("%s: %.2f s long, more than %.1f s" % (name, len(s) / RATE, EFFECT_SECONDS))
        if peak_db(s) > quietest_voice - UNDER_VOICES_DB:
            problems.append("%s: peaks at %.1f dBFS, less than %.0f dB under the quietest voice (%.1f dBFS)"
                            % (name, peak_db(s), UNDER_VOICES_DB, quietest_voice))
    tracks = sorted(glob.glob(os.path.join(content, "Sound", "Music", "*.ogg")))
    if len(tracks) < 3:
        problems.append("%d music tracks, fewer than 3" % len(tracks))
    for t in tracks:
        s = samples(t, sox)
        name = os.path.relpath(t, content)
        if len(s) / RATE < TRACK_SECONDS:
            problems.append("%s: %.1f s long, shorter than %.0f s" % (name, len(s) / RATE, TRACK_SECONDS))
        # The jump from the last sample to the first, against how far the track moves in one
        # sample at its busiest: a click is a jump far past anything the music does itself.
        steps = sorted(abs(s[i + 1] - s[i]) for i in range(0, len(s) - 1))
        busiest = steps[int(len(steps) * 0.999)]
        if abs(s[0] - s[-1]) > busiest:
            problems.append("%s: the loop jumps by %d from its end to its start (the track's own steps reach %d)"
                            % (name, abs(s[0] - s[-1]), busiest))
    for p in problems:
        print(p)
    print("%d effects, %d tracks, quietest voice peak %.1f dBFS" % (len(effects), len(tracks), quietest_voice))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
