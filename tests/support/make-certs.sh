#!/usr/bin/env bash
# Makes the certificates that the TLS tests use: nothing of this is kept in the repository.
# Usage: make-certs.sh <output folder>
set -euo pipefail
out="$1"
work="$out/.work"
rm -rf "$work"
mkdir -p "$out" "$work"
cd "$work"

days=3650
subj_base="/C=EE/O=Zad Test"

# A small authority with its own database, so that it can also sign with fixed dates and revoke.
make_ca() {
  local dir="$1" cn="$2"
  mkdir -p "$dir/newcerts"
  : > "$dir/index.txt"
  echo 1000 > "$dir/serial"
  echo 1000 > "$dir/crlnumber"
  cat > "$dir/ca.cnf" <<CNF
[ ca ]
default_ca = test_ca
[ test_ca ]
dir = $work/$dir
database = \$dir/index.txt
new_certs_dir = \$dir/newcerts
serial = \$dir/serial
crlnumber = \$dir/crlnumber
certificate = \$dir/ca.pem
private_key = \$dir/ca.key
default_md = sha256
default_days = $days
default_crl_days = $days
policy = any_policy
unique_subject = no
copy_extensions = copy
[ any_policy ]
commonName = supplied
[ v3_ca ]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[ server_ext ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost, IP:127.0.0.1
[ client_ext ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = clientAuth
CNF
  openssl req -x509 -new -newkey rsa:2048 -nodes -sha256 -days "$days" \
    -keyout "$dir/ca.key" -out "$dir/ca.pem" -subj "$subj_base/CN=$cn" \
    -config "$dir/ca.cnf" -extensions v3_ca 2>/dev/null
}

# sign <ca dir> <name> <common name> <extensions> [start date] [end date]
sign() {
  local dir="$1" name="$2" cn="$3" ext="$4" start="${5:-}" end="${6:-}"
  openssl req -new -newkey rsa:2048 -nodes -keyout "$name.key" -out "$name.csr" \
    -subj "$subj_base/CN=$cn" 2>/dev/null
  local dates=()
  if [ -n "$start" ]; then dates=(-startdate "$start" -enddate "$end"); fi
  openssl ca -batch -notext -config "$dir/ca.cnf" -extensions "$ext" "${dates[@]}" \
    -in "$name.csr" -out "$name.pem" 2>/dev/null
  cat "$name.pem" "$name.key" > "$name-with-key.pem"
}

make_ca ca "Zad Test Authority"
make_ca other-ca "Zad Unknown Authority"

sign ca server localhost server_ext
sign ca client "Zad Test Client" client_ext
sign ca expired localhost server_ext 20100101000000Z 20110101000000Z
sign ca revoked localhost server_ext
sign other-ca unknown localhost server_ext

openssl ca -batch -config ca/ca.cnf -revoke revoked.pem 2>/dev/null
openssl ca -batch -config ca/ca.cnf -gencrl -out crl.pem 2>/dev/null

# A second authority text: both authorities and the revocation list in one PEM text.
cat ca/ca.pem other-ca/ca.pem crl.pem > ca-bundle-with-crl.pem

cp ca/ca.pem "$out/ca.pem"
cp ca/ca.key "$out/ca.key"
cp other-ca/ca.pem "$out/unknown-ca.pem"
for name in server client expired revoked unknown; do
  cp "$name.pem" "$out/$name.pem"
  cp "$name.key" "$out/$name.key"
  cp "$name-with-key.pem" "$out/$name-with-key.pem"
done
cp crl.pem "$out/crl.pem"
cp ca-bundle-with-crl.pem "$out/ca-bundle-with-crl.pem"
rm -rf "$work"
touch "$out/.stamp"
