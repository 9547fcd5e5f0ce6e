#!/usr/bin/env bash
# Every benchmark with an anchor in one table (bench/ratios.py); --quick for a one-minute subset.
#   bench/ratios.sh [BUILD_DIR] [--quick] [--rounds N] [--keep DIR] [--works LIST]
exec /usr/bin/python3 "$(dirname "$0")/ratios.py" "$@"
