#!/usr/bin/env bash
# `R CMD INSTALL r` as the README gives it, in a copy of the checkout's files: the package
# installs and runs the sample stand, it is told to compile on every core unless make is told
# its jobs already, and the checkout holds the same files afterwards as before.
# Usage: r_install_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
checkout="$work/checkout"
mkdir -p "$checkout"
# The checkout's files, those not yet committed too; not what git ignores (the build).
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
   xargs -0 cp --parents -t "$checkout")
files() { (cd "$checkout" && find . -print | LC_ALL=C sort); }
before="$(files)"
unset MAKEFLAGS MAKELEVEL MFLAGS MAKE

# configure's make settings: (the environment, the line Makevars must hold, or "none").
cores="$(Rscript -e 'cat(parallel::detectCores())')"
failed=0
while IFS='|' read -r environment expected; do
  (cd "$checkout/r" && env "$environment" R_HOME="$(R RHOME)" ./configure > /dev/null 2>&1)
  line="$(grep '^MAKEFLAGS' "$checkout/r/src/Makevars" || echo none)"
  if [ "$line" != "$expected" ]; then
    echo "with '$environment': Makevars says '$line', not '$expected'"
    failed=1
  fi
done <<CASES
PATH=$PATH|MAKEFLAGS = -j$cores
MAKEFLAGS=-j3|none
MAKEFLAGS=k|MAKEFLAGS = k -j$cores
MAKE=make --jobs=2|none
CASES
(cd "$checkout/r" && ./cleanup && rm -rf src/grove)
[ "$failed" = 0 ] || exit 1

mkdir "$work/library"
(cd "$checkout" && R CMD INSTALL -l "$work/library" r) > "$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }
R_LIBS="$work/library" Rscript -e '
  stand <- grove::grove_read(file.path(commandArgs(TRUE), "examples", "oak_hickory_trees.txt"),
                             file.path(commandArgs(TRUE), "examples", "oak_hickory_repro.txt"))
  stopifnot(nrow(stand$result) > 0)' "$checkout"
if ! diff <(echo "$before") <(files); then
  echo "R CMD INSTALL r left the checkout changed (above: < gone, > left behind)"
  exit 1
fi
echo "R CMD INSTALL r installed the package and left the checkout as it was"
