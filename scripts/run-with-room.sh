#!/usr/bin/env bash
# Starts the local room (devtools/local_room) on free loopback ports, writes the run's
# "Client.ini" with its lobby address and port, runs the client against it and stops the room by
# its process id when the client exits. scripts/run.sh calls it after building.
# Usage: run-with-room.sh <room program> <run folder> <client program> [client arguments...]
# The client's data folder is <run folder>/data (XDG_DATA_HOME), so the player's own settings
# stay untouched; the room keeps its certificate in <run folder>/room.
set -euo pipefail
room_program="$1"
run="$2"
client="$3"
shift 3

mkdir -p "$run"
chmod 700 "$run"
ready="$run/room.ready"
log="$run/room.log"
rm -f "$ready"
"$room_program" --data "$run/room" --ready-file "$ready" 2>"$log" &
room_pid=$!
stop_room() {
  if kill -0 "$room_pid" 2>/dev/null; then
    kill -TERM "$room_pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      kill -0 "$room_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$room_pid" 2>/dev/null || true
  fi
  wait "$room_pid" 2>/dev/null || true
}
trap stop_room EXIT

for _ in $(seq 1 300); do
  [ -s "$ready" ] && break
  if ! kill -0 "$room_pid" 2>/dev/null; then
    echo "The local room did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
lobby_port="$(sed -n 's/^lobby=\([0-9]*\)$/\1/p' "$ready")"
if [ -z "$lobby_port" ]; then
  echo "The local room did not report its ports (see $log)." >&2
  exit 1
fi

# The client reads "Client.ini" from the content folder of its data folder.
content="$run/data/VantorPoker/Vantor Poker/content"
mkdir -p "$content"
cat > "$content/Client.ini" <<INI
[Connection]
LobbyAddress=127.0.0.1
LobbyClientPort=$lobby_port
INI
echo "Local room: lobby on 127.0.0.1:$lobby_port (log: $log)."

status=0
XDG_DATA_HOME="$run/data" "$client" "$@" || status=$?
exit "$status"
