#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs and starts the client.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$root/scripts/install-deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZAD_SANITIZE=OFF -DZAD_BUILD_TESTS=OFF -DZAD_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"

# The loader's part until it exists: the built content installed into a data folder of this
# run's own (the client's per-user data folder under build/), and a fresh start token made there.
prepare_client_data() {
  export XDG_DATA_HOME="$build/run-data"
  local content="$XDG_DATA_HOME/VantorPoker/Vantor Poker/content"
  mkdir -p "$content"
  if [ -d "$build/content" ]; then
    cp -R -u "$build/content/." "$content/"
  fi
  client_token="$("$build/client/zad_make_launch_token")"
}

client="$build/client/VantorPoker"
if [ -x "$client" ]; then
  prepare_client_data
  exec "$client" "-s=$client_token" "$@"
fi
echo "Built the libraries; the client program does not exist yet."
