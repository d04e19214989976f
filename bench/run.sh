#!/usr/bin/env bash
# Runs the benchmarks and prints each case beside the plain copy it is held
# against, as a ratio from this one run. Each case runs 9 times in a random
# order, so that a busy spell on the machine lands on both sides; the ratio
# is taken between the medians of CPU time. Exits 1 when a ratio misses its limit.
# Usage: bench/run.sh [build directory]   (default: build, as ./test.sh leaves it)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench=$build/bench/vorlux_bench
if [[ ! -x $bench ]]; then
  echo "$bench is missing: build first (./test.sh)" >&2
  exit 2
fi
exec "$bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true
