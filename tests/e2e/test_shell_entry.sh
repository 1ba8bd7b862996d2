#!/usr/bin/env bash
# The file-manager entry, set and removed through the real options dialog: once checked,
# the file manager's launcher offers Kestrapad for text files and starting it with a file
# whose name has blanks opens that file in the running copy; once unchecked it is gone.
source "$(dirname "$0")/lib.sh"
e2e_start_display
export XDG_DATA_HOME=$E2E_ROOT/home/.local/share
entry=$XDG_DATA_HOME/applications/kestrapad-shell.desktop
folder="$E2E_ROOT/ein Programm"  # the program's own path has a blank too
mkdir -p "$folder"
cp "$E2E_PROGDIR/kestrapad" "$folder/kestrapad"
[ -f "$E2E_PROGDIR/Kestrapad.chm" ] && cp "$E2E_PROGDIR/Kestrapad.chm" "$folder/"
doc="$E2E_ROOT/eine Datei mit Leerzeichen.txt"
echo hallo >"$doc"

"$folder/kestrapad" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; e2e_cleanup' EXIT
win=$(e2e_wait_window "Kestrapad v1.25 - \[Bearbeiten1\]")

# "Extras", its last item "Optionen..."; the third page; its only box; OK.
e2e_menu "$win" e Up
xdotool key --clearmodifiers Return
e2e_wait_window '^Optionen$' >/dev/null
xdotool key --clearmodifiers ctrl+Tab ctrl+Tab Tab space Return
for _ in $(seq 50); do [ -f "$entry" ] && break; sleep 0.1; done
[ -f "$entry" ] || fail "no desktop entry after OK"
grep -qx "Exec=\"$folder/kestrapad\" %f" "$entry" || fail "Exec: $(grep Exec= "$entry")"
desktop-file-validate "$entry" || fail "the entry does not validate"
gio mime text/plain | grep -q kestrapad-shell.desktop || fail "not offered for text/plain"

gio launch "$entry" "$doc" || fail "gio launch failed"
for _ in $(seq 100); do
    [ "$(xdotool getwindowname "$win")" = "Kestrapad v1.25 - [$doc]" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowname "$win")" = "Kestrapad v1.25 - [$doc]" ] ||
    fail "running copy shows '$(xdotool getwindowname "$win")'"

# The dialog opens on the page shown last, the box still focused: uncheck it, OK.
e2e_menu "$win" e Up
xdotool key --clearmodifiers Return
e2e_wait_window '^Optionen$' >/dev/null
xdotool key --clearmodifiers space Return
for _ in $(seq 50); do [ -e "$entry" ] || break; sleep 0.1; done
[ -e "$entry" ] && fail "the entry is still there after unchecking"
[ -d "$XDG_DATA_HOME/applications" ] || fail "the folder went with the entry"
echo "ok"
