#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12), then configures and builds.
# Usage: scripts/setup.sh [build-dir | --packages-only]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"

packages=(
  g++ cmake make pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libgtk-3-dev
  libsqlite3-dev sqlite3 libcli11-dev
  xvfb xauth xdotool imagemagick strace
  fonts-liberation fonts-dejavu-core librsvg2-common
  libxlsxwriter-dev libcairo2-dev poppler-utils python3-openpyxl libreoffice-calc-nogui
  # The R package (r/) and its tests: Rcpp, testthat, RSQLite to read the database back,
  # bit64 for integer64 keys, dbplyr for dplyr on the stand database (the README's example);
  # rFIA's own dependencies for the Rhode Island example.
  r-base-dev r-cran-rcpp r-cran-testthat r-cran-rsqlite r-cran-dbi r-cran-bit64
  r-cran-dplyr r-cran-dbplyr r-cran-dtplyr r-cran-tidyr r-cran-stringr r-cran-sf r-cran-data.table
  r-cran-tidyselect r-cran-rlang r-cran-ggplot2
  # The Python module (python/) and its tests: pybind11, pandas, pytest, Dask's scheduler.
  python3-dev python3-pybind11 python3-pandas python3-pytest python3-distributed python3-setuptools
  python3-venv
  # The stand map (GeoPackage) and its tests: GDAL's ogrinfo and the GeoPackage validator.
  gdal-bin python3-gdal
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

[ "$build" != --packages-only ] || exit 0
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
