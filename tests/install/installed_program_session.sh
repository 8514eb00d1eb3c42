#!/usr/bin/env bash
# One session of the installed program on the X server that installed_program_test.sh started:
# start grove from GROVE_TEST_RUN_DIR, wait for its window, take a screenshot of the welcome
# page, open Help/Documentation from the keyboard, report the windows that are then shown, and
# end the program. Writes welcome.png, documentation.png and trace.log (files the program
# opened, when strace can trace it) into GROVE_TEST_WORK.
set -uo pipefail

work=$GROVE_TEST_WORK
grove="$GROVE_TEST_PREFIX/bin/grove"
title="GROVe Version 3.0"
cd "$GROVE_TEST_RUN_DIR" || exit 1

# Trace the files the program opens when this machine lets us; the checks use it if present.
if command -v strace > /dev/null && strace -f -qq -e trace=openat -o /dev/null true 2> /dev/null; then
  # One file per thread (-ff): in a shared file a call that another thread interrupts is split
  # into an "unfinished" line with the name and a "resumed" line with the result.
  strace -ff -qq -e trace=openat,open -o "$work/trace.log" "$grove" &
else
  : > "$work/trace.log"
  "$grove" &
fi
program=$!
grove_pid=""
# End the program itself (under strace, $program is the tracer), then its tracer.
finish() {
  [ -n "$grove_pid" ] && kill "$grove_pid" 2> /dev/null
  kill "$program" 2> /dev/null
  for _ in $(seq 1 50); do kill -0 "$program" 2> /dev/null || break; sleep 0.1; done
  kill -9 "$program" ${grove_pid:+"$grove_pid"} 2> /dev/null
  if compgen -G "$work/trace.log.*" > /dev/null; then
    cat "$work"/trace.log.* > "$work/trace.log"
  fi
}
trap finish EXIT

frame=""
for _ in $(seq 1 100); do
  frame=$(xdotool search --onlyvisible --name "^$title\$" 2> /dev/null | head -n 1)
  [ -n "$frame" ] && break
  kill -0 "$program" 2> /dev/null || { echo "the program ended before its window showed"; exit 1; }
  sleep 0.2
done
[ -n "$frame" ] || { echo "no window \"$title\" within 20 seconds"; exit 1; }
grove_pid=$(xdotool getwindowpid "$frame" 2> /dev/null)

# Whether window $1 has been drawn: a window not yet drawn is one flat colour.
drawn() {
  local colours
  colours=$(import -window "$1" png:- 2> /dev/null | convert png:- -format '%k' info: 2> /dev/null)
  [ "${colours:-0}" -gt 10 ]
}

# The splash picture, when there is one, is shown before the frame and lies under it here
# (there is no window manager to keep it on top). Wait until the frame is drawn and, when a
# picture is expected, until it shows.
for _ in $(seq 1 100); do
  drawn "$frame" && break
  sleep 0.2
done
import -window root "$work/welcome.png"
if [ -n "${GROVE_TEST_EXPECT_PICTURE:-}" ]; then
  for _ in $(seq 1 100); do
    "$GROVE_TEST_FIND_PICTURE" "$work/welcome.png" "$GROVE_TEST_EXPECT_PICTURE" > /dev/null && break
    sleep 0.2
    import -window root "$work/welcome.png"
  done
fi

# Every other visible window with a title: there should be none (no message box).
others=""
for window in $(xdotool search --onlyvisible --name '.' 2> /dev/null); do
  [ "$window" = "$frame" ] && continue
  name=$(xdotool getwindowname "$window" 2> /dev/null)
  [ -n "$name" ] && others="$others [$name]"
done
echo "other windows: $others"

# Help/Documentation: F10 opens the menu bar on its first menu, Right twice moves past View to
# Help, and the third item of Help is Documentation.
xdotool windowfocus --sync "$frame"
xdotool key --delay 150 F10 Right Right Down Down Down Return
help=""
for _ in $(seq 1 25); do
  for window in $(xdotool search --onlyvisible --name 'GROVe Users Guide' 2> /dev/null); do
    help=$window
  done
  [ -n "$help" ] && break
  sleep 0.2
done
if [ -n "$help" ]; then
  for _ in $(seq 1 100); do
    drawn "$help" && break
    sleep 0.2
  done
fi
import -window root "$work/documentation.png"
if [ -n "$help" ]; then
  echo "help window: $(xdotool getwindowname "$help")"
fi
if kill -0 "${grove_pid:-$program}" 2> /dev/null; then
  echo "still running after Documentation"
fi
exit 0
