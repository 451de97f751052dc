# Sourced by ./run and ./test: installs what is missing, configures and builds.
# Usage: prepare BUILD_DIR [cmake options...]   (KUPREVI_TARGET=T builds only T and what it needs)

# What the book needs to build and open; ./run installs only these.
KUPREVI_PACKAGES=(cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libbox2d-dev nlohmann-json3-dev libx11-dev
  libcairo2-dev libpango1.0-dev libmp3lame-dev libmpg123-dev libdeflate-dev fonts-dejavu-core
  festival festival-dev libestools-dev festvox-us-slt-hts flite1-dev)
# What ./test needs beyond that: one line per kind of check, so each can grow on its own.
KUPREVI_TEST_PACKAGES=(
  libgtest-dev
  clang-tidy clang-format clang libclang-rt-14-dev
  xvfb xauth
  chromium nodejs
  xdotool openbox
  lintian desktop-file-utils appstream debootstrap
  ffmpeg
)

missing_packages() {
  local p
  for p in "${KUPREVI_PACKAGES[@]}" ${KUPREVI_FOR_TESTS:+"${KUPREVI_TEST_PACKAGES[@]}"}; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || printf '%s ' "$p"
  done
}

install_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq $missing >/dev/null || {
      echo "apt-get could not install: $missing" >&2
      return 1
    }
  else
    echo "Missing packages. Run: sudo apt-get install -y $missing" >&2
    return 1
  fi
}

prepare() {
  local dir=$1
  shift
  install_packages || exit 1
  local log="$dir.log"
  mkdir -p "$dir"
  # Quiet when all is well; the whole log when something fails.
  if ! { cmake -S "$KUPREVI_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" &&
         cmake --build "$dir" -j "${KUPREVI_JOBS:-$(nproc)}" ${KUPREVI_TARGET:+--target $KUPREVI_TARGET}; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "build failed (log: $log)" >&2
    exit 1
  fi
}
