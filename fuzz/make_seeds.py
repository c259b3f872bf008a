#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

Each seed spells out, in the encoding that fuzz/input.hpp reads, one of the
cases the modules document: a few steps each, so that fuzzing starts from
every routine and operation with meaningful arguments. Run it again after
changing how a target reads its input.
"""
import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"


def u8(v): return struct.pack("<B", v & 0xFF)
def u16(v): return struct.pack("<H", v & 0xFFFF)
def u32(v): return struct.pack("<I", v & 0xFFFFFFFF)
def u64(v): return struct.pack("<Q", v & 0xFFFFFFFFFFFFFFFF)
def text(s): return u16(len(s)) + s
def pattern(length, step=1): return bytes(i * step % 251 + 1 for i in range(length))


# libFuzzer's longest input unless its seeds are longer: they are kept within
# it, so that they do not make every input it tries longer.
MAX_LEN = 4096


def at_most_max_len(seed): return seed[:MAX_LEN]


# fuzz_memstr: one byte picks the routine, in the order of its case table.
(MEMSET, MEMSET32, MEMCPY, MEMMOVE, MEMCMP, STRLEN, STRCPY, STRNCPY, COMPARE,
 SEARCH, ATOI, SPLIT) = range(12)
NO_NULLS = u8(0)


# Where a string kernel's string starts in its heap block, and the byte
# before it.
def placed(offset=0, filler=0):
    return u8(offset) + u8(filler)


def memset(size, count, offset, value):
    return u8(MEMSET) + u16(size) + u16(count) + u16(offset) + u32(value) + pattern(size)


def memset32(size, count, offset, value):
    return (u8(MEMSET32) + u16(size) + u16(count) + u16(offset) + u32(value)
            + b"".join(u32(i) for i in range(size)))


def memcpy(dest_size, src_size, count, dest, src):
    return (u8(MEMCPY) + u16(dest_size) + u16(src_size) + u16(count) + u16(dest) + u16(src)
            + pattern(src_size) + pattern(dest_size, 3))


def memmove(size, count, dest, src):
    return u8(MEMMOVE) + u16(size) + u16(count) + u16(dest) + u16(src) + pattern(size)


def memcmp(a, shared, tail):
    return u8(MEMCMP) + u16(len(a)) + a + u16(shared) + tail


def strlen(s, where=placed()):
    return u8(STRLEN) + text(s) + where


def compare(a, shared, tail, count, where_a=placed(), where_b=placed()):
    return u8(COMPARE) + text(a) + where_a + u16(shared) + text(tail) + where_b + u16(count)


def search(s, character, accept, where=placed()):
    return u8(SEARCH) + text(s) + where + u32(character) + text(accept)


# A string of `length` bytes with `letter` at each of `at`.
def string_with(length, letter, at):
    s = bytearray(pattern(length, 7).replace(letter, b"."))
    for i in at:
        s[i] = letter[0]
    return bytes(s)


def split(nulls, s, delimiters):
    return u8(SPLIT) + u8(nulls) + text(s) + text(delimiters)


memstr = {
    "memory_fills": memset(16, 8, 4, 0x1FF) + memset(4, 0, 4, 7)
    + memset32(8, 3, 2, 0xDEADBEEF),
    "memory_copies": memcpy(16, 16, 10, 3, 5)
    + memmove(32, 16, 1, 0) + memmove(32, 16, 0, 1) + memmove(32, 8, 5, 5),
    # Past the 64-byte vectors' pairs into their aligned loops, and where
    # copies and fills may go to the string instructions. The last block of
    # a seed may reach past its end, where its bytes read as zeros.
    "long_fills": at_most_max_len(memset(1200, 1100, 37, 0x5A)
                                  + memset32(700, 600, 3, 0x01020304)
                                  + memset(6000, 5000, 9, 0xC3)),
    "long_copies": at_most_max_len(memcpy(1500, 1500, 1400, 61, 3)
                                   + memcpy(4000, 3000, 2900, 7, 33)),
    "long_moves": memmove(1400, 1300, 1, 90) + memmove(1400, 1300, 90, 1),
    "long_compares": memcmp(pattern(1800), 1700, b"\x00" + pattern(99))
    + memcmp(pattern(2100, 5), 2100, b""),
    "memory_compares": memcmp(b"\x01abc", 0, b"\x81abc") + memcmp(b"\x00", 0, b"\xc3")
    + memcmp(b"same", 4, b"") + memcmp(b"ab", 1, b"z"),
    "string_copies": strlen(b"hello")
    + u8(STRCPY) + NO_NULLS + text(b"hello") + u8(4) + b"#" * 10
    + u8(STRCPY) + u8(0x82) + text(b"x") + u8(2) + b"#" * 4
    + u8(STRNCPY) + NO_NULLS + text(b"ab") + u16(5) + u8(3) + b"#" * 8
    + u8(STRNCPY) + NO_NULLS + text(b"ab") + u16(2) + u8(3) + b"#" * 5,
    "string_compares": compare(b"abc", 2, b"d", 3) + compare(b"ab", 2, b"c", 9)
    + compare(b"", 0, b"\xc3", 1) + compare(b"abcd", 3, b"e", 4) + compare(b"x", 1, b"", 0),
    "string_searches": search(b"abca", ord("a") + 0x100, b"ab") + search(b"abc", 0, b"")
    + search(b"aab", ord("z"), b"ba"),
    # Strings through several of the 64-byte vectors' groups, starting at
    # offsets in a vector whose bytes before the start hold what a fault
    # would take for a terminator or a match.
    "long_strings": strlen(pattern(1100), placed(37, 0))
    + search(string_with(2000, b"k", (100, 1000, 1900)), ord("k"), b"a", placed(50, ord("k")))
    + search(pattern(900), 0, b"", placed(17, 0)),
    "long_string_compares": compare(pattern(1800), 1700, b"\xfe" + pattern(50), 1750,
                                    placed(5, 0), placed(60, 0))
    + compare(pattern(1200, 3), 1200, b"", 2049, placed(63, 0x41), placed(2, 0)),
    "numbers": u8(ATOI) + text(b"12a") + u8(ATOI) + text(b"-5") + u8(ATOI) + text(b"")
    + u8(ATOI) + text(b"4294967295") + u8(ATOI) + text(b"2147483648"),
    "splits": split(0, b"a,,b,", b",") + split(0, b",,,", b",") + split(0, b"a b", b"")
    + split(0x84, b"a,b", b","),
}

# fuzz_textbuf: one byte picks the operation.
INIT, WRITE, CLEAR, RESET, FREE, EXIT, CSTR, ENTER = (u8(i) for i in range(8))
CLEAR_ON_FREE, NO_STORAGE, ANY_LENGTH = 1, 2, 0x80


def init(cap, length=0, flags=0):
    out = INIT + u16(cap) + u8(flags)
    if flags & ANY_LENGTH:
        out += u64(length)
    elif cap > 0:
        out += u16(length)
    if not flags & NO_STORAGE:
        out += b"." * (max(cap, 0) + 1)
    return out


def write(data):
    return WRITE + u8(2) + u16(len(data)) + (data or b"\0")


textbuf = {
    "fill_to_capacity": init(5) + write(b"abc") + write(b"def") + write(b"g") + CSTR
    + write(b"") + CLEAR + CSTR,
    "free_clears": init(4, 0, CLEAR_ON_FREE) + write(b"xy") + FREE + write(b"z") + CSTR
    + init(3, 1) + FREE + RESET,
    "scopes": init(0) + CLEAR + write(b"a") + init(6, 2) + ENTER + write(b"abc") + EXIT + CSTR,
    "no_storage": init(8, 0, NO_STORAGE) + write(b"abc") + CLEAR + FREE,
    "length_beyond_capacity": init(3, 7, ANY_LENGTH) + write(b"abc") + CLEAR + write(b"abc"),
    "huge_count": init(6, 2) + WRITE + u8(1) + u64(1 << 63) + b"wxyz" + init(-4) + write(b"a")
    + FREE,
}

# fuzz_fileio: a byte says whether the file exists and its contents follow;
# then each step's byte holds the object (bit 0), the operation (bits 1-6)
# and, for open, a wide path (bit 7).
(OPEN, READ, WRITE_BYTES, WRITE_STR, SEEK, TELL, SIZE, FLUSH, READLINE, READ_ALL,
 CLOSE, EXIT_FILE, ENTER_FILE) = range(13)


def step(operation, slot=0, wide=False):
    return u8(operation << 1 | slot | (0x80 if wide else 0))


def file_holding(data):
    return u8(1) + u16(len(data)) + data


MISSING = u8(0)


def open_file(mode, slot=0, wide=False):
    choice = u8(mode) if 0 <= mode < 8 else u8(0xF0) + u32(mode)
    return step(OPEN, slot, wide) + choice + u32(7)


def seek(offset, origin, slot=0):
    return step(SEEK, slot) + u8(origin) + u16(offset // 2)


def seek_anywhere(offset, origin, slot=0):
    # Bit 7 asks for a 32-bit offset; the byte's remainder by 3 is the origin.
    return step(SEEK, slot) + u8(0x80 + (origin - 0x80) % 3) + u32(offset)


def simple(operation, argument, slot=0):
    return step(operation, slot) + u16(argument)


fileio = {
    "missing_file": MISSING + open_file(0) + simple(READ, 4) + step(SIZE) + step(CLOSE)
    + open_file(9, 1) + open_file(6) + step(TELL),
    "append_mode": file_holding(b"0123456789") + open_file(2) + step(TELL)
    + step(WRITE_STR) + text(b"x") + step(SIZE) + step(FLUSH) + step(CLOSE) + step(CLOSE)
    + open_file(1, 1) + step(SIZE, 1),
    "lines": file_holding(b"ab\ncd") + open_file(0, wide=True) + simple(READLINE, 10)
    + simple(READLINE, 10) + simple(READLINE, 10) + step(FLUSH) + step(EXIT_FILE) + step(EXIT_FILE),
    "short_lines": file_holding(b"abcdef") + open_file(5) + seek(0, 0) + simple(READLINE, 3)
    + simple(READLINE, 1) + simple(READLINE, 0) + step(ENTER_FILE),
    "read_all": file_holding(b"0123456789") + open_file(3) + simple(READ, 3)
    + simple(READ_ALL, 5) + step(TELL) + simple(READ_ALL, 64) + open_file(1, 1)
    + simple(READ, 1, 1),
    "past_the_end": MISSING + open_file(7) + step(WRITE_BYTES) + u16(3) + b"abc"
    + seek(10, 2) + step(WRITE_BYTES) + u16(2) + b"yz" + seek(-4, 0) + seek(-2, 1)
    + step(SIZE) + seek(0, 0) + simple(READ_ALL, 32),
    "positions_from_2_gib": file_holding(b"abc") + open_file(3) + seek_anywhere(0x7FFFFFFF, 0)
    + seek_anywhere(0x7FFFFFFF, 1) + seek_anywhere(1, 1) + step(TELL) + seek_anywhere(1, 1)
    + simple(READ, 4) + seek_anywhere(-0x80000000, 1) + step(SIZE),
    "two_objects": MISSING + open_file(4) + step(WRITE_STR) + text(b"line\nmore")
    + open_file(0, 1, wide=True) + simple(READLINE, 8, 1) + step(WRITE_STR) + text(b"!")
    + simple(READ, 16, 1) + open_file(6, 1),
}

for target, seeds in (("fuzz_memstr", memstr), ("fuzz_textbuf", textbuf), ("fuzz_fileio", fileio)):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for name, seed in seeds.items():
        assert len(seed) <= MAX_LEN, f"{target}/{name} is longer than {MAX_LEN} bytes"
        (folder / name).write_bytes(seed)
