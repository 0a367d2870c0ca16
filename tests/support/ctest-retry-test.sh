#!/usr/bin/env bash
# The test gate's retry script against the real ctest, on small test projects written here: a
# run passes only when every test ran and passed, or when every failure was a display test that
# then passed on its retry.
# Usage: tests/support/ctest-retry-test.sh [SCRIPT]
set -u
script=${1:-$(cd "$(dirname "$0")" && pwd)/ctest-retry.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A project of the named tests, each "NAME LABEL COMMAND": fails once, then passes ("flaky");
# fails, then kills ctest on its retry ("dies-on-retry"); or a plain command.
project() {
  local dir=$1
  shift
  mkdir -p "$dir"
  : > "$dir/CTestTestfile.cmake"
  local name label kind
  for test in "$@"; do
    read -r name label kind <<< "$test"
    case $kind in
      pass) command='"true"' ;;
      fail) command='"false"' ;;
      # Killed, ctest writes no list of failed tests.
      kill-ctest) command='"sh" "-c" "kill -9 $PPID"' ;;
      flaky) command="\"sh\" \"-c\" \"[ -e $dir/$name.ran ] || { touch $dir/$name.ran; exit 1; }\"" ;;
      dies-on-retry)
        command="\"sh\" \"-c\" \"[ -e $dir/$name.ran ] && kill -9 \$PPID; touch $dir/$name.ran; exit 1\"" ;;
    esac
    echo "add_test($name $command)" >> "$dir/CTestTestfile.cmake"
    [ "$label" = - ] || echo "set_tests_properties($name PROPERTIES LABELS $label)" >> "$dir/CTestTestfile.cmake"
  done
}

# expect CASE WANTED-STATUS(pass|fail) EXPECTED-LINE|- CTEST-ARGS -- TESTS...
expect() {
  local name=$1 wanted=$2 line=$3
  shift 3
  local args=()
  while [ "$1" != -- ]; do args+=("$1"); shift; done
  shift
  local dir=$work/${name// /-}
  project "$dir" "$@"
  local output status
  output=$("$script" "$dir" "${args[@]}" 2>&1)
  status=$?
  local got=pass
  [ $status -eq 0 ] || got=fail
  if [ $got != "$wanted" ]; then
    echo "WRONG: $name: the run should $wanted, it ended with status $status"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  elif [ "$line" != - ] && ! grep -qxF "$line" <<< "$output"; then
    echo "WRONG: $name: no line \"$line\""
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok: $name ($wanted)"
  fi
}

expect "every test passes" pass - -- "A - pass" "B display pass"
expect "no test matches" fail - -R NoSuchTest --no-tests=error -- "A - pass"
expect "ctest dies before writing its failed-test list" fail - -- "A - pass" "B - kill-ctest"
expect "a test outside the display fails" fail "FAILED (not retried, not a display test): B" \
  -- "A display pass" "B screenless fail"
expect "a display test passes on its retry" pass "PASSED ON RETRY: B" -- "A - pass" "B display flaky"
expect "a display test fails on its retry" fail "RETRY FAILED: B" -- "A - pass" "B display fail"
expect "ctest dies on the retry" fail - -- "A - pass" "B display dies-on-retry"
expect "a display test passes on its retry beside another failure" fail \
  "FAILED (not retried, not a display test): C" -- "B display flaky" "C - fail"

[ $failures -eq 0 ] || { echo "$failures case(s) wrong"; exit 1; }
echo "every case right"
