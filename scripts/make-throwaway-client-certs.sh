#!/usr/bin/env bash
# Makes a throwaway authority and a client certificate with its key for builds that are given
# none (developers, CI): the compiled-in "client.crt" (certificate, then key) and "ca.crt". They
# reach no room but the local one (devtools/local_room), which issues its server certificate with
# the authority's key "ca.key", kept beside them (owner-only; the build tree is never committed
# or installed). A release build names the room's own files with -DZAD_CLIENT_CERTS_DIR.
# Usage: make-throwaway-client-certs.sh <output folder>
set -euo pipefail
out="$1"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
umask 077
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 3650 \
  -subj "/O=Throwaway/CN=Throwaway client authority" -keyout ca.key -out ca.crt 2>/dev/null
openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes \
  -subj "/O=Throwaway/CN=Throwaway client" -keyout client.key -out client.csr 2>/dev/null
openssl x509 -req -in client.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 3650 -out client.pem 2>/dev/null
cat client.pem client.key > "$out/client.crt"
cp ca.crt "$out/ca.crt"
cp ca.key "$out/ca.key"
chmod 600 "$out/client.crt" "$out/ca.key"
