#!/usr/bin/env bash
# Builds the web edition into build-web/site/ (and build-web/site-test/, the same with the story
# scripts, for the browser tests): the native build draws the assets and the cover, emcc compiles the
# book against the browser builds of its libraries (tools/webdeps.sh), and the assets are packed.
# Usage: tools/web.sh   (prints the site folder)
set -eu
KUPREVI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KUPREVI_ROOT/tools/prepare.sh"
# What the web edition builds with beyond the book's own packages (python3 serves it for ./run).
KUPREVI_PACKAGES+=(emscripten dpkg-dev python3 pngquant brotli)
# Only the native book and its pictures and sounds are needed; a fresh build folder leaves out the tests.
[ -f "$KUPREVI_ROOT/build/CMakeCache.txt" ] || fresh=-DBUILD_TESTING=OFF
KUPREVI_TARGET="assets kuprevi" prepare "$KUPREVI_ROOT/build" ${fresh:-} >&2
deps=$("$KUPREVI_ROOT/tools/webdeps.sh")
out="$KUPREVI_ROOT/build-web"
log="$out.log"
mkdir -p "$out"
export NODE_PATH=/usr/share/nodejs
if ! { emcmake cmake -S "$KUPREVI_ROOT/web" -B "$out" -DCMAKE_BUILD_TYPE=Release \
         -DKUPREVI_WEB_DEPS="$deps" -DKUPREVI_ASSETS="$KUPREVI_ROOT/build" &&
       cmake --build "$out" -j "${KUPREVI_JOBS:-$(nproc)}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "web build failed (log: $log)" >&2
  exit 1
fi
echo "$out/site"
