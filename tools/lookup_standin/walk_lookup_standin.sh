#!/bin/sh
# Starts the local stand-in of the postal-code and CNPJ services for a walk through the program
# by hand: makes, in FOLDER, a test certificate authority and the stand-in's server certificate
# when they are not there yet, writes the data it answers (data.json: CEP 01310-100 and CNPJ
# 11.222.333/0001-81) unless FOLDER has one, serves on 127.0.0.1 and prints the port. Point
# the settings CONECTOR_CEP_URL at https://localhost:PORT/ws/{CEP}/json/, CONECTOR_CNPJ_URL at
# https://localhost:PORT/api/cnpj/v1/{CNPJ} and CONECTOR_CONSULTA_CA at FOLDER/ca.pem.
#   walk_lookup_standin.sh FOLDER
set -e
folder=$1
here=$(cd "$(dirname "$0")" && pwd)
[ -n "$folder" ] || { echo "uso: $0 PASTA" >&2; exit 2; }
mkdir -p "$folder"
cd "$folder"
if [ ! -f server.pem ]; then
  printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\n' > server.ext
  openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650 \
    -subj "/C=BR/O=AC Teste/CN=AC Teste Raiz" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr \
    -subj "/C=BR/O=Consultas Teste/CN=localhost" 2>/dev/null
  openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem \
    -days 3650 -extfile server.ext 2>/dev/null
fi
[ -f data.json ] || cat > data.json <<'JSON'
{"cep": {"01310100": {"cep": "01310-100", "logradouro": "Avenida Paulista", "complemento": "",
                      "bairro": "Bela Vista", "localidade": "São Paulo", "uf": "SP",
                      "ibge": "3550308"}},
 "cnpj": {"11222333000181": {"cnpj": "11222333000181", "razao_social": "PADARIA BOM PAO LTDA",
                             "nome_fantasia": "BOM PAO", "descricao_situacao_cadastral": "ATIVA",
                             "data_inicio_atividade": "2001-03-25",
                             "descricao_tipo_de_logradouro": "RUA", "logradouro": "DAS FLORES",
                             "numero": "45", "complemento": "LOJA 2", "bairro": "CENTRO",
                             "cep": "13010000", "uf": "SP", "municipio": "CAMPINAS",
                             "codigo_municipio_ibge": 3509502, "ddd_telefone_1": "1933334444",
                             "email": "contato@bompao.com.br"}}}
JSON
rm -f porta
python3 "$here/lookup_standin.py" --cert server.pem --key server.key --data data.json \
  --scenario "$folder/cenario" --log "$folder/log" --port-file "$folder/porta" &
i=0
while [ ! -s porta ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
echo "porta $(cat porta) pid $!"
