#!/usr/bin/env bash
# The gallery keeps to per-user folders of its own: run with a home of its own and no XDG folders
# chosen, it draws its picture and leaves nothing in that home's .config, .local or .cache (what
# it stored there, the lobby's filters among them, would come back in a later run's pictures, and
# the parts CTest runs side by side would share it).
#
#   own_folders_check.sh <gallery program> <content folder>
set -euo pipefail
gallery="${1:?usage: own_folders_check.sh <gallery program> <content folder>}"
content="${2:?usage: own_folders_check.sh <gallery program> <content folder>}"
home="$(mktemp -d)"
out="$(mktemp -d)"
trap 'rm -rf "$home" "$out"' EXIT
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$home" \
  "$gallery" "$content" "$out" --only main_menu_page_10 >/dev/null
if [ ! -s "$out/main_menu_page_10.png" ]; then
  echo "own_folders_check.sh: the gallery drew no main_menu_page_10.png" >&2
  exit 1
fi
# find fails on the folders that are not there, which is the point.
left="$(cd "$home" && { find .config .local .cache 2>/dev/null || true; } | head -n 5)"
if [ -n "$left" ]; then
  echo "own_folders_check.sh: the gallery wrote into the user's folders:" $left >&2
  exit 1
fi
