#!/usr/bin/env bash
# The executable's own command line: its version, one line for a bad option, and a manual page that
# documents every option the help lists.
#   command_line.sh KUPREVI MANPAGE VERSION
set -u
kuprevi=$1 man=$2 version=$3
fail() {
  echo "command line: $*" >&2
  exit 1
}
out=$("$kuprevi" --version) || fail "--version exited $?"
[ "$out" = "kuprevi $version" ] || fail "--version printed: $out"

for args in "--frobnicate" "--screen 12" "--seed" "--storm 60"; do
  # shellcheck disable=SC2086
  err=$("$kuprevi" $args 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "$args: exit status $status, expected 2"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$args: more than one line: $err"
  [[ "$err" == "kuprevi: "*"${args%% *}"*" (kuprevi --help lists the options)" ]] || fail "$args: $err"
done

help=$("$kuprevi" --help) || fail "--help exited $?"
options=$(printf '%s\n' "$help" | grep -o -- '--[a-z-]*' | sort -u)
[ "$(printf '%s\n' "$options" | wc -l)" -ge 10 ] || fail "--help lists too few options: $help"
for option in $options; do
  # The manual writes each dash of an option as \-.
  grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$man" || fail "the manual page leaves out $option"
done
for status in 0 1 2; do
  sed -n '/^\.SH "*EXIT STATUS/,/^\.SH [^E]/p' "$man" | grep -qx ".B $status" ||
    fail "the manual page does not give exit status $status"
done
echo "command line: passed"
