#!/usr/bin/env bash
# Times the client's start-up and measures its memory, run by hand (not a timed test):
#   scripts/bench-startup.sh [--with-peer] [--runs N] [--no-build]
# Builds the optimised programs in build/release (the client, the local room, the start-token tool
# and the input driver), starts Xvfb and the local room, then, over N alternating runs (7 unless
# told), times the client's exec -> first window -> login dialog shown and ready for keys and,
# with --with-peer, a peer Qt 5 poker client's exec -> main window (the Debian package "pokerth",
# installed here only when asked; it is started and timed, never linked or read). It prints the
# medians, the ratio ours/peer and the resident memory 5 s after each window; then it logs in
# through the local room, opens one and then four tables, and prints the client's resident memory
# and thread count after each, with the threads by name, and each of its processes (the web
# engine's among them) with its memory and threads.
# The floor beside them: a bare Qt program linked and started as the client is (bench/client/
# startup_floor.cpp), its exec -> window shown and resident memory over the same runs, then one and
# four Qt Quick windows of a table's size showing the table skin's pictures.
#
# The client's marks come from its own log ("zad.startup" category: monotonic milliseconds, the
# clock this script reads); the windows of both programs are also seen from the X server (xev on
# the root window), which is the yardstick for the peer. Memory: VmRSS of the program, and with
# its child processes (the web engine's, once started) beside it.
set -euo pipefail
source "$(dirname "$0")/env.sh"

with_peer=0
runs=7
build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --with-peer) with_peer=1 ;;
    --runs) runs="$2"; shift ;;
    --no-build) build=0 ;;
    *) echo "usage: $0 [--with-peer] [--runs N] [--no-build]" >&2; exit 2 ;;
  esac
  shift
done

release="$root/build/release"
if [ "$build" = 1 ]; then
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZAD_SANITIZE=OFF -DZAD_BUILD_TESTS=OFF -DZAD_BUILD_BENCH=ON >/dev/null
  cmake --build "$release" -j "$jobs" \
    --target VantorPoker zad_local_room zad_make_launch_token zad_test_input_driver zad_client_content \
    zad_startup_floor
fi

missing_tools=()
for tool in Xvfb xev python3; do
  command -v "$tool" >/dev/null || missing_tools+=("$tool")
done
peer=""
if [ "$with_peer" = 1 ]; then
  if ! command -v pokerth >/dev/null && [ ! -x /usr/games/pokerth ]; then
    echo "Installing the peer (pokerth) for the comparison."
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends pokerth >/dev/null
  fi
  peer="$(command -v pokerth || echo /usr/games/pokerth)"
fi
if [ ${#missing_tools[@]} -gt 0 ]; then
  echo "Missing: ${missing_tools[*]} (x11-utils has xev)." >&2
  exit 1
fi

run="$release/bench-startup"
rm -rf "$run"
mkdir -p "$run"
chmod 700 "$run"
export XDG_DATA_HOME="$run/data"
export XDG_CONFIG_HOME="$run/config"
export XDG_CACHE_HOME="$run/cache"
# The client's single-instance lock lives in the runtime folder: a folder of the run's own, or a
# client that anyone else runs on this machine would turn these runs away.
export XDG_RUNTIME_DIR="$run/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
content="$XDG_DATA_HOME/VantorPoker/Vantor Poker/content"
mkdir -p "$content"
cp -R "$release/content/." "$content/"
# The room's pages (the lobby's banners) come over TLS from the build's throwaway authority; as
# root the web engine runs only without its sandbox.
zad_web_home "$run" "$release/throwaway-client-certs/ca.crt"

# The X server and the room, stopped by their process ids on the way out.
pids=()
trap zad_stop_started EXIT
zad_start_xvfb "$run" || exit 1

"$release/devtools/local_room/zad_local_room" --data "$run/room" --ready-file "$run/room.ready" 2>"$run/room.log" &
pids+=($!)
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

echo "Display $DISPLAY, local room on 127.0.0.1:$lobby_port, $runs runs each; load: $(cut -d' ' -f1-3 /proc/loadavg)."
PYTHONPATH="$root/scripts" python3 - "$release" "$run" "$runs" "$peer" <<'PY'
import os, re, signal, statistics, subprocess, sys, threading, time
from proc_tree import children, now_ms, status_value, tree

release, run, runs, peer = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
client = os.path.join(release, "client", "VantorPoker")
token_tool = os.path.join(release, "client", "zad_make_launch_token")
LOGIN_DIALOG = 1005   # the login dialog's password field in the skins: the dialog is shown
LOGIN_NAME = 1004     # its name field, which has the keys when the dialog is ready
LOBBY_LOGOUT = 40111  # the lobby's logout button: the player is logged in

# The root window's map events, each with the time it arrived.
class MapWatch:
    def __init__(self):
        self.events = []
        self.lock = threading.Lock()
        self.proc = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.proc.stdout:
            if line.startswith("MapNotify event"):
                stamp = now_ms()
                override = "override YES" in line
                with self.lock:
                    self.events.append((stamp, override))

    def first_after(self, t0, limit_ms):
        until = now_ms() + limit_ms
        while now_ms() < until:
            with self.lock:
                for stamp, override in self.events:
                    if stamp >= t0 and not override:
                        return stamp
            time.sleep(0.005)
        return None

    def stop(self):
        self.proc.terminate()
        self.proc.wait()

def memory(pid):
    own = status_value(pid, "VmRSS") / 1024
    total = sum(status_value(p, "VmRSS") for p in tree(pid)) / 1024
    return own, total, status_value(pid, "Threads"), len(tree(pid)) - 1

# The threads of the program and of all its child processes.
def tree_threads(pid):
    return sum(status_value(p, "Threads") for p in tree(pid))

# Each process of the tree: its kind (the web engine's "--type=" or the program's name), resident
# memory and threads.
def tree_listing(pid):
    rows = []
    for p in tree(pid):
        try:
            with open(f"/proc/{p}/cmdline", "rb") as f:
                words = f.read().decode(errors="replace").split("\0")
        except OSError:
            continue
        kind = os.path.basename(words[0]) if words and words[0] else str(p)
        for word in words:
            if word.startswith("--type="):
                kind += " " + word[len("--type="):]
        # A renderer is forked by the zygote and keeps its command line: told by its parent.
        if p != pid and any(p in children(z) for z in children(pid)):
            kind += " (renderer)"
        rows.append(f"{kind} {status_value(p, 'VmRSS') / 1024:.0f} MB {status_value(p, 'Threads')} threads")
    return "; ".join(rows)

# The process's threads by name, numbered names together ("llvmpipe-#"): who holds them.
def thread_names(pid):
    names = {}
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return ""
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as f:
                name = re.sub(r"[0-9]+", "#", f.read().strip())
        except OSError:
            continue
        names[name] = names.get(name, 0) + 1
    return ", ".join(f"{n} {name}" for name, n in sorted(names.items(), key=lambda kv: (-kv[1], kv[0])))

def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(15)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()

def token():
    return subprocess.run([token_tool], check=True, capture_output=True, text=True).stdout.strip()

# The client's marks from its log: "startup <name> <ms> [...]"; a keys mark ends with the field's id.
class Marks:
    def __init__(self, proc):
        self.lines = []
        self.lock = threading.Lock()
        threading.Thread(target=self.read, args=(proc,), daemon=True).start()

    def read(self, proc):
        # The log line may carry the category's name before the mark.
        for line in proc.stderr:
            at = line.find("startup ")
            if at >= 0:
                with self.lock:
                    self.lines.append(line[at:].split())

    def wait(self, test, limit_ms):
        until = now_ms() + limit_ms
        while now_ms() < until:
            with self.lock:
                for parts in self.lines:
                    if test(parts):
                        return float(parts[2])
            time.sleep(0.005)
        return None

def client_env(extra=None):
    env = dict(os.environ)
    env["QT_LOGGING_RULES"] = "zad.startup.debug=true"
    env.update(extra or {})
    return env

def driver_env(steps, name):
    script = os.path.join(run, name + ".txt")
    report = os.path.join(run, name + "-report.txt")
    with open(script, "w") as f:
        f.write("\n".join(steps) + "\n")
    if os.path.exists(report):
        os.remove(report)
    return report, client_env({"QT_PLUGIN_PATH": os.path.join(release, "test-plugins"),
                               "QT_QPA_GENERIC_PLUGINS": "zadinput", "ZAD_INPUT_SCRIPT": script,
                               "ZAD_INPUT_REPORT": report, "ZAD_INPUT_STEP_MS": "60000"})

# One start: the lobby comes first; its login button is clicked as soon as it is there (the input
# driver looks every 50 ms), and the login dialog is ready once its name field has the keys.
def run_client():
    made = token()
    _, env = driver_env(["click 40101", f"wait {LOGIN_DIALOG}", "sleep 60000"], "start")
    t0 = now_ms()
    proc = subprocess.Popen([client, "-s=" + made], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, errors="replace")
    marks = Marks(proc)
    mapped = watch.first_after(t0, 60000)
    window = marks.wait(lambda p: p[1] == "window", 60000)
    ready = marks.wait(lambda p: p[1] == "keys" and len(p) > 5 and p[5] == str(LOGIN_NAME), 60000)
    main = marks.wait(lambda p: p[1] == "main", 1000)
    if mapped is None or window is None or ready is None:
        stop(proc)
        return None
    result = {"main": main - t0 if main else float("nan"), "mapped": mapped - t0,
              "window": window - t0, "ready": ready - t0}
    time.sleep(max(0.0, (ready + 5000 - now_ms()) / 1000))
    result["rss"], result["rss_tree"], result["threads"], result["children"] = memory(proc.pid)
    result["threads_tree"] = tree_threads(proc.pid)
    stop(proc)
    return result

floor = os.path.join(release, "bench", "client", "zad_startup_floor")

# The floor program's own lines: "floor window <ms>", "floor resident <MB> threads <n>: <names>".
def run_floor(*arguments):
    t0 = now_ms()
    try:
        proc = subprocess.run([floor, *arguments], capture_output=True, text=True, errors="replace",
                              env=client_env(), timeout=120)
    except (OSError, subprocess.TimeoutExpired):
        return None
    result = {}
    for line in proc.stdout.splitlines():
        parts = line.split()
        if parts[:2] == ["floor", "window"]:
            result["mapped"] = float(parts[2]) - t0
        elif parts[:2] == ["floor", "resident"]:
            result["rss"] = float(parts[2])
            result["threads"] = int(parts[4].rstrip(":"))
            result["names"] = line.split(": ", 1)[1] if ": " in line else ""
    return result if "mapped" in result and "rss" in result else None

def run_peer():
    home = os.path.join(run, "peer-home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ)
    env["HOME"] = home
    t0 = now_ms()
    proc = subprocess.Popen([peer], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = watch.first_after(t0, 60000)
    if mapped is None:
        stop(proc)
        return None
    result = {"mapped": mapped - t0}
    time.sleep(max(0.0, (mapped + 5000 - now_ms()) / 1000))
    result["rss"], result["rss_tree"], result["threads"], result["children"] = memory(proc.pid)
    stop(proc)
    return result

def median(rows, key):
    values = [r[key] for r in rows if r is not None]
    return statistics.median(values) if values else float("nan")

watch = MapWatch()
time.sleep(0.5)
ours, theirs, floors = [], [], []
for i in range(runs):
    ours.append(run_client())
    r = ours[-1]
    print(f"client run {i + 1}: " + ("no login dialog" if r is None else
          f"main {r['main']:.0f} ms, first window mapped {r['mapped']:.0f} ms (shown {r['window']:.0f} ms), "
          f"login ready {r['ready']:.0f} ms, {r['rss']:.0f} MB resident ({r['rss_tree']:.0f} MB with "
          f"{r['children']} child processes), {r['threads']} threads ({r['threads_tree']} with child processes)"),
          flush=True)
    fl = run_floor("widget")
    floors.append(fl)
    print(f"floor run {i + 1}: " + ("no window" if fl is None else
          f"window shown {fl['mapped']:.0f} ms, {fl['rss']:.0f} MB resident, {fl['threads']} threads"), flush=True)
    if peer:
        theirs.append(run_peer())
        r = theirs[-1]
        print(f"peer run {i + 1}: " + ("no window" if r is None else
              f"main window mapped {r['mapped']:.0f} ms, {r['rss']:.0f} MB resident, {r['threads']} threads"),
              flush=True)

ok = [r for r in ours if r is not None]
print()
print(f"client, median of {len(ok)}: main {median(ok, 'main'):.0f} ms, first window {median(ok, 'mapped'):.0f} ms, "
      f"login dialog ready {median(ok, 'ready'):.0f} ms; resident 5 s after: {median(ok, 'rss'):.0f} MB "
      f"({median(ok, 'rss_tree'):.0f} MB with child processes), {median(ok, 'threads'):.0f} threads "
      f"({median(ok, 'threads_tree'):.0f} with child processes)")
okf = [r for r in floors if r is not None]
if okf:
    print(f"floor, median of {len(okf)}: window shown {median(okf, 'mapped'):.0f} ms; resident 5 s after: "
          f"{median(okf, 'rss'):.0f} MB, {median(okf, 'threads'):.0f} threads: {okf[-1]['names']}")
    if ok:
        print(f"above the floor: login ready - floor window {median(ok, 'ready') - median(okf, 'mapped'):.0f} ms, "
              f"resident {median(ok, 'rss') - median(okf, 'rss'):.0f} MB")
for windows in (1, 4):
    fl = run_floor("quick", os.path.join(release, "content", "skins", "table"), str(windows))
    print(f"floor, {windows} Qt Quick table window(s) with the table skin's pictures: " +
          ("no window" if fl is None else f"{fl['rss']:.0f} MB resident, {fl['threads']} threads: {fl['names']}"),
          flush=True)
if peer:
    okp = [r for r in theirs if r is not None]
    print(f"peer, median of {len(okp)}: main window {median(okp, 'mapped'):.0f} ms; resident 5 s after: "
          f"{median(okp, 'rss'):.0f} MB, {median(okp, 'threads'):.0f} threads")
    if ok and okp:
        print(f"ratio ours/peer: login ready / main window {median(ok, 'ready') / median(okp, 'mapped'):.2f}, "
              f"first window / main window {median(ok, 'mapped') / median(okp, 'mapped'):.2f}, "
              f"resident {median(ok, 'rss') / median(okp, 'rss'):.2f}")
watch.stop()

# Logged in through the local room, with the lobby and then one and four tables open: the client
# driven by the input driver. The lobby's places are the default skin's: the Hold'em tab lists the
# room's tables by name, a row is selected and opened by the go-to button.
ROW_Y = [234, 254, 274, 294]
steps = ["click 40101", "type 1004 in 1005 bench", "type 1005 in 1005 bench-password",
         "click 3 in 1005", "gone 1005", f"wait {LOBBY_LOGOUT}", "sleep 5000", "sleep 4001",
         f"click {LOBBY_LOGOUT} window at 80 74", "sleep 3000"]
for n, y in enumerate(ROW_Y):
    steps += [f"click {LOBBY_LOGOUT} window at 80 {y}", "sleep 300", "click 10808", "wait 11612", "sleep 5000"]
    if n == 0 or n == len(ROW_Y) - 1:
        steps.append(f"sleep {4002 + n}")
steps.append(f"grab {LOBBY_LOGOUT} {run}/lobby.png")
steps.append(f"grab 11612 {run}/table.png")
report, env = driver_env(steps, "tables")
proc = subprocess.Popen([client, "-s=" + token()], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
labels = {"sleep 4001": "logged in, lobby", "sleep 4002": "lobby + 1 table", f"sleep {4002 + len(ROW_Y) - 1}":
          f"lobby + {len(ROW_Y)} tables"}
seen = set()
until = now_ms() + 300000
last = ""
while proc.poll() is None and now_ms() < until:
    try:
        with open(report) as f:
            lines = f.read().splitlines()
    except OSError:
        lines = []
    if lines:
        last = lines[-1]
    # Measured while the driver sleeps in a labelled step: every step before it is done.
    for i, line in enumerate(steps):
        if line in labels and line not in seen:
            done = [l for l in lines if l.startswith("ok ")]
            if len(done) == i:
                seen.add(line)
                rss, total, threads, kids = memory(proc.pid)
                print(f"{labels[line]}: {rss:.0f} MB resident ({total:.0f} MB with {kids} child processes), "
                      f"{threads} threads ({tree_threads(proc.pid)} with child processes): {thread_names(proc.pid)}",
                      flush=True)
                print(f"  processes: {tree_listing(proc.pid)}", flush=True)
    if last == "end" or (last and not last.startswith("ok ") and not last.startswith("walk ")):
        break
    time.sleep(0.1)
if last != "end":
    print(f"the drive stopped at: {last}")
stop(proc)
PY
