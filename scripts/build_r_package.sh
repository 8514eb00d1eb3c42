#!/usr/bin/env bash
# Builds the R package from this checkout and checks it: a source tarball that holds the
# program's sources (OUT/grove_<version>.tar.gz), `R CMD check` on it (its testthat tests
# included), and the package installed by the check in OUT/grove.Rcheck, where the other R
# tests load it from. Fails when the check finds an error or a warning.
# Usage: scripts/build_r_package.sh OUT
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:?usage: build_r_package.sh OUT}")"
mkdir -p "$out"

# A copy of r/ without anything an earlier build left in it.
stage="$out/stage"
rm -rf "$stage" "$out"/grove_*.tar.gz "$out/grove.Rcheck"
mkdir -p "$stage"
cp -r "$here/r" "$stage/grove"
rm -rf "$stage/grove/src/grove" "$stage/grove/src/Makevars"
find "$stage/grove/src" \( -name '*.o' -o -name '*.so' \) -delete
Rscript "$stage/grove/tools/engine_sources.R" "$stage/grove" "$here"

cd "$out"
R CMD build "$stage/grove"
tarball="$(ls "$out"/grove_*.tar.gz)"
MAKE="make -j${GROVE_R_JOBS:-6}" _R_CHECK_FORCE_SUGGESTS_=false R CMD check --no-manual "$tarball"
log="$out/grove.Rcheck/00check.log"
if grep -E '\.\.\. (WARNING|ERROR)' "$log"; then
  echo "R CMD check found the problems above (see $log)" >&2
  exit 1
fi
