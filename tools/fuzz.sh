#!/usr/bin/env bash
# Runs the readers' fuzz targets of a KUPREVI_FUZZ build, each for SECONDS, from the seeds in
# tests/fuzz/corpus/ (the script reader's are the book's own story scripts) and what earlier runs
# found. An input that breaks a reader is kept in BUILD_DIR/fuzz-found/ and named, and the script
# fails.
# Usage: tools/fuzz.sh BUILD_DIR [SECONDS] [TARGET...]   (targets: script settings layout words png)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: tools/fuzz.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-10}
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(script settings layout words png)
status=0
for target in "${targets[@]}"; do
  fuzzer="$build/tests/fuzz/fuzz_$target"
  [ -x "$fuzzer" ] || { echo "$fuzzer: not built (configure with CC=clang CXX=clang++ -DKUPREVI_FUZZ=ON)" >&2; exit 2; }
  dict=(-dict="$root/tests/fuzz/json.dict")
  seeds=("$root/tests/fuzz/corpus/$target")
  if [ "$target" = script ]; then
    dict=(-dict="$root/tests/fuzz/script.dict")
    seeds=("$root/tests/scripts" "$root/tests/script/stories" "$root/tests/fuzz/corpus/script")
  fi
  # Pictures are bytes, not words.
  [ "$target" = png ] && dict=()
  # New inputs go to the build's own corpus; the committed seeds are only read.
  corpus="$build/fuzz-corpus/$target" found="$build/fuzz-found"
  mkdir -p "$corpus" "$found"
  log="$build/fuzz-$target.log"
  # Inputs up to a megabyte, where a reader's bounds on depth, width and length are met.
  if "$fuzzer" -max_total_time="$seconds" -max_len=1048576 "${dict[@]}" -artifact_prefix="$found/$target-" \
       -print_final_stats=1 "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    echo "fuzz $target: $(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$') inputs in ${seconds}s, nothing broke"
  else
    tail -n 40 "$log" >&2
    echo "fuzz $target: an input broke the reader; it is kept in $(grep -Eo "$found/[^ ]+" "$log" | tail -n 1) (log: $log)" >&2
    status=1
  fi
done
exit $status
