#!/usr/bin/env bash
# Builds the ThreadSanitizer tree in build/tsan and runs the test executables whose work crosses
# threads (or those named as arguments). Opt-in: CI runs scripts/test.sh.
#   scripts/tsan.sh                       # the default list below
#   scripts/tsan.sh zad_app_notification_pump_tests
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$root/scripts/install-deps.sh"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(zad_app_client_notification_pump_tests)
fi
build="$root/build/tsan"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZAD_TSAN=ON -DZAD_SANITIZE=OFF -DZAD_BUILD_TESTS=ON -DZAD_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

# Qt's own locks are not instrumented: tests/support/tsan.supp names what crosses them.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/support/tsan.supp"
export QT_QPA_PLATFORM=offscreen
regex="^($(IFS='|'; echo "${targets[*]}"))\$"
(cd "$build" && ctest -R "$regex" --output-on-failure --no-tests=error)
