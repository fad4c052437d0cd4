#!/usr/bin/env bash
# Starts the local room (devtools/local_room) on free loopback ports, writes the run's
# "Client.ini" with its lobby address and port, runs the client against it and stops the room by
# its process id when the client exits. scripts/run.sh calls it after building.
# Usage: run-with-room.sh [--updates <installation folder> <update key>] <room program> <run folder>
#                         <client program> [client arguments...]
# The client's data folder is <run folder>/data (XDG_DATA_HOME), so the player's own settings
# stay untouched; the room keeps its certificate in <run folder>/room.
# With --updates the program is the installation's loader: the room also serves the
# installation's updates (signed with the update key), the installed "Loader.ini" names that
# service, and the room stops when the client the loader started exits (the client holds the
# lock "VantorPokerPokerMutex.lock" of the run's own runtime folder while it runs). After a crash
# (a record in the client's data folder) the room stops when the client its crash handler
# restarted ends too.
# ZAD_ROOM_ARGS adds the room's own switches, split at spaces: "--spin-on-login" seats the player
# who logs in at the room's Spin&Go, whose table shows the prize slot machine.
set -euo pipefail
installation=""
update_key=""
if [ "${1:-}" = "--updates" ]; then
  installation="$2"
  update_key="$3"
  shift 3
fi
room_program="$1"
run="$2"
client="$3"
shift 3

mkdir -p "$run"
chmod 700 "$run"
ready="$run/room.ready"
log="$run/room.log"
rm -f "$ready"
room_options=()
if [ -n "$installation" ]; then
  room_options=(--updates "$installation" --update-key "$update_key")
fi
if [ -n "${ZAD_ROOM_ARGS:-}" ]; then
  read -r -a room_switches <<<"$ZAD_ROOM_ARGS"
  room_options+=("${room_switches[@]}")
fi
"$room_program" --data "$run/room" --ready-file "$ready" "${room_options[@]}" 2>"$log" &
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

# The client reads "Client.ini" from the content folder of its data folder, and keeps its own
# settings there too (the interface language under Settings/locale): only the lobby's address and
# port are set, in its [Connection] section, and every other line stays as the client left it.
content="$run/data/VantorPoker/Vantor Poker/content"
mkdir -p "$content"
ini="$content/Client.ini"
touch "$ini"
awk -v port="$lobby_port" '
  function lobby() { print "LobbyAddress=127.0.0.1"; print "LobbyClientPort=" port; done = 1 }
  /^\[/ { if (connection && !done) lobby(); connection = ($0 == "[Connection]"); print; next }
  connection && /^(LobbyAddress|LobbyClientPort)=/ { next }
  { print }
  END { if (connection && !done) lobby(); if (!done) { print "[Connection]"; lobby() } }
' "$ini" > "$ini.new"
mv "$ini.new" "$ini"
echo "Local room: lobby on 127.0.0.1:$lobby_port (log: $log)."

export XDG_RUNTIME_DIR="$run/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if [ -n "$installation" ]; then
  updates_port="$(sed -n 's/^updates=\([0-9]*\)$/\1/p' "$ready")"
  if [ -z "$updates_port" ]; then
    echo "The local room did not report its update service (see $log)." >&2
    exit 1
  fi
  # The list shipped with the programs: the room's update service, the major version it serves
  # and the serial of the content shipped with them (a new room serves the next one).
  cat > "$installation/content/Loader.ini" <<INI
[Update-Linux]
URL=https://127.0.0.1:$updates_port/
[Version]
Major=1
Serial=1
[Content]
Loader.ini=1
INI
  # The list an earlier run installed stays, with its serial: the room's list is taken only when
  # it is not older (a room that changed what it serves serves a higher serial; one whose data
  # folder was removed starts over, and the loader refuses its list). Each run's room listens on
  # a port of its own: only the address the installed list names is made this run's. A list that
  # names no local room is the one shipped with the content (scripts/run.sh copies the built
  # content into the data folder), not one a run installed: it goes, and the installation's
  # list above is the one the loader starts from, as at a newcomer's first start.
  if [ -f "$content/Loader.ini" ] && ! grep -q '^URL=https://127\.0\.0\.1:' "$content/Loader.ini"; then
    rm -f "$content/Loader.ini"
  fi
  if [ -f "$content/Loader.ini" ]; then
    awk -v url="https://127.0.0.1:$updates_port/" '
      /^\[/ { section = $0 }
      section == "[Update-Linux]" && /^URL=/ { print "URL=" url; next }
      { print }
    ' "$content/Loader.ini" > "$content/Loader.ini.new"
    mv "$content/Loader.ini.new" "$content/Loader.ini"
  fi
  echo "Local room: updates on https://127.0.0.1:$updates_port/."
fi

status=0
# Crash records newer than this mark are this run's.
started="$run/client.started"
touch "$started"
# Whether a process holds a lock on the file, looked up in the kernel's lock table rather than
# probed with a lock of ours, which a starting client would take for another client's.
lock_held() {
  local inode
  inode="$(stat -c '%i' "$1" 2>/dev/null)" || return 1
  awk -v ino="$inode" '{ n = split($6, id, ":"); if (id[n] == ino) found = 1 } END { exit !found }' /proc/locks
}
XDG_DATA_HOME="$run/data" "$client" "$@" || status=$?
# The loader's code 3: its window closed with no client started (the update failed or was
# cancelled), so none will come.
if [ -n "$installation" ] && [ "$status" -eq 3 ]; then
  echo "The loader ended without starting the client: the update failed or was cancelled (room log: $log)." >&2
  exit "$status"
fi
if [ -n "$installation" ] && [ "$status" -eq 0 ]; then
  # The loader has started the client and ended: the room serves until the client ends too.
  mutex="$XDG_RUNTIME_DIR/VantorPokerPokerMutex.lock"
  client_started=0
  for _ in $(seq 1 300); do
    if lock_held "$mutex"; then
      client_started=1
      break
    fi
    sleep 0.1
  done
  if [ "$client_started" -eq 0 ]; then
    echo "The loader ended, but the client did not start within 30 s (room log: $log)." >&2
    exit 1
  fi
  while lock_held "$mutex"; do sleep 0.2; done
fi
# A client that crashed left a record in its data folder, and its crash handler starts the client
# again, detached, once the crashed process is gone. The room serves on while a client of this run
# holds its single-instance block, so that the restarted client does not stay on
# "Reconnecting..." against a stopped room; each restart gets 20 s to take the block.
data="$run/data/VantorPoker/Vantor Poker"
block="$XDG_RUNTIME_DIR/Vantor Poker Poker Client Module"
block_held() { lock_held "$block"; }
for _restart in $(seq 1 20); do
  [ -n "$(find "$data" -maxdepth 1 -name 'DUMP-*' -newer "$started" 2>/dev/null | head -n 1)" ] || break
  held=""
  for _ in $(seq 1 200); do
    if block_held; then
      held=yes
      break
    fi
    sleep 0.1
  done
  [ -n "$held" ] || break
  touch "$started"
  while block_held; do sleep 0.2; done
done
exit "$status"
