# The desktops of the tests, sourced by the scripts that run them.
# An X server (Xvfb) on a free display with a window manager (openbox) for
# each screen size, named to the tests in DX_TEST_DESKTOPS (size, display,
# the window manager's process id); stopped by their process ids.
DESKTOP_DIR=""
DESKTOP_PIDS=()
DX_TEST_DESKTOPS=""

start_test_desktops() {
  DESKTOP_DIR=$(mktemp -d /tmp/dx-desktop.XXXXXX)
  local size i=0
  for size in 1366x768 1024x768; do
    i=$((i + 1))
    # Xvfb takes a free display itself and writes its number once it is up.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
      3>"$DESKTOP_DIR/display$i" >"$DESKTOP_DIR/xvfb$i.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    local n="" t
    for t in $(seq 1 100); do
      n=$(tr -dc '0-9' <"$DESKTOP_DIR/display$i" 2>/dev/null || true)
      [ -n "$n" ] && break
      sleep 0.1
    done
    [ -n "$n" ] || { cat "$DESKTOP_DIR/xvfb$i.log" >&2; return 1; }
    # openbox runs its start-up command once it manages the screen.
    HOME="$DESKTOP_DIR" DISPLAY=":$n" openbox --sm-disable --startup "touch $DESKTOP_DIR/wm$i" \
      >"$DESKTOP_DIR/openbox$i.log" 2>&1 &
    local wm=$!
    DESKTOP_PIDS+=($wm)
    for t in $(seq 1 100); do
      [ -e "$DESKTOP_DIR/wm$i" ] && break
      sleep 0.1
    done
    [ -e "$DESKTOP_DIR/wm$i" ] || { cat "$DESKTOP_DIR/openbox$i.log" >&2; return 1; }
    DX_TEST_DESKTOPS="$DX_TEST_DESKTOPS $size=:$n,$wm"
  done
  export DX_TEST_DESKTOPS
}

stop_test_desktops() {
  local pid
  for pid in "${DESKTOP_PIDS[@]}"; do
    # A window manager a test held goes on first, so that it can end.
    kill -CONT "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${DESKTOP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  DESKTOP_PIDS=()
  [ -n "$DESKTOP_DIR" ] && rm -rf "$DESKTOP_DIR"
  DESKTOP_DIR=""
}

