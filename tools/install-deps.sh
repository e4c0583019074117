#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its tools need; skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config g++ clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  librsvg2-dev libcairo2-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libcurl4-openssl-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The asset tools, and the check that the templates are formatted.
  python3
  fonts-sil-andika
  # Mono checks the save file against a real .NET BinaryFormatter; sox encodes the synthesised sounds.
  mono-devel sox libsox-fmt-base
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
