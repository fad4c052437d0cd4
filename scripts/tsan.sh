#!/usr/bin/env bash
# Builds the ThreadSanitizer tree in build/tsan and runs the test executables of the libraries that
# start threads (CTest label "tsan", target zad_tsan_tests), or only those named as arguments.
# scripts/test.sh runs it after the sanitized run.
#   scripts/tsan.sh                       # every test executable labelled "tsan"
#   scripts/tsan.sh test_app
set -euo pipefail
source "$(dirname "$0")/env.sh"
# Jobs as scripts/plan.sh sizes them for this machine (scripts/test.sh prints the plan).
source "$root/scripts/plan.sh"
zad_plan >/dev/null
"$root/scripts/install-deps.sh"
zad_pick_test_seed

targets=("$@")
build="$root/build/tsan"
t=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZAD_TSAN=ON -DZAD_SANITIZE=OFF -DZAD_BUILD_TESTS=ON -DZAD_BUILD_BENCH=OFF >/dev/null
zad_phase "tsan configure" "$t"
t=$(date +%s)
cache0=$(zad_ccache_counts)
if [ ${#targets[@]} -eq 0 ]; then
  cmake --build "$build" -j "$build_jobs" --target zad_tsan_tests
  select=(-L '^tsan$')
else
  cmake --build "$build" -j "$build_jobs" --target "${targets[@]}"
  select=(-R "^($(IFS='|'; echo "${targets[*]}"))\$")
fi
zad_phase "tsan build" "$t"
zad_disk "$build"
zad_ccache_rate "$cache0" "$(zad_ccache_counts)" | sed 's/^/tsan /' | tee -a "${ZAD_PHASE_LOG:-/dev/null}"

# Qt's own locks are not instrumented: tests/support/tsan.supp names what crosses them.
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/support/tsan.supp"
export QT_QPA_PLATFORM=offscreen
status=0
t=$(date +%s)
(cd "$build" && ctest -j "$test_jobs" "${select[@]}" --output-on-failure --no-tests=error) || status=$?
zad_phase "tsan tests" "$t"
echo "slowest thread-checked test executables:"
"$root/scripts/slowest.sh" "$build/Testing/Temporary/LastTest.log"
if [ "$status" -ne 0 ]; then
  "$root/scripts/failures.sh" "$build/Testing/Temporary/LastTest.log" || true
fi
exit $status
