#!/usr/bin/env bash
# Compares every output of two grove-batch programs on one stand, cell by cell: the text
# reports of every metric and grouping, the CSV reports, the workbook's values and the stand
# database of a one-stand list (with its CSV folder). Used to show that a faster program
# computes the same bits as the program before it.
#
# Usage: bench/compare_outputs.sh OLD_GROVE_BATCH NEW_GROVE_BATCH TREES REPRO
#        bench/compare_outputs.sh OLD_GROVE_BATCH NEW_GROVE_BATCH --fia DIR
#   (every stand of a folder of forest inventory tables: the database, the CSV folder and the
#   text reports of each stand)
# Prints "same" per output kind, or the first difference; exits 1 on any difference.
set -uo pipefail
old="$(realpath "$1")" new="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

# Runs both programs with the same arguments, each in a folder of its own (error.log and
# relative names land there); $OUT in an argument stands for that folder.
both() {
  local name="$1"; shift
  for side in old new; do
    local program="$old"; [ "$side" = new ] && program="$new"
    mkdir -p "$work/$side/$name"
    (cd "$work/$side/$name" && "$program" "${@//\$OUT/$work/$side/$name}" \
      > stdout.txt 2> stderr.txt; echo "exit $?" >> stderr.txt)
  done
}

same_folders() {
  local name="$1"
  if diff -r "$work/old/$name" "$work/new/$name" > "$work/diff.txt"; then
    echo "same: $name"
  else
    echo "DIFFERENT: $name"; head -20 "$work/diff.txt"; status=1
  fi
}

# .dump writes every real to the last bit; the run table holds times and the program's
# version, and is left out.
same_database() {
  for side in old new; do
    printf '.dump\n' | sqlite3 "$work/$side/$1/run.sqlite" |
      grep -v '^INSERT INTO "\?run"\? ' > "$work/$side.database"
    rm -f "$work/$side/$1/run.sqlite" "$work/$side/$1/csv/run.csv"
  done
  if [ -s "$work/old.database" ] && cmp -s "$work/old.database" "$work/new.database"; then
    echo "same: database cells ($(wc -l < "$work/old.database") rows)"
  else
    echo "DIFFERENT: database cells"; diff "$work/old.database" "$work/new.database" | head
    status=1
  fi
}

if [ "$3" = --fia ]; then
  fia="$(realpath "$4")"
  both fia --fia "$fia" --database '$OUT/run.sqlite' --csv-dir '$OUT/csv' --reports '$OUT/reports' \
    --default-site-index 60 --quiet
  same_database fia
  same_folders fia
  exit $status
fi
trees="$(realpath "$3")" repro="$(realpath "$4")"

every_table=(--year5-height --year10-sprout --year10-repro --year10-combined
             --year21-sprout --year21-repro --year21-combined)
for grouping in maj spp oak; do
  for metric in stm bas stk; do
    name="text-$grouping-$metric"
    both "$name" --trees "$trees" --repro "$repro" --preharvest '$OUT/pre.txt' \
      --year5 '$OUT/y5.txt' --year10 '$OUT/y10.txt' --year21 '$OUT/y21.txt' "${every_table[@]}" \
      --preharvest-grouping $grouping --year5-grouping $grouping --year10-grouping $grouping \
      --year21-grouping $grouping --preharvest-metric $metric --year10-metric $metric \
      --year21-metric $metric
    same_folders "$name"
  done
done

both csv --trees "$trees" --repro "$repro" --preharvest '$OUT/pre.csv' --year5 '$OUT/y5.csv' \
  --year10 '$OUT/y10.csv' --year21 '$OUT/y21.csv' "${every_table[@]}" --format csv
same_folders csv

# The workbook holds the time of the run: its sheets and shared strings (every cell value)
# are compared, not the whole archive.
both workbook --trees "$trees" --repro "$repro" --xlsx '$OUT/run.xlsx'
values() {
  python3 - "$1" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as book:
    for name in sorted(book.namelist()):
        if name.startswith("xl/worksheets/") or name == "xl/sharedStrings.xml":
            sys.stdout.buffer.write(name.encode() + b"\n" + book.read(name) + b"\n")
EOF
}
values "$work/old/workbook/run.xlsx" > "$work/old.values"
values "$work/new/workbook/run.xlsx" > "$work/new.values"
if [ -s "$work/old.values" ] && cmp -s "$work/old.values" "$work/new.values"; then
  echo "same: workbook sheets ($(wc -c < "$work/old.values") bytes)"
else
  echo "DIFFERENT: workbook sheets"; cmp "$work/old.values" "$work/new.values"; status=1
fi
rm -f "$work"/{old,new}/workbook/run.xlsx
same_folders workbook

# A one-stand list into a database and a CSV folder; the run table holds times and the
# program's version, the result cells are compared.
printf 'stand,trees,repro\nbig,%s,%s\n' "$trees" "$repro" > "$work/list.csv"
both database --stands "$work/list.csv" --database '$OUT/run.sqlite' --csv-dir '$OUT/csv' --quiet
same_database database
same_folders database
exit $status
