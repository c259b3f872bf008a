"""A whole program for preload_bench: Python's own copies of bytes and text,
4 to 64 KiB at a time at odd offsets: slices, concatenations, bytearray
updates and encodings. Prints a checksum of what it made."""
import zlib

data = bytes(range(256)) * 260
text = ("abcdefghijklmnopqrstuvwxyz" * 2600)
checksum = 0
for step in range(4000):
    offset = step % 63 + 1
    length = 4096 + (step * 7919) % (61 * 1024)
    piece = data[offset:offset + length]
    joined = piece + data[:offset]
    buffer = bytearray(joined)
    buffer[offset:offset + 4096] = piece[-4096:]
    words = text[offset:offset + length]
    encoded = (words + words[::2]).encode("ascii")
    checksum = zlib.crc32(buffer[-64:], zlib.crc32(encoded[-64:], checksum))
print(checksum)
