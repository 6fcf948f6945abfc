# Starting and stopping a private X server (Xvfb) for the end-to-end test and
# the start-up benchmark. Source it, then:
#   start_xvfb || exit 77     # sets DISPLAY; returns non-zero when Xvfb cannot start
# or, in a test that needs X tools besides:
#   start_xvfb_for_test xdotool xprop   # fails (1) without a tool, skips (77) without Xvfb
#   ...
#   stop_xvfb                 # also registered for EXIT by start_xvfb
# The server runs 1280 x 1024 at 24 bits (XVFB_SCREEN=WIDTHxHEIGHTxDEPTH sets
# another), without TCP and without a window manager.

XVFB_PID=
XVFB_LOG=

# Polls COMMAND... every 0.1 s until it succeeds or SECONDS pass.
wait_until() {  # seconds command...
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

start_xvfb() {
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; return 1; }
    XVFB_LOG=$(mktemp)
    local display
    for display in $(seq 91 110); do
        [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
        Xvfb ":$display" -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset >"$XVFB_LOG" 2>&1 &
        XVFB_PID=$!
        # Ready when a client can connect; a server that ends (display taken,
        # no permission) ends the wait at once.
        local deadline=$((SECONDS + 10))
        while kill -0 "$XVFB_PID" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
            if xdpyinfo -display ":$display" >/dev/null 2>&1; then
                export DISPLAY=":$display"
                trap stop_xvfb EXIT
                return 0
            fi
            sleep 0.1
        done
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    done
    echo "Xvfb could not start:" >&2
    cat "$XVFB_LOG" >&2
    return 1
}

stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    fi
    [ -n "$XVFB_LOG" ] && rm -f "$XVFB_LOG"
    return 0
}

# For a test: checks that the X tools it names are installed (exit 1 if
# not; ./test installs them), then starts Xvfb or ends the test as skipped
# (exit 77) when it cannot start.
start_xvfb_for_test() {  # tool...
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null \
            || { echo "FAIL: $tool is not installed (./test installs it: scripts/packages.sh)" >&2; exit 1; }
    done
    start_xvfb && return 0
    echo "SKIP: Xvfb cannot start here, so there is no X display to test on" >&2
    exit 77
}
