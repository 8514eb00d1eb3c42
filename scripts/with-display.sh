#!/usr/bin/env bash
# Runs a command with an X display: the current one, or a private Xvfb server.
if [ -n "${DISPLAY:-}" ] && [ -z "${GROVE_FORCE_XVFB:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1400x900x24" "$@"
