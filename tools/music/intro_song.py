"""The intro's tune: a four-channel chip module in A minor, 125 BPM.

Channels (Amiga panning L R R L): drums, bass, gated chord arpeggio, lead.
Samples are tiny single cycles and short drums, so the whole module stays
about seven kilobytes. The last pattern jumps back to the first.
"""
import synth
from modwriter import ModSample, Pattern, to_int8, write_mod, note_number, note_name

PAL = 3546895.0

# sample numbers
KICK, SNARE, HAT, LEAD, ARP, BASS = range(1, 7)

DRUM, BASSCH, ARPCH, LEADCH = range(4)


def _rate(note):
    from modwriter import MOD_PERIODS
    return PAL / MOD_PERIODS[note_number(note) - 12]


def samples():
    kick = synth.kick(_rate("C-1"), seconds=0.087, f_start=140.0, f_end=50.0, sweep=0.02,
                      decay=0.05, click=0.25, drive=2.0)
    snare = synth.snare(_rate("F-1"), seconds=0.069, tone=200.0, tone_decay=0.02,
                        noise_decay=0.03, bright=1200.0)
    hat = synth.hat(_rate("G-2"), seconds=192 / _rate("G-2"), decay=0.004, cutoff=3000.0)
    lead = synth.pulse_cycle(16, 0.25)
    arp = synth.pulse_cycle(32, 0.125)
    # bass: a soft saw with a touch of triangle, one cycle of 64
    bass = [0.7 * a + 0.3 * b for a, b in zip(synth.saw_cycle(64, harmonics=9, rolloff=0.12),
                                              synth.triangle_cycle(64))]

    def even(data):
        return data if len(data) % 2 == 0 else data[:-1]

    def one_shot(name, x, vol):
        return ModSample(name, even(to_int8(x)), volume=vol)

    def looped(name, x, vol):
        m = sum(x) / len(x)   # pulses carry DC; the mix should not
        d = to_int8(synth.normalize([v - m for v in x], 0.9))
        return ModSample(name, d, volume=vol, finetune=1, loop_start=0, loop_length=len(d))

    return [
        one_shot("kick", kick, 64),
        one_shot("snare", snare, 52),
        one_shot("hat", hat, 30),
        looped("lead 25%", lead, 36),
        looped("arp 12%", arp, 22),
        looped("bass", bass, 56),
    ]


# ------------------------------------------------------------------ score

CHORDS = {  # root for the arp channel (ProTracker octave 2), arpeggio, bass root
    "Am": ("A-1", "37", "A-1"), "F": ("F-1", "47", "F-1"), "C": ("C-2", "47", "C-1"),
    "G": ("G-1", "47", "G-1"), "E": ("E-1", "47", "E-1"), "Dm": ("D-2", "37", "D-1"),
    "Em": ("E-1", "37", "E-1"),
}

DRUMS = {
    # K kick, S snare, H hat, h soft hat, . nothing; one letter per row (a bar of 16 rows)
    "none": "................",
    "hats": "..H...H...H...H.",
    "main": "K.H.S.HhK.KhS.Hh",
    "main2": "K.HhS.H.K.H.S.HK",
    "fill": "K.HhS.HhS.SSS.SS",
    "drive": "KhHhShHhKhKhShHh",
}


def drum_bar(p, bar, style):
    for i, c in enumerate(DRUMS[style]):
        row = bar * 16 + i
        if c == "K":
            p.set(row, DRUM, "C-1", KICK)
        elif c == "S":
            p.set(row, DRUM, "F-1", SNARE)
        elif c == "H":
            p.set(row, DRUM, "G-2", HAT)
        elif c == "h":
            p.set(row, DRUM, "G-2", HAT, volume=14)


def bass_bar(p, bar, chord, style="octaves"):
    root = CHORDS[chord][2]
    up = note_name(note_number(root) + 12)
    fifth = note_name(note_number(root) + 7)
    lines = {
        "octaves": [root, None, up, None, root, None, up, None,
                    root, None, up, None, root, up, fifth, up],
        "long": [root] + [None] * 7 + [fifth] + [None] * 7,
        "drive": [root, root, up, root, root, up, root, fifth,
                  root, root, up, root, fifth, up, fifth, up],
    }
    for i, n in enumerate(lines[style]):
        if n is not None:
            p.set(bar * 16 + i, BASSCH, n, BASS)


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
    """Eighth-note steps; held notes get a vibrato after their first beat."""
    p.sequence(LEADCH, text, LEAD, start=start, step=2)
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

    # 3: second theme, higher and driving
    p = Pattern(4)
    for bar, ch in enumerate(["F", "G", "Am", "E"]):
        arp_bar(p, bar, ch, gated=False)
        bass_bar(p, bar, ch, "drive")
        drum_bar(p, bar, "drive" if bar < 3 else "fill")
    lead_line(p, "A-2 . A-2 G-2 A-2 . C-2 . | B-2 . B-2 A-2 G-2 . D-2 . | "
                 "C-3 . B-2 . A-2 . E-2 . | G#2 . . . E-2 . B-1 .")
    pats.append(p)

    # 4: turnaround, then back to the start
    p = Pattern(4)
    for bar, ch in enumerate(["Dm", "F", "G", "E"]):
        arp_bar(p, bar, ch)
        bass_bar(p, bar, ch, "octaves" if bar < 3 else "long")
        drum_bar(p, bar, "main" if bar < 3 else "fill")
    lead_line(p, "F-2 . . . E-2 . D-2 . | C-2 . . . A-1 . C-2 . | "
                 "B-1 . D-2 . G-2 . F-2 . | E-2 . . . . . . .")
    p.set(63, BASSCH, effect="B00")
    pats.append(p)

    orders = [0, 1, 2, 3, 1, 2, 4]
    return pats, orders


def make():
    pats, orders = build()
    return write_mod("zirkola dorq intro", samples(), pats, orders)
