#!/usr/bin/env bash
# Runs every GoogleTest executable of a build tree once with all its tests in one process, in a
# random order, twice over (--gtest_repeat=2 shuffles each round with the next seed), so that a
# test leaning on another's leftovers or on process isolation fails here even though CTest runs
# each test in a process of its own.
#
#   scripts/shuffle-tests.sh [build folder] [seed]
#
# The seed defaults to a random one and is printed; rerun with it to see the same orders.
set -euo pipefail
source "$(dirname "$0")/env.sh"

build="${1:-$root/build/test}"
seed="${2:-${ZAD_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}}"
logs="$build/shuffle-logs"
rm -rf "$logs"
mkdir -p "$logs"

# The executables behind CTest's discovered GoogleTest cases, each once.
mapfile -t programs < <(cd "$build" && ctest --show-only=json-v1 | python3 -c '
import json, sys
seen = []
for test in json.load(sys.stdin)["tests"]:
    command = test.get("command") or []
    if any(a.startswith("--gtest_filter=") for a in command[1:]) and command[0] not in seen:
        seen.append(command[0])
print("\n".join(seen))
')
if [ ${#programs[@]} -eq 0 ]; then
  echo "no test executables in $build" >&2
  exit 1
fi

echo "shuffled runs of ${#programs[@]} test executables, seed $seed"
export seed logs
t0=$(date +%s)
status=0
printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} bash -c '
  program="$1"
  log="$logs/$(basename "$program").log"
  if (cd "$(dirname "$program")" && "$program" --gtest_shuffle --gtest_repeat=2 --gtest_random_seed="$seed" \
        --gtest_brief=1) >"$log" 2>&1; then
    rm -f "$log"
  else
    echo "FAILED shuffled (seed $seed): $program (log: $log)"
    exit 1
  fi
' _ {} || status=$?
t1=$(date +%s)
echo "shuffled runs: $((t1 - t0)) s"
exit $status
