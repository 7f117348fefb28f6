#!/usr/bin/env bash
# Builds everything and runs every test (unit, scenario and smoke tests) through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRR_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j"$(nproc)"
