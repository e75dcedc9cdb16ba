#include "finance/dialogs/movement_dialog_store.h"

#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::dialogs {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string text(const db::Recordset& rs, int i) { return rs.Fields(i).Value().text_or_empty(); }

}  // namespace

std::optional<TitleView> load_title(int nature, const std::string& key) {
  const engine::Nature& n = engine::nature_of(nature);
  const char* party = nature == 1 ? "{t}_dist_fkey" : "{t}_cust_fkey";
  const char* join = nature == 1 ? " LEFT JOIN Distributor p ON p.dist_pkey = t.topa_dist_fkey"
                                 : " LEFT JOIN Customer p ON p.cust_pkey = t.tore_cust_fkey";
  db::Recordset rs = conn().open(
      engine::sql_for(n, std::string("SELECT t.") + party + ", btrim(p." +
                             (nature == 1 ? "dist_desc" : "cust_desc") +
                             "), btrim(t.{t}_docu_numb), btrim(t.{t}_acpa_fkey), t.{t}_valu,"
                             " t.{t}_othe_tax__valu, t.{t}_disc_valu, t.{t}_valu_liqu,"
                             " t.{t}_due__date FROM {title} t" +
                             join + " WHERE t.{t}_pkey = $1"),
      {key});
  if (rs.EOF_()) return std::nullopt;
  TitleView v;
  v.party_key = text(rs, 0);
  v.party_name = text(rs, 1);
  v.document = text(rs, 2);
  v.payment_type = text(rs, 3);
  v.nominal = engine::money(rs.Fields(4).Value());
  v.surcharge = engine::money(rs.Fields(5).Value());
  v.discount = engine::money(rs.Fields(6).Value());
  v.net = engine::money(rs.Fields(7).Value());
  if (rs.Fields(8).Value().kind() == db::Value::Kind::Date) v.due = rs.Fields(8).Value().as_date();
  return v;
}

std::vector<KeyedEntry> payment_types() {
  std::vector<KeyedEntry> out;
  for (db::Recordset rs = conn().open("SELECT btrim(acpa_nome), acpa_pkey FROM"
                                      " Account_Payment_Type ORDER BY acpa_code, acpa_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, 0), text(rs, 1)});
  return out;
}

std::vector<KeyedEntry> bank_accounts() {
  std::vector<KeyedEntry> out;
  for (db::Recordset rs = conn().open(
           "SELECT btrim(b.bank_code), btrim(b.bank_desc), btrim(a.bacc_code),"
           " btrim(a.bacc_owne_name), a.bacc_pkey FROM Bank_Account a JOIN Bank b ON b.bank_pkey ="
           " a.bacc_bank_fkey ORDER BY b.bank_code, a.bacc_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    const std::string shown = Voq_Proc::PadText(text(rs, 0) + " | " + text(rs, 1), 25, 1) + " | " +
                              Voq_Proc::PadText(text(rs, 2), 10, 1) + " | " +
                              Voq_Proc::PadText(text(rs, 3), 20, 1) + "|";
    out.push_back({shown, text(rs, 4)});
  }
  return out;
}

namespace {
CodeFlags flags_of(const db::Recordset& rs) {
  CodeFlags f;
  f.desc = text(rs, 0);
  f.settles = rs.Fields(1).Value().as_integer() != 0;
  f.reverses = rs.Fields(2).Value().as_integer() != 0;
  f.bank = rs.Fields(3).Value().as_integer() != 0;
  f.receipt_default = rs.Fields(4).Value().as_integer() != 0;
  return f;
}
constexpr const char* kFlags =
    "SELECT mofi_desc, COALESCE(mofi_quit::int, 0)::bigint, COALESCE(mofi_estorno::int, 0)::bigint,"
    " COALESCE(mofi_gera_banco::int, 0)::bigint, COALESCE(mofi_recibo_default::int, 0)::bigint"
    " FROM Moviment_Finance_Type WHERE mofi_pkey = $1";
}  // namespace

std::optional<CodeFlags> movement_code(const std::string& key) {
  db::Recordset rs = conn().open(std::string(kFlags) +
                                     " AND COALESCE(mofi_emissao::int, 0) = 0 AND"
                                     " COALESCE(mofi_stat::int, 0) = 0 AND"
                                     " COALESCE(mofi_credito::int, 0) = 0",
                                 {key});
  if (rs.EOF_() || vb::Trim(text(rs, 0)).empty()) return std::nullopt;
  return flags_of(rs);
}

CodeFlags code_flags(const std::string& key) {
  db::Recordset rs = conn().open(kFlags, {key});
  return rs.EOF_() ? CodeFlags{} : flags_of(rs);
}

std::vector<std::string> code_entries(CodeList list, bool without_bank) {
  std::string where = list == CodeList::NoSettlement ? "COALESCE(mofi_quit::int, 0) = 0"
                      : list == CodeList::Interest
                          ? "mofi_juros = 1"
                          : "mofi_juros = 1 AND COALESCE(mofi_quit::int, 0) = 0";
  if (without_bank) where += " AND COALESCE(mofi_gera_banco::int, 0) = 0";
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open("SELECT mofi_code || ' - ' || mofi_desc FROM"
                                      " Moviment_Finance_Type WHERE " +
                                      where + " ORDER BY mofi_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(text(rs, 0));
  return out;
}

vb::Currency settled_sum(int nature, const std::string& title) {
  const engine::Nature& n = engine::nature_of(nature);
  db::Recordset rs = conn().open(
      engine::sql_for(n,
                      "SELECT sum(CASE WHEN COALESCE(f.mofi_estorno::int, 0) = 1 THEN -m.{m}_valu"
                      " ELSE m.{m}_valu END) FROM {movements} m JOIN Moviment_Finance_Type f ON"
                      " f.mofi_pkey = m.{m}_mofi_fkey WHERE m.{m}_{t}_fkey = $1 AND"
                      " COALESCE(f.mofi_quit::int, 0) = 1"),
      {title});
  return engine::cut(engine::money(rs.Fields(0).Value()), 2);
}

void add_customer_credit(const std::string& customer, vb::Currency amount) {
  if (conn().execute("UPDATE Customer SET cust_cred_valo = COALESCE(cust_cred_valo, 0) + $2 WHERE"
                     " cust_pkey = $1",
                     {customer, engine::cut(amount, 2)}) == 0)
    throw std::runtime_error("O cliente " + customer +
                             " não foi encontrado para lançar o crédito.");
}

std::string payable_supplier(const std::string& title) {
  db::Recordset rs =
      conn().open("SELECT topa_dist_fkey FROM Account_ToPay WHERE topa_pkey = $1", {title});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

std::string site_description(const std::string& site_key) {
  db::Recordset rs =
      conn().open("SELECT btrim(site_desc) FROM site WHERE site_pkey = $1", {site_key});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

}  // namespace finance::dialogs
