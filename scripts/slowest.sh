#!/usr/bin/env bash
# Prints the slowest test executables of a CTest log (Testing/Temporary/LastTest.log): wall time in
# seconds and name, slowest first, ten unless told. The list is cut by reading it whole: `head`
# closing the pipe early made sort die of SIGPIPE, which pipefail turned into the run's exit 141.
set -euo pipefail
log="${1:?usage: slowest.sh <LastTest.log> [count]}"
count="${2:-10}"
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Testing: / { name = $3; next }
  /^Test time = / { printf "%8.1f s  %s\n", $4, name }
' "$log" | sort -rn | awk -v n="$count" 'NR <= n'
