# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Shared pieces of the two XM songs: instruments from synthesised sounds, chords,
and small pattern helpers (drum grids, bass lines, voicings)."""
import synth
from modwriter import Envelope, Instrument, XMSample, note_number, note_name

CHORD_TONES = {
    "": (0, 4, 7), "m": (0, 3, 7), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
    "7": (0, 4, 7, 10), "sus4": (0, 5, 7), "m9": (0, 3, 7, 10, 14), "add9": (0, 4, 7, 14),
}


def parse_chord(name):
    """"Dm7" -> (root pitch class 0..11, quality)."""
    root = name[0]
    rest = name[1:]
    acc = 0
    if rest[:1] in ("#", "b"):
        acc = 1 if rest[0] == "#" else -1
        rest = rest[1:]
    pc = ({"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[root] + acc) % 12
    if rest not in CHORD_TONES:
        raise ValueError("unknown chord %r" % name)
    return pc, rest


def root_note(chord, low):
    """The chord's root as a note name, at or above `low`, below low + 12."""
    pc, _ = parse_chord(chord)
    base = note_number(low)
    n = base + ((pc - base) % 12)
    return note_name(n)


def voicing(chord, low, count=3):
    """Close voicing of `count` chord tones at or above `low`, thirds and sevenths first
    when the chord has more tones than voices (roots are the bass's job)."""
    pc, q = parse_chord(chord)
    tones = list(CHORD_TONES[q])
    if len(tones) > count:
        order = [1, len(tones) - 1 if len(tones) > 3 else 2, 2, 0] + list(range(4, len(tones)))
        chosen = []
        for i in order:
            if i < len(tones) and tones[i] not in chosen:
                chosen.append(tones[i])
        tones = chosen[:count]
    base = note_number(low)
    notes = sorted(base + ((pc + t - base) % 12) for t in tones)
    return [note_name(n) for n in notes]


def drum_grid(pattern, channel, bar, grid, kit, bar_rows=16):
    """grid: one character a row; kit maps characters to (note, instrument, volume)."""
    for i, c in enumerate(grid):
        if c in kit:
            note, ins, vol = kit[c]
            pattern.set(bar * bar_rows + i, channel, note, ins, vol)


# ------------------------------------------------------------ instruments

def env(points, sustain=None, loop=None):
    return Envelope(points, sustain=sustain, loop=loop)


def tonal_sample(x, rate, freq, bits=8, loop=None, volume=64, panning=128):
    """loop: None, "all", or ("last", cycle length). Names come later, from label()."""
    rel, fine = synth.xm_tuning(rate, freq)
    data = synth.to_ints(x, bits)
    ls = ll = 0
    if loop == "all":
        ls, ll = 0, len(data)
    elif isinstance(loop, tuple):
        ll = loop[1]
        ls = len(data) - ll
    return XMSample("", data, bits=bits, volume=volume, finetune=fine, relative_note=rel,
                    panning=panning, loop_start=ls, loop_length=ll)


def drum_sample(x, rate, bits=8, volume=64, panning=128):
    rel, fine = synth.xm_tuning(rate, None)
    return XMSample("", synth.to_ints(x, bits), bits=bits, volume=volume, finetune=fine,
                    relative_note=rel, panning=panning)


def instrument(samples, volume_envelope=None, fadeout=0, keymap=None, vibrato=(0, 0, 0, 0),
               panning_envelope=None):
    if not isinstance(samples, list):
        samples = [samples]
    return Instrument("", samples, keymap=keymap, volume_envelope=volume_envelope,
                      fadeout=fadeout, vibrato=vibrato, panning_envelope=panning_envelope)


def label(instruments, credits, greetings):
    """Name the instruments and samples as a musician of the time did: the instrument list
    reads as the credits, the sample list (in instrument order) as the greetings."""
    samples = [s for ins in instruments for s in ins.samples]
    if len(credits) != len(instruments) or len(greetings) != len(samples):
        raise ValueError("%d credit lines for %d instruments, %d greetings for %d samples"
                         % (len(credits), len(instruments), len(greetings), len(samples)))
    for ins, name in zip(instruments, credits):
        ins.name = name
    for s, name in zip(samples, greetings):
        s.name = name
    return instruments


def split_keymap(splits):
    """splits: list of (first XM note name, sample index) from low to high."""
    km = [0] * 96
    for note, idx in splits:
        for n in range(note_number(note), 96):
            km[n] = idx
    return km
