#!/usr/bin/env bash
# F1 opens the help viewer at its contents page, titled as the help file; a second F1 reuses
# it; ending the program closes it.
source "$(dirname "$0")/lib.sh"
e2e_start_display
[ -f "$E2E_PROGDIR/Kestrapad.chm" ] || fail "the build made no Kestrapad.chm"

"$E2E_PROGDIR/kestrapad" &
pid=$!
win=$(e2e_wait_window "Kestrapad v1.25")
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.3
xdotool key --clearmodifiers F1
help=$(e2e_wait_window "^Kestrapad-Hilfe$")
[ "$(xdotool getwindowname "$help")" = "Kestrapad-Hilfe" ] || fail "help title"

xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.3
xdotool key --clearmodifiers F1
sleep 0.5
count=$(xdotool search --onlyvisible --name "^Kestrapad-Hilfe$" | wc -l)
[ "$count" = 1 ] || fail "$count help windows"

e2e_menu "$win" d e   # "&Datei" > "B&eenden"
e2e_expect_exit $pid
echo "e2e help: passed"
