#!/usr/bin/env bash
# Runs the ctest suite of a test build once, then runs again only the failed tests labelled
# "display", a label given only for a cause HACKING.md names (today none: no test carries
# it). Every retried test is named, with how its retry ended, so
# a test that fails now and then stays in sight. The run passes only when ctest passed, or when every
# failure ctest listed was a display test that passed on its retry: any other end of ctest (no
# test found, ctest itself dying before it listed the failed tests, a failed retry) fails it.
# Usage: tests/support/ctest-retry.sh BUILD [CTEST ARGUMENTS...]
# tests/support/ctest-retry-test.sh tests this script.
set -u
build=$1
shift
cd "$build" || exit 2
failedLog=Testing/Temporary/LastTestsFailed.log
# ctest's status when tests failed (and when no test was found, which lists no failure).
testsFailed=8

rm -f "$failedLog"
ctest --output-on-failure "$@"
status=$?
[ $status -eq 0 ] && exit 0
if [ $status -ne $testsFailed ] || [ ! -s "$failedLog" ]; then
  echo "FAILED: ctest ended with status $status and listed no failed test to retry"
  exit 1
fi

# Failed tests as "number:name"; the numbers of the tests labelled "display".
mapfile -t failed < "$failedLog"
displayList=$(ctest -N -L '^display$') || { echo "FAILED: ctest could not list the display tests"; exit 1; }
display=" $(sed -n 's/^ *Test *#\([0-9]*\):.*/\1/p' <<< "$displayList" | tr '\n' ' ') "

retry=()
status=0
for entry in "${failed[@]}"; do
  number=${entry%%:*}
  if [[ $display == *" $number "* ]]; then
    retry+=("$number")
  else
    echo "FAILED (not retried, not a display test): ${entry#*:}"
    status=1
  fi
done
[ ${#retry[@]} -eq 0 ] && exit $status

echo "Retrying ${#retry[@]} failed display test(s):"
rm -f "$failedLog"
# -I with a zero range runs exactly the listed test numbers.
ctest --output-on-failure "$@" -I "0,0,0,$(IFS=,; echo "${retry[*]}")"
retryStatus=$?
if [ $retryStatus -ne 0 ] && [ ! -s "$failedLog" ]; then
  echo "RETRY FAILED: ctest ended with status $retryStatus and listed no failed test"
  exit 1
fi
for entry in "${failed[@]}"; do
  number=${entry%%:*}
  [[ " ${retry[*]} " == *" $number "* ]] || continue
  if [ $retryStatus -ne 0 ] && grep -q "^$number:" "$failedLog"; then
    echo "RETRY FAILED: ${entry#*:}"
    status=1
  else
    echo "PASSED ON RETRY: ${entry#*:}"
  fi
done
# A retry that failed without naming a retried test still fails the run.
[ $retryStatus -eq 0 ] || status=1
exit $status
