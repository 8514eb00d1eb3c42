#!/bin/sh
# grove-batch starts without the libraries of the workbook and the stand report (cairo and
# what it loads, libxlsxwriter): they come with grove-export-files.so, which a run opens only
# when it writes one. Usage: links_test.sh GROVE_BATCH
needed=$(readelf -d "$1" | grep NEEDED) || { echo "FAILED: readelf cannot read $1"; exit 1; }
if echo "$needed" | grep -E 'cairo|xlsxwriter|X11|xcb|fontconfig|freetype'; then
  echo "FAILED: grove-batch loads the libraries above at every start"
  exit 1
fi
echo "$needed"
