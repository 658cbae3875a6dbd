#!/usr/bin/env python3
"""Writes the game's sounds and zone music into assets/sounds/ as 16-bit mono WAV files.

Every sound is synthesised here from tones, noise and envelopes, so the game ships no
recordings. Seeded: running it twice writes the same bytes.
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "sounds"
noise_source = random.Random(7)


def seconds(duration):
    return int(duration * RATE)


def tone(frequency, duration, shape=math.sin):
    step = 2 * math.pi * frequency / RATE
    return [shape(step * i) for i in range(seconds(duration))]


def sweep(start, end, duration):
    count = seconds(duration)
    phase, out = 0.0, []
    for i in range(count):
        frequency = start + (end - start) * i / max(count - 1, 1)
        phase += 2 * math.pi * frequency / RATE
        out.append(math.sin(phase))
    return out


def noise(duration):
    return [noise_source.uniform(-1, 1) for _ in range(seconds(duration))]


def low_pass(samples, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for x in samples:
        y += (x - y) * a
        out.append(y)
    return out


def band(samples, low, high):
    lowered = low_pass(samples, high)
    return [x - y for x, y in zip(lowered, low_pass(lowered, low))]


def envelope(samples, attack, decay_rate):
    attack_count = max(seconds(attack), 1)
    return [x * min(i / attack_count, 1.0) * math.exp(-decay_rate * i / RATE)
            for i, x in enumerate(samples)]


def fade(samples, fade_in, fade_out):
    count = len(samples)
    fin, fout = max(seconds(fade_in), 1), max(seconds(fade_out), 1)
    return [x * min(i / fin, 1.0) * min((count - i) / fout, 1.0) for i, x in enumerate(samples)]


def mix(*parts):
    count = max(len(p) for p, _ in parts)
    out = [0.0] * count
    for samples, gain in parts:
        for i, x in enumerate(samples):
            out[i] += x * gain
    return out


def then(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def silence(duration):
    return [0.0] * seconds(duration)


def normalised(samples, peak=0.9):
    top = max((abs(x) for x in samples), default=0.0) or 1.0
    return [x * peak / top for x in samples]


def loop_seam(samples, overlap):
    """Crossfades the end into the start so the loop has no click."""
    count = seconds(overlap)
    body = samples[:-count]
    for i in range(count):
        t = i / count
        body[i] = body[i] * t + samples[len(samples) - count + i] * (1 - t)
    return body


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def plucked(frequency, duration, brightness=3.0):
    return envelope(mix((tone(frequency, duration), 0.7), (tone(2 * frequency, duration), 0.2),
                        (tone(3 * frequency, duration), 0.1)), 0.005, brightness)


def arpeggio(steps, length, brightness=6.0):
    return then(*[plucked(note(step), length, brightness) for step in steps])


def write(name, samples, peak=0.9):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, x)) * 32767))
                          for x in normalised(samples, peak))
        out.writeframes(frames)


def effects():
    write("countdown_tick", envelope(tone(880, 0.14), 0.003, 25))
    write("countdown_go", envelope(mix((tone(note(3), 0.5), 0.5), (tone(note(7), 0.5), 0.3),
                                       (tone(note(10), 0.5), 0.3)), 0.004, 6))
    write("roll_loop", loop_seam(band(noise(1.2), 40, 320), 0.2), 0.7)
    write("leap_whoosh", fade(mix((band(noise(0.45), 600, 2400), 1.0),
                                  (sweep(300, 900, 0.45), 0.05)), 0.12, 0.25))
    write("brick_impact", envelope(mix((sweep(190, 70, 0.18), 0.8),
                                       (low_pass(noise(0.18), 1800), 0.6)), 0.001, 28))
    write("building_collapse", fade(mix((low_pass(noise(1.6), 500), 1.0),
                                        (sweep(90, 40, 1.6), 0.4)), 0.02, 1.0))
    write("knockdown_thud", envelope(mix((sweep(120, 45, 0.4), 1.0),
                                         (low_pass(noise(0.4), 600), 0.5)), 0.002, 10))
    write("hole_fall", fade(sweep(700, 120, 0.9), 0.01, 0.3), 0.6)
    write("star_pickup", arpeggio([15, 19, 22, 27], 0.09, 10))
    write("powerup_roll", then(sweep(200, 600, 0.25), envelope(tone(600, 0.2), 0.0, 12)), 0.6)
    write("powerup_jetpack", fade(mix((band(noise(0.8), 150, 1200), 1.0),
                                      (sweep(80, 160, 0.8), 0.3)), 0.05, 0.3))
    write("powerup_boulder", envelope(mix((sweep(70, 40, 0.7), 1.0),
                                          (low_pass(noise(0.7), 300), 0.7)), 0.01, 4))
    write("powerup_freeze", envelope(mix((tone(note(27), 0.7), 0.4), (tone(note(34), 0.7), 0.3),
                                         (band(noise(0.7), 3000, 8000), 0.3)), 0.01, 4))
    write("powerup_hitbar", envelope(mix((sweep(400, 1200, 0.3), 0.6),
                                         (tone(1200, 0.3, lambda p: math.copysign(1, math.sin(p))), 0.1)),
                                     0.005, 8))
    write("finish_cheer", fade(mix((band(noise(1.8), 400, 3000), 1.0),
                                   (band(noise(1.8), 900, 1800), 0.5)), 0.3, 0.9), 0.7)
    write("win_stinger", then(arpeggio([3, 7, 10], 0.12), plucked(note(15), 0.8, 2.5)))
    write("lose_stinger", then(arpeggio([10, 6, 3], 0.16), plucked(note(-2), 0.9, 2.5)))
    write("ui_click", envelope(tone(1500, 0.04), 0.001, 90), 0.5)


# Each zone look: a key (semitones from A4 down), a tempo and a chord progression.
ZONES = {
    "city": (-9, 116, [0, 5, 7, 5]),
    "desert": (-7, 96, [0, 1, 5, 1]),
    "forest": (-12, 88, [0, 7, 9, 5]),
    "abstract": (-5, 124, [0, 3, 8, 10]),
    "castle": (-10, 84, [0, 8, 3, 7]),
    "mountain": (-14, 100, [0, 5, 10, 7]),
    "beach": (-8, 108, [0, 9, 5, 7]),
}


def music(key, tempo, progression):
    beat = 60.0 / tempo
    bars = []
    for root in progression:
        third = 3 if root in (1, 3, 8) else 4
        bass = then(*[plucked(note(key + root - 12), beat, 4.0) for _ in range(4)])
        chord = [root, root + third, root + 7, root + 12]
        melody = then(*[plucked(note(key + 12 + chord[i % 4]), beat / 2, 7.0) for i in range(8)])
        bars.append(mix((bass, 0.6), (melody, 0.35)))
    return then(*bars)


def zone_music():
    for zone, (key, tempo, progression) in ZONES.items():
        write(f"music_{zone}", music(key, tempo, progression), 0.8)


if __name__ == "__main__":
    effects()
    zone_music()
    print(f"sounds written to {OUT}", file=sys.stderr)
