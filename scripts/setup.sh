#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, when any is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libbullet-dev libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev libopenal-dev
    libicu-dev libsqlite3-dev nlohmann-json3-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth libgl1-mesa-dri libpng-dev
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then sudo_cmd=(sudo); else
        echo "setup: missing packages (${missing[*]}) and no root rights to install them" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq >&2
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
