#!/usr/bin/env bash
# The module as `cmake --install` puts it into a prefix, imported from another folder by
# Debian's Python, runs the sample stand.
# Usage: installed_module_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --component python --prefix "$prefix" > /dev/null
site="$(/usr/bin/python3 -c 'import sys; print(f"lib/python{sys.version_info[0]}.{sys.version_info[1]}/dist-packages")')"
cd "$prefix"
PYTHONPATH="$prefix/$site" /usr/bin/python3 - "$source" "$prefix/$site" <<'PY'
import os, sys
import grove
source, site = sys.argv[1], sys.argv[2]
assert os.path.dirname(grove.__file__) == os.path.join(site, "grove"), grove.__file__
out = grove.read(os.path.join(source, "examples", "oak_hickory_trees.txt"),
                 os.path.join(source, "examples", "oak_hickory_repro.txt"))
year21 = out.summary[(out.summary.year == 21) & (out.summary.origin == "combined")]
assert len(year21) == 1 and year21.stocking_percent.iloc[0] > 0, out.summary
print("installed module runs the sample stand")
PY
