#include "invoicing/nfse/nfse_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace invoicing::nfse::store {
namespace {

db::Connection& conn() { return Session().Connection(); }

db::Value optional_text(const std::optional<std::string>& v) {
  return v ? db::Value(*v) : db::Value::null();
}

std::string first_text(db::Recordset rs) {
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// The pending RPS of a branch ($1): NFS-e series, an RPS number, no verification code yet.
constexpr const char* kPendingFrom =
    " FROM Fiscal_Document_Out d JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = d.fiou_pkey"
    " JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri"
    " WHERE s.seri_modelo = 'NFSE' AND x.fiex_nfse_numero_rps > 0"
    " AND coalesce(btrim(d.fiou_nfe_protocolo), '') = '' AND d.fiou_site = $1";

}  // namespace

std::string document_of_rps(const std::string& rps, const std::optional<std::string>& branch) {
  if (!branch)
    return first_text(conn().open(
        "SELECT fiex_fiou_fkey FROM Fiscal_Document_Out_Ex WHERE fiex_nfse_numero_rps ="
        " $1::numeric AND coalesce(fiex_fiou_fkey, '') <> '' ORDER BY fiex_fiou_fkey LIMIT 1",
        {db::Value(rps)}));
  return first_text(
      conn().open("SELECT x.fiex_fiou_fkey FROM Fiscal_Document_Out_Ex x JOIN Fiscal_Document_Out d"
                  " ON d.fiou_pkey = x.fiex_fiou_fkey WHERE x.fiex_nfse_numero_rps = $1::numeric"
                  " AND d.fiou_site = $2 ORDER BY x.fiex_fiou_fkey LIMIT 1",
                  {db::Value(rps), db::Value(*branch)}));
}

void set_situation(const std::string& fiou_pkey, const std::string& text) {
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2 WHERE fiou_pkey = $1",
                 {db::Value(fiou_pkey), db::Value(text)});
}

void write_receipt(const std::string& fiou_pkey, const std::string& situation,
                   const std::string& receipt, const std::optional<std::string>& time) {
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2, fiou_nfe_lote_recibo = $3,"
      " fiou_nfe_lote_datetime = COALESCE($4::timestamp, fiou_nfe_lote_datetime)"
      " WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey), db::Value(situation), db::Value(receipt), optional_text(time)});
}

bool write_issued(const std::string& fiou_pkey, const IssuedNfse& nfse) {
  const std::int64_t n = conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2, fiou_nfe_xml = $3,"
      " fiou_nfe_xml_filename = $4, fiou_nfe_protocolo_datetime = $5::timestamp,"
      " fiou_prin_date = COALESCE($5::timestamp, fiou_prin_date), fiou_nfe_protocolo = $6,"
      " fiou_stat = CASE WHEN $7::int = 1 THEN '4' ELSE fiou_stat END, fiou_nfe_email = $8"
      " WHERE fiou_pkey = $1 AND coalesce(btrim(fiou_stat), '') <> '6'",
      {db::Value(fiou_pkey), db::Value("NFS-e Autorizada. Código de Verificação: " + nfse.code),
       db::Value(nfse.xml), db::Value(nfse.xml_filename), optional_text(nfse.time),
       db::Value(nfse.code), db::Value(nfse.authorise ? 1 : 0),
       db::Value(nfse.mail_pending ? 0 : 1)});
  if (n == 0) return false;
  conn().execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_id = $2,"
      " fiex_nfse_url = CASE WHEN $4::int = 1 THEN $3 ELSE fiex_nfse_url END"
      " WHERE fiex_fiou_fkey = $1",
      {db::Value(fiou_pkey), db::Value(nfse.id), db::Value(nfse.url.value_or(std::string())),
       db::Value(nfse.url ? 1 : 0)});
  return true;
}

long write_batch_receipt(const std::string& branch, const std::string& batch,
                         const std::string& situation, const std::string& municipal_batch,
                         const std::optional<std::string>& time) {
  return static_cast<long>(conn().execute(
      "UPDATE Fiscal_Document_Out d SET fiou_nfe_situacao = $3, fiou_nfe_lote_numero = $4,"
      " fiou_nfe_lote_recibo = $4,"
      " fiou_nfe_lote_datetime = COALESCE($5::timestamp, d.fiou_nfe_lote_datetime)"
      " FROM Fiscal_Document_Out_Ex x WHERE x.fiex_fiou_fkey = d.fiou_pkey"
      " AND x.fiex_nfse_lote_interno = $2::numeric AND d.fiou_site = $1",
      {db::Value(branch), db::Value(batch), db::Value(situation), db::Value(municipal_batch),
       optional_text(time)}));
}

std::string screen_standard() {
  return first_text(conn().open(
      "SELECT coalesce(btrim(seri_padrao_nfse), '') FROM Fiscal_Series WHERE seri_modelo = 'NFSE'"
      " ORDER BY seri_pkey LIMIT 1"));
}

std::string branch_series(const std::string& branch) {
  return first_text(conn().open(
      "SELECT seri_pkey FROM Fiscal_Series WHERE seri_modelo = 'NFSE' AND seri_filial = $1"
      " ORDER BY seri_pkey LIMIT 1",
      {db::Value(branch)}));
}

const std::string kPendingRpsQuery =
    std::string(
        "SELECT d.fiou_date AS \"Emissão\", d.fiou_docu_numb AS \"Documento\","
        " x.fiex_nfse_numero_rps AS \"RPS Nº\", d.fiou_cust_desc AS \"Cliente\","
        " CASE WHEN coalesce(btrim(d.fiou_nfe_lote_recibo), '') = ''"
        " THEN 'Envio de RPS Pendente' ELSE 'Consulta de Lote Pendente' END"
        " AS \"Situação\", x.fiex_nfse_lote_interno AS \"Lote Envio\","
        " coalesce(d.fiou_nfe_lote_numero, '') AS \"Lote Prefeitura\","
        " d.fiou_valu AS \"Total\", d.fiou_nfe_situacao, d.fiou_pkey") +
    kPendingFrom + " ORDER BY x.fiex_nfse_numero_rps, d.fiou_pkey";

db::Recordset pending_rps(const std::string& branch) {
  return conn().open(kPendingRpsQuery, {db::Value(branch)});
}

long count_pending(const std::string& branch) {
  db::Recordset rs =
      conn().open(std::string("SELECT count(*)") + kPendingFrom, {db::Value(branch)});
  return static_cast<long>(rs.Fields(0).Value().to_long());
}

void mark_for_batch(const std::string& fiou_pkey, const std::string& batch) {
  conn().execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_lote_interno = $2::numeric"
      " WHERE fiex_fiou_fkey = $1",
      {db::Value(fiou_pkey), db::Value(batch)});
  set_situation(fiou_pkey, "");
}

long mark_pending_for_batch(const std::string& branch, const std::string& batch) {
  conn().execute(std::string("UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = ''"
                             " WHERE fiou_pkey IN (SELECT d.fiou_pkey") +
                     kPendingFrom + ")",
                 {db::Value(branch)});
  return static_cast<long>(conn().execute(
      std::string("UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_lote_interno = $2::numeric"
                  " WHERE fiex_fiou_fkey IN (SELECT d.fiou_pkey") +
          kPendingFrom + ")",
      {db::Value(branch), db::Value(batch)}));
}

std::string document_site(const std::string& fiou_pkey) {
  return first_text(conn().open("SELECT fiou_site FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                                {db::Value(fiou_pkey)}));
}

const char* const kRemittanceQuery =
    "SELECT '' AS \"S\", d.fiou_date AS \"Emissão\", d.fiou_docu_numb AS \"Documento\","
    " d.fiou_cust_desc AS \"Cliente\","
    " CASE WHEN d.fiou_nfe_lote_datetime IS NULL OR d.fiou_nfe_lote_datetime = '1900-01-01'"
    " THEN 'Envio Pendente' WHEN coalesce(btrim(d.fiou_nfe_protocolo), '') = ''"
    " THEN 'Autorização Pendente' WHEN d.fiou_nfe_danfe = 0 THEN 'Impressão Pendente'"
    " ELSE '???' END AS \"Situação\", x.fiex_nfse_lote_interno AS \"Lote Envio\","
    " d.fiou_valu AS \"Total\", d.fiou_nfe_situacao, d.fiou_pkey"
    " FROM Fiscal_Document_Out d JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri"
    " JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = d.fiou_pkey"
    " WHERE s.seri_padrao_nfse = $1"
    " AND (coalesce(btrim(d.fiou_nfe_protocolo), '') = '' OR d.fiou_nfe_danfe = 0)"
    " ORDER BY x.fiex_nfse_numero_rps, d.fiou_pkey";

std::vector<std::string> pending_keys(const std::string& branch) {
  std::vector<std::string> keys;
  for (db::Recordset rs =
           conn().open(std::string("SELECT d.fiou_pkey") + kPendingFrom + " ORDER BY d.fiou_pkey",
                       {db::Value(branch)});
       !rs.EOF_(); rs.MoveNext())
    keys.push_back(core::text_of(rs, 0));
  return keys;
}

std::vector<SavedMarks> saved_marks(const std::vector<std::string>& keys) {
  std::vector<SavedMarks> marks;
  for (db::Recordset rs = conn().open(
           "SELECT d.fiou_pkey, x.fiex_nfse_lote_interno, d.fiou_nfe_situacao, d.fiou_nfe_danfe,"
           " d.fiou_nfe_email, d.fiou_nfe_lote_datetime FROM Fiscal_Document_Out d"
           " JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = d.fiou_pkey"
           " WHERE d.fiou_pkey = ANY($1::text[]) ORDER BY d.fiou_pkey",
           {db::Value(core::text_array(keys))});
       !rs.EOF_(); rs.MoveNext())
    marks.push_back({core::text_of(rs, 0), rs.Fields(1).Value(), rs.Fields(2).Value(),
                     rs.Fields(3).Value(), rs.Fields(4).Value(), rs.Fields(5).Value()});
  return marks;
}

void restore_marks(const std::vector<SavedMarks>& marks) {
  for (const SavedMarks& m : marks) {
    conn().execute(
        "UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_lote_interno = $2::numeric"
        " WHERE fiex_fiou_fkey = $1",
        {db::Value(m.fiou_pkey), m.batch});
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2, fiou_nfe_danfe = $3::smallint,"
        " fiou_nfe_email = $4::smallint, fiou_nfe_lote_datetime = $5::timestamp"
        " WHERE fiou_pkey = $1",
        {db::Value(m.fiou_pkey), m.situation, m.printed, m.mail, m.batch_time});
  }
}

db::Recordset remittance_list(const std::string& standard) {
  return conn().open(kRemittanceQuery, {db::Value(standard)});
}

std::string numbering_series() {
  return first_text(conn().open(
      "SELECT seri_pkey FROM Fiscal_Series WHERE seri_modelo = 'NFSE' ORDER BY seri_pkey LIMIT 1"));
}

void mark_for_remittance(const std::string& fiou_pkey, const std::string& batch) {
  conn().execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_lote_interno = $2::numeric"
      " WHERE fiex_fiou_fkey = $1",
      {db::Value(fiou_pkey), db::Value(batch)});
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao ="
      " 'XML de Remessa gerado, aguardando integração e retorno.', fiou_nfe_danfe = 0,"
      " fiou_nfe_email = 0, fiou_nfe_lote_datetime = GETDATE() WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
}

DocumentNumbers numbers_of(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open(
      "SELECT coalesce(btrim(d.fiou_docu_numb), ''), coalesce(x.fiex_nfse_numero_rps, 0)"
      " FROM Fiscal_Document_Out d LEFT JOIN Fiscal_Document_Out_Ex x"
      " ON x.fiex_fiou_fkey = d.fiou_pkey WHERE d.fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  if (rs.EOF_()) return {};
  return {core::text_of(rs, 0), static_cast<long>(rs.Fields(1).Value().to_long())};
}

void set_document_number(const std::string& fiou_pkey, const std::string& number) {
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2 WHERE fiou_pkey = $1",
                 {db::Value(fiou_pkey), db::Value(number)});
}

void set_rps(const std::string& fiou_pkey, const std::string& rps, const std::string& number) {
  conn().execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_numero_rps = $2::numeric"
      " WHERE fiex_fiou_fkey = $1",
      {db::Value(fiou_pkey), db::Value(rps)});
  set_document_number(fiou_pkey, number);
}

std::string nfse_url(const std::string& fiou_pkey) {
  return first_text(
      conn().open("SELECT coalesce(btrim(fiex_nfse_url), '') FROM Fiscal_Document_Out_Ex"
                  " WHERE fiex_fiou_fkey = $1",
                  {db::Value(fiou_pkey)}));
}

void mark_printed(const std::string& fiou_pkey) {
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_nfe_danfe = 1 WHERE fiou_pkey = $1",
                 {db::Value(fiou_pkey)});
}

}  // namespace invoicing::nfse::store
