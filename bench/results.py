"""Reads the JSON results of memory_bench and string_bench (medians and
fastest of repeated runs) for bench/compare and bench/plot, and those of
fileio_bench for bench/compare_fileio.

  python3 results.py table FILE...         ratios ours/libc per routine and case
  python3 results.py gnuplot PNG FILE...   a gnuplot script drawing throughput
  python3 results.py ratios PNG FILE...    a gnuplot script drawing the ratios
  python3 results.py fileio FILE           times and ratios fileio/raw per call
"""

import json
import os
import subprocess
import sys
import textwrap

ROUTINES = ["memset", "memset32", "memcpy", "memmove", "memcmp", "strlen", "strcmp", "strchr",
            "strrchr"]
SIZE_NAMES = {1 << 10: "1K", 2 << 10: "2K", 4 << 10: "4K", 16 << 10: "16K", 64 << 10: "64K",
              1 << 20: "1M", 16 << 20: "16M", 32 << 20: "32M", 64 << 20: "64M"}
# One colour a routine: gnuplot's own numbered colours repeat after eight.
LINE_COLOURS = ("#9400d3", "#009e73", "#56b4e9", "#e69f00", "#f0e442", "#0072b2", "#e51e10",
                "#000000", "#cc79a7", "#8b4513")


def load(path, script):
    """The results in `path`, or None when the run wrote none."""
    try:
        with open(path) as f:
            text = f.read()
    except FileNotFoundError:
        sys.exit("no %s: run %s with the same options first" % (path, script))
    # A program whose benchmarks a filter left out writes nothing.
    return json.loads(text) if text else None


def medians(paths, statistic="median"):
    """The context of each program's run and {(routine, implementation, case,
    size): CPU time in ns} over all of them, the median of the repetitions or
    another of their statistics; size is "" for the random mixes."""
    contexts = []
    times = {}
    for path in paths:
        data = load(path, "bench/compare")
        if data is None:
            continue
        contexts.append(data.get("context", {}))
        for entry in data["benchmarks"]:
            if entry.get("aggregate_name") != statistic:
                continue
            parts = entry["run_name"].split("/")
            size = parts[3] if len(parts) > 3 else ""
            times[(parts[0], parts[1], parts[2], size)] = entry["cpu_time"]
    return contexts, times


def program(context):
    """The name of the program whose run `context` describes."""
    return context.get("executable", "?").rsplit("/", 1)[-1]


def debug_symbols(library):
    """The file holding the full symbol table of `library`, found by its
    build ID where Debian's debug packages put it (for glibc: libc6-dbg),
    or None."""
    try:
        notes = subprocess.run(["readelf", "-n", library], capture_output=True, text=True,
                               check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    for line in notes.splitlines():
        if "Build ID:" in line:
            build_id = line.split()[-1]
            path = "/usr/lib/debug/.build-id/%s/%s.debug" % (build_id[:2], build_id[2:])
            return path if os.path.exists(path) else None
    return None


def c_library_variants(contexts):
    """The names of the C library's code each routine ran, "routine variant"
    in the order of ROUTINES, from where each lay in the library (recorded
    by the benchmarks) and the library's full symbol table; or a line
    saying why they cannot be named."""
    offsets = {}
    library = None
    for context in contexts:
        library = library or context.get("libc_file")
        for key, value in context.items():
            if key.startswith("libc_offset:"):
                offsets[key.split(":", 1)[1]] = int(value, 16)
    if library is None:
        return "the C library's variants are not recorded in these results"
    symbols = debug_symbols(library)
    if symbols is None:
        return ("the C library's variants cannot be named: no symbols for %s under "
                "/usr/lib/debug (Debian: libc6-dbg)" % library)
    names = {}
    listing = subprocess.run(["nm", "--defined-only", symbols], capture_output=True, text=True,
                             check=True).stdout
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] in "tT":
            names.setdefault(int(fields[0], 16), []).append(fields[2])
    variants = []
    for routine in ROUTINES:
        if routine not in offsets:
            continue
        # memcpy and memmove share their code, under both names.
        found = names.get(offsets[routine], [])
        own = [n for n in found if n.startswith("__%s_" % routine)] or found
        variants.append("%s %s" % (routine, own[0] if own else "at %#x (no symbol)"
                                   % offsets[routine]))
    return ", ".join(variants)


def ratios(times):
    """{(routine, case): {size: ours / the other's time}}"""
    rows = {}
    for (routine, implementation, case, size), ours in times.items():
        if implementation != "ours":
            continue
        for (r, i, c, s), other in times.items():
            if (r, c, s) == (routine, case, size) and i != "ours":
                rows.setdefault((routine, case), {})[size] = ours / other
    return rows


def target(case, size):
    """The highest ratio the case may reach."""
    if case.startswith("random"):
        return 1.00
    return 1.05 if int(size) >= 128 else 1.10


TARGETS = "above 1.10 below 128 B, above 1.05 from 128 B, above 1.00 for the mixes"


# The highest ratio fileio/raw any fileio operation may reach.
FILEIO_TARGET = 1.05


def print_fixed(rows, kind):
    """Prints the ratios of every routine, `kind` (offset or distance) and
    size, marking those above their target; returns how many are."""
    cases = [(r, c) for (r, c) in rows if c.startswith(kind + ":")]
    sizes = sorted({s for key in cases for s in rows[key]}, key=int)
    if not cases:
        return 0
    print("%-9s %-10s" % ("routine", kind) +
          "".join("%7s" % SIZE_NAMES.get(int(s), s) for s in sizes))
    misses = 0
    for routine in ROUTINES:
        for case in sorted((c for (r, c) in cases if r == routine),
                           key=lambda c: int(c.split(":")[1])):
            line = "%-9s %-10s" % (routine, case.split(":")[1])
            for size in sizes:
                ratio = rows[(routine, case)].get(size)
                if ratio is None:
                    line += "%7s" % "-"
                    continue
                limit = target(case, size)
                miss = limit is not None and ratio > limit
                misses += miss
                line += "%6.2f%s" % (ratio, "!" if miss else " ")
            print(line)
    print()
    return misses


def print_ratios(rows):
    """Prints the ratios of every routine and case, the fixed sizes at each
    offset, then the mixes, then the copies at each distance, marking those
    above their target; returns how many are."""
    misses = print_fixed(rows, "offset")
    print("%-9s %-8s %6s" % ("routine", "mix", "ratio"))
    for routine in ROUTINES:
        for (r, case) in sorted(rows):
            if r == routine and case.startswith("random"):
                ratio = rows[(r, case)][""]
                miss = ratio > target(case, "")
                misses += miss
                print("%-9s %-8s %6.2f%s" % (routine, case.split(":")[1], ratio,
                                              "!" if miss else ""))
    print()
    return misses + print_fixed(rows, "distance")


def table(paths):
    contexts, times = medians(paths)
    context = contexts[0] if contexts else {}
    print("memstr level %s against the C library (%s); median time ours/libc (memset32: "
          "ours/memset);" % (context.get("memstr_level", "?"),
                             context.get("libc_level", "as it chooses")))
    print("both called through a function pointer: the C library's reach a stub that jumps")
    print("through their address, as a program's PLT entry does; ours their own entry, as in")
    print("a program that links memstr")
    tunables = context.get("glibc_tunables")
    if tunables:
        print("GLIBC_TUNABLES=%s" % tunables)
    print(textwrap.fill("the C library's variants: " + c_library_variants(contexts), 100))
    # The machine's load when each program began: other work on it moves the
    # timings, and the medians with them.
    print("load average at the start: %s" % "; ".join(
        "%s %s" % (program(c), " ".join("%.2f" % load for load in c.get("load_avg", [])))
        for c in contexts))
    print("'!' marks a miss: " + TARGETS)
    misses = print_ratios(ratios(times))
    print("%d median ratios miss their target" % misses)
    _, fastest = medians(paths, "fastest")
    if fastest:
        print()
        print("The same for the fastest repetition of each, which other work on the")
        print("machine slows the least:")
        misses = print_ratios(ratios(fastest))
        print("%d fastest-repetition ratios miss their target" % misses)


def fileio_table(path):
    """Prints fileio_bench's median times per call and ratio fileio/raw for
    every operation and size, marking the ratios above FILEIO_TARGET."""
    data = load(path, "bench/compare_fileio") or {"benchmarks": []}
    medians = {}
    for entry in data["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            operation, size = entry["run_name"].split("/")
            medians[(operation, int(size))] = entry
    print("fileio against raw POSIX calls on %s, each call timed beside the other;"
          % data.get("context", {}).get("directory", "?"))
    print("median over repetitions of ns per call and of the ratio; '!' marks a ratio above %.2f"
          % FILEIO_TARGET)
    print("%-9s %8s %11s %11s %7s" % ("operation", "bytes", "fileio", "raw", "ratio"))
    misses = 0
    for operation in ["read", "write", "read_all"]:
        for size in sorted(s for (o, s) in medians if o == operation):
            entry = medians[(operation, size)]
            miss = entry["ratio"] > FILEIO_TARGET
            misses += miss
            print("%-9s %8d %11.0f %11.0f %6.3f%s" % (operation, size, entry["fileio_ns"],
                                                      entry["raw_ns"], entry["ratio"],
                                                      "!" if miss else ""))
    print()
    print("%d ratios miss their target" % misses)


def gnuplot(png, paths):
    """A gnuplot script that draws throughput against size into `png`: a
    panel per routine, a colour per offset, ours solid and the other's
    dashed."""
    contexts, times = medians(paths)
    context = contexts[0] if contexts else {}
    routines = [r for r in ROUTINES if any(t[0] == r for t in times)]
    panel_rows = (len(routines) + 1) // 2
    lines = ["set terminal pngcairo size 1400,%d font ',10'" % (600 * panel_rows),
             "set output '%s'" % png,
             "set multiplot layout %d,2 title 'memstr level %s against the C library (%s), "
             "median of repetitions'" % (panel_rows, context.get("memstr_level", "?"),
                                         context.get("libc_level", "as it chooses")),
             "set logscale xy 2",
             "set xtics ('1' 1, '16' 16, '256' 256, '4K' 4096, '64K' 65536, '1M' 1048576, "
             "'16M' 16777216, '64M' 67108864)",
             "set xlabel 'block or string size, bytes'", "set ylabel 'GB/s'", "set key top left",
             "set grid"]
    for routine in routines:
        cases = sorted({c for (r, i, c, s) in times if r == routine and c.startswith("offset")},
                       key=lambda c: int(c.split(":")[1]))
        plots = []
        for colour, case in enumerate(cases, start=1):
            sizes = sorted({s for (r, i, c, s) in times if r == routine and c == case}, key=int)
            others = sorted({i for (r, i, c, s) in times if r == routine and i != "ours"})
            for implementation in ["ours"] + others:
                block = "$%s_%d_%s" % (routine, colour, implementation)
                lines.append("%s << EOD" % block)
                for size in sizes:
                    time = times.get((routine, implementation, case, size))
                    if time:
                        lines.append("%s %.4f" % (size, int(size) / time))
                lines.append("EOD")
                dashes = 1 if implementation == "ours" else 2
                plots.append("%s with linespoints lc %d dt %d title '%s, offset %s'"
                             % (block, colour, dashes, implementation, case.split(":")[1]))
        lines.append("set title '%s'" % routine)
        lines.append("plot " + ", ".join(plots))
    lines.append("unset multiplot")
    print("\n".join(lines))


def ratio_plot(png, paths):
    """A gnuplot script that draws into `png` the ratio ours/libc of the
    fastest repetitions against size, a line per routine at the offset
    where it is highest, with the targets drawn in."""
    contexts, times = medians(paths, "fastest")
    context = contexts[0] if contexts else {}
    rows = ratios(times)
    lines = ["set terminal pngcairo size 1400,800 font ',10'",
             "set output '%s'" % png,
             "set title 'memstr level %s against the C library (%s): ratio ours/libc of the "
             "fastest repetitions, the highest over offsets'"
             % (context.get("memstr_level", "?"), context.get("libc_level", "as it chooses")),
             "set logscale x 2",
             "set xtics ('1' 1, '16' 16, '128' 128, '1K' 1024, '16K' 16384, '1M' 1048576, "
             "'64M' 67108864)",
             "set xlabel 'block or string size, bytes'", "set ylabel 'time ours / libc'",
             "set key outside right", "set grid",
             "$target << EOD", "1 1.10", "127.99 1.10", "128 1.05", "67108864 1.05", "EOD"]
    plots = ["$target with lines lc 'black' lw 2 title 'target, fixed sizes'",
             "1.0 with lines lc 'black' dt 2 title 'target, mixes'"]
    for colour, routine in zip(LINE_COLOURS, ROUTINES):
        worst = {}
        for (r, case), by_size in rows.items():
            if r == routine and case.startswith("offset:"):
                for size, ratio in by_size.items():
                    worst[int(size)] = max(ratio, worst.get(int(size), 0))
        if not worst:
            continue
        block = "$%s" % routine
        lines.append("%s << EOD" % block)
        lines.extend("%d %.4f" % (size, worst[size]) for size in sorted(worst))
        lines.append("EOD")
        plots.append("%s with linespoints lc rgb '%s' title '%s'" % (block, colour, routine))
    lines.append("plot " + ", ".join(plots))
    print("\n".join(lines))


if __name__ == "__main__":
    if sys.argv[1] == "table":
        table(sys.argv[2:])
    elif sys.argv[1] == "ratios":
        ratio_plot(sys.argv[2], sys.argv[3:])
    elif sys.argv[1] == "fileio":
        fileio_table(sys.argv[2])
    else:
        gnuplot(sys.argv[2], sys.argv[3:])
