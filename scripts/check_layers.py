#!/usr/bin/env python3
"""Refuses an include that runs up the layers of src/.

The layer order is the build's (cmake/layers.cmake writes it to build/<preset>/layers.txt): a line
`layer NAME DIR,DIR` for each layer, lowest first, and `tool NAME DIR TOP` for a program that may
include only the layers up to TOP. A file may include its own layer's folders and the layers below.
Includes are relative to src/ (and to tools/ for the tools) and never climb with "..".

usage: check_layers.py LAYERS.txt   (run from the repository root)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(path):
    layers, tools = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if parts[0] == "layer":
                layers.append((parts[1], parts[2].split(",")))
            elif parts[0] == "tool":
                tools.append((parts[1], parts[2].split(","), parts[3]))
    return layers, tools


def sources(dirs):
    for d in dirs:
        for root, _, files in os.walk(d):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(root, name)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    layers, tools = read_layers(sys.argv[1])
    rank = {}  # "path" (a folder of src/) -> (rank, layer name)
    for i, (name, dirs) in enumerate(layers):
        for d in dirs:
            if d.startswith("src/"):
                rank[d[len("src/"):]] = (i, name)
    layer_rank = {name: i for i, (name, _) in enumerate(layers)}

    checks = [(name, dirs, i) for i, (name, dirs) in enumerate(layers)]
    for name, dirs, top in tools:
        if top not in layer_rank:
            print(f"check_layers: tool {name} names an unknown top layer {top}", file=sys.stderr)
            return 2
        checks.append((name, dirs, layer_rank[top]))

    faults = []
    for name, dirs, own in checks:
        for path in sources(dirs):
            with open(path, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    inc = m.group(1)
                    if ".." in inc.split("/"):
                        faults.append(f"{path}:{n}: includes {inc} with '..' (includes are relative to src/)")
                        continue
                    folder = inc.split("/", 1)[0]
                    if folder not in rank:
                        continue  # a tool's own header, or a file beside it
                    r, upper = rank[folder]
                    if r > own:
                        faults.append(f"{path}:{n}: {name} includes {inc} of the upper layer {upper}")
    if faults:
        print("check_layers: a lower layer includes an upper one (docs/ARCHITECTURE.md, Layers):")
        for f in faults:
            print("  " + f)
        return 1
    print(f"check_layers: {len(layers)} layers, no include runs up")
    return 0


if __name__ == "__main__":
    sys.exit(main())
