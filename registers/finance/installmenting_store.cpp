#include "registers/finance/installmenting_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace registers {

namespace {

db::Value nullable(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}

// A number text of the form or of a grid cell as the statements take it: two decimals, 0 for an
// empty text, and never anything but a number.
db::Value number(const std::string& text) {
  return db::Value(cut_decimals(Marn_Generic::SqlNumber(db::Value(text), 2), 2));
}

int flag_of(bool on) { return on ? 1 : 0; }

}  // namespace

std::string term_code(const std::string& typed) { return Voq_Proc::ZeroFill(typed, 4); }

std::string term_key(const std::string& typed) { return Session().CompanyCode + term_code(typed); }

bool seed_first_payment_term(db::Connection& conn) {
  if (!conn.open("SELECT 1 FROM Installmenting LIMIT 1").EOF_()) return false;
  conn.execute(
      "INSERT INTO Installmenting (tall_pkey, tall_ente, tall_code, tall_desc, tall_regi_date,"
      " tall_util_day, tall_security, tall_discount, tall_acrescimo_preco_perc,"
      " tall_embutir_ipi_parcela_1, tall_embutir_icmsst_parcela_1, tall_embutir_frete_parcela_1,"
      " tall_inativo, tall_acpa_fkey) VALUES ('010001', '01', '0001', 'À VISTA',"
      " CAST(GETDATE() AS date), 2, 0, 0, 0, 0, 0, 0, 0, (SELECT acpa_pkey FROM"
      " Account_Payment_Type WHERE acpa_carteira = 1 ORDER BY acpa_pkey LIMIT 1))");
  conn.execute(
      "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
      " tald_perc, tald_incr, tald_ipi, tald_icms_st) VALUES (NEWID(), '010001', '01', 0, 100,"
      " 0, 0, 0)");
  return true;
}

std::optional<PaymentTerm> InstallmentingStore::load(const std::string& key) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT *, to_char(tall_regi_date, 'DD/MM/YYYY') AS regi_text FROM Installmenting"
      " WHERE tall_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  PaymentTerm t;
  t.code = core::trimmed(rs, "tall_code");
  t.desc = core::text_of(rs, "tall_desc");
  t.memo = core::text_of(rs, "tall_memo");
  t.seri = core::text_of(rs, "tall_seri");
  t.util_day = core::trimmed(rs, "tall_util_day") == "1" ? 1 : 2;
  t.security = core::flag(rs, "tall_security");
  t.discount = display_number(rs.Fields("tall_discount").Value().to_double());
  t.acrescimo = display_number(rs.Fields("tall_acrescimo_preco_perc").Value().to_double());
  // Only the known shift codes, written in capitals, count; anything else is no shift.
  const std::string desvio = core::trimmed(rs, "tall_desvio");
  for (const char* known : {"DFS1", "DFS2", "DFD", "DFQ", "DFM"}) {
    if (desvio == known) t.desvio = known;
  }
  t.embutir_ipi = core::flag(rs, "tall_embutir_ipi_parcela_1");
  t.embutir_icmsst = core::flag(rs, "tall_embutir_icmsst_parcela_1");
  t.embutir_frete = core::flag(rs, "tall_embutir_frete_parcela_1");
  t.inativo = core::flag(rs, "tall_inativo");
  t.acpa_fkey = core::trimmed(rs, "tall_acpa_fkey");
  t.regi_date = core::text_of(rs, "regi_text");

  db::Recordset days = conn.open(
      "SELECT tald_days, tald_perc, tald_incr, tald_ipi, tald_icms_st FROM Installmenting_Day"
      " WHERE tald_tall_fkey = $1 ORDER BY tald_sequ, tald_pkey",
      {db::Value(key)});
  for (; !days.EOF_(); days.MoveNext()) {
    Installment d;
    d.days = display_number(days.Fields(0).Value().to_double());
    d.perc = display_number(days.Fields(1).Value().to_double());
    d.incr = display_number(days.Fields(2).Value().to_double());
    d.ipi = core::flag(days, 3);
    d.icms_st = core::flag(days, 4);
    t.days.push_back(std::move(d));
  }
  db::Recordset series = conn.open(
      "SELECT s.tase_seri_fkey, trim(f.seri_name), s.tase_discount"
      " FROM Installmenting_Fiscal_Series s"
      " LEFT JOIN Fiscal_Series f ON f.seri_pkey = s.tase_seri_fkey"
      " WHERE s.tase_tall_fkey = $1 ORDER BY s.tase_seri_fkey",
      {db::Value(key)});
  for (; !series.EOF_(); series.MoveNext()) {
    t.series.push_back({core::trimmed(series, 0), core::text_of(series, 1),
                        display_number(series.Fields(2).Value().to_double())});
  }
  return t;
}

bool InstallmentingStore::save(const std::string& current_key, const PaymentTerm& t) {
  db::Connection& conn = Session().Connection();
  const std::string code = term_code(t.code);
  const std::string key = current_key.empty() ? term_key(t.code) : current_key;
  Marn_Generic::TransactionScope tx("frmInstallmenting.VoqSave()");
  const std::vector<db::Value> header = {
      db::Value(key),
      db::Value(Session().CompanyCode),
      db::Value(code),
      db::Value(vb::Trim(t.desc)),
      db::Value(t.util_day),
      db::Value(vb::Trim(t.memo)),
      db::Value(t.seri),
      db::Value(flag_of(t.security)),
      number(t.discount),
      number(t.acrescimo),
      nullable(t.desvio),
      db::Value(flag_of(t.embutir_ipi)),
      db::Value(flag_of(t.embutir_icmsst)),
      db::Value(flag_of(t.embutir_frete)),
      db::Value(flag_of(t.inativo)),
      nullable(t.acpa_fkey),
  };
  std::int64_t written = 0;
  if (current_key.empty()) {
    written = conn.execute(
        "INSERT INTO Installmenting (tall_pkey, tall_ente, tall_code, tall_desc, tall_regi_date,"
        " tall_util_day, tall_memo, tall_seri, tall_security, tall_discount,"
        " tall_acrescimo_preco_perc, tall_desvio, tall_embutir_ipi_parcela_1,"
        " tall_embutir_icmsst_parcela_1, tall_embutir_frete_parcela_1, tall_inativo,"
        " tall_acpa_fkey) VALUES ($1, $2, $3, $4, CAST(GETDATE() AS date), $5, $6, $7, $8,"
        " $9::numeric, $10::numeric, $11, $12, $13, $14, $15, $16)",
        header);
  } else {
    written = conn.execute(
        "UPDATE Installmenting SET tall_code = $3, tall_desc = $4,"
        " tall_regi_date = CAST(GETDATE() AS date),"
        " tall_util_day = $5, tall_memo = $6, tall_seri = $7, tall_security = $8,"
        " tall_expo_date = NULL, tall_discount = $9::numeric,"
        " tall_acrescimo_preco_perc = $10::numeric, tall_desvio = $11,"
        " tall_embutir_ipi_parcela_1 = $12, tall_embutir_icmsst_parcela_1 = $13,"
        " tall_embutir_frete_parcela_1 = $14, tall_inativo = $15, tall_acpa_fkey = $16"
        // The company ($2) is written only by the insert; naming it keeps one parameter list.
        " WHERE tall_pkey = $1 AND $2::text IS NOT NULL",
        header);
  }
  if (written == 0) return false;  // the scope rolls back: nothing of the plan is written

  // The plan is rewritten with one multi-row INSERT per table, every value bound.
  conn.execute("DELETE FROM Installmenting_Day WHERE tald_tall_fkey = $1", {db::Value(key)});
  if (!t.days.empty()) {
    std::vector<db::Value> params;
    std::string sql =
        "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
        " tald_perc, tald_incr, tald_ipi, tald_icms_st) VALUES ";
    for (std::size_t i = 0; i < t.days.size(); ++i) {
      const Installment& d = t.days[i];
      const std::string sequ = Voq_Proc::ZeroFill(std::to_string(i + 1), 2);
      const std::size_t n = params.size();
      sql +=
          fmt::format("{}(${}, ${}, ${}, ${}::numeric, ${}::numeric, ${}::numeric, ${}, ${})",
                      i == 0 ? "" : ", ", n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7, n + 8);
      params.insert(params.end(),
                    {db::Value(key + sequ), db::Value(key), db::Value(sequ),
                     number(vb::Trim(d.days.substr(0, 5))), number(d.perc), number(d.incr),
                     db::Value(flag_of(d.ipi)), db::Value(flag_of(d.icms_st))});
    }
    conn.execute(sql, params);
  }
  conn.execute("DELETE FROM Installmenting_Fiscal_Series WHERE tase_tall_fkey = $1",
               {db::Value(key)});
  if (!t.series.empty()) {
    std::vector<db::Value> params;
    std::string sql =
        "INSERT INTO Installmenting_Fiscal_Series (tase_tall_fkey, tase_seri_fkey, tase_discount)"
        " VALUES ";
    for (std::size_t i = 0; i < t.series.size(); ++i) {
      const std::size_t n = params.size();
      sql += fmt::format("{}(${}, ${}, ${}::numeric)", i == 0 ? "" : ", ", n + 1, n + 2, n + 3);
      params.insert(params.end(), {db::Value(key), db::Value(t.series[i].seri_pkey),
                                   number(t.series[i].discount)});
    }
    conn.execute(sql, params);
  }
  tx.commit();
  return true;
}

bool InstallmentingStore::remove(const std::string& key) {
  static const std::vector<KeyReference> kReferences = {
      {"Customer", "cust_tall_fkey", "Clientes"},
      {"Distributor", "dist_tall_fkey", "Fornecedores"},
      {"Sell_Order", "sord_tall_fkey", "Pedidos de Venda"},
      {"Fiscal_Document_Out", "fiou_tall_fkey", "Notas Fiscais"},
      {"Buy_Order", "buyo_tall_fkey", "Pedidos de Compra"},
  };
  if (refuse_delete_when_referenced(key, kReferences)) return false;
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmInstallmenting.VoqDelete()");
  conn.execute("DELETE FROM Installmenting_Day WHERE tald_tall_fkey = $1", {db::Value(key)});
  conn.execute("DELETE FROM Installmenting_Fiscal_Series WHERE tase_tall_fkey = $1",
               {db::Value(key)});
  const bool deleted =
      conn.execute("DELETE FROM Installmenting WHERE tall_pkey = $1", {db::Value(key)}) > 0;
  if (!deleted) return false;
  tx.commit();
  return true;
}

std::vector<InstallmentingStore::Entry> InstallmentingStore::payment_types() {
  std::vector<Entry> out;
  db::Recordset rs = Session().Connection().open(
      "SELECT acpa_pkey, acpa_nome FROM Account_Payment_Type ORDER BY acpa_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1), core::trimmed(rs, 0)});
  }
  return out;
}

}  // namespace registers
