#!/usr/bin/env bash
# Plays the built client as a person would, on a virtual X display of its own: starts Xvfb, the
# local room (devtools/local_room) and the client with a fresh start token, then the play check
# (devtools/play_check), which logs in, plays hands at three tables, registers for the Sit&Go and
# logs out, then quits through the lobby's Exit, through real X input events, saving the screen at
# each step into build/play/.
# Usage: play.sh [--build <tree>] [--hands N] [--part heads-up|six-seats|nine-seats|lobby|score-board|sit-and-go|
#                fixed-limit|draw|stud-hi-lo|chinese|statistics|rummy|tiled-tables|rebuy|sit-out [--share I --shares N] | --parts]
#                [--step-ms N] [--hand-pause-ms N] [--margin-s N]
# A part plays one share of the walk (the hands at one table, the lobby's pages, the score board,
# the Sit&Go, the bets and raises at fixed limit, a draw, a stud hi-lo hand to its showdown, a
# Chinese-poker hand, a table's statistics, a rummy deal, three stud tables tiled one after
# another, a bust and rebuy at the heads-up table, or a sit out and back at the 6-seat table)
# between its own login and logout, into
# build/play/<part>/; each run has a display, room and client of its own, so the parts run side by
# side: --parts runs them all at once and fails when one fails. --share I --shares N plays the I-th
# of N shares of a part's hands (into build/play/<part>-<I>of<N>/), so that N runs side by side play
# the part's hands together.
# The tree (default build/test, the sanitized one) must hold VantorPoker, zad_make_launch_token,
# zad_local_room, zad_play_check and the content. CTest runs it once per part in the sanitized tree.
# --step-ms, --hand-pause-ms and --margin-s set the room's pace and the check's margin (below).
set -euo pipefail
source "$(dirname "$0")/env.sh"

build="$root/build/test"
hands=20
part=
share=1
shares=1
parts=0
# The room's pace and the check's margin, for every run of the walk (CTest's too): the room's
# players act step_ms apart and its hands come hand_pause_ms apart; margin_s is what the client
# may take beyond that pace for one step it owes (a window shown, a click taken and sent), and so
# also how long the room gives the player's turn. Every wait of the check is made of these three
# (devtools/play_check). The slowest step of the walks run beside the whole sanitized suite took
# 8 s; fourteen sanitized clients started at once on a machine loaded to three times its cores
# took more than 20 s to show their lobbies.
step_ms=200
hand_pause_ms=800
margin_s=45
# A rummy deal's results stand this long before the table's next deal, as long as a player takes
# to read them: the hand pause is a poker hand's, and the results of a deal gone after a second
# are never read.
rummy_results_ms=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --hands) hands="$2"; shift 2 ;;
    --part) part="$2"; shift 2 ;;
    --share) share="$2"; shift 2 ;;
    --shares) shares="$2"; shift 2 ;;
    --parts) parts=1; shift ;;
    --step-ms) step_ms="$2"; shift 2 ;;
    --hand-pause-ms) hand_pause_ms="$2"; shift 2 ;;
    --margin-s) margin_s="$2"; shift 2 ;;
    *) echo "usage: play.sh [--build <tree>] [--hands N] [--part heads-up|six-seats|nine-seats|lobby|score-board|sit-and-go|" \
         "fixed-limit|draw|stud-hi-lo|chinese|statistics|rummy|tiled-tables|rebuy|sit-out [--share I --shares N] | --parts]" \
         "[--step-ms N] [--hand-pause-ms N] [--margin-s N]" >&2
       exit 2 ;;
  esac
done

if [ "$parts" -eq 1 ]; then
  # The parts side by side; each one's output is kept whole and printed once it has ended.
  mkdir -p "$root/build/play"
  all_parts=(heads-up six-seats nine-seats lobby score-board sit-and-go fixed-limit draw stud-hi-lo chinese statistics rummy
    tiled-tables rebuy sit-out)
  declare -A part_pid=()
  for p in "${all_parts[@]}"; do
    bash "$0" --build "$build" --hands "$hands" --part "$p" --step-ms "$step_ms" --hand-pause-ms "$hand_pause_ms" \
      --margin-s "$margin_s" >"$root/build/play/$p.out" 2>&1 &
    part_pid[$p]=$!
  done
  failed=()
  for p in "${all_parts[@]}"; do
    if wait "${part_pid[$p]}"; then result="passed"; else result="FAILED"; failed+=("$p"); fi
    echo "=== play.sh: part $p $result ==="
    cat "$root/build/play/$p.out"
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "play.sh: parts failed: ${failed[*]}" >&2
    exit 1
  fi
  exit 0
fi

client="$build/client/VantorPoker"
token_tool="$build/client/zad_make_launch_token"
room_program="$build/devtools/local_room/zad_local_room"
check="$build/devtools/play_check/zad_play_check"
for program in "$client" "$token_tool" "$room_program" "$check"; do
  if [ ! -x "$program" ]; then
    echo "play.sh: $program is not built (cmake --build $build --target VantorPoker zad_make_launch_token zad_local_room zad_play_check zad_client_content)" >&2
    exit 1
  fi
done
for tool in Xvfb dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "play.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

share_name=
[ "$shares" != 1 ] && share_name="-${share}of${shares}"
out="$root/build/play${part:+/$part$share_name}"
rm -rf "$out"
mkdir -p "$out"
run="$(mktemp -d "${TMPDIR:-/tmp}/zad-play.XXXXXX")"
chmod 700 "$run"

pids=()
stop() {
  # Last started, first stopped: the client, the room, the session bus, the display; each by its
  # own id.
  local i
  for (( i=${#pids[@]}-1; i>=0; i-- )); do
    local pid="${pids[$i]}"
    if kill -0 "$pid" 2>/dev/null; then
      kill -TERM "$pid" 2>/dev/null || true
      for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  done
  pids=()
  # The client's own log (in its data folder, or beside the program where it may write there) joins
  # the screenshots.
  local own
  own="$(find "$run" -path '*/logs/log.txt' -print -quit 2>/dev/null || true)"
  [ -n "$own" ] && cp "$own" "$out/client-own.log" || true
  rm -rf "$run"
}
trap stop EXIT

# A display of its own: Xvfb picks a free number and writes it to the descriptor.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$run/display" 2>"$out/xvfb.log" &
pids+=($!)
for _ in $(seq 1 100); do
  [ -s "$run/display" ] && break
  sleep 0.1
done
if [ ! -s "$run/display" ]; then
  echo "play.sh: Xvfb did not start (see $out/xvfb.log)" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$run/display")"
zad_start_session_bus "$run" "$out/bus.log" || exit 1

# The room's deals follow its seed. The rebuy part's heads-up table (101) has its room player go
# all in whenever it may raise, and its seed deals the player the first hand's losing cards: the
# player's least buy-in called all in is lost.
room_options=(--seed 11)
[ "$part" = rebuy ] && room_options=(--seed 10 --shove-table 101)
# The local room at the pace above; the player's turn waits the margin, so a turn shown late is
# timed out by the room and seen.
ready="$run/room.ready"
"$room_program" --data "$run/room" --ready-file "$ready" --step-ms "$step_ms" --hand-pause-ms "$hand_pause_ms" \
  --turn-timeout-ms "$((margin_s * 1000))" --rummy-results-ms "$rummy_results_ms" "${room_options[@]}" 2>"$out/room.log" &
pids+=($!)
for _ in $(seq 1 300); do
  [ -s "$ready" ] && break
  sleep 0.1
done
lobby_port="$(sed -n 's/^lobby=\([0-9]*\)$/\1/p' "$ready" 2>/dev/null || true)"
if [ -z "$lobby_port" ]; then
  echo "play.sh: the local room did not start:" >&2
  cat "$out/room.log" >&2
  exit 1
fi

# The client's own folders in this run (scripts/run.sh sets up the data folder the same way).
export XDG_DATA_HOME="$run/data" XDG_CONFIG_HOME="$run/config" XDG_CACHE_HOME="$run/cache"
export XDG_RUNTIME_DIR="$run/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The room's pages (the password page, ...) come over TLS from the build's throwaway authority.
zad_web_home "$run" "$build/throwaway-client-certs/ca.crt"
content="$XDG_DATA_HOME/VantorPoker/Vantor Poker/content"
mkdir -p "$content"
cp -R "$build/content/." "$content/"
cat > "$content/Client.ini" <<INI
[Connection]
LobbyAddress=127.0.0.1
LobbyClientPort=$lobby_port
INI
token="$("$token_tool")"
# The client runs from a folder of the run's own, where it keeps its log: clients of runs side by
# side would each rotate and empty the same log beside the tree's program.
mkdir -p "$run/program"
cp "$client" "$run/program/"

# The sanitizers' settings of scripts/test.sh unless the caller set its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:-$zad_suite_asan_options}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan.supp}"
# On a real X server the keyboard map is read by libxkbcommon-x11, whose strndup of the server's
# names (counted, not terminated) trips the strict string check: off for the client alone.
ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0" QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software \
  "$run/program/$(basename "$client")" "-s=$token" >"$out/client.log" 2>&1 &
client_pid=$!
pids+=($client_pid)

status=0
start=$(date +%s)
# The check ends the client as a player does (the lobby's Exit, confirmed), it and its children
# gone within the margin.
"$check" --content "$content" --out "$out" --room-log "$out/room.log" --hands "$hands" ${part:+--part "$part"} \
  --share "$share" --shares "$shares" --step-ms "$step_ms" --hand-pause-ms "$hand_pause_ms" --margin-s "$margin_s" \
  --client-pid "$client_pid" || status=$?
label="the play check"
[ -n "$part" ] && label="the play check's part $part$share_name"
echo "play.sh: $label took $(( $(date +%s) - start )) s; screenshots and logs in $out"

# A walk that passed ended the client through its Exit: it must have ended by itself with 0 (a
# sanitizer's report ends it with another status, and is told below). A walk that failed leaves
# it to stop().
if [ "$status" -eq 0 ]; then
  # An ended client this shell has not reaped yet is a zombie, which kill -0 still finds: only a
  # process in another state runs.
  client_state="$(sed 's/.*) //; s/ .*//' "/proc/$client_pid/stat" 2>/dev/null || true)"
  if [ -n "$client_state" ] && [ "${client_state#Z}" = "$client_state" ]; then
    echo "play.sh: the client still runs after the play check walked its Exit (see $out/client.log)" >&2
    status=1
  else
    client_status=0
    wait "$client_pid" || client_status=$?
    if [ "$client_status" -ne 0 ]; then
      echo "play.sh: the client exited with status $client_status after its Exit (see $out/client.log)" >&2
      status=1
    fi
  fi
fi
stop
trap - EXIT
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$out/client.log"; then
  echo "play.sh: the client's sanitizers reported (see $out/client.log):" >&2
  grep -E -A12 "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$out/client.log" | head -60 >&2
  status=1
fi
# A script error of the client's own QML files (a handler that reached for what was gone) is a
# fault the player never sees but the log keeps.
if [ -f "$out/client-own.log" ] && grep -qE "\[Qt\] qrc:.*(TypeError|ReferenceError)" "$out/client-own.log"; then
  echo "play.sh: the client's QML reported script errors (see $out/client-own.log):" >&2
  grep -E "\[Qt\] qrc:.*(TypeError|ReferenceError)" "$out/client-own.log" | head -20 >&2
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "play.sh: FAILED; the client's last lines:" >&2
  tail -n 20 "$out/client.log" >&2
fi
exit "$status"
