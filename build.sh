#!/usr/bin/env bash
# Playtown's set-up script. On a fresh Debian 12 machine:
#   bash build.sh play   installs what is missing, builds and starts the game
#   bash build.sh test   installs what is missing, builds and runs every test
#   (it also builds with the sanitizers, runs the tests again and plays every shipped scene by itself)
# Both can be run again at any time: they install nothing twice and rebuild only what changed.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comic-neue fonts-dejavu-core
  clang-format
  mono-runtime mono-mcs
  clang-14 libclang-rt-14-dev
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 2; }

build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(jobs)"
}

# The save-file reader under libFuzzer for a short fixed number of runs, from the saved files of
# tests/fixtures/saves (new inputs go to build/fuzz/corpus; docs/saving.md tells how to run it long).
fuzz() {
  cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  cmake --build build/fuzz -j "$(jobs)"
  mkdir -p build/fuzz/corpus
  build/fuzz/level-data-fuzz -runs=20000 -seed=1 build/fuzz/corpus tests/fixtures/saves
}

# Every shipped scene, played by itself for a while with a fixed seed (see docs/scripting.md).
soak() {
  local game=$1 scene
  for scene in $("$game" --list-scenes); do
    echo "soak: $scene"
    # A fresh data folder each time: the monkey's saves and returns replay the same from the seed.
    local data
    data=$(mktemp -d)
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --scene "$scene" --monkey 60 --seed 1 \
      --data-dir "$data" || { rm -rf "$data"; return 1; }
    rm -rf "$data"
  done
}

case "${1:-}" in
  play)
    install_missing
    build release
    shift
    exec build/release/playtown "$@"
    ;;
  test)
    install_missing
    build dev
    ctest --preset dev -j "$(jobs)"
    # The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then every
    # shipped scene played by the monkey, so a memory fault or an endless landing fails CI.
    build asan
    ctest --preset asan -j "$(jobs)"
    soak build/asan/playtown
    fuzz
    ;;
  *)
    echo "usage: bash build.sh play [game options] | bash build.sh test" >&2
    exit 2
    ;;
esac
