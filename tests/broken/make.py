#!/usr/bin/env python3
"""Writes a broken or outsized input file for a row of cases.txt: make.py FILE MAKER ARGS...

nested N           an object whose first value is nested N levels deep: {"a": [[[...]]], "b": 1}
brackets N         N opening brackets and nothing else
entries N          the layout FILE with N entries of the wrong shape added
settings N         the settings FILE with N values that are not texts added
png W H            a PNG header that claims W x H pixels, with no pixels after it
png-valid W H      a whole grey PNG of W x H pixels
wav SECONDS        a whole WAV sound (a quiet tone)
long-mp3 MINUTES   the MP3 FILE repeated until it lasts that long
"""
import json
import math
import struct
import sys
import wave
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, pixels):
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def grey_rows(width, height):
    packer = zlib.compressobj(9)
    row = bytes(width + 1)
    out = [packer.compress(row) for _ in range(height)]
    out.append(packer.flush())
    return b"".join(out)


def mp3_seconds(data):
    """The length of MPEG-1 layer III frames, counted frame by frame."""
    rates = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0]
    i, seconds = 0, 0.0
    if data[:3] == b"ID3":
        i = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9])
    while i + 4 <= len(data):
        if data[i] != 0xFF or (data[i + 1] & 0xE0) != 0xE0:
            i += 1
            continue
        version = (data[i + 1] >> 3) & 3
        bitrate = rates[data[i + 2] >> 4] * (1 if version == 3 else 0.5)
        sample_rate = [44100, 48000, 32000, 0][(data[i + 2] >> 2) & 3] / (1 if version == 3 else 2)
        if not bitrate or not sample_rate:
            i += 1
            continue
        samples = 1152 if version == 3 else 576
        size = int(samples / 8 * bitrate * 1000 / sample_rate) + ((data[i + 2] >> 1) & 1)
        seconds += samples / sample_rate
        i += max(size, 1)
    return seconds


def main():
    target, maker, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    if maker == "nested":
        n = int(args[0])
        # The entries after it grow the object, which once copied the deep value level by level.
        data = b'{"a": ' + b"[" * n + b"]" * n + b', "b": 1, "c": 2}'
    elif maker == "brackets":
        data = b"[" * int(args[0])
    elif maker == "entries":
        doc = json.load(open(target))
        for i in range(int(args[0])):
            doc["objects"]["b%d" % i] = 0
        data = json.dumps(doc, separators=(",", ":")).encode()
    elif maker == "settings":
        doc = json.load(open(target))
        for i in range(int(args[0])):
            doc["n%d" % i] = i
        data = json.dumps(doc).encode()
    elif maker == "png":
        data = png(int(args[0]), int(args[1]), zlib.compress(bytes(64)))
    elif maker == "png-valid":
        width, height = int(args[0]), int(args[1])
        data = png(width, height, grey_rows(width, height))
    elif maker == "wav":
        rate = 22050
        frames = b"".join(struct.pack("<h", int(3000 * math.sin(i * 2 * math.pi * 440 / rate)))
                          for i in range(int(float(args[0]) * rate)))
        with wave.open(target, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(rate)
            out.writeframes(frames)
        return
    elif maker == "long-mp3":
        one = open(target, "rb").read()
        repeats = math.ceil(float(args[0]) * 60 / mp3_seconds(one))
        data = one * repeats
    else:
        sys.exit("make.py: unknown maker " + maker)
    open(target, "wb").write(data)


if __name__ == "__main__":
    main()
