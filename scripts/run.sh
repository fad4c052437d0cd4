#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs and starts the client.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$root/scripts/install-deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZAD_SANITIZE=OFF -DZAD_BUILD_TESTS=OFF -DZAD_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"

client="$build/app/VantorPoker"
if [ -x "$client" ]; then
  exec "$client" "$@"
fi
echo "Built the libraries; the client program does not exist yet."
