#!/usr/bin/env bash
# Builds the R package from this checkout and checks it: a source tarball that holds the
# program's sources (OUT/grove_<version>.tar.gz), `R CMD check` on it (its testthat tests
# included), and the package installed by the check in OUT/grove.Rcheck, where the other R
# tests load it from. Fails when the check finds an error, a warning or a note other than the
# installed size (the program's library is large).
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

# An empty package repository of our own: the check's dependency step reads a repository's
# index, and would ask CRAN's over the network.
mkdir -p "$out/repository/src/contrib"
: > "$out/repository/src/contrib/PACKAGES"
printf 'options(repos = c(CRAN = "file://%s/repository"))\n' "$out" > "$out/Rprofile"
export R_PROFILE_USER="$out/Rprofile"
# The package's files are UTF-8: in a locale that is not, the check switches to en_US.UTF-8,
# which a machine may not have, and warns. C.UTF-8 is always there.
export LC_ALL=C.UTF-8

cd "$out"
R CMD build "$stage/grove"
tarball="$(ls "$out"/grove_*.tar.gz)"
# The package compiles on every core by itself (its configure says so to make).
_R_CHECK_FORCE_SUGGESTS_=false R CMD check --no-manual "$tarball" 2>&1 | tee "$out/check.out"
log="$out/grove.Rcheck/00check.log"
if grep -E '\.\.\. ?(WARNING|ERROR)|Warning: ' "$log" "$out/check.out" ||
   grep -E '\.\.\. ?NOTE' "$log" | grep -v 'checking installed package size'; then
  echo "R CMD check found the problems above (see $log)" >&2
  exit 1
fi
