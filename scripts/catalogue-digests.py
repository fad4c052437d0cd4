#!/usr/bin/env python3
"""Per-group digests of the message catalogue, made from the group tables themselves.

Each protocol/catalogue/group_<name>.cpp holds its messages (kMessages), their fields
(kFields) and kListingDigest, the SHA-1 of the group's canonical listing (format in
catalogue_group.h). This script reads the tables as text, builds the same listing that the
catalogue tests rebuild from the registry, and

    scripts/catalogue-digests.py            prints "<file> <digest>" per group
    scripts/catalogue-digests.py --check    exits 1 naming each group whose digest is stale
    scripts/catalogue-digests.py --write    puts the computed digest into each group file
    scripts/catalogue-digests.py --listing group_<name>.cpp   prints one group's listing

Record type names come from the CFieldTypeNames specialisations of record_field_types.h.
Only the Python standard library is used.
"""

import argparse
import hashlib
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CATALOGUE = ROOT / "protocol" / "catalogue"

# kind -> (type name, wire); wire None means "-|-" (no single value, no default).
SCALAR_KINDS = {
    "kUInt": ("uint", "u32"),
    "kInt": ("int", "i32"),
    "kIntAsByte": ("int", "i8"),
    "kBool": ("bool", "bool8"),
    "kFunds": ("Funds", "ci64"),
    "kDouble": ("double", "f64"),
    "kText": ("string", "str"),
    "kSecretText": ("string", "str"),
    "kPassword": ("PasswordString", "str"),
    "kPlayNowStrategy": ("string", "str"),
    "kIntList": ("IntList", None),
    "kUIntList": ("UIntList", None),
    "kFundsList": ("FundsList", None),
    "kStringList": ("StringList", None),
    "kSecretTextList": ("StringList", None),
}


class TableError(Exception):
    pass


def tokens(text):
    """C++ tokens with comments dropped: string literals (decoded), numbers, names, punctuation."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c.isspace():
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            if end < 0:
                raise TableError("unterminated comment")
            i = end + 2
        elif c == '"':
            value, i = string_literal(text, i)
            # Adjacent literals join, as the compiler joins them.
            if out and out[-1][0] == "str":
                out[-1] = ("str", out[-1][1] + value)
            else:
                out.append(("str", value))
        elif c == "'":
            end = text.index("'", i + 1)
            body = text[i + 1:end]
            if len(body) != 1:
                raise TableError("unsupported character literal " + text[i:end + 1])
            out.append(("num", ord(body)))
            i = end + 1
        elif c.isdigit():
            m = re.compile(r"0[xX][0-9a-fA-F]+|\d+").match(text, i)
            out.append(("num", int(m.group(0), 0)))
            i = m.end()
            while i < n and text[i] in "uUlL":
                i += 1
        elif c.isalpha() or c == "_":
            m = re.compile(r"[A-Za-z_][A-Za-z0-9_]*").match(text, i)
            out.append(("name", m.group(0)))
            i = m.end()
        else:
            out.append(("punct", c))
            i += 1
    return out


ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'", "r": "\r", "0": "\0"}


def string_literal(text, i):
    value = []
    i += 1
    while text[i] != '"':
        if text[i] == "\\":
            esc = text[i + 1]
            if esc == "x":
                m = re.compile(r"[0-9a-fA-F]{1,2}").match(text, i + 2)
                value.append(chr(int(m.group(0), 16)))
                i = m.end()
                continue
            if esc not in ESCAPES:
                raise TableError("unsupported escape \\" + esc)
            value.append(ESCAPES[esc])
            i += 2
        else:
            value.append(text[i])
            i += 1
    return "".join(value), i + 1


def block(toks, name):
    """The tokens between the braces of `name[] = { ... };`."""
    for k, tok in enumerate(toks):
        if tok == ("name", name) and toks[k + 1] == ("punct", "[") and toks[k + 2] == ("punct", "]"):
            start = k + 5  # name [ ] = {
            depth = 1
            j = start
            while depth:
                if toks[j] == ("punct", "{"):
                    depth += 1
                elif toks[j] == ("punct", "}"):
                    depth -= 1
                j += 1
            return toks[start:j - 1]
    raise TableError("no table " + name)


def record_type_names(text):
    names = {}
    for m in re.finditer(r"struct\s+CFieldTypeNames<\s*([A-Za-z0-9_:]+)\s*>\s*\{(.*?)\};", text, re.S):
        entry = {}
        for kind, value in re.findall(r'(kSingle|kList)\s*=\s*"([^"]*)"', m.group(2)):
            entry[kind] = value
        names[m.group(1)] = entry
    return names


def parse_messages(toks):
    messages = []
    i = 0
    while i < len(toks):
        if toks[i] != ("punct", "{"):
            raise TableError("message row expected")
        row = toks[i + 1:i + 6]
        if [t[0] for t in row] != ["num", "punct", "str", "punct", "num"]:
            raise TableError("odd message row near " + repr(row))
        messages.append((row[0][1], row[2][1], row[4][1]))
        i += 7
        if i < len(toks) and toks[i] == ("punct", ","):
            i += 1
    return messages


def signed_number(toks, i):
    sign = 1
    if toks[i] == ("punct", "-"):
        sign = -1
        i += 1
    if toks[i][0] != "num":
        raise TableError("number expected, got " + repr(toks[i]))
    return sign * toks[i][1], i + 1


def parse_fields(toks, local_kinds):
    fields = []
    i = 0
    while i < len(toks):
        if toks[i] != ("name", "field") or toks[i + 1] != ("punct", "("):
            raise TableError("field row expected near " + repr(toks[i:i + 4]))
        i += 2
        kind = toks[i][1]
        record = None
        i += 1
        if toks[i] == ("punct", "<"):
            record = toks[i + 1][1]
            i += 3
        if toks[i] != ("punct", ",") or toks[i + 1][0] != "str" or toks[i + 2] != ("punct", ")"):
            raise TableError("odd field row near " + repr(toks[i - 2:i + 3]))
        row = {"kind": local_kinds.get(kind, kind), "record": record, "name": toks[i + 1][1],
               "description": "", "number": 0, "version": 0, "removed": False}
        i += 3
        while i < len(toks) and toks[i] == ("punct", "."):
            method = toks[i + 1][1]
            i += 3  # . method (
            if method == "describedAs":
                row["description"] = toks[i][1]
                i += 1
            elif method == "byDefault":
                row["number"], i = signed_number(toks, i)
            elif method == "since":
                row["version"], i = signed_number(toks, i)
            elif method == "removedSince":
                row["version"], i = signed_number(toks, i)
                row["removed"] = True
            else:
                raise TableError("unknown row method " + method)
            if toks[i] != ("punct", ")"):
                raise TableError("odd argument of " + method)
            i += 1
        fields.append(row)
        if i < len(toks) and toks[i] == ("punct", ","):
            i += 1
    return fields


def local_field_kinds(text):
    """Kinds a group defines for itself: `constexpr FieldMaker kX = &makeX;` with makeX building
    a vector descriptor of a record (its type name is the record's list name)."""
    kinds = {}
    for m in re.finditer(r"constexpr\s+FieldMaker\s+(k\w+)\s*=\s*&(\w+)\s*;", text):
        body = re.search(r"\b" + m.group(2) + r"\s*\(.*?make_unique<\s*(\w+)<\s*(\w+)", text, re.S)
        if body is None or body.group(1) not in ("CSimpleVectorFieldDescriptor", "CVectorFieldDescriptor"):
            raise TableError("cannot tell what " + m.group(1) + " makes")
        kinds[m.group(1)] = "list-of:" + body.group(2)
    return kinds


def double_text(number):
    # Defaults of double fields are whole numbers; the registry prints them without a fraction.
    return str(int(number))


def field_line(row, type_names):
    kind = row["kind"]
    if kind in SCALAR_KINDS:
        type_name, wire = SCALAR_KINDS[kind]
    elif kind in ("kRecord", "kRecordList") or kind.startswith("list-of:"):
        record = row["record"] if not kind.startswith("list-of:") else kind.split(":", 1)[1]
        which = "kSingle" if kind == "kRecord" else "kList"
        if record not in type_names or which not in type_names[record]:
            raise TableError("no CFieldTypeNames<%s>::%s for %s" % (record, which, row["name"]))
        type_name, wire = type_names[record][which], None
    else:
        raise TableError("unknown field kind " + kind)
    if wire is None:
        value = "-|-"
    elif wire == "str":
        value = "str|"
    elif wire == "bool8":
        value = "bool8|" + ("1" if row["number"] else "0")
    elif wire == "f64":
        value = "f64|" + double_text(row["number"])
    elif wire == "i8":
        # The default travels as one character and is held as an int.
        value = "i8|%d" % row["number"]
    elif wire == "u32":
        value = "u32|%d" % (row["number"] & 0xFFFFFFFF)
    elif wire == "i32":
        number = row["number"] & 0xFFFFFFFF
        value = "i32|%d" % (number - (1 << 32) if number >= 1 << 31 else number)
    else:
        value = "%s|%d" % (wire, row["number"])
    # A removed field is built for every version and reports the version it was dropped in.
    return "  %s|%s|%s|%d|%d|%s\n" % (row["name"], type_name, value, row["version"], 1 if row["removed"] else 0,
                                      row["description"])


def group_of(path, type_names):
    text = path.read_text(encoding="utf-8")
    toks = tokens(text)
    messages = parse_messages(block(toks, "kMessages"))
    fields = parse_fields(block(toks, "kFields"), local_field_kinds(text))
    if sum(m[2] for m in messages) != len(fields):
        raise TableError("the messages count %d fields, the table has %d" % (sum(m[2] for m in messages), len(fields)))
    listing = []
    at = 0
    for type_, name, count in messages:
        listing.append("%d %s\n" % (type_, name))
        for row in fields[at:at + count]:
            listing.append(field_line(row, type_names))
        at += count
    m = re.search(r'kListingDigest\[\]\s*=\s*"([0-9a-f]*)"', text)
    if m is None:
        raise TableError("no kListingDigest")
    return "".join(listing), m.group(1), text, m


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--check", action="store_true", help="fail when a group's digest is stale")
    mode.add_argument("--write", action="store_true", help="write the computed digests into the group files")
    mode.add_argument("--listing", metavar="FILE", help="print the canonical listing of one group file")
    parser.add_argument("--catalogue", default=str(CATALOGUE), help="the catalogue folder (default: %(default)s)")
    args = parser.parse_args()

    folder = pathlib.Path(args.catalogue)
    type_names = record_type_names((folder / "record_field_types.h").read_text(encoding="utf-8"))
    files = sorted(folder.glob("group_*.cpp"))
    if args.listing:
        files = [folder / pathlib.Path(args.listing).name]
    if not files:
        print("no group files in %s" % folder, file=sys.stderr)
        return 2

    stale = 0
    for path in files:
        try:
            listing, recorded, text, m = group_of(path, type_names)
        except (TableError, IndexError, ValueError) as e:
            print("%s: %s" % (path.name, e), file=sys.stderr)
            return 2
        digest = hashlib.sha1(listing.encode("utf-8")).hexdigest()
        if args.listing:
            sys.stdout.write(listing)
        elif args.check:
            if digest != recorded:
                stale += 1
                print("%s: digest %s, the table gives %s" % (path.name, recorded, digest), file=sys.stderr)
        elif args.write:
            if digest != recorded:
                path.write_text(text[:m.start(1)] + digest + text[m.end(1):], encoding="utf-8")
                print("%s: %s (was %s)" % (path.name, digest, recorded))
        else:
            print("%s %s" % (path.name, digest))
    if args.check:
        print("%d of %d groups stale" % (stale, len(files)) if stale else "%d groups agree with their digests" % len(files))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
