#!/usr/bin/env bash
# Draws the dialogs and controls of a client skin on both back ends into PNG files with a summary:
#   scripts/gallery.sh [<content folder>] [<output folder>] [gallery options]
# The content folder holds strings.txt and skins/client/<skin> (the test skin's by default); the
# pictures go to build/gallery unless told. Options: --skin <name>, --screen <w>x<h>, --check.
set -euo pipefail
source "$(dirname "$0")/env.sh"

build="$root/build/test"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZAD_SANITIZE=ON -DZAD_BUILD_TESTS=ON -DZAD_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target zad_gallery -j "$jobs"

content="${1:-$build/testdata/skin/content}"
out="${2:-$root/build/gallery}"
shift $(( $# < 2 ? $# : 2 ))
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# Under the leak check like every program of the suite.
export ASAN_OPTIONS="${ASAN_OPTIONS:-$zad_suite_asan_options}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan.supp}"
exec "$build/tests/support/zad_gallery" "$content" "$out" "$@"
