#!/usr/bin/env bash
# The headless tests, the picture checks and a minute of fuzzing the
# high-score file, all built with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer into build-asan/. Any report fails the run.
# The real-window tests are not built here; build/ runs them.
# Usage: scripts/sanitize.sh [fuzz seconds, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build-asan
mkdir -p "$dir"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DBUILD_TESTING=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVORLUX_SANITIZE=ON \
      -DVORLUX_FUZZ_SECONDS="${1:-60}" > "$dir/configure.log" 2>&1 \
  || { cat "$dir/configure.log" >&2; exit 1; }
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake --build "$dir" -j"$jobs" --target vorlux_tests pictures_tests vorlux_draw vorlux_fuzz_highscore_reader vorlux_fuzz_highscore_game

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1
# Reports name files and lines through llvm-symbolizer, which the sanitizers
# look for on PATH (Debian's llvm puts it there); without it they print bare
# addresses, so say so rather than leave a report nobody can read.
command -v llvm-symbolizer >/dev/null \
  || { echo "llvm-symbolizer is missing (scripts/setup.sh --tests installs llvm)" >&2; exit 1; }
# Programs left unbuilt here (the real-window tests) show up as *_NOT_BUILT.
# Two lanes for the two fuzzers, one for everything else.
ctest --test-dir "$dir" --output-on-failure -j3 -E '_NOT_BUILT$'
