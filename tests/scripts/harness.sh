# The script checks' shared frame, sourced: a scratch folder $work removed at exit, fail <text> to
# count and print a failed case, finish <what passed> to end with the count or the pass line.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
  fi
  echo "$1"
}
