#!/usr/bin/env bash
# Sets everything up, builds, and runs every test once. Each window test program runs under an
# X server of its own, and window tests wait for what they check, so a test that fails once is
# a fault: there is no second try.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
"$here/scripts/setup.sh" "$build"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
