#!/usr/bin/env bash
# A file named on the command line, edited and saved, is on disk as expected, and it
# heads the recent-files list in the settings file after the program ends. (The real
# open dialog is exercised by the GUI tests.)
source "$(dirname "$0")/lib.sh"
e2e_start_display
ini=$E2E_PROGDIR/Kestrapad.ini
doc="$E2E_ROOT/Brief an Jörg.txt"
printf 'erste Zeile\nzweite Zeile\n' >"$doc"

"$E2E_PROGDIR/kestrapad" "$doc" &
pid=$!
win=$(e2e_wait_window "Kestrapad v1.25 - \[$E2E_ROOT/Brief an J")
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool type --delay 5 "Neu: "
# "Speichern" is enabled by the next tick of the status timer; a loaded machine may need
# more than one tick, and Ctrl+S on an unchanged tab does nothing.
for _ in $(seq 20); do
    sleep 0.5
    xdotool key --clearmodifiers ctrl+s
    [ "$(cat "$doc")" = $'Neu: erste Zeile\nzweite Zeile' ] && break
done
[ "$(cat "$doc")" = $'Neu: erste Zeile\nzweite Zeile' ] || fail "saved text: $(od -c "$doc" | head -3)"
[ "$(tail -c1 "$doc" | od -An -c | tr -d ' ')" = '\n' ] || fail "final line break lost"

e2e_menu "$win" d e
e2e_expect_exit $pid
grep -q "^m1=$doc"$'\r$' "$ini" || fail "recent files: $(grep '^m' "$ini")"
echo "e2e files: passed"
