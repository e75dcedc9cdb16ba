#include "services/console/os_finance_store.h"

#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "services/orders/os_sql.h"

namespace services::console {

using os_sql::conn;
using os_sql::money;

namespace {

std::string text(db::Recordset& rs, int i) { return rs.Fields(i).Value().text_or_empty(); }

}  // namespace

std::vector<ReceivableOrder> receivable_orders(const std::string& batch) {
  db::Recordset rs = conn().open(
      "SELECT o.oser_pkey, btrim(COALESCE(o.oser_docu_numb::text, '')), COALESCE("
      "o.oser_cust_fkey, ''), COALESCE(o.oser_site, ''), o.oser_tall_fkey, t.total FROM OS o"
      " CROSS JOIN LATERAL (SELECT COALESCE(SUM(i.osit_qtde * i.osit_unit_price), 0) AS total"
      " FROM OS_Itens i JOIN Product p ON p.prod_pkey = i.osit_prod_fkey WHERE"
      " i.osit_oser_fkey = o.oser_pkey AND i.osit_sai_nota = 1) t WHERE o.oser_tag = $1 AND"
      " COALESCE(o.oser_tall_fkey, '') <> '' AND t.total > 0 AND NOT EXISTS (SELECT 1 FROM"
      " Account_ToReceive r WHERE r.tore_oser_fkey = o.oser_pkey) ORDER BY o.oser_docu_numb,"
      " o.oser_pkey",
      {db::Value(batch)});
  std::vector<ReceivableOrder> orders;
  for (; !rs.EOF_(); rs.MoveNext())
    orders.push_back({text(rs, 0), text(rs, 1), text(rs, 2), text(rs, 3), text(rs, 4),
                      money(rs.Fields(5).Value())});
  return orders;
}

bool lock_and_has_receivables(db::Connection& c, const std::string& order) {
  c.execute("SELECT 1 FROM OS WHERE oser_pkey = $1 FOR UPDATE", {db::Value(order)});
  return !c.open("SELECT 1 FROM Account_ToReceive WHERE tore_oser_fkey = $1 LIMIT 1",
                 {db::Value(order)})
              .EOF_();
}

std::vector<Installment> installments(const std::string& term) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(tald_days, 0), COALESCE(tald_perc, 0) FROM Installmenting_Day WHERE"
      " tald_tall_fkey = $1 ORDER BY tald_days, tald_sequ, tald_pkey",
      {db::Value(term)});
  std::vector<Installment> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({static_cast<long>(rs.Fields(0).Value().to_long()), money(rs.Fields(1).Value())});
  return out;
}

std::vector<std::pair<std::string, std::string>> payment_types() {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(acpa_nome::text, '')), acpa_pkey FROM Account_Payment_Type"
      " ORDER BY acpa_nome, acpa_pkey");
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(text(rs, 0), text(rs, 1));
  return out;
}

bool takes_cheques(const std::string& payment_type) {
  return !conn()
              .open(
                  "SELECT 1 FROM Account_Payment_Type WHERE acpa_pkey = $1 AND"
                  " (COALESCE(acpa_cheque_pre, 0) <> 0 OR COALESCE(acpa_cheque_av, 0) <> 0)",
                  {db::Value(payment_type)})
              .EOF_();
}

std::vector<PayableItem> payable_items(const std::string& batch) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(o.oser_docu_numb::text, '')), btrim(COALESCE(p.prod_desc::text,"
      " '')), btrim(COALESCE(o.oser_site::text, '')), COALESCE(i.osit_qtde, 0) *"
      " COALESCE(i.osit_unit_price, 0) FROM OS_Itens i JOIN Product p ON p.prod_pkey ="
      " i.osit_prod_fkey JOIN OS o ON o.oser_pkey = i.osit_oser_fkey WHERE o.oser_tag = $1 AND"
      " i.osit_sai_nota = 0 ORDER BY o.oser_docu_numb, o.oser_pkey, i.osit_pkey",
      {db::Value(batch)});
  std::vector<PayableItem> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, 0), text(rs, 1), text(rs, 2), money(rs.Fields(3).Value())});
  return out;
}

std::pair<std::string, std::string> branch_cost_centre(const std::string& site) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(a.acco_desc::text, '')), a.acco_pkey FROM Site s JOIN Account a ON"
      " a.acco_pkey = s.site_default_acco_fkey WHERE s.site_code = $1 ORDER BY s.site_pkey"
      " LIMIT 1",
      {db::Value(site)});
  if (rs.EOF_()) return {};
  return {text(rs, 0), text(rs, 1)};
}

}  // namespace services::console
