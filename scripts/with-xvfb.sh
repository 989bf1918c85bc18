#!/usr/bin/env bash
# Runs one command on an X server of its own. Every test process gets a
# private Xvfb: one server shared by many parallel tests refuses a
# connection now and then under load, which no test should have to handle.
# Xvfb picks a free display number itself (-displayfd), so parallel runs
# never race for one. -noreset: by default the server resets when its last
# client leaves and refuses connections while it does, so a process that
# opens and closes a connection and then opens another (GLUT's start-up does)
# would fail now and then.
# TOLVANE_XVFB_SCREEN chooses the screen (width x height x depth), for
# instance 1024x768x24 to try the program on a small screen.
set -u
screen=${TOLVANE_XVFB_SCREEN:-1280x1024x24}
# GTK, fontconfig and D-Bus keep caches for the life of a process; leak
# reports from them say nothing about our code.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
# Listing a test program's tests (CTest does so before it runs them) needs
# no X server: on a busy machine starting one only adds to the wait.
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done

dir=$(mktemp -d /tmp/tolvane-x.XXXXXX)
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xpid=$!
cleanup() {
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  rm -rf "$dir"
}
trap 'cleanup; exit 143' TERM INT

number=""
read -r -t 30 number <"$dir/display" || true
if [ -z "$number" ]; then
  echo "with-xvfb: the X server did not start:" >&2
  cat "$dir/xvfb.log" >&2
  cleanup
  exit 1
fi

DISPLAY=":$number" XAUTHORITY= "$@" &
child=$!
trap 'kill "$child" 2>/dev/null; cleanup; exit 143' TERM INT
wait "$child"
rc=$?
cleanup
exit "$rc"
