#!/usr/bin/env bash
# Plans a run of scripts/test.sh for the machine it is on: how many build and CTest jobs the cores it
# may use (nproc follows taskset and the cgroup's CPU set) and the memory free to it (the cgroup's
# limit too) allow, and how long a cold run (a clean clone, an empty compiler cache) takes here,
# from the project's own figures in scripts/run-figures.txt.
#   scripts/plan.sh          # prints the plan
#   source scripts/plan.sh   # defines the functions; zad_plan sets build_jobs and test_jobs
# ZAD_JOBS, when set, is both job counts, as before.

zad_plan_figures="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/run-figures.txt"

# zad_plan_figure <name> [file]: a figure of scripts/run-figures.txt; fails, naming it, when absent.
zad_plan_figure() {
  local file="${2:-$zad_plan_figures}" value
  value=$(awk -v name="$1" '$1 == name && $2 ~ /^[0-9]+$/ { print $2; exit }' "$file" 2>/dev/null || true)
  if [ -z "$value" ]; then
    echo "plan: no figure \"$1\" in $file" >&2
    return 1
  fi
  echo "$value"
}

# zad_plan_memory_mb [meminfo] [cgroup root] [group]: megabytes free to this run, the smaller of
# what the system has available and what is left under the limit of this process's memory cgroup,
# when it has one (version 2: memory.max of its own group, by default the one /proc/self/cgroup
# names; version 1: the memory controller's group).
zad_plan_memory_mb() {
  local meminfo="${1:-/proc/meminfo}" root="${2:-/sys/fs/cgroup}" group free limit="" used=""
  group="${3-$(awk -F: '$1 == "0" { print $3; exit }' /proc/self/cgroup 2>/dev/null || true)}"
  free=$(awk '$1 == "MemAvailable:" { print int($2 / 1024); exit }' "$meminfo" 2>/dev/null || true)
  free="${free:-0}"
  local v2="$root${group%/}" v1="$root/memory"
  if [ -r "$v2/memory.max" ] && [ -r "$v2/memory.current" ]; then
    limit=$(cat "$v2/memory.max")
    used=$(cat "$v2/memory.current")
  elif [ -r "$v1/memory.limit_in_bytes" ] && [ -r "$v1/memory.usage_in_bytes" ]; then
    limit=$(cat "$v1/memory.limit_in_bytes")
    used=$(cat "$v1/memory.usage_in_bytes")
  fi
  if [[ "$limit" =~ ^[0-9]{1,18}$ && "$used" =~ ^[0-9]{1,18}$ ]]; then
    limit=$(( limit > used ? (limit - used) / 1048576 : 0 ))
    if [ "$limit" -lt "$free" ]; then free="$limit"; fi
  fi
  echo "$free"
}

# zad_plan_jobs <cores> <free megabytes> <megabytes a job>: as many jobs as cores, fewer when the
# memory holds fewer, and one at the least.
zad_plan_jobs() {
  local cores="$1" free="$2" per_job="$3" jobs
  jobs=$(( per_job > 0 ? free / per_job : cores ))
  if [ "$jobs" -gt "$cores" ]; then jobs="$cores"; fi
  if [ "$jobs" -lt 1 ]; then jobs=1; fi
  echo "$jobs"
}

# zad_plan_seconds <build jobs> <test jobs> [figures file]: a cold run's projected seconds: the two
# configures, each tree's summed build seconds shared by the build jobs and its summed test
# seconds by the test jobs (each rounded up).
zad_plan_seconds() {
  local build_jobs="$1" test_jobs="$2" file="${3:-$zad_plan_figures}" name total=0 value
  for name in configure_seconds tsan_configure_seconds; do
    value=$(zad_plan_figure "$name" "$file") || return 1
    total=$(( total + value ))
  done
  for name in build_seconds tsan_build_seconds; do
    value=$(zad_plan_figure "$name" "$file") || return 1
    total=$(( total + (value + build_jobs - 1) / build_jobs ))
  done
  for name in test_seconds tsan_test_seconds; do
    value=$(zad_plan_figure "$name" "$file") || return 1
    total=$(( total + (value + test_jobs - 1) / test_jobs ))
  done
  echo "$total"
}

# zad_plan_duration <seconds>: "1 h 05 min", or "12 min" under an hour (whole minutes, rounded up).
zad_plan_duration() {
  local minutes=$(( ($1 + 59) / 60 ))
  if [ "$minutes" -ge 60 ]; then
    printf '%d h %02d min\n' $(( minutes / 60 )) $(( minutes % 60 ))
  else
    printf '%d min\n' "$minutes"
  fi
}

# zad_plan: sets build_jobs and test_jobs for this machine and prints the plan in one line.
zad_plan() {
  local cores free build_mb test_mb seconds
  cores=$(nproc)
  free=$(zad_plan_memory_mb /proc/meminfo /sys/fs/cgroup)
  build_mb=$(zad_plan_figure build_job_megabytes) || return 1
  test_mb=$(zad_plan_figure test_job_megabytes) || return 1
  if [ -n "${ZAD_JOBS:-}" ]; then
    build_jobs="$ZAD_JOBS"
    test_jobs="$ZAD_JOBS"
  else
    build_jobs=$(zad_plan_jobs "$cores" "$free" "$build_mb")
    test_jobs=$(zad_plan_jobs "$cores" "$free" "$test_mb")
  fi
  seconds=$(zad_plan_seconds "$build_jobs" "$test_jobs") || return 1
  echo "plan: cores $cores, memory free $(( free / 1024 )) GB: build -j $build_jobs, tests -j $test_jobs;" \
       "a cold run takes about $(zad_plan_duration "$seconds") here (scripts/run-figures.txt)"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  zad_plan
fi
