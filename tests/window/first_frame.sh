#!/usr/bin/env bash
# Measures a new process of the book in a window on a virtual 1920 x 1080 X display: from exec to
# its first frame shown, with the page cache warm and with the book's own files (executable,
# libraries, assets) dropped from it first. Not a test: medians of RUNS are printed.
#   first_frame.sh KUPREVI [RUNS]
set -u
kuprevi=$(realpath "$1") runs=${2:-5}
export SDL_AUDIODRIVER=dummy KUPREVI_FRAME_STATS=1
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# Asks the kernel to forget the cached pages of the book's files (no root needed for this).
forget() {
  { echo "$kuprevi"; ldd "$kuprevi" | awk '$3 ~ /^\// {print $3}'; find "$(dirname "$kuprevi")"/{images,images@2x,sound,layout} -type f 2>/dev/null; } |
    python3 -c 'import os, sys
for p in sys.stdin.read().split():
    try:
        fd = os.open(p, os.O_RDONLY); os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED); os.close(fd)
    except OSError: pass'
}
once() {
  xvfb-run -a -n "${KUPREVI_XVFB_FROM:-99}" -s "-screen 0 1920x1080x24" bash -c '
    out=$(mktemp)
    [ "$2" = cold ] && eval "$3"
    t0=$(date +%s%3N)
    "$1" >"$out" 2>&1 &
    book=$!
    for _ in $(seq 100); do grep -q "first frame shown at" "$out" && break; sleep 0.05; done
    kill -TERM $book; wait $book
    sed -n "s/.*first frame shown at \([0-9]*\) ms.*/\1/p" "$out" | awk -v t0="$t0" "{print \$1 - t0}"
    rm -f "$out"' _ "$kuprevi" "$1" "$(declare -f forget); kuprevi=$kuprevi; forget"
}
for cache in warm cold; do
  for _ in $(seq "$runs"); do once "$cache"; done | median | xargs printf "exec to the first frame, page cache %s: %s ms\n" "$cache"
done
