#!/usr/bin/env bash
# File names are bytes: a name that is not UTF-8 opens from a handoff, is stored in the
# recent list as it is and reopens from there; a relative name given to the first copy
# is its working folder's file.
source "$(dirname "$0")/lib.sh"
e2e_start_display
app=$E2E_PROGDIR/kestrapad
ini=$E2E_PROGDIR/Kestrapad.ini
docs=$E2E_ROOT/docs
mkdir -p "$docs"
echo rel >"$docs/rel.txt"
odd=$(printf '%s/odd-\xff-name.txt' "$docs")
printf 'odd\n' >"$odd"

wait_title() {
    local now=
    for _ in $(seq 100); do
        now=$(xdotool getwindowname "$1" 2>/dev/null || true)
        [[ "$now" =~ $2 ]] && return 0
        sleep 0.1
    done
    fail "title '$now', expected '$2'"
}

(cd "$docs" && exec "$app" rel.txt) &
pid=$!
win=$(e2e_wait_window 'Kestrapad v1\.25')
wait_title "$win" "^Kestrapad v1\.25 - \[$docs/rel\.txt\]\$"

"$app" "$odd" || fail "handoff of the odd name ended with $?"
wait_title "$win" 'odd-.*-name\.txt\]$'
e2e_menu "$win" d e
e2e_expect_exit $pid
grep -aq "^m1=$(printf 'odd-\xff-name')" <(sed "s|$docs/||" "$ini") ||
    fail "recent entry: $(grep -a '^m1=' "$ini" | od -c | head -n3)"
grep -aqx "m2=$docs/rel.txt"$'\r' "$ini" || fail "relative argument stored as $(grep -a '^m2=' "$ini")"

# Reopened from the recent list, edited and saved: the same file on disk changes.
"$app" &
pid=$!
win=$(e2e_wait_window 'Kestrapad v1\.25')
e2e_menu "$win" d Up
xdotool key --clearmodifiers Up Right Return
wait_title "$win" 'odd-.*-name\.txt\]$'
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key --clearmodifiers ctrl+End x
# "Speichern" is enabled by the next tick of the status timer.
for _ in $(seq 20); do
    sleep 0.5
    xdotool key --clearmodifiers ctrl+s
    [ "$(cat "$odd")" = $'odd\nx' ] && break
done
[ "$(cat "$odd")" = $'odd\nx' ] || fail "saved as: $(od -c "$odd")"
[ "$(ls "$docs" | wc -l)" = 2 ] || fail "files in the folder: $(ls "$docs")"
e2e_menu "$win" d e
e2e_expect_exit $pid
echo "e2e file names: passed"
