#include "sales/order_release/installment_due_date_store.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/rounding.h"

namespace sales::order_release {
namespace {

db::Connection& conn() { return Session().Connection(); }

}  // namespace

std::optional<Installment> installment(const std::string& seto_pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(seto_perc, 0)::text, seto_vivi_fkey, seto_acpa_fkey FROM "
      "Sell_Order_ToReceive"
      " WHERE seto_pkey = $1",
      {db::Value(seto_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return Installment{vb::Currency::parse(core::text_of(rs, 0)).value_or(vb::Currency{}),
                     core::text_of(rs, 1), core::trimmed(rs, 2)};
}

vb::Currency order_value(const std::string& vivi_pkey) {
  db::Recordset rs =
      conn().open("SELECT vivi_valu FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(vivi_pkey)});
  // Cut, not rounded, to two decimals: the value is read as the number routine reads it.
  if (rs.EOF_()) return {};
  const auto text =
      Marn_Generic::sql_number_text(rs.Fields(0).Value(), 4, Marn_Generic::DecimalsRule::KeepAll);
  return vb::truncate_to(vb::Currency::parse(text.value_or("0")).value_or(vb::Currency{}), 2);
}

std::vector<std::pair<std::string, std::string>> payment_types_for(bool later) {
  db::Recordset rs = conn().open(
      "SELECT acpa_pkey, acpa_nome FROM Account_Payment_Type WHERE acpa_tipo_uso IN (1, $1)"
      " ORDER BY acpa_pkey",
      {db::Value(later ? 2 : 3)});
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(core::trimmed(rs, 0), core::trimmed(rs, 1));
  return out;
}

long save_installment(const std::string& seto_pkey, const vb::DateTime& due, long days,
                      const std::string& payment_type) {
  return conn().execute(
      "UPDATE Sell_Order_ToReceive SET seto_date = $1, seto_days = $2, seto_acpa_fkey ="
      " NULLIF($3, '') WHERE seto_pkey = $4",
      {db::Value(due), db::Value(static_cast<std::int64_t>(days)), db::Value(payment_type),
       db::Value(seto_pkey)});
}

}  // namespace sales::order_release
