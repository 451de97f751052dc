#!/usr/bin/env bash
# Runs the book headless on a copy of the built assets with one file broken, and checks that it
# exits 0 with every expectation of the page's script held, names the file in exactly one line
# (or as many as the row's LINES) that says what is wrong, and peaks at no more than twice the
# memory of the same run on whole assets.
# Usage: broken.sh KUPREVI BUILD_DIR WORK_DIR CASES_DIR NAME, the row NAME of CASES_DIR/cases.txt
set -u
kuprevi=$1 build=$2 work=$3 scripts=$4
row=$(grep -E "^$5 " "$scripts/cases.txt") || { echo "$5: no such row in cases.txt" >&2; exit 1; }
IFS='|' read -r name page kind file pattern arg lines <<<"$row"
trim() { sed -e 's/^ *//' -e 's/ *$//' <<<"$1"; }
name=$(trim "$name") page=$(trim "$page") kind=$(trim "$kind") file=$(trim "$file")
pattern=$(trim "$pattern") arg=$(trim "$arg") lines=$(trim "$lines")
lines=${lines:-1}

# play PEAK_FILE ASSETS: the page's script on those assets, its peak memory (KB) into PEAK_FILE. A
# book that waits on a file would hang; a minute is far beyond any page's run.
play() {
  (cd "$2" && python3 -c 'import resource, subprocess, sys
try:
    status = subprocess.run(sys.argv[2:], timeout=60).returncode
except subprocess.TimeoutExpired:
    print("still running after 60 s")
    status = 124
open(sys.argv[1], "w").write(str(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
sys.exit(status)' "$1" "$kuprevi" --headless --assets "$2" --page "$page" --script "$scripts/$page.story" 2>&1)
}

rm -rf "$work" && mkdir -p "$work/whole" || exit 1
cp -r "$build/images" "$build/sound" "$build/layout" "$build/settings.json" "$work/whole/" || exit 1
play "$work/whole.peak" "$work/whole" >/dev/null
rm -rf "$work/broken" && cp -r "$work/whole" "$work/broken" || exit 1
target="$work/broken/$file"
case $kind in
  missing) rm -f "$target" ;;
  truncated) head -c $(($(stat -c %s "$target") / 2)) "$target" >"$target.part" && mv "$target.part" "$target" ;;
  notpng) printf 'a text file, not a picture\n' >"$target" ;;
  small) cp "$work/broken/$arg" "$target" ;;  # a whole PNG, but of a smaller picture
  corrupt) # a sound whose frames give way to bytes that are no sound after its first 2 KB
    { head -c 2048 "$target"; head -c 4096 "$work/broken/images/next.png"; } >"$target.part" && mv "$target.part" "$target" ;;
  empty) : >"$target" ;;
  text) printf '%s\n' "$arg" >"$target" ;;
  edit) sed -i -e "$arg" "$target" && ! cmp -s "$target" "$build/$file" ;;
  made) python3 "$scripts/make.py" "$target" $arg ;;  # see make.py for its makers
  fifo) rm -rf "$target" && mkfifo "$target" ;;
  folder) rm -rf "$target" && mkdir "$target" ;;
  *) echo "$name: unknown kind $kind" >&2; exit 1 ;;
esac || { echo "$name: could not break $file" >&2; exit 1; }

out=$(play "$work/broken.peak" "$work/broken")
status=$?
echo "$out"
fail() { echo "FAILED $name ($kind $file): $1" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
grep -Eq '^[0-9]+ passed, 0 failed$' <<<"$(tail -n 1 <<<"$out")" || fail "the last line is not \"N passed, 0 failed\""
told=$(grep -F -- "$file" <<<"$out")
count=$(grep -c . <<<"$told")
[ "$count" -eq "$lines" ] || fail "$count lines name $file, expected $lines"
[ "$lines" -eq 0 ] || grep -Eq -- "$pattern" <<<"$told" || fail "no line naming $file says: $pattern"
# Under a sanitizer memory is the sanitizer's to keep, so the peak says nothing of the book's own.
if ! ldd "$kuprevi" 2>/dev/null | grep -q -e libasan -e libtsan; then
  whole=$(cat "$work/whole.peak") broken=$(cat "$work/broken.peak")
  [ "$broken" -le $((2 * whole)) ] || fail "peak memory $broken KB, more than twice the $whole KB of whole assets"
fi
# Beyond that line, at most one that follows from it (a decoder's own note, the banner without its
# unit): a loss is told once, not once for every object it touches.
others=$(grep -v -e '^scene ' <<<"$out" | sed '$d' | grep -c -v -F -- "$file")
[ "$others" -le 1 ] || fail "$others more lines besides the one naming $file"
echo "ok: ${told:-no line names $file}"
