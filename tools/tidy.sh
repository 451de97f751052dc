#!/usr/bin/env bash
# clang-tidy over the project's own sources, using the build's compile database.
set -u
build=${1:?build dir}
root=$(cd "$(dirname "$0")/.." && pwd)
# The web edition's own sources (engine/web.cpp, app/web.cpp, *_web.cpp) build only with emcc.
files=$(cd "$root" && git ls-files -- '*.cpp' | grep -vE '^tests/|(^|/)web\.cpp$|_web\.cpp$' )
[ -z "$files" ] && exit 0
cd "$root" && printf '%s\n' $files | xargs -P "${KUPREVI_JOBS:-$(nproc)}" -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option 2>/dev/null
