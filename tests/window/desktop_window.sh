#!/usr/bin/env bash
# Drives the book's window on a virtual display with a window manager, with real key and pointer
# events (xdotool), and reads what happened from the book's console and the window's geometry.
#   desktop_window.sh KUPREVI keys     every key the window answers, and keys it must not; the focus
#                                      ring's keys
#   desktop_window.sh KUPREVI resize   after a resize (the screen made anew at its size), a click
#                                      lands on the figure under the pointer; the window shrinks no
#                                      further than its minimum
#   desktop_window.sh KUPREVI rest     minimised, the book takes at most 5 % of a core and is silent
#                                      (SDL's disk sound driver), and goes on where it was on return
set -u
kuprevi=$1 mode=$2
if [ -z "${KUPREVI_IN_XVFB:-}" ]; then
  export KUPREVI_IN_XVFB=1 SDL_AUDIODRIVER=dummy
  [ "$mode" = rest ] && export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$(mktemp)
  exec xvfb-run -a -n "${KUPREVI_XVFB_FROM:-99}" -s "-screen 0 1280x800x24" "$0" "$@"
fi

log=$(mktemp)
trap 'rm -f "$log" ${SDL_DISKAUDIOFILE:-}; kill $wm $book 2>/dev/null' EXIT
fail() {
  cat "$log"
  echo "desktop_window $mode: $*" >&2
  exit 1
}
# Waits up to 10 s for the console to hold COUNT lines matching PATTERN.
await() {
  local pattern=$1 count=${2:-1}
  for _ in $(seq 100); do
    [ "$(grep -c -- "$pattern" "$log")" -ge "$count" ] && return 0
    sleep 0.1
  done
  fail "waited in vain for \"$pattern\" (x$count)"
}
lines() { grep -c -- "$1" "$log"; }
size() { xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p'; }
key() { xdotool key --window "$win" "$@"; }

openbox >/dev/null 2>&1 &
wm=$!
sleep 1
args=()
[ "$mode" = resize ] && args=(--screen 1024x576) && export KUPREVI_FRAME_STATS=1
[ "$mode" = rest ] && args=(--screen 1024x576 --script "$(dirname "$0")/window_rest.story")
started=$(date +%s.%N)
"$kuprevi" "${args[@]}" >"$log" 2>&1 &
book=$!
await "scene scene0: show did"
win=$(xdotool search --sync --name "^The Giant Root$" | head -1)
[ -n "$win" ] || fail "no window titled \"The Giant Root\""
sleep 0.5
# A dock finds the menu entry by the window's class.
class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../packaging/"*.desktop)
[ -n "$class" ] || fail "the menu entry names no StartupWMClass"
xdotool search --class "^$class\$" | grep -qx "$win" || fail "the window's class is not $class"

if [ "$mode" = keys ]; then
  # Most of the 1280x800 display, and within it.
  read -r w h < <(size | tr x ' ')
  [ "$w" -ge 900 ] && [ "$w" -le 1280 ] && [ "$h" -ge 600 ] && [ "$h" -le 800 ] || fail "window of ${w}x$h"
  windowed=$(size)

  # A child banging the keyboard: nothing turns, nothing leaves the window. Left has no button here.
  key a q Escape space Return Tab Up Down BackSpace 1 ctrl+a alt+Left Left shift+Right
  sleep 1.5
  [ "$(lines "scene scene1")" -eq 0 ] || fail "a key that is not a page key turned the page"
  [ "$(size)" = "$windowed" ] || fail "a key that is not a full-screen key changed the window"
  kill -0 "$book" || fail "the book closed on a key that is not Ctrl+Q"

  for toggle in F11 alt+Return; do
    key "$toggle"
    sleep 1
    [ "$(size)" = 1280x800 ] || fail "$toggle did not fill the display ($(size))"
    if [ "$toggle" = F11 ]; then key F11; else key Escape; fi
    sleep 1
    [ "$(size)" = "$windowed" ] || fail "full screen was not left ($(size))"
  done

  # Right twice: the second comes while the page turns, when a tap on the button is refused too.
  key Right Right
  await "scene scene1: show did"
  sleep 1
  [ "$(lines "scene scene1: create")" -eq 1 ] || fail "Right during the turn turned again"
  # The story page hides its button to the final page until the root is out.
  key Right
  sleep 1.5
  [ "$(lines "scene scene2")" -eq 0 ] || fail "Right turned the page with its button hidden"
  key Left
  await "scene scene0: show did" 2
  # Without a pointer: the ring goes back round to the page button, and Return taps it.
  key shift+Tab
  sleep 0.3
  key Return
  await "scene scene1: show did" 2
  key ctrl+q
  for _ in $(seq 50); do kill -0 "$book" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$book" 2>/dev/null && fail "Ctrl+Q did not close the book"
  wait "$book" || fail "exit status $? after Ctrl+Q"
elif [ "$mode" = rest ]; then
  # Ticks of CPU (user and system) the book has taken, and the sound written so far.
  ticks() { awk '{print $14 + $15}' "/proc/$book/stat"; }
  sound() { stat -c %s "$SDL_DISKAUDIOFILE"; }
  # The loudest sample of the sound written between two sizes (16-bit stereo).
  peak() {
    python3 -c '
import array, sys
start, end = int(sys.argv[2]) // 4 * 4, int(sys.argv[3]) // 4 * 4
with open(sys.argv[1], "rb") as f:
    f.seek(start)
    samples = array.array("h", f.read(end - start))
print(max(map(abs, samples), default=0))' "$SDL_DISKAUDIOFILE" "$1" "$2"
  }
  # Whether music is heard within about 5 s (the disk driver writes in real time, late under load).
  heard() {
    local from
    for _ in $(seq 10); do
      from=$(sound)
      sleep 0.5
      [ "$(peak "$from" "$(sound)")" -gt 100 ] && return 0
    done
    return 1
  }
  heard || fail "no music was heard before the window was minimised"
  xdotool windowminimize "$win"
  hz=$(getconf CLK_TCK)
  # The pictures the workers had in hand are finished first, late on a busy machine at their low
  # priority: the rest is measured from the first quiet second (within 10 s) on.
  for _ in $(seq 10); do
    t0=$(ticks)
    sleep 1
    python3 -c "import sys; sys.exit(0 if 100 * ($(ticks) - $t0) / $hz <= 5 else 1)" && break
  done
  t0=$(ticks) s2=$(sound) r0=$(date +%s.%N)
  sleep 5
  t1=$(ticks) s3=$(sound) r1=$(date +%s.%N)
  share=$(python3 -c "print(round(100 * ($t1 - $t0) / $hz / ($r1 - $r0), 1))")
  echo "minimised: ${share} % of a core, sound peak $(peak "$s2" "$s3") over $((s3 - s2)) bytes"
  python3 -c "import sys; sys.exit(0 if $share <= 5 else 1)" || fail "minimised, the book took $share % of a core"
  [ "$(peak "$s2" "$s3")" -eq 0 ] || fail "minimised, the book was still heard"
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowmap --sync "$win"
  heard || fail "the music did not come back with the window"
  for _ in $(seq 150); do kill -0 "$book" 2>/dev/null || break; sleep 0.1; done
  wait "$book" || fail "the script failed (exit status $?)"
  grep -q "passed, 0 failed" "$log" || fail "the script did not report"
  # 11 s of the book's time, and the 6 s it spent minimised on top: its clock stood meanwhile.
  took=$(python3 -c "print(round($(date +%s.%N) - $started, 1))")
  python3 -c "import sys; sys.exit(0 if $took >= 16.5 else 1)" ||
    fail "the script of 11 s ended after $took s of real time, 6 s of them minimised: the clock ran on"
else
  # The 1024x576 screen in an 800x700 window: scaled by 0.78125 into 800x450, 125 down.
  xdotool windowsize "$win" 800 700
  sleep 1
  [ "$(size)" = 800x700 ] || fail "the window was not resized ($(size))"
  # Drawn in software (no GPU can draw on Xvfb), the screen is made anew at the window's size.
  await "screen made anew at 800x700"
  # Where the next-page button would be were the picture not scaled: nothing is there.
  xdotool mousemove --window "$win" 767 288 click 1
  sleep 1.5
  [ "$(lines "scene scene1")" -eq 0 ] || fail "a click beside the button turned the page"
  # The button's middle (982, 288) on the scaled picture.
  xdotool mousemove --window "$win" 767 350 click 1
  await "scene scene1: show did"
  xdotool windowsize "$win" 1 1
  sleep 1
  read -r w h < <(size | tr x ' ')
  [ "$w" -ge 480 ] && [ "$h" -ge 270 ] || fail "the window shrank to ${w}x$h, below its minimum of 480x270"
  kill -TERM "$book"
  wait "$book" || fail "exit status $? after the window was closed"
fi
cat "$log"
echo "desktop_window $mode: passed"
