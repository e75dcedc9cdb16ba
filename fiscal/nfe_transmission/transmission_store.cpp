#include "fiscal/nfe_transmission/transmission_store.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "core/numbering/numbering.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"
#include "security/secrets/secret_setting.h"

namespace fiscal::nfe_transmission {
namespace {

std::string text(db::Recordset& rs, int i) {
  return vb::Trim(rs.Fields(i).Value().text_or_empty());
}

long number(const std::string& value, long fallback) {
  const long n = std::atol(value.c_str());
  return n > 0 ? n : fallback;
}

}  // namespace

std::string utc_offset(const std::string& setting) {
  const std::string t = vb::Trim(setting);
  if (t.size() == 6 && (t[0] == '+' || t[0] == '-') && t[3] == ':') return t;
  std::string number = t;
  for (char& c : number)
    if (c == ',') c = '.';
  char* end = nullptr;
  const double hours = std::strtod(number.c_str(), &end);
  if (number.empty() || *end != '\0' || hours < -12 || hours > 14) return "-03:00";
  const int minutes = static_cast<int>(std::lround(std::abs(hours) * 60));
  return fmt::format("{}{:02d}:{:02d}", hours < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

TransmissionSettings transmission_settings(db::Connection& conn, const std::string& site) {
  const auto get = [&](const char* key) {
    return vb::Trim(Marn_Generic::GetSetting(key, &conn, site));
  };
  TransmissionSettings s;
  s.site = site;
  s.folder = get("NFE_UNINFE_PATH");
  s.certificate = get(kCertificateFile);
  s.password = security::GetSecretSetting(conn, kCertificatePassword, site);
  s.csc_id = get(kCscId);
  s.csc = security::GetSecretSetting(conn, kCscToken, site);
  s.ca_file = get("NFE_WS_CA_ARQUIVO");
  s.time_zone = utc_offset(get("NFE_TIME_ZONE"));
  s.synchronous = get("NFE_ENVIO_SINCRONO") != "0";
  s.timeout_seconds = number(get("NFE_WS_TIMEOUT"), 60);
  s.receipt_tries = static_cast<int>(number(get("NFE_WS_CONSULTAS_RECIBO"), 3));
  s.environment = get("NFE_MODO_OPERACAO") == "1" ? 1 : 2;
  return s;
}

DocumentFacts document_facts(db::Connection& conn, const std::string& fiou_pkey) {
  db::Recordset rs = conn.open(
      "SELECT d.fiou_site, to_char(d.fiou_date, 'YYYYMM'), d.fiou_nfe_chave_acesso,"
      " d.fiou_nfe_lote_recibo, d.fiou_nfe_protocolo"
      " FROM Fiscal_Document_Out d WHERE d.fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  DocumentFacts f;
  if (rs.EOF_()) return f;
  f.found = true;
  f.site = text(rs, 0);
  f.month = text(rs, 1);
  f.access_key = text(rs, 2);
  f.receipt = text(rs, 3);
  f.protocol = text(rs, 4);
  return f;
}

MailFacts mail_facts(db::Connection& conn, const std::string& fiou_pkey) {
  db::Recordset rs = conn.open(
      "SELECT d.fiou_site, to_char(d.fiou_date, 'YYYYMM'), d.fiou_nfe_chave_acesso,"
      " d.fiou_docu_numb, r.seri_modelo, d.fiou_nfe_xml, d.fiou_cust_fkey, d.fiou_dist_fkey,"
      " c.cust_email_nfe, s.dist_nfe_mail, c.cust_desc, s.dist_desc, t.site_desc"
      " FROM Fiscal_Document_Out d LEFT JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey"
      " LEFT JOIN Distributor s ON s.dist_pkey = d.fiou_dist_fkey"
      " LEFT JOIN Fiscal_Series r ON r.seri_pkey = d.fiou_seri"
      " LEFT JOIN Site t ON t.site_code = d.fiou_site WHERE d.fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  MailFacts f;
  if (rs.EOF_()) return f;
  f.found = true;
  f.site = text(rs, 0);
  f.month = text(rs, 1);
  f.access_key = text(rs, 2);
  f.number = text(rs, 3);
  f.model = vb::UCase(text(rs, 4));
  f.xml = rs.Fields(5).Value().text_or_empty();
  // The default consumer's invoice goes to its distributor, as the program's own check reads.
  f.distributor = text(rs, 6) == "01000000" && !text(rs, 7).empty();
  f.address = text(rs, f.distributor ? 9 : 8);
  f.recipient = text(rs, f.distributor ? 11 : 10);
  f.issuer = text(rs, 12);
  return f;
}

void mark_emailed(db::Connection& conn, const std::string& fiou_pkey) {
  conn.execute("UPDATE Fiscal_Document_Out SET fiou_nfe_email = 1 WHERE fiou_pkey = $1",
               {db::Value(fiou_pkey)});
}

void set_access_key(db::Connection& conn, const std::string& fiou_pkey, const std::string& key) {
  conn.execute("UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso = $2 WHERE fiou_pkey = $1",
               {db::Value(fiou_pkey), db::Value(key)});
}

std::int64_t new_batch(db::Connection& conn, const std::string& fiou_pkey) {
  // On the connection given (the module's own), rolled back unless the row is written.
  conn.begin_transaction();
  try {
    const std::int64_t batch =
        core::next_number(conn, {.table = "NFe_Lote", .column = "nflo_numero"});
    conn.execute(
        "INSERT INTO NFe_Lote (nflo_numero, nflo_fiou_fkey, nflo_datahora) VALUES ($1, $2,"
        " GETDATE())",
        {db::Value(static_cast<long long>(batch)), db::Value(fiou_pkey)});
    conn.commit();
    return batch;
  } catch (...) {
    if (conn.transaction_depth() > 0) conn.rollback();
    throw;
  }
}

EventFacts event_facts(db::Connection& conn, const std::string& fdov_pkey) {
  db::Recordset rs = conn.open(
      "SELECT d.fiou_nfe_chave_acesso, d.fiou_site, to_char(d.fiou_date, 'YYYYMM'),"
      " e.fdov_tpEvento, COALESCE(e.fdov_xCorrecao, ''),"
      " to_char(e.fdov_dhEvento, 'YYYY-MM-DD\"T\"HH24:MI:SS'), d.fiou_nfe_protocolo,"
      " e.fdov_nSeqEvento"
      " FROM Fiscal_Document_Out_Events e JOIN Fiscal_Document_Out d"
      " ON d.fiou_pkey = e.fdov_fiou_fkey WHERE e.fdov_pkey = $1",
      {db::Value(fdov_pkey)});
  EventFacts f;
  if (rs.EOF_()) return f;
  f.found = true;
  f.access_key = text(rs, 0);
  f.site = text(rs, 1);
  f.month = text(rs, 2);
  f.event_type = text(rs, 3);
  f.text = text(rs, 4);
  f.when = text(rs, 5);
  f.protocol = text(rs, 6);
  f.sequence = static_cast<int>(rs.Fields(7).Value().to_long());
  return f;
}

const std::map<std::string, std::string>& state_codes() {
  static const std::map<std::string, std::string> states = {
      {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"},
      {"17", "TO"}, {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"},
      {"26", "PE"}, {"27", "AL"}, {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"},
      {"33", "RJ"}, {"35", "SP"}, {"41", "PR"}, {"42", "SC"}, {"43", "RS"}, {"50", "MS"},
      {"51", "MT"}, {"52", "GO"}, {"53", "DF"}};
  return states;
}

std::string state_of_code(const std::string& code) {
  const auto it = state_codes().find(code);
  return it == state_codes().end() ? std::string() : it->second;
}

std::string code_of_state(const std::string& state) {
  for (const auto& [code, letters] : state_codes())
    if (letters == vb::UCase(state)) return code;
  return {};
}

std::string branch_state(db::Connection& conn, const std::string& site) {
  db::Recordset rs =
      conn.open("SELECT site_stat FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
                {db::Value(site)});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

}  // namespace fiscal::nfe_transmission
