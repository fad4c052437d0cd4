#!/usr/bin/env bash
# Prints the slowest test executables of a CTest log (Testing/Temporary/LastTest.log): wall time in
# seconds and name, slowest first, ten unless told.
set -euo pipefail
log="${1:?usage: slowest.sh <LastTest.log> [count]}"
count="${2:-10}"
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Testing: / { name = $3; next }
  /^Test time = / { printf "%8.1f s  %s\n", $4, name }
' "$log" | sort -rn | head -n "$count"
