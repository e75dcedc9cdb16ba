#!/usr/bin/env python3
"""A local stand-in of the public postal-code and CNPJ services, for the tests of the connector.

It serves HTTPS on 127.0.0.1 (a free port, written to the port file) with a server certificate
of the tests' certificate authority, and answers as the public services do:
  GET /ws/<8 digits>/json/      the postal code's address (ViaCEP's fields), or {"erro": true}
  GET /api/cnpj/v1/<14 digits>  the company's registry entry (BrasilAPI's fields), or 404
from the data file (JSON: {"cep": {digits: {...}}, "cnpj": {digits: {...}}}). The scenario file
(one word, read at each call) changes what it does: "lento" answers only after 30 seconds,
"erro" answers 500. Every call is written to the log file, one path a line.

  lookup_standin.py --cert server.pem --key server.key --data data.json
                    --scenario FILE --log FILE --port-file FILE
"""
import argparse
import http.server
import json
import os
import re
import ssl
import threading
import time

args = None
lock = threading.Lock()


def scenario():
    try:
        with open(args.scenario, encoding="utf-8") as f:
            return f.read().strip()
    except OSError:
        return ""


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a):
        pass

    def answer(self, status, body):
        data = json.dumps(body, ensure_ascii=False).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        with lock, open(args.log, "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        word = scenario()
        if word == "lento":
            time.sleep(30)
        if word == "erro":
            return self.answer(500, {"message": "erro interno"})
        with open(args.data, encoding="utf-8") as f:
            data = json.load(f)
        m = re.fullmatch(r"/ws/(\d{8})/json/?", self.path)
        if m:
            found = data.get("cep", {}).get(m.group(1))
            return self.answer(200, found if found else {"erro": True})
        m = re.fullmatch(r"/api/cnpj/v1/(\d{14})", self.path)
        if m:
            found = data.get("cnpj", {}).get(m.group(1))
            if found:
                return self.answer(200, found)
            return self.answer(404, {"message": "CNPJ " + m.group(1) + " não encontrado."})
        return self.answer(400, {"message": "consulta inválida"})


def main():
    global args
    p = argparse.ArgumentParser()
    for name in ("--cert", "--key", "--data", "--scenario", "--log", "--port-file"):
        p.add_argument(name, required=True)
    args = p.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    tmp = args.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(tmp, args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
