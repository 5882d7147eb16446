#!/usr/bin/env python3
"""Checks that every function of the library lives in a file named after it.

A method (Class::name defined in a .cpp under src/) lives in the file named
after the header that declares its class, or in <header>_<topic>.cpp beside
it: TWindow, declared in orbel/windows/window.hpp, in src/windows/window.cpp
or src/windows/window_*.cpp. Classes a .cpp declares for itself are its own.

A free function a header declares and a .cpp, which includes that header,
defines at namespace scope lives in <header>.cpp or <header>_*.cpp, unless
the header's opening comment names the .cpp that holds it (a name or a
pattern such as demo_*.cpp).

Prints each offence as file:line and exits 1.

usage: check_file_names.py [ROOT]
"""
import fnmatch
import pathlib
import re
import sys

CLASS = re.compile(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?::(?!:)[^;{()]*)?\{")
# A definition starts a line; what comes before the name is its return type.
PREFIX = r"^(?![ \t])(?:[\w:<>,*& \t\[\]]*?[ \t*&>])?"
METHOD = re.compile(PREFIX + r"((?:\w+(?:<[^()\n]*>)?::)+)(~?\w+|operator[^(\s]*)[ \t]*\(", re.M)
FUNCTION = re.compile(PREFIX + r"((?:\w+::)*)([A-Za-z_]\w*)[ \t]*\(")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
NAMESPACE = re.compile(r"\s*(?:inline\s+)?namespace\s*([\w:]*)\s*\{")
KEYWORDS = {"if", "while", "for", "switch", "return", "sizeof", "decltype", "static_assert", "alignas"}


def code_of(path):
    """The text without comments, string or character literals, or enum classes; lines kept."""
    text = path.read_text(encoding="utf-8", errors="replace")
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group().count("\n"), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r'R"(\w*)\(.*?\)\1"', lambda m: '""' + "\n" * m.group().count("\n"), text, flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(?:\\.|[^'\\\n])+'", "''", text)
    return re.sub(r"\benum\s+(?:class|struct)\b", "enum", text)


def named_files(header):
    """The .cpp names (or patterns, demo_*.cpp) in the header's opening comment."""
    names = []
    for line in header.read_text(encoding="utf-8", errors="replace").splitlines():
        if not line.startswith("//"):
            break
        names += re.findall(r"[\w*]+\.cpp\b", line)
    return names


def namespace_lines(text):
    """(line number, line) for the lines that start at the scope of a named namespace."""
    stack = []  # 'ns' for a named namespace, anything else for other braces
    for number, line in enumerate(text.split("\n"), 1):
        if all(kind == "ns" for kind in stack):
            yield number, line
        opening = NAMESPACE.match(line)
        first = line.find("{") if opening else -1
        for i, ch in enumerate(line):
            if ch == "{":
                stack.append(("ns" if opening.group(1) else "anonymous") if i == first else "block")
            elif ch == "}" and stack:
                stack.pop()


class Tree:
    def __init__(self, root):
        self.root = root
        self.headers = sorted(list((root / "src").rglob("*.hpp")) + list((root / "include" / "orbel").rglob("*.hpp")))
        self.classes = {}  # class name -> headers that declare it
        self.functions = {}  # function name -> headers that declare it at namespace scope
        self.comment_names = {}  # header -> the .cpp names of its opening comment
        for header in self.headers:
            text = code_of(header)
            for m in CLASS.finditer(text):
                self.classes.setdefault(m.group(1), []).append(header)
            for _, line in namespace_lines(text):
                m = FUNCTION.match(line)
                if m and not m.group(1) and m.group(2) not in KEYWORDS:
                    self.functions.setdefault(m.group(2), set()).add(header)

    def name(self, path):
        return path.relative_to(self.root).as_posix()

    def folder(self, path):
        """The library folder: src/windows/x.cpp and include/orbel/windows/x.hpp are both windows."""
        parts = path.relative_to(self.root).parts
        return "/".join(parts[2:-1] if parts[0] == "include" else parts[1:-1])

    def named_after(self, cpp, header):
        return self.folder(cpp) == self.folder(header) and (
            cpp.stem == header.stem or cpp.stem.startswith(header.stem + "_"))

    def names_in_comment(self, header, cpp):
        if header not in self.comment_names:
            self.comment_names[header] = named_files(header)
        return any(fnmatch.fnmatchcase(cpp.name, pattern) for pattern in self.comment_names[header])

    def included(self, cpp):
        targets = set(INCLUDE.findall(cpp.read_text(encoding="utf-8", errors="replace")))
        return {h for h in self.headers if self.include_name(h) in targets}

    def include_name(self, header):
        rel = header.relative_to(self.root)
        return rel.relative_to("include").as_posix() if rel.parts[0] == "include" else rel.relative_to("src").as_posix()


def check(root):
    tree = Tree(root)
    offences = []
    methods = 0
    sources = sorted((root / "src").rglob("*.cpp"))
    for cpp in sources:
        text = code_of(cpp)
        own = {m.group(1) for m in CLASS.finditer(text)}
        for m in METHOD.finditer(text):
            qualifiers = [q.split("<")[0] for q in m.group(1).split("::")[:-1]]
            cls = next((q for q in qualifiers if q in own or q in tree.classes), None)
            if cls is None or cls in own:
                continue
            methods += 1
            headers = tree.classes[cls]
            if any(tree.named_after(cpp, h) for h in headers):
                continue
            line = text.count("\n", 0, m.start()) + 1
            where = " or ".join(f"{tree.folder(h)}/{h.stem}[_*].cpp" for h in headers)
            offences.append(f"{tree.name(cpp)}:{line}: {cls}::{m.group(2)} belongs in {where}")
        included = tree.included(cpp)
        for line, code in namespace_lines(text):
            m = FUNCTION.match(code)
            if not m or m.group(1) or code.startswith("static "):
                continue
            headers = tree.functions.get(m.group(2), set()) & included
            if not headers or any(tree.named_after(cpp, h) or tree.names_in_comment(h, cpp) for h in headers):
                continue
            declared = ", ".join(sorted(tree.name(h) for h in headers))
            offences.append(f"{tree.name(cpp)}:{line}: {m.group(2)} of {declared} belongs in a file named after it, "
                            f"or the header's opening comment names {cpp.name}")
    return len(sources), methods, offences


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    count, methods, offences = check(root)
    for offence in offences:
        print(offence)
    if offences:
        print(f"file names: {len(offences)} function(s) live in files not named after them", file=sys.stderr)
        return 1
    print(f"file names: the {methods} methods and the headers' functions of {count} files live where their names say")
    return 0


if __name__ == "__main__":
    sys.exit(main())
