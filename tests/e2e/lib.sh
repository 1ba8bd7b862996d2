# Shared helpers of the end-to-end tests: a private program folder, HOME and runtime
# folder for each test, an Xvfb display, and waiting for windows and processes.

set -euo pipefail

E2E_BINARY=$(readlink -f "$1")
E2E_ROOT=$(mktemp -d)
E2E_PROGDIR=$E2E_ROOT/prog
mkdir -p "$E2E_PROGDIR" "$E2E_ROOT/home" "$E2E_ROOT/run"
chmod 700 "$E2E_ROOT/run"
cp "$E2E_BINARY" "$E2E_PROGDIR/kestrapad"
# The help file the build made goes beside the program, as it is installed.
E2E_BUILD=${2:-$(dirname "$E2E_BINARY")}
if [ -f "$E2E_BUILD/Kestrapad.chm" ]; then
    cp "$E2E_BUILD/Kestrapad.chm" "$E2E_PROGDIR/Kestrapad.chm"
fi
export HOME=$E2E_ROOT/home XDG_RUNTIME_DIR=$E2E_ROOT/run XDG_CONFIG_HOME=$E2E_ROOT/home/.config
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

E2E_XVFB_PID=
e2e_cleanup() {
    pkill -KILL -f "$E2E_PROGDIR/kestrapad" 2>/dev/null || true
    # The next test may take the same display number: this server must be gone by then.
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$E2E_ROOT"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -n "${E2E_SHOT:-}" ] && command -v import >/dev/null && import -window root "$E2E_SHOT" 2>/dev/null
    exit 1
}

# Starts an Xvfb server on a free display number. The server picks the number itself and
# reports it once it accepts clients, so tests running side by side never share a display.
# It never resets when its last client leaves: between two starts of the program there may
# be no client at all.
e2e_start_display() {
    local report=$E2E_ROOT/display
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$report" >/dev/null 2>&1 &
    E2E_XVFB_PID=$!
    for _ in $(seq 100); do
        if [ "$(wc -l <"$report")" -ge 1 ]; then  # the number and its line end are written
            export DISPLAY=":$(head -n1 "$report")"
            xdpyinfo >/dev/null 2>&1 && return 0
        fi
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    fail "no Xvfb display could be started"
}

# Prints the id of the first visible window whose title matches $1, waiting up to 15 s.
e2e_wait_window() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window titled '$1' appeared"
}

# Waits up to 15 s for process $1 to end and checks that it ended with code ${2:-0}.
e2e_expect_exit() {
    local code=0
    for _ in $(seq 150); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1" || code=$?
            [ "$code" = "${2:-0}" ] || fail "process $1 ended with $code"
            return 0
        fi
        sleep 0.1
    done
    fail "process $1 did not end"
}

# Opens a menu of the focused window with its access key and picks an item by its key.
e2e_menu() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.3
    xdotool key --clearmodifiers "alt+$2"
    sleep 0.4
    xdotool key --clearmodifiers "$3"
}
