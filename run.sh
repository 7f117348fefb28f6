#!/usr/bin/env bash
# Runs the game, building what is needed first. Flags are forwarded (--headless, --script FILE, ...).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build build --target ragdoll-range >&2
exec ./build/app/ragdoll-range "$@"
