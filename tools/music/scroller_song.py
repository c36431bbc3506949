# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The scroller's tune: an 8-channel XM in D minor, 128 BPM, trance-flavoured.

Channels: kick, clap/crash, hats, bass, pad chords, arpeggio, lead, echo/bell.
Pads are chord samples (a minor and a major triad), so one channel carries a
whole chord. The last pattern jumps back to the first.
"""
import synth
import xmkit
from modwriter import Pattern, balance, note_number, note_name, write_xm

KICK, CLAP, HAT, OPEN, BASS, PADM, PADJ, LEAD, PLUCK, CHIP, BELL, RISER = range(1, 13)
CH_KICK, CH_CLAP, CH_HAT, CH_BASS, CH_PAD, CH_ARP, CH_LEAD, CH_ECHO = range(8)
CHANNELS = 8
R = 22050


# Panning, 0 (left) .. 255 (right): kick, bass and claps hold the centre; hats and bell lean
# right, the crash left, the lead a little left with its echo on the far side.
PAN_LEFT, PAN_RIGHT = 72, 184
PAN_LEAD, PAN_ECHO = 88, 216

# What a tracker shows of the song: the instrument list reads as the credits, the sample list
# as the greetings (the groups of the greetz).
CREDITS = [
    "ZiRKoLa DoRQ #1",
    "- scroller tune -",
    "zik: NOIZ",
    "8 voies, 128 bpm,",
    "ca pulse, non ?",
    "samples 100% maison",
    "code: ZEBULON",
    "gfx: PIXLOR + KRAYO",
    "vivement DoRQ #2...",
    "ecrivez-nous :",
    "dorq@zirkola.example",
    "greetz -> samples",
]
GREETINGS = [
    "K-NaRD", "Les Insomniaques", "Horloge Parlante", "Arc-en-Ciel", "Lunaire", "DJ Limace",
    "Kraken", "Sirene", "Bip", "Nautilus", "Automne", "Ferraille",
]


def instruments():
    e = xmkit.env
    I, T, D = xmkit.instrument, xmkit.tonal_sample, xmkit.drum_sample
    bass, bass_f, bass_len = synth.analog_bass(R, 73.42, seconds=0.3, cutoff_start=10.0,
                                               cutoff_end=3.0, env_time=0.06)
    pad_m = synth.pad_loop(16000, [261.63, 311.13, 392.0, 523.25], seconds=0.5,
                           detune_hz=(0.0, -2.0, 2.0), rolloff=0.10)
    pad_j = synth.pad_loop(16000, [261.63, 329.63, 392.0, 523.25], seconds=0.5,
                           detune_hz=(0.0, -2.0, 2.0), rolloff=0.10)
    lead, lead_f = synth.pwm_lead(R, 523.25, seconds=0.25, lfo_cycles=1, depth=0.5)
    pluck, pluck_f = synth.pluck(R, 261.63, seconds=0.45, brightness=0.7, decay=0.994)
    chip = synth.pulse_cycle(64, 0.25)
    chip = synth.normalize([v + 0.5 for v in chip], 0.9)   # a 25% pulse sits off centre
    bell, bell_f, _ = synth.fm_tone(16000, 523.25, 0.6, ratio=3.5, index=2.5, index_decay=0.15,
                                    amp_decay=0.25)
    pad_loop_f = synth.loop_freq(261.63, 0.5)
    # each chord drifts from the left to the right over its bar; the next one fades in on the left
    pad_pan = e([(0, 14), (96, 50)])
    return xmkit.label([
        I(D(synth.kick(R, 0.28), R, volume=60)),
        I(D(synth.clap(R, 0.2), R, volume=40)),
        I(D(synth.hat(R, 0.06), R, volume=30, panning=PAN_RIGHT)),
        I(D(synth.cymbal(R, 0.55, decay=0.22), R, volume=30, panning=PAN_LEFT)),
        I(T(bass, R, bass_f, loop=("last", bass_len), volume=52),
          e([(0, 64), (6, 44), (30, 36)], sustain=2), fadeout=2048),
        I(T(pad_m, 16000, pad_loop_f, loop="all", volume=26),
          e([(0, 0), (24, 64), (40, 52)], sustain=2), fadeout=600, panning_envelope=pad_pan),
        I(T(pad_j, 16000, pad_loop_f, loop="all", volume=26),
          e([(0, 0), (24, 64), (40, 52)], sustain=2), fadeout=600, panning_envelope=pad_pan),
        I(T(lead, R, lead_f, loop="all", volume=34, panning=PAN_LEAD),
          e([(0, 0), (2, 64), (12, 48)], sustain=2), fadeout=1500, vibrato=(0, 24, 3, 12)),
        I(T(pluck, R, pluck_f, volume=36)),
        I(T(chip, R, R / 64.0, loop="all", volume=22),
          e([(0, 64), (4, 30), (10, 12), (24, 0)]), fadeout=0),
        I(T(bell, 16000, bell_f, volume=30, panning=PAN_RIGHT)),
        I(D(synth.riser(11025, 1.6), 11025, volume=34)),
    ], CREDITS, GREETINGS)


# ------------------------------------------------------------------ score

VERSE = ["Dm", "Bb", "F", "C"]
CHORUS = ["Bb", "C", "Am", "Dm"]
BRIDGE = ["Gm", "Am", "Bb", "C"]
BUILD = ["Gm", "Gm", "A", "A"]
TURN = ["Dm", "Bb", "C", "A"]

KIT = {
    "K": ("C-4", KICK, None), "k": ("C-4", KICK, 40),
    "C": ("C-4", CLAP, None), "c": ("C-4", CLAP, 26), "X": ("C-4", OPEN, None),
    "S": ("D-4", CLAP, 34), "s": ("F-4", CLAP, 20),
    "H": ("C-4", HAT, None), "h": ("C-4", HAT, 20), "O": ("C-4", OPEN, 26),
}
KICKS = {"four": "K...K...K...K...", "half": "K.........K.....", "none": "",
         "push": "K...K...K...K.kk", "end": "K...K...K.......", "sparse": "K..............."}
CLAPS = {"back": "....C.......C...", "none": "", "roll8": "S.s.S.s.S.s.S.s.",
         "roll16": "SsSsSsSsSSSSSSSS", "crash": "X...C.......C...", "fill": "....C.......C.cC",
         "crashonly": "X..............."}
HATS = {"off": "..H...H...H...H.", "16": "hhHhhhHhhhHhhhHh", "open": "..O...O...O...O.",
        "none": "", "drive": "hhOhhhOhhhOhhhOh"}


def drums(p, bar, kick="four", clap="back", hats="off"):
    xmkit.drum_grid(p, CH_KICK, bar, KICKS[kick], KIT)
    xmkit.drum_grid(p, CH_CLAP, bar, CLAPS[clap], KIT)
    xmkit.drum_grid(p, CH_HAT, bar, HATS[hats], KIT)


def bass(p, bar, chord, style):
    root = xmkit.root_note(chord, "A-1")
    up = note_name(note_number(root) + 12)
    r = bar * 16
    if style == "roll":              # the offbeat trance roll, ducking under the kick
        for beat in range(4):
            for k, v in ((1, 30), (2, 44), (3, 36)):
                p.set(r + beat * 4 + k, CH_BASS, root, BASS, v)
    elif style == "octave":
        for i in range(0, 16, 2):
            p.set(r + i, CH_BASS, root if i % 4 == 0 else up, BASS, 48 if i % 4 == 0 else 36)
    elif style == "long":
        p.set(r, CH_BASS, root, BASS, 44)
        p.set(r + 14, CH_BASS, "^^")
    elif style == "pedal":
        for i in range(0, 16, 2):
            p.set(r + i, CH_BASS, "D-2", BASS, 30 + i * 2)


def pad(p, bar, chord):
    pc, q = xmkit.parse_chord(chord)
    ins = PADM if q.startswith("m") else PADJ
    p.set(bar * 16, CH_PAD, xmkit.root_note(chord, "G-3"), ins)


def arp(p, bar, chord, kind="pluck", vol=None):
    """Sixteenth arpeggio over two octaves of the chord."""
    tones = xmkit.voicing(chord, "D-4", 3)
    up = [note_name(note_number(n) + 12) for n in tones]
    line = tones + up
    steps = [0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 5, 4, 3]
    figure = [line[i] for i in steps]
    ins = PLUCK if kind == "pluck" else CHIP
    for i, (n, step) in enumerate(zip(figure, steps)):
        v = vol if vol is not None else (40 if i % 4 == 0 else 28)
        # the arpeggio walks across the stereo field as it climbs and falls
        p.set(bar * 16 + i, CH_ARP, n, ins, v, "8%02X" % (56 + 29 * step))


def lead(p, text, channel=CH_LEAD, ins=LEAD, vol=None, start=0):
    p.sequence(channel, text, ins, start=start, step=2, volume=vol)


def echo(p, text, delay=3, vol=18):
    """The lead again a dotted eighth late and quieter: the tracker delay."""
    row = delay
    for token in text.split():
        if token == "|":
            continue
        note = token.split("@")[0].split("!")[0]
        if row < p.rows and note == "^^":
            p.set(row, CH_ECHO, "^^")
        elif row < p.rows and note != ".":
            p.set(row, CH_ECHO, note, LEAD, vol, "8%02X" % PAN_ECHO)
        row += 2


def riser(p, vol):
    """The noise sweep of a build: from row 50 it swells to the downbeat, sliding from the
    left to the right."""
    p.set(50, CH_ECHO, "C-4", RISER, vol, "828")
    for row in range(51, 64):
        p.effect(row, CH_ECHO, "P30")


def section(chords, kick="four", clap="back", hats="off", bass_style="roll", pads=True,
            arp_kind=None, melody=None, echo_line=False, bell=None, last_bar=None):
    p = Pattern(CHANNELS)
    for bar, ch in enumerate(chords):
        d = last_bar if (last_bar and bar == 3) else (kick, clap, hats)
        drums(p, bar, *d)
        if bass_style:
            bass(p, bar, ch, bass_style)
        if pads:
            pad(p, bar, ch)
        if arp_kind:
            arp(p, bar, ch, arp_kind)
    if melody:
        lead(p, melody)
        if echo_line:
            echo(p, melody)
        # let go before the next section, which may have no tune at all
        for ch in (CH_LEAD, CH_ECHO):
            if p.cells[63][ch].empty():
                p.set(63, ch, "^^")
    if bell:
        lead(p, bell, channel=CH_ECHO, ins=BELL, vol=34)
    return p


V1 = ("A-5 . . A-5 . . G-5 A-5 | Bb5 . . A-5 . . F-5 . | "
      "A-5 . . G-5 . . F-5 G-5 | E-5 . . . C-5 . . .")
V2 = ("A-5 . . A-5 . . G-5 A-5 | Bb5 . . A-5 . . D-6 . | "
      "C-6 . . A-5 . . F-5 G-5 | G-5 . . . E-5 . C-5 .")
C1 = ("D-6 . . . C-6 . D-6 . | E-6 . . . D-6 . C-6 . | "
      "C-6 . . . A-5 . E-5 . | F-5 . . E-5 . . D-5 .")
C2 = ("D-6 . . . C-6 . D-6 . | E-6 . . . G-6 . E-6 . | "
      "F-6 . . . E-6 . C-6 . | D-6 . . . . . ^^ .")
BELL_BRIDGE = ("D-6 . Bb5 . G-5 . Bb5 . | C-6 . A-5 . E-5 . A-5 . | "
               "D-6 . F-6 . D-6 . Bb5 . | E-6 . . . G-6 . . .")
B2 = ("G-5 . . . Bb5 . . D-6 | C-6 . . . . . A-5 . | "
      "D-6 . . . F-6 . . E-6 | E-6 . . . . . ^^ .")
BREAK_BELL = ("F-5 . D-5 . F-5 . Bb5 . | G-5 . E-5 . C-5 . E-5 . | "
              "E-5 . C-5 . A-4 . C-5 . | D-5 . . . . . . .")
COUNTER = ("F-5 . . . . . . . | G-5 . . . . . . . | A-5 . . . . . . . | A-5 . . . . . . .")
TURN_LEAD = ("A-5 . . A-5 . . G-5 A-5 | Bb5 . . A-5 . . F-5 . | "
             "G-5 . . . E-5 . . . | C#5 . . . E-5 . ^^ .")


def build():
    pats = []
    # 0 intro: pads and a soft pluck arpeggio
    pats.append(section(VERSE, kick="none", clap="none", hats="none", bass_style=None,
                        arp_kind="pluck", last_bar=("none", "none", "off")))
    for ch in (CH_BASS, CH_LEAD, CH_ECHO):    # notes held over from the end of the song
        pats[0].set(0, ch, "^^")
    # 1 intro 2: hats and the long bass come in, kick at the end
    pats.append(section(VERSE, kick="none", clap="none", hats="off", bass_style="long",
                        arp_kind="pluck", last_bar=("push", "fill", "off")))
    # 2 groove
    p = section(VERSE, arp_kind="chip")
    p.set(0, CH_CLAP, "C-4", OPEN, 30)
    pats.append(p)
    # 3, 4 verse with the lead and its echo
    pats.append(section(VERSE, hats="16", arp_kind="pluck", melody=V1, echo_line=True))
    pats.append(section(VERSE, hats="16", arp_kind="pluck", melody=V2, echo_line=True,
                        last_bar=("four", "fill", "16")))
    # 5 break: chorus chords, no kick, bells
    pats.append(section(CHORUS, kick="none", clap="none", hats="none", bass_style="long",
                        arp_kind="pluck", bell=BREAK_BELL))
    # 6 build: rolls and the riser, on to the dominant
    p = section(BUILD, kick="sparse", clap="roll8", hats="off", bass_style="pedal", pads=True,
                arp_kind="chip", last_bar=("four", "roll16", "16"))
    riser(p, 40)
    pats.append(p)
    # 7, 8 chorus
    p = section(CHORUS, hats="drive", arp_kind="chip", melody=C1, echo_line=True)
    p.set(0, CH_CLAP, "C-4", OPEN, 34)
    pats.append(p)
    pats.append(section(CHORUS, hats="drive", arp_kind="chip", melody=C2, echo_line=True,
                        last_bar=("push", "fill", "drive")))
    # 9, 10 bridge: half time, bells then lead
    pats.append(section(BRIDGE, kick="half", clap="back", hats="off", bass_style="octave",
                        arp_kind="pluck", bell=BELL_BRIDGE))
    p = section(BRIDGE, kick="half", clap="back", hats="16", bass_style="octave",
                arp_kind="pluck", melody=B2, last_bar=("four", "roll16", "16"))
    riser(p, 36)
    pats.append(p)
    # 11, 12 last choruses with a counter line in place of the echo
    p = section(CHORUS, hats="drive", arp_kind="pluck", melody=C1, bell=COUNTER)
    p.set(0, CH_CLAP, "C-4", OPEN, 34)
    pats.append(p)
    pats.append(section(CHORUS, hats="drive", arp_kind="chip", melody=C2, echo_line=True,
                        last_bar=("four", "fill", "drive")))
    # 13 outro: the drums fall away
    pats.append(section(VERSE, kick="half", clap="none", hats="off", bass_style="long",
                        arp_kind="pluck", bell=BREAK_BELL.replace("F-5", "A-5", 1)))
    # 14 turnaround, back to the top
    p = section(TURN, kick="four", clap="back", hats="off", bass_style="octave",
                arp_kind="pluck", melody=TURN_LEAD, echo_line=True,
                last_bar=("end", "fill", "off"))
    p.set(63, CH_KICK, effect="B00")
    pats.append(p)

    orders = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 2, 3, 4, 6, 11, 12, 13, 14]
    return pats, orders


# The mix: the kick and the bass 3 dB under the pads, the arpeggio and the lead, which they
# used to bury; the whole as loud as the other two tunes.
TRIMS_DB = {KICK: -3.0, BASS: -3.0}
GAIN_DB = 2.2


def make():
    pats, orders = build()
    ins = instruments()
    balance(pats, {n: i.samples for n, i in enumerate(ins, start=1)}, TRIMS_DB, GAIN_DB)
    return write_xm("DoRQ #1 - scroller", CHANNELS, ins, pats, orders, speed=6, bpm=128)
