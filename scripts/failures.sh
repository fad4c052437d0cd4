#!/usr/bin/env bash
# Prints, for each test that failed in a CTest log (Testing/Temporary/LastTest.log), its shuffle
# seed, the lines that say what failed (a failure and the 5 lines after it, and the step a driven
# program run stopped at: "timeout <step>"), at most 60 lines a test, and the command that replays
# the same order.
set -euo pipefail
log="${1:?usage: failures.sh <LastTest.log>}"
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Testing: / { name = $3; n = 0; buf = ""; inout = 0; program = ""; dir = ""; seed = ""; next }
  /^Command: / { program = $2; gsub(/"/, "", program); next }
  /^Directory: / { dir = substr($0, 12); next }
  /^Output:/ { inout = 1; next }
  /^<end of output>/ { inout = 0; next }
  inout && /^Shuffled with seed / { seed = $4 }
  inout && /: Failure$/ { after = 6 }
  inout && (after > 0 || /Shuffled with seed|FAILED|ERROR: |runtime error|SUMMARY: |^timeout |^unreadable /) {
    if (n < 60) { buf = buf "    " $0 "\n"; n++ }
    if (after > 0) after--
  }
  /^Test Failed/ {
    printf "failed: %s\n%s", name, buf
    # A shard of an executable (cmake/Project.cmake) takes its part from the environment.
    shard = ""
    if (match(name, /\.shard[0-9]+of[0-9]+$/)) {
      split(substr(name, RSTART + 6), part, "of")
      shard = sprintf("GTEST_TOTAL_SHARDS=%d GTEST_SHARD_INDEX=%d ", part[2], part[1] - 1)
    }
    if (seed != "" && program != "")
      printf "    replay: (cd %s && %s%s --gtest_shuffle --gtest_random_seed=%s)\n", dir, shard, program, seed
  }
' "$log"
