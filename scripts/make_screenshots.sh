#!/usr/bin/env bash
# Takes the README's screenshots of the five pages, with the sample stand run, on a private X
# server, into assets/screenshots/. Run by hand after a change to the window.
# Usage: scripts/make_screenshots.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
cmake --build "$build" --target grove_screenshots -j4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/examples/*.txt "$work"
cd "$work"
"$here/scripts/with-display.sh" "$build/bin/grove_screenshots" "$here/assets/screenshots" \
  2> >(grep -v 'Gtk-CRITICAL\|^$' >&2)
