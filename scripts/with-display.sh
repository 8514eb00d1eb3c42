#!/usr/bin/env bash
# Runs a command under a private Xvfb server that lives as long as the command, also when a
# display is set: programs that share a display take each other's clicks, focus and clipboard.
# Xvfb picks a free display number itself (-displayfd), so that many test programs can start
# their servers at the same time.
# The screen is GROVE_TEST_SCREEN (WIDTHxHEIGHTxDEPTH), 1400x900x24 when it is not set.
# Usage: with-display.sh command [args...]
set -u
screen=${GROVE_TEST_SCREEN:-1400x900x24}
fifo_dir=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 number <"$fifo_dir/display" || { echo "with-display.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
# The desktop's session bus and accessibility bus belong to the user's display, not to this one.
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
export NO_AT_BRIDGE=1
"$@"
