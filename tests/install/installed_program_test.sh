#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed grove from another
# working directory, on a private X server.
#
#   installed_program_test.sh with-data BUILD_DIR FIND_PICTURE
#     everything is installed: the window shows the map and the logo from the data directory,
#     the splash picture and the help book are read from there, and Help/Documentation opens
#     the user guide;
#   installed_program_test.sh without-data BUILD_DIR FIND_PICTURE
#     only the program is installed: it starts, shows its window without pictures and without
#     any message box, and Help/Documentation does not fail.
#
# Exit status 0 passed, 1 failed, 77 skipped (no X server tools, or a system-wide data
# directory that the program would find instead).
set -uo pipefail

mode=$1
build=$2
find_picture=$3
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

for tool in Xvfb xdotool import; do
  command -v "$tool" > /dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/grove-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
run_dir="$work/somewhere else"
mkdir -p "$run_dir"

fail() { echo "FAILED: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install did not succeed"; }

data="$prefix/share/grove"
pictures=(OAKTREE3.png map.png Sylvan_Office48.png)
book="GROVe Users Guide 30.htb"

if [ "$mode" = with-data ]; then
  for file in bin/grove "share/grove/$book" share/applications/grove.desktop \
              share/icons/hicolor/48x48/apps/grove.png share/icons/hicolor/256x256/apps/grove.png; do
    [ -f "$prefix/$file" ] || fail "the install has no $file"
  done
  for picture in "${pictures[@]}"; do
    [ -f "$data/$picture" ] || fail "the install has no share/grove/$picture"
  done
  [ -f "$build/bin/grove-batch" ] && { [ -x "$prefix/bin/grove-batch" ] || fail "the install has no bin/grove-batch"; }
  # The installed grove-batch opens its workbook and stand report writers where they are installed.
  if [ -f "$build/bin/grove-batch" ]; then
    (cd "$run_dir" && "$prefix/bin/grove-batch" --trees "$data/examples/oak_hickory_trees.txt" \
       --repro "$data/examples/oak_hickory_repro.txt" --xlsx stand.xlsx --pdf stand.pdf) ||
      fail "the installed grove-batch did not write a workbook and a stand report"
    [ -s "$run_dir/stand.xlsx" ] && [ -s "$run_dir/stand.pdf" ] ||
      fail "the installed grove-batch wrote no workbook or no stand report"
    rm -f "$run_dir/stand.xlsx" "$run_dir/stand.pdf" "$run_dir/error.log"
  fi
  compgen -G "$data/examples/*.txt" > /dev/null || fail "the install has no sample stands in share/grove/examples"
  grep -qx 'Exec=grove' "$prefix/share/applications/grove.desktop" || fail "the launcher does not start grove"
else
  # The program alone, as if its data directory had been removed.
  rm -rf "$data"
  system_data=$(strings "$prefix/bin/grove" | grep -m 1 '^/.*/share/grove$')
  for picture in "${pictures[@]}" "$book"; do
    if [ -n "$system_data" ] && [ -e "$system_data/$picture" ]; then
      echo "SKIPPED: $system_data/$picture exists, the program would find it there"
      exit 77
    fi
  done
fi

# The program remembers its state in the config folder: a fresh one, never the user's.
export XDG_CONFIG_HOME="$work/config"

# Inside the X server: start the program, take a screenshot of the welcome page, then open
# Help/Documentation with the keyboard and take a second screenshot.
export GROVE_TEST_WORK="$work" GROVE_TEST_PREFIX="$prefix" GROVE_TEST_RUN_DIR="$run_dir"
export GROVE_TEST_FIND_PICTURE="$find_picture" GROVE_TEST_EXPECT_PICTURE=""
[ "$mode" = with-data ] && GROVE_TEST_EXPECT_PICTURE="$data/map.png"
"$here/../../scripts/with-display.sh" "$here/installed_program_session.sh" \
  > "$work/session.log" 2>&1
session=$?
cat "$work/session.log"
[ "$session" -eq 0 ] || fail "the program did not start and show its window (see above)"

if [ "$mode" = with-data ]; then
  "$find_picture" "$work/welcome.png" "$data/map.png" || fail "the welcome page does not show map.png"
  "$find_picture" "$work/welcome.png" "$data/Sylvan_Office48.png" 40 40 ||
    fail "the welcome page does not show Sylvan_Office48.png at 40 x 40"
  if [ -s "$work/trace.log" ]; then
    grep -q "$data/OAKTREE3.png" "$work/trace.log" || fail "the splash picture was not read from $data"
    grep -q "$data/$book" "$work/trace.log" || fail "the help book was not read from $data"
  fi
  grep -q '^help window: Help: GROVe Users Guide' "$work/session.log" ||
    fail "Help/Documentation did not open the user guide"
else
  "$find_picture" "$work/welcome.png" "$here/../../assets/pictures/map.png" > /dev/null &&
    fail "a map is shown although there is none"
  grep -q '^other windows: *$' "$work/session.log" || fail "a window other than the frame opened"
  if [ -s "$work/trace.log" ]; then
    grep -E 'OAKTREE3.png|map.png|Sylvan_Office48.png|GROVe Users Guide' "$work/trace.log" |
      grep -v ENOENT && fail "a picture or help book was found somewhere"
  fi
  grep -q '^still running after Documentation' "$work/session.log" ||
    fail "the program ended after Help/Documentation"
fi
echo "PASSED"
