#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: with AddressSanitizer and
# UndefinedBehaviorSanitizer (Debug), and optimised (Release), where timing, inlining and the
# allocator differ. The exit status is non-zero when either run fails.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup-deps
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARO_SANITIZE=ON >/dev/null
cmake --build build/test
cmake -S . -B build/test-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=ON >/dev/null
cmake --build build/test-release

settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
export XDG_CONFIG_HOME="$settings"
export XDG_RUNTIME_DIR="$settings"

status=0
echo "== Tests under the sanitizers (Debug)"
(cd build/test && ctest --output-on-failure -j"$(nproc)") || status=1
echo "== Tests optimised (Release)"
(cd build/test-release && ctest --output-on-failure -j"$(nproc)") || status=1
exit $status
