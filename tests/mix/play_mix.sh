#!/usr/bin/env bash
# Plays a story script through the book's real mixer and measures what it wrote: no window is
# needed (SDL's dummy video), and the sound goes to a file (SDL's disk audio driver), in real time.
#   play_mix.sh KUPREVI MIX_LEVEL SCRIPT   passes when the script passed and the mix did not clip
set -u
kuprevi=$1 level=$2 script=$3
out=$(mktemp) raw=$(mktemp)
trap 'rm -f "$out" "$raw"' EXIT
# The arguments of the script's "# args: ..." line, as the story tests pass them.
read -r -a args <<<"$(sed -n '1s/^# args: //p' "$script")"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw \
  "$kuprevi" --script "$script" "${args[@]}" >"$out" 2>&1
status=$?
if ! grep -q "in a window (.*audio disk)" "$out" || [ "$status" -ne 0 ] ||
   ! [[ "$(tail -n 1 "$out")" =~ ^[0-9]+\ passed,\ 0\ failed$ ]]; then
  grep -v "^scene " "$out"
  echo "$script: the book did not play it through the disk sound driver (exit status $status)" >&2
  exit 1
fi
"$level" "$raw" | sed "s|^$raw|$(basename "$script" .story)|"
exit "${PIPESTATUS[0]}"
