#!/usr/bin/env python3
"""Synthesizes the game's sound effects and chiptune music loops. Run from the repository root:
    python3 tools/gen_sounds.py            (everything)
    python3 tools/gen_sounds.py --no-voice (skip the espeak-ng voice lines)

    python3 tools/gen_sounds.py --check    (only check the files in content/audio; the test suite runs this)

Output: content/audio/*.wav, 16-bit PCM mono 44100 Hz. One-shots start and end with short fades
so they never click; loops are rendered circularly (note tails wrap round to the start, filters
run with their state carried across the seam), so they repeat without a join. Every random
source is seeded: a run always writes the same samples.

The mix: every file is brought to the loudness target of its kind (KIND_TARGETS: effects, voices,
music, beds), measured as gated K-weighted loudness (400 ms blocks, absolute gate -70, relative
gate -10; a sound shorter than a block is one block), with a limiter holding the peaks under
PEAK_CEILING_DB. Music is played at the sound manager's music volume (0.5 by default, -6 dB), so
its target sits 6 dB above where it is heard.
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
AUDIO = os.path.join(ROOT, "content", "audio")
SR = 44100
SFX_PEAK_DB = -1.5  # before the loudness stage; only the voice lines' sox pass uses it now
PEAK_CEILING_DB = -1.0
# Loudness per kind in dB (full scale, K-weighted). In game: effects and voices at full volume,
# music at the music volume (default 0.5), so the heard music sits 6 dB under the effects and the
# voice lines 1 dB over them. Beds are loops that run under the action (the aeroplane's engine).
KIND_TARGETS = {"effect": -16.0, "voice": -15.0, "music": -16.0, "bed": -24.0}
LOUDNESS_TOLERANCE_DB = 1.0
TAU = 2 * math.pi


# ------------------------------------------------------------------------------------------------
# Building blocks
# ------------------------------------------------------------------------------------------------


def n_samples(seconds):
    return int(round(seconds * SR))


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def osc(kind, phase, duty=0.5):
    """One sample of a unit oscillator at `phase` (in cycles)."""
    p = phase - math.floor(phase)
    if kind == "square":  # offset so a narrow pulse carries no DC
        return (1.0 if p < duty else -1.0) - (2 * duty - 1)
    if kind == "triangle":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * p - 1
    return math.sin(TAU * p)


def tone(seconds, f0, f1=None, kind="square", duty=0.5, curve="exp", vibrato=(0, 0), amp=1.0):
    """A tone whose pitch glides from f0 to f1 over its length."""
    n = n_samples(seconds)
    f1 = f0 if f1 is None else f1
    out = [0.0] * n
    ph = 0.0
    vr, vd = vibrato
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** t if curve == "exp" else f0 + (f1 - f0) * t
        if vd:
            f *= 1 + vd * math.sin(TAU * vr * i / SR)
        ph += f / SR
        out[i] = amp * osc(kind, ph, duty)
    return out


def noise(seconds, seed, amp=1.0, hold=1):
    """White noise; `hold` > 1 repeats each value (a cheap way to darken it, chip style)."""
    rnd = random.Random(seed)
    n = n_samples(seconds)
    out = []
    v = 0.0
    for i in range(n):
        if i % hold == 0:
            v = rnd.uniform(-1, 1)
        out.append(v * amp)
    return out


def envelope(sig, attack=0.005, decay=0.0, sustain=1.0, release=0.05, curve=1.0):
    """Attack-decay-sustain-release over the whole signal; the release ends at the last sample."""
    n = len(sig)
    a = n_samples(attack)
    d = n_samples(decay)
    r = min(n_samples(release), n)
    out = list(sig)
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1 - (1 - sustain) * (i - a) / d
        else:
            g = sustain
        if i >= n - r:
            g *= (n - i) / r
        out[i] *= g ** curve if g > 0 else 0.0
    return out


def decay_env(sig, tau):
    """Exponential decay with time constant `tau` seconds."""
    k = math.exp(-1.0 / (tau * SR))
    g = 1.0
    out = list(sig)
    for i in range(len(out)):
        out[i] *= g
        g *= k
    return out


def lowpass(sig, cutoff, circular=False):
    """One-pole low-pass; `cutoff` may be a function of the position 0..1 for sweeps."""
    n = len(sig)
    out = [0.0] * n
    y = 0.0
    passes = 2 if circular else 1  # a second pass starts from the state at the end: seamless
    for _ in range(passes):
        for i in range(n):
            fc = cutoff(i / n) if callable(cutoff) else cutoff
            a = 1 - math.exp(-TAU * fc / SR)
            y += a * (sig[i] - y)
            out[i] = y
    return out


def highpass(sig, cutoff, circular=False):
    lp = lowpass(sig, cutoff, circular)
    return [s - l for s, l in zip(sig, lp)]


def mix(*sigs, length=None):
    n = length if length is not None else max(len(s) for s in sigs)
    out = [0.0] * n
    for s in sigs:
        for i in range(min(n, len(s))):
            out[i] += s[i]
    return out


def place(buf, sig, start, gain=1.0, wrap=False):
    n = len(buf)
    for i, v in enumerate(sig):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        buf[j] += v * gain


def concat(*sigs):
    out = []
    for s in sigs:
        out += s
    return out


def silence(seconds):
    return [0.0] * n_samples(seconds)


def scale(sig, g):
    return [v * g for v in sig]


def fade_ends(sig, fade_in=0.003, fade_out=0.012):
    out = list(sig)
    a = max(1, n_samples(fade_in))
    b = max(1, n_samples(fade_out))
    for i in range(min(a, len(out))):
        out[i] *= i / a
    for i in range(min(b, len(out))):
        out[-1 - i] *= i / b
    return out


def write_wav(name, sig):
    path = os.path.join(AUDIO, name)
    data = bytearray()
    for v in sig:
        data += struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(data))
    return path


def read_wav(path):
    with wave.open(path, "rb") as w:
        fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        frames = w.readframes(w.getnframes())
    return fmt, [v / 32767.0 for v in struct.unpack("<%dh" % (len(frames) // 2), frames)]


# ------------------------------------------------------------------------------------------------
# Loudness: K-weighted (a high shelf for the head, a low cut), gated over 400 ms blocks
# ------------------------------------------------------------------------------------------------

def biquad(sig, b, a):
    out = [0.0] * len(sig)
    x1 = x2 = y1 = y2 = 0.0
    b0, b1, b2 = b
    a1, a2 = a
    for i, x in enumerate(sig):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def k_weight(sig):
    # The head's shelf: +4 dB above about 1.7 kHz.
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / SR)
    vh = 10 ** (gain_db / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = biquad(sig, ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0),
                   (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0))
    # The low cut: what is felt more than heard counts less.
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / SR)
    a0 = 1 + k / q + k * k
    return biquad(shelf, (1.0, -2.0, 1.0), (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0))


def loudness(sig):
    """Gated loudness in dB full scale (K-weighted); -200 for silence."""
    y = k_weight(sig)
    n = len(y)
    block = n_samples(0.4)
    if n == 0:
        return -200.0
    if n <= block:
        powers = [sum(v * v for v in y) / n]
    else:
        acc = [0.0]
        for v in y:
            acc.append(acc[-1] + v * v)
        hop = block // 4
        powers = [(acc[i + block] - acc[i]) / block for i in range(0, n - block + 1, hop)]

    def level(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else -200.0

    gated = [p for p in powers if level(p) > -70]
    if not gated:
        return -200.0
    relative = level(sum(gated) / len(gated)) - 10
    gated = [p for p in gated if level(p) > relative]
    return level(sum(gated) / len(gated))


def limit(sig, ceiling_db, circular=False):
    """Holds every sample under the ceiling: the gain falls over a 2 ms look-ahead before a peak and
    recovers over about 60 ms. A loop is limited as if it ran round (the middle of three copies)."""
    n = len(sig)
    work = sig * 3 if circular else list(sig)
    c = 10 ** (ceiling_db / 20)
    need = [min(1.0, c / abs(v)) if v else 1.0 for v in work]
    ahead = max(1, n_samples(0.002))
    # lowest need over [i, i + ahead]
    lowest = [1.0] * len(work)
    window = []  # indices, their needs rising
    head = 0
    for i in range(len(work) - 1, -1, -1):
        while len(window) > head and need[window[-1]] >= need[i]:
            window.pop()
        window.append(i)
        while window[head] > i + ahead:
            head += 1
        lowest[i] = need[window[head]]
    # averaged over the look-ahead before each sample: never above that sample's need
    acc = float(ahead)  # the window starts full of unity gain
    gain = [1.0] * len(work)
    for i, v in enumerate(lowest):
        acc += v - (lowest[i - ahead] if i >= ahead else 1.0)
        gain[i] = min(acc / ahead, lowest[i])  # the first samples see the unity gain before the start
    recover = 1 - math.exp(-1.0 / (0.06 * SR))
    g = 1.0
    out = [0.0] * len(work)
    for i, v in enumerate(work):
        g = min(gain[i], g + (1 - g) * recover)
        out[i] = v * g
    return out[n:2 * n] if circular else out


def to_target(sig, kind, circular=False):
    """The signal at its kind's loudness, peaks limited under the ceiling."""
    target = KIND_TARGETS[kind]
    out = list(sig)
    for _ in range(5):
        level = loudness(out)
        if level <= -200:
            return out
        if abs(level - target) < 0.05 and max(abs(v) for v in out) <= 10 ** (PEAK_CEILING_DB / 20):
            break
        g = 10 ** ((target - level) / 20)
        out = limit([v * g for v in out], PEAK_CEILING_DB - 0.1, circular)
    return out


def kind_of(name):
    if name.startswith("voice_"):
        return "voice"
    if name.startswith("music_"):
        return "music"
    if name in BEDS:
        return "bed"
    return "effect"


def sfx(name, sig):
    return write_wav(name, to_target(fade_ends(sig), "effect"))


# ------------------------------------------------------------------------------------------------
# Sound effects
# ------------------------------------------------------------------------------------------------


def make_flyer_drop():
    # the flyer lets an egg go: a squawk that whistles down
    squawk = envelope(tone(0.09, 1300, 900, "square", duty=0.3, vibrato=(40, 0.08)), attack=0.002, release=0.04)
    whistle = envelope(tone(0.3, 1800, 500, "triangle"), attack=0.01, release=0.12)
    sfx("flyer_drop.wav", concat(scale(squawk, 0.6), scale(whistle, 0.5)))


def make_sfx():
    # hero's shot: a bright falling "pew" with a breath of noise at the start
    pew = envelope(tone(0.16, 1400, 320, "square", duty=0.25), attack=0.002, release=0.08)
    click = envelope(highpass(noise(0.03, 1), 2000), attack=0.001, release=0.025)
    sfx("hero_shot.wav", mix(scale(pew, 0.7), scale(click, 0.5)))

    # enemy shot: lower, rounder and dirtier than the hero's
    thump = envelope(tone(0.22, 520, 130, "saw"), attack=0.002, release=0.15)
    grit = decay_env(lowpass(noise(0.22, 2, hold=3), 2500), 0.05)
    sfx("enemy_shot.wav", mix(scale(lowpass(thump, 3000), 0.8), scale(grit, 0.5)))

    # jumps: a rising sweep; the double jump climbs higher with a sparkle on top
    sfx("jump.wav", envelope(tone(0.18, 260, 720, "square", duty=0.5), attack=0.003, release=0.06))
    dj = concat(envelope(tone(0.09, 420, 840, "square", duty=0.25), release=0.02),
                envelope(tone(0.14, 630, 1260, "square", duty=0.25), release=0.08))
    sparkle = envelope(tone(0.23, 2500, 3200, "triangle"), attack=0.05, release=0.15)
    sfx("double_jump.wav", mix(dj, scale(sparkle, 0.25)))

    # head-butt punch: a low body thud and a slap of noise
    thud = decay_env(tone(0.25, 160, 45, "sine"), 0.07)
    slap = decay_env(lowpass(noise(0.25, 3), 1800), 0.025)
    sfx("head_butt.wav", mix(scale(thud, 1.0), scale(slap, 0.6)))

    # hero hurt: a wobbling fall with a crunch
    ouch = envelope(tone(0.32, 620, 210, "square", duty=0.4, vibrato=(28, 0.06)), attack=0.003, release=0.1)
    crunch = decay_env(noise(0.32, 4, hold=4), 0.04)
    sfx("hero_hit.wav", mix(scale(ouch, 0.7), scale(crunch, 0.5)))

    # enemy hit: a short crunchy blip
    blip = envelope(tone(0.1, 900, 400, "square", duty=0.5), attack=0.001, release=0.05)
    sfx("enemy_hit.wav", mix(scale(blip, 0.5), scale(decay_env(noise(0.1, 5, hold=2), 0.03), 0.7)))

    # enemy death: a tumbling descending warble into noise
    fall = envelope(tone(0.5, 700, 90, "square", duty=0.3, vibrato=(18, 0.12)), attack=0.002, release=0.2)
    dust = envelope(lowpass(noise(0.5, 6, hold=2), lambda t: 4000 * (1 - t) + 300), attack=0.05, release=0.3)
    sfx("enemy_die.wav", mix(scale(fall, 0.6), scale(dust, 0.45)))

    # hero death: a sad little descending tune
    notes = [(72, 0.16), (67, 0.16), (64, 0.16), (60, 0.5)]
    seq = []
    for m, d in notes:
        seq += envelope(mix(tone(d, midi_hz(m), kind="square", duty=0.5, vibrato=(6, 0.01)),
                            scale(tone(d, midi_hz(m - 12), kind="triangle"), 0.8)), attack=0.005, release=0.06)
    seq += silence(0.15)
    sfx("hero_die.wav", seq)

    # paper pickup: a quick bright arpeggio up
    seq = []
    for m in (72, 76, 79, 84):
        seq += envelope(tone(0.07, midi_hz(m), kind="square", duty=0.25), attack=0.002, release=0.03)
    seq += envelope(tone(0.18, midi_hz(88), kind="triangle"), attack=0.002, release=0.16)
    sfx("paper_pickup.wav", seq)

    # checkpoint: a little fanfare
    seq = []
    for m, d in ((67, 0.1), (72, 0.1), (76, 0.1), (79, 0.32)):
        body = mix(tone(d, midi_hz(m), kind="square", duty=0.5), scale(tone(d, midi_hz(m - 12), kind="triangle"), 0.6))
        seq += envelope(body, attack=0.004, release=0.05)
    sfx("checkpoint.wav", seq)

    # explosion: a falling low-passed noise burst over a deep boom
    body = lowpass(noise(1.3, 7, hold=2), lambda t: 5000 * (1 - t) ** 2 + 150)
    body = envelope(decay_env(body, 0.35), attack=0.004, release=0.4)
    boom = decay_env(tone(1.3, 90, 30, "sine"), 0.3)
    sfx("explosion.wav", mix(scale(body, 0.9), scale(boom, 0.9)))

    # laser beam: a buzzing saw with a shimmering zap on top
    beam = lowpass(tone(0.8, 220, 200, "saw", vibrato=(30, 0.03)), 3500)
    zap = tone(0.8, 1800, 1500, "square", duty=0.2, vibrato=(45, 0.05))
    sfx("laser.wav", envelope(mix(scale(beam, 0.6), scale(zap, 0.2)), attack=0.02, release=0.2))

    # missile launch: a rising whoosh over a rumble
    hiss = highpass(lowpass(noise(0.9, 8), lambda t: 600 + 5000 * t), 300)
    hiss = envelope(hiss, attack=0.08, release=0.35)
    rumble = envelope(lowpass(noise(0.9, 9, hold=8), 200), attack=0.01, release=0.5)
    sfx("missile_launch.wav", mix(scale(hiss, 1.0), scale(rumble, 0.8)))

    make_flyer_drop()

    # UI
    sfx("button_click.wav", envelope(tone(0.035, 1200, 900, "square", duty=0.5), attack=0.001, release=0.02))
    sfx("button_hover.wav", scale(envelope(tone(0.025, 2100, 2300, "triangle"), attack=0.002, release=0.015), 0.6))

    # boss roar: a growling saw with fast amplitude flutter and breath noise
    n = n_samples(1.6)
    growl = tone(1.6, 95, 70, "saw", vibrato=(7, 0.08))
    flutter = [0.6 + 0.4 * math.sin(TAU * 23 * i / SR) for i in range(n)]
    growl = lowpass([g * f for g, f in zip(growl, flutter)], 1400)
    breath = lowpass(noise(1.6, 10), 2200)
    sfx("boss_roar.wav", envelope(mix(scale(growl, 0.9), scale(breath, 0.35)), attack=0.12, release=0.5))

    # propeller: a 1 s loop; every component repeats a whole number of times inside it
    n = n_samples(1.0)
    rnd = random.Random(11)
    loop = [0.0] * n
    for i in range(n):
        t = i / SR
        blade = 0.5 + 0.5 * math.sin(TAU * 30 * t)  # 30 blade passes per second
        engine = osc("saw", 60 * t) * 0.5 + osc("square", 120 * t, 0.3) * 0.2
        loop[i] = engine * (0.55 + 0.45 * blade)
    hiss = [rnd.uniform(-1, 1) for _ in range(n)]
    hiss = lowpass(hiss, 900, circular=True)
    hiss = [h * (0.4 + 0.6 * (0.5 + 0.5 * math.sin(TAU * 30 * i / SR))) for i, h in enumerate(hiss)]
    loop = lowpass(mix(loop, scale(hiss, 1.2)), 1800, circular=True)
    write_wav("propeller_loop.wav", to_target(loop, "bed", circular=True))


def make_shooter_sfx():
    # machine gun: one sharp crack of a burst, short enough to repeat every 0.1 s
    crack = decay_env(highpass(noise(0.09, 21, hold=2), 900), 0.018)
    knock = decay_env(tone(0.09, 240, 90, "square", duty=0.3), 0.02)
    sfx("machinegun_shot.wav", mix(scale(crack, 0.8), scale(knock, 0.6)))

    # cannon of the turrets and the tower: a deep boom with a metallic ring
    boom = decay_env(tone(0.45, 150, 40, "sine"), 0.12)
    ring = decay_env(tone(0.45, 880, 820, "triangle"), 0.06)
    blast = decay_env(lowpass(noise(0.45, 22, hold=3), 1800), 0.07)
    sfx("cannon_shot.wav", mix(scale(boom, 1.0), scale(ring, 0.25), scale(blast, 0.7)))

    # speed gun: a quick high zip
    zip_ = envelope(tone(0.08, 2200, 700, "square", duty=0.2), attack=0.001, release=0.04)
    sfx("speedgun_shot.wav", mix(scale(zip_, 0.7), scale(decay_env(noise(0.08, 23), 0.01), 0.4)))

    # saucer's beam: a wobbling rising hum
    hum = tone(0.7, 300, 900, "triangle", vibrato=(9, 0.08))
    warble = tone(0.7, 1200, 1500, "square", duty=0.25, vibrato=(17, 0.05))
    sfx("saucer_beam.wav", envelope(mix(scale(hum, 0.7), scale(warble, 0.2)), attack=0.05, release=0.25))


def make_walkboss_sfx():
    # the sword giant's step: a heavy armoured stomp, a low thud with a clink of plates
    stomp = decay_env(tone(0.3, 110, 38, "sine"), 0.08)
    plates = decay_env(highpass(noise(0.3, 31, hold=2), 2500), 0.02)
    clink = decay_env(tone(0.3, 1650, 1600, "triangle"), 0.03)
    sfx("bosswalk_step.wav", mix(scale(stomp, 1.0), scale(plates, 0.35), scale(clink, 0.15)))

    # his swing: a long rushing whoosh that rises and falls, ending in a ring of the blade
    rush = lowpass(noise(0.55, 32), lambda t: 400 + 3800 * math.sin(math.pi * min(1.0, t * 1.3)))
    rush = envelope(rush, attack=0.12, release=0.25)
    ring = envelope(tone(0.55, 2350, 2300, "triangle", vibrato=(9, 0.004)), attack=0.3, release=0.2)
    sfx("bosswalk_swing.wav", mix(scale(rush, 0.9), scale(ring, 0.2)))

    # his throw: a glowing blade let go, a bright upward shimmer over a puff
    shimmer = envelope(tone(0.35, 500, 1900, "square", duty=0.125, vibrato=(26, 0.03)), attack=0.01, release=0.2)
    puff = decay_env(lowpass(noise(0.35, 33), 1600), 0.06)
    sfx("bosswalk_throw.wav", mix(scale(shimmer, 0.55), scale(puff, 0.6)))

    # a hit on his armour: a hard clang with a short buzz
    clang = mix(decay_env(tone(0.42, 720, 700, "square", duty=0.3), 0.07),
                scale(decay_env(tone(0.42, 1130, 1120, "triangle"), 0.12), 0.6))
    buzz = decay_env(noise(0.42, 34, hold=3), 0.025)
    sfx("bosswalk_hit.wav", mix(scale(clang, 0.7), scale(buzz, 0.5)))

    # his fall: a groan sinking under a clatter of armour onto the ground
    n = n_samples(1.5)
    groan = tone(1.5, 130, 55, "saw", vibrato=(5, 0.05))
    groan = lowpass([g * (1 - i / n) for i, g in enumerate(groan)], 900)
    clatter = [0.0] * n
    for k, at in enumerate((0.35, 0.52, 0.61, 0.8, 0.95)):
        hit = decay_env(mix(highpass(noise(0.3, 40 + k, hold=2), 1800), tone(0.3, 900 - 120 * k, kind="triangle")), 0.04)
        place(clatter, hit, n_samples(at), 0.8 - 0.1 * k)
    sfx("bosswalk_die.wav", envelope(mix(scale(groan, 0.8), clatter), attack=0.02, release=0.3))


def make_boss2_sfx():
    # the second boss's fan gun: three quick metallic barks
    bark = lambda f, seed: mix(scale(envelope(tone(0.07, f, f * 0.45, "square", duty=0.3), attack=0.001,
                                              release=0.04), 0.7),
                               scale(decay_env(highpass(noise(0.07, seed, hold=2), 1200), 0.015), 0.5))
    sfx("boss2_fire.wav", concat(bark(900, 41), silence(0.02), bark(820, 42), silence(0.02), bark(760, 43)))
    # its bomb: a fizzing fuse, then a heavy dull boom
    fuse = envelope(highpass(noise(0.18, 44), 4000), attack=0.01, release=0.03)
    boom = mix(scale(decay_env(tone(0.6, 110, 32, "sine"), 0.18), 1.0),
               scale(decay_env(lowpass(noise(0.6, 45, hold=4), 1200), 0.12), 0.8))
    sfx("boss2_bomb.wav", concat(scale(fuse, 0.35), boom))
    # its footfall: a hydraulic hiss over a low clank
    clank = decay_env(tone(0.2, 95, 60, "square", duty=0.2), 0.05)
    hiss = decay_env(highpass(noise(0.2, 46), 3000), 0.04)
    sfx("boss2_step.wav", mix(scale(lowpass(clank, 1500), 0.9), scale(hiss, 0.3)))
    # hit on its armour: a bright clang that rings
    clang = mix(decay_env(tone(0.4, 1320, 1300, "triangle"), 0.1), scale(decay_env(tone(0.4, 1980, 1960, "sine"),
                                                                                   0.07), 0.5))
    sfx("boss2_hit.wav", mix(clang, scale(decay_env(noise(0.4, 47, hold=2), 0.02), 0.5)))
    # its end: a falling groan of the engine under three blasts
    groan = envelope(tone(1.6, 220, 40, "saw", vibrato=(6, 0.05)), attack=0.01, release=0.5)
    blasts = [0.0] * n_samples(1.6)
    for i, at in enumerate((0.0, 0.35, 0.8)):
        place(blasts, decay_env(lowpass(noise(0.8, 48 + i, hold=3), 1500), 0.2), n_samples(at), 0.8)
    sfx("boss2_die.wav", mix(scale(lowpass(groan, 2000), 0.6), blasts))
    # the wall cannons of the first turret group: a short hollow pop
    pop = decay_env(tone(0.18, 420, 180, "sine"), 0.05)
    sfx("boss2_cannon.wav", mix(pop, scale(decay_env(lowpass(noise(0.18, 52), 2500), 0.03), 0.6)))
    # the ceiling droppers of the second group: a hatch clack and a falling whistle
    clack = decay_env(highpass(noise(0.05, 53), 1500), 0.01)
    drop = envelope(tone(0.3, 1500, 600, "triangle"), attack=0.01, release=0.1)
    sfx("boss2_dropper.wav", concat(scale(clack, 0.7), scale(drop, 0.5)))
    # the warning before the second group comes out: a two-tone siren, repeated by its source
    siren = concat(envelope(tone(0.25, 880, 880, "square", duty=0.5), attack=0.01, release=0.02),
                   envelope(tone(0.25, 660, 660, "square", duty=0.5), attack=0.01, release=0.02))
    sfx("boss2_warning.wav", lowpass(concat(siren, siren), 3500))


def song_boss2():
    # The second boss: a driving march in a low minor, heavier on the drums than the other boss.
    chords = [("G", "min"), ("G", "min"), ("Eb", "maj"), ("F", "maj"), ("G", "min"), ("C", "min"), ("D", "7"),
              ("D", "7")]
    rh = [[3, 3, 2, 4, 4], [2, 2, 2, 2, 8], [4, 2, 2, 4, 4], [2, 2, 2, 2, 2, 2, 4]] * 2
    lead = melody_from_chords(chords, rh, seed=57, low=60, high=77, start=67)
    harmony = arpeggio(chords, 1, octave=3, order=(0, 1, 2, 1))
    bass = bass_line(chords, [(0, 2), (0, 1), (0, 1)] * 4, octave=1)
    beat = ["k.k.s..kk.k.s...", "h.h.h.h.h.h.h.h."]
    drums = [beat] * 7 + [["k.k.s.s.ss.ssss.", "h.h.h.h.o......."]]
    render_song("music_boss2.wav", 132, 8, lead, harmony, bass, drums, lead_kind=("saw", 0.5),
                gains=(0.24, 0.12, 0.38, 0.46))


def make_zip_sfx():
    # the zip boss hit: a hollow metal clang with a short electric buzz
    clang = decay_env(mix(tone(0.3, 620, 600, "triangle"), scale(tone(0.3, 1470, 1430, "triangle"), 0.5)), 0.07)
    buzz = decay_env(tone(0.3, 95, 80, "square", duty=0.3), 0.05)
    sfx("zip_hit.wav", mix(scale(clang, 0.8), scale(buzz, 0.35)))
    # its missile's blast: a dry crack that rolls off into a low rumble
    crack = decay_env(highpass(noise(0.55, 41, hold=2), 1200), 0.03)
    rumble = decay_env(lowpass(noise(0.55, 42, hold=6), 500), 0.16)
    thump = decay_env(tone(0.55, 110, 35, "sine"), 0.1)
    sfx("zip_missile_blast.wav", mix(scale(crack, 0.6), scale(rumble, 0.9), scale(thump, 0.8)))
    # its turret: a short double pop, higher than the ground turrets' cannon
    pop = decay_env(tone(0.07, 900, 300, "square", duty=0.35), 0.02)
    sfx("zip_turret_shot.wav", concat(scale(pop, 0.8), silence(0.04), scale(pop, 0.6), silence(0.06)))
    # the boss going down: three booms falling in pitch, one over the other
    out = [0.0] * n_samples(1.3)
    for i, (f0, at) in enumerate(((170, 0.0), (130, 0.22), (90, 0.45))):
        boom = mix(decay_env(tone(0.8, f0, 30, "sine"), 0.2), scale(decay_env(lowpass(noise(0.8, 43 + i, hold=4), 900), 0.18), 0.8))
        place(out, boom, n_samples(at), 0.7)
    sfx("zip_boom.wav", out)


def make_vorgan_sfx():
    # the final boss's cannon: a heavy double thump with a hiss of steam after it
    thump = concat(decay_env(tone(0.12, 120, 50, "square", duty=0.4), 0.04),
                   decay_env(tone(0.3, 95, 35, "sine"), 0.09))
    steam = envelope(highpass(noise(0.42, 31, hold=2), 2500), attack=0.08, release=0.3)
    sfx("vorgan_shot.wav", mix(scale(lowpass(thump, 1500), 1.0), scale(steam, 0.3)))

    # the boss takes a hit: a clang of thick armour
    clang = mix(decay_env(tone(0.35, 330, 310, "square", duty=0.3), 0.07),
                decay_env(tone(0.35, 517, 500, "triangle"), 0.1))
    knock = decay_env(lowpass(noise(0.35, 32), 1200), 0.02)
    sfx("vorgan_hit.wav", mix(scale(clang, 0.6), scale(knock, 0.7)))

    # the boss falls: a long groan sliding down into a rumbling collapse
    groan = lowpass(tone(1.8, 140, 38, "saw", vibrato=(5, 0.1)), 900)
    rubble = envelope(lowpass(noise(1.8, 33, hold=3), lambda t: 2500 * (1 - t) + 200), attack=0.3, release=0.8)
    sfx("vorgan_die.wav", envelope(mix(scale(groan, 0.8), scale(rubble, 0.6)), attack=0.02, release=0.6))

    # the wheel takes a shot: a bright ratchet tick
    tick = decay_env(tone(0.09, 1900, 1700, "square", duty=0.15), 0.015)
    ratchet = decay_env(highpass(noise(0.09, 34), 3000), 0.01)
    sfx("wheel_hit.wav", mix(scale(tick, 0.5), scale(ratchet, 0.6)))

    # the wheel goes down: a falling clunk and a power-up whine for the laser
    clunk = decay_env(tone(0.2, 260, 70, "square", duty=0.5), 0.05)
    whine = envelope(tone(0.45, 300, 2400, "triangle"), attack=0.02, release=0.08)
    sfx("wheel_down.wav", concat(scale(clunk, 0.8), scale(whine, 0.4)))

    # the arena laser: a fat low buzz under a searing tone, longer than the barrier's
    buzz = lowpass(tone(1.1, 110, 100, "saw", vibrato=(40, 0.04)), 2500)
    sear = tone(1.1, 2600, 2200, "square", duty=0.1, vibrato=(60, 0.03))
    sfx("vorgan_laser.wav", envelope(mix(scale(buzz, 0.7), scale(sear, 0.15)), attack=0.01, release=0.35))

    # the captive set free: a happy hop up an arpeggio with a trill at the top
    seq = []
    for m in (67, 71, 74, 79):
        seq += envelope(tone(0.08, midi_hz(m), kind="square", duty=0.5), attack=0.002, release=0.03)
    for i in range(6):
        seq += envelope(tone(0.045, midi_hz(83 if i % 2 else 86), kind="triangle"), attack=0.002, release=0.02)
    sfx("tovel_free.wav", seq)

    # the fallen boss crumbles away: glittering dust falling
    glitter = mix(*[envelope(tone(0.6, 2000 + 300 * k, 900 + 200 * k, "triangle"), attack=0.01 + 0.05 * k,
                             release=0.4) for k in range(3)])
    dust = envelope(lowpass(noise(0.6, 35), lambda t: 3000 * (1 - t) + 300), attack=0.05, release=0.4)
    sfx("vorgan_dust.wav", mix(scale(glitter, 0.4), scale(dust, 0.4)))


# ------------------------------------------------------------------------------------------------
# Music: a four-channel chip sequencer (lead, harmony, bass, drums) rendered as a circular loop
# ------------------------------------------------------------------------------------------------

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
        "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def chord_tones(root_name, quality):
    root = NOTE[root_name]
    intervals = {"maj": (0, 4, 7), "min": (0, 3, 7), "7": (0, 4, 7, 10), "sus": (0, 5, 7)}[quality]
    return [(root + i) % 12 for i in intervals]


def render_voice(buf, notes, spb, kind, duty, gain, attack=0.004, release=0.04, vibrato=0.0, octave_shift=0,
                 sustain=0.7, decay=0.08):
    pos = 0
    for m, steps in notes:
        start = int(round(pos * spb))
        length = int(round((pos + steps) * spb)) - start
        pos += steps
        if m is None:
            continue
        f = midi_hz(m + 12 * octave_shift)
        dur = length / SR * 0.92
        sig = tone(dur, f, kind=kind, duty=duty, vibrato=(5.5, vibrato) if vibrato else (0, 0))
        sig = envelope(sig, attack=attack, decay=decay, sustain=sustain, release=min(release, dur / 2))
        place(buf, sig, start, gain, wrap=True)
    return pos


def drum_hit(kind, seed):
    if kind == "k":  # kick: a fast falling sine
        return decay_env(tone(0.16, 150, 45, "sine"), 0.05)
    if kind == "s":  # snare: noise with a tonal body
        body = decay_env(tone(0.16, 220, 160, "triangle"), 0.03)
        return mix(decay_env(highpass(noise(0.16, seed), 800), 0.05), scale(body, 0.6))
    if kind == "h":  # closed hat
        return scale(decay_env(highpass(noise(0.05, seed), 5000), 0.012), 0.5)
    if kind == "o":  # open hat
        return scale(decay_env(highpass(noise(0.18, seed), 5000), 0.06), 0.45)
    raise ValueError(kind)


def render_drums(buf, pattern_bars, spb, gain):
    """pattern_bars: list of 16-character strings per bar, one letter per sixteenth ('.' = rest);
    stacked hits are separated by '+' rows: ['k...s...k.k.s...', '..h...h...h...h.']."""
    step = 0
    seed = 100
    for bar in pattern_bars:
        for row in bar:
            for i, ch in enumerate(row):
                if ch == ".":
                    continue
                seed += 1
                place(buf, drum_hit(ch, seed), int(round((step + i) * spb)), gain, wrap=True)
        step += 16
    return step


def melody_from_chords(chords, rhythm, seed, low, high, start=None):
    """A singable line: for each bar, walk by small steps over the bar's chord tones, following
    the bar's rhythm (sixteenths; negative = rest). Deterministic for a seed."""
    rnd = random.Random(seed)
    cur = start if start is not None else (low + high) // 2
    out = []
    for (root, quality), rh in zip(chords, rhythm):
        tones = chord_tones(root, quality)
        pool = [m for m in range(low, high + 1) if m % 12 in tones]
        for k, steps in enumerate(rh):
            if steps < 0:
                out.append((None, -steps))
                continue
            near = sorted(pool, key=lambda m: (abs(m - cur), m))[:4]
            if k == 0:
                cur = near[0] if rnd.random() < 0.6 else near[1]
            else:
                cur = rnd.choice(near[:3])
            out.append((cur, steps))
    return out


def bass_line(chords, pattern, octave=2):
    """pattern per bar: list of (degree index into the chord or 'o' for octave, sixteenths)."""
    out = []
    for root, quality in chords:
        tones = chord_tones(root, quality)
        base = 12 * (octave + 1) + NOTE[root]
        for deg, steps in pattern:
            if deg is None:
                out.append((None, steps))
            elif deg == "o":
                out.append((base + 12, steps))
            else:
                out.append((base + ((tones[deg] - tones[0]) % 12), steps))
    return out


def arpeggio(chords, steps_each, octave=4, order=(0, 1, 2, 1)):
    out = []
    for root, quality in chords:
        tones = chord_tones(root, quality)
        base = 12 * (octave + 1) + NOTE[root]
        for i in range(16 // steps_each):
            deg = order[i % len(order)]
            up = 12 if deg >= len(tones) else 0  # past the last chord tone: the root an octave up
            out.append((base + (tones[deg % len(tones)] - tones[0]) % 12 + up, steps_each))
    return out


def render_song(name, bpm, bars, lead, harmony, bass, drums, lead_kind=("square", 0.25), harm_kind=("square", 0.125),
                gains=(0.30, 0.12, 0.34, 0.42), lead_vibrato=0.006):
    spb = SR * 60.0 / bpm / 4  # samples per sixteenth
    total = int(round(bars * 16 * spb))
    lead_buf = [0.0] * total
    harm_buf = [0.0] * total
    bass_buf = [0.0] * total
    drum_buf = [0.0] * total
    assert render_voice(lead_buf, lead, spb, lead_kind[0], lead_kind[1], 1.0, vibrato=lead_vibrato) == bars * 16, name
    assert render_voice(harm_buf, harmony, spb, harm_kind[0], harm_kind[1], 1.0, release=0.02, sustain=0.5) == bars * 16
    assert render_voice(bass_buf, bass, spb, "triangle", 0.5, 1.0, attack=0.003, release=0.03, sustain=0.9) == bars * 16
    assert render_drums(drum_buf, drums, spb, 1.0) == bars * 16
    lead_buf = lowpass(lead_buf, 6000, circular=True)
    harm_buf = lowpass(harm_buf, 5000, circular=True)
    out = [0.0] * total
    for buf, g in zip((lead_buf, harm_buf, bass_buf, drum_buf), gains):
        for i in range(total):
            out[i] += buf[i] * g
    out = highpass(out, 25, circular=True)  # no DC drift across the loop
    write_wav(name, to_target(out, "music", circular=True))


def song_menu():
    chords = [("C", "maj"), ("A", "min"), ("F", "maj"), ("G", "maj")] * 2
    rh = [[4, 2, 2, 4, 4], [6, 2, 4, 4], [4, 2, 2, 2, 2, 4], [8, -4, 4]] * 2
    lead = melody_from_chords(chords, rh, seed=3, low=67, high=81, start=76)
    harmony = arpeggio(chords, 2, octave=4, order=(0, 1, 2, 3))
    bass = bass_line(chords, [(0, 4), (2, 4), (0, 4), (2, 4)])
    beat = ["k.......s.......", "....h.......h..."]
    drums = [beat] * 7 + [["k.......s...s.s.", "....h.......h..."]]
    render_song("music_menu.wav", 112, 8, lead, harmony, bass, drums, gains=(0.30, 0.10, 0.34, 0.32))


def song_level():
    chords = [("A", "min"), ("F", "maj"), ("C", "maj"), ("G", "maj")] * 2
    rh = [[2, 2, 2, 2, 4, 4], [3, 3, 2, 4, 4], [2, 2, 2, 2, 2, 2, 4], [4, 4, 8]] * 2
    lead = melody_from_chords(chords, rh, seed=8, low=69, high=84, start=76)
    harmony = arpeggio(chords, 1, octave=4, order=(0, 1, 2, 1))
    bass = bass_line(chords, [(0, 2), ("o", 2)] * 4)
    beat = ["k.....k.s.......", "h.h.h.h.h.h.h.h."]
    drums = ([beat] * 3 + [["k.....k.s...s.ss", "h.h.h.h.h.h.o..."]]) * 2
    render_song("music_level.wav", 140, 8, lead, harmony, bass, drums)


def song_level2():
    # The second level: a darker minor, a little faster and busier than the first.
    chords = [("D", "min"), ("Bb", "maj"), ("F", "maj"), ("C", "maj"), ("D", "min"), ("G", "min"), ("A", "7"),
              ("A", "7")]
    rh = [[2, 2, 4, 2, 2, 4], [2, 2, 2, 2, 8], [3, 3, 2, 2, 2, 4], [4, 2, 2, 8]] * 2
    lead = melody_from_chords(chords, rh, seed=34, low=62, high=79, start=74)
    harmony = arpeggio(chords, 1, octave=4, order=(0, 2, 1, 2))
    bass = bass_line(chords, [(0, 2), (0, 1), ("o", 1)] * 4)
    beat = ["k...k.k.s...k...", "h.hhh.h.h.hhh.h."]
    drums = ([beat] * 3 + [["k...k.k.s..ss.ss", "h.hhh.h.h.h.o..."]]) * 2
    render_song("music_level2.wav", 148, 8, lead, harmony, bass, drums, gains=(0.28, 0.12, 0.36, 0.42))


def song_boss():
    chords = [("E", "min"), ("E", "min"), ("C", "maj"), ("D", "maj"), ("E", "min"), ("E", "min"), ("C", "maj"),
              ("B", "7")]
    rh = [[2, 2, 2, 2, 2, 2, 2, 2], [4, 2, 2, 8], [2, 2, 2, 2, 4, 4], [2, 2, 4, 4, 4]] * 2
    lead = melody_from_chords(chords, rh, seed=13, low=64, high=79, start=71)
    harmony = arpeggio(chords, 1, octave=3, order=(0, 2, 1, 2))
    bass = bass_line(chords, [(0, 1), (0, 1), ("o", 1), (0, 1)] * 4, octave=1)
    beat = ["k.k.s.k.k.k.s...", "h.h.h.h.h.h.h.h."]
    drums = [beat] * 7 + [["k.k.s.s.s.ssssss", "h.h.h.h.o......."]]
    render_song("music_boss.wav", 156, 8, lead, harmony, bass, drums, lead_kind=("square", 0.5),
                gains=(0.28, 0.12, 0.36, 0.42))


def song_boss_walk():
    # The sword giant's arena: a heavy march in G minor, slower than the other fights, stomping on the beat.
    chords = [("G", "min"), ("G", "min"), ("Eb", "maj"), ("D", "maj"), ("G", "min"), ("C", "min"), ("D", "maj"),
              ("D", "7")]
    rh = [[4, 4, 2, 2, 4], [6, 2, 8], [4, 2, 2, 4, 4], [2, 2, 4, 8]] * 2
    lead = melody_from_chords(chords, rh, seed=34, low=62, high=77, start=67)
    harmony = arpeggio(chords, 2, octave=3, order=(0, 1, 2, 1))
    bass = bass_line(chords, [(0, 2), (0, 2), (2, 2), (0, 2)] * 2, octave=1)
    beat = ["k...k...s...k.k.", "h...h...h...h..."]
    drums = [beat] * 7 + [["k...k...s.s.s.ss", "h...h...h...o..."]]
    render_song("music_boss_walk.wav", 118, 8, lead, harmony, bass, drums, lead_kind=("saw", 0.5),
                gains=(0.22, 0.12, 0.40, 0.46))


def song_fly():
    chords = [("D", "maj"), ("A", "maj"), ("B", "min"), ("G", "maj")] * 2
    rh = [[6, 2, 8], [4, 4, 4, 4], [6, 2, 4, 4], [12, -4]] * 2
    lead = melody_from_chords(chords, rh, seed=21, low=69, high=86, start=78)
    harmony = arpeggio(chords, 2, octave=4, order=(0, 1, 2, 3, 2, 1))
    bass = bass_line(chords, [(0, 3), (0, 3), (2, 2), (0, 3), (1, 3), (2, 2)])
    beat = ["k.......s.......", "..h...h...h...h."]
    drums = [beat] * 3 + [["k.......s...k.s.", "..h...h...h.o..."]]
    drums = drums * 2
    render_song("music_fly.wav", 128, 8, lead, harmony, bass, drums, lead_kind=("triangle", 0.5),
                gains=(0.42, 0.12, 0.34, 0.34), lead_vibrato=0.01)


def song_zip():
    # The fight in the air: driving minor, fast, the bass pumping on every eighth.
    chords = [("G", "min"), ("Eb", "maj"), ("Bb", "maj"), ("F", "maj"), ("G", "min"), ("C", "min"), ("D", "7"),
              ("D", "7")]
    rh = [[2, 2, 2, 2, 4, 4], [2, 2, 4, 2, 2, 4], [4, 2, 2, 2, 2, 4], [2, 2, 2, 2, 8]] * 2
    lead = melody_from_chords(chords, rh, seed=57, low=67, high=82, start=74)
    harmony = arpeggio(chords, 1, octave=4, order=(0, 1, 2, 3))
    bass = bass_line(chords, [(0, 2)] * 8, octave=1)
    beat = ["k.s.k.s.k.s.k.ss", "hhhhhhhhhhhhhhhh"]
    drums = [beat] * 7 + [["k.s.ssssk.s.ssss", "h.h.h.h.o......."]]
    render_song("music_zip.wav", 164, 8, lead, harmony, bass, drums, lead_kind=("saw", 0.5),
                gains=(0.26, 0.12, 0.38, 0.40))


def song_vorgan():
    # The last fight: a driving minor with a chromatic turn, heavier and faster than the other bosses.
    chords = [("C", "min"), ("C", "min"), ("Ab", "maj"), ("Bb", "maj"), ("C", "min"), ("F", "min"), ("G", "7"),
              ("G", "7")]
    rh = [[2, 2, 2, 2, 2, 2, 4], [2, 2, 4, 2, 2, 4], [2, 2, 2, 2, 2, 2, 2, 2], [4, 4, 2, 2, 4]] * 2
    lead = melody_from_chords(chords, rh, seed=41, low=60, high=77, start=67)
    harmony = arpeggio(chords, 1, octave=3, order=(0, 1, 2, 1))
    bass = bass_line(chords, [(0, 1), ("o", 1)] * 8, octave=1)
    beat = ["k.k.s.k.k.k.s.k.", "hhh.hhh.hhh.hhh."]
    drums = [beat] * 7 + [["k.k.s.s.ssssssss", "h.h.h.h.o......."]]
    render_song("music_vorgan.wav", 166, 8, lead, harmony, bass, drums, lead_kind=("saw", 0.5),
                gains=(0.22, 0.12, 0.38, 0.42))


def song_outro():
    # The way home: slow and warm, the lead on a soft triangle.
    chords = [("F", "maj"), ("C", "maj"), ("D", "min"), ("Bb", "maj"), ("F", "maj"), ("C", "maj"), ("Bb", "maj"),
              ("C", "maj")]
    rh = [[8, 4, 4], [6, 2, 8], [4, 4, 4, 4], [12, -4]] * 2
    lead = melody_from_chords(chords, rh, seed=52, low=65, high=84, start=72)
    harmony = arpeggio(chords, 2, octave=4, order=(0, 1, 2, 1))
    bass = bass_line(chords, [(0, 8), (2, 8)])
    beat = ["k...............", "........h......."]
    drums = [beat] * 8
    render_song("music_outro.wav", 92, 8, lead, harmony, bass, drums, lead_kind=("triangle", 0.5),
                gains=(0.44, 0.12, 0.34, 0.2), lead_vibrato=0.012)


# ------------------------------------------------------------------------------------------------
# Voice lines (espeak-ng through sox)
# ------------------------------------------------------------------------------------------------

VOICES = {
    "voice_very_well.wav": "Very well!",
    "voice_wonderful.wav": "Wonderful!",
    "voice_level_complete.wav": "Level complete!",
    "voice_game_over.wav": "Game over.",
    "voice_thank_you.wav": "Thank you, Bramko!",
    "voice_intro.wav": "The saucers took the city. Only Bramko can bring it back. Run, Bramko!",
}


def make_voices():
    if not shutil.which("espeak-ng") or not shutil.which("sox"):
        print("espeak-ng or sox not found: voice lines left as they are", file=sys.stderr)
        return
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in VOICES.items():
            raw = os.path.join(tmp, "raw.wav")
            subprocess.run(["espeak-ng", "-v", "en-us+m3", "-s", "150", "-p", "55", "-w", raw, text], check=True)
            # resample to the game's format, a touch of warmth, pad and fade so it cannot click
            subprocess.run(["sox", "-R", "-D", raw, "-r", str(SR), "-c", "1", "-b", "16", os.path.join(AUDIO, name),
                            "bass", "+3", "pad", "0.02", "0.05", "fade", "t", "0.01", "-0", "0.04",
                            "gain", "-n", str(SFX_PEAK_DB)], check=True)
            _, sig = read_wav(os.path.join(AUDIO, name))
            write_wav(name, to_target(sig, "voice"))


# ------------------------------------------------------------------------------------------------
# Self-check
# ------------------------------------------------------------------------------------------------

BEDS = {"propeller_loop.wav"}
LOOPS = {"propeller_loop.wav", "music_menu.wav", "music_level.wav", "music_level2.wav", "music_boss.wav", "music_fly.wav",
         "music_boss_walk.wav", "music_boss2.wav", "music_zip.wav",
         "music_vorgan.wav", "music_outro.wav"}


def check_outputs():
    problems = []
    total = 0
    for name in sorted(os.listdir(AUDIO)):
        if not name.endswith(".wav"):
            continue
        path = os.path.join(AUDIO, name)
        total += os.path.getsize(path)
        with wave.open(path, "rb") as w:
            fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate())
            frames = w.readframes(w.getnframes())
        if fmt != (1, 2, SR):
            problems.append("%s: format %s" % (name, fmt))
            continue
        s = struct.unpack("<%dh" % (len(frames) // 2), frames)
        kind = kind_of(name)
        level = loudness([v / 32767.0 for v in s])
        if abs(level - KIND_TARGETS[kind]) > LOUDNESS_TOLERANCE_DB:
            problems.append("%s: loudness %.1f dB where the %s target is %.1f (+-%.1f)" %
                            (name, level, kind, KIND_TARGETS[kind], LOUDNESS_TOLERANCE_DB))
        peak_db = 20 * math.log10(max(1, max(abs(v) for v in s)) / 32767.0)
        if peak_db > -1.0:
            problems.append("%s: peak %.2f dBFS" % (name, peak_db))
        if name in LOOPS:
            seam = abs(s[-1] - s[0])
            step = max(abs(s[i + 1] - s[i]) for i in range(0, len(s) - 1, 7))
            if seam > max(2000, 1.2 * step):
                problems.append("%s: loop seam jump %d" % (name, seam))
        elif abs(s[0]) > 64 or abs(s[-1]) > 64:
            problems.append("%s: does not start and end in silence (%d, %d)" % (name, s[0], s[-1]))
    if problems:
        raise SystemExit("audio check failed:\n  " + "\n  ".join(problems))
    return total


def main(argv):
    if "--check" in argv:
        check_outputs()
        print("content/audio: every file at its kind's loudness")
        return
    os.makedirs(AUDIO, exist_ok=True)
    make_sfx()
    make_shooter_sfx()
    make_walkboss_sfx()
    make_boss2_sfx()
    make_zip_sfx()
    make_vorgan_sfx()
    song_menu()
    song_level()
    song_level2()
    song_boss()
    song_fly()
    song_boss_walk()
    song_boss2()
    song_zip()
    song_vorgan()
    song_outro()
    if "--no-voice" not in argv:
        make_voices()
    total = check_outputs()
    print("wrote content/audio (%.1f MB)" % (total / 1e6))


if __name__ == "__main__":
    main(sys.argv[1:])
