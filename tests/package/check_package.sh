#!/usr/bin/env bash
# The Debian package as a family would get it: made by CPack from BUILD_DIR, checked by lintian,
# desktop-file-validate and appstreamcli, then installed with apt-get into a fresh Debian root,
# run from its installed path, and removed without a trace.
#   check_package.sh SOURCE_DIR BUILD_DIR
# The bare Debian root is made once by debootstrap and kept under ~/.cache/kuprevi/.
set -u
src=$1 build=$2
fail() {
  echo "package: $*" >&2
  exit 1
}
step() { echo "== package: $*"; }

step "making the package"
rm -f "$build"/package/kuprevi_*.deb
cmake --build "$build" --target package >"$build/package.log" 2>&1 || { cat "$build/package.log"; fail "cpack failed"; }
deb=$(ls "$build"/package/kuprevi_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no kuprevi_*.deb in $build/package"
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libsdl2-2.0-0* && "$depends" == *libsdl2-mixer-2.0-0* ]] || fail "Depends lacks SDL: $depends"

step "lintian"
lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors"

step "desktop entry and metainfo"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop=$(ls "$unpacked"/usr/share/applications/*.desktop)
# Both checkers at no hint at all, not only at no error.
notes=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $notes"
[ -z "$notes" ] || fail "desktop-file-validate: $notes"
grep -qx "Name=The Giant Root" "$desktop" || fail "the desktop entry is not named \"The Giant Root\""
grep -qx "StartupWMClass=$(basename "$desktop" .desktop)" "$desktop" || fail "StartupWMClass is not the desktop id"
grep -qx "Exec=kuprevi --fullscreen" "$desktop" || fail "the menu entry has no full-screen action"
metainfo=$(ls "$unpacked"/usr/share/metainfo/*.metainfo.xml)
notes=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $notes"
echo "$notes" | grep -q '^[EWIP]: ' && fail "appstreamcli validate --pedantic: $notes"
for size in 16 32 48 64 128 256; do
  [ -s "$unpacked/usr/share/icons/hicolor/${size}x$size/apps/kuprevi.png" ] || fail "no ${size}x$size icon"
done
grep -q '<svg' "$unpacked/usr/share/icons/hicolor/scalable/apps/kuprevi.svg" || fail "no scalable icon"

step "hardening"
exe=$unpacked/usr/bin/kuprevi
readelf -lW "$exe" | grep -q GNU_RELRO || fail "no RELRO"
readelf -dW "$exe" | grep -qE 'FLAGS.*(BIND_NOW|NOW)' || fail "no immediate binding (bindnow)"
readelf -hW "$exe" | grep -q 'DYN ' || fail "not a position-independent executable"
symbols=$(readelf --dyn-syms -W "$exe")
echo "$symbols" | grep -q __stack_chk_fail || fail "built without the stack protector"
echo "$symbols" | grep -q '__[a-z0-9_]*_chk@' || fail "built without fortified calls"

[ "$(id -u)" -eq 0 ] || fail "installing into a fresh Debian root needs root (debootstrap, chroot)"
# The bare root of the machine's own release and mirror, made once.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
arch=$(dpkg --print-architecture)
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kuprevi
tarball=$cache/debootstrap-$suite-$arch-minbase-$(dpkg-query -W -f='${Version}' debootstrap).tar
if [ ! -s "$tarball" ]; then
  step "making the bare $suite root with debootstrap from $mirror (once, kept in $cache)"
  mkdir -p "$cache"
  bare=$(mktemp -d)
  debootstrap --variant=minbase "$suite" "$bare" "$mirror" >"$build/debootstrap.log" 2>&1 ||
    { tail -20 "$build/debootstrap.log"; rm -rf "$bare"; fail "debootstrap failed"; }
  tar -C "$bare" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
  rm -rf "$bare"
fi

step "installing into a fresh $suite root"
root=$(mktemp -d)
trap 'rm -rf "$unpacked" "$root"' EXIT
tar -C "$root" -xf "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
cp "$src/tests/scripts/tale_playthrough.story" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/bin:/bin:/usr/sbin:/sbin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
before=$(mktemp)
trap 'rm -rf "$unpacked" "$root" "$before"' EXIT
(cd "$root" && find . -path ./tmp -prune -o -path ./var -prune -o -print | sort) >"$before"
in_root apt-get update -qq >/dev/null || fail "apt-get update in the fresh root"
in_root apt-get install -y -qq "/tmp/$(basename "$deb")" >"$build/package-install.log" 2>&1 ||
  { tail -20 "$build/package-install.log"; fail "apt-get install ./$(basename "$deb")"; }

step "running the installed book"
[ "$(in_root sh -c 'command -v kuprevi')" = /usr/bin/kuprevi ] || fail "kuprevi is not installed in /usr/bin"
check=$(in_root kuprevi --check-assets 2>&1)
echo "$check" | tail -1
[[ "$(echo "$check" | tail -1)" =~ ^[1-9][0-9]*\ files\ checked,\ 0\ problems$ ]] || { echo "$check"; fail "--check-assets"; }
story=$(cd "$root/tmp" && in_root sh -c 'cd /tmp && kuprevi --headless --script /tmp/tale_playthrough.story' 2>&1)
echo "$story" | tail -1
[[ "$(echo "$story" | tail -1)" =~ ^[1-9][0-9]*\ passed,\ 0\ failed$ ]] || { echo "$story" | tail -20; fail "the story script"; }

step "removing it"
in_root apt-get purge -y -qq --autoremove kuprevi >/dev/null 2>&1 || fail "apt-get purge kuprevi"
left=$(dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's#^\./#/#; s#/$##' | while read -r f; do
  [ -e "$root$f" ] && ! grep -qx ".$f" "$before" && echo "$f"
done)
[ -z "$left" ] || fail "left behind after removal: $left"
leftover=$(cd "$root" && find . -path ./tmp -prune -o -path ./proc -prune -o -iname '*kuprevi*' -print)
[ -z "$leftover" ] || fail "left behind after removal: $leftover"
echo "package: passed"
