#!/usr/bin/env bash
# Builds the web site (cmake --preset web) and serves it on http://127.0.0.1:PORT/ (default 8000)
# with Python's http.server. 127.0.0.1 counts as a secure origin, so the service worker and the
# wake lock work there as they would over https. Ctrl-C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${PORT:-${1:-8000}}
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
echo "serving build/web/site on http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
