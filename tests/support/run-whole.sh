#!/usr/bin/env bash
# Runs each test program of a test build whole, all its tests in one process, from the run
# directory ctest uses for it. ctest gives every test a fresh process; this run catches the
# test that leaves a global changed and so breaks a later one. The programs run one after
# another: some read back the shared display.
# Each test has WHOLE_TEST_LIMIT seconds (300): a test that hangs ends its program, with every
# process it started, and is named, instead of holding the run until CI's own limit.
# Usage: tests/support/run-whole.sh BUILD PROGRAM...
# tests/support/run-whole-test.sh tests this script.
set -u
build=$(cd "$1" && pwd) || exit 2
shift
[ $# -ne 0 ] || { echo "FAILED: no test program named"; exit 1; }
limit=${WHOLE_TEST_LIMIT:-300}
started='^\[ RUN      \] '

# Runs the program in a process group of its own, writing to the log, and watches the log's
# "[ RUN ]" lines: when one stays the last for longer than the limit, the group is killed and
# the test named. The program's status, 124 when it was killed for a hang.
watch() {
  local run=$1 binary=$2 log=$3
  # Job control gives the program a process group of its own, numbered by its pid.
  set -m
  (cd "$run" && exec "$binary") >"$log" 2>&1 &
  set +m
  local pid=$! seen=-1 since=$SECONDS count
  while kill -0 "$pid" 2>/dev/null; do
    count=$(grep -c "$started" "$log")
    if [ "$count" != "$seen" ]; then
      seen=$count since=$SECONDS
    elif [ $((SECONDS - since)) -gt "$limit" ]; then
      local test
      test=$(grep "$started" "$log" | tail -n 1 | sed "s/$started//")
      echo "TIMED OUT: ${test:-before its first test} ran for more than $limit s"
      kill -KILL -- "-$pid" 2>/dev/null
      wait "$pid"
      return 124
    fi
    sleep 1
  done
  wait "$pid"
}

failed=()
for program in "$@"; do
  case $program in
    lockdown_tests) binary=$build/tests/lockdown/$program run=$build/run-lockdown ;;
    *) binary=$build/tests/$program run=$build/run ;;
  esac
  echo "== $program, whole in one process"
  # The whole output is kept: a program that ends before its summary is then seen to end in
  # the test it was running.
  log=$build/whole-$program.log
  watch "$run" "$binary" "$log"
  status=$?
  if [ $status -ne 0 ]; then
    echo "FAILED: $program ended with status $status; the end of $log:"
    tail -n 40 "$log"
    failed+=("$program")
  else
    grep -E '^\[(==========|  PASSED  )\]' "$log" | tail -n 2
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "FAILED whole in one process: ${failed[*]}"
  exit 1
fi
echo "every program passed whole in one process: $*"
