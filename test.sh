#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (Debug) and runs every test. The exit status is ctest's.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup-deps
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARO_SANITIZE=ON >/dev/null
cmake --build build/test

settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
export XDG_CONFIG_HOME="$settings"
export XDG_RUNTIME_DIR="$settings"
cd build/test
ctest --output-on-failure -j"$(nproc)"
