#!/usr/bin/env bash
# scripts/run-with-room.sh under a harness: a stand-in client checks the run's "Client.ini" and
# the room behind it, then exits; the room must be gone with it and its status passed on.
# Usage: run_with_room_test.sh <project root> <room program>
set -euo pipefail
root="$1"
room_program="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/run/room.log" ] && cat "$work/run/room.log" >&2; exit 1; }

# The stand-in client: what it found goes to $work/seen, and it exits with 3.
cat > "$work/client.sh" <<'CLIENT'
#!/usr/bin/env bash
set -u
ini="$XDG_DATA_HOME/VantorPoker/Vantor Poker/content/Client.ini"
port="$(sed -n 's/^LobbyClientPort=\([0-9]*\)$/\1/p' "$ini")"
address="$(sed -n 's/^LobbyAddress=\(.*\)$/\1/p' "$ini")"
{
  echo "args=$*"
  echo "address=$address"
  echo "port=$port"
  grep -qx '\[Connection\]' "$ini" && echo "section=yes"
  (exec 3<>"/dev/tcp/$address/$port") 2>/dev/null && echo "lobby=open"
  echo "room=$(pgrep -P "$PPID" -f zad_local_room | head -n 1)"
} > "$SEEN"
exit 3
CLIENT
chmod +x "$work/client.sh"

# The client's own settings in "Client.ini" from an earlier run, with that run's lobby port: the
# port is the new room's, and everything else stays.
mkdir -p "$work/run/data/VantorPoker/Vantor Poker/content"
printf '[Settings]\nlocale=de\n[Connection]\nLobbyClientPort=1\nEnableWebSockets=false\n' \
  > "$work/run/data/VantorPoker/Vantor Poker/content/Client.ini"
status=0
SEEN="$work/seen" "$root/scripts/run-with-room.sh" "$room_program" "$work/run" "$work/client.sh" --one two \
  > "$work/out" 2>&1 || status=$?
[ "$status" = 3 ] || fail "the client's status 3 is passed on, not $status: $(cat "$work/out")"
[ -f "$work/seen" ] || fail "the client did not run: $(cat "$work/out")"
grep -qx 'args=--one two' "$work/seen" || fail "the client's arguments: $(cat "$work/seen")"
grep -qx 'address=127.0.0.1' "$work/seen" || fail "Connection/LobbyAddress: $(cat "$work/seen")"
grep -qx 'section=yes' "$work/seen" || fail "no [Connection] section"
grep -qx 'lobby=open' "$work/seen" || fail "the lobby port takes no connection: $(cat "$work/seen")"
kept="$work/run/data/VantorPoker/Vantor Poker/content/Client.ini"
grep -qx 'locale=de' "$kept" || fail "the client's language is lost: $(cat "$kept")"
grep -qx 'EnableWebSockets=false' "$kept" || fail "the client's connection settings are lost: $(cat "$kept")"
[ "$(grep -c '^LobbyClientPort=' "$kept")" = 1 ] || fail "not one lobby port: $(cat "$kept")"
grep -q '^LobbyClientPort=1$' "$kept" && fail "the earlier run's port stayed: $(cat "$kept")"
pid="$(sed -n 's/^room=\([0-9]*\)$/\1/p' "$work/seen")"
[ -n "$pid" ] || fail "the room was not running beside the client"
if kill -0 "$pid" 2>/dev/null; then fail "the room $pid still runs after the client exited"; fi
grep -q "stops on signal 15" "$work/run/room.log" || fail "the room was not stopped by its process id"
[ "$(stat -c %a "$work/run/room/server.key")" = 600 ] || fail "the room's key is not owner-only"

# A client that crashes: its record in the data folder, and a restarted client (detached, as the
# crash handler starts it) that holds the single-instance block a while and then looks for the
# lobby. The room must serve it and stop only when it has ended.
cat > "$work/crashing-client.sh" <<'CLIENT'
#!/usr/bin/env bash
set -u
data="$XDG_DATA_HOME/VantorPoker/Vantor Poker"
mkdir -p "$data"
echo "record" > "$data/DUMP-7-9-2-158317-20260101-000000-1-1.dmp"
ini="$data/content/Client.ini"
port="$(sed -n 's/^LobbyClientPort=\([0-9]*\)$/\1/p' "$ini")"
block="$XDG_RUNTIME_DIR/Vantor Poker Poker Client Module"
setsid bash -c '
  sleep 1
  exec 9>"$1"
  flock -x 9
  sleep 2
  (exec 3<>"/dev/tcp/127.0.0.1/$2") 2>/dev/null && echo "lobby=open" > "$3"
  [ -s "$3" ] || echo "lobby=closed" > "$3"
' restarted "$block" "$port" "$SEEN" </dev/null >/dev/null 2>&1 &
exit 2
CLIENT
chmod +x "$work/crashing-client.sh"
status=0
SEEN="$work/seen3" "$root/scripts/run-with-room.sh" "$room_program" "$work/run3" "$work/crashing-client.sh" \
  > "$work/out3" 2>&1 || status=$?
[ "$status" = 2 ] || fail "the crashed client's status 2 is passed on, not $status: $(cat "$work/out3")"
[ -f "$work/seen3" ] || fail "the run ended before the restarted client did"
grep -qx 'lobby=open' "$work/seen3" || fail "the restarted client found the room stopped: $(cat "$work/seen3")"

# A room that cannot start (no authority key beside the build's certificate) stops the run.
mkdir -p "$work/noauth"
cat > "$work/room-without-key.sh" <<ROOM
#!/usr/bin/env bash
exec "$room_program" --authority "$work/noauth" "\$@"
ROOM
chmod +x "$work/room-without-key.sh"
status=0
SEEN="$work/seen2" "$root/scripts/run-with-room.sh" "$work/room-without-key.sh" "$work/run2" "$work/client.sh" \
  > "$work/out2" 2>&1 || status=$?
[ "$status" = 1 ] || fail "a room that cannot start stops the run (status $status)"
[ ! -f "$work/seen2" ] || fail "the client started without a room"
grep -q "did not start" "$work/out2" || fail "no reason given: $(cat "$work/out2")"
echo "run-with-room: passed"
