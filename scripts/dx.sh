#!/usr/bin/env bash
# Set-up, build and run on a Debian machine, as root.
#   scripts/dx.sh run    install packages, build, start the program
#   scripts/dx.sh test   install packages, build, run every test
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ pkg-config ccache
  qt6-base-dev libqt6sql6-sqlite libgl-dev
  libgtest-dev
  liborcus-dev libixion-dev libboost-dev
  libxlsxwriter-dev libfreexl-dev libsqlite3-dev libssl-dev
  fonts-dejavu-core)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build
}

case "${1:-}" in
  run)
    install_packages
    build
    exec ./build/src/app/dumarix
    ;;
  test)
    install_packages
    build
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: scripts/dx.sh run|test" >&2
    exit 2
    ;;
esac
