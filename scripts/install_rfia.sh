#!/usr/bin/env bash
# Installs rFIA, the R package that reads and estimates from FIA tables, into OUT/library from
# its source tarball among the peer packages (shared/peers/ beside or above the checkout, or
# GROVE_PEERS). Its dependencies are Debian packages (scripts/setup.sh). The R tests and the
# Rhode Island example use it; the program itself does not.
# Usage: scripts/install_rfia.sh OUT
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:?usage: install_rfia.sh OUT}")"

peers="${GROVE_PEERS:-}"
if [ -z "$peers" ]; then
  folder="$here"
  while [ "$folder" != "/" ]; do
    folder="$(dirname "$folder")"
    if compgen -G "$folder/shared/peers/rFIA-*.tar.gz" > /dev/null; then
      peers="$folder/shared/peers"
      break
    fi
  done
fi
tarball="$(ls "${peers:-/nonexistent}"/rFIA-*.tar.gz 2>/dev/null | head -n 1 || true)"
if [ -z "$tarball" ]; then
  echo "rFIA's source tarball (rFIA-*.tar.gz) was not found in shared/peers/ above $here: set GROVE_PEERS to its folder" >&2
  exit 1
fi

rm -rf "$out/rfia-source" "$out/library/rFIA"
mkdir -p "$out/rfia-source" "$out/library"
tar -xzf "$tarball" -C "$out/rfia-source"
R CMD INSTALL -l "$out/library" "$out/rfia-source/rFIA"
