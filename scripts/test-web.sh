#!/usr/bin/env bash
# Builds the web site (cmake --preset web) and runs its browser tests: Debian's chromium driven
# by playwright-core from npm (the versions in package-lock.json), in a phone profile.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
npm ci --no-audit --no-fund --loglevel=error
node --test --test-concurrency=1 tests/web/
