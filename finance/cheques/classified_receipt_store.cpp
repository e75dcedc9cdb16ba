/*
 * Reads the payment types, discount codes and cheque rules that a classified receipt works with,
 * through the session's current connection. The two list functions return their rows already
 * ordered, while the two look-ups take one key and tell a missing row apart in their own way.
 * Nothing is written or cached, so a repeated call sees the database as it is then.
 */
#include "finance/cheques/classified_receipt_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace finance::cheques {

namespace {

db::Connection& conn() { return Session().Connection(); }

}  // namespace

std::vector<ReceiptPaymentType> receipt_payment_types() {
  std::vector<ReceiptPaymentType> out;
  // A null portfolio, collection or status flag counts as 0, so it does not exclude a row. The key
  // as second sort term keeps equal names in a stable order.
  for (db::Recordset rs =
           conn().open("SELECT acpa_nome, acpa_pkey FROM Account_Payment_Type WHERE"
                       " coalesce(acpa_carteira, 0) = 0 AND coalesce(acpa_cobr_bancaria, 0) = 0 AND"
                       " acpa_tipo_uso IN (1, 3) ORDER BY acpa_nome, acpa_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "acpa_pkey"), core::trimmed(rs, "acpa_nome")});
  return out;
}

std::vector<DiscountCode> discount_codes() {
  std::vector<DiscountCode> out;
  for (db::Recordset rs = conn().open(
           "SELECT mofi_pkey, mofi_code, mofi_desc FROM Moviment_Finance_Type WHERE NOT"
           " coalesce(mofi_quit, false) AND mofi_valo_liquid = -1 AND coalesce(mofi_stat, 0) = 0"
           " ORDER BY mofi_desc, mofi_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "mofi_pkey"), core::trimmed(rs, "mofi_code"),
                   core::trimmed(rs, "mofi_desc")});
  return out;
}

std::optional<PaymentTypeRules> payment_type_rules(const std::string& acpa_pkey) {
  // The days count only when the embed flag is non-zero: 3 days with the flag at 0 come back as 0.
  db::Recordset rs = conn().open(
      "SELECT acpa_nome, coalesce(acpa_cheque_av, 0) <> 0 AS av, coalesce(acpa_cheque_pre, 0)"
      " <> 0 AS pre, CASE WHEN coalesce(acpa_embute_compensacao, 0) <> 0 THEN"
      " coalesce(acpa_dias_compensacao, 0) ELSE 0 END AS dias FROM Account_Payment_Type WHERE"
      " acpa_pkey = $1",
      {acpa_pkey});
  // An unknown key gives no rules at all, unlike a type whose flags are all off.
  if (rs.EOF_()) return std::nullopt;
  PaymentTypeRules r;
  r.name = core::trimmed(rs, "acpa_nome");
  r.at_sight = rs.Fields("av").Value().to_bool();
  r.post_dated = rs.Fields("pre").Value().to_bool();
  r.clearing_days = static_cast<long>(rs.Fields("dias").Value().as_integer());
  return r;
}

std::string instalment_payment_type(const std::string& seto_pkey) {
  db::Recordset rs = conn().open(
      "SELECT coalesce(btrim(seto_acpa_fkey::text), '') FROM Sell_Order_ToReceive WHERE"
      " seto_pkey = $1",
      {seto_pkey});
  // A missing instalment and one without a payment type both give an empty string.
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace finance::cheques
