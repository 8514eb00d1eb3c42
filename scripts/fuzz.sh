#!/usr/bin/env bash
# Fuzzes the two inventory readers, whole runs (both files read, all four reports written), the
# stand list and a folder of FIA tables, with libFuzzer (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer). Not part of the build
# or the tests.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [work dir, default build-fuzz]
# Crashing inputs are kept in the work dir as crash-* files; the corpus grows across runs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
work="${2:-$here/build-fuzz}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"

# clang and its libFuzzer runtime.
probe="$work/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe"
if ! clang++ -fsanitize=fuzzer,address "$probe" -o "$work/probe" 2>/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi
rm -f "$probe" "$work/probe"

reader_sources=("$here"/input/*.cpp "$here/tests/fuzz/fuzz_readers.cpp")
run_sources=("$here"/input/*.cpp "$here"/files/*.cpp "$here"/model/*.cpp "$here"/report/*.cpp
             "$here"/run/*.cpp
             "$here/tests/fuzz/fuzz_run.cpp")
list_sources=("$here"/input/*.cpp "$here/stands/stand_list.cpp" "$here/tests/fuzz/fuzz_stand_list.cpp")
fia_sources=("$here"/input/*.cpp "$here"/fia/*.cpp "$here/tests/fuzz/fuzz_fia_folder.cpp")
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$here")

cat > "$work/readers.dict" <<'DICT'
"inf"
"nan"
"e"
"E+"
"e-"
"0x"
"p"
"."
"+"
"-"
"\x0d\x0a"
"\x0d"
"\x0a"
"\x09"
"\xef\xbb\xbf"
"2147483647"
"2147483648"
"-2147483648"
"1e308"
"1e-320"
"802"
"694"
"0.1"
"0"
"1e-307"
"4e-324"

# A whole-run input: an options byte, the tree plot file, "~~~~", the reproduction file.
"~~~~\x0a"
# Stand lists and FIA tables.
","
"\x22"
"\x22\x22"
"\x00"
"stand,trees,repro"
"CN"
"PLT_CN"
"CONDID"
"CONDPROP_UNADJ"
"DIA"
"TPA_UNADJ"
"0x10"
DICT

status=0
for target in tree repro run list fia; do
  binary="$work/fuzz_${target}"
  corpus="$work/corpus-$target"
  mkdir -p "$corpus"
  max_len=4096
  [ "$target" = fia ] && max_len=16384  # four tables
  echo "Building $binary"
  case "$target" in
    tree|repro)
      repro=0
      [ "$target" = repro ] && repro=1
      clang++ "${flags[@]}" -DGROVE_FUZZ_REPRO=$repro "${reader_sources[@]}" -o "$binary"
      cp "$here"/tests/data/realdata/*_"${target/tree/trees}".txt "$corpus"/
      ;;
    run)
      clang++ "${flags[@]}" "${run_sources[@]}" -o "$binary"
      # Each real stand with each first byte that gives both files, in both formats.
      for trees in "$here"/tests/data/realdata/*_trees.txt; do
        stand="$(basename "$trees" _trees.txt)"
        for options in '\x03' '\x07' '\x2b' '\xb7'; do
          { printf "$options"; cat "$trees"; printf '~~~~\n'; cat "${trees%_trees.txt}_repro.txt"; } \
            > "$corpus/$stand-$(printf '%s' "$options" | tr -d '\\')"
        done
      done
      ;;
    list)
      clang++ "${flags[@]}" "${list_sources[@]}" -o "$binary"
      cp "$here"/examples/stands/stands.csv "$corpus"/
      ;;
    fia)
      clang++ "${flags[@]}" "${fia_sources[@]}" -lsqlite3 -o "$binary"
      # The first rows of each Rhode Island table, the four tables one after the other.
      for rows in 3 12; do
        first=1
        for table in PLOT COND TREE SEEDLING; do
          [ "$first" = 1 ] || printf '~~~~\n'
          first=0
          head -n "$rows" "$here/examples/fia_ri/RI_$table.csv"
        done > "$corpus/ri-$rows"
      done
      ;;
  esac
  echo "Fuzzing the $target target for $seconds seconds"
  (cd "$work" && "$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
     -dict="$work/readers.dict" -artifact_prefix="$work/crash-$target-" -print_final_stats=1 \
     "$corpus") || status=$?
done
exit $status
