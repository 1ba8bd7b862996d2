#!/usr/bin/env bash
# One running copy per desktop: later starts hand their file to the running copy and end
# without a window; the running copy opens it and comes to the front.
source "$(dirname "$0")/lib.sh"
e2e_start_display
app=$E2E_PROGDIR/kestrapad
ini=$E2E_PROGDIR/Kestrapad.ini
docs=$E2E_ROOT/docs
mkdir -p "$docs/sub"
for name in a b "Straße mit Ümlaut" sub/rel planted-target $(seq -f 'f%g' 50) $(seq -f 'p%g' 5); do
    echo "$name" >"$docs/$name.txt"
done
slot="$XDG_RUNTIME_DIR/{6D3B9F20-4A7C-4E15-B28D-9C0F71E5A3D4}MMF.$DISPLAY"

# Waits up to 10 s for window $1 to have the title $2.
wait_title() {
    local now=
    for _ in $(seq 100); do
        now=$(xdotool getwindowname "$1" 2>/dev/null || true)
        [ "$now" = "$2" ] && return 0
        sleep 0.1
    done
    fail "title '$now', expected '$2'"
}

main_windows() { xdotool search --onlyvisible --name '^Kestrapad v1\.25' 2>/dev/null | wc -l; }

# Starts a later copy with the given arguments and checks that it ends at once with 0.
hand_over() {
    "$app" "$@" || fail "later copy with '$*' ended with $?"
}

# The first copy ignores a path that does not exist, without a message.
"$app" "$docs/missing.txt" &
pid=$!
win=$(e2e_wait_window "Kestrapad v1.25 - \[Bearbeiten1\]")

# An existing file reuses the empty first tab: with a second file there are two tabs, and
# switching tabs shows the first file again.
start=$(date +%s%N)
hand_over "$docs/a.txt"
echo "handoff took $((($(date +%s%N) - start) / 1000000)) ms"
wait_title "$win" "Kestrapad v1.25 - [$docs/a.txt]"
hand_over "$docs/b.txt"
wait_title "$win" "Kestrapad v1.25 - [$docs/b.txt]"
xdotool windowfocus --sync "$win" key --clearmodifiers ctrl+Tab
wait_title "$win" "Kestrapad v1.25 - [$docs/a.txt]"
[ "$(main_windows)" = 1 ] || fail "a later copy showed a window"
xdotool search --name Informationen >/dev/null 2>&1 && fail "message for the first copy's path"

# Blanks and umlauts arrive whole; a relative path is the later copy's folder's file.
hand_over "$docs/Straße mit Ümlaut.txt"
wait_title "$win" "Kestrapad v1.25 - [$docs/Straße mit Ümlaut.txt]"
(cd "$docs/sub" && hand_over rel.txt)
wait_title "$win" "Kestrapad v1.25 - [$docs/sub/rel.txt]"

# A path that does not exist: the running copy says so.
hand_over "$docs/nix.txt"
box=$(e2e_wait_window '^Informationen$')
xdotool windowfocus --sync "$box" key --clearmodifiers Return
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Informationen$' >/dev/null || break; sleep 0.1; done

# Without an argument the running copy comes to the front, above and ahead of another window.
xmessage -geometry 600x400+0+0 anderes 2>/dev/null &
other_pid=$!
other=$(e2e_wait_window '^xmessage$')
xdotool windowraise "$other" windowfocus --sync "$other"
hand_over
for _ in $(seq 50); do [ "$(xdotool getwindowfocus)" = "$win" ] && break; sleep 0.1; done
[ "$(xdotool getwindowfocus)" = "$win" ] || fail "the running copy did not take the focus"
top=$(xwininfo -root -children | grep -E '^ +0x' | grep -v -e '"kestrapad": ()' -e 'Selection Owner' | head -n1)
[[ "$top" == *"Kestrapad v1.25"* ]] || fail "not raised above the other window: $top"
kill "$other_pid"
wait_title "$win" "Kestrapad v1.25 - [$docs/sub/rel.txt]"   # nothing opened

# A planted slot that is a link is neither written through nor read; as root, one owned by
# another user with a huge length field is not trusted either.
printf '\xff\xff\xff\xff%s' "$docs/planted-target.txt" >"$docs/planted"
cp "$docs/planted" "$docs/planted.orig"
ln -sf "$docs/planted" "$slot"
hand_over "$docs/b.txt"
cmp -s "$docs/planted" "$docs/planted.orig" || fail "the slot was written through a link"
rm -f "$slot"
if [ "$(id -u)" = 0 ]; then
    cp "$docs/planted" "$slot"
    chown 65534 "$slot"
    hand_over
    rm -f "$slot"
fi
hand_over "$docs/a.txt"   # the slot works again
wait_title "$win" "Kestrapad v1.25 - [$docs/a.txt]"
kill -0 $pid || fail "the running copy ended"

# Fifty starts in a row each open their file.
for i in $(seq 50); do hand_over "$docs/f$i.txt"; done
wait_title "$win" "Kestrapad v1.25 - [$docs/f50.txt]"
[ "$(main_windows)" = 1 ] || fail "more than one main window"
e2e_menu "$win" d e
e2e_expect_exit $pid
for k in 1 2 3 4 5; do
    grep -qx "m$k=$docs/f$((51 - k)).txt"$'\r' "$ini" || fail "m$k: $(grep "^m$k=" "$ini")"
done

# A copy killed without a chance to clean up leaves its lock, socket and slots behind; five
# copies started at once afterwards make one window with all five files.
"$app" &
pid=$!
e2e_wait_window "Kestrapad v1.25 - \[Bearbeiten1\]" >/dev/null
kill -KILL $pid
wait $pid 2>/dev/null || true
pids=()
for i in 1 2 3 4 5; do
    "$app" "$docs/p$i.txt" &
    pids+=($!)
done
win=$(e2e_wait_window "Kestrapad v1.25 - \[$docs/p")
first=$(xdotool getwindowpid "$win")
for p in "${pids[@]}"; do [ "$p" = "$first" ] || e2e_expect_exit "$p"; done
[ "$(main_windows)" = 1 ] || fail "more than one main window after starting five at once"
e2e_menu "$win" d e
e2e_expect_exit "$first"
recent=$(grep -E '^m[1-5]=' "$ini" | sed -E 's/^m[1-5]=//' | tr -d '\r' | sort | tr '\n' ' ')
expected=$(for i in 1 2 3 4 5; do echo "$docs/p$i.txt"; done | sort | tr '\n' ' ')
[ "$recent" = "$expected" ] || fail "recent files after five starts: $recent"
echo "e2e instance: passed"
