"""Play the issue's modules through libopenmpt (the library the programs use) and report.

    python3 tools/music/check_music.py [--wav DIR] [module ...]

For each module: that it loads, its type, channels, duration of one pass, when each
order position starts, the level of the mix per position (peak and RMS in dBFS, clipped
samples), how stereo the whole song is (RMS of L - R against RMS of L + R), and the length
an independent player, libxmp's `xmp`, gives it when that is installed. The render is the
programs' own: 44100 Hz, libopenmpt's defaults, no dither. Needs libopenmpt0 (Debian); the
makers themselves do not.
"""
import array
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
    info["clipped"] = clipped
    info["side_to_mid"] = math.sqrt(side / mid) if mid else 0.0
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
    ratio = info["side_to_mid"]
    print("  stereo: side/mid %.3f (%s)" % (ratio, "%.1f dB" % (20.0 * math.log10(ratio)) if ratio else "mono"))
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
