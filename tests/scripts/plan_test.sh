#!/usr/bin/env bash
# The planning arithmetic of scripts/plan.sh: job counts from cores and memory, the memory a
# cgroup leaves, the projected seconds of a cold run from a figures file, and the printed plan.
set -uo pipefail
plan="$(cd "$(dirname "$0")/../../scripts" && pwd)/plan.sh"
# shellcheck source=../../scripts/plan.sh
source "$plan"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {
  local what="$1" want="$2" got="$3"
  if [ "$got" != "$want" ]; then
    echo "FAIL $what: want \"$want\", got \"$got\""
    failures=$((failures + 1))
  fi
}

# Jobs: cores, megabytes free, megabytes a job -> jobs.
while read -r cores free per_job want; do
  expect "zad_plan_jobs $cores $free $per_job" "$want" "$(zad_plan_jobs "$cores" "$free" "$per_job")"
done <<'EOF'
15 23000 2048 11
2 23000 2048 2
15 3000 2048 1
15 1000 2048 1
15 0 1024 1
4 8192 2048 4
8 5000 0 8
EOF

# Memory: what the system has available, cut to what the cgroup's limit leaves.
printf 'MemTotal:       24678400 kB\nMemAvailable:   10485760 kB\n' >"$work/meminfo"
mkdir -p "$work/none" "$work/v2/run" "$work/v1/memory" "$work/full/run"
printf '4294967296\n' >"$work/v2/run/memory.max"
printf '1073741824\n' >"$work/v2/run/memory.current"
printf '9223372036854771712\n' >"$work/v1/memory/memory.limit_in_bytes"
printf '1073741824\n' >"$work/v1/memory/memory.usage_in_bytes"
printf 'max\n' >"$work/full/run/memory.max"
printf '1073741824\n' >"$work/full/run/memory.current"
expect "memory without a cgroup" 10240 "$(zad_plan_memory_mb "$work/meminfo" "$work/none" /run)"
expect "memory under a cgroup v2 limit" 3072 "$(zad_plan_memory_mb "$work/meminfo" "$work/v2" /run)"
expect "memory under no cgroup v1 limit" 10240 "$(zad_plan_memory_mb "$work/meminfo" "$work/v1" /run)"
expect "memory under a cgroup v2 \"max\"" 10240 "$(zad_plan_memory_mb "$work/meminfo" "$work/full" /run)"
printf '2147483648\n' >"$work/v2/run/memory.current"
printf '1073741824\n' >"$work/v2/run/memory.max"
expect "memory over the cgroup's limit" 0 "$(zad_plan_memory_mb "$work/meminfo" "$work/v2" /run)"
expect "memory without a meminfo" 0 "$(zad_plan_memory_mb "$work/missing" "$work/none" /run)"

# Projected seconds: both configures, then each sum shared by its jobs, rounded up.
cat >"$work/figures.txt" <<'EOF'
# a comment
configure_seconds 20
build_seconds 15772
test_seconds 5256
tsan_configure_seconds 10
tsan_build_seconds 2550
tsan_test_seconds 420
EOF
while read -r build_jobs test_jobs want; do
  expect "zad_plan_seconds $build_jobs $test_jobs" "$want" \
    "$(zad_plan_seconds "$build_jobs" "$test_jobs" "$work/figures.txt")"
done <<'EOF'
15 15 1631
2 2 12029
1 1 24028
3 7 6949
EOF
grep -v '^tsan_build_seconds' "$work/figures.txt" >"$work/short.txt"
message=$(zad_plan_seconds 2 2 "$work/short.txt" 2>&1)
expect "a missing figure fails" 1 "$(zad_plan_seconds 2 2 "$work/short.txt" >/dev/null 2>&1; echo $?)"
expect "a missing figure is named" "plan: no figure \"tsan_build_seconds\" in $work/short.txt" "$message"

while read -r seconds want; do
  expect "zad_plan_duration $seconds" "$want" "$(zad_plan_duration "$seconds")"
done <<'EOF'
0 0 min
59 1 min
3540 59 min
3541 1 h 00 min
12029 3 h 21 min
EOF

# The plan of the machine it runs on: one core under taskset is one job of each kind, and ZAD_JOBS
# is both counts.
line=$(env -u ZAD_JOBS taskset -c 0 bash "$plan")
expect "the plan on one core" "plan: cores 1" "${line%%,*}"
case "$line" in
  *"build -j 1, tests -j 1;"*) ;;
  *) expect "the jobs on one core" "build -j 1, tests -j 1" "$line" ;;
esac
line=$(ZAD_JOBS=3 bash "$plan")
case "$line" in
  *"build -j 3, tests -j 3;"*) ;;
  *) expect "the jobs ZAD_JOBS sets" "build -j 3, tests -j 3" "$line" ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "plan arithmetic: all cases passed"
