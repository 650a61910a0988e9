#!/usr/bin/env python3
"""Synthesises the eight sounds of the melodies screen as 16-bit PCM mono WAV
files (22050 Hz): three lullabies from note lists of traditional tunes and five
household noises. Deterministic: the same files come out on every run.

    python3 tools/make_sounds.py OUT_DIR
"""
import array
import math
import os
import random
import sys
import wave

RATE = 22050
TWO_PI = 2 * math.pi

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(note):
    """'C4', 'F#3', 'Bb4' -> Hz (A4 = 440)."""
    name, rest = note[0], note[1:]
    semis = NOTE_INDEX[name]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def parse(tune):
    """'E4:.5 E4:.5 G4:2 ...' -> [(note or None, beats)]; R is a rest."""
    out = []
    for word in tune.split():
        note, beats = word.split(":")
        out.append((None if note == "R" else note, float(beats)))
    return out


# Guten Abend, gut' Nacht (lullaby of 1868), in C.
WIEGENLIED = parse("""
E4:.5 E4:.5 G4:2 E4:.5 E4:.5 G4:2 E4:.5 G4:.5 C5:1 B4:1.5 A4:.5 A4:1 G4:1
D4:.5 E4:.5 F4:1 D4:1 D4:.5 E4:.5 F4:2 D4:.5 F4:.5 B4:.5 A4:.5 G4:1 B4:1 C5:3
C4:.5 C4:.5 C5:2 A4:.5 F4:.5 G4:2 E4:.5 C4:.5 F4:1 G4:1 A4:1 G4:2
C4:.5 C4:.5 C5:2 A4:.5 F4:.5 G4:2 E4:.5 C4:.5 F4:1 E4:.5 D4:.5 C4:3
""")

# Bruder Jakob (traditional), slow, in C.
BRUDER_JAKOB = parse("""
C4:1 D4:1 E4:1 C4:1 C4:1 D4:1 E4:1 C4:1
E4:1 F4:1 G4:2 E4:1 F4:1 G4:2
G4:.5 A4:.5 G4:.5 F4:.5 E4:1 C4:1 G4:.5 A4:.5 G4:.5 F4:.5 E4:1 C4:1
C4:1 G3:1 C4:2 C4:1 G3:1 C4:2
""")

# Twinkle, twinkle (traditional French tune), as a music box, in C.
TWINKLE = parse("""
C5:1 C5:1 G5:1 G5:1 A5:1 A5:1 G5:2 F5:1 F5:1 E5:1 E5:1 D5:1 D5:1 C5:2
G5:1 G5:1 F5:1 F5:1 E5:1 E5:1 D5:2 G5:1 G5:1 F5:1 F5:1 E5:1 E5:1 D5:2
C5:1 C5:1 G5:1 G5:1 A5:1 A5:1 G5:2 F5:1 F5:1 E5:1 E5:1 D5:1 D5:1 C5:2
""")


def render_tune(notes, beat, voice, pad, tail=2.5):
    """Melody with a soft tonic pad underneath; returns float samples."""
    total = sum(b for _, b in notes) * beat + tail
    n = int(total * RATE)
    out = [0.0] * n
    t0 = 0.0
    for note, beats in notes:
        dur = beats * beat
        if note:
            voice(out, int(t0 * RATE), dur, freq(note))
        t0 += dur
    # A quiet open fifth on C breathing slowly beneath the tune.
    if pad:
        f1, f2 = freq("C3"), freq("G3")
        for i in range(n):
            t = i / RATE
            env = min(1.0, t / 2.0, max(0.0, (total - t) / 2.0))
            breath = 0.75 + 0.25 * math.sin(TWO_PI * 0.12 * t)
            out[i] += pad * env * breath * (math.sin(TWO_PI * f1 * t) + 0.6 * math.sin(TWO_PI * f2 * t))
    return out


def note_fade(k, length):
    """1 until the last 50 ms of a note's rendering, then down to 0."""
    return min(1.0, (length - k) / (0.05 * RATE))


def soft_voice(out, start, dur, f):
    """A flute-like sine with a touch of the octave, gentle attack and release."""
    length = int((dur + 0.6) * RATE)
    attack, hold = 0.06, dur * 0.9
    for k in range(length):
        i = start + k
        if i >= len(out):
            break
        t = k / RATE
        if t < attack:
            env = t / attack
        elif t < hold:
            env = 1.0 - 0.25 * (t - attack) / max(hold - attack, 1e-3)
        else:
            env = 0.75 * math.exp(-(t - hold) * 7)
        vib = 1 + 0.003 * math.sin(TWO_PI * 5 * t)
        ph = TWO_PI * f * vib * t
        env *= note_fade(k, length)
        out[i] += 0.32 * env * (math.sin(ph) + 0.18 * math.sin(2 * ph) + 0.05 * math.sin(3 * ph))


def triangle_voice(out, start, dur, f):
    """A rounded triangle tone, a little warmer than the sine."""
    length = int((dur + 2.2) * RATE)
    for k in range(length):
        i = start + k
        if i >= len(out):
            break
        t = k / RATE
        env = min(1.0, t / 0.03) * math.exp(-t * 1.6)
        # First three odd harmonics of a triangle wave.
        ph = TWO_PI * f * t
        tri = math.sin(ph) - math.sin(3 * ph) / 9 + math.sin(5 * ph) / 25
        out[i] += 0.36 * env * note_fade(k, length) * tri


def bell_voice(out, start, dur, f):
    """A music-box tine: bright onset, long exponential ring."""
    length = int(2.6 * RATE)
    for k in range(length):
        i = start + k
        if i >= len(out):
            break
        t = k / RATE
        env = min(1.0, t / 0.004) * note_fade(k, length)
        ph = TWO_PI * f * t
        out[i] += 0.26 * env * (math.exp(-t * 2.2) * math.sin(ph) + 0.35 * math.exp(-t * 6) * math.sin(2 * ph)
                                + 0.12 * math.exp(-t * 11) * math.sin(4.2 * ph))


class Noise:
    """Seeded white, pink-ish and brown noise sources."""

    def __init__(self, seed):
        self.rnd = random.Random(seed)
        self.brown = 0.0
        self.p = [0.0, 0.0, 0.0]

    def white(self):
        return self.rnd.uniform(-1, 1)

    def brownish(self):
        self.brown = 0.995 * self.brown + 0.05 * self.white()
        return self.brown

    def pink(self):
        w = self.white()
        p = self.p
        p[0] = 0.99765 * p[0] + w * 0.0990460
        p[1] = 0.96300 * p[1] + w * 0.2965164
        p[2] = 0.57000 * p[2] + w * 1.0526913
        return (p[0] + p[1] + p[2] + w * 0.1848) * 0.25


class OnePole:
    def __init__(self, cutoff):
        self.a = 1 - math.exp(-TWO_PI * cutoff / RATE)
        self.y = 0.0

    def __call__(self, x):
        self.y += self.a * (x - self.y)
        return self.y


def rain(seconds):
    n = int(seconds * RATE)
    src = Noise(5)
    lp, hp = OnePole(2600), OnePole(300)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        x = lp(src.white())
        x -= hp(x)
        swell = 0.8 + 0.2 * math.sin(TWO_PI * 0.07 * t) * math.sin(TWO_PI * 0.031 * t + 1)
        out[i] = 0.55 * x * swell
    # Single drops: short, softly pitched ticks on leaves and the window.
    rnd = random.Random(11)
    for _ in range(int(seconds * 14)):
        at = rnd.randrange(n)
        f = rnd.uniform(900, 2600)
        amp = rnd.uniform(0.05, 0.22)
        decay = rnd.uniform(60, 140)
        for k in range(int(0.05 * RATE)):
            if at + k >= n:
                break
            t = k / RATE
            out[at + k] += amp * math.exp(-t * decay) * math.sin(TWO_PI * f * (1 - 0.3 * t * 10) * t)
    return out


def car(seconds):
    n = int(seconds * RATE)
    src = Noise(7)
    lp, lp1, lp2 = OnePole(150), OnePole(150), OnePole(900)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        rpm = 31 + 2.5 * math.sin(TWO_PI * 0.05 * t) + 1.2 * math.sin(TWO_PI * 0.13 * t)
        phase += TWO_PI * rpm / RATE
        hum = 0.35 * math.sin(phase) + 0.18 * math.sin(2 * phase) + 0.07 * math.sin(3 * phase)
        rumble = 5 * lp1(lp(src.white()))
        road = 0.12 * lp2(src.white())
        out[i] = 0.6 * (hum * (0.85 + 0.15 * math.sin(TWO_PI * 0.4 * t)) + rumble + road)
    return out


def washing_machine(seconds):
    n = int(seconds * RATE)
    src = Noise(9)
    slosh_lp, body_lp = OnePole(700), OnePole(150)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        # The drum turns one way, rests, turns back: a churn of about 1.3 s.
        c = (t % 1.3) / 1.3
        churn = math.sin(math.pi * min(1.0, c / 0.8)) ** 2 if c < 0.8 else 0.0
        slosh = 2.5 * slosh_lp(src.white()) * (0.15 + 0.85 * churn)
        phase += TWO_PI * (48 + 4 * churn) / RATE
        motor = 0.12 * churn * (math.sin(phase) + 0.4 * math.sin(2 * phase))
        body = 0.3 * body_lp(src.brownish() * 4) * (0.6 + 0.4 * churn)
        out[i] = 0.7 * (slosh + motor + body)
    return out


def vacuum(seconds):
    n = int(seconds * RATE)
    src = Noise(13)
    lp, hp = OnePole(4200), OnePole(500)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        x = lp(src.pink() * 2)
        x -= hp(x)
        phase += TWO_PI * (620 + 6 * math.sin(TWO_PI * 0.2 * t)) / RATE
        whine = 0.05 * math.sin(phase) + 0.025 * math.sin(2 * phase)
        out[i] = 0.7 * x + whine
    return out


def exhaust_hood(seconds):
    n = int(seconds * RATE)
    src = Noise(17)
    lp, hp = OnePole(1100), OnePole(120)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        x = lp(src.pink() * 2)
        x -= hp(x)
        phase += TWO_PI * 97 / RATE
        fan = 0.06 * math.sin(phase) + 0.03 * math.sin(2 * phase)
        out[i] = 0.9 * x * (0.95 + 0.05 * math.sin(TWO_PI * 0.3 * t)) + fan
    return out


def finish(samples, loudness=0.13, fade=1.5, peak=0.8):
    """Brings a sound to a common loudness (RMS), its peaks kept below `peak`,
    fades it in and out and converts it to 16-bit samples."""
    n = len(samples)
    top = max(abs(s) for s in samples) or 1.0
    rms = math.sqrt(sum(s * s for s in samples) / n) or 1.0
    g = min(peak / top, loudness / rms)
    f = int(fade * RATE)
    data = array.array("h")
    for i, s in enumerate(samples):
        env = min(1.0, i / f, (n - 1 - i) / f)
        data.append(int(max(-1.0, min(1.0, s * g * env)) * 32767))
    return data


def write(path, data):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes() if sys.byteorder == "little" else _swapped(data))


def _swapped(data):
    d = array.array("h", data)
    d.byteswap()
    return d.tobytes()


# Name: (samples, loudness). The bright noises sit a little lower.
SOUNDS = {
    "Melody1": lambda: (render_tune(WIEGENLIED, 0.5, soft_voice, 0.035), 0.13),
    "Melody2": lambda: (render_tune(BRUDER_JAKOB, 0.62, triangle_voice, 0.03), 0.13),
    "Melody3": lambda: (render_tune(TWINKLE, 0.42, bell_voice, 0.0), 0.13),
    "Melody4": lambda: (car(21), 0.13),
    "Melody5": lambda: (rain(21), 0.11),
    "Melody6": lambda: (exhaust_hood(21), 0.12),
    "Melody7": lambda: (washing_machine(21), 0.13),
    "Melody8": lambda: (vacuum(21), 0.11),
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "melodies")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in SOUNDS.items():
        samples, loudness = make()
        write(os.path.join(out_dir, name + ".wav"), finish(samples, loudness))


if __name__ == "__main__":
    main()
