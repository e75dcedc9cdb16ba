#!/usr/bin/env python3
"""A local stand-in of the tax authority's NF-e web services, for the tests.

It serves HTTPS on 127.0.0.1 with a server certificate of the tests' certificate authority and
demands a client certificate of the same authority, as the authority's services do. Each SOAP
1.2 call has its message checked against the published schema (xmllint) and, for documents and
events, its signature checked by `xmlsec1 --verify` against the test authority; a message that
fails is refused with 225 (schema) or 297 (signature), as the authority does.

What it answers is read, at each call, from the scenario file (one word; "autorizar" when the
file is missing or empty):
  autorizar        documents authorised (100), events registered (135)
  rejeitar         documents refused with 778, events refused with 501
  duplicar         the document is taken as authorised before, answered 204
  atrasar:N        the document is authorised, but the answer comes only after N seconds
  assincrono       documents are authorised through a receipt (103, then 104 on the query)
Documents it authorised are remembered, so the situation query (consSitNFe) answers 100 with
their protocol; other keys are answered 217, unless the file "situacoes" beside the scenario
file names them, one line each: key|cStat|digest (the situation of another issuer's document:
100 with the digest of the document it authorised, 110 denied, 101 cancelled ...).

Every call is written to the log file, one line: service|root|schema=ok|signature=ok|cStat.

  sefaz_standin.py --cert server.pem --key server.key --ca ca.pem --xsd DIR
                   --scenario FILE --log FILE --port-file FILE
"""
import argparse
import datetime
import http.server
import os
import re
import ssl
import subprocess
import sys
import tempfile
import threading
import time

NS = "http://www.portalfiscal.inf.br/nfe"
ID_NS = "http://www.portalfiscal.inf.br/nfe"

args = None
authorised = {}  # access key -> (protocol, digest, received at)
receipts = {}  # receipt -> access key
lock = threading.RLock()
counter = [0]


def now():
    return datetime.datetime.now().strftime("%Y-%m-%dT%H:%M:%S-03:00")


def next_number():
    with lock:
        counter[0] += 1
        return counter[0]


def scenario():
    try:
        with open(args.scenario, encoding="utf-8") as f:
            return f.read().strip() or "autorizar"
    except OSError:
        return "autorizar"


def tag(xml, name):
    m = re.search(r"<(?:\w+:)?%s(?:\s[^>]*)?>(.*?)</(?:\w+:)?%s>" % (name, name), xml, re.S)
    return m.group(1) if m else ""


def element(xml, name):
    m = re.search(r"<%s[\s>].*?</%s>" % (name, name), xml, re.S)
    return m.group(0) if m else ""


def run(cmd, text):
    with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False, encoding="utf-8") as f:
        f.write(text)
        path = f.name
    try:
        p = subprocess.run(cmd + [path], capture_output=True, text=True)
        return p.returncode == 0, (p.stdout + p.stderr).strip().replace("\n", " ")[:400]
    finally:
        os.unlink(path)


def schema_ok(message, schema):
    return run(["xmllint", "--noout", "--nonet", "--schema", os.path.join(args.xsd, schema)],
               message)


def signature_ok(signed, element_name):
    return run(["xmlsec1", "--verify", "--trusted-pem", args.ca,
                "--id-attr:Id", "%s:%s" % (ID_NS, element_name)],
               '<?xml version="1.0" encoding="UTF-8"?>' + signed)


def prot_nfe(key, cstat, reason, protocol="", digest=""):
    extra = ("<nProt>%s</nProt>" % protocol if protocol else "") + \
            ("<digVal>%s</digVal>" % digest if digest else "")
    return ('<protNFe versao="4.00"><infProt><tpAmb>2</tpAmb><verAplic>STANDIN_4.00</verAplic>'
            "<chNFe>%s</chNFe><dhRecbto>%s</dhRecbto>%s<cStat>%s</cStat><xMotivo>%s</xMotivo>"
            "</infProt></protNFe>" % (key, now(), extra, cstat, reason))


def authorise(key, digest):
    with lock:
        if key not in authorised:
            authorised[key] = ("1%s%012d" % (key[:2], next_number()), digest, now())
        return authorised[key]


def document_answer(nfe, mode, key, digest):
    if mode == "rejeitar":
        return prot_nfe(key, "778", "Rejeição: Informado NCM inexistente [nItem:1]")
    if mode == "duplicar":
        protocol = authorise(key, digest)[0]
        return prot_nfe(key, "204", "Rejeição: Duplicidade de NF-e [nProt:%s]" % protocol)
    with lock:
        known = key in authorised and authorised[key][1] != digest
    if known:
        return prot_nfe(key, "204", "Rejeição: Duplicidade de NF-e [nProt:%s]" % authorised[key][0])
    protocol = authorise(key, digest)[0]
    return prot_nfe(key, "100", "Autorizado o uso da NF-e", protocol, digest)


def ret(root, version, body):
    return '<%s xmlns="%s" versao="%s"><tpAmb>2</tpAmb><verAplic>STANDIN_4.00</verAplic>%s</%s>' % (
        root, NS, version, body, root)


def autorizacao(message):
    ok, detail = schema_ok(message, "PL_010b/enviNFe_v4.00.xsd")
    if not ok:
        return ret("retEnviNFe", "4.00", "<cStat>225</cStat><xMotivo>Rejeição: Falha no Schema "
                   "XML do lote de NFe %s</xMotivo><cUF>35</cUF>" % detail[:200]), "225", ok, False
    nfe = element(message, "NFe")
    signed, detail = signature_ok(nfe, "infNFe")
    key = re.search(r'Id="NFe(\d{44})"', nfe).group(1)
    if not signed:
        return ret("retEnviNFe", "4.00", "<cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
                   "<cUF>35</cUF><dhRecbto>%s</dhRecbto>%s" % (
                       now(), prot_nfe(key, "297", "Rejeição: Assinatura difere do calculado"))), \
            "297", ok, False
    mode = scenario()
    digest = tag(nfe, "DigestValue")
    if mode.startswith("atrasar"):
        authorise(key, digest)
        time.sleep(float(mode.split(":")[1]) if ":" in mode else 5)
    if mode == "assincrono" or tag(message, "indSinc") == "0":
        receipt = "35%013d" % next_number()
        with lock:
            receipts[receipt] = (key, digest, mode)
        return ret("retEnviNFe", "4.00", "<cStat>103</cStat><xMotivo>Lote recebido com sucesso"
                   "</xMotivo><cUF>35</cUF><dhRecbto>%s</dhRecbto><infRec><nRec>%s</nRec>"
                   "<tMed>1</tMed></infRec>" % (now(), receipt)), "103", ok, signed
    prot = document_answer(nfe, mode, key, digest)
    return ret("retEnviNFe", "4.00", "<cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
               "<cUF>35</cUF><dhRecbto>%s</dhRecbto>%s" % (now(), prot)), tag(prot, "cStat"), ok, \
        signed


def ret_autorizacao(message):
    ok, _ = schema_ok(message, "PL_010b/consReciNFe_v4.00.xsd")
    receipt = tag(message, "nRec")
    with lock:
        entry = receipts.get(receipt)
    if not ok or not entry:
        return ret("retConsReciNFe", "4.00", "<nRec>%s</nRec><cStat>%s</cStat><xMotivo>%s"
                   "</xMotivo><cUF>35</cUF>" % (receipt, "225" if not ok else "106",
                                                "Rejeição: Falha no Schema XML" if not ok else
                                                "Lote não localizado")), "106", ok, True
    key, digest, mode = entry
    prot = document_answer("", "autorizar" if mode == "assincrono" else mode, key, digest)
    return ret("retConsReciNFe", "4.00", "<nRec>%s</nRec><cStat>104</cStat><xMotivo>Lote "
               "processado</xMotivo><cUF>35</cUF><dhRecbto>%s</dhRecbto>%s" % (
                   receipt, now(), prot)), tag(prot, "cStat"), ok, True


REASONS = {"100": "Autorizado o uso da NF-e", "101": "Cancelamento de NF-e homologado",
           "110": "Uso Denegado", "217": "Rejeição: NF-e não consta na base de dados da SEFAZ"}


def other_issuer(key):
    try:
        with open(os.path.join(os.path.dirname(args.scenario), "situacoes"),
                  encoding="utf-8") as f:
            for line in f:
                parts = line.strip().split("|")
                if len(parts) == 3 and parts[0] == key:
                    return parts[1], parts[2]
    except OSError:
        pass
    return None


def consulta(message):
    ok, _ = schema_ok(message, "PL_010b/consSitNFe_v4.00.xsd")
    key = tag(message, "chNFe")
    with lock:
        entry = authorised.get(key)
    if not ok:
        return ret("retConsSitNFe", "4.00", "<cStat>225</cStat><xMotivo>Rejeição: Falha no "
                   "Schema XML</xMotivo><cUF>35</cUF>"), "225", ok, True
    listed = other_issuer(key)
    if listed and not entry:
        cstat, digest = listed
        reason = REASONS.get(cstat, "Situação " + cstat)
        prot = prot_nfe(key, cstat, reason, "1%s%012d" % (key[:2], 1) if cstat == "100" else "",
                        digest if cstat == "100" else "")
        return ret("retConsSitNFe", "4.00", "<cStat>%s</cStat><xMotivo>%s</xMotivo><cUF>35</cUF>"
                   "<dhRecbto>%s</dhRecbto><chNFe>%s</chNFe>%s" % (
                       cstat, reason, now(), key, prot)), cstat, ok, True
    if not entry:
        return ret("retConsSitNFe", "4.00", "<cStat>217</cStat><xMotivo>Rejeição: NF-e não "
                   "consta na base de dados da SEFAZ</xMotivo><cUF>35</cUF><dhRecbto>%s"
                   "</dhRecbto><chNFe>%s</chNFe>" % (now(), key)), "217", ok, True
    protocol, digest, _ = entry
    return ret("retConsSitNFe", "4.00", "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
               "</xMotivo><cUF>35</cUF><dhRecbto>%s</dhRecbto><chNFe>%s</chNFe>%s" % (
                   now(), key, prot_nfe(key, "100", "Autorizado o uso da NF-e", protocol,
                                        digest))), "100", ok, True


def status(message):
    ok, _ = schema_ok(message, "PL_010b/consStatServ_v4.00.xsd")
    cstat, reason = ("107", "Serviço em Operação") if ok else ("225", "Rejeição: Falha no Schema")
    return ret("retConsStatServ", "4.00", "<cStat>%s</cStat><xMotivo>%s</xMotivo><cUF>35</cUF>"
               "<dhRecbto>%s</dhRecbto><tMed>1</tMed>" % (cstat, reason, now())), cstat, ok, True


def evento(message):
    kind = tag(message, "tpEvento")
    schema = "PL_009_V4/envCCe_v1.00.xsd" if kind == "110110" else \
        "PL_009_V4/envEventoCancNFe_v1.00.xsd"
    ok, detail = schema_ok(message, schema)
    key = tag(message, "chNFe")
    seq = tag(message, "nSeqEvento")
    lot = tag(message, "idLote")
    if not ok:
        answer = ('<retEnvEvento xmlns="%s" versao="1.00"><idLote>%s</idLote><tpAmb>2</tpAmb>'
                  "<verAplic>STANDIN_4.00</verAplic><cOrgao>35</cOrgao><cStat>215</cStat>"
                  "<xMotivo>Rejeição: Falha no schema XML %s</xMotivo></retEnvEvento>" % (
                      NS, lot, detail[:200]))
        return answer, "215", ok, False
    signed, _ = signature_ok(element(message, "evento"), "infEvento")
    mode = scenario()
    if not signed:
        cstat, reason = "297", "Rejeição: Assinatura difere do calculado"
    elif mode == "rejeitar":
        cstat, reason = "501", "Rejeição: Prazo de cancelamento superior ao previsto na Legislação"
    else:
        cstat, reason = "135", "Evento registrado e vinculado a NF-e"
    registered = cstat == "135"
    # The answer echoes the event's type and sequence and dates itself, refused or not; only a
    # registered event gets a protocol.
    body = ("<infEvento><tpAmb>2</tpAmb><verAplic>STANDIN_4.00</verAplic><cOrgao>35</cOrgao>"
            "<cStat>%s</cStat><xMotivo>%s</xMotivo><chNFe>%s</chNFe><tpEvento>%s</tpEvento>"
            "<xEvento>%s</xEvento><nSeqEvento>%s</nSeqEvento><dhRegEvento>%s</dhRegEvento>" % (
                cstat, reason, key, kind, "Carta de Correção registrada" if kind == "110110" else
                "Cancelamento registrado", seq, now()))
    if registered:
        body += "<nProt>1%s%012d</nProt>" % (key[:2], next_number())
    body += "</infEvento>"
    answer = ('<retEnvEvento xmlns="%s" versao="1.00"><idLote>%s</idLote><tpAmb>2</tpAmb>'
              "<verAplic>STANDIN_4.00</verAplic><cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>"
              'Lote de Evento Processado</xMotivo><retEvento versao="1.00">%s</retEvento>'
              "</retEnvEvento>" % (NS, lot, body))
    return answer, cstat, ok, signed


SERVICES = {
    "NFeAutorizacao4": autorizacao,
    "NFeRetAutorizacao4": ret_autorizacao,
    "NFeConsultaProtocolo4": consulta,
    "NFeStatusServico4": status,
    "NFeRecepcaoEvento4": evento,
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def do_POST(self):
        service = self.path.strip("/").split("/")[-1]
        body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8")
        handler = SERVICES.get(service)
        message = tag(body, "nfeDadosMsg")
        if not handler or "application/soap+xml" not in self.headers.get("Content-Type", ""):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        answer, cstat, schema, signature = handler(message)
        root = re.match(r"\s*<(\w+)", message)
        with lock, open(args.log, "a", encoding="utf-8") as log:
            log.write("%s|%s|schema=%s|signature=%s|%s\n" % (
                service, root.group(1) if root else "", "ok" if schema else "falha",
                "ok" if signature else "falha", cstat))
        envelope = ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap='
                    '"http://www.w3.org/2003/05/soap-envelope"><soap:Body><nfeResultMsg xmlns='
                    '"http://www.portalfiscal.inf.br/nfe/wsdl/%s">%s</nfeResultMsg></soap:Body>'
                    "</soap:Envelope>" % (service, answer)).encode("utf-8")
        try:
            self.send_response(200)
            self.send_header("Content-Type", "application/soap+xml; charset=utf-8")
            self.send_header("Content-Length", str(len(envelope)))
            self.end_headers()
            self.wfile.write(envelope)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass  # the caller gave up waiting


def main():
    global args
    p = argparse.ArgumentParser()
    for name in ("cert", "key", "ca", "xsd", "scenario", "log", "port-file"):
        p.add_argument("--" + name, required=True)
    args = p.parse_args()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    context.load_verify_locations(args.ca)
    context.verify_mode = ssl.CERT_REQUIRED
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(args.port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(args.port_file + ".tmp", args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
