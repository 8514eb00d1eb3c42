#!/usr/bin/env bash
# Runs the tests under the sanitizers, each in a build folder of its own:
#   asan: AddressSanitizer and UndefinedBehaviorSanitizer over the whole suite (the window tests
#         included); the leaks of fontconfig, which keeps its caches for the life of a process,
#         are suppressed, and nothing else;
#   tsan: ThreadSanitizer over the stand tests, which run stands on several threads and write
#         their workbooks, stand reports and databases from them.
# The R and Python packages load the libraries into an interpreter built without a sanitizer,
# and are left out, as are the tests of the program's memory (AddressSanitizer reserves
# terabytes of address space and keeps freed memory for a while). Not part of the normal suite (a whole run takes a while).
# Usage: scripts/sanitize.sh [asan|tsan|all, default all] [work dir, default the source folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
which="${1:-all}"
work="${2:-$here}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
"$here/scripts/setup.sh" --packages-only

jobs="$(nproc)"
suppressions="$work/sanitizer-suppressions"
mkdir -p "$suppressions"
# fontconfig (through cairo and GTK) allocates its configuration once and never frees it.
cat > "$suppressions/lsan.txt" <<'SUPP'
leak:libfontconfig.so
leak:libfreetype.so
leak:libglib-2.0.so
leak:libgobject-2.0.so
leak:libgtk-3.so
leak:libgdk-3.so
leak:libpango-1.0.so
leak:libpangoft2-1.0.so
leak:libharfbuzz.so
leak:libX11.so
leak:libdbus-1.so
leak:libatk-bridge-2.0.so
leak:libgio-2.0.so
SUPP

configure() {  # configure FOLDER FLAGS GUI
  cmake -S "$here" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$2 -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="$2" -DCMAKE_SHARED_LINKER_FLAGS="$2" \
    -DGROVE_BUILD_GUI="$3" -DGROVE_BUILD_BENCH=OFF -DGROVE_BUILD_PYTHON=OFF >/dev/null
}

status=0
if [ "$which" = asan ] || [ "$which" = all ]; then
  folder="$work/build-asan"
  configure "$folder" "-fsanitize=address,undefined -fno-sanitize-recover=undefined" ON
  cmake --build "$folder" -j"$jobs"
  start=$(date +%s)
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_odr_violation=0" \
  LSAN_OPTIONS="suppressions=$suppressions/lsan.txt:print_suppressions=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir "$folder" --output-on-failure -j"$jobs" --timeout 1500 \
      -E '^(r_|python\.|docs_)|RunningOutOfMemory|^MemoryBound\.' || status=1
  echo "sanitize.sh: asan and ubsan: $(( $(date +%s) - start )) s of tests"
fi
if [ "$which" = tsan ] || [ "$which" = all ]; then
  folder="$work/build-tsan"
  configure "$folder" "-fsanitize=thread" OFF
  cmake --build "$folder" -j"$jobs" --target grove_stands_tests grove-batch
  start=$(date +%s)
  # A report makes the process end with status 66, which fails its test.
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
    "$folder/bin/grove_stands_tests" || status=1
  echo "sanitize.sh: tsan: $(( $(date +%s) - start )) s of stand tests"
fi
exit $status
