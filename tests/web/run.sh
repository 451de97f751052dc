#!/usr/bin/env bash
# The browser tests: builds the web edition, fetches playwright-core into the cache outside the
# clone, and plays the cases in headless Chromium, several pages at once.
#   tests/web/run.sh [run.js options: --jobs N, --only NAME, --measure FILE, --storm SECONDS]
set -eu
KUPREVI_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
site=$("$KUPREVI_ROOT/tools/web.sh")-test
npm_dir=${KUPREVI_CACHE:-$HOME/.cache/kuprevi}/npm
playwright=playwright-core@1.66.1
# Debian packages npm apart from nodejs; some nodejs builds carry their own.
if ! command -v npm >/dev/null; then
  echo "Installing: npm"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq npm >/dev/null || {
    echo "apt-get could not install: npm" >&2
    exit 1
  }
fi
if [ ! -f "$npm_dir/node_modules/playwright-core/package.json" ] ||
   ! grep -q '"version": "1.66.1"' "$npm_dir/node_modules/playwright-core/package.json"; then
  echo "fetching $playwright into $npm_dir"
  mkdir -p "$npm_dir"
  npm install --silent --no-audit --no-fund --prefix "$npm_dir" "$playwright" >/dev/null
fi
# Two cores run about two pages in real time; more cores, more pages.
cores=${KUPREVI_JOBS:-$(nproc)}
jobs=$(( cores > 2 ? cores / 2 + 1 : 2 ))
NODE_PATH="$npm_dir/node_modules" exec node "$KUPREVI_ROOT/tests/web/run.js" "$site" \
  "$KUPREVI_ROOT/tests/scripts" --jobs "$jobs" "$@"
