"""Copies bytes and text about the ways programs do, at every offset, and
prints what it made, digested, so that two runs can be compared byte for
byte."""
import hashlib

digest = hashlib.sha256()
data = bytes(range(256)) * 1024
for shift in range(64):
    piece = data[shift:shift + 1024 * (shift % 16 + 4)]
    joined = b"".join([piece, data[:shift], piece[::-1]])
    buffer = bytearray(joined)
    buffer[shift:shift + 1000] = piece[-1000:]
    buffer[shift + 1:] = buffer[:-shift - 1]
    moved = bytes(memoryview(buffer)[shift:])
    digest.update(moved)
    digest.update(moved.replace(bytes([shift]), b"<>"))

text = "".join(chr(0x41 + i % 26) + ("é" if i % 7 == 0 else "") for i in range(20000))
wide = "".join(chr(0x3B1 + i % 25) for i in range(5000))
for shift in range(1, 64):
    words = text[shift:].split("A")
    line = "-".join(words) + wide[shift:]
    encoded = line.encode("utf-8")
    digest.update(encoded)
    digest.update(encoded.decode("utf-8")[::-1].encode("utf-16-le"))
    digest.update(("%s|%d|%s" % (line[:shift], shift, wide * 2)).encode("utf-8"))

print(digest.hexdigest())
