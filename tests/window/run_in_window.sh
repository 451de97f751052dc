#!/usr/bin/env bash
# Plays a story script in a real window on a virtual X display, the sound on SDL's dummy device.
#   run_in_window.sh KUPREVI SCRIPT          passes when the script ran to "N passed, 0 failed"
#   run_in_window.sh KUPREVI SCRIPT --close  passes when closing the window mid-script stopped it
#   ... --renderer NAME                      and the window was drawn by SDL's renderer NAME
# Either way the window must have opened on X11 with a sound device, so a book that falls back to
# running headless cannot pass.
set -u
kuprevi=$1 script=$2 mode='' renderer=''
shift 2
while [ $# -gt 0 ]; do
  case $1 in
    --close) mode=--close ;;
    --renderer) renderer=$2 && shift ;;
  esac
  shift
done
out=$(mktemp) rc=$(mktemp)
trap 'rm -f "$out" "$rc"' EXIT

fail() {
  cat "$out"
  echo "$script: $*" >&2
  exit 1
}

# The book's own exit status is kept apart from xvfb-run's, which also counts its clean-up.
export SDL_AUDIODRIVER=dummy
xvfb-run -a -n "${KUPREVI_XVFB_FROM:-99}" bash -c '
  "$1" --script "$2" >"$3" 2>&1 &
  book=$!
  if [ "$5" = --close ]; then
    for _ in $(seq 200); do
      grep -q " in a window (" "$3" && break
      kill -0 "$book" 2>/dev/null || break
      sleep 0.1
    done
    sleep 0.5
    # SDL turns SIGTERM into the same quit request as the window close button.
    kill -TERM "$book" 2>/dev/null
  fi
  wait "$book"
  echo $? >"$4"' _ "$kuprevi" "$script" "$out" "$rc" "$mode"
status=$(cat "$rc")
[ -n "$status" ] || fail "the book did not run under xvfb-run"

grep -q "in a window (.*video x11, .*audio dummy)" "$out" || fail "the window did not open on X11 with the dummy sound device"
if grep -q "no sound device" "$out"; then fail "the sound device did not open"; fi
[ -z "$renderer" ] || grep -q "in a window (.*, renderer $renderer, " "$out" ||
  fail "the window was not drawn by SDL's $renderer renderer"
last=$(tail -n 1 "$out")
if [ "$mode" = --close ]; then
  [ "$status" -eq 1 ] || fail "exit status $status after the window was closed, expected 1"
  grep -q ": the window was closed before the script's end$" "$out" || fail "no line saying the window was closed"
  [[ "$last" =~ ^[0-9]+\ passed,\ [0-9]+\ failed$ ]] || fail "the last line is not the report"
else
  [ "$status" -eq 0 ] || fail "exit status $status"
  [[ "$last" =~ ^[0-9]+\ passed,\ 0\ failed$ ]] || fail "the last line is not the report \"N passed, 0 failed\""
fi
cat "$out"
