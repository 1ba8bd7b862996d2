#!/usr/bin/env bash
# A program folder the user cannot write (a system install): the settings file lives in
# the user's config folder instead, and nothing is written beside the program.
source "$(dirname "$0")/lib.sh"
command -v setpriv >/dev/null || { echo "e2e system install: setpriv missing, skipped"; exit 0; }
e2e_start_display

user=65534
chmod 755 "$E2E_ROOT" "$E2E_PROGDIR"
chown -R "$user:$user" "$HOME" "$XDG_RUNTIME_DIR"
as_user() { setpriv --reuid=$user --regid=$user --clear-groups "$@"; }

if [ "$(id -u)" = 0 ]; then
    as_user "$E2E_PROGDIR/kestrapad" &
else
    chmod 555 "$E2E_PROGDIR"
    "$E2E_PROGDIR/kestrapad" &
fi
pid=$!
win=$(e2e_wait_window "Kestrapad v1.25")
e2e_menu "$win" d e
e2e_expect_exit $pid

[ ! -e "$E2E_PROGDIR/Kestrapad.ini" ] || fail "settings written beside the program"
ini=$XDG_CONFIG_HOME/kestrapad/Kestrapad.ini
[ -f "$ini" ] || fail "no settings file in the config folder"
grep -q '^fontsize=10' "$ini" || fail "settings incomplete"
echo "e2e system install: passed"
