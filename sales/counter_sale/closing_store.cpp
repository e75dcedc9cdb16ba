/*
 * Answers the closing dialog's questions with one or two queries each on the session's connection,
 * and keeps no data between calls. Lists of choices pass through a shared reader of key and text,
 * while single facts are copied into small records. Both card splits, the one worked out from a
 * payment type and the one rebuilt from a saved order, follow the same scheme: shares are cut to
 * two decimals, the last line takes the remainder, and due dates count from the day the caller
 * passes. The finance callbacks live in session state instead of the database.
 */
#include "sales/counter_sale/closing_store.h"

#include <span>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace sales::counter_sale {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Reads columns by position, so a statement given here must select the key first and the text
// second. Row order is kept as the query returns it.
std::vector<Entry> keyed(const std::string& sql, std::span<const db::Value> params = {}) {
  std::vector<Entry> out;
  for (db::Recordset rs = conn().open(sql, params); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

// A null column reads as 0, so an unset percentage or number of days needs no check by the
// callers.
double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}

// A stored share as the closing reads it: four decimals, then cut to two.
double cut_share(double percent) { return vb::truncate_to(vb::round_half_away(percent, 4), 2); }

}  // namespace

std::vector<Entry> closing_conditions() {
  return keyed("SELECT tall_pkey, tall_desc FROM Installmenting ORDER BY tall_desc, tall_pkey");
}

std::vector<Entry> closing_sellers() {
  return keyed(
      "SELECT sell_pkey, sell_alia FROM Seller WHERE COALESCE(sell_inativo, 0) = 0 ORDER BY"
      " sell_alia, sell_pkey");
}

// Builds the statement in steps: the line kind picks the base query, then a chosen customer
// narrows it. Null flags count as active and as usable for receipts.
std::vector<Entry> closing_payment_types(bool term, const std::string& customer_key,
                                         bool consumer) {
  std::string sql = term ? "SELECT acpa_pkey, acpa_nome FROM Account_Payment_Type WHERE"
                           " COALESCE(acpa_inativo, 0) = 0 AND acpa_tipo_uso IN (1, 2) AND"
                           " COALESCE(acpa_tipo_uso_pagar_receber, 0) IN (0, 1)"
                         : "SELECT acpa_pkey, acpa_nome FROM Account_Payment_Type WHERE"
                           " COALESCE(acpa_inativo, 0) = 0 AND acpa_tipo_uso IN (1, 3) AND"
                           " COALESCE(acpa_tipo_uso_pagar_receber, 0) IN (0, 1)";
  std::vector<db::Value> params;
  // A customer without rows in Customer_Account_Payment_Type is not limited; one with rows gets
  // only the listed types. Both subqueries share the single bound key, so the parameter list holds
  // one value.
  if (!customer_key.empty()) {
    params.emplace_back(customer_key);
    sql +=
        " AND (NOT EXISTS (SELECT 1 FROM Customer_Account_Payment_Type WHERE cupt_cust_fkey = $1)"
        " OR acpa_pkey IN (SELECT cupt_acpa_fkey FROM Customer_Account_Payment_Type WHERE"
        " cupt_cust_fkey = $1))";
    // The consumer filter sits inside the customer branch: with an empty customer key, `consumer`
    // has no effect.
    if (consumer) sql += " AND acpa_uso_consumidor = 1";
  }
  return keyed(sql + " ORDER BY acpa_nome, acpa_pkey", params);
}

// An unknown key and a null card flag both give false.
bool payment_type_is_card(const std::string& key) {
  return !conn()
              .open(
                  "SELECT 1 FROM Account_Payment_Type WHERE acpa_pkey = $1 AND"
                  " COALESCE(acpa_cartao, false)",
                  {db::Value(key)})
              .EOF_();
}

// Values come from the cut shares, except the last. With 200.00 and three lines of 33.33%, the
// first two get 66.66 each and the last gets 66.68, though its share is still recorded as 33.33.
// The lines therefore add up to the payment.
std::shared_ptr<Cls_CashDesk_Payment> payment_type_split(const std::string& key,
                                                         vb::Currency amount, vb::DateTime today) {
  db::Recordset rs = conn().open(
      "SELECT d.aptd_perc, d.aptd_dias_compensacao, a.acpa_crca_fkey FROM"
      " Account_Payment_Type_Detail d JOIN Account_Payment_Type a ON a.acpa_pkey ="
      " d.aptd_acpa_fkey WHERE d.aptd_acpa_fkey = $1 ORDER BY d.aptd_sequ, d.aptd_pkey",
      {db::Value(key)});
  // The inner join yields no row for an unknown type either, so the caller gets null in both
  // cases.
  if (rs.EOF_()) return nullptr;
  auto p = std::make_shared<Cls_CashDesk_Payment>();
  p->Acpa_Pkey = key;
  p->Valor = amount.to_double();
  // Taken from the first row, before the loop moves on; the brand belongs to the type, so it is
  // the same on each joined row.
  p->Crca_Pkey = core::trimmed(rs, "acpa_crca_fkey");
  struct Line {
    double percent;
    int days;
  };
  // All lines are gathered before any value is computed, because the last one must be recognised
  // to receive the remainder. Rounding to four decimals before the cut matters: 33.339999 becomes
  // 33.34, where a plain cut would give 33.33.
  std::vector<Line> lines;
  for (; !rs.EOF_(); rs.MoveNext())
    lines.push_back({cut_share(number(rs, "aptd_perc")),
                     static_cast<int>(number(rs, "aptd_dias_compensacao"))});
  double rest = p->Valor;
  for (size_t i = 0; i < lines.size(); ++i) {
    const double value = i + 1 == lines.size() ? rest : p->Valor * lines[i].percent / 100;
    rest -= value;
    p->Adicionar_Desdobramento(vb::DateAdd("d", lines[i].days, today), lines[i].percent, value);
  }
  return p;
}

std::vector<Entry> card_brands() {
  return keyed("SELECT crca_pkey, crca_desc FROM CreditCard_Admin ORDER BY crca_desc, crca_pkey");
}

std::vector<Entry> card_managers() {
  return keyed(
      "SELECT crdmg_id::text, crdmg_fantasia FROM CreditCard_Manager ORDER BY crdmg_fantasia,"
      " crdmg_id");
}

// An unknown type returns the default plan, with an empty name and no lines. A known type without
// detail rows also has no lines but does carry its name.
CardPlan card_plan(const std::string& acpa) {
  CardPlan plan;
  db::Recordset t = conn().open(
      "SELECT acpa_nome, acpa_crca_fkey, round(trunc(COALESCE(acpa_dias_compensacao, 0), 2))"
      " AS days FROM Account_Payment_Type WHERE acpa_pkey = $1",
      {db::Value(acpa)});
  if (t.EOF_()) return plan;
  plan.name = core::trimmed(t, "acpa_nome");
  plan.brand = core::trimmed(t, "acpa_crca_fkey");
  plan.clearing_days = static_cast<int>(vb::Round(number(t, "days"), 0));
  // Reads at most 36 lines. Shares are kept as stored here, not cut to two decimals as in
  // payment_type_split.
  for (db::Recordset rs = conn().open(
           "SELECT aptd_perc, aptd_dias_compensacao FROM Account_Payment_Type_Detail WHERE"
           " aptd_acpa_fkey = $1 ORDER BY aptd_sequ, aptd_pkey LIMIT 36",
           {db::Value(acpa)});
       !rs.EOF_(); rs.MoveNext())
    plan.lines.push_back(
        {number(rs, "aptd_perc"), static_cast<int>(number(rs, "aptd_dias_compensacao"))});
  return plan;
}

// A missing `count` is bound as null, which makes the last condition true for each row; the
// integer casts give the null parameter a type. Rows with a null brand match an empty `brand`.
long card_restrictions(const std::string& acpa, const std::string& brand,
                       std::optional<int> count) {
  db::Recordset rs = conn().open(
      "SELECT count(*) FROM Account_Payment_Type_Restr WHERE acptr_acpa_fkey = $1 AND"
      " COALESCE(acptr_crca_pkey, '') = $2 AND ($3::integer IS NULL OR acptr_restricao_qtde ="
      " $3::integer)",
      {db::Value(acpa), db::Value(brand),
       count ? db::Value(*count) : db::Value(vb::Variant::null())});
  return static_cast<long>(rs.Fields(0).Value().to_long());
}

// Works in two passes: the first reads the instalments, the second fetches the split rows of those
// that may hold a card. Ordering goes through voq_digit_number so that sequence 10 follows 2
// instead of 1.
std::vector<SavedInstalment> saved_instalments(const std::string& order_key, vb::DateTime today) {
  std::vector<SavedInstalment> out;
  std::vector<std::string> keys;
  for (db::Recordset rs = conn().open(
           "SELECT s.seto_pkey, s.seto_valu, s.seto_days, s.seto_perc, s.seto_acpa_fkey,"
           " a.acpa_nome, s.seto_crca_fkey, s.seto_crdmg_id, s.seto_numero_autorizacao,"
           " s.seto_sequ_final FROM Sell_Order_ToReceive s LEFT JOIN Account_Payment_Type a ON"
           " a.acpa_pkey = s.seto_acpa_fkey WHERE s.seto_vivi_fkey = $1 ORDER BY"
           " voq_digit_number(btrim(s.seto_sequ::text)), s.seto_pkey",
           {db::Value(order_key)});
       !rs.EOF_(); rs.MoveNext()) {
    SavedInstalment i;
    // Extra decimals are dropped, not rounded: 10.129 becomes 10.12.
    i.amount = vb::truncate_to(vb::Currency::from_double(number(rs, "seto_valu")), 2);
    i.days = static_cast<int>(number(rs, "seto_days"));
    i.percent = vb::truncate_to(number(rs, "seto_perc"), 2);
    i.payment_type = core::trimmed(rs, "seto_acpa_fkey");
    i.payment_name = core::trimmed(rs, "acpa_nome");
    // Only an instalment due at once can carry a card record. The record made here is provisional
    // until the second pass finds its split rows.
    if (i.days == 0) {
      auto card = std::make_shared<Cls_CashDesk_Payment>();
      card->Valor = i.amount.to_double();
      card->Acpa_Pkey = i.payment_type;
      card->Crca_Pkey = core::trimmed(rs, "seto_crca_fkey");
      card->Crdmg_ID = core::trimmed(rs, "seto_crdmg_id");
      card->Cartao_Numero_Autorizacao_ = core::trimmed(rs, "seto_numero_autorizacao");
      card->Cartao_Parcela_Final = static_cast<int>(number(rs, "seto_sequ_final"));
      i.card = card;
    }
    // Grows in step with `out`, so keys[n] identifies out[n] in the second pass; a row skipped in
    // one must be skipped in both.
    keys.push_back(core::trimmed(rs, "seto_pkey"));
    out.push_back(i);
  }
  // The card record only stays where the instalment has its split saved.
  for (size_t n = 0; n < out.size(); ++n) {
    if (!out[n].card) continue;
    std::vector<std::pair<double, int>> lines;
    for (db::Recordset rs = conn().open(
             "SELECT sotd_percentual, sotd_dias_compensacao FROM Sell_Order_ToReceive_Detail"
             " WHERE sotd_seto_fkey = $1 ORDER BY sotd_dias_compensacao",
             {db::Value(keys[n])});
         !rs.EOF_(); rs.MoveNext())
      lines.emplace_back(cut_share(number(rs, "sotd_percentual")),
                         static_cast<int>(number(rs, "sotd_dias_compensacao")));
    // Without split rows the instalment goes back to having no card, which is how callers tell the
    // two apart.
    if (lines.empty()) {
      out[n].card.reset();
      continue;
    }
    Cls_CashDesk_Payment& card = *out[n].card;
    // Values are worked out again from the saved shares. For 600.00 in six lines of 16.66%, five
    // get 99.96 and the last 100.20. Dates are also counted anew from `today`, not read from the
    // order.
    double rest = card.Valor;
    for (size_t i = 0; i < lines.size(); ++i) {
      const double value = i + 1 == lines.size() ? rest : card.Valor * lines[i].first / 100;
      rest -= value;
      card.Adicionar_Desdobramento(vb::DateAdd("d", lines[i].second, today), lines[i].first, value);
    }
  }
  return out;
}

// The seller check depends on `restricted` alone; when it is false, `seller_employee` is ignored.
// When true, customers without a seller still pass. Only the stored seller is trimmed, so the
// argument must come without padding.
std::optional<ClosingCustomer> closing_customer(const std::string& key, bool restricted,
                                                const std::string& seller_employee) {
  db::Recordset rs = conn().open(
      "SELECT cust_code, cust_desc, cust_phon, cust_tall_fkey FROM Customer WHERE cust_pkey = $1"
      " AND (NOT $2 OR btrim(COALESCE(cust_sell_fkey, '')) IN ('', $3))",
      {db::Value(key), db::Value(restricted), db::Value(seller_employee)});
  if (rs.EOF_()) return std::nullopt;
  return ClosingCustomer{core::trimmed(rs, "cust_code"), core::trimmed(rs, "cust_desc"),
                         core::trimmed(rs, "cust_phon"), core::trimmed(rs, "cust_tall_fkey")};
}

// No result means the customer has no credit control row, which differs from a row whose block
// flag is off or null.
std::optional<OverdueRule> overdue_rule(const std::string& customer_key) {
  db::Recordset rs = conn().open(
      "SELECT ccrc_bloquear_atrasados, ccrc_dias_atraso, ccrc_liberar_av FROM"
      " customer_credit_control WHERE ccrc_cust_fkey = $1 LIMIT 1",
      {db::Value(customer_key)});
  if (rs.EOF_()) return std::nullopt;
  OverdueRule r;
  const db::Value block = rs.Fields("ccrc_bloquear_atrasados").Value();
  r.block = !block.is_null() && block.to_bool();
  // Halves go away from zero, so 2.5 days become 3; a null becomes 0.
  r.days = static_cast<long>(vb::round_half_away(number(rs, "ccrc_dias_atraso"), 0));
  // Left unset when the column is null, so the caller can tell an undecided release from a refused
  // one.
  const db::Value release = rs.Fields("ccrc_liberar_av").Value();
  if (!release.is_null()) r.release_cash = release.to_bool();
  return r;
}

// An unknown movement and a null flag both count as no sale.
bool movement_is_sale(const std::string& movement_key) {
  return !conn()
              .open(
                  "SELECT 1 FROM moviment_type WHERE moty_pkey = $1 AND"
                  " COALESCE(moty_venda::int, 0) <> 0",
                  {db::Value(movement_key)})
              .EOF_();
}

// The callbacks start empty, and calling an empty std::function throws, so test each one before
// use.
ClosingFinanceServices& closing_finance_services() {
  return Session().State<ClosingFinanceServices>();
}

}  // namespace sales::counter_sale
