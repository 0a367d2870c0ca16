#!/usr/bin/env bash
# Runs each test program of a test build whole, all its tests in one process, from the run
# directory ctest uses for it. ctest gives every test a fresh process; this run catches the
# test that leaves a global changed and so breaks a later one. The programs run one after
# another: some read back the shared display.
# Usage: tests/support/run-whole.sh BUILD PROGRAM...
set -u
build=$(cd "$1" && pwd) || exit 2
shift
[ $# -ne 0 ] || { echo "FAILED: no test program named"; exit 1; }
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
  (cd "$run" && "$binary") >"$log" 2>&1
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
