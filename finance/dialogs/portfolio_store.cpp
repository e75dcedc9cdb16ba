#include "finance/dialogs/portfolio_store.h"

#include "core/session/session_context.h"
#include "finance/cheques/Cls_Checks.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::dialogs {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string text(const db::Recordset& rs, int i) { return rs.Fields(i).Value().text_or_empty(); }

std::optional<vb::DateTime> date_of(const db::Value& v) {
  if (v.kind() != db::Value::Kind::Date) return std::nullopt;
  return v.as_date();
}

}  // namespace

std::vector<PortfolioRow> portfolio_titles(const PortfolioFilter& f) {
  std::string sql =
      "SELECT t.tore_docu_numb, c.cust_desc, t.tore_prin_date, t.tore_due__date, t.tore_valu,"
      " t.tore_valu_liqu, t.tore_pkey, c.cust_pkey FROM Account_ToReceive t JOIN Customer c ON"
      " c.cust_pkey = t.tore_cust_fkey JOIN Account_Payment_Type p ON p.acpa_pkey ="
      " t.tore_acpa_fkey WHERE (p.acpa_carteira = 1 OR p.acpa_print_promissoria = 1 OR"
      " p.acpa_cobr_bancaria = 1)";
  if (f.status == PortfolioStatus::Pending) sql += " AND t.tore_valu_liqu > 0";
  if (f.status == PortfolioStatus::Settled) sql += " AND t.tore_valu_liqu <= 0";
  std::vector<db::Value> params;
  const auto param = [&](db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  };
  if (!vb::Trim(f.document).empty()) {
    // Citext's strpos ignores case; the text is a value, never a pattern.
    sql += " AND strpos(t.tore_docu_numb, " + param(db::Value(f.document)) + "::citext) > 0";
  } else {
    if (f.due_from) {
      sql += " AND t.tore_due__date >= " + param(db::Value(f.due_from->date_part()));
      if (f.due_to)
        sql += " AND t.tore_due__date < " +
               param(db::Value(vb::DateAdd("d", 1, f.due_to->date_part())));
    }
    if (!f.customers.empty())
      sql += " AND t.tore_cust_fkey = ANY(" + param(engine::key_array(f.customers)) + "::citext[])";
  }
  if (!vb::Trim(f.branch).empty())
    sql += " AND t.tore_site = " + param(db::Value(vb::Trim(f.branch)));
  sql += " ORDER BY t.tore_due__date, t.tore_pkey";
  std::vector<PortfolioRow> out;
  for (db::Recordset rs = conn().open(sql, std::span<const db::Value>(params)); !rs.EOF_();
       rs.MoveNext()) {
    PortfolioRow r;
    r.document = text(rs, 0);
    r.customer = text(rs, 1);
    r.issued = date_of(rs.Fields(2).Value());
    r.due = date_of(rs.Fields(3).Value());
    r.value = engine::money(rs.Fields(4).Value());
    r.net = engine::money(rs.Fields(5).Value());
    r.key = text(rs, 6);
    r.customer_key = text(rs, 7);
    out.push_back(std::move(r));
  }
  return out;
}

std::string interest_code() {
  db::Recordset rs = conn().open(
      "SELECT mofi_pkey FROM Moviment_Finance_Type WHERE mofi_juros = 1 ORDER BY mofi_pkey"
      " LIMIT 1");
  return rs.EOF_() ? std::string() : vb::Trim(text(rs, 0));
}

vb::Currency title_net(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", {key});
  return rs.EOF_() ? vb::Currency() : engine::money(rs.Fields(0).Value());
}

std::optional<vb::Currency> promissory_value(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT t.tore_valu FROM Account_ToReceive t JOIN Account_Payment_Type p ON p.acpa_pkey ="
      " t.tore_acpa_fkey WHERE t.tore_pkey = $1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  return engine::money(rs.Fields(0).Value());
}

void write_value_in_words(const std::string& key, const std::string& words) {
  conn().execute("UPDATE Account_ToReceive SET tore_extenso = $2 WHERE tore_pkey = $1",
                 {key, vb::Left(words, 255)});
}

std::optional<std::string> title_invoice(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT btrim(t.tore_fiou_fkey) FROM Account_ToReceive t JOIN Account_Payment_Type p ON"
      " p.acpa_pkey = t.tore_acpa_fkey WHERE t.tore_pkey = $1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  return text(rs, 0);
}

bool has_cashdesk_control() {
  return !conn().open("SELECT 1 FROM CashDesk_Account_Specific LIMIT 1").EOF_();
}

bool cash_desk_open(const std::string& workstation) {
  return !conn()
              .open(
                  "SELECT 1 FROM Cash_Desk WHERE cade_comp_name = $1 AND cade_end__time IS NULL"
                  " LIMIT 1",
                  {vb::Trim(workstation)})
              .EOF_();
}

std::string cash_desk_account(const std::string& workstation) {
  db::Recordset rs = conn().open(
      "SELECT btrim(csac_bacc_fkey) FROM CashDesk_Account_Specific WHERE csac_comp_name = $1 OR"
      " csac_comp_name IS NULL ORDER BY csac_comp_name IS NULL, csac_pkey LIMIT 1",
      {vb::Trim(workstation)});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

std::optional<ReceivableHead> receivable_head(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT btrim(tore_docu_numb), btrim(tore_cust_fkey), btrim(tore_bank_fkey),"
      " btrim(tore_cafl_fkey), btrim(tore_acco_fkey), btrim(tore_foac_fkey),"
      " btrim(tore_mofi_fkey), tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  return ReceivableHead{
      text(rs, 0), text(rs, 1), text(rs, 2), text(rs, 3),
      text(rs, 4), text(rs, 5), text(rs, 6), engine::cut(engine::money(rs.Fields(7).Value()), 2)};
}

std::vector<std::string> renegotiation_codes() {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(
           "SELECT mofi_code || ' - ' || COALESCE(mofi_desc, '') FROM Moviment_Finance_Type"
           " WHERE mofi_renegociacao = 1 ORDER BY mofi_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(text(rs, 0));
  return out;
}

std::vector<PaymentTypeChoice> receipt_payment_types() {
  const bool sovrena = Session().DatabaseUpper() == "QIX_SOVRENA";
  std::vector<PaymentTypeChoice> out;
  for (db::Recordset rs = conn().open(
           sovrena ? "SELECT acpa_pkey, btrim(acpa_nome) FROM Account_Payment_Type WHERE acpa_pkey"
                     " IN ('001', '004') ORDER BY acpa_nome, acpa_pkey"
                   : "SELECT acpa_pkey, btrim(acpa_nome) FROM Account_Payment_Type WHERE"
                     " COALESCE(acpa_carteira, 0) = 0 AND COALESCE(acpa_cobr_bancaria, 0) = 0 AND"
                     " COALESCE(acpa_print_promissoria, 0) = 0 ORDER BY acpa_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, 0), text(rs, 1)});
  return out;
}

std::optional<PaymentType> payment_type(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT btrim(acpa_nome), btrim(acpa_cafl_fkey), btrim(acpa_taxa_mofi_fkey),"
      " COALESCE(acpa_cheque_av, 0) <> 0, COALESCE(acpa_cheque_pre, 0) <> 0,"
      " COALESCE(acpa_cartao, false), CASE WHEN COALESCE(acpa_embute_compensacao, 0) <> 0 THEN"
      " COALESCE(acpa_dias_compensacao, 0) ELSE 0 END, COALESCE(acpa_taxa_percentual, 0) FROM"
      " Account_Payment_Type WHERE acpa_pkey = $1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  PaymentType t;
  t.name = text(rs, 0);
  t.cash_flow = text(rs, 1);
  t.fee_code = text(rs, 2);
  t.cheque_today = rs.Fields(3).Value().to_bool();
  t.cheque_dated = rs.Fields(4).Value().to_bool();
  t.card = rs.Fields(5).Value().to_bool();
  t.clearing_days = static_cast<long>(rs.Fields(6).Value().as_integer());
  t.fee_rate = engine::cut(engine::money(rs.Fields(7).Value()), 2);
  return t;
}

bool code_moves_bank(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(mofi_gera_banco, false) FROM Moviment_Finance_Type WHERE mofi_pkey = $1",
      {key});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

std::string invoice_series(const std::string& invoice) {
  if (vb::Trim(invoice).empty()) return {};
  db::Recordset rs = conn().open(
      "SELECT btrim(fiou_seri) FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {invoice});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

std::string register_cheque(const ChequeData& c, const std::string& receivable) {
  // Numbered by the cheque object inside the receipt's transaction, like every other cheque.
  Cls_Checks cheque(conn());
  cheque.Bank_Fkey = Session().CompanyCode + vb::Trim(c.bank);
  cheque.Agencia = c.agency;
  cheque.Conta_Corrente = c.account;
  cheque.Numero = c.number;
  cheque.Sacado = c.drawer;
  cheque.Tipo_Sacado = c.drawer_kind;
  cheque.Docu_01 = c.docu_01;
  cheque.Docu_02 = c.docu_02;
  cheque.Cred_Date = c.date;
  cheque.Valor = c.value;
  if (!cheque.Save()) return {};
  cheque.AddAccountToReceive(cheque.CurrentKey(), receivable);
  return cheque.CurrentKey();
}

void link_renegotiated_receivable(const std::string& new_key, const std::string& old_key) {
  conn().execute(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_new__tore_fkey, rere_old__tore_fkey,"
      " rere_regi_date) VALUES ($1, $2, GETDATE())",
      {new_key, old_key});
}

void link_renegotiated_payable(const std::string& new_key, const std::string& old_key) {
  conn().execute(
      "INSERT INTO Account_ToPay_Renegotiation (repa_new__topa_fkey, repa_old__topa_fkey,"
      " repa_regi_date) VALUES ($1, $2, GETDATE())",
      {new_key, old_key});
}

}  // namespace finance::dialogs
