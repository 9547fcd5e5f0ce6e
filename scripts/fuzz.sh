#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ in build/fuzz and runs each for SECONDS (default 60),
# JOBS at a time (default 6), each with a small seed corpus from tests/data. Crashing inputs are
# kept in build/fuzz/artifacts; the corpora grow in build/fuzz/corpus for the next run.
#
#   scripts/fuzz.sh [SECONDS] [JOBS]
#
# Needs clang 16 with its libFuzzer runtime (Debian's default clang 14 cannot build the project);
# clang-16 and libclang-rt-16-dev are installed with apt-get when missing. BUILD_JOBS (default 3)
# sets the build's parallelism. The normal build never needs any of this.
set -euo pipefail

seconds=${1:-60}
jobs=${2:-6}
build_jobs=${BUILD_JOBS:-3}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/fuzz
fuzzer_runtime=/usr/lib/llvm-16/lib/clang/16/lib/linux/libclang_rt.fuzzer-x86_64.a

missing=()
command -v clang++-16 >/dev/null || missing+=(clang-16)
[[ -e $fuzzer_runtime ]] || missing+=(libclang-rt-16-dev)
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DTESSARO_SANITIZE=ON -DTESSARO_FUZZ=ON -DTESSARO_TESTS=OFF -DTESSARO_BENCH=OFF >/dev/null
cmake --build "$build" -j"$build_jobs" --target fuzz_harnesses

# Seeds: the fixtures of each family that are small enough to mutate well.
seed() {  # seed HARNESS FIND-ARGUMENTS...
  local dir=$build/seeds/$1
  shift
  mkdir -p "$dir"
  find "$root/tests/data" -type f -size -64k \( "$@" \) -exec cp -t "$dir" {} + 2>/dev/null || true
}
rm -rf "$build/seeds"
seed table -name '*.csv' -o -name '*.txt'
seed las -name '*.las'
seed gdf -name '*.dfn' -o -name '*.nam'
seed tem -name '*.tem' -o -name '*.chn'
seed mesh -name '*.msh'
seed grid -name '*.grd' -o -name '*.ers' -o -name '*.hst'
seed mapinfo -name '*.tab' -o -name '*.mif' -o -name '*.con' -o -name '*.ipd'
seed colours -name '*.lut'
seed survey_headers -name '*.wor' -o -name '*.bi^'
# Families without fixtures of that size start from a few lines of their own.
printf 'LINE,STATION,EAST,NORTH,DEM,CH1,CH2\r\n10,100,500100,7000200,310,1,2\r\n' >"$build/seeds/tem/small.tem"
printf '3 2 2\n1000 5000 300\n3*50\n2*100\n10 20\n' >"$build/seeds/mesh/small.msh"
printf '0 0 0 0\n1 65535 0 0\n255 0 0 65535\n' >"$build/seeds/colours/small.lut"
printf '!Workspace\n!Version 600\nOpen Table "a.TAB" As a Interactive\n' >"$build/seeds/survey_headers/map.wor"
printf '[SCAN CHANNELS]\n2\n[Array Type]\nDipole-Dipole\n[Line Number]\n10200E\n[Tx Dipole]\n100 300\n[Rx Electrodes]\n2\nID  Line      Station   Depth   Gain Channel\n1  10200E  500  0  1 1\n' \
  >"$build/seeds/survey_headers/line1.bi^"

mkdir -p "$build/artifacts" "$build/logs"
config=$(mktemp -d)
export XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run() {  # run HARNESS
  local name=$1
  mkdir -p "$build/corpus/$name"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=30 -max_len=65536 \
    -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 \
    "$build/corpus/$name" "$build/seeds/$name" >"$build/logs/$name.log" 2>&1 || true
}

harnesses=(table las gdf tem mesh grid mapinfo colours survey_headers)
running=0
for name in "${harnesses[@]}"; do
  run "$name" &
  running=$((running + 1))
  if [[ $running -ge $jobs ]]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true
rm -rf "$config"

# One line per harness: executions, and whether it found something.
status=0
for name in "${harnesses[@]}"; do
  log=$build/logs/$name.log
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  if grep -qE '^==[0-9]+==ERROR|runtime error:|ERROR: libFuzzer' "$log"; then
    echo "fuzz_$name: ${runs:-?} executions, FOUND A FAULT (see $log and $build/artifacts)"
    status=1
  else
    echo "fuzz_$name: ${runs:-?} executions, nothing found"
  fi
done
exit $status
