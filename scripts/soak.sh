#!/usr/bin/env bash
# Runs the sanitized suite N times with every core busy (ctest -j at twice the cores, or one test
# per gigabyte of memory where that is fewer), to bring out the tests that fail only now and then,
# and reports each failure with the seed of the shuffled order it failed in and the command that
# replays that order.
#
#   scripts/soak.sh N [ctest arguments...]     e.g. scripts/soak.sh 20, or scripts/soak.sh 3 -R lobby
#
# It runs what build/test holds (build it first: scripts/test.sh, or cmake --build build/test);
# ZAD_BUILD names another tree. Each round's CTest log is kept in <tree>/soak/round-<i>.log; the
# summary is printed at the end and kept in <tree>/soak/summary.txt. Exit status: 0 when every
# round passed.
set -euo pipefail
source "$(dirname "$0")/env.sh"

rounds="${1:?usage: soak.sh N [ctest arguments...]}"
shift
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
  echo "soak.sh: N must be a positive whole number, not '$rounds'" >&2
  exit 2
fi
build="${ZAD_BUILD:-$root/build/test}"
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "soak.sh: no test tree in $build: build it first (scripts/test.sh)" >&2
  exit 2
fi
cores="$(nproc)"
parallel=$((2 * cores))
# A sanitized test of a window holds up to about a gigabyte, and a machine that runs out of memory
# stalls every process for tens of seconds (there is no swap to page out to), which fails the tests
# that wait on one another for the machine's sake, not their own. So the run keeps to one test per
# gigabyte of memory when that is fewer than twice the cores, and says so; ZAD_SOAK_JOBS sets it.
memory_gb="$(awk '/^MemTotal:/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || echo 0)"
if [ -n "${ZAD_SOAK_JOBS:-}" ]; then
  parallel="$ZAD_SOAK_JOBS"
elif [ "$memory_gb" -gt 0 ] && [ "$memory_gb" -lt "$parallel" ]; then
  echo "soak.sh: ctest -j $memory_gb, not $parallel (twice the $cores cores): $memory_gb GB of memory hold" \
    "that many sanitized tests at once" >&2
  parallel="$memory_gb"
fi

# The environment scripts/test.sh runs the suite in.
export ASAN_OPTIONS="$zad_suite_asan_options"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp"
export QT_QPA_PLATFORM=offscreen

out="$build/soak"
rm -rf "$out"
mkdir -p "$out"
summary="$out/summary.txt"
: >"$summary"

# Prints one line per failed test of a CTest log: the test, the seed of the order that failed
# (the last order started before the first failure line), the first failure line, and the replay
# command. A test killed at its time-out or by a sanitizer fails in the last order it started.
failures_of() {
  awk -v round="$2" '
    function flush() {
      if (name == "" || status != "failed") return
      if (why == "") why = "(no failure line: crashed or timed out)"
      printf "round %s: %s failed in the order with seed %s: %s\n", round, name,
             (seed == "" ? "? (not printed: the process ended before its output was written)" : seed), why
      if (seed != "" && command != "")
        printf "    replay: cd %s && %s --gtest_shuffle --gtest_random_seed=%s\n", directory, command, seed
    }
    /^[0-9]+\/[0-9]+ Testing: / { flush(); name = $3; seed = ""; why = ""; status = ""; command = ""; directory = ""; inout = 0; next }
    /^Command: / {
      # The executable alone: the first quoted word.
      command = $0; sub(/^Command: "/, "", command); sub(/".*/, "", command); next
    }
    /^Directory: / { directory = $0; sub(/^Directory: /, "", directory); next }
    /^Output:/ { inout = 1; next }
    /^<end of output>/ { inout = 0; next }
    inout && /Shuffled with seed [0-9]+/ {
      if (why == "") { seed = $0; sub(/.*Shuffled with seed /, "", seed); sub(/[^0-9].*/, "", seed) }
      next
    }
    inout && /Randomizing tests. orders with a seed of [0-9]+/ {
      if (why == "") { seed = $0; sub(/.*with a seed of /, "", seed); sub(/[^0-9].*/, "", seed) }
      next
    }
    inout && why == "" && (/: Failure$/ || /\[  FAILED  \]/ || /ERROR: [A-Za-z]+Sanitizer/ || /runtime error/) {
      why = $0; sub(/^[ \t]+/, "", why)
      # A failure line names only the place: the line after it says what failed.
      if (why ~ /: Failure$/ && (getline next_line) > 0) { sub(/^[ \t]+/, "", next_line); why = why " " next_line }
      next
    }
    /^Test Failed/ { status = "failed"; next }
    /^Test Passed/ { status = "passed"; next }
    END { flush() }
  ' "$1"
}

failed_rounds=0
t0=$(date +%s)
for ((i = 1; i <= rounds; i++)); do
  status=0
  (cd "$build" && ctest -j "$parallel" --no-tests=error "$@" >"$out/round-$i.out" 2>&1) || status=$?
  cp "$build/Testing/Temporary/LastTest.log" "$out/round-$i.log"
  tail_line="$(grep -E '^[0-9]+% tests passed' "$out/round-$i.out" || true)"
  echo "round $i/$rounds: ${tail_line:-ctest status $status}"
  if [ "$status" -ne 0 ]; then
    failed_rounds=$((failed_rounds + 1))
    failures_of "$out/round-$i.log" "$i" | tee -a "$summary"
    # CTest's own reason (Failed, Timeout, Subprocess aborted) for each failed test.
    sed -n '/The following tests FAILED:/,$p' "$out/round-$i.out" | grep -E '^\s+[0-9]+ - ' |
      sed "s/^\s*/round $i: ctest: /" | tee -a "$summary"
  fi
done
t1=$(date +%s)
echo "soak: $rounds rounds at ctest -j $parallel in $((t1 - t0)) s; $failed_rounds with failures" | tee -a "$summary"
echo "logs: $out"
[ "$failed_rounds" -eq 0 ]
