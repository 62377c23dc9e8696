#!/usr/bin/env bash
# Set-up, build and run on a Debian machine, as root.
#   scripts/dx.sh run    install packages, build the program alone (no tests,
#                        no benchmarks), start it
#   scripts/dx.sh test   install packages, build everything, run every test twice: on
#                        SQLite files, then against a PostgreSQL server that
#                        this script starts in a temporary folder; then the
#                        races of two stations, built apart under the address
#                        and undefined-behaviour sanitizers, on both engines.
#                        The windows on a real desktop (an X server with a
#                        window manager that this script starts, one of
#                        1366x768 and one of 1024x768) run with the files.
#   scripts/dx.sh package  install packages, build the programs, make the
#                        Debian package build/packages/dumarix_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ pkg-config ccache
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  qt6-l10n-tools qt6-tools-dev
  libgtest-dev
  liborcus-dev libixion-dev libboost-dev
  libxlsxwriter-dev libfreexl-dev libminizip-dev libsqlite3-dev libssl-dev
  postgresql postgresql-client libpq-dev
  xvfb openbox libxcb1-dev libxcb-xtest0-dev
  fonts-dejavu-core
  librsvg2-bin dpkg-dev file desktop-file-utils appstream openssl)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# build [target...]: configures the build folder and builds the targets
# named, or everything.
build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  if [ $# -gt 0 ]; then
    cmake --build build --target "$@"
  else
    cmake --build build
  fi
}

# The races' program under the sanitizers, in a build folder of its own
# (unoptimised: it builds in a few minutes).
# Leaks are not what the races look for (Qt keeps its own until exit); a
# fault stops the program with its stack.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1

build_sanitized() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDX_SANITIZE=ON &&
    cmake --build build-asan --target test_races
}

# ---- a PostgreSQL server of the tests ---------------------------------------
# A cluster in a temporary folder, owned by an unprivileged user (dxtest,
# created when running as root), reached only through a local socket in that
# folder; the peer check admits the user running the tests as the cluster's
# owner.  Stopped (and removed) on exit, whatever happens.
PG_BIN=""
PG_DIR=""
PG_OWNER=""

# Runs a command as the cluster's owner, from a folder the owner may enter.
as_owner() {
  if [ "$(id -u)" = 0 ]; then (cd / && runuser -u "$PG_OWNER" -- "$@"); else "$@"; fi
}

start_test_server() {
  PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
  [ -x "$PG_BIN/initdb" ] || { echo "PostgreSQL is not installed" >&2; return 1; }
  if [ "$(id -u)" = 0 ]; then
    PG_OWNER=dxtest
    id -u "$PG_OWNER" >/dev/null 2>&1 ||
      useradd --system --no-create-home --shell /usr/sbin/nologin "$PG_OWNER"
  else
    PG_OWNER=$(id -un)
  fi
  PG_DIR=$(mktemp -d /tmp/dx-pg.XXXXXX)
  chmod 700 "$PG_DIR"
  [ "$(id -u)" = 0 ] && chown "$PG_OWNER" "$PG_DIR"
  as_owner "$PG_BIN/initdb" -D "$PG_DIR/data" -U "$PG_OWNER" --locale=C --encoding=UTF8 \
    --auth-local=peer --auth-host=reject >"$PG_DIR/initdb.log" 2>&1 ||
    { cat "$PG_DIR/initdb.log" >&2; return 1; }
  local me
  me=$(id -un)
  as_owner sh -c "cat > '$PG_DIR/data/pg_hba.conf'" <<HBA
local all all peer map=dx
HBA
  as_owner sh -c "cat > '$PG_DIR/data/pg_ident.conf'" <<IDENT
dx $me $PG_OWNER
dx $PG_OWNER $PG_OWNER
IDENT
  # A throwaway cluster: no durability, enough connections for parallel tests.
  as_owner sh -c "cat >> '$PG_DIR/data/postgresql.conf'" <<CONF
listen_addresses = ''
unix_socket_directories = '$PG_DIR'
max_connections = 400
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
  as_owner "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/server.log" -w -t 60 start >/dev/null ||
    { tail -n 20 "$PG_DIR/server.log" 2>/dev/null; return 1; }
}

stop_test_server() {
  if [ -n "$PG_DIR" ] && [ -d "$PG_DIR/data" ]; then
    as_owner "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  [ -n "$PG_DIR" ] && rm -rf "$PG_DIR"
  PG_DIR=""
}

# ---- the desktops of the tests ----------------------------------------------
# start_test_desktops, stop_test_desktops (scripts/test_desktops.sh).
source scripts/test_desktops.sh

stop_everything() {
  stop_test_desktops
  stop_test_server
}

# Runs ctest; its output goes to the terminal and to $1.
run_ctest() {
  local log=$1
  shift
  set +e
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  set -e
  return "$rc"
}

# "N tests failed out of M" of a ctest log, as "N M".
counts_of() {
  sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$1" | tail -n1
}

run_tests() {
  local sanitized=1
  build_sanitized || sanitized=0
  cd build
  rm -f ctest-races-files.log ctest-races-server.log
  local files_rc=0 server_rc=0 races_rc=0
  local started=1
  trap stop_everything EXIT
  trap 'stop_everything; exit 130' INT TERM
  echo "==== tests on SQLite files, and the windows on a real desktop"
  if ! start_test_desktops >ctest-desktops.log 2>&1; then
    cat ctest-desktops.log
    echo "The desktops of the tests did not start: the windows' tests on them fail."
    # The tests fail on a desktop that is named but cannot be reached.
    export DX_TEST_DESKTOPS="1366x768=:none,0 1024x768=:none,0"
  fi
  (unset DUMARIX_TEST_ENGINE && run_ctest ctest-files.log) || files_rc=$?
  stop_test_desktops
  echo "==== the races under the sanitizers, on SQLite files"
  if [ "$sanitized" = 1 ]; then
    (cd ../build-asan && unset DUMARIX_TEST_ENGINE && run_ctest ../build/ctest-races-files.log -L races) || races_rc=$?
  else
    echo "The races' program did not build under the sanitizers." | tee ctest-races-files.log
    races_rc=1
  fi
  echo "==== tests on a PostgreSQL server"
  if start_test_server >ctest-server.log 2>&1; then
    DUMARIX_TEST_ENGINE=pg DUMARIX_TEST_PGHOST="$PG_DIR" DUMARIX_TEST_PGPORT=5432 \
      DUMARIX_TEST_PGUSER="$PG_OWNER" run_ctest ctest-server.log -LE desktop || server_rc=$?
    if [ "$sanitized" = 1 ]; then
      echo "==== the races under the sanitizers, on the PostgreSQL server"
      (cd ../build-asan && DUMARIX_TEST_ENGINE=pg DUMARIX_TEST_PGHOST="$PG_DIR" DUMARIX_TEST_PGPORT=5432 \
        DUMARIX_TEST_PGUSER="$PG_OWNER" run_ctest ../build/ctest-races-server.log -L races) || races_rc=$?
    fi
    stop_test_server
  else
    cat ctest-server.log
    echo "The PostgreSQL server of the tests did not start: no test ran on the server."
    stop_test_server
    server_rc=1 started=0
  fi
  local f1 t1 f2 t2
  read -r f1 t1 <<<"$(counts_of ctest-files.log)" || true
  f1=${f1:-0} t1=${t1:-0} f2=0 t2=0
  if [ "$started" = 1 ]; then
    read -r f2 t2 <<<"$(counts_of ctest-server.log)" || true
    f2=${f2:-0} t2=${t2:-0}
  else
    # Every test of the second pass failed: none ran.
    f2=$t1 t2=$t1
  fi
  # A pass that ended without its summary counts as failed.
  [ "$files_rc" != 0 ] && [ "$f1" = 0 ] && f1=1
  [ "$server_rc" != 0 ] && [ "$f2" = 0 ] && f2=1
  [ "$t1" -lt "$f1" ] && t1=$f1
  [ "$t2" -lt "$f2" ] && t2=$f2
  # The races: both passes in one count; a pass that did not run or ended
  # without its summary counts as one failed test.
  local f3=0 t3=0 f t
  for log in ctest-races-files.log ctest-races-server.log; do
    read -r f t <<<"$(counts_of "$log" 2>/dev/null)" || true
    if [ -z "${t:-}" ]; then f=1 t=1; fi
    f3=$((f3 + f)) t3=$((t3 + t))
    f="" t=""
  done
  [ "$races_rc" != 0 ] && [ "$f3" = 0 ] && f3=1
  local failed=$((f1 + f2 + f3)) total=$((t1 + t2 + t3))
  local passed=$((total - failed))
  local pct=100
  [ "$total" -gt 0 ] && pct=$(((passed * 100 + total / 2) / total))
  [ "$failed" -gt 0 ] && [ "$pct" = 100 ] && pct=99
  # What failed, named at the end where the summary is read: each failed
  # test and the first lines of what it said.
  for log in ctest-files.log ctest-server.log ctest-races-files.log ctest-races-server.log; do
    [ -f "$log" ] && grep -q "The following tests FAILED:" "$log" || continue
    echo
    echo "==== failed, from $log:"
    sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' | head -n 15 || true
    grep -E -A5 ': Failure$|^FAIL! ' "$log" | cut -c1-300 | head -n 25 || true
  done
  echo
  echo "files:  $((t1 - f1)) passed, $f1 failed out of $t1"
  echo "server: $((t2 - f2)) passed, $f2 failed out of $t2"
  echo "races under the sanitizers: $((t3 - f3)) passed, $f3 failed out of $t3"
  echo "$pct% tests passed, $failed tests failed out of $total"
  [ "$failed" = 0 ]
}

case "${1:-}" in
  run)
    install_packages
    build dumarix
    exec ./build/src/app/dumarix
    ;;
  test)
    install_packages
    build
    run_tests
    ;;
  package)
    install_packages
    build dumarix dumarix-newdb dx_desktop_files
    rm -f build/packages/*.deb
    (cd build && cpack -G DEB)
    ls build/packages/*.deb
    ;;
  *)
    echo "usage: scripts/dx.sh run|test|package" >&2
    exit 2
    ;;
esac
