# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The intro's tune: a four-channel chip module in A minor, 125 BPM.

Channels (Amiga panning L R R L): drums, bass, chord arpeggio, lead.
Samples are tiny single cycles, short drums and a looped noise hat shaped by
volume slides, so the whole module stays about seven kilobytes. The theme
comes twice around a break in the relative major; the last pattern, the
second theme, ends on the dominant and jumps back to the first.
"""
import synth
from modwriter import MOD_PERIODS, ModSample, Pattern, to_int8, write_mod, note_number, note_name

PAL = 3546895.0

# sample numbers
KICK, SNARE, HAT, LEAD, ARP, BASS = range(1, 7)

DRUM, BASSCH, ARPCH, LEADCH = range(4)

# What a tracker shows of the song: the 31 sample names read as the credits and the
# greetings (the groups of the greetz), the used samples first.
CREDITS = [
    "ZiRKoLa DoRQ #1",
    "- intro tune -",
    "zik: NOIZ / ZiRKoLa",
    "4 voies, 7 ko, 100%",
    "fait main, no rip !",
    "code: ZEBULON",
    "gfx: PIXLOR + KRAYO",
    "",
    "greetz a :",
]
GREETINGS = [
    "K-NaRD", "Les Insomniaques", "Horloge Parlante", "Arc-en-Ciel", "Lunaire", "DJ Limace",
    "Kraken", "Sirene", "Bip", "Nautilus", "Automne", "Ferraille", "Ecume", "Forge",
    "Octet Noir", "Mangeurs de Pixels", "Pingouin Zen", "Ultra Force",
]
SIGNATURE = [
    "",
    "NOIZ, fin 1998",
    "dorq@zirkola.example",
    "",
]
NAMES = CREDITS + GREETINGS + SIGNATURE

# The lead's cycle is 24 samples, half as long again as the usual 16, for more overtones.
# It sounds a fifth below the note that plays it, so lead_line writes every note a fifth up;
# the tune still fits ProTracker's C-1..B-3.
LEAD_CYCLE, LEAD_SHIFT = 24, 7


# The samples are written at this part of full scale, so the tune plays as loud as the two
# XMs; the volumes and their slides (which give the hats their lengths) stay as written.
LEVEL = 0.77


def _rate(note):
    return PAL / MOD_PERIODS[note_number(note) - 12]


def samples():
    kick = synth.kick(_rate("C-1"), seconds=0.065, f_start=150.0, f_end=50.0, sweep=0.018,
                      decay=0.045, click=0.3, drive=2.0)
    snare = synth.snare(_rate("F-2"), seconds=0.045, tone=210.0, tone_decay=0.015,
                        noise_decay=0.025, bright=2500.0)
    # a whisper of bright noise that loops; the pattern's volume slides give each hit its length
    hat = synth.highpass(synth.highpass(synth.Noise(0x4A7).block(256), 5000.0, _rate("B-3")),
                         5000.0, _rate("B-3"))
    lead = synth.pulse_cycle(LEAD_CYCLE, 0.25)
    # 64 samples a cycle: the chords sit under the lead with all the edge of a thin pulse
    arp = synth.pulse_cycle(64, 0.125)
    # bass: a saw with a touch of triangle, bright enough to be heard on small speakers
    bass = [0.75 * a + 0.25 * b for a, b in zip(synth.saw_cycle(64, harmonics=20, rolloff=0.06),
                                                synth.triangle_cycle(64))]

    def even(data):
        return data if len(data) % 2 == 0 else data[:-1]

    def one_shot(x, vol):
        return even(to_int8([v * LEVEL for v in x])), vol, 0

    def looped(x, vol):
        m = sum(x) / len(x)   # pulses carry DC; the mix should not
        d = to_int8(synth.normalize([v - m for v in x], 0.9 * LEVEL))
        return d, vol, len(d)

    sounds = [
        one_shot(kick, 64),
        one_shot(snare, 50),
        looped(hat, 34),
        looped(lead, 40),
        looped(arp, 30),
        looped(bass, 40),
    ]
    out = [ModSample(name, d, volume=vol, finetune=1 if loop else 0, loop_start=0,
                     loop_length=loop) for name, (d, vol, loop) in zip(NAMES, sounds)]
    return out + [ModSample(name, b"", volume=0) for name in NAMES[len(sounds):]]


# ------------------------------------------------------------------ score

CHORDS = {  # root for the arp channel (ProTracker octave 3 and 2), arpeggio, bass root
    "Am": ("A-2", "37", "A-1"), "F": ("F-2", "47", "F-1"), "C": ("C-3", "47", "C-1"),
    "G": ("G-2", "47", "G-1"), "E": ("E-2", "47", "E-1"), "Dm": ("D-3", "37", "D-1"),
}

DRUMS = {
    # K kick, S snare, s soft snare, H hat, h short hat, O open hat, . nothing; a bar of 16 rows
    "none": "................",
    "hats": "..h...H...h...H.",
    "main": "KhHhS.HhK.KhS.HO",
    "main2": "KhHhS.HhK.H.S.HK",
    "fill": "KhHhS.HhS.SsS.SS",
    "drive": "KhHhShHhKhKhShHO",
    "roll": "s.s.s.s.SsSsSSSS",
}
# hat lengths: the slide that takes each hit's volume down, per tick
HATS = {"H": "A0A", "h": "A0F", "O": "A04"}


def drum_bar(p, bar, style):
    for i, c in enumerate(DRUMS[style]):
        row = bar * 16 + i
        if c == "K":
            p.set(row, DRUM, "C-1", KICK)
        elif c in "Ss":
            p.set(row, DRUM, "F-2", SNARE, volume=None if c == "S" else 28)
        elif c in HATS:
            p.set(row, DRUM, "B-3", HAT, effect=HATS[c])


def snare_roll(p, bar):
    """Sixteenths that swell from a whisper into the next pattern."""
    for i in range(16):
        p.set(bar * 16 + i, DRUM, "F-2", SNARE, volume=12 + i * 3)


def bass_bar(p, bar, chord, style="octaves", volume=None):
    root = CHORDS[chord][2]
    up = note_name(note_number(root) + 12)
    fifth = note_name(note_number(root) + 7)
    lines = {
        "octaves": [root, None, up, None, root, None, up, None,
                    root, None, up, None, root, up, fifth, up],
        "long": [root] + [None] * 7 + [fifth] + [None] * 7,
        "whole": [root] + [None] * 15,
        "drive": [root, root, up, root, root, up, root, fifth,
                  root, root, up, root, fifth, up, fifth, up],
    }
    for i, n in enumerate(lines[style]):
        if n is not None:
            p.set(bar * 16 + i, BASSCH, n, BASS, volume=volume)


def arp_bar(p, bar, chord, gated=True):
    root, arp, _ = CHORDS[chord]
    for i in range(16):
        row = bar * 16 + i
        if i % 2 == 0:
            p.set(row, ARPCH, root, ARP, effect="0" + arp)
        elif gated and i % 4 == 3:
            p.set(row, ARPCH, volume=0)
        else:
            p.set(row, ARPCH, effect="0" + arp)


def lead_line(p, text, start=0, vibrato=True):
    """Eighth-note steps at sounding pitch; held notes get a vibrato after their first beat."""
    steps = [t if t in (".", "|") else note_name(note_number(t) + LEAD_SHIFT) for t in text.split()]
    p.sequence(LEADCH, " ".join(steps), LEAD, start=start, step=2)
    if not vibrato:
        return
    held = 0
    for row in range(start, 64):
        cell = p.cells[row][LEADCH]
        if cell.note is not None or cell.effect or cell.volume is not None:
            held = 0
            continue
        held += 1
        if held >= 3:
            p.set(row, LEADCH, effect="443" if held == 3 else "400")


def build():
    pats = []

    # 0: intro - arps and bass, hats creep in, a pickup into the theme
    p = Pattern(4)
    for bar, ch in enumerate(["Am", "F", "G", "E"]):
        arp_bar(p, bar, ch)
        bass_bar(p, bar, ch, "long" if bar < 2 else "octaves")
        if bar >= 1:
            drum_bar(p, bar, "hats" if bar < 3 else "fill")
    p.set(0, DRUM, "C-1", KICK)
    lead_line(p, ". . . . . B-1 C-2 D-2", start=48)
    p.set(0, LEADCH, volume=0)     # silence the lead still ringing when the song comes round
    pats.append(p)

    # 1: theme, first half
    p = Pattern(4)
    for bar, ch in enumerate(["Am", "F", "C", "G"]):
        arp_bar(p, bar, ch)
        bass_bar(p, bar, ch)
        drum_bar(p, bar, "main" if bar < 3 else "main2")
    lead_line(p, "E-2 . . . D-2 . C-2 . | D-2 . C-2 . A-1 . . . | "
                 "G-1 . C-2 . E-2 . G-2 . | F-2 . E-2 . D-2 . B-1 .")
    pats.append(p)

    # 2: theme, answer ending on the dominant
    p = Pattern(4)
    for bar, ch in enumerate(["Am", "F", "Dm", "E"]):
        arp_bar(p, bar, ch)
        bass_bar(p, bar, ch)
        drum_bar(p, bar, "main" if bar < 3 else "fill")
    lead_line(p, "E-2 . . . D-2 . C-2 . | D-2 . C-2 . A-1 . C-2 . | "
                 "F-2 . E-2 . D-2 . A-1 . | B-1 . . . G#1 . B-1 .")
    pats.append(p)

    # 3: the break - the drums stop, the tune climbs into the major, hats and a snare roll
    # bring the band back for the theme
    p = Pattern(4)
    for bar, ch in enumerate(["F", "G", "C", "E"]):
        arp_bar(p, bar, ch, gated=False)
        bass_bar(p, bar, ch, "whole" if bar < 2 else "long", volume=28 if bar < 2 else None)
    drum_bar(p, 2, "hats")
    snare_roll(p, 3)
    lead_line(p, "A-2 . . . G-2 . F-2 . | G-2 . . . B-2 . D-3 . | "
                 "E-3 . . . D-3 . C-3 . | B-2 . . . G#2 . E-2 .")
    pats.append(p)

    # 4: second theme, higher and driving, then back to the start
    p = Pattern(4)
    for bar, ch in enumerate(["F", "G", "Am", "E"]):
        arp_bar(p, bar, ch, gated=False)
        bass_bar(p, bar, ch, "drive")
        drum_bar(p, bar, "drive" if bar < 3 else "fill")
    lead_line(p, "A-2 . A-2 G-2 A-2 . C-2 . | B-2 . B-2 A-2 G-2 . D-2 . | "
                 "C-3 . B-2 . A-2 . E-2 . | G#2 . . . E-2 . B-1 .")
    p.set(63, BASSCH, effect="B00")
    pats.append(p)

    orders = [0, 1, 2, 3, 1, 2, 4]
    return pats, orders


def make():
    pats, orders = build()
    return write_mod("DoRQ #1 - intro", samples(), pats, orders)
