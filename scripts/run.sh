#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs and starts the client against the
# local room (devtools/local_room, scripts/run-with-room.sh).
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$root/scripts/install-deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZAD_SANITIZE=OFF -DZAD_BUILD_TESTS=OFF -DZAD_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"

# The run's data folder (the client's per-user data folder under build/), and for a build without
# the loader a fresh start token made there.
run="$build/run"
prepare_client_data() {
  export XDG_DATA_HOME="$run/data"
  local content="$XDG_DATA_HOME/VantorPoker/Vantor Poker/content"
  mkdir -p "$content"
  chmod 700 "$run"
  if [ -d "$build/content" ]; then
    cp -R -u "$build/content/." "$content/"
  fi
  client_token="$("$build/client/zad_make_launch_token")"
}

client="$build/client/VantorPoker"
loader="$build/loader/program/Loader"
if [ ! -x "$client" ]; then
  echo "Built the libraries; the client program does not exist yet."
  exit 0
fi
prepare_client_data
# The local room issues its certificate with the build's throwaway authority. A build given the
# room's real certificates has no such key: its client talks to the real room.
if grep -q '^ZAD_CLIENT_CERTS_DIR:PATH=..*' "$build/CMakeCache.txt" || [ ! -f "$build/throwaway-client-certs/ca.key" ]; then
  echo "This build carries the room's real client certificates (ZAD_CLIENT_CERTS_DIR): the local room cannot serve it, so it is not started."
  exec "$client" "-s=$client_token" "$@"
fi
zad_web_home "$run" "$build/throwaway-client-certs/ca.crt"
# The loader updates an installation laid out in the build tree (the programs with the built
# content beside them) from the local room, which signs its list with the build's throwaway update
# key, and then starts the client. A build given the operator's update key has no such key.
update_key="$build/throwaway-update-key/update.key"
if [ -x "$loader" ] && [ -f "$update_key" ] && ! grep -q '^ZAD_UPDATE_PUBLIC_KEY:STRING=..*' "$build/CMakeCache.txt"; then
  installation="$build/installation"
  rm -rf "$installation"
  mkdir -p "$installation"
  cp "$loader" "$client" "$installation/"
  if [ -d "$build/content" ]; then
    cp -R "$build/content" "$installation/content"
  fi
  exec "$root/scripts/run-with-room.sh" --updates "$installation" "$update_key" \
    "$build/devtools/local_room/zad_local_room" "$run" "$installation/Loader"
fi
exec "$root/scripts/run-with-room.sh" "$build/devtools/local_room/zad_local_room" "$run" "$client" "-s=$client_token" "$@"
