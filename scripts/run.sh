#!/usr/bin/env bash
# Starts the editor; on a machine without a display it starts it under Xvfb.
set -euo pipefail
binary=$1; shift || true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$binary" "$@"
fi
echo "run: no display found; starting Kestrapad under Xvfb (xvfb-run)." >&2
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$binary" "$@"
