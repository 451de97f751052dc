#!/usr/bin/env bash
# Measures the book in a real window on a virtual 1920 x 1080 X display (SDL's software renderer
# draws, as on any display a GPU cannot draw into; with SDL_RENDER_DRIVER=opengl, Mesa's llvmpipe):
# the share of a core it takes left alone on each page, and the frames a second it keeps while
# the title page is tapped, each beside a bare SDL loop of the same size and flags measured in
# the same runs. Several books are measured in turn, run by run, so that their figures share
# the machine's load. Each runs on two cores (KUPREVI_CORES, 0,1 unless set), as on a small
# laptop; llvmpipe draws with as many threads as it is given cores. Not a test: the figures are
# printed, medians of RUNS.
#   measure.sh BARE_LOOP KUPREVI... [-- RUNS [SECONDS]]
set -u
bare=$1
shift
books=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do books+=("$1") && shift; done
[ $# -gt 0 ] && shift
runs=${1:-3} seconds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_AUDIODRIVER=dummy KUPREVI_FRAME_STATS=1
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
cores=${KUPREVI_CORES:-0,1}
display() { xvfb-run -a -n "${KUPREVI_XVFB_FROM:-99}" -s "-screen 0 1920x1080x24" taskset -c "$cores" "$@"; }

# Percent of one core the program takes over SECONDS, after it has settled for 3 s.
cpu() {
  display bash -c '
    "${@:2}" >/dev/null 2>&1 &
    program=$!
    sleep 3
    tick() { awk "{print \$14 + \$15}" /proc/$program/stat; }
    t0=$(tick)
    sleep "$1"
    t1=$(tick)
    kill -TERM $program
    wait $program
    echo "$t0 $t1 $(getconf CLK_TCK) $1" | awk "{printf \"%.1f\n\", 100 * (\$2 - \$1) / \$3 / \$4}"' _ "$seconds" "$@"
}

# Each run measures every program once, so a change of load falls on all of them alike.
for run in $(seq "$runs"); do
  for size in 1152x720 1728x972; do
    cpu "$bare" "$size" $((seconds + 10)) >>"$out/bare.$size"
    for b in "${!books[@]}"; do
      for page in scene0 scene1 scene2; do
        cpu "${books[$b]}" --screen "$size" --page "$page" >>"$out/$b.$page.$size"
      done
    done
  done
  display "$bare" 1728x972 10 | sed -n 's/.*(\([0-9.]*\) a second).*/\1/p' >>"$out/bare.fps"
  for b in "${!books[@]}"; do
    display "${books[$b]}" --script "$here/busy.story" 2>&1 |
      sed -n 's/.*window frames: .*(\([0-9.]*\) a second).*/\1/p' >>"$out/$b.fps"
  done
done

for size in 1152x720 1728x972; do
  printf "bare loop at %s: %s %% of a core\n" "$size" "$(median <"$out/bare.$size")"
done
printf "bare loop at 1728x972: %s frames a second\n" "$(median <"$out/bare.fps")"
for b in "${!books[@]}"; do
  echo "${books[$b]}:"
  for page in scene0 scene1 scene2; do
    for size in 1152x720 1728x972; do
      printf "  left alone, %s at %s: %s %% of a core\n" "$page" "$size" "$(median <"$out/$b.$page.$size")"
    done
  done
  printf "  tapped twice a second, the title page at the display's default size (1728x972): %s frames a second\n" \
    "$(median <"$out/$b.fps")"
done
