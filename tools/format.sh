#!/usr/bin/env bash
# Checks that every C++ file follows .clang-format; `tools/format.sh --fix` rewrites them.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1
files=$(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\n' $files | xargs clang-format -i
  exit 0
fi
printf '%s\n' $files | xargs clang-format --dry-run -Werror 2>&1 | grep -E '^[^ ].*error:' | cut -d: -f1 | sort -u |
  { bad=0; while read -r f; do echo "not formatted: $f (tools/format.sh --fix)"; bad=1; done; exit $bad; }
