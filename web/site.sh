#!/usr/bin/env bash
# Lays out one site of the web edition: the linked book, its page, cover, icons, manifest and
# offline worker, named by one edition (a hash of them all), and beside each file that compresses
# its .gz and .br, for a server to send as they are.
# Usage: web/site.sh SITE_DIR WEB_SRC LINKED_DIR PACKED_DIR ICONS_DIR [EXTRA...]
#   EXTRA: a file beside the book; a script among them is loaded before it (the test site's stories)
set -eu
site=$1 src=$2 linked=$3 packed=$4 icons=$5
shift 5
extras=("$@")
rm -rf "$site"
mkdir -p "$site/icons"
cp "$linked/kuprevi.js" "$linked/kuprevi.wasm" "$linked/kuprevi.data" "$src/loader.js" "$packed/cover.png" \
  "$packed/kuprevi-2x.js" "$packed/kuprevi-2x.data" "$site/"
for e in "${extras[@]}"; do cp "$e" "$site/"; done
cp "$icons"/kuprevi-*.png "$site/icons/"

edition=$( (cd "$site" && find . -type f | LC_ALL=C sort | xargs sha256sum; cat "$src/index.html" "$src/sw.js" "$src/manifest.webmanifest") |
  sha256sum | cut -c1-12)
size() { stat -c %s "$site/$1"; }
sizes=$(printf '{"kuprevi.wasm":%s,"kuprevi.data":%s,"kuprevi-2x.data":%s}' "$(size kuprevi.wasm)" \
  "$(size kuprevi.data)" "$(size kuprevi-2x.data)")
tags=""
for e in "${extras[@]}"; do
  case "$e" in *.js) tags+="<script src=\"$(basename "$e")?v=$edition\"></script>" ;; esac
done
sed -e "s/@KUPREVI_EDITION@/$edition/g" -e "s/@KUPREVI_FILES@/$sizes/" -e "s|<!--@KUPREVI_EXTRA@-->|$tags|" \
  "$src/index.html" >"$site/index.html"
sed -e "s/@KUPREVI_EDITION@/$edition/g" "$src/manifest.webmanifest" >"$site/manifest.webmanifest"

# Every file the page asks for, as it asks for it: the book's own under this edition's name. The
# twins are kept only where the page fetched them, and asks the worker to.
cached=("index.html")
while IFS= read -r f; do
  case "$f" in
    kuprevi-2x.*) ;;
    scripts.data) cached+=("$f") ;;
    *) cached+=("$f?v=$edition") ;;
  esac
done < <(cd "$site" && find . -type f ! -name sw.js ! -name index.html | sed 's|^\./||' | LC_ALL=C sort)
list=$(printf '"%s",' "${cached[@]}")
sed -e "s/@KUPREVI_EDITION@/$edition/g" -e "s|@KUPREVI_CACHED@|[${list%,}]|" "$src/sw.js" >"$site/sw.js"

for f in "$site"/*.js "$site"/*.wasm "$site"/*.data "$site"/*.html "$site"/*.webmanifest; do
  gzip -9 -n -k -f "$f"
  brotli -q 11 -f -k "$f"
done
echo "$edition"
