#!/usr/bin/env bash
# Installs what the build needs on Debian 12, when something is missing, and
# configures and builds everything into build/ (the program folder is build/dist/).
# KESTRO_WERROR=ON turns compiler warnings into errors, as CI builds.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(qt6-base-dev libsqlite3-dev libzip-dev zlib1g-dev zipcmp zipmerge ziptool libssl-dev
          libgtest-dev libgmock-dev libbenchmark-dev g++ make cmake ninja-build
          pkg-config fonts-dejavu-core poppler-utils qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRO_WERROR="${KESTRO_WERROR:-OFF}"
cmake --build build --parallel "$(nproc)"
