#include "finance/settlement_desk/settlement_desk_store.h"

#include <map>

#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::settlement {

namespace {

db::Connection& conn() { return Session().Connection(); }

std::string text(const db::Recordset& rs, const char* field) {
  return rs.Fields(field).Value().text_or_empty();
}

}  // namespace

DeskSetup load_setup() {
  DeskSetup s;
  for (db::Recordset rs = conn().open(
           "SELECT hifn_code, hifn_desc FROM Historicos_Financeiros ORDER BY hifn_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    s.histories.push_back(text(rs, "hifn_code") + " - " + text(rs, "hifn_desc"));
  }
  for (db::Recordset rs = conn().open(
           "SELECT bacc_pkey, bacc_bank_fkey, bacc_code, bacc_memo FROM Bank_Account WHERE"
           " bacc_cust_fkey IS NULL AND bacc_dist_fkey IS NULL AND bacc_end__date IS NULL"
           " ORDER BY bacc_bank_fkey, bacc_code, bacc_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    DeskAccount a;
    a.key = text(rs, "bacc_pkey");
    a.bank_number = vb::Mid(text(rs, "bacc_bank_fkey"), 3);
    a.name = vb::Trim(text(rs, "bacc_memo"));
    if (a.name.empty()) a.name = vb::Trim(text(rs, "bacc_code"));
    s.accounts.push_back(std::move(a));
  }
  // One row: the first type of each role, by key, so the choice does not depend on the plan.
  db::Recordset rs = conn().open(
      "SELECT (SELECT mofi_pkey FROM Moviment_Finance_Type WHERE mofi_renegociacao = 1 ORDER BY"
      " mofi_pkey LIMIT 1) AS reneg, (SELECT mofi_pkey FROM Moviment_Finance_Type WHERE"
      " mofi_credito = 1 AND coalesce(mofi_estorno::int, 0) = 0 ORDER BY mofi_pkey LIMIT 1) AS"
      " credit, (SELECT mofi_pkey FROM"
      " Moviment_Finance_Type WHERE mofi_estorno_fluxo_caixa = 1 ORDER BY mofi_pkey LIMIT 1) AS"
      " reversal");
  s.renegotiation_type = text(rs, "reneg");
  s.credit_type = text(rs, "credit");
  s.cash_flow_reversal_type = text(rs, "reversal");
  return s;
}

TitleHeader title_header(int nature, const std::string& key) {
  TitleHeader h;
  db::Recordset rs =
      nature == 1
          ? conn().open(
                "SELECT t.topa_dist_fkey AS party, t.topa_cafl_fkey AS cafl, d.dist_alia AS alia,"
                " t.topa_docu_numb AS docu, t.topa_due__date AS due FROM Account_ToPay t LEFT"
                " JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE t.topa_pkey = $1",
                {key})
          : conn().open(
                "SELECT t.tore_cust_fkey AS party, t.tore_cafl_fkey AS cafl, c.cust_alia AS alia,"
                " t.tore_docu_numb AS docu, t.tore_due__date AS due FROM Account_ToReceive t LEFT"
                " JOIN Customer c ON c.cust_pkey = t.tore_cust_fkey WHERE t.tore_pkey = $1",
                {key});
  if (rs.EOF_()) return h;
  h.party = text(rs, "party");
  h.cash_flow = text(rs, "cafl");
  h.alias = text(rs, "alia");
  h.document = text(rs, "docu");
  h.due_date = engine::date_text(rs.Fields("due").Value());
  return h;
}

vb::Currency net_total(int nature, const std::vector<std::string>& keys) {
  if ((nature != 1 && nature != 2) || keys.empty()) return {};
  // The titles found through their key's index whatever the statistics say, and added here
  // once for each time the desk lists their key: a key listed twice counts twice.
  db::Recordset rs = nature == 1
                         ? conn().open(
                               "SELECT topa_pkey::text, topa_valu_liqu FROM Account_ToPay WHERE"
                               " topa_pkey = ANY($1::citext[])",
                               {engine::key_array(keys)})
                         : conn().open(
                               "SELECT tore_pkey::text, tore_valu_liqu FROM Account_ToReceive WHERE"
                               " tore_pkey = ANY($1::citext[])",
                               {engine::key_array(keys)});
  std::map<std::string, vb::Currency> value_of;  // by upper-case key
  for (; !rs.EOF_(); rs.MoveNext())
    if (const db::Value v = rs.value(1); !v.is_null())
      value_of[vb::UCase(rs.value(0).text_or_empty())] += engine::money(v);
  vb::Currency total;
  for (const std::string& key : keys)
    if (const auto it = value_of.find(vb::UCase(key)); it != value_of.end()) total += it->second;
  return total;
}

std::vector<vb::Currency> net_values(int nature, const std::vector<std::string>& keys) {
  std::vector<vb::Currency> out;
  if (keys.empty()) return out;
  db::Recordset rs =
      nature == 1
          ? conn().open(
                "SELECT coalesce(t.topa_valu_liqu, 0) FROM unnest($1::citext[]) WITH ORDINALITY"
                " k(key, n) LEFT JOIN Account_ToPay t ON t.topa_pkey = k.key ORDER BY k.n",
                {engine::key_array(keys)})
          : conn().open(
                "SELECT coalesce(t.tore_valu_liqu, 0) FROM unnest($1::citext[]) WITH ORDINALITY"
                " k(key, n) LEFT JOIN Account_ToReceive t ON t.tore_pkey = k.key ORDER BY k.n",
                {engine::key_array(keys)});
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(engine::money(rs.Fields(0).Value()));
  return out;
}

std::vector<vb::Currency> locked_net_values(int nature, const std::vector<std::string>& keys) {
  if (keys.empty()) return {};
  const db::Value list = engine::key_array(keys);
  if (nature == 1)
    conn().open(
        "SELECT 1 FROM Account_ToPay WHERE topa_pkey = ANY($1::citext[]) ORDER BY topa_pkey"
        " FOR UPDATE",
        {list});
  else
    conn().open(
        "SELECT 1 FROM Account_ToReceive WHERE tore_pkey = ANY($1::citext[]) ORDER BY tore_pkey"
        " FOR UPDATE",
        {list});
  return net_values(nature, keys);
}

std::string title_document(int nature, const std::string& key) {
  db::Recordset rs =
      nature == 1
          ? conn().open("SELECT topa_docu_numb FROM Account_ToPay WHERE topa_pkey = $1", {key})
          : conn().open("SELECT tore_docu_numb FROM Account_ToReceive WHERE tore_pkey = $1", {key});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

std::string issue_type() {
  db::Recordset rs = conn().open(
      "SELECT mofi_pkey FROM Moviment_Finance_Type WHERE mofi_emissao = 1 ORDER BY mofi_pkey"
      " LIMIT 1");
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

void link_renegotiated(int nature, const std::string& new_key, const std::string& old_key) {
  if (nature == 1) {
    conn().execute(
        "INSERT INTO Account_ToPay_Renegotiation (repa_new__topa_fkey, repa_old__topa_fkey,"
        " repa_regi_date) VALUES ($1, $2, GETDATE())",
        {new_key, old_key});
  } else {
    conn().execute(
        "INSERT INTO Account_ToReceive_Renegotiation (rere_new__tore_fkey, rere_old__tore_fkey,"
        " rere_regi_date) VALUES ($1, $2, GETDATE())",
        {new_key, old_key});
  }
}

vb::Currency locked_credit_balance(const std::string& account) {
  engine::lock_bank_account(conn(), account);
  Cls_FinanceMoviment fm(conn());
  vb::Currency balance = fm.GetSaldo(account, 1);
  return balance < vb::Currency() ? -balance : balance;
}

std::string history_key(const std::string& entry) {
  return Session().CompanyCode + vb::Left(entry, 3);
}

std::string standard_history(int nature, const std::string& title, const std::string& entry) {
  Cls_FinanceMoviment fm;
  fm.History.Natureza(nature);
  fm.History.Titulo_Pkey(title);
  fm.History.GetHistorico(history_key(entry), "", 0, "", vb::DateTime::from_parts(1900, 1, 1));
  return fm.History.Historico();
}

std::vector<CounterpartAccount> counterpart_accounts() {
  std::vector<CounterpartAccount> out;
  for (db::Recordset rs = conn().open(
           "SELECT c.cafl_pkey, g.cfgr_desc, c.cafl_desc FROM Cash_Flow c LEFT JOIN Cash_Flow_Group"
           " g ON g.cfgr_pkey = c.cafl_cfgr_fkey WHERE c.cafl_contrapartida_pagar = 1 ORDER BY"
           " c.cafl_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, "cafl_pkey"), text(rs, "cfgr_desc"), text(rs, "cafl_desc")});
  return out;
}

std::string order_number(const std::string& receivable) {
  db::Recordset rs = conn().open(
      "SELECT max(v.vivi_docu_numb) FROM Account_ToReceive t JOIN Sell_Order v ON v.vivi_pkey ="
      " t.tore_vivi_fkey WHERE t.tore_pkey = $1",
      {receivable});
  const std::string number = vb::Trim(rs.Fields(0).Value().text_or_empty());
  return number.empty() ? "??" : number;
}

ReceivableDates receivable_dates(const std::string& key) {
  ReceivableDates d;
  db::Recordset rs = conn().open(
      "SELECT tore_docu_numb, tore_prin_date, tore_due__date FROM Account_ToReceive WHERE"
      " tore_pkey = $1",
      {key});
  if (rs.EOF_()) return d;
  d.document = vb::Trim(text(rs, "tore_docu_numb"));
  d.printed = engine::date_text(rs.Fields("tore_prin_date").Value());
  d.due = engine::date_text(rs.Fields("tore_due__date").Value());
  return d;
}

void clear_paid_value(const std::string& receivable) {
  conn().execute("UPDATE Account_ToReceive SET tore_paid_valu = 0 WHERE tore_pkey = $1",
                 {receivable});
}

}  // namespace finance::settlement
