#!/usr/bin/env bash
# The program-limit check (test_limits_test.sh) on small test trees of its own: it passes a tree
# whose limits lie under the time-outs, fails one where a limit reaches its time-out or none is
# given, reads the last of several limits, and leaves the tree's own CTest log as it was (the check
# runs inside the suite, whose failure and slowest-test reports are read from that log).
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/test_limits_test.sh"
# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"

# tree <name> <environment of test a> <environment of test b in a subfolder>: a tree of two
# tests with 60 s time-outs, as CMake writes them, and a log left by an earlier run.
tree() {
  local dir="$work/$1"
  mkdir -p "$dir/sub" "$dir/Testing/Temporary"
  {
    echo 'add_test([=[a]=] "/bin/true")'
    echo "set_tests_properties([=[a]=] PROPERTIES TIMEOUT \"60\" ENVIRONMENT \"$2\")"
    echo 'subdirs("sub")'
  } >"$dir/CTestTestfile.cmake"
  {
    echo 'add_test([=[b]=] "/bin/true")'
    echo "set_tests_properties([=[b]=] PROPERTIES TIMEOUT \"60\" ENVIRONMENT \"$3\")"
  } >"$dir/sub/CTestTestfile.cmake"
  printf 'the suite run that is going on\n' >"$dir/Testing/Temporary/LastTest.log"
}

# Case, want status, environment of a, of b, a text the output must hold.
while IFS='|' read -r name want a b text; do
  tree "$name" "$a" "$b"
  output=$(bash "$check" "$work/$name" 2>&1)
  status=$?
  [ "$status" -eq "$want" ] || fail "$name: status $status, want $want; output: $output"
  if [ -n "$text" ] && [[ "$output" != *"$text"* ]]; then
    fail "$name: output lacks \"$text\": $output"
  fi
  log=$(cat "$work/$name/Testing/Temporary/LastTest.log")
  [ "$log" = "the suite run that is going on" ] || fail "$name: the tree's LastTest.log was replaced: $log"
done <<'EOF'
under|0|ZAD_TEST_PROGRAM_SECONDS=30|X=1;ZAD_TEST_PROGRAM_SECONDS=59|
at-time-out|1|ZAD_TEST_PROGRAM_SECONDS=30|ZAD_TEST_PROGRAM_SECONDS=60|b: program limit 60 s, CTest time-out 60 s
over-in-root|1|ZAD_TEST_PROGRAM_SECONDS=90|ZAD_TEST_PROGRAM_SECONDS=30|a: program limit 90 s, CTest time-out 60 s
last-one-read|0|ZAD_TEST_PROGRAM_SECONDS=870;ZAD_TEST_PROGRAM_SECONDS=30|ZAD_TEST_PROGRAM_SECONDS=30|
last-one-over|1|ZAD_TEST_PROGRAM_SECONDS=30;ZAD_TEST_PROGRAM_SECONDS=870|ZAD_TEST_PROGRAM_SECONDS=30|a: program limit 870 s
zero|1|ZAD_TEST_PROGRAM_SECONDS=0|ZAD_TEST_PROGRAM_SECONDS=30|a: program limit 0 s
none|1|X=1|X=2|no test gives its program a limit
EOF

finish "all cases passed"
