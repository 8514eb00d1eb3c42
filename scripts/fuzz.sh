#!/usr/bin/env bash
# Fuzzes the two inventory readers with libFuzzer (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer). Not part of the build or the tests.
# Usage: scripts/fuzz.sh [seconds per reader, default 60] [work dir, default build-fuzz]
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

sources=("$here"/input/*.cpp "$here/tests/fuzz/fuzz_readers.cpp")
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
DICT

status=0
for reader in tree repro; do
  repro=0
  seeds=(trees)
  if [ "$reader" = repro ]; then repro=1; seeds=(repro); fi
  binary="$work/fuzz_${reader}_reader"
  echo "Building $binary"
  clang++ "${flags[@]}" -DGROVE_FUZZ_REPRO=$repro "${sources[@]}" -o "$binary"
  corpus="$work/corpus-$reader"
  mkdir -p "$corpus"
  cp "$here"/tests/data/realdata/*_"${seeds[0]}".txt "$corpus"/
  echo "Fuzzing the $reader reader for $seconds seconds"
  (cd "$work" && "$binary" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
     -dict="$work/readers.dict" -artifact_prefix="$work/crash-$reader-" -print_final_stats=1 \
     "$corpus") || status=$?
done
exit $status
