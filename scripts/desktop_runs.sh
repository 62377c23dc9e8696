#!/usr/bin/env bash
# Runs the tests of the windows on a real desktop N times, each run on
# desktops of its own started afresh (an X server with a window manager for
# each screen size, as the test command starts them), and says how many
# runs passed whole.  The program must be built (scripts/dx.sh test, or
# cmake --build build).
#   scripts/desktop_runs.sh 20                the desktop tests of build/, 20 runs one after another
#   scripts/desktop_runs.sh -j 4 20           the same, 4 runs at a time (each on its own desktops)
#   scripts/desktop_runs.sh 5 build -R Drag   a build folder and ctest's own arguments (a part of the tests)
# Each run's output is kept in <build>/desktop-runs/run-<n>.log; a failed
# run is named with its failed tests.  The exit status is 0 only when every
# run passed.
set -uo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/desktop_runs.sh [-j runs at a time] N [build folder] [ctest arguments...]" >&2
  exit 2
}
atOnce=1
if [ "${1:-}" = "-j" ]; then
  atOnce=${2:-}
  shift 2 || usage
fi
[[ "$atOnce" =~ ^[1-9][0-9]*$ ]] || usage
runs=${1:-}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || usage
shift
build=${1:-build}
[ $# -gt 0 ] && shift
[ -x "$build/tests/desktop/test_desktop" ] || { echo "$build/tests/desktop/test_desktop is not built" >&2; exit 2; }

source scripts/test_desktops.sh

logs="$build/desktop-runs"
mkdir -p "$logs"
rm -f "$logs"/run-*.log "$logs"/run-*.passed

# One run on desktops of its own; its log run-<n>.log, and run-<n>.passed
# when it passed.
one_run() {
  local n=$1
  shift
  local log="$logs/run-$n.log"
  trap stop_test_desktops EXIT
  trap 'stop_test_desktops; exit 130' INT TERM
  if ! start_test_desktops >"$log" 2>&1; then
    echo "run $n: the desktops did not start"
    return 1
  fi
  # The tests of one desktop run one at a time, the two desktops side by side.
  (cd "$build" && unset DUMARIX_TEST_ENGINE &&
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 -L desktop "$@") >>"$log" 2>&1
  local rc=$?
  stop_test_desktops
  if [ "$rc" = 0 ]; then
    touch "$logs/run-$n.passed"
    echo "run $n: passed ($(sed -n 's/.*\(tests passed.*\)/\1/p' "$log" | tail -n1))"
  else
    echo "run $n: FAILED, see $log"
    sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' || true
  fi
}

children=()
trap 'for p in "${children[@]}"; do kill -TERM "$p" 2>/dev/null; done; exit 130' INT TERM
started=0
while [ "$started" -lt "$runs" ]; do
  children=()
  for _ in $(seq 1 "$atOnce"); do
    [ "$started" -lt "$runs" ] || break
    started=$((started + 1))
    (one_run "$started" "$@") &
    children+=($!)
  done
  for p in "${children[@]}"; do wait "$p"; done
done
passed=$(find "$logs" -name 'run-*.passed' | wc -l)
echo "$passed of $runs runs passed"
[ "$passed" = "$runs" ]
