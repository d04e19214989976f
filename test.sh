#!/usr/bin/env bash
# Installs what is missing (test tools too), builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --tests
ctest --test-dir build --output-on-failure -j2
scripts/sanitize.sh
