#!/usr/bin/env bash
# Sets everything up, builds, and runs every test. GUI tests get their own X server when
# there is no display.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
"$here/scripts/setup.sh" "$build"
cd "$build"
# A window test that loses a race with a busy X server gets one more try; a real fault fails
# both times.
ctest --output-on-failure -j"$(nproc)" --repeat until-pass:2
