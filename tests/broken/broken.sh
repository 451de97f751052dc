#!/usr/bin/env bash
# Runs the book headless on a copy of the built assets with one file broken, and checks that it
# exits 0 with every expectation of the page's script held, and names the file in exactly one line
# that says what is wrong.
# Usage: broken.sh KUPREVI BUILD_DIR WORK_DIR CASES_DIR NAME, the row NAME of CASES_DIR/cases.txt
set -u
kuprevi=$1 build=$2 work=$3 scripts=$4
row=$(grep -E "^$5 " "$scripts/cases.txt") || { echo "$5: no such row in cases.txt" >&2; exit 1; }
IFS='|' read -r name page kind file pattern arg <<<"$row"
trim() { sed -e 's/^ *//' -e 's/ *$//' <<<"$1"; }
name=$(trim "$name") page=$(trim "$page") kind=$(trim "$kind") file=$(trim "$file")
pattern=$(trim "$pattern") arg=$(trim "$arg")

rm -rf "$work" && mkdir -p "$work" || exit 1
cp -r "$build/images" "$build/sound" "$build/layout" "$build/settings.json" "$work/" || exit 1
target="$work/$file"
case $kind in
  missing) rm -f "$target" ;;
  truncated) head -c $(($(stat -c %s "$target") / 2)) "$target" >"$target.part" && mv "$target.part" "$target" ;;
  notpng) printf 'a text file, not a picture\n' >"$target" ;;
  small) cp "$work/$arg" "$target" ;;  # a whole PNG, but of a smaller picture
  corrupt) # a sound whose frames give way to bytes that are no sound after its first 2 KB
    { head -c 2048 "$target"; head -c 4096 "$work/images/next.png"; } >"$target.part" && mv "$target.part" "$target" ;;
  empty) : >"$target" ;;
  text) printf '%s\n' "$arg" >"$target" ;;
  edit) sed -i -e "$arg" "$target" && ! cmp -s "$target" "$build/$file" ;;
  *) echo "$name: unknown kind $kind" >&2; exit 1 ;;
esac || { echo "$name: could not break $file" >&2; exit 1; }

out=$(cd "$work" && "$kuprevi" --headless --assets "$work" --page "$page" --script "$scripts/$page.story" 2>&1)
status=$?
echo "$out"
fail() { echo "FAILED $name ($kind $file): $1" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
grep -Eq '^[0-9]+ passed, 0 failed$' <<<"$(tail -n 1 <<<"$out")" || fail "the last line is not \"N passed, 0 failed\""
lines=$(grep -F -- "$file" <<<"$out")
count=$(grep -c . <<<"$lines")
[ "$count" -eq 1 ] || fail "$count lines name $file, expected exactly one"
grep -Eq -- "$pattern" <<<"$lines" || fail "the line naming $file does not say: $pattern"
# Beyond that line, at most one that follows from it (a decoder's own note, the banner without its
# unit): a loss is told once, not once for every object it touches.
others=$(grep -v -e '^scene ' <<<"$out" | sed '$d' | grep -c -v -F -- "$file")
[ "$others" -le 1 ] || fail "$others more lines besides the one naming $file"
echo "ok: $lines"
