#!/usr/bin/env bash
# Gathers what the web edition packs from a native build folder: its assets, the pictures' twins at
# twice the size apart (fetched only by screens that draw them), every picture quantised to a palette
# (kept in a cache by content, so a build redoes only what changed), and the cover, the title page as
# the book draws it.
# Usage: web/pack.sh NATIVE_BUILD OUT_DIR COVER_SCRIPT
set -eu
native=$1 out=$2 cover_script=$3
cache=${KUPREVI_CACHE:-$HOME/.cache/kuprevi}/pngquant
mkdir -p "$cache"
rm -rf "$out"
mkdir -p "$out/assets" "$out/twins"
cp -r "$native/images" "$native/sound" "$native/layout" "$native/settings.json" "$out/assets/"
cp -r "$native/images@2x" "$out/twins/"

# The tests' software drawing and a child's eye cannot tell a palette of these flat pictures from the
# whole: it halves what the browser fetches.
quantise() {
  local file=$1 key tmp
  key=$(sha256sum "$file" | cut -c1-40)
  tmp="$cache/$key.$BASHPID.png"
  if [ ! -f "$cache/$key.png" ]; then
    # Where no palette keeps the quality asked for (pngquant's 99), or none is smaller, it stays whole.
    pngquant --quality 80-100 --speed 3 --strip --force --output "$tmp" -- "$file" || cp "$file" "$tmp"
    [ "$(stat -c %s "$tmp")" -lt "$(stat -c %s "$file")" ] || cp "$file" "$tmp"
    mv "$tmp" "$cache/$key.png"
  fi
  cp "$cache/$key.png" "$file"
}
export -f quantise
export cache
find "$out/assets/images" "$out/twins" -name '*.png' -print0 | xargs -0 -P "${KUPREVI_JOBS:-$(nproc)}" -I{} bash -c 'quantise "$1"' _ {}

# The cover: the title page at its full 4:3 art, drawn headless by the native book, without the banner.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! (cd "$work" && "$native/kuprevi" --headless --screen 1024x768 --assets "$native" --set appId= --script "$cover_script" \
      >"$work/log" 2>&1) || [ ! -f "$work/cover.png" ]; then
  cat "$work/log" >&2
  echo "web/pack.sh: the native book could not draw the cover" >&2
  exit 1
fi
quantise "$work/cover.png"
cp "$work/cover.png" "$out/cover.png"
