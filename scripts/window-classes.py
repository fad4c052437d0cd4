#!/usr/bin/env python3
"""The window and panel classes of the program, read from its sources, and the check that the
windows map (docs/windows.md) names each of them.

A window or panel class is a class that the program's code defines and that derives, directly or
through other classes of the code, from the dialog framework's dialog and panel bases or from a
form of the control library; a class template whose base is its own parameter counts when the code
instantiates it with such a class. The interfaces that a window class implements and that are named
as dialogs or panels ("I...Dialog", "I...Panel") are listed too, as they are what callers make.

  scripts/window-classes.py                 prints the classes, one a line, with their header
  scripts/window-classes.py --check MAP     fails (status 1) naming each class MAP does not name
                                            in backticks, each class MAP names that the code no
                                            longer has, and each test ("Suite.Name") MAP names that
                                            tests/ does not define
"""

import argparse
import os
import re
import sys

# The folders of the program's windows (the libraries below them draw no window of their own).
WINDOW_FOLDERS = ["gui", "web", "account", "lobby", "table", "tournaments", "history", "options", "utils",
                  "client", "app", "loader", "scl", "services"]
# The bases every window of the program stands on.
ROOTS = {"IPokerDialog", "IPokerPanel", "IForm", "QDialog", "QMainWindow"}
# The framework's own bases and the control library's forms: the map is about what they carry.
FRAMEWORK = {
    "IPokerDialog", "IPokerPanel", "IForm", "CPokerDialogImpl", "CPokerPanelImpl", "CWidgetPokerDialog",
    "CQuickPokerDialog", "CWidgetPokerPanel", "CQuickPokerPanel", "CWidgetForm", "CQuickForm", "CFormBase",
    "CWidgetBanneredDialog", "CWidgetBanneredPanel", "CBanneredDialogImpl", "CBanneredPanelImpl",
    "IBanneredFormBase",
}

WINDOW_NAME = re.compile(r"(Dialog|Panel|Window|Lobby|Form)(Impl|Base|BaseImpl)?$")
CLASS_HEAD = re.compile(
    r"(?:template\s*<(?P<params>[^;{}]*?)>\s*)?"
    r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:[A-Z_]+_EXPORT\s+)?(?P<name>[A-Za-z_]\w*)"
    r"(?:\s+final)?\s*:(?!:)(?P<bases>[^{;]*)\{",
    re.S,
)
# A definition without bases ("class IWalletPanel\n{").
BARE_CLASS = re.compile(r"\b(?:class|struct)\s+(?:[A-Z_]+_EXPORT\s+)?([A-Za-z_]\w*)(?:\s+final)?\s*\{")
TEMPLATE_PARAM = re.compile(r"(?:typename|class)\s+(\w+)")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def strip_code(text):
    return STRING.sub('""', COMMENT.sub(" ", text))


def split_bases(bases):
    """The base list split at its top-level commas, each reduced to its last name and its
    template arguments."""
    parts, depth, current = [], 0, ""
    for ch in bases:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += ch
    parts.append(current)
    result = []
    for part in parts:
        part = re.sub(r"\b(public|protected|private|virtual)\b", " ", part).strip()
        if not part:
            continue
        head = part.split("<", 1)
        name = head[0].strip().split("::")[-1].strip()
        args = head[1].rsplit(">", 1)[0] if len(head) > 1 else ""
        result.append((name, args))
    return result


def source_files(root):
    for folder in WINDOW_FOLDERS:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(base, name)


def scan(root):
    """Every class of the window folders: name -> (header, bases, template parameters)."""
    classes = {}
    texts = {}
    for path in source_files(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = strip_code(f.read())
        rel = os.path.relpath(path, root)
        texts[rel] = text
        for m in CLASS_HEAD.finditer(text):
            name = m.group("name")
            params = set(TEMPLATE_PARAM.findall(m.group("params") or ""))
            bases = split_bases(m.group("bases"))
            # A header's definition wins over a source file's local class of the same name.
            if name in classes and classes[name][0].endswith(".h") and rel.endswith(".cpp"):
                continue
            classes[name] = (rel, bases, params)
        for m in BARE_CLASS.finditer(text):
            if m.group(1) not in classes or (rel.endswith(".h") and classes[m.group(1)][0].endswith(".cpp")):
                classes.setdefault(m.group(1), (rel, [], set()))
    return classes, texts


def window_classes(root):
    classes, texts = scan(root)
    alltext = "\n".join(texts.values())
    derived = set(ROOTS)
    # Template classes whose base is their parameter, with the arguments the code gives them.
    templates = {name for name, (_, _, params) in classes.items() if params}
    instantiations = {name: set() for name in templates}
    for name, arg in re.findall(r"\b([A-Za-z_]\w*)\s*<\s*([\w:]+)", alltext):
        if name in templates:
            instantiations[name].add(arg.split("::")[-1])
    changed = True
    while changed:
        changed = False
        for name, (_, bases, params) in classes.items():
            if name in derived:
                continue
            hit = False
            for base, args in bases:
                if base in derived:
                    hit = True
                elif base in params and (instantiations.get(name, set()) & derived or WINDOW_NAME.search(name)):
                    # A back-end template: made on a window base by the code, or named as one.
                    hit = True
                elif base in ("CBanneredDialogImpl", "CBanneredPanelImpl", "CPokerDialogImpl", "CPokerPanelImpl"):
                    hit = True
            if hit:
                derived.add(name)
                changed = True
    windows = {n for n in derived if n in classes and n not in FRAMEWORK}
    # The dialog and panel interfaces the window classes implement.
    interfaces = set()
    for name in windows:
        for base, _ in classes[name][1]:
            if re.fullmatch(r"I[A-Z]\w*(Dialog|Panel|Window|Lobby)\w*", base) and base in classes:
                interfaces.add(base)
    names = (windows | interfaces) - FRAMEWORK
    return {n: classes[n][0] if n in classes else "" for n in names}


def map_names(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return set(re.findall(r"`([A-Za-z_]\w*)(?:<[^`]*>)?`", text))


def map_tests(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return set(re.findall(r"`([A-Z]\w*\.[A-Z]\w*)`", text))


def defined_tests(root):
    tests = set()
    macro = re.compile(r"\b(?:TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)")
    for folder, _, files in os.walk(os.path.join(root, "tests")):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    tests.update(f"{a}.{b}" for a, b in macro.findall(f.read()))
    return tests


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--check", metavar="MAP")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    found = window_classes(root)
    if not args.check:
        for name in sorted(found):
            print(f"{name}\t{found[name]}")
        return 0
    named = map_names(args.check)
    missing = sorted(set(found) - named)
    for name in missing:
        print(f"{args.check}: no row names the window class `{name}` ({found[name]})")
    # A map row for a class the code has lost is a stale path.
    all_classes, _ = scan(root)
    stale = sorted(n for n in named if re.fullmatch(r"[CI][A-Z]\w*", n) and n not in all_classes
                   and n not in FRAMEWORK)
    for name in stale:
        print(f"{args.check}: `{name}` is named but the code has no such class")
    # A test the map gives as a row's proof that no longer exists under that name.
    lost_tests = sorted(map_tests(args.check) - defined_tests(root))
    for name in lost_tests:
        print(f"{args.check}: the test `{name}` is named but tests/ defines no such test")
    stale += lost_tests
    if missing or stale:
        print(f"{len(missing)} window classes missing from the map, {len(stale)} stale names")
        return 1
    print(f"every one of the {len(found)} window and panel classes is in the map")
    return 0


if __name__ == "__main__":
    sys.exit(main())
