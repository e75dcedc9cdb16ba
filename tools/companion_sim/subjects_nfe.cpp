// The NF-e subjects: generation (module and connector), the recovery of an authorised XML and
// the status queries. Generating gives the document its access key and leaves in the branch's
// transmitter folder the files the transmitter would: the batch number, the batch receipt,
// the authority's answer and, once authorised, the signed document with its protocol in the
// month folder (with the QR code for model 65).
//
// COMPANION_SIM_NFE picks the authority's answer to a generation:
//   (unset) or 100   authorised; 150 authorised late
//   a status code    that status (with a protocol when NFe_Stat marks it a denial)
//   erro_nfe         only "<key>-nfe.err"          erro_lote    the batch's "-rec.err"
//   erro_recibo      the receipt's "-pro-rec.err"  pendente     batch number only, in processing
// COMPANION_SIM_SIT picks the answer to a status query or recovery:
//   (unset) or 100   authorised, with the document in the month folder
//   101              cancelled by request (a cancellation block)
//   evento           authorised with a registered cancellation event (110111, 135)
//   erro             "<key>-sit.err"               a status code   that status
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <functional>

#include "fiscal/nfe/transmitter_files.h"
#include "tools/companion_sim/sim.h"

namespace companion {

using fiscal::nfe::TransmitterFolder;
using namespace fiscal::nfe::transmitter;

namespace {

namespace fs = std::filesystem;

struct DocumentRow {
  std::string site, month, yymm, number, series, model, total, recipient, key, cnpj;
};

std::string text(db::Recordset& rs, int i) { return rs.Fields(i).Value().text_or_empty(); }

std::optional<DocumentRow> read_document(db::Connection& conn, const std::string& pkey) {
  db::Recordset rs = conn.open(
      "SELECT btrim(fiou_site), to_char(fiou_date, 'YYYYMM'), to_char(fiou_date, 'YYMM'),"
      " btrim(fiou_docu_numb), btrim(fiou_seri), btrim(s.seri_modelo), to_char(fiou_valu,"
      " 'FM999999999990.00'), btrim(fiou_cust_desc), btrim(fiou_nfe_chave_acesso),"
      " (SELECT btrim(site_docu_01) FROM Site WHERE site_pkey = fiou_site)"
      " FROM Fiscal_Document_Out LEFT JOIN Fiscal_Series s ON s.seri_pkey = fiou_seri"
      " WHERE fiou_pkey = $1",
      {db::Value(pkey)});
  if (rs.EOF_()) return std::nullopt;
  DocumentRow d;
  std::string* fields[] = {&d.site,  &d.month, &d.yymm,      &d.number, &d.series,
                           &d.model, &d.total, &d.recipient, &d.key,    &d.cnpj};
  for (int i = 0; i < 10; ++i) *fields[i] = text(rs, i);
  if (d.month.empty()) {
    const std::time_t now = std::time(nullptr);
    char buf[8];
    std::strftime(buf, sizeof buf, "%Y%m", std::localtime(&now));
    d.month = buf;
    d.yymm = d.month.substr(2);
  }
  return d;
}

long long digits_value(const std::string& s) {
  long long n = 0;
  for (char c : s)
    if (c >= '0' && c <= '9') n = (n * 10 + (c - '0')) % 1000000000LL;
  return n;
}

std::string setting(db::Connection& conn, const std::string& key, const std::string& site) {
  db::Recordset rs = conn.open(
      "SELECT btrim(sett_valu) FROM VOQ_Setting WHERE sett_pkey = $1 AND (btrim(sett_site) = $2"
      " OR ($2 = '' AND (sett_site IS NULL OR btrim(sett_site) = '')))",
      {db::Value(key), db::Value(site)});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

// Now, as the authority writes it (local time with the offset of Brasília).
std::string now_text() {
  const std::time_t now = std::time(nullptr);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S-03:00", std::localtime(&now));
  return buf;
}

std::string stat_description(db::Connection& conn, const std::string& cstat, bool& denial) {
  db::Recordset rs = conn.open(
      "SELECT btrim(nfes_descricao), coalesce(nfes_denegacao, 0) FROM NFe_Stat"
      " WHERE nfes_cstat = $1",
      {db::Value(cstat)});
  denial = !rs.EOF_() && rs.Fields(1).Value().to_long() != 0;
  return rs.EOF_() ? "Rejeição simulada " + cstat : text(rs, 0);
}

struct Context {
  DocumentRow doc;
  TransmitterFolder folder;
  std::string key;
  std::string batch;
  std::string receipt;
  std::string when;
};

Protocol protocol_for(db::Connection& conn, const Context& c, const std::string& cstat) {
  bool denial = false;
  const std::string reason = stat_description(conn, cstat, denial);
  const bool authorised = cstat == "100" || cstat == "150";
  Protocol p{c.key, cstat, reason, c.when, "", ""};
  if (authorised || denial) p.nProt = "1" + c.key.substr(0, 2) + c.key.substr(25, 12);
  if (authorised || denial) p.digVal = fmt::format("{:016x}=", std::hash<std::string>{}(c.key));
  return p;
}

void write_authorised(const Context& c, const Protocol& p) {
  Document d{c.key,
             c.doc.model.empty() ? "55" : c.doc.model,
             static_cast<int>(digits_value(c.doc.series)),
             digits_value(c.doc.number),
             c.when,
             c.doc.total,
             c.doc.recipient,
             ""};
  if (d.model == "65")
    d.qr_code =
        "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + c.key + "|2|2|1|" + p.digVal;
  write_file(c.folder.autorizados(c.doc.month) / (c.key + "-procNFe.xml"), proc_nfe_xml(d, p));
}

// Reads the document and its transmitter folder; an answer when either is missing.
std::optional<Answer> prepare(const Request& r, db::Connection& conn, Context& c) {
  std::optional<DocumentRow> doc = read_document(conn, r.sended_value);
  if (!doc) return Answer::error("Nota fiscal não encontrada: " + r.sended_value);
  c.doc = *doc;
  const std::string site = r.site.empty() ? c.doc.site : r.site;
  const std::string folder = setting(conn, "NFE_UNINFE_PATH", site);
  if (folder.empty())
    return Answer::error(
        "A pasta do transmissor (NFE_UNINFE_PATH) não está configurada para a "
        "filial " +
        site + ".");
  c.folder = TransmitterFolder{folder};
  c.when = now_text();
  return std::nullopt;
}

Answer generate(const Request& r, db::Connection& conn) {
  Context c;
  if (std::optional<Answer> a = prepare(r, conn, c)) return *a;
  if (c.doc.number.empty()) return Answer::error("A nota fiscal não foi numerada.");
  c.key = c.doc.key.size() == 44
              ? c.doc.key
              : access_key(
                    35, c.doc.yymm, c.doc.cnpj, c.doc.model.empty() ? "55" : c.doc.model,
                    static_cast<int>(digits_value(c.doc.series)), digits_value(c.doc.number), 1,
                    static_cast<long long>(std::hash<std::string>{}(r.sended_value) % 100000000));
  conn.execute("UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso = $2 WHERE fiou_pkey = $1",
               {db::Value(r.sended_value), db::Value(c.key)});
  c.batch = std::to_string(100000000 + std::hash<std::string>{}(c.key) % 900000000);
  c.receipt = "35" + std::string(13 - c.batch.size(), '0') + c.batch;

  const std::string outcome = env("COMPANION_SIM_NFE");
  const fs::path ret = c.folder.retorno();
  if (outcome == "erro_nfe") {
    write_file(ret / (c.key + "-nfe.err"),
               "Rejeição simulada: falha no schema XML da NF-e\r\nElemento: infNFe/ide");
    return {true, "CHAVE", c.key};
  }
  write_file(ret / (c.key + "-num-lot.xml"), num_lot_xml(c.batch));
  const std::string batch_file = std::string(15 - c.batch.size(), '0') + c.batch;
  if (outcome == "pendente") {
    write_file(c.folder.em_processamento() / (c.key + "-nfe.xml"), "<NFe/>\n");
    return {true, "CHAVE", c.key};
  }
  if (outcome == "erro_lote") {
    write_file(ret / (batch_file + "-rec.err"),
               "Falha simulada no envio do lote\r\nTente novamente");
    return {true, "CHAVE", c.key};
  }
  write_file(ret / (batch_file + "-rec.xml"),
             batch_receipt_xml("103", "Lote recebido com sucesso", c.when, c.receipt));
  if (outcome == "erro_recibo") {
    write_file(ret / (c.receipt + "-pro-rec.err"), "Falha simulada na consulta do recibo");
    return {true, "CHAVE", c.key};
  }
  const Protocol p = protocol_for(conn, c, outcome.empty() ? "100" : outcome);
  write_file(ret / (c.receipt + "-pro-rec.xml"), receipt_result_xml(c.receipt, {p}));
  if (p.cStat == "100" || p.cStat == "150") write_authorised(c, p);
  return {true, "CHAVE", c.key};
}

Answer situation(const Request& r, db::Connection& conn) {
  Context c;
  if (std::optional<Answer> a = prepare(r, conn, c)) return *a;
  if (c.doc.key.size() != 44) return Answer::error("A nota fiscal não tem chave de acesso.");
  c.key = c.doc.key;
  const std::string outcome = env("COMPANION_SIM_SIT");
  const fs::path ret = c.folder.retorno();
  if (outcome == "erro") {
    write_file(ret / (c.key + "-sit.err"), "Falha simulada na consulta da situação");
    return {};
  }
  const Protocol auth = protocol_for(conn, c, "100");
  std::optional<Protocol> cancellation;
  std::vector<Event> events;
  Protocol status = auth;
  if (outcome == "101") {
    bool denial = false;
    cancellation = Protocol{
        c.key, "101", stat_description(conn, "101", denial), c.when, "2" + c.key.substr(25, 14),
        ""};
    status = *cancellation;
  } else if (outcome == "evento") {
    events.push_back(Event{c.key, "110111", 1, "135", "Evento registrado e vinculado a NF-e",
                           c.when, "3" + c.key.substr(25, 14), "Cancelamento simulado"});
  } else if (!outcome.empty() && outcome != "100") {
    status = protocol_for(conn, c, outcome);
  }
  const bool authorised = status.cStat == "100" || status.cStat == "150" || outcome == "101";
  write_file(ret / (c.key + "-sit.xml"),
             situation_xml(status, status.cStat == "100" || outcome == "101" ? auth : status,
                           cancellation, events));
  if (authorised) write_authorised(c, auth);
  return {};
}

}  // namespace

void add_nfe_subjects(HandlerTable& t) {
  for (const char* s : {"GENERATE_NFE", "GENERATE_NFE_200", "GENERATE_NFE_310", "GENERATE_NFE_400",
                        "GENERATE_NFE_400_RT"})
    t[s] = generate;
  for (const char* s : {"CONSULTAR_SITUACAO_LOTE", "CONSULTAR_SITUACAO_NFE", "RECUPERA_XML_PROC"})
    t[s] = situation;
}

}  // namespace companion
