#!/usr/bin/env bash
# Installed into a prefix as a package installs it and started from its menu entry by users
# who cannot write there: the files are where a desktop looks for them, the window belongs
# to its entry, each user gets a running copy and a settings file of their own in their
# config folder, and the prefix stays as it was.
source "$(dirname "$0")/lib.sh"
command -v gio >/dev/null || { echo "e2e desktop install: gio missing, skipped"; exit 0; }
build=${2:-$(dirname "$E2E_BINARY")}
prefix=$E2E_ROOT/prefix
entry=$prefix/share/applications/kestrapad.desktop

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for file in bin/kestrapad share/applications/kestrapad.desktop \
    share/metainfo/org.example.kestrapad.metainfo.xml \
    share/icons/hicolor/scalable/apps/kestrapad.svg share/man/man1/kestrapad.1.gz \
    share/doc/kestrapad/copyright; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/kestrapad.png
    [ -s "$png" ] || fail "no ${size}px icon"
    width=$(od -An -tx1 -j16 -N4 "$png" | tr -d ' \n')  # PNG header: IHDR width
    [ $((16#$width)) = "$size" ] || fail "${size}px icon is $((16#$width)) pixels wide"
done
if [ -e "$build/Kestrapad.chm" ]; then
    [ -s "$prefix/share/kestrapad/Kestrapad.chm" ] || fail "help file not installed"
fi

# The users: when run as root, two unprivileged ones beside each other; otherwise only the
# caller, with the prefix made read-only as a system prefix is to a user.
launched=()
cleanup() {
    for pid in "${launched[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    chmod -R u+w "$prefix" 2>/dev/null || true
    e2e_cleanup
}
trap cleanup EXIT
chmod 755 "$E2E_ROOT"
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    users=(65534 65533)
else
    users=("$(id -u)")
    chmod -R a-w "$prefix"
fi
snapshot() { find "$prefix" -printf '%P %s %m %T@\n' | sort; }
before=$(snapshot)

as_user() {
    local user=$1 home=$E2E_ROOT/user-$1
    shift
    if [ "$user" = "$(id -u)" ]; then
        env -u XDG_CONFIG_HOME HOME="$home" XDG_RUNTIME_DIR="$home/run" "$@"
    else
        setpriv --reuid="$user" --regid="$user" --clear-groups \
            env -u XDG_CONFIG_HOME HOME="$home" XDG_RUNTIME_DIR="$home/run" "$@"
    fi
}
for user in "${users[@]}"; do
    mkdir -p "$E2E_ROOT/user-$user/run"
    chmod 700 "$E2E_ROOT/user-$user/run"
    printf 'Notiz von %s\n' "$user" >"$E2E_ROOT/user-$user/notiz.txt"
    chown -R "$user:$user" "$E2E_ROOT/user-$user"
done

e2e_start_display
export PATH=$prefix/bin:$PATH
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
declare -A window
for user in "${users[@]}"; do
    doc=$E2E_ROOT/user-$user/notiz.txt
    as_user "$user" gio launch "$entry" "$doc" || fail "gio launch failed for user $user"
    window[$user]=$(e2e_wait_window "Kestrapad v1.25 - \[$doc\]")
    pid=$(xdotool getwindowpid "${window[$user]}")
    launched+=("$pid")
    [ "$(stat -c %u "/proc/$pid")" = "$user" ] || fail "window of user $user runs as someone else"
    class=$(xprop -id "${window[$user]}" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    [ "$class" = "$wm_class" ] || fail "window class '$class', menu entry expects '$wm_class'"
done

for user in "${users[@]}"; do e2e_menu "${window[$user]}" d e; done
for pid in "${launched[@]}"; do
    for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$pid" 2>/dev/null || fail "program $pid did not end"
done

for user in "${users[@]}"; do
    ini=$E2E_ROOT/user-$user/.config/kestrapad/Kestrapad.ini
    [ -f "$ini" ] || fail "no settings file in the config folder of user $user"
    grep -q "^m1=$E2E_ROOT/user-$user/notiz.txt"$'\r$' "$ini" ||
        fail "recent files of user $user: $(grep '^m' "$ini")"
done
[ "$(snapshot)" = "$before" ] || fail "written under the prefix: $(diff <(echo "$before") <(snapshot))"
echo "e2e desktop install: passed (${#users[@]} user(s))"
