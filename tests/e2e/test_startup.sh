#!/usr/bin/env bash
# First start and exit through the menu: the settings file beside the program; a second
# start at the saved bounds, written back unchanged.
source "$(dirname "$0")/lib.sh"
e2e_start_display
ini=$E2E_PROGDIR/Kestrapad.ini

"$E2E_PROGDIR/kestrapad" &
pid=$!
win=$(e2e_wait_window "Kestrapad v1.25 - \[Bearbeiten1\]")
[ "$(xdotool getwindowname "$win")" = "Kestrapad v1.25 - [Bearbeiten1]" ] || fail "title"
e2e_menu "$win" d e   # "&Datei" > "B&eenden"
e2e_expect_exit $pid

[ -f "$ini" ] || fail "no Kestrapad.ini beside the program"
order=$(tr -d '\r' <"$ini" | sed -E 's/=.*//' | tr '\n' ' ')
expected="[editor] lwsX lwsY lwsWidth lwsHeight fontname fontsize [lastfiles] m1 m2 m3 m4 m5 "
[ "$order" = "$expected" ] || fail "key order: $order"
grep -q $'^fontname=Courier New\r$' "$ini" || fail "font name"
grep -q $'^fontsize=10\r$' "$ini" || fail "font size"

# Restore saved bounds: the window opens at exactly the frame written before.
printf '[editor]\r\nlastwindowsettings=1\r\nlwsX=100\r\nlwsY=60\r\nlwsWidth=700\r\nlwsHeight=500\r\n[anwendung]\r\nonstartmaximize=0\r\n' >"$ini"
for round in 1 2; do
    "$E2E_PROGDIR/kestrapad" &
    pid=$!
    win=$(e2e_wait_window "Kestrapad v1.25")
    sleep 0.5
    geometry=$(xdotool getwindowgeometry "$win" | tr -d ' ' | grep -E 'Position|Geometry' | tr '\n' ' ')
    [[ "$geometry" == *"Position:100,60"* && "$geometry" == *"Geometry:700x500"* ]] ||
        fail "round $round geometry: $geometry"
    e2e_menu "$win" d e
    e2e_expect_exit $pid
    for kv in lwsX=100 lwsY=60 lwsWidth=700 lwsHeight=500; do
        grep -q "^$kv"$'\r$' "$ini" || fail "round $round: $kv not written back"
    done
done

# Without the help file, start-up says so in a box of its own and then goes on.
rm -f "$E2E_PROGDIR/Kestrapad.chm"
"$E2E_PROGDIR/kestrapad" &
pid=$!
box=$(e2e_wait_window "^Kestrapad$")
xdotool search --onlyvisible --name "Kestrapad v1.25" >/dev/null 2>&1 && fail "main window before the box"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers Return
win=$(e2e_wait_window "Kestrapad v1.25")
e2e_menu "$win" d e
e2e_expect_exit $pid
echo "e2e startup: passed"
