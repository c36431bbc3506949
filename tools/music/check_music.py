# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

"""Play the issue's modules through libopenmpt (the library the programs use) and report.

    python3 tools/music/check_music.py [--wav DIR] [module ...]

For each module: that it loads, its type, channels, duration of one pass, when each
order position starts, the level of the mix per position (peak and RMS in dBFS, clipped
samples), how stereo the whole song is (RMS of L - R against RMS of L + R), how its energy
spreads over the spectrum (the share below 150 Hz, where the kick and the bass sit, and above
2 kHz, where the air is), its level as its program plays it (the reader turns its music
down a little), and the length an independent player, libxmp's `xmp`, gives it when that is
installed. The render is the
programs' own: 44100 Hz, libopenmpt's defaults, no dither. Needs libopenmpt0 (Debian); the
makers themselves do not.
"""
import array
import cmath
import ctypes
import ctypes.util
import math
import os
import shutil
import subprocess
import sys
import wave

RATE = 44100
CHUNK = 1024
# The spectrum is read from every SPECTRUM_STRIDE-th chunk: one pure-Python FFT a chunk would
# take minutes, and a seventh of a song, spread evenly over it, gives the same shares to a
# fraction of a percent.
SPECTRUM_STRIDE = 7
LOW_HZ = 150.0
HIGH_HZ = 2000.0
# The music volume each program plays its module at, of 64 (the reader's slider starts at 59).
PROGRAM_VOLUME = {"intro": 64, "scroller": 64, "reader": 59}


class _Ctl(ctypes.Structure):
    _fields_ = [("ctl", ctypes.c_char_p), ("value", ctypes.c_char_p)]


# As the programs' music binding loads a module: without dither, so a render is repeatable.
_CTLS = (_Ctl * 2)(_Ctl(b"dither", b"0"), _Ctl(None, None))


def _lib():
    name = ctypes.util.find_library("openmpt") or "libopenmpt.so.0"
    lib = ctypes.CDLL(name)
    vp = ctypes.c_void_p
    lib.openmpt_module_create_from_memory2.restype = vp
    lib.openmpt_module_create_from_memory2.argtypes = [
        ctypes.c_char_p, ctypes.c_size_t, vp, vp, vp, vp,
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(_Ctl)]
    for fn, res in [("openmpt_module_get_duration_seconds", ctypes.c_double),
                    ("openmpt_module_get_num_channels", ctypes.c_int32),
                    ("openmpt_module_get_num_orders", ctypes.c_int32),
                    ("openmpt_module_get_num_patterns", ctypes.c_int32),
                    ("openmpt_module_get_num_instruments", ctypes.c_int32),
                    ("openmpt_module_get_num_samples", ctypes.c_int32),
                    ("openmpt_module_get_current_order", ctypes.c_int32),
                    ("openmpt_module_destroy", None)]:
        getattr(lib, fn).restype = res
        getattr(lib, fn).argtypes = [vp]
    lib.openmpt_module_set_position_order_row.restype = ctypes.c_double
    lib.openmpt_module_set_position_order_row.argtypes = [vp, ctypes.c_int32, ctypes.c_int32]
    lib.openmpt_module_set_repeat_count.argtypes = [vp, ctypes.c_int32]
    lib.openmpt_module_read_interleaved_stereo.restype = ctypes.c_size_t
    lib.openmpt_module_read_interleaved_stereo.argtypes = [vp, ctypes.c_int32, ctypes.c_size_t, vp]
    lib.openmpt_module_get_metadata.restype = ctypes.c_void_p
    lib.openmpt_module_get_metadata.argtypes = [vp, ctypes.c_char_p]
    lib.openmpt_free_string.argtypes = [ctypes.c_void_p]
    return lib


def _fft(z, _twiddles={}):
    """In-place radix-2 FFT of a list of complex numbers whose length is a power of two."""
    n = len(z)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            z[i], z[j] = z[j], z[i]
    size = 2
    while size <= n:
        half = size // 2
        if size not in _twiddles:
            _twiddles[size] = [cmath.exp(-2j * math.pi * k / size) for k in range(half)]
        twiddles = _twiddles[size]
        for start in range(0, n, size):
            for k, w in zip(range(start, start + half), twiddles):
                b = z[k + half] * w
                z[k + half] = z[k] - b
                z[k] += b
        size *= 2
    return z


_HANN = [0.5 - 0.5 * math.cos(2.0 * math.pi * i / CHUNK) for i in range(CHUNK)]


def band_energies(frames):
    """Energy of an interleaved stereo chunk of CHUNK frames below LOW_HZ, between, and above
    HIGH_HZ (Hann window). Left and right go through one complex FFT as real and imaginary
    parts; bins k and N - k then give both channels' power."""
    z = _fft([complex(l * w, r * w) for l, r, w in zip(frames[0::2], frames[1::2], _HANN)])
    low = mid = high = 0.0
    n = CHUNK
    for k in range(n // 2 + 1):
        power = abs(z[k]) ** 2 + abs(z[-k]) ** 2 if 0 < k < n // 2 else 2.0 * abs(z[k]) ** 2
        hz = k * RATE / n
        if hz < LOW_HZ:
            low += power
        elif hz < HIGH_HZ:
            mid += power
        else:
            high += power
    return low, mid, high


def _db(v):
    return 20.0 * math.log10(v / 32768.0) if v > 0 else -999.0


def check(path, wav_dir=None):
    lib = _lib()
    with open(path, "rb") as f:
        data = f.read()
    err = ctypes.c_int(0)
    msg = ctypes.c_char_p()
    mod = lib.openmpt_module_create_from_memory2(data, len(data), None, None, None, None,
                                                  ctypes.byref(err), ctypes.byref(msg), _CTLS)
    if not mod:
        return {"path": path, "loads": False, "error": msg.value}
    meta = lib.openmpt_module_get_metadata(mod, b"type_long")
    kind = ctypes.string_at(meta).decode()
    lib.openmpt_free_string(meta)
    info = {
        "path": path, "loads": True, "type": kind, "bytes": len(data),
        "channels": lib.openmpt_module_get_num_channels(mod),
        "orders": lib.openmpt_module_get_num_orders(mod),
        "patterns": lib.openmpt_module_get_num_patterns(mod),
        "instruments": lib.openmpt_module_get_num_instruments(mod),
        "samples": lib.openmpt_module_get_num_samples(mod),
        "duration": lib.openmpt_module_get_duration_seconds(mod),
    }
    starts = [lib.openmpt_module_set_position_order_row(mod, i, 0) for i in range(info["orders"])]
    info["order_starts"] = starts
    lib.openmpt_module_set_position_order_row(mod, 0, 0)
    lib.openmpt_module_set_repeat_count(mod, 0)

    buf = (ctypes.c_int16 * (CHUNK * 2))()
    per_order = {}
    peak = clipped = 0
    total = 0
    sq = 0.0
    mid = side = 0
    bands = [0.0, 0.0, 0.0]
    chunks = 0
    out = None
    if wav_dir:
        os.makedirs(wav_dir, exist_ok=True)
        # assets/<program>/music.* -> <program>.wav, so the two XMs do not collide
        stem = os.path.basename(os.path.dirname(os.path.abspath(path))) or "module"
        out = wave.open(os.path.join(wav_dir, stem + ".wav"), "wb")
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
    while True:
        order = lib.openmpt_module_get_current_order(mod)
        n = lib.openmpt_module_read_interleaved_stereo(mod, RATE, CHUNK, buf)
        if n == 0:
            break
        a = array.array("h", bytes(buf)[:n * 4])
        if out:
            out.writeframes(a.tobytes())
        m = max(abs(v) for v in a)
        s = sum(v * v for v in a)
        c = sum(1 for v in a if v >= 32767 or v <= -32768)
        for left, right in zip(a[0::2], a[1::2]):
            mid += (left + right) ** 2
            side += (left - right) ** 2
        if chunks % SPECTRUM_STRIDE == 0 and n == CHUNK:
            bands = [t + e for t, e in zip(bands, band_energies(a))]
        chunks += 1
        st = per_order.setdefault(order, [0, 0.0, 0])
        st[0] = max(st[0], m)
        st[1] += s
        st[2] += len(a)
        peak = max(peak, m)
        clipped += c
        sq += s
        total += len(a)
    if out:
        out.close()
    lib.openmpt_module_destroy(mod)
    info["rendered_seconds"] = total / 2 / RATE
    info["peak_db"] = _db(peak)
    info["rms_db"] = _db(math.sqrt(sq / max(1, total)))
    info["program"] = os.path.basename(os.path.dirname(os.path.abspath(path)))
    volume = PROGRAM_VOLUME.get(info["program"], 64)
    info["program_rms_db"] = info["rms_db"] + 20.0 * math.log10(volume / 64.0)
    info["clipped"] = clipped
    info["side_to_mid"] = math.sqrt(side / mid) if mid else 0.0
    whole = sum(bands) or 1.0
    info["low_share"] = bands[0] / whole
    info["high_share"] = bands[2] / whole
    info["per_order"] = {o: (_db(st[0]), _db(math.sqrt(st[1] / max(1, st[2]))))
                         for o, st in sorted(per_order.items())}
    return info


def xmp_seconds(path):
    """Length of one pass as libxmp's player renders it (44100 Hz), or None without xmp."""
    xmp = shutil.which("xmp")
    if not xmp:
        return None
    raw = subprocess.run([xmp, "--norc", "--nocmd", "--quiet", "--frequency", str(RATE), "--stdout",
                          path], check=True, capture_output=True).stdout
    return len(raw) / 4 / RATE


def report(info):
    if not info["loads"]:
        print("%s: DOES NOT LOAD (%s)" % (info["path"], info["error"]))
        return
    print("%s: %s, %d bytes, %d channels, %d orders, %d patterns, %d instruments, %d samples"
          % (info["path"], info["type"], info["bytes"], info["channels"], info["orders"],
             info["patterns"], info["instruments"], info["samples"]))
    d = info["duration"]
    print("  one pass %.1f s (%d:%04.1f), rendered %.1f s; peak %.1f dBFS, rms %.1f dBFS, clipped %d"
          % (d, int(d // 60), d % 60, info["rendered_seconds"], info["peak_db"], info["rms_db"],
             info["clipped"]))
    if info["program"] in PROGRAM_VOLUME:
        print("  as the %s plays it (volume %d): rms %.1f dBFS"
              % (info["program"], PROGRAM_VOLUME[info["program"]], info["program_rms_db"]))
    ratio = info["side_to_mid"]
    print("  stereo: side/mid %.3f (%s)" % (ratio, "%.1f dB" % (20.0 * math.log10(ratio)) if ratio else "mono"))
    print("  spectrum: %.1f %% of the energy below %d Hz, %.1f %% above %d Hz"
          % (100.0 * info["low_share"], LOW_HZ, 100.0 * info["high_share"], HIGH_HZ))
    other = xmp_seconds(info["path"])
    if other is not None:
        print("  xmp: one pass %.1f s (%+.2f s)" % (other, other - d))
    starts = info["order_starts"]
    for o, (pk, rms) in info["per_order"].items():
        end = starts[o + 1] if o + 1 < len(starts) else info["duration"]
        print("  pos %2d  %6.1f s .. %6.1f s  peak %6.1f  rms %6.1f" % (o, starts[o], end, pk, rms))


def main(argv):
    wav_dir = None
    if "--wav" in argv:
        i = argv.index("--wav")
        wav_dir = argv[i + 1]
        argv = argv[:i] + argv[i + 2:]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    paths = argv[1:] or [os.path.join(root, p) for p in
                         ("assets/intro/music.mod", "assets/scroller/music.xm", "assets/reader/music.xm")]
    for p in paths:
        report(check(p, wav_dir))


if __name__ == "__main__":
    main(sys.argv)
