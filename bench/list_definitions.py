#!/usr/bin/env python3
"""The floor of bench_list: reads a definitions file and prints what
`flagmill --list` prints (each code base, its vector groups below it indented
by two spaces), with the same list limits, so that both print the same lines.
Every entry of every section is read into a dictionary, as a reader of the
whole file would."""
import sys

LIST_BYTES = 16384


def fold(name):
    return name.encode("utf-8").lower()


def listed(names):
    """The names a 16,384-byte list holds whole (a cut one is left out)."""
    kept, used = [], 0
    for name in names:
        size = len(name.encode("utf-8")) + 1
        if not name or used + size > LIST_BYTES - 1:
            break
        kept.append(name)
        used += size
    return kept


def main(path):
    sections = {}
    order = []
    current = None
    with open(path, encoding="utf-8", errors="replace") as text:
        for line in text:
            line = line.strip()
            if line.startswith("["):
                name = line[1:].split("]", 1)[0].strip()
                order.append(name)
                current = sections.setdefault(name.lower(), {})
            elif current is not None and "=" in line and not line.startswith(";"):
                key, value = line.split("=", 1)
                current.setdefault(key.strip(), value.strip())
    code_bases = sorted(listed(list(sections.get("codebases", {}))), key=fold)
    names = listed(order)[1:]
    out = []
    for base in code_bases:
        out.append(base)
        prefix = base + ":"
        groups = [n[len(prefix):] for n in names if n.startswith(prefix)]
        out.extend("  " + group for group in sorted(groups, key=fold))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
