#!/usr/bin/env bash
# Builds everything and runs every test (unit, scenario and windowed smoke tests) through CTest, then
# the same tests again under the address and undefined-behaviour sanitizers, and last the fuzz
# targets for a bounded time (fuzz/).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRR_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The windowed smoke tests stay with the plain build: Mesa's software renderer is not built for the
# sanitizers and would only report itself. So do the tests labelled "preload", which count the heap
# with an allocator of their own preloaded into the game, where the address sanitizer owns malloc.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRR_WERROR=ON -DRR_SANITIZE=ON
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" -E smoke -LE preload

# The fuzz targets, built with clang in a tree of their own, 15 s each, all at once.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRR_FUZZ=ON -DRR_WERROR=OFF
cmake --build build-fuzz --target fuzzers
fuzz/run.sh 15
