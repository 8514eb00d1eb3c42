#!/usr/bin/env bash
# Runs a command with an X display: the current one, or a private Xvfb server that lives as long
# as the command. Xvfb picks a free display number itself (-displayfd), so that many test
# programs can start their servers at the same time.
set -u
if [ -n "${DISPLAY:-}" ] && [ -z "${GROVE_FORCE_XVFB:-}" ]; then
  exec "$@"
fi
fifo_dir=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 number <"$fifo_dir/display" || { echo "with-display.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
"$@"
