# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Sample synthesis for the issue's modules: every sound is made here.

Pure Python floats in -1..1. Noise comes from our own LCG with a fixed seed, so
the same call always gives the same samples. Looped tones are built so the
loop is seamless: either one exact cycle of an integer length, or a longer
loop of T seconds in which every oscillator runs a whole number of cycles.
"""
import math

TWO_PI = 2.0 * math.pi


class Noise:
    """32-bit LCG (Numerical Recipes constants); values in -1..1."""

    def __init__(self, seed=0x2B0D1999):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) / 8388608.0 - 1.0

    def block(self, n):
        return [self.next() for _ in range(n)]


# ------------------------------------------------------------ helpers

def cycle_length(rate, freq):
    """Integer cycle length nearest to freq, and the frequency it really gives."""
    length = max(2, int(round(rate / freq)))
    return length, rate / length


def loop_freq(freq, seconds):
    """freq moved to the nearest whole number of cycles in a loop of `seconds`."""
    return max(1, int(round(freq * seconds))) / seconds


def note_freq(name):
    """Concert pitch of a note name, A-4 = 440 Hz."""
    from modwriter import note_number
    return 440.0 * 2.0 ** ((note_number(name) - 57) / 12.0)


def normalize(x, peak=0.95):
    m = max((abs(v) for v in x), default=0.0)
    if m == 0.0:
        return list(x)
    g = peak / m
    return [v * g for v in x]


def soft_clip(x, drive=1.0):
    if drive == 1.0:
        return [math.tanh(v) for v in x]
    k = math.tanh(drive)
    return [math.tanh(v * drive) / k for v in x]


def lowpass(x, cutoff, rate, passes=1):
    a = 1.0 - math.exp(-TWO_PI * cutoff / rate)
    for _ in range(passes):
        y = 0.0
        out = []
        for v in x:
            y += a * (v - y)
            out.append(y)
        x = out
    return x


def highpass(x, cutoff, rate):
    low = lowpass(x, cutoff, rate)
    return [a - b for a, b in zip(x, low)]


def svf_lowpass(x, cutoffs, rate, q=0.7):
    """Resonant state-variable lowpass; cutoffs: one value or one per sample."""
    low = band = 0.0
    out = []
    damp = 1.0 / q
    n = len(x)
    fixed = not isinstance(cutoffs, list)
    for i in range(n):
        fc = cutoffs if fixed else cutoffs[i]
        f = 2.0 * math.sin(math.pi * min(fc, rate * 0.2) / rate)
        high = x[i] - low - damp * band
        band += f * high
        low += f * band
        out.append(low)
    return out


def exp_env(n, rate, decay, attack=0.0):
    """Exponential decay (seconds to 1/e), with a linear attack."""
    att = int(attack * rate)
    out = []
    for i in range(n):
        t = i / rate
        a = math.exp(-t / decay) if decay > 0 else 1.0
        if i < att:
            a *= i / att
        out.append(a)
    return out


def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def mix(*signals):
    n = max(len(s) for s in signals)
    out = [0.0] * n
    for s in signals:
        for i, v in enumerate(s):
            out[i] += v
    return out


def fade_out(x, samples):
    n = len(x)
    samples = min(samples, n)
    out = list(x)
    for i in range(samples):
        out[n - samples + i] *= 1.0 - (i + 1) / samples
    return out


# ------------------------------------------------------------ wavetables

_TABLE = 2048
_saw_cache = {}


def saw_table(harmonics, rolloff=0.0):
    """One band-limited saw cycle; rolloff softens upper partials (0 = pure saw)."""
    key = (harmonics, rolloff)
    if key not in _saw_cache:
        t = [0.0] * _TABLE
        for h in range(1, harmonics + 1):
            a = (1.0 / h) * math.exp(-rolloff * (h - 1))
            w = TWO_PI * h / _TABLE
            for i in range(_TABLE):
                t[i] += a * math.sin(w * i)
        _saw_cache[key] = t
    return _saw_cache[key]


def _read(table, phase):
    p = (phase % 1.0) * _TABLE
    i = int(p)
    f = p - i
    return table[i] + (table[(i + 1) % _TABLE] - table[i]) * f


def saw_voices(freqs, rate, n, rolloff=0.05, max_harm=40, phases=None):
    """Sum of band-limited saws at the given frequencies (each its own table)."""
    out = [0.0] * n
    for k, f in enumerate(freqs):
        harm = max(1, min(max_harm, int(rate * 0.45 / f)))
        table = saw_table(harm, rolloff)
        ph0 = phases[k] if phases else (k * 0.318) % 1.0
        step = f / rate
        for i in range(n):
            out[i] += _read(table, ph0 + step * i)
    return out


# ------------------------------------------------------------ single cycles (chip)

def pulse_cycle(length, duty):
    """Hard-edged pulse, the raw chip sound."""
    hi = max(1, int(round(length * duty)))
    return [1.0 if i < hi else -1.0 for i in range(length)]


def triangle_cycle(length):
    out = []
    for i in range(length):
        p = i / length
        out.append(4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p)
    return out


def saw_cycle(length, harmonics=None, rolloff=0.0):
    """Band-limited saw cycle of an integer length."""
    harmonics = harmonics or length // 2 - 1
    out = [0.0] * length
    for h in range(1, harmonics + 1):
        a = (1.0 / h) * math.exp(-rolloff * (h - 1))
        for i in range(length):
            out[i] += a * math.sin(TWO_PI * h * i / length)
    return normalize(out, 1.0)


def additive_cycle(length, amps):
    """One cycle from harmonic amplitudes amps[0] = fundamental (sine phase)."""
    out = [0.0] * length
    for h, a in enumerate(amps, start=1):
        if a == 0.0 or h >= length / 2:
            continue
        for i in range(length):
            out[i] += a * math.sin(TWO_PI * h * i / length)
    return out


# ------------------------------------------------------------ drums

def kick(rate, seconds=0.35, f_start=160.0, f_end=46.0, sweep=0.035, decay=0.16, click=0.35,
         drive=1.6, noise=None):
    n = int(rate * seconds)
    out = []
    phase = 0.0
    rng = noise or Noise(0x4B1C)
    for i in range(n):
        t = i / rate
        f = f_end + (f_start - f_end) * math.exp(-t / sweep)
        phase += f / rate
        body = math.sin(TWO_PI * phase) * math.exp(-t / decay)
        c = click * rng.next() * math.exp(-t / 0.004)
        out.append(body + c)
    out = soft_clip(out, drive)
    return fade_out(normalize(out), int(rate * 0.01))


def snare(rate, seconds=0.25, tone=190.0, tone_decay=0.045, noise_decay=0.09, noise_mix=0.8,
          bright=2500.0, noise=None):
    n = int(rate * seconds)
    rng = noise or Noise(0x5A4E)
    body = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = tone * (1.0 + 0.6 * math.exp(-t / 0.01))
        phase += f / rate
        body.append(math.sin(TWO_PI * phase) * math.exp(-t / tone_decay))
    hiss = highpass(rng.block(n), bright, rate)
    hiss = mul(hiss, exp_env(n, rate, noise_decay))
    out = mix([b * (1.0 - noise_mix) for b in body], [h * noise_mix * 2.0 for h in hiss])
    out = soft_clip(out, 1.3)
    return fade_out(normalize(out), int(rate * 0.01))


def hat(rate, seconds=0.08, decay=0.022, cutoff=7000.0, noise=None):
    n = int(rate * seconds)
    rng = noise or Noise(0x4A7)
    x = highpass(highpass(rng.block(n), cutoff, rate), cutoff, rate)
    x = mul(x, exp_env(n, rate, decay, attack=0.0008))
    return fade_out(normalize(x), int(rate * 0.005))


def clap(rate, seconds=0.22, noise=None):
    n = int(rate * seconds)
    rng = noise or Noise(0xC1A9)
    x = highpass(rng.block(n), 1200.0, rate)
    x = lowpass(x, 5000.0, rate)
    env = []
    for i in range(n):
        t = i / rate
        burst = 0.0
        for start in (0.0, 0.011, 0.022):
            if t >= start:
                burst = max(burst, math.exp(-(t - start) / 0.006))
        tail = math.exp(-max(0.0, t - 0.03) / 0.07) if t >= 0.03 else 0.0
        env.append(max(burst, 0.7 * tail))
    return fade_out(normalize(mul(x, env)), int(rate * 0.01))


def _metal(rate, n, spread):
    """Six square waves at inharmonic ratios, the ring of a struck cymbal."""
    metal = [0.0] * n
    for f in (205.3, 304.4, 369.6, 522.7, 540.0, 800.0):
        step = f * spread / rate
        ph = 0.0
        for i in range(n):
            ph += step
            metal[i] += 1.0 if (ph % 1.0) < 0.5 else -1.0
    return metal


def cymbal(rate, seconds=1.2, decay=0.45, noise=None):
    """Crash / open hat: metallic square partials plus noise."""
    n = int(rate * seconds)
    rng = noise or Noise(0xC7A5)
    x = mix([m * 0.12 for m in _metal(rate, n, 2.7)], rng.block(n))
    x = highpass(highpass(x, 5500.0, rate), 5500.0, rate)
    x = mul(x, exp_env(n, rate, decay, attack=0.002))
    return fade_out(normalize(x), int(rate * 0.05))


def ride(rate, seconds=1.0, decay=0.5, ping_decay=0.12, noise=None):
    """Ride cymbal: the stick's ping, a few high inharmonic partials that die quickly, over
    the metal's long, quieter wash."""
    n = int(rate * seconds)
    rng = noise or Noise(0x51DE)
    wash = mix([m * 0.2 for m in _metal(rate, n, 4.1)], rng.block(n))
    wash = highpass(highpass(wash, 3500.0, rate), 3500.0, rate)
    wash = mul(wash, exp_env(n, rate, decay, attack=0.001))
    ping = [0.0] * n
    for f, a in ((2960.0, 1.0), (4190.0, 0.7), (5530.0, 0.5), (7370.0, 0.3)):
        w = TWO_PI * f / rate
        for i in range(n):
            ping[i] += a * math.sin(w * i) * math.exp(-i / rate / ping_decay)
    x = mix(normalize(wash, 1.0), [p * 0.35 for p in normalize(ping, 1.0)])
    return fade_out(normalize(x), int(rate * 0.05))


def shaker(rate, seconds=0.09, noise=None):
    n = int(rate * seconds)
    rng = noise or Noise(0x5AC3)
    x = highpass(rng.block(n), 6000.0, rate)
    env = []
    for i in range(n):
        t = i / rate
        env.append(min(1.0, t / 0.02) * math.exp(-max(0.0, t - 0.02) / 0.025))
    return fade_out(normalize(mul(x, env)), int(rate * 0.005))


def riser(rate, seconds=3.0, noise=None):
    """Noise sweep that swells up, for the builds."""
    n = int(rate * seconds)
    rng = noise or Noise(0x7153)
    src = rng.block(n)
    cut = [300.0 + 7000.0 * (i / n) ** 2 for i in range(n)]
    x = svf_lowpass(src, cut, rate, q=2.5)
    env = [(i / n) ** 1.5 for i in range(n)]
    return fade_out(normalize(mul(x, env)), int(rate * 0.02))


# ------------------------------------------------------------ tones

def pluck(rate, freq, seconds=1.0, brightness=0.5, decay=0.996, noise=None):
    """Karplus-Strong string; returns (samples, true frequency)."""
    length, true_f = cycle_length(rate, freq)
    rng = noise or Noise(0x9C1)
    buf = lowpass(rng.block(length), 500.0 + 9000.0 * brightness, rate)
    m = sum(buf) / length
    buf = [v - m for v in buf]
    n = int(rate * seconds)
    out = []
    idx = 0
    for _ in range(n):
        a = buf[idx]
        b = buf[(idx + 1) % length]
        v = decay * 0.5 * (a + b)
        out.append(a)
        buf[idx] = v
        idx = (idx + 1) % length
    out = fade_out(out, int(rate * 0.02))
    return normalize(out), true_f


def fm_tone(rate, freq, seconds, ratio=1.0, index=2.0, index_decay=0.3, amp_decay=0.8,
            attack=0.002, sustain_from=None, tine=0.0):
    """Two-operator FM (electric piano, bells). With sustain_from (seconds) the tone
    freezes its index and level from there on and the caller loops its last cycle.
    Returns (samples, true frequency, cycle length)."""
    length, f = cycle_length(rate, freq)
    n = int(rate * seconds)
    if sustain_from is not None:
        # end on a whole number of cycles, so the last cycle can loop
        n = (n // length) * length
    out = []
    for i in range(n):
        t = i / rate
        te = t if sustain_from is None else min(t, sustain_from)
        idx = index * math.exp(-te / index_decay)
        amp = math.exp(-te / amp_decay) * (min(1.0, t / attack) if attack > 0 else 1.0)
        ph = TWO_PI * (i % length) / length
        v = math.sin(ph + idx * math.sin(ph * ratio))
        if tine:
            v += tine * math.exp(-t / 0.02) * math.sin(ph * 14.0)
        out.append(amp * v)
    return out, f, length


def analog_bass(rate, freq, seconds=0.4, cutoff_start=9.0, cutoff_end=2.5, env_time=0.08, wave="saw",
                harmonics=30):
    """Filtered saw/square bass whose brightness falls, then holds on its last cycle.
    cutoffs are in harmonics. Returns (samples, true frequency, cycle length)."""
    length, f = cycle_length(rate, freq)
    harmonics = min(harmonics, length // 2 - 1)
    cycles = max(1, int(seconds * f))
    out = []
    for c in range(cycles):
        t = c / f
        cut = cutoff_end + (cutoff_start - cutoff_end) * math.exp(-t / env_time)
        amps = []
        for h in range(1, harmonics + 1):
            if wave == "square" and h % 2 == 0:
                amps.append(0.0)
                continue
            amps.append((1.0 / h) / (1.0 + (h / cut) ** 4))
        out.extend(additive_cycle(length, amps))
    return out, f, length


def pad_loop(rate, freqs, seconds=1.0, detune_hz=(0.0, -1.0, 1.0), rolloff=0.12, max_harm=30):
    """Detuned saw chord whose every voice fits the loop: seamless when looped whole.
    freqs are the chord notes; each gets one voice per detune offset."""
    voices = []
    for f in freqs:
        for d in detune_hz:
            voices.append(loop_freq(f + d, seconds))
    n = int(round(rate * seconds))
    out = saw_voices(voices, rate, n, rolloff=rolloff, max_harm=max_harm)
    return normalize(out)


def pwm_lead(rate, freq, seconds=0.5, lfo_cycles=2, depth=0.35, centre=0.5, rolloff=0.02):
    """Band-limited pulse with a slowly moving width (pulse = saw - shifted saw).
    The whole `seconds` loops. Returns (samples, true fundamental)."""
    f = loop_freq(freq, seconds)
    n = int(round(rate * seconds))
    harm = max(1, min(60, int(rate * 0.45 / f)))
    table = saw_table(harm, rolloff)
    out = []
    step = f / rate
    for i in range(n):
        duty = centre + depth * 0.5 * math.sin(TWO_PI * lfo_cycles * i / n)
        ph = step * i
        out.append(_read(table, ph) - _read(table, ph + duty))
    return normalize(out), f


def sine_loop(rate, freq, seconds, partials=((1, 1.0),)):
    f = loop_freq(freq, seconds)
    n = int(round(rate * seconds))
    out = [0.0] * n
    for h, a in partials:
        w = TWO_PI * f * h / rate
        for i in range(n):
            out[i] += a * math.sin(w * i)
    return normalize(out), f


# ------------------------------------------------------------ conversions and tuning

def to_ints(x, bits):
    top = 127 if bits == 8 else 32767
    out = []
    for v in x:
        q = int(math.floor(v * top + 0.5))
        out.append(max(-top - 1, min(top, q)))
    return out


def xm_tuning(rate, freq):
    """Relative note and finetune so that C-4 plays a sample holding `freq` at C-4 pitch.
    freq None: C-4 plays the sample at its own rate (drums)."""
    c4 = 261.6255653
    if freq is None:
        semis = 12.0 * math.log2(rate / 8363.0)
    else:
        semis = 12.0 * math.log2(c4 * rate / (8363.0 * freq))
    total = int(round(semis * 128.0))
    rel = (total + 64) // 128
    fine = total - rel * 128
    return rel, fine
