"""A process tree as /proc shows it, for the benches that measure the client with all of its
child processes (scripts/bench-startup.sh, scripts/bench-tables.sh)."""

import os
import time


def now_ms():
    return time.monotonic_ns() / 1e6


def children(pid):
    """The processes whose parent is pid."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            if int(fields[1]) == pid:
                found.append(int(entry))
        except (OSError, IndexError, ValueError):
            pass
    return found


def tree(pid):
    """pid and every process below it."""
    todo, seen = [pid], []
    while todo:
        p = todo.pop()
        seen.append(p)
        todo.extend(children(p))
    return seen


def status_value(pid, key):
    """A number of /proc/<pid>/status ("VmRSS" in kB, "Threads"); 0 when the process is gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0
