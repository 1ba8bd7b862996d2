#!/usr/bin/env bash
# A file handed over while a question is open: the later copy ends at once, the question
# comes to the front, and the file opens once the question is answered.
source "$(dirname "$0")/lib.sh"
e2e_start_display
app=$E2E_PROGDIR/kestrapad
docs=$E2E_ROOT/docs
mkdir -p "$docs"
echo b >"$docs/b.txt"

"$app" &
pid=$!
win=$(e2e_wait_window 'Kestrapad v1\.25 - \[Bearbeiten1\]')
xdotool windowfocus --sync "$win"
sleep 0.3
xdotool type --delay 5 "abc"
xdotool key --clearmodifiers ctrl+F4
box=$(e2e_wait_window '^Bestätigung$')

xmessage -geometry 600x400+0+0 anderes 2>/dev/null &
other_pid=$!
other=$(e2e_wait_window '^xmessage$')
xdotool windowraise "$other" windowfocus --sync "$other"
timeout 10 "$app" "$docs/b.txt" || fail "the later copy was held or failed: $?"
for _ in $(seq 50); do [ "$(xdotool getwindowfocus)" = "$box" ] && break; sleep 0.1; done
[ "$(xdotool getwindowfocus)" = "$box" ] || fail "the question did not come to the front"
[[ "$(xdotool getwindowname "$win")" == *"[Bearbeiten1]" ]] || fail "opened behind the question"
kill "$other_pid"

xdotool key --clearmodifiers alt+n
for _ in $(seq 100); do
    [ "$(xdotool getwindowname "$win")" = "Kestrapad v1.25 - [$docs/b.txt]" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowname "$win")" = "Kestrapad v1.25 - [$docs/b.txt]" ] ||
    fail "after the answer: $(xdotool getwindowname "$win")"
# The questioned tab is gone: closing the only tab left asks nothing and leaves none.
xdotool windowfocus --sync "$win" key --clearmodifiers ctrl+F4
for _ in $(seq 50); do [ "$(xdotool getwindowname "$win")" = "Kestrapad v1.25" ] && break; sleep 0.1; done
[ "$(xdotool getwindowname "$win")" = "Kestrapad v1.25" ] || fail "tabs left: $(xdotool getwindowname "$win")"
xdotool search --onlyvisible --name '^Bestätigung$' >/dev/null 2>&1 && fail "asked about b.txt"
e2e_menu "$win" d e
e2e_expect_exit $pid
echo "e2e handoff during a question: passed"
