# Shared build settings, sourced by the other scripts.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${ZAD_JOBS:-$(nproc)}"
# The compiler cache lives outside the checkout, so a fresh clone reuses it.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"
# A hit of a compilation on a precompiled header hashes that header (100 to 180 MB) first: half a
# second each, a minute and more of a warm build. The inode cache keeps each file's hash while the
# file is unchanged, so the header is hashed once.
export CCACHE_INODECACHE="${CCACHE_INODECACHE:-true}"

# The address sanitizer's settings the suite runs under (test.sh, soak.sh; play.sh's default).
# intercept_tls_get_addr=0: this compiler's sanitizer runtime takes a thread-local block that
# happens to start 16 bytes past a 4096 boundary for an old glibc's block with a header before it,
# reads that "header" as the block's place and size, and the leak check's scan of it then faults
# at exit ("Tracer caught signal 11", a program whose every test passed reported as failed). Off,
# the check no longer scans the dynamically loaded libraries' thread-local blocks; everything else
# it checks as before.
zad_suite_asan_options="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:intercept_tls_get_addr=0"

# One shuffled test order per run (cmake/Project.cmake): a new seed unless the caller chose one in
# GTEST_RANDOM_SEED, which GoogleTest reads in every test program (1 to 99999).
zad_pick_test_seed() {
  export GTEST_RANDOM_SEED="${GTEST_RANDOM_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}"
  echo "test order: shuffled with seed $GTEST_RANDOM_SEED (GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED repeats it)"
}

# Compilations that hit and missed the compiler cache so far ("hits misses"): a phase's rate is the
# difference across it, so builds that share the cache meanwhile keep their counters.
zad_ccache_counts() {
  if command -v ccache >/dev/null; then
    ccache --print-stats | awk '
      $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { h += $2 }
      $1 == "cache_miss" { m += $2 }
      END { print h + 0, m + 0 }'
  else
    echo 0 0
  fi
}

# zad_ccache_rate "<hits misses before>" "<hits misses after>": the hit rate between two counts.
zad_ccache_rate() {
  local h0 m0 h1 m1
  read -r h0 m0 <<<"$1"
  read -r h1 m1 <<<"$2"
  awk -v h=$((h1 - h0)) -v m=$((m1 - m0)) 'BEGIN {
    n = h + m
    if (n == 0) print "ccache: no compilations"
    else printf "ccache: %d of %d compilations hit (%.1f %%)\n", h, n, 100 * h / n }'
}

# zad_phase <name> <start seconds>: prints a phase's time and adds it to ZAD_PHASE_LOG when set,
# where scripts/test.sh collects the phases of both trees for its summary.
zad_phase() {
  local line
  line=$(printf '%-14s %6d s' "$1" $(( $(date +%s) - $2 )))
  echo "phase $line"
  if [ -n "${ZAD_PHASE_LOG:-}" ]; then echo "$line" >>"$ZAD_PHASE_LOG"; fi
}

# zad_disk <tree>: the tree's size on disk and what is left free beside it, for the run's summary
# (a full disk stops a build halfway, so each run shows how close it came).
zad_disk() {
  local line
  line=$(printf '%-14s %s, %s free' "disk ${1##*/}" "$(du -sh "$1" 2>/dev/null | cut -f1)" \
    "$(df -h --output=avail "$1" 2>/dev/null | tail -1 | tr -d ' ')")
  echo "$line"
  if [ -n "${ZAD_PHASE_LOG:-}" ]; then echo "$line" >>"$ZAD_PHASE_LOG"; fi
}

# zad_web_home <run folder> <authority certificate>: the web engine of a client run trusts its own
# certificate store alone, so the run gets a home of its own (HOME is set to it; the player's
# settings stay where XDG_CONFIG_HOME says) whose store (NSS) holds that authority and nothing
# else. The engine refuses to start sandboxed as root, and only then runs without it.
zad_web_home() {
  local web_home="$1/web-home"
  local nssdb="$web_home/.pki/nssdb"
  mkdir -p "$nssdb"
  chmod 700 "$web_home"
  if [ ! -f "$nssdb/cert9.db" ]; then
    certutil -N -d "sql:$nssdb" --empty-password
  fi
  certutil -A -d "sql:$nssdb" -n vantor-run-authority -t "C,," -i "$2"
  export XDG_CONFIG_HOME="${XDG_CONFIG_HOME:-$HOME/.config}"
  export HOME="$web_home"
  if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:+$QTWEBENGINE_CHROMIUM_FLAGS }--no-sandbox --disable-gpu"
  fi
}

# zad_start_session_bus <run folder> <log>: a session bus of the run's own, as a desktop session
# has, at <run folder>/bus; adds the daemon to "pids" and exports DBUS_SESSION_BUS_ADDRESS. Without
# one, the client's toolkit launches a bus itself from a child it forks off its threads, and a child
# of the sanitized client can lock up before it runs anything (its allocator's lock taken by another
# thread at the fork), which held the client's start at its first menu for good.
zad_start_session_bus() {
  local run="$1" log="$2" address="" _
  exec 8<> <(:)
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$run/bus" --print-address=8 >"$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 50); do
    read -r -t 0.1 address <&8 || true
    [ -n "$address" ] && break
  done
  exec 8<&-
  if [ -z "$address" ]; then
    echo "The session bus did not start (see $log)." >&2
    return 1
  fi
  export DBUS_SESSION_BUS_ADDRESS="$address"
}

# The processes a script started (Xvfb, the room, the client), held in the array "pids" and
# stopped by their ids on the way out (`trap zad_stop_started EXIT`); one held still (SIGSTOP) is
# let go first so that it can end.
zad_stop_started() {
  local pid
  for pid in "${pids[@]}"; do
    kill -CONT "$pid" 2>/dev/null || true
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}

# Starts Xvfb at 1920x1080 on the first free display (its log in <run folder>/xvfb.log), adds it
# to "pids" and exports DISPLAY; fails, saying so, when no server comes up within ten seconds.
zad_start_xvfb() {
  local run="$1" display="" _
  exec 9<> <(:)
  Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp >"$run/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    read -r -t 0.1 display <&9 || true
    [ -n "$display" ] && break
  done
  if [ -z "$display" ]; then
    echo "Xvfb did not start (see $run/xvfb.log)." >&2
    return 1
  fi
  export DISPLAY=":$display"
}
