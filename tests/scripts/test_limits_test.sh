#!/usr/bin/env bash
# Every test program's own limit (ZAD_TEST_PROGRAM_SECONDS: the test main names the case that runs
# and ends the program there) lies under the CTest time-out of its test, or CTest kills a hung
# program first and no one learns which case hung.
#   test_limits_test.sh <build tree>
set -euo pipefail
build="${1:?usage: test_limits_test.sh <build tree>}"
# CTest writes the tree's Testing/Temporary/LastTest.log even when it only lists tests, and this
# check runs inside the suite: listing the tree itself would replace the running suite's log, from
# which scripts/test.sh and scripts/soak.sh report the failed tests' seeds and the slowest ones. So
# it lists a copy of the tree's test files (CTestTestfile.cmake, which name their subfolders
# relative to themselves and the programs by full path). The copy follows those subfolders, as CTest
# does, rather than walk the tree: other tests of the running suite make and remove folders in it.
listing=$(mktemp -d)
trap 'rm -rf "$listing"' EXIT
python3 - "$build" "$listing" <<'COPY'
import os, re, shutil, sys
build, listing = sys.argv[1:]
todo, seen = ["."], set()
while todo:
    folder = todo.pop()
    if folder in seen:
        continue
    seen.add(folder)
    source = os.path.join(build, folder, "CTestTestfile.cmake")
    if not os.path.isfile(source):
        continue  # CTest passes over a subfolder without tests the same way
    os.makedirs(os.path.join(listing, folder), exist_ok=True)
    shutil.copyfile(source, os.path.join(listing, folder, "CTestTestfile.cmake"))
    with open(source, encoding="utf-8", errors="replace") as text:
        for sub in re.findall(r'^subdirs\("([^"]*)"\)', text.read(), re.M):
            inside = os.path.normpath(os.path.join(folder, sub))
            if os.path.isabs(sub) or inside == ".." or inside.startswith("../"):
                sys.exit("%s names a subfolder outside the tree: %s" % (source, sub))
            todo.append(inside)
COPY
cd "$listing"
ctest --show-only=json-v1 | python3 -c '
import json, sys
bad = []
named = 0
for test in json.load(sys.stdin).get("tests", []):
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    limit = None
    for entry in properties.get("ENVIRONMENT", []):
        if entry.startswith("ZAD_TEST_PROGRAM_SECONDS="):
            limit = int(entry.split("=", 1)[1])  # the last one set is the one the program gets
    if limit is None:
        continue
    named += 1
    timeout = float(properties.get("TIMEOUT", 1500))  # CTest default
    if limit <= 0 or limit >= timeout:
        bad.append("%s: program limit %d s, CTest time-out %g s" % (test["name"], limit, timeout))
if named == 0:
    sys.exit("no test gives its program a limit: the test tree names none")
for line in bad:
    print(line)
sys.exit(1 if bad else 0)
'
