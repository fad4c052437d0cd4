#!/usr/bin/env bash
# Fuzzes the decoders of outside input with libFuzzer: installs clang and libFuzzer when missing,
# builds the clang "fuzz" preset in build/fuzz, then runs each target for the given seconds,
# starting from its seeds, its committed regression inputs and the corpus of earlier runs.
#
#     scripts/fuzz.sh <seconds per target> [target ...]
#
# ZAD_FUZZ_PARALLEL (default 2) targets run at once. A finding (crash, sanitizer report, hang over
# 10 s, memory over 2 GB, a record that does not write back what it read) is kept in
# build/fuzz/findings/<target>/; copy it into fuzz/regressions/<target>/ with its fix.
set -euo pipefail
source "$(dirname "$0")/env.sh"

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 <seconds per target> [target ...]" >&2
  exit 2
fi
seconds="$1"
shift

"$root/scripts/install-deps.sh" fuzz
build="$root/build/fuzz"
(cd "$root" && cmake --preset fuzz >/dev/null)
cmake --build "$build" --target zad_fuzzers -j "$jobs"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for program in "$build"/fuzz/zad_fuzz_*; do
    name="$(basename "$program")"
    [ "$name" = zad_fuzz_seeds ] && continue
    targets+=("${name#zad_fuzz_}")
  done
fi

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp"
export QT_QPA_PLATFORM=offscreen

run_target() {
  local name="$1"
  local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/logs/$name.log"
  mkdir -p "$corpus" "$findings" "$build/logs"
  local inputs=("$corpus" "$build/fuzz/seeds/$name")
  [ -d "$root/fuzz/regressions/$name" ] && inputs+=("$root/fuzz/regressions/$name")
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$findings/")
  case "$name" in
    xml | mini_config | converters | rule_records) options+=(-dict="$root/fuzz/dictionaries/xml.dict") ;;
  esac
  # New inputs go to the first folder, the corpus; seeds and regressions are only read.
  "$build/fuzz/zad_fuzz_$name" "${options[@]}" "${inputs[@]}" >"$log" 2>&1
}

parallel="${ZAD_FUZZ_PARALLEL:-2}"
declare -A status
running=()
for name in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/zad_fuzz_$name" ]; then
    echo "no fuzz target '$name'" >&2
    exit 2
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
    wait -n || true
  done
  echo "fuzzing $name for $seconds s"
  ( set +e; run_target "$name"; echo $? >"$build/logs/$name.status" ) &
done
wait

failed=0
printf '%-14s %12s %8s %8s %8s  %s\n' target executions cov ft corpus result
for name in "${targets[@]}"; do
  log="$build/logs/$name.log"
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}')"
  last="$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1)"
  cov="$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$last")"
  ft="$(sed -n 's/.*ft: \([0-9]*\).*/\1/p' <<<"$last")"
  corpus="$(ls "$build/corpus/$name" | wc -l)"
  result=ok
  if [ "$(cat "$build/logs/$name.status")" != 0 ]; then
    result="FINDING: see $log and $build/findings/$name/"
    failed=1
  fi
  printf '%-14s %12s %8s %8s %8s  %s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "$result"
done
exit $failed
