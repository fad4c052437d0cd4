#!/usr/bin/env bash
# Makes the README's pictures of the client on its default skin, offscreen, into docs/screenshots:
#   scripts/screenshots.sh [<output folder>]
#   scripts/screenshots.sh --check [<build folder>]
# With --check nothing is built or written: the pictures are made in a scratch folder with the
# programs of the build folder (build/test unless told) and compared with docs/screenshots, and
# the run fails when one differs beyond a small tolerance (CTest runs it as zad_readme_screenshots).
# The main lobby as the program shows it with its cash tables chosen, the table window with ten
# players in a hand and a question box. The windows have fixed sizes and the hand fixed players,
# and the lobby's clock shows a fixed time, so two runs give the same files.
set -euo pipefail
source "$(dirname "$0")/env.sh"

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  build="${2:-$root/build/test}"
else
  build="$root/build/test"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DZAD_SANITIZE=ON -DZAD_BUILD_TESTS=ON -DZAD_BUILD_BENCH=OFF >/dev/null
  fi
  cmake --build "$build" -j "$jobs" --target zad_client_content zad_default_skin_walk_tests zad_client_tests zad_gallery
  out="${1:-$root/docs/screenshots}"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# Under the leak check like every program of the suite.
export ASAN_OPTIONS="${ASAN_OPTIONS:-$zad_suite_asan_options}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan.supp}"
export TZ=UTC
# The fonts the tests draw with, whatever else this machine has (tests/support/fonts.conf).
export FONTCONFIG_FILE="$root/tests/support/fonts.conf"

# The three programs draw side by side; the log of each that fails is shown. Of the gallery only
# the question box is kept: the others are not drawn.
ZAD_PICTURES="$work" "$build/tests/client/zad_client_tests" \
  --gtest_filter='*TheMainLobbyIsShownAsTheMainDialog*' >"$work/lobby.log" 2>&1 &
lobby=$!
ZAD_PICTURES="$work" "$build/tests/client/zad_default_skin_walk_tests" \
  --gtest_filter='*widgets*TheTableWindowDrawsAHand*' >"$work/table.log" 2>&1 &
table=$!
"$build/tests/support/zad_gallery" "$build/content" "$work/gallery" --only message_box_question \
  >"$work/gallery.log" 2>&1 &
gallery=$!
failed=0
for part in lobby table gallery; do
  if ! wait "${!part}"; then
    cat "$work/$part.log"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1

if [ "$check" -eq 1 ]; then
  kept="$root/docs/screenshots"
  "$build/tests/support/zad_picture_compare" \
    "$work/client_main_lobby_Cash.png" "$kept/lobby.png" \
    "$work/default_skin_table_window_hand.png" "$kept/table.png" \
    "$work/gallery/message_box_question.png" "$kept/question_box.png"
  exit $?
fi

mkdir -p "$out"
cp "$work/client_main_lobby_Cash.png" "$out/lobby.png"
cp "$work/default_skin_table_window_hand.png" "$out/table.png"
cp "$work/gallery/message_box_question.png" "$out/question_box.png"
echo "Pictures in $out:"
ls -1 "$out"
