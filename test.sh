#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: with AddressSanitizer and
# UndefinedBehaviorSanitizer (Debug), and optimised (Release), where timing, inlining and the
# allocator differ. The exit status is non-zero when either run fails. Each phase starts with the
# load average and ends with its wall and CPU times, so a slow run shows where its time went.
set -euo pipefail
cd "$(dirname "$0")"

TIMEFORMAT="   %0R s wall, %0U s user, %0S s system"
phase() {
  echo "== $1 (load $(cut -d' ' -f1-3 /proc/loadavg))"
}

phase "Setup"
time scripts/setup-deps
# The benchmarks are built, and so compile-checked, in the Release build only. The sanitizer build
# keeps line tables only (-g1): its reports still name file and line, and its units compile about
# a sixth faster, its objects at less than half the size.
# The sanitizer build is made with clang where it is installed (scripts/setup-deps installs it):
# it compiles these units with the sanitizers in a little more than half the time g++ takes. The
# Release build is made with the compiler the program is built with (run.sh), so every test runs
# on the code of both compilers. A build folder made with another compiler is made anew.
sanitizer_cxx=$(command -v c++)
if command -v clang++ >/dev/null && scripts/sanitizers-link clang++; then
  sanitizer_cxx=$(command -v clang++)
fi
if [[ -f build/test/CMakeCache.txt ]] && ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=$sanitizer_cxx\$" build/test/CMakeCache.txt; then
  rm -rf build/test
fi
phase "Build with the sanitizers (Debug, $(basename "$sanitizer_cxx"))"
time {
  cmake -S . -B build/test -G Ninja -DCMAKE_CXX_COMPILER="$sanitizer_cxx" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTESSARO_SANITIZE=ON -DTESSARO_BENCH=OFF >/dev/null
  cmake --build build/test
}
phase "Build optimised (Release)"
time {
  cmake -S . -B build/test-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=ON >/dev/null
  cmake --build build/test-release
}

settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
export XDG_CONFIG_HOME="$settings"
export XDG_RUNTIME_DIR="$settings"

status=0
phase "Tests under the sanitizers (Debug)"
time { (cd build/test && ctest --output-on-failure -j"$(nproc)") || status=1; }
phase "Tests optimised (Release)"
time { (cd build/test-release && ctest --output-on-failure -j"$(nproc)") || status=1; }
exit $status
