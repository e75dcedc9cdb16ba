#!/bin/sh
# Starts the local stand-in of the authority for a walk through the program by hand: makes, in
# FOLDER, a test certificate authority, the stand-in's server certificate and the company's A1
# certificate (empresa.pfx, password PASSWORD, subject with CNPJ) as the tests do, when they are
# not there yet, then serves on 127.0.0.1 and prints the port. Point the branch's homologation
# addresses at https://localhost:PORT/ws/<service> ("Endereços dos Serviços..." in the NF-e
# settings) and name FOLDER/ca.pem in "Autoridades certificadoras da SEFAZ".
#   walk_standin.sh FOLDER PASSWORD [CNPJ]
set -e
folder=$1
password=$2
cnpj=${3:-11222333000181}
here=$(cd "$(dirname "$0")" && pwd)
[ -n "$folder" ] && [ -n "$password" ] || { echo "uso: $0 PASTA SENHA [CNPJ]" >&2; exit 2; }
mkdir -p "$folder"
cd "$folder"
if [ ! -f empresa.pfx ]; then
  printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\n' > server.ext
  openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650 \
    -subj "/C=BR/O=AC Teste/CN=AC Teste Raiz" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr \
    -subj "/C=BR/O=SEFAZ Teste/CN=localhost" 2>/dev/null
  openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem \
    -days 3650 -extfile server.ext 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -keyout a1.key -out a1.csr \
    -subj "/C=BR/O=ICP-Brasil/CN=EMPRESA TESTE LTDA:$cnpj" 2>/dev/null
  openssl x509 -req -in a1.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out a1.pem \
    -days 3650 2>/dev/null
  openssl pkcs12 -export -in a1.pem -inkey a1.key -out empresa.pfx -passout "pass:$password" \
    -name "EMPRESA TESTE LTDA"
  rm -f a1.key
fi
rm -f porta
python3 "$here/sefaz_standin.py" --cert server.pem --key server.key --ca ca.pem \
  --xsd "$here/../../fiscal/nfe/xsd" --scenario "$folder/cenario" --log "$folder/log" \
  --port-file "$folder/porta" &
i=0
while [ ! -s porta ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
echo "porta $(cat porta) pid $!"
