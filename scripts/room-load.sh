#!/usr/bin/env bash
# Measures the local room (devtools/local_room) under play, with no client connected:
#   room-load.sh [--build <tree>] [--cpu-s N] [--memory-s N]
# 1. CPU: the room at the pace of scripts/run.sh plays its cash tables (more than twenty, every
#    game it deals) for N seconds (60 unless told); the CPU time it took over that wall time is
#    printed as a share of one core, and the run fails at a whole core or more.
# 2. Memory: the room at a hundred times that pace (its players act every 10 ms, hands 10 ms
#    apart) for N seconds (300 unless told), its resident memory read every ten seconds. The hands
#    it keeps for the history are bounded per table, so the memory rises while they fill and then
#    stays flat: the run fails when the last third of the run grew by more than a tenth.
# The tree (build/release unless told) must hold devtools/local_room/zad_local_room; a release
# build measures what a developer runs (scripts/run.sh builds it), a sanitized one is several
# times slower. Each room's log is kept in <tree>/room-load/.
set -euo pipefail
source "$(dirname "$0")/env.sh"

build="$root/build/release"
cpu_seconds=60
memory_seconds=300
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --cpu-s) cpu_seconds="$2"; shift 2 ;;
    --memory-s) memory_seconds="$2"; shift 2 ;;
    *) echo "usage: room-load.sh [--build <tree>] [--cpu-s N] [--memory-s N]" >&2; exit 2 ;;
  esac
done
for value in "$cpu_seconds" "$memory_seconds"; do
  if ! [[ "$value" =~ ^[1-9][0-9]*$ ]]; then
    echo "room-load.sh: seconds are a positive whole number, not '$value'" >&2
    exit 2
  fi
done
room_program="$build/devtools/local_room/zad_local_room"
if [ ! -x "$room_program" ]; then
  echo "room-load.sh: $room_program is not built (cmake --build $build --target zad_local_room)" >&2
  exit 1
fi
authority="$build/throwaway-client-certs"
out="$build/room-load"
mkdir -p "$out"
run="$(mktemp -d "${TMPDIR:-/tmp}/zad-room-load.XXXXXX")"
chmod 700 "$run"
room_pid=""
stop_room() {
  if [ -n "$room_pid" ] && kill -0 "$room_pid" 2>/dev/null; then
    kill -TERM "$room_pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      kill -0 "$room_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$room_pid" 2>/dev/null || true
  fi
  [ -n "$room_pid" ] && wait "$room_pid" 2>/dev/null || true
  room_pid=""
}
trap 'stop_room; rm -rf "$run"' EXIT

# Starts the room with the given switches, its log in $out/<name>.log; waits until it listens.
start_room() {
  local name="$1"
  shift
  rm -f "$run/ready"
  "$room_program" --data "$run/room" --authority "$authority" --ready-file "$run/ready" \
    --tournament-start-s 86400 "$@" 2>"$out/$name.log" &
  room_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$run/ready" ] && return 0
    kill -0 "$room_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "room-load.sh: the room did not start (see $out/$name.log)" >&2
  exit 1
}

# The room's user and system CPU time in clock ticks, and its resident memory in kB.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$room_pid/stat"; }
resident_kb() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$room_pid/status"; }
# The tables that dealt a hand, and the hands over, by the room's log.
tables_dealing() { grep -o 'table [0-9]*: hand [0-9]* starts' "$1" | awk '{ print $2 }' | sort -u | wc -l; }
hands_over() { grep -c ': hand [0-9]* over' "$1" || true; }

ticks_per_second="$(getconf CLK_TCK)"

# 1. CPU at the pace of scripts/run.sh (the room's defaults).
start_room cpu
sleep 2
first_ticks="$(cpu_ticks)"
first_ns="$(date +%s%N)"
sleep "$cpu_seconds"
last_ticks="$(cpu_ticks)"
last_ns="$(date +%s%N)"
stop_room
cpu_share="$(awk -v t=$((last_ticks - first_ticks)) -v hz="$ticks_per_second" -v ns=$((last_ns - first_ns)) \
  'BEGIN { printf "%.4f", (t / hz) / (ns / 1e9) }')"
echo "CPU: $(tables_dealing "$out/cpu.log") tables dealing, $(hands_over "$out/cpu.log") hands in ${cpu_seconds} s," \
  "$(awk -v s="$cpu_share" 'BEGIN { printf "%.1f", s * 100 }')% of one core"

# 2. Memory over accelerated play.
start_room memory --step-ms 10 --hand-pause-ms 10
samples=()
elapsed=0
while [ "$elapsed" -lt "$memory_seconds" ]; do
  step=$((memory_seconds - elapsed < 10 ? memory_seconds - elapsed : 10))
  sleep "$step"
  elapsed=$((elapsed + step))
  samples+=("$(resident_kb)")
  echo "  ${elapsed} s: ${samples[-1]} kB resident, $(hands_over "$out/memory.log") hands"
done
stop_room
count=${#samples[@]}
third=$((count * 2 / 3))
[ "$third" -ge "$count" ] && third=$((count - 1))
from_kb="${samples[$third]}"
to_kb="${samples[-1]}"
echo "Memory: $(hands_over "$out/memory.log") hands on $(tables_dealing "$out/memory.log") tables in ${memory_seconds} s;" \
  "resident ${samples[0]} kB after 10 s, $from_kb kB at two thirds, $to_kb kB at the end"

failed=0
if awk -v s="$cpu_share" 'BEGIN { exit !(s >= 1.0) }'; then
  echo "room-load.sh: the room took a whole core or more" >&2
  failed=1
fi
if [ "$to_kb" -gt $((from_kb + from_kb / 10)) ]; then
  echo "room-load.sh: the room's memory grew by more than a tenth over the last third of the run" >&2
  failed=1
fi
exit "$failed"
