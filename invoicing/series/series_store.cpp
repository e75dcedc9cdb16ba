/*
 * Reads, writes, lists and deletes the rows of Fiscal_Series through the session's connection. A
 * record travels as a SeriesRecord: load_series fills it from a row and save_series writes it
 * back, with the SIGNAC text decrypted on the way in and encrypted on the way out. Saving and
 * deleting each run in their own transaction and report the change to the table once it is
 * committed. The two list queries return rows ready for display, and the rights check is a
 * separate question for the caller.
 */
#include "invoicing/series/series_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/register_changes.h"
#include "core/session/session_context.h"
#include "security/rights/Cls_Security.h"
#include "security/secrets/secret_setting.h"

namespace invoicing::series {

namespace {

constexpr const char* kSource = "frmFiscal_Series.cmdSalvar_Click()";
constexpr const char* kRight = "MANUTENÇÃO DE SÉRIES FISCAIS";

// Used for seri_cash_mofi_fkey, where no choice must be stored as NULL; the other plain texts are
// written as empty strings.
db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}

}  // namespace

// Gives nullopt when no row has the key. Texts arrive trimmed.
std::optional<SeriesRecord> load_series(const std::string& seri_pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs =
      conn.open("SELECT * FROM Fiscal_Series WHERE seri_pkey = $1 ORDER BY seri_name",
                {db::Value(seri_pkey)});
  if (rs.EOF_()) return std::nullopt;
  SeriesRecord r;
  r.name = core::trimmed(rs, "seri_name");
  r.serie = core::trimmed(rs, "seri_serie");
  r.modelo = core::trimmed(rs, "seri_modelo");
  const db::Value orientation = rs.Fields("seri_orientacao_danfe").Value();
  // A NULL orientation leaves the optional unset, which keeps "not set" apart from a stored 0.
  if (!orientation.is_null()) r.orientacao_danfe = static_cast<int>(orientation.to_long());
  r.modelo_ecf = core::trimmed(rs, "seri_modelo_ecf");
  r.padrao_nfse = core::trimmed(rs, "seri_padrao_nfse");
  r.sat_cnpj_sh = core::trimmed(rs, "seri_sat_cnpj_sh");
  r.sat_versao_xml = core::trimmed(rs, "seri_sat_versao_xml");
  // The stored text goes to decryption untrimmed, and only the decrypted result is trimmed.
  r.sat_signac = vb::Trim(security::DecryptSecret(conn, core::text_of(rs, "seri_sat_signac"),
                                                  "na assinatura SIGNAC da série"));
  r.url_nfse = core::trimmed(rs, "seri_url_nfse");
  r.cash_mofi_fkey = core::trimmed(rs, "seri_cash_mofi_fkey");
  r.rpt = core::trimmed(rs, "seri_rpt");
  r.inativo = core::flag(rs, "seri_inativo");
  r.is_default = core::flag(rs, "seri_default");
  r.show_print = core::flag(rs, "seri_show_print");
  r.print_auto = core::flag(rs, "seri_print_auto");
  r.print_vivi_number = core::flag(rs, "seri_print_vivi_number");
  r.sat_cloud = core::flag(rs, "seri_sat_cloud");
  return r;
}

// An empty key means a new series. The key is returned in both cases, so the caller learns the
// number given to a new one.
std::string save_series(const std::string& seri_pkey, const SeriesRecord& r) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx(kSource);
  std::string key = seri_pkey;
  if (key.empty()) {
    key = std::to_string(core::next_number(
        conn,
        {.table = "Fiscal_Series", .column = "seri_pkey", .kind = core::NumberColumn::DigitText}));
    // Inserts the bare key so that the UPDATE below serves new and existing rows alike. Both
    // statements share one transaction, so a half-filled row is not committed.
    conn.execute("INSERT INTO Fiscal_Series (seri_pkey) VALUES ($1)", {db::Value(key)});
  }
  // Decides whether the orientation is written. For modelo "55", $9 is 1 and $10 replaces the
  // stored value, even with NULL; for another modelo, $9 is 0 and the column keeps what it had.
  const bool nfe = r.modelo == "55";
  // The values bind by position, so a new column needs its place in both lists. seri_ecf is not
  // part of the record but derived: 1 for modelo "2D", otherwise 0. The serie is cut to 8 bytes,
  // so "ABCDEFGHIJ" is stored as "ABCDEFGH".
  conn.execute(
      "UPDATE Fiscal_Series SET seri_name = $2, seri_ecf = $3, seri_inativo = $4,"
      " seri_cash_mofi_fkey = $5, seri_default = $6, seri_serie = $7, seri_modelo = $8,"
      " seri_orientacao_danfe = CASE WHEN $9::int = 1 THEN $10::int ELSE seri_orientacao_danfe END,"
      " seri_modelo_ecf = $11, seri_padrao_nfse = $12, seri_sat_cnpj_sh = $13,"
      " seri_sat_versao_xml = $14, seri_sat_signac = $15, seri_url_nfse = $16,"
      " seri_show_print = $17, seri_print_auto = $18, seri_print_vivi_number = $19,"
      " seri_rpt = $20, seri_sat_cloud = $21 WHERE seri_pkey = $1",
      {db::Value(key),
       db::Value(r.name),
       db::Value(r.modelo == "2D" ? 1 : 0),
       db::Value(r.inativo ? 1 : 0),
       text_or_null(r.cash_mofi_fkey),
       db::Value(r.is_default ? 1 : 0),
       db::Value(r.serie.substr(0, 8)),
       db::Value(r.modelo),
       db::Value(nfe ? 1 : 0),
       r.orientacao_danfe ? db::Value(*r.orientacao_danfe) : db::Value::null(),
       db::Value(r.modelo_ecf),
       db::Value(r.padrao_nfse),
       db::Value(r.sat_cnpj_sh),
       db::Value(r.sat_versao_xml),
       db::Value(security::EncryptSecret(conn, r.sat_signac)),
       db::Value(r.url_nfse),
       db::Value(r.show_print ? 1 : 0),
       db::Value(r.print_auto ? 1 : 0),
       db::Value(r.print_vivi_number ? 1 : 0),
       db::Value(r.rpt),
       db::Value(r.sat_cloud ? 1 : 0)});
  tx.commit();
  // Follows the commit, so that whoever reacts to the notice finds the new data.
  core::note_register_change("Fiscal_Series");
  return key;
}

std::vector<SettlementMovement> settlement_movements() {
  // The key as second sort field keeps movements with the same code in a fixed order.
  db::Recordset rs = Session().Connection().open(
      "SELECT mofi_pkey, mofi_code, mofi_desc FROM Moviment_Finance_Type WHERE mofi_quit"
      " ORDER BY mofi_code, mofi_pkey");
  std::vector<SettlementMovement> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  return out;
}

std::vector<SeriesRow> series_rows() {
  // The fourth column turns the flag round and tells whether the series is active: seri_inativo 0
  // gives "SIM", 1 gives "NÃO", and NULL or another value "?ERR?". The rows are read by position,
  // so the SELECT order must match the fields of SeriesRow.
  db::Recordset rs = Session().Connection().open(
      "SELECT seri_name, seri_serie, seri_modelo,"
      " CASE seri_inativo WHEN 0 THEN 'SIM' WHEN 1 THEN 'NÃO' ELSE '?ERR?' END,"
      " CASE seri_default WHEN 0 THEN 'NÃO' WHEN 1 THEN 'SIM' ELSE '' END, seri_pkey"
      " FROM Fiscal_Series ORDER BY seri_name, seri_pkey");
  std::vector<SeriesRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), core::text_of(rs, 4), core::text_of(rs, 5)});
  }
  return out;
}

// A key without a row deletes nothing and raises no error here; the change is noted all the same.
void delete_series(const std::string& seri_pkey) {
  Marn_Generic::TransactionScope tx("frmFiscal_Series_Maint.cmdExcluir_Click()");
  Session().Connection().execute("DELETE FROM Fiscal_Series WHERE seri_pkey = $1",
                                 {db::Value(seri_pkey)});
  tx.commit();
  core::note_register_change("Fiscal_Series");
}

bool may_keep_series() { return Cls_Security().HasFunctionAcess(kRight, "frmFiscal_Series_Maint"); }

}  // namespace invoicing::series
