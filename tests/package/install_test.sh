#!/usr/bin/env bash
# cmake --install into a scratch prefix: the installed book finds its assets from its own place,
# and a book with no assets anywhere says where it looked, in one line, and exits 2.
#   install_test.sh BUILD_DIR
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "install: $*" >&2
  exit 1
}
cmake --install "$build" --prefix "$prefix/usr" >/dev/null || fail "cmake --install failed"
out=$(cd / && "$prefix/usr/bin/kuprevi" --check-assets 2>&1) || fail "the installed book: $out"
[[ "$(echo "$out" | tail -1)" =~ ^[1-9][0-9]*\ files\ checked,\ 0\ problems$ ]] || fail "the installed book: $out"
for f in share/applications/org.kuprevi.kuprevi.desktop share/metainfo/org.kuprevi.kuprevi.metainfo.xml \
  share/man/man6/kuprevi.6.gz share/icons/hicolor/48x48/apps/kuprevi.png \
  share/icons/hicolor/scalable/apps/kuprevi.svg share/kuprevi/settings.json; do
  [ -s "$prefix/usr/$f" ] || fail "nothing installed at $f"
done

# The executable alone, away from any assets; then a wrong --assets.
mkdir "$prefix/alone"
cp "$prefix/usr/bin/kuprevi" "$prefix/alone/"
for args in "" "--assets $prefix/nowhere"; do
  # shellcheck disable=SC2086
  out=$("$prefix/alone/kuprevi" $args --check-assets 2>&1)
  status=$?
  [ "$status" -eq 2 ] || fail "exit status $status without assets ($args), expected 2: $out"
  [ "$(echo "$out" | wc -l)" -eq 1 ] || fail "more than one line without assets ($args): $out"
  expected=${args:+$prefix/nowhere}
  expected=${expected:-$prefix/alone, $prefix/share/kuprevi}
  [ "$out" = "kuprevi: no assets (images/, sound/, layout/) in $expected" ] || fail "unexpected line: $out"
done
echo "install: passed"
