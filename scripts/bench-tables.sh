#!/usr/bin/env bash
# Measures what open tables cost, run by hand (not a timed test):
#   scripts/bench-tables.sh [--wm] [--rounds N] [--seconds S] [--no-build] [--tree DIR]
# Builds the optimised client, local room, start-token tool and input driver in build/release,
# starts Xvfb (with --wm an openbox window manager on it, when installed) and the local room, logs
# in through the input driver and prints, for the client and all its child processes together,
# the CPU share of one core over S seconds (10 unless told) with the threads that took it, the
# resident memory and the thread count at each step:
#   the idle lobby; the lobby showing the first table's preview, then having shown the previews of
#   the three tables to be opened (what the closed tables come back to); one table playing (a hand every
#   few seconds); the same table while the room is held still (SIGSTOP: nothing changes on the
#   table); three tables; the lobby after closing them;
#   then N rounds (5 unless told) of three tables opened and closed, the resident memory after each
#   round's close, and the idle lobby at the end.
# CPU is read from /proc (utime + stime of every thread), memory as VmRSS. --tree runs the
# programs of another release tree (built, read only; for a figure before a change) with the run
# folder still in this checkout's build/release.
set -euo pipefail
source "$(dirname "$0")/env.sh"

wm=0
rounds=5
seconds=10
build=1
tree=""
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) wm=1 ;;
    --rounds) rounds="$2"; shift ;;
    --seconds) seconds="$2"; shift ;;
    --no-build) build=0 ;;
    --tree) tree="$2"; build=0; shift ;;
    *) echo "usage: $0 [--wm] [--rounds N] [--seconds S] [--no-build] [--tree DIR]" >&2; exit 2 ;;
  esac
  shift
done

release="$root/build/release"
if [ "$build" = 1 ]; then
  cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZAD_SANITIZE=OFF -DZAD_BUILD_TESTS=OFF -DZAD_BUILD_BENCH=ON >/dev/null
  cmake --build "$release" -j "$jobs" \
    --target VantorPoker zad_local_room zad_make_launch_token zad_test_input_driver zad_client_content
fi
if [ "$wm" = 1 ] && ! command -v openbox >/dev/null; then
  echo "--wm: openbox is not installed." >&2
  exit 1
fi

run="$release/bench-tables"
if [ "$wm" = 1 ]; then
  run="$run-wm"
fi
if [ -n "$tree" ]; then
  release="$tree"
fi
rm -rf "$run"
mkdir -p "$run"
chmod 700 "$run"
export XDG_DATA_HOME="$run/data"
export XDG_CONFIG_HOME="$run/config"
export XDG_CACHE_HOME="$run/cache"
export XDG_RUNTIME_DIR="$run/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
content="$XDG_DATA_HOME/VantorPoker/Vantor Poker/content"
mkdir -p "$content"
cp -R "$release/content/." "$content/"
zad_web_home "$run" "$release/throwaway-client-certs/ca.crt"

pids=()
trap zad_stop_started EXIT
zad_start_xvfb "$run" || exit 1
if [ "$wm" = 1 ]; then
  openbox >"$run/openbox.log" 2>&1 &
  pids+=($!)
  sleep 1
fi

"$release/devtools/local_room/zad_local_room" --data "$run/room" --ready-file "$run/room.ready" 2>"$run/room.log" &
room_pid=$!
pids+=($room_pid)
for _ in $(seq 1 300); do
  [ -s "$run/room.ready" ] && break
  sleep 0.1
done
lobby_port="$(sed -n 's/^lobby=\([0-9]*\)$/\1/p' "$run/room.ready")"
if [ -z "$lobby_port" ]; then
  echo "The local room did not start (see $run/room.log)." >&2
  exit 1
fi
printf '[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=%s\n' "$lobby_port" >"$content/Client.ini"

echo "Display $DISPLAY$([ "$wm" = 1 ] && echo ' with openbox'), local room on 127.0.0.1:$lobby_port;" \
  "$(nproc) cores, load: $(cut -d' ' -f1-3 /proc/loadavg)."
PYTHONPATH="$root/scripts" python3 - "$release" "$run" "$rounds" "$seconds" "$room_pid" <<'PY'
import os, re, signal, subprocess, sys, time
from proc_tree import children, now_ms, status_value, tree

release, run, rounds, seconds, room_pid = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
client = os.path.join(release, "client", "VantorPoker")
token_tool = os.path.join(release, "client", "zad_make_launch_token")
LOBBY_LOGOUT = 40111  # the lobby's logout button: the player is logged in
TABLE_LOBBY = 11612   # a table window's lobby button
EXIT_LEAVE = 7        # the exit panel's leave button
ROW_Y = [234, 254, 274]
TICK = os.sysconf("SC_CLK_TCK")

# CPU ticks of every thread of the process tree, by (pid, tid) with the thread's numberless name.
def ticks(pid):
    out = {}
    for p in tree(pid):
        try:
            tasks = os.listdir(f"/proc/{p}/task")
        except OSError:
            continue
        for t in tasks:
            try:
                with open(f"/proc/{p}/task/{t}/stat") as f:
                    raw = f.read()
            except OSError:
                continue
            name = re.sub(r"[0-9]+", "#", raw[raw.find("(") + 1:raw.rfind(")")])
            fields = raw.rsplit(")", 1)[1].split()
            out[(p, t)] = (name, int(fields[11]) + int(fields[12]))
    return out

def cpu(pid, span):
    before = ticks(pid)
    t0 = time.monotonic()
    time.sleep(span)
    after = ticks(pid)
    elapsed = time.monotonic() - t0
    by_name, total = {}, 0
    for key, (name, value) in after.items():
        used = value - before.get(key, (name, 0))[1]
        total += used
        by_name.setdefault(name, [0, 0])
        by_name[name][0] += used
        by_name[name][1] += 1
    share = lambda t: 100.0 * t / TICK / elapsed
    top = sorted(by_name.items(), key=lambda kv: -kv[1][0])[:4]
    names = ", ".join(f"{name} x{n} {share(t):.0f}%" for name, (t, n) in top if t > 0)
    return share(total), names

def memory(pid):
    procs = tree(pid)
    total = sum(status_value(p, "VmRSS") for p in procs) / 1024
    threads = sum(status_value(p, "Threads") for p in procs)
    return status_value(pid, "VmRSS") / 1024, total, threads, len(procs) - 1

def token():
    return subprocess.run([token_tool], check=True, capture_output=True, text=True).stdout.strip()

steps = ["click 40101", "type 1004 in 1005 bench", "type 1005 in 1005 bench-password",
         "click 3 in 1005", "gone 1005", f"wait {LOBBY_LOGOUT}", "sleep 5000"]
marks = {}   # the index of a "sleep" step -> what is measured while it runs

def measure(label, span_ms, hold_room=False, with_cpu=True):
    steps.append(f"sleep {span_ms}")
    marks[len(steps) - 1] = (label, hold_room, with_cpu)

def open_table(y):
    steps.extend([f"click {LOBBY_LOGOUT} window at 80 {y}", "sleep 300", "click 10808", f"wait {TABLE_LOBBY}", "sleep 3000"])

def close_tables(n):
    for _ in range(n):
        steps.extend([f"click {TABLE_LOBBY}", "sleep 500", f"click {EXIT_LEAVE}", "sleep 1500"])

span = int(seconds * 1000) + 2000
measure("logged in, idle lobby", span)
# The Cash tab's "All" row of games: every cash table in one list.
steps.extend([f"click {LOBBY_LOGOUT} window at 30 74", "sleep 3000"])
# The first table's row chosen: the lobby shows its preview (the table skin drawn small), as it
# does from here on; the figure to come back to once the tables are closed.
steps.extend([f"click {LOBBY_LOGOUT} window at 80 {ROW_Y[0]}", "sleep 3000"])
measure("the lobby with a table's preview", span)
# The lobby keeps a preview for each look of table it has shown, and the three tables opened below
# are of three looks: the figure the closed tables come back to is the lobby's once it has shown
# all three rows' previews (the first row chosen again).
for y in ROW_Y[1:] + ROW_Y[:1]:
    steps.extend([f"click {LOBBY_LOGOUT} window at 80 {y}", "sleep 3000"])
measure("the lobby having shown the three tables' previews", span)
open_table(ROW_Y[0])
measure("one table playing", span)
measure("one table, room held still", span, hold_room=True)
for y in ROW_Y[1:]:
    open_table(y)
measure("three tables playing", span)
close_tables(len(ROW_Y))
measure("tables closed, idle lobby", span)
for r in range(rounds):
    for y in ROW_Y:
        open_table(y)
    steps.append("sleep 2000")
    close_tables(len(ROW_Y))
    last_round = r == rounds - 1
    measure(f"round {r + 1}: three tables opened and closed", 3000 + (span if last_round else 0), with_cpu=last_round)

script = os.path.join(run, "tables.txt")
report = os.path.join(run, "tables-report.txt")
with open(script, "w") as f:
    f.write("\n".join(steps) + "\n")
env = dict(os.environ)
env.update({"QT_PLUGIN_PATH": os.path.join(release, "test-plugins"), "QT_QPA_GENERIC_PLUGINS": "zadinput",
            "ZAD_INPUT_SCRIPT": script, "ZAD_INPUT_REPORT": report, "ZAD_INPUT_STEP_MS": "60000"})
log = open(os.path.join(run, "client.log"), "w")
proc = subprocess.Popen([client, "-s=" + token()], env=env, stdout=subprocess.DEVNULL, stderr=log)
seen = set()
until = now_ms() + 900000
last = ""
while proc.poll() is None and now_ms() < until:
    try:
        with open(report) as f:
            lines = f.read().splitlines()
    except OSError:
        lines = []
    if lines:
        last = lines[-1]
    done = len([l for l in lines if l.startswith("ok ")])
    if done in marks and done not in seen:
        seen.add(done)
        label, hold, with_cpu = marks[done]
        time.sleep(1.0)
        if hold:
            os.kill(room_pid, signal.SIGSTOP)
        share, names = cpu(proc.pid, seconds) if with_cpu else (None, "")
        if hold:
            os.kill(room_pid, signal.SIGCONT)
        own, total, threads, kids = memory(proc.pid)
        text = f"{label}: {total:.0f} MB resident ({own:.0f} MB client, {kids} child processes), {threads} threads"
        if share is not None:
            text += f"; CPU {share:.1f}% of a core ({names})"
        print(text, flush=True)
    if last == "end" or (last and not last.startswith("ok ") and not last.startswith("walk ")):
        break
    time.sleep(0.05)
if last != "end":
    print(f"the drive stopped at: {last}")
if proc.poll() is None:
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(15)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
PY
