#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, when any is missing.
# Sourced by scripts/play and scripts/test; uses sudo when not run as root.
set -euo pipefail

DOORKEEPER_PACKAGES=(
  g++ cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-mixer-dev libbullet-dev libimgui-dev libglew-dev libgl1-mesa-dri libegl-dev
  libglm-dev nlohmann-json3-dev libfmt-dev libsqlite3-dev libcurl4-openssl-dev libstb-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core xvfb xauth ca-certificates openssl xdg-utils glslang-tools time
)

doorkeeper_missing_packages() {
  local missing=()
  for package in "${DOORKEEPER_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  echo "${missing[@]:-}"
}

doorkeeper_install_packages() {
  local missing
  missing=$(doorkeeper_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing Debian packages: $missing" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
}
