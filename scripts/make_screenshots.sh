#!/usr/bin/env bash
# Takes the README's screenshots of the five pages, with the sample stand run, on a private X
# server, into assets/screenshots/. Run by hand after a change to the window.
# Usage: scripts/make_screenshots.sh [build-dir [output-dir [restored] [smallest]]]
# The window remembers nothing of the user's own: its config folder is a scratch folder. With
# "restored" each page is photographed again after a start that restores the run's work. The
# screen is GROVE_TEST_SCREEN (1400x900x24 when not set).
# With "smallest" the window is made as small as it allows first, and the graph page is
# photographed once more after a run of the advanced reproduction alone.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
cmake --build "$build" --target grove_screenshots -j6
# A folder with a plain name, which the status bar shows where the reports were written.
work="${TMPDIR:-/tmp}/oak-hickory-stand"
mkdir "$work" || { echo "make_screenshots.sh: $work is in the way; remove it first" >&2; exit 1; }
trap 'rm -rf "$work"' EXIT
cp "$here"/examples/*.txt "$work"
out="$(mkdir -p "${2:-$here/assets/screenshots}" && cd "${2:-$here/assets/screenshots}" && pwd)"
cd "$work"
export XDG_CONFIG_HOME="$work/config"
"$here/scripts/with-display.sh" "$build/bin/grove_screenshots" "$out" "${@:3}" \
  2> >(grep -v 'Gtk-CRITICAL\|^$' >&2)
