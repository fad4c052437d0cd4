#!/usr/bin/env bash
# Installs what is missing, builds every test with sanitizers and runs them all, then runs the
# thread checks (scripts/tsan.sh).
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$root/scripts/install-deps.sh"

build="$root/build/test"
t0=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZAD_SANITIZE=ON -DZAD_BUILD_TESTS=ON -DZAD_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
t1=$(date +%s)

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp"
export QT_QPA_PLATFORM=offscreen
status=0
# Each test executable runs whole, its tests shuffled in one process (cmake/Project.cmake).
(cd "$build" && ctest -j "$jobs" --output-on-failure --no-tests=error) || status=$?
t2=$(date +%s)
echo "build: $((t1 - t0)) s, tests: $((t2 - t1)) s"
if [ "$status" -ne 0 ]; then
  # The long log scrolls the failures away: repeat each failing test's seeds and failure lines.
  "$root/scripts/failures.sh" "$build/Testing/Temporary/LastTest.log" || true
fi

# Then the thread checks, in a tree of their own (build/tsan, about 2 GB); they run whatever the
# sanitized run gave, and either failing fails the whole.
tsan_status=0
"$root/scripts/tsan.sh" || tsan_status=$?
t3=$(date +%s)
echo "sanitized: build and tests $((t2 - t0)) s (status $status); thread checks: $((t3 - t2)) s (status $tsan_status)"
if [ "$status" -ne 0 ]; then
  "$root/scripts/failures.sh" "$build/Testing/Temporary/LastTest.log" || true
  exit "$status"
fi
exit "$tsan_status"
