#!/usr/bin/env bash
# Sets everything up (Debian 12), builds, and starts the desktop program. It finds its pictures
# and user guide beside itself (build/share/grove), whatever the working directory.
# Usage: scripts/run.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
"$here/scripts/setup.sh" "$build"
build="$(cd "$build" && pwd)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MESSAGE
GROVe is built ($build/bin/grove), but there is no display to show it on.
Start it under a virtual X server:
  xvfb-run -a -s "-screen 0 1400x900x24" $build/bin/grove
or from a desktop session (or with ssh -X):
  $build/bin/grove
MESSAGE
  exit 1
fi
exec "$build/bin/grove"
