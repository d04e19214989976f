#!/usr/bin/env bash
# Installs the Debian packages that are missing (as root; otherwise prints
# the one apt-get line to run) and builds the game into build/.
# Usage: scripts/setup.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build qt6-base-dev qt6-multimedia-dev
          fonts-dejavu-core fonts-comic-neue fonts-ocr-a)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xdotool pulseaudio pulseaudio-utils
            dbus-daemon at-spi2-core libxcb-xtest0-dev libxcb-keysyms1-dev libxcb1-dev
            clang libclang-rt-dev llvm strace)
fi

missing=()
for p in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done
if (( ${#missing[@]} )); then
  if [[ $(id -u) -eq 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Some packages are missing. Run this, then try again:" >&2
    echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

mkdir -p build
tests=OFF
[[ "${1:-}" == "--tests" ]] && tests=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$tests > build/configure.log 2>&1 \
  || { cat build/configure.log >&2; exit 1; }
cmake --build build -j"$(nproc)"
