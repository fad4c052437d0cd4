#!/usr/bin/env bash
# Prints, for each test that failed in a CTest log (Testing/Temporary/LastTest.log), its shuffle
# seeds and the lines that say what failed (a failure and the 5 lines after it), at most 60 lines a test.
set -euo pipefail
log="${1:?usage: failures.sh <LastTest.log>}"
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Testing: / { name = $3; n = 0; buf = ""; inout = 0; next }
  /^Output:/ { inout = 1; next }
  /^<end of output>/ { inout = 0; next }
  inout && /: Failure$/ { after = 6 }
  inout && (after > 0 || /Shuffled with seed|FAILED|ERROR: |runtime error|SUMMARY: /) {
    if (n < 60) { buf = buf "    " $0 "\n"; n++ }
    if (after > 0) after--
  }
  /^Test Failed/ { printf "failed: %s\n%s", name, buf }
' "$log"
