#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer and Box2D for the browser from Debian's source packages,
# once, into ~/.cache/kuprevi/ under a folder named by their Debian versions; prints that folder.
# Usage: tools/webdeps.sh   (progress on stderr, one line per library)
set -eu

cache_root=${KUPREVI_CACHE:-$HOME/.cache/kuprevi}
sources=(libsdl2 libsdl2-image libsdl2-mixer box2d)

say() { echo "web dependencies: $*" >&2; }

# apt-get source needs a deb-src entry for the suite the binary packages come from.
ensure_deb_src() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then return 0; fi
  if [ "$(id -u)" -ne 0 ]; then
    say "apt-get source needs a deb-src line for Debian's suite; add one and run again"
    exit 1
  fi
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  say "adding a deb-src entry for $suite"
  cat >/etc/apt/sources.list.d/kuprevi-deb-src.sources <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get update -qq
}

source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ {print $2; exit}'
}

ensure_deb_src
key=""
for s in "${sources[@]}"; do key+="$s-$(source_version "$s")_"; done
key=${key%_}
prefix="$cache_root/web-${key//[:~+]/.}"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/web-work.$$"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
trap 'rm -rf "$work"' EXIT
export NODE_PATH=/usr/share/nodejs
jobs=${KUPREVI_JOBS:-$(nproc)}

# Fetches and unpacks one source package; prints its folder.
unpack() {
  (cd "$work" && apt-get source -qq "$1" >"$work/$1.fetch.log" 2>&1) || {
    cat "$work/$1.fetch.log" >&2
    say "apt-get source $1 failed"
    exit 1
  }
  find "$work" -maxdepth 1 -mindepth 1 -type d -iname "*$2*" | head -1
}

# Configures, builds and installs one library into the prefix, quietly unless it fails.
build() {
  local name=$1 dir=$2
  shift 2
  say "building $name ($(basename "$dir"))"
  local log="$work/$name.log"
  if ! { emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
         cmake --build "$dir/build-web" -j "$jobs" && cmake --install "$dir/build-web"; } >"$log" 2>&1; then
    tail -40 "$log" >&2
    say "building $name failed"
    exit 1
  fi
}

sdl=$(unpack libsdl2 "libsdl2-2")
build SDL2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
image=$(unpack libsdl2-image "libsdl2-image-")
build SDL2_image "$image" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
mixer=$(unpack libsdl2-mixer "libsdl2-mixer-")
build SDL2_mixer "$mixer" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
box2d=$(unpack box2d "box2d-")
build Box2D "$box2d" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF

touch "$prefix/.complete"
say "ready in $prefix"
echo "$prefix"
