#!/usr/bin/env bash
# Measures the book in a real window on a virtual 1920 x 1080 X display (Mesa's llvmpipe draws):
# the share of a core it takes left alone on each page, and the frames a second it keeps while
# the title page is tapped. Not a test: the figures are printed, medians of RUNS.
#   measure.sh KUPREVI [RUNS] [SECONDS]
set -u
kuprevi=$1 runs=${2:-3} seconds=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)
export SDL_AUDIODRIVER=dummy KUPREVI_FRAME_STATS=1
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Percent of one core the book takes over SECONDS, after it has settled for 3 s.
rest() {
  xvfb-run -a -n "${KUPREVI_XVFB_FROM:-99}" -s "-screen 0 1920x1080x24" bash -c '
    "$1" "${@:3}" >/dev/null 2>&1 &
    book=$!
    sleep 3
    tick() { awk "{print \$14 + \$15}" /proc/$book/stat; }
    t0=$(tick)
    sleep "$2"
    t1=$(tick)
    kill -TERM $book
    wait $book
    echo "$t0 $t1 $(getconf CLK_TCK) $2" | awk "{printf \"%.1f\n\", 100 * (\$2 - \$1) / \$3 / \$4}"' _ "$kuprevi" "$seconds" "$@"
}

for page in scene0 scene1 scene2; do
  for size in 1152x720 1728x972; do
    for _ in $(seq "$runs"); do rest --screen "$size" --page "$page"; done | median |
      xargs printf "left alone, %s at %s: %s %% of a core\n" "$page" "$size"
  done
done
for _ in $(seq "$runs"); do
  xvfb-run -a -n "${KUPREVI_XVFB_FROM:-99}" -s "-screen 0 1920x1080x24" \
    "$kuprevi" --script "$here/busy.story" 2>&1 | sed -n 's/.*window frames: .*(\([0-9.]*\) a second).*/\1/p'
done | median | xargs printf "tapped twice a second, the title page at the display's default size: %s frames a second\n"
