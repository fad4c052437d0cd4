#!/usr/bin/env bash
# Makes a throwaway Ed25519 key pair for the update lists of builds that are given no operator key
# (developers, CI): "update.key" (PEM, owner-only), with which the local room and the tests sign
# their lists, and "update.pub" (the public key as 64 hex digits), which such a build's loader
# checks them with. The build tree is never committed or installed; a release build names the
# operator's public key with -DZAD_UPDATE_PUBLIC_KEY and the private key never comes near it.
# Usage: make-throwaway-update-key.sh <output folder>
set -euo pipefail
out="$1"
mkdir -p "$out"
umask 077
openssl genpkey -algorithm ed25519 -out "$out/update.key.part" 2>/dev/null
# The raw public key is the last 32 bytes of its DER form.
openssl pkey -in "$out/update.key.part" -pubout -outform DER 2>/dev/null | tail -c 32 | od -An -v -tx1 | tr -d ' \n' \
  > "$out/update.pub.part"
[ "$(wc -c < "$out/update.pub.part")" -eq 64 ]
chmod 600 "$out/update.key.part"
mv "$out/update.key.part" "$out/update.key"
mv "$out/update.pub.part" "$out/update.pub"
