#!/usr/bin/env python3
"""Checks every #include of the library against the layer table.

The table is the ```layers block of docs/ARCHITECTURE.md: one layer a line,
the top first; a folder may include its own folder and the folders of the
layers below its line, never a folder of its own line or above. Includes in
quotes and in angle brackets alike: an angle-bracket include is the
library's own when its first folder is one of the table's (or orbel/), a
host's otherwise; a quoted include that climbs out of its folder ("../") is
judged by the file it reaches. Public headers (include/orbel/) may include
only public headers. Only platform/ may include host headers. Prints each
offence as file:line and exits 1. The build keeps the same table: each
folder is a library that sees only the folders below it.

usage: check_layers.py [ROOT]
"""
import pathlib
import re
import sys

HOST_HEADER = re.compile(r"^(unistd|fcntl|termios|poll|dirent|signal|dlfcn|execinfo)\.h$|^sys/|^SDL")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_layers(root):
    doc = root / "docs" / "ARCHITECTURE.md"
    if not doc.is_file():
        sys.exit(f"{doc}: missing: the layer table lives there")
    lines = doc.read_text(encoding="utf-8").splitlines()
    try:
        start = lines.index("```layers") + 1
        end = lines.index("```", start)
    except ValueError:
        sys.exit(f"{doc}: no ```layers block")
    rows = [line.split() for line in lines[start:end] if line.strip() and not line.lstrip().startswith("#")]
    # Counted from the bottom: a higher number is a higher layer.
    return {folder: len(rows) - i for i, row in enumerate(rows) for folder in row}


def folder_of(include_path):
    """The library folder an include names, or None for a file of no folder."""
    parts = include_path.split("/")
    if parts[0] == "orbel":
        parts = parts[1:]
    if len(parts) < 2:
        return None
    return "/".join(parts[:2]) if parts[0] == "platform" and len(parts) > 2 else parts[0]


def resolve_relative(root, path, target):
    """A quoted include that climbs ("../x.hpp") as the include it amounts to
    (relative to src/ or include/), or None when it leaves both."""
    reached = (path.parent / target).resolve()
    for base in (root / "src", root / "include"):
        try:
            return reached.relative_to(base.resolve()).as_posix()
        except ValueError:
            continue
    return None


def sources(root):
    for base, public in ((root / "src", False), (root / "include" / "orbel", True)):
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in (".hpp", ".cpp", ".h") and path.is_file():
                folder = path.relative_to(base).parent.as_posix()
                # The headers at the top of include/orbel/ gather the layers.
                yield path, "orbel" if folder == "." else folder, public


def check(root):
    layers = read_layers(root)
    offences = []
    count = 0
    for path, folder, public in sources(root):
        count += 1
        name = path.relative_to(root).as_posix()
        if folder not in layers:
            offences.append(f"{name}:1: folder {folder!r} is not in the layer table of docs/ARCHITECTURE.md")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, target = m.group(1) == '"', m.group(2)
            if quoted and target.startswith("."):
                written, target = target, resolve_relative(root, path, target)
                if target is None:
                    offences.append(f"{name}:{number}: \"{written}\" reaches outside the library's folders")
                    continue
            if not quoted and not target.startswith("orbel/") and folder_of(target) not in layers:
                if HOST_HEADER.search(target) and not folder.startswith("platform/"):
                    offences.append(f"{name}:{number}: host header <{target}> above the platform")
                continue
            if public and not target.startswith("orbel/"):
                offences.append(f"{name}:{number}: public header includes private \"{target}\"")
                continue
            other = folder_of(target)
            if other is None or other == folder:
                continue
            if other not in layers:
                offences.append(f"{name}:{number}: \"{target}\" is in {other!r}, which is not in the layer table")
            elif layers[other] >= layers[folder]:
                where = "the same layer as" if layers[other] == layers[folder] else "a layer above"
                offences.append(f"{name}:{number}: {folder} includes \"{target}\" from {other}, {where} {folder}")
    return count, offences


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    count, offences = check(root)
    for offence in offences:
        print(offence)
    if offences:
        print(f"layers: {len(offences)} include(s) break the layer table", file=sys.stderr)
        return 1
    print(f"layers: {count} files keep the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
