#!/usr/bin/env bash
# Builds the ThreadSanitizer tree in build/tsan and runs the test executables of the libraries that
# start threads (CTest label "tsan", target zad_tsan_tests), or only those named as arguments.
# scripts/test.sh runs it after the sanitized run.
#   scripts/tsan.sh                       # every test executable labelled "tsan"
#   scripts/tsan.sh zad_app_notification_pump_tests
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$root/scripts/install-deps.sh"

targets=("$@")
build="$root/build/tsan"
t0=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZAD_TSAN=ON -DZAD_SANITIZE=OFF -DZAD_BUILD_TESTS=ON -DZAD_BUILD_BENCH=OFF >/dev/null
if [ ${#targets[@]} -eq 0 ]; then
  cmake --build "$build" -j "$jobs" --target zad_tsan_tests
  select=(-L '^tsan$')
else
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"
  select=(-R "^($(IFS='|'; echo "${targets[*]}"))\$")
fi
t1=$(date +%s)

# Qt's own locks are not instrumented: tests/support/tsan.supp names what crosses them.
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/support/tsan.supp"
export QT_QPA_PLATFORM=offscreen
status=0
(cd "$build" && ctest -j "$jobs" "${select[@]}" --output-on-failure --no-tests=error) || status=$?
t2=$(date +%s)
echo "tsan build: $((t1 - t0)) s, tsan tests: $((t2 - t1)) s"
exit $status
