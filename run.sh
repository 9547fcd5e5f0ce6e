#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it with the given files.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup-deps
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=OFF >/dev/null
cmake --build build/release --target tessaro

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Tessaro needs a display: none is set (DISPLAY, WAYLAND_DISPLAY). Without one, start it as: xvfb-run ./run.sh${*:+ $*}" >&2
  exit 1
fi
exec build/release/mainwindow/tessaro "$@"
