# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""The reader's tune: a relaxed 12-channel XM in C major, 96 BPM, for a long read.

Chords first: an electric piano on three channels, a chord pad, a round bass,
then a flute-like lead and bells, with soft drums that come and go: a ride
cymbal and the hi-hat's foot keep the air moving over the kick and the rim.
Position 0 is a short opening (32 rows, five seconds): the title screen comes
in when the song reaches position 1. The last pattern jumps back to the start.
"""
import synth
import xmkit
from modwriter import NOTE_OFF, Pattern, balance, note_number, note_name, write_xm

KICK, RIM, SHAKER, RIDE, FOOT, BASS, EP, PADMAJ, PADMIN, PADDOM, FLUTE, BELL, HARP = range(1, 14)
(CH_KICK, CH_RIM, CH_SHAKE, CH_BASS, CH_EP1, CH_EP2, CH_EP3, CH_PAD, CH_LEAD, CH_BELL, CH_RIDE,
 CH_FOOT) = range(12)
CHANNELS = 12
R = 22050


def _flute(rate, freq):
    """Soft sine-ish tone with a breathy start; the steady part loops whole."""
    loop_s = 0.4
    f = synth.loop_freq(freq, loop_s)
    head = int(rate * 0.08)
    n = head + int(round(rate * loop_s))
    rng = synth.Noise(0xF107)
    breath = synth.lowpass(synth.highpass(rng.block(head), 1500.0, rate), 5000.0, rate)
    out = []
    for i in range(n):
        ph = synth.TWO_PI * f * i / rate
        v = 0.8 * synth.math.sin(ph) + 0.12 * synth.math.sin(2 * ph) + 0.06 * synth.math.sin(3 * ph)
        if i < head:
            k = i / head
            v = v * k + 0.25 * breath[i] * (1.0 - k)
        out.append(v)
    return synth.normalize(out, 0.9), f, head


# Panning, 0 (left) .. 255 (right): kick and bass in the centre, rim and hi-hat left, shaker
# and ride right, as the drummer hears them; the piano's upper voices right with its lowest
# voice moved left, the pads left, the flute a little left, bells and harp right.
PAN_LEFT, PAN_RIGHT = 80, 176
PAN_PIANO, PAN_PIANO_LOW, PAN_FLUTE, PAN_RIDE = 168, 72, 104, 200

# What a tracker shows of the song: the instrument list reads as the credits, the sample list
# as the greetings (the groups of the greetz).
CREDITS = [
    "ZiRKoLa DoRQ #1",
    "- reader tune -",
    "zik: NOIZ / ZiRKoLa",
    "96 bpm, pour lire",
    "tranquille...",
    "ride et charley,",
    "ambiance club de jazz",
    "montez le son !",
    "code: ZEBULON",
    "gfx: PIXLOR + KRAYO",
    "merci aux lecteurs,",
    "swappers et sysops",
    "greetz -> samples",
]
GREETINGS = [
    "Ecume", "Forge", "Octet Noir", "Arc-en-Ciel", "Nautilus", "Mangeurs de Pixels",
    "Pingouin Zen", "Ultra Force", "K-NaRD", "Les Insomniaques", "Horloge Parlante", "Lunaire",
    "DJ Limace", "Bip",
]


def instruments():
    e = xmkit.env
    I, T, D = xmkit.instrument, xmkit.tonal_sample, xmkit.drum_sample
    bass, bass_f, bass_len = synth.analog_bass(R, 65.41, seconds=0.25, cutoff_start=5.0,
                                               cutoff_end=2.2, env_time=0.05, harmonics=12)
    ep_lo, ep_lo_f, ep_lo_len = synth.fm_tone(R, 130.81, 1.0, ratio=1.0, index=1.4, index_decay=0.35,
                                              amp_decay=0.9, sustain_from=0.9, tine=0.25)
    ep_hi, ep_hi_f, ep_hi_len = synth.fm_tone(R, 523.25, 0.8, ratio=1.0, index=1.1, index_decay=0.25,
                                              amp_decay=0.6, sustain_from=0.7, tine=0.2)
    chord = lambda tones: synth.pad_loop(16000, tones, seconds=1.0, detune_hz=(0.0, -1.0, 1.0),
                                         rolloff=0.08, max_harm=24)
    pad_f = synth.loop_freq(261.63, 1.0)
    flute, flute_f, flute_head = _flute(R, 523.25)
    bell, bell_f, _ = synth.fm_tone(R, 1046.5, 1.1, ratio=3.5, index=1.8, index_decay=0.2,
                                    amp_decay=0.4)
    harp, harp_f = synth.pluck(R, 261.63, seconds=0.8, brightness=0.45, decay=0.997)
    # every piano note carries its own volume; the default is the usual one
    ep_samples = [
        T(synth.normalize(ep_lo, 0.9), R, ep_lo_f, bits=16, loop=("last", ep_lo_len), volume=40,
          panning=PAN_PIANO),
        T(synth.normalize(ep_hi, 0.9), R, ep_hi_f, bits=16, loop=("last", ep_hi_len), volume=40,
          panning=PAN_PIANO),
    ]
    flute_sample = T(flute, R, flute_f, loop="all", volume=40, panning=PAN_FLUTE)
    flute_sample.loop_start = flute_head
    flute_sample.loop_length = len(flute) - flute_head
    pad_env = e([(0, 0), (20, 56), (80, 48)], sustain=2)
    return xmkit.label([
        I(D(synth.kick(R, 0.3, f_start=110.0, f_end=48.0, click=0.08, decay=0.12, drive=1.1), R,
            volume=50)),
        I(D(synth.snare(R, 0.16, tone=330.0, tone_decay=0.02, noise_decay=0.04, noise_mix=0.6,
                        bright=3000.0), R, volume=26, panning=PAN_LEFT)),
        I(D(synth.shaker(R), R, volume=32, panning=PAN_RIGHT)),
        I(D(synth.ride(R, 1.3, decay=0.8), R, volume=48, panning=PAN_RIDE)),
        I(D(synth.hat(R, 0.05, decay=0.012, cutoff=5000.0), R, volume=24, panning=PAN_LEFT)),
        I(T(bass, R, bass_f, loop=("last", bass_len), volume=50),
          e([(0, 64), (12, 52), (60, 38), (160, 26)], sustain=None), fadeout=1024),
        I(ep_samples, keymap=xmkit.split_keymap([("C-0", 0), ("G-4", 1)]),
          volume_envelope=e([(0, 64), (16, 52), (80, 38), (220, 26)], sustain=None), fadeout=700),
        I(T(chord([261.63, 329.63, 392.0, 493.88]), 16000, pad_f, loop="all", volume=28,
            panning=PAN_LEFT), pad_env, fadeout=400),
        I(T(chord([261.63, 311.13, 392.0, 466.16]), 16000, pad_f, loop="all", volume=28,
            panning=PAN_LEFT), pad_env, fadeout=400),
        I(T(chord([261.63, 329.63, 392.0, 466.16]), 16000, pad_f, loop="all", volume=28,
            panning=PAN_LEFT), pad_env, fadeout=400),
        I(flute_sample, e([(0, 0), (4, 64), (30, 54)], sustain=2), fadeout=900,
          vibrato=(0, 60, 3, 10)),
        I(T(bell, R, bell_f, volume=26, panning=PAN_RIGHT)),
        I(T(harp, R, harp_f, volume=34)),
    ], CREDITS, GREETINGS)


# ------------------------------------------------------------------ score

A = ["Fmaj7", "Em7", "Dm7", "Cmaj7"]
A2 = ["Fmaj7", "Em7", "Dm7", "G7"]
B = ["Am7", "Dm7", "G7", "Cmaj7"]
B2 = ["Am7", "Dm7", "Fmaj7", "G7"]
C = ["Bbmaj7", "Am7", "Abmaj7", "G7"]

KIT = {"K": ("C-4", KICK, None), "k": ("C-4", KICK, 36), "R": ("C-4", RIM, None),
       "r": ("C-4", RIM, 22), "S": ("C-4", SHAKER, None), "s": ("C-4", SHAKER, 20),
       "D": ("C-4", RIDE, None), "d": ("C-4", RIDE, 30), "F": ("C-4", FOOT, None)}
KICKS = {"lazy": "K.........K.....", "lazy2": "K......k..K.....", "half": "K...............",
         "none": ""}
RIMS = {"two": "....R.......R...", "ghost": "....R.......R..r", "none": ""}
SHAKES = {"8": "s.S.s.S.s.S.s.S.", "4": "S...S...S...S...", "none": ""}
# the ride on the beats, the hi-hat's foot on two and four with it
RIDES = {"four": "D...D...D...D...", "soft": "d...d...d...d...", "half": "D.......D.......",
         "none": ""}
FEET = {"four": "....F.......F...", "soft": "", "half": "", "none": ""}


def drums(p, bar, kick, rim, shake, ride):
    xmkit.drum_grid(p, CH_KICK, bar, KICKS[kick], KIT)
    xmkit.drum_grid(p, CH_RIM, bar, RIMS[rim], KIT)
    xmkit.drum_grid(p, CH_SHAKE, bar, SHAKES[shake], KIT)
    xmkit.drum_grid(p, CH_RIDE, bar, RIDES[ride], KIT)
    xmkit.drum_grid(p, CH_FOOT, bar, FEET[ride], KIT)


def bass(p, bar, chord, nxt, style):
    root = xmkit.root_note(chord, "A-1")
    pc, q = xmkit.parse_chord(chord)
    fifth = note_name(note_number(root) + 7)
    r = bar * 16
    if style == "long":
        p.set(r, CH_BASS, root, BASS, 46)
    elif style == "two":
        p.set(r, CH_BASS, root, BASS, 48)
        p.set(r + 8, CH_BASS, fifth, BASS, 40)
    if style in ("two", "walk"):
        if style == "walk":
            third = note_name(note_number(root) + (3 if q.startswith("m") else 4))
            for i, n in ((0, root), (4, third), (8, fifth), (12, third)):
                p.set(r + i, CH_BASS, n, BASS, 44)
        # lean into the next chord from a semitone above
        target = note_number(xmkit.root_note(nxt, "A-1"))
        p.set(r + 14, CH_BASS, note_name(target + 1), BASS, 30)


def ep(p, bar, chord, style):
    notes = xmkit.voicing(chord, "A-3", 3)
    r = bar * 16
    hits = {"whole": [(0, 40)], "charleston": [(0, 38), (6, 30)],
            "soft": [(0, 30)], "push": [(0, 36), (10, 28)], "none": []}[style]
    for row, vol in hits:
        for k, n in enumerate(notes):
            # a slight strum: upper voices one tick later; the lowest voice, which starts at
            # once, moves to the left so the chord spreads across the stereo field
            fx = "ED%d" % k if k else "8%02X" % PAN_PIANO_LOW
            p.set(r + row, CH_EP1 + k, n, EP, vol, fx)


def pad(p, bar, chord):
    pc, q = xmkit.parse_chord(chord)
    ins = {"maj7": PADMAJ, "m7": PADMIN, "7": PADDOM}[q]
    p.set(bar * 16, CH_PAD, xmkit.root_note(chord, "G-3"), ins)


def harp(p, bar, chord, channel=CH_BELL, vol=26):
    """Slow broken chord in eighths, up and back."""
    tones = xmkit.voicing(chord, "C-5", 4)
    figure = [tones[0], tones[1], tones[2], tones[3], tones[2], tones[1], tones[2], tones[3]]
    for i, n in enumerate(figure):
        # each string a little further right as the chord climbs
        pan = "8%02X" % (64 + 40 * tones.index(n))
        p.set(bar * 16 + i * 2, channel, n, HARP, vol if i % 4 else vol + 8, pan)


def section(chords, nxt, kick="lazy", rim="two", shake="8", ride="four", bass_style="two",
            ep_style="charleston", pads=True, melody=None, lead_ins=FLUTE, bell=None,
            harp_arp=False, rows=64):
    p = Pattern(CHANNELS, rows)
    bars = rows // 16
    for bar, ch in enumerate(chords[:bars]):
        following = chords[bar + 1] if bar + 1 < bars else nxt
        drums(p, bar, kick, rim, shake, ride)
        if bass_style:
            bass(p, bar, ch, following, bass_style)
        ep(p, bar, ch, ep_style)
        if pads:
            pad(p, bar, ch)
        if harp_arp:
            harp(p, bar, ch)
    if melody:
        p.sequence(CH_LEAD, melody, lead_ins, step=2, volume=44 if lead_ins == FLUTE else 40)
        if lead_ins != FLUTE:    # another instrument taking the tune stands where the flute does
            for r, row in enumerate(p.cells):
                if row[CH_LEAD].note not in (None, NOTE_OFF):
                    p.effect(r, CH_LEAD, "8%02X" % PAN_FLUTE)
        if p.cells[rows - 1][CH_LEAD].empty():
            p.set(rows - 1, CH_LEAD, "^^")
    if bell:
        p.sequence(CH_BELL, bell, BELL, step=2, volume=30)
    return p


M1 = "A-5 . . . G-5 . E-5 . | G-5 . . . . . D-5 . | F-5 . . E-5 . . D-5 . | E-5 . . . . . ^^ ."
M2 = "C-6 . . . B-5 . A-5 . | B-5 . . . G-5 . . . | A-5 . . F-5 . . D-5 . | F-5 . . . D-5 . B-4 ."
M3 = "E-5 . . G-5 . . C-6 . | A-5 . . . . . F-5 . | F-5 . . E-5 . . D-5 . | E-5 . . . G-5 . ^^ ."
M4 = "C-6 . . B-5 . . A-5 . | F-5 . . . A-5 . . . | C-6 . . . E-6 . . . | D-6 . . . B-5 . ^^ ."
BRIDGE_BELL = ("D-6 . F-6 . A-5 . D-6 . | C-6 . E-6 . G-5 . C-6 . | "
               "C-6 . Eb6 . G-5 . C-6 . | B-5 . D-6 . F-6 . . .")
BRIDGE_LEAD = "F-5 . . . . . D-5 . | E-5 . . . . . C-5 . | Eb5 . . . . . C-5 . | D-5 . . . B-4 . ^^ ."
COUNTER = "C-6 . . . . . . . | B-5 . . . . . . . | A-5 . . . . . . . | G-5 . . . . . . ."
COUNTER2 = "F-6 . . . . . . . | E-6 . . . . . . . | D-6 . . . . . . . | B-5 . . . . . . ."
EP_SOLO = ("C-5 . E-5 G-5 A-5 . G-5 . | G-5 . . E-5 D-5 . B-4 . | "
           "A-4 . C-5 . F-5 . E-5 D-5 | E-5 . . . . . ^^ .")
OUTRO_BELL = "A-5 . . . . . . . | G-5 . . . . . . . | F-5 . . . . . . . | E-5 . . . . . . ."


def build():
    pats = []
    # 0 opening, two bars: the piano alone, a bell, the pad swelling in
    p = section(["Fmaj7", "Em7"], "Fmaj7", kick="none", rim="none", shake="none", ride="none",
                bass_style=None, ep_style="whole", rows=32)
    p.set(0, CH_BELL, "A-5", BELL, 24)
    for ch in (CH_BASS, CH_LEAD):     # notes held over from the end of the song
        p.set(0, ch, "^^")
    p.set(16, CH_BELL, "G-5", BELL, 20)
    pats.append(p)
    # 1 the band without drums
    pats.append(section(A, "Fmaj7", kick="none", rim="none", shake="none", ride="none",
                        bass_style="long", ep_style="whole", harp_arp=True))
    # 2 shaker, a soft ride and the first tune
    pats.append(section(A, "Fmaj7", kick="none", rim="none", shake="4", ride="soft",
                        bass_style="two", melody=M1))
    # 3 drums in
    pats.append(section(A2, "Am7", melody=M2))
    # 4, 5 second theme
    pats.append(section(B, "Am7", kick="lazy2", melody=M3))
    pats.append(section(B2, "Bbmaj7", kick="lazy2", rim="ghost", melody=M4))
    # 6, 7 bridge: bells, then the flute
    pats.append(section(C, "Bbmaj7", kick="half", rim="none", shake="4", ride="half",
                        ep_style="whole", bell=BRIDGE_BELL))
    pats.append(section(C, "Fmaj7", kick="half", rim="two", shake="8", ep_style="push",
                        melody=BRIDGE_LEAD))
    # 8, 9 the first tune again with a counter line
    pats.append(section(A, "Fmaj7", melody=M1, bell=COUNTER))
    pats.append(section(A2, "Fmaj7", rim="ghost", melody=M2, bell=COUNTER2))
    # 10 break: the piano takes the tune, harp underneath
    p = section(A, "Am7", kick="none", rim="none", shake="4", ride="soft", bass_style="long",
                ep_style="soft", melody=EP_SOLO, lead_ins=EP)
    pats.append(p)
    # 11, 12 second theme with harp
    pats.append(section(B, "Am7", kick="lazy2", melody=M3, harp_arp=True))
    pats.append(section(B2, "Bbmaj7", kick="lazy2", rim="ghost", melody=M4, harp_arp=True))
    # 13 outro: drums leave, bells
    pats.append(section(A, "Fmaj7", kick="half", rim="none", shake="4", ride="half",
                        bass_style="long", ep_style="whole", bell=OUTRO_BELL))
    # 14 turnaround and back to the top
    p = section(A2, "Fmaj7", kick="none", rim="none", shake="none", ride="none",
                bass_style="long", ep_style="whole", harp_arp=True)
    p.set(63, CH_KICK, effect="B00")
    pats.append(p)

    orders = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 6, 7, 2, 3, 4, 5, 13, 14]
    return pats, orders


# The mix: the round bass and the flute a little under the piano and the drums, so the
# cymbals' air is heard on small speakers too; the whole as loud as the other two tunes.
TRIMS_DB = {BASS: -2.0, FLUTE: -1.5}
GAIN_DB = 1.3


def make():
    pats, orders = build()
    ins = instruments()
    balance(pats, {n: i.samples for n, i in enumerate(ins, start=1)}, TRIMS_DB, GAIN_DB)
    return write_xm("DoRQ #1 - reader", CHANNELS, ins, pats, orders, speed=6, bpm=96)
