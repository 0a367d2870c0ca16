#!/usr/bin/env bash
# The whole-program runs against small test programs written here: each test has its own time
# limit, not the program, and a test that hangs ends its program and every process it started,
# and is named.
# Usage: tests/support/run-whole-test.sh [SCRIPT]
set -u
script=${1:-$(cd "$(dirname "$0")" && pwd)/run-whole.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
limit=5

# A test program as GoogleTest prints: each word of the script is a test of a second ("quick"),
# or one that starts a child and then hangs with it ("hang"); "hang-first" hangs before any.
program() {
  local build=$1
  shift
  mkdir -p "$build/run" "$build/tests"
  {
    echo '#!/usr/bin/env bash'
    for step in "$@"; do
      case $step in
        quick) echo 'echo "[ RUN      ] Suite.Quick$((++n))"; sleep 1; echo "[       OK ] Suite.Quick$n"' ;;
        hang) echo 'echo "[ RUN      ] Suite.Hangs"; sleep 1000 & echo $! > hung.pid; wait' ;;
        hang-first) echo 'sleep 1000 & echo $! > hung.pid; wait' ;;
      esac
    done
    echo 'echo "[==========] $n tests ran."; echo "[  PASSED  ] $n tests."'
  } > "$build/tests/fake_tests"
  chmod +x "$build/tests/fake_tests"
}

# Whether the hung test's child runs on, given a while to be gone (a killed process is reaped
# by the system a moment later).
childRunsOn() {
  local pidFile=$1/run/hung.pid
  [ -e "$pidFile" ] || return 1
  local pid deadline=$((SECONDS + 30))
  pid=$(cat "$pidFile")
  while [ $SECONDS -lt $deadline ]; do
    [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = S ] || return 1
    sleep 0.1
  done
  kill "$pid"
  return 0
}

# expect CASE WANTED-STATUS(pass|fail) EXPECTED-LINE|- STEPS...
expect() {
  local name=$1 wanted=$2 line=$3
  shift 3
  local build=$work/${name// /-}
  program "$build" "$@"
  local output status
  # The old script, without limits, would hold the run here for good.
  output=$(WHOLE_TEST_LIMIT=$limit timeout 120 "$script" "$build" fake_tests 2>&1)
  status=$?
  local got=pass
  [ $status -eq 0 ] || got=fail
  if [ $status -eq 124 ]; then
    echo "WRONG: $name: still running after 120 s"
    failures=$((failures + 1))
  elif [ $got != "$wanted" ]; then
    echo "WRONG: $name: the run should $wanted, it ended with status $status"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  elif [ "$line" != - ] && ! grep -qxF "$line" <<< "$output"; then
    echo "WRONG: $name: no line \"$line\""
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  elif childRunsOn "$build"; then
    echo "WRONG: $name: the hung test's child still runs"
    failures=$((failures + 1))
  else
    echo "ok: $name ($wanted)"
  fi
}

expect "tests together longer than the limit" pass \
  "every program passed whole in one process: fake_tests" quick quick quick quick quick quick quick
expect "a hang in the second test" fail \
  "TIMED OUT: Suite.Hangs ran for more than $limit s" quick hang quick
expect "a hang before the first test" fail \
  "TIMED OUT: before its first test ran for more than $limit s" hang-first quick

[ $failures -eq 0 ] || { echo "$failures case(s) wrong"; exit 1; }
echo "every case right"
