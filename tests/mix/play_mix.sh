#!/usr/bin/env bash
# Plays a story script through the book's real mixer and measures what it played: no window is
# needed (SDL's dummy video), and the sound goes to a file (SDL's disk audio driver), in real time,
# while the mixer also writes the voice and the rest of the mix apart.
#   play_mix.sh KUPREVI MIX_LEVEL MIX_MEASURE SCRIPT SOURCE_ASSETS loudness|peak
# passes when the script passed, the device's sound did not clip, the true peak is at most -1 dBTP,
# with "loudness" the page is as loud as other listening (-16 +- 1 LUFS integrated, as ffmpeg's
# ebur128 reads it), and the narration measures as mix_measure asks.
set -u
kuprevi=$1 level=$2 measure=$3 script=$4 src=$5 check=$6
name=$(basename "$script" .story)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The arguments of the script's "# args: ..." line, as the story tests pass them.
read -r -a args <<<"$(sed -n '1s/^# args: //p' "$script")"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$dir/device.raw \
  "$kuprevi" --script "$script" --record-mix "$dir/mix" "${args[@]}" >"$dir/out" 2>&1
status=$?
if ! grep -q "in a window (.*audio disk)" "$dir/out" || [ "$status" -ne 0 ] ||
   ! [[ "$(tail -n 1 "$dir/out")" =~ ^[0-9]+\ passed,\ 0\ failed$ ]]; then
  grep -v "^scene " "$dir/out"
  echo "$script: the book did not play it through the disk sound driver (exit status $status)" >&2
  exit 1
fi
failed=0
"$level" "$dir/device.raw" 1 | sed "s|^$dir/device.raw|$name|" || failed=1
"$measure" "$dir/mix" "$src" "$(dirname "$kuprevi")" | sed "s|$(dirname "$kuprevi")/||g"
[ "${PIPESTATUS[0]}" -eq 0 ] || failed=1

# The loudness of what was played (BS.1770 gates the silence out), as a stereo device plays the
# book's mono: the same on both sides.
ffmpeg -nostats -hide_banner -f s16le -ar 44100 -ac 1 -i "$dir/mix.mix.raw" \
  -af "pan=stereo|c0=c0|c1=c0,ebur128=peak=true" -f null - 2>"$dir/loud"
integrated=$(sed -n 's/^ *I: *\(-\?[0-9.]*\) LUFS/\1/p' "$dir/loud" | tail -n 1)
peak=$(sed -n 's/^ *Peak: *\(-\?[0-9.inf]*\) dBFS/\1/p' "$dir/loud" | tail -n 1)
echo "$name: $integrated LUFS integrated, true peak $peak dBTP"
if ! awk -v p="$peak" 'BEGIN { exit !(p != "" && p <= -1) }'; then
  echo "FAIL: expected a true peak at most -1 dBTP"
  failed=1
fi
if [ "$check" = loudness ] && ! awk -v i="$integrated" 'BEGIN { exit !(i != "" && i >= -17 && i <= -15) }'; then
  echo "FAIL: expected -16 +- 1 LUFS integrated"
  failed=1
fi
exit "$failed"
