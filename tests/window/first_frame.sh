#!/usr/bin/env bash
# Measures a new process of the book in a window on a virtual 1920 x 1080 X display: from exec to
# its first frame that shows the page, with the page cache warm and with every file the book
# reads or maps (executable, libraries, the GL driver it loads, assets) dropped from it first;
# beside it the same for the bare SDL program (BARE, bare_loop) opening a window of the book's
# size on that display. Not a test: medians of RUNS are printed.
#   first_frame.sh KUPREVI [RUNS] [BARE]
set -u
kuprevi=$(realpath "$1") runs=${2:-5} bare=${3:+$(realpath "$3")}
export SDL_AUDIODRIVER=dummy KUPREVI_FRAME_STATS=1
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
files=$(mktemp)
trap 'rm -f "$files"' EXIT
# Starts PROGRAM (with ARGS), prints the milliseconds from exec to its "first frame shown at" line;
# with MAPS, also lists the files it has mapped by then.
once() {
  xvfb-run -a -n "${KUPREVI_XVFB_FROM:-99}" -s "-screen 0 1920x1080x24" bash -c '
    out=$(mktemp)
    # Asks the kernel to forget the cached pages of the files listed (no root needed for this).
    [ "$2" = cold ] && python3 -c "import os, sys
for p in open(sys.argv[1]).read().split():
    try:
        fd = os.open(p, os.O_RDONLY); os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED); os.close(fd)
    except OSError: pass" "$3"
    t0=$(date +%s%3N)
    "$1" "${@:4}" >"$out" 2>&1 &
    pid=$!
    for _ in $(seq 200); do grep -q "first frame shown at" "$out" && break; sleep 0.02; done
    [ "$2" = maps ] && awk "\$6 ~ /^\// {print \$6}" /proc/$pid/maps | sort -u >"$3"
    kill -TERM $pid; wait $pid
    sed -n "s/.*first frame shown at \([0-9]*\) ms.*/\1/p" "$out" | awk -v t0="$t0" "{print \$1 - t0}"
    rm -f "$out"' _ "$@"
}
# The book's default window on a 1920 x 1080 display, as the bare program is asked to open it.
for program in "$kuprevi" ${bare:+"$bare"}; do
  args=()
  [ "$program" = "$bare" ] && args=(1728x972 60)
  once "$program" maps "$files" "${args[@]}" >/dev/null
  { echo "$program"; find "$(dirname "$kuprevi")"/{images,images@2x,sound,layout} -type f 2>/dev/null; } >>"$files"
  for cache in warm cold; do
    for _ in $(seq "$runs"); do once "$program" "$cache" "$files" "${args[@]}"; done | median |
      xargs printf "%s: exec to the first frame, page cache %s: %s ms\n" "$(basename "$program")" "$cache"
  done
done
