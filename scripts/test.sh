#!/usr/bin/env bash
# Installs what is missing, builds every test with sanitizers and runs them all, then runs the
# thread checks (scripts/tsan.sh). Prints each phase's time, the compiler cache's hit rate and the
# slowest test executables of each tree.
set -euo pipefail
source "$(dirname "$0")/env.sh"
# The build and CTest jobs this machine's cores and memory allow, and a cold run's projected time.
source "$root/scripts/plan.sh"
zad_plan
"$root/scripts/install-deps.sh"
zad_pick_test_seed

build="$root/build/test"
ZAD_PHASE_LOG=$(mktemp)
export ZAD_PHASE_LOG
trap 'rm -f "$ZAD_PHASE_LOG"' EXIT
start=$(date +%s)

t=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZAD_SANITIZE=ON -DZAD_BUILD_TESTS=ON -DZAD_BUILD_BENCH=OFF >/dev/null
zad_phase configure "$t"
t=$(date +%s)
cache0=$(zad_ccache_counts)
cmake --build "$build" -j "$build_jobs"
zad_phase build "$t"
zad_disk "$build"
zad_ccache_rate "$cache0" "$(zad_ccache_counts)" | tee -a "$ZAD_PHASE_LOG"

export ASAN_OPTIONS="$zad_suite_asan_options"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp"
export QT_QPA_PLATFORM=offscreen
status=0
t=$(date +%s)
# Each test executable runs whole, its tests shuffled in one process (cmake/Project.cmake).
(cd "$build" && ctest -j "$test_jobs" --output-on-failure --no-tests=error) || status=$?
zad_phase tests "$t"
echo "slowest test executables:"
"$root/scripts/slowest.sh" "$build/Testing/Temporary/LastTest.log"
if [ "$status" -ne 0 ]; then
  # The long log scrolls the failures away: repeat each failing test's seeds and failure lines.
  "$root/scripts/failures.sh" "$build/Testing/Temporary/LastTest.log" || true
fi

# Then the thread checks, in a tree of their own (build/tsan, about 2 GB); they run whatever the
# sanitized run gave, and either failing fails the whole.
tsan_status=0
"$root/scripts/tsan.sh" || tsan_status=$?

echo
echo "sanitized run: status $status; thread checks: status $tsan_status; seed $GTEST_RANDOM_SEED"
cat "$ZAD_PHASE_LOG"
printf '%-14s %6d s\n' total $(( $(date +%s) - start ))
if [ "$status" -ne 0 ]; then
  "$root/scripts/failures.sh" "$build/Testing/Temporary/LastTest.log" || true
  exit "$status"
fi
exit "$tsan_status"
