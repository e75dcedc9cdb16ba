#include "registers/seller/Cls_Comission.h"

#include <optional>

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"

namespace {

struct Bracket {
  std::optional<vb::Currency> discount;  // empty: the row has no discount
  db::Value base;
};

// The brackets in ascending order of discount, a row without one first, as the scan reads
// them; rows of the same discount in a fixed order, so the same row wins every time.
std::vector<Bracket> read_brackets() {
  db::Recordset rs = Session().Connection().open(
      "SELECT ctds_discount_perc, ctds_comission_base_perc FROM Comission_Table_Discount"
      " ORDER BY ctds_discount_perc NULLS FIRST, ctds_pkey");
  std::vector<Bracket> brackets;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Bracket b;
    const db::Value discount = rs.Fields(0).Value();
    if (!discount.is_null()) b.discount = discount.to_currency();
    b.base = rs.Fields(1).Value();
    brackets.push_back(std::move(b));
  }
  return brackets;
}

double base_for(const std::vector<Bracket>& brackets, double discount) {
  // Rounded on the decimal text of the discount, so 4.996 gives 5.00 and 4.994 gives 4.99.
  const vb::Currency rounded = vb::Currency::from_double(vb::round_half_away(discount, 2));
  double result = 100;
  for (const Bracket& b : brackets) {
    if (!b.discount || *b.discount > rounded) break;
    if (b.base.is_null()) {
      throw vb::RuntimeError(vb::kInvalidUseOfNull, "Invalid use of Null",
                             "Cls_Comission.Get_Base_Real_Comissao");
    }
    result = b.base.to_double();
  }
  return result;
}

}  // namespace

double Cls_Comission::Get_Base_Real_Comissao(double& dDesconto_Medio) {
  return base_for(read_brackets(), dDesconto_Medio);
}

std::vector<double> Cls_Comission::bases_for(std::span<const double> discounts) {
  const std::vector<Bracket> brackets = read_brackets();
  std::vector<double> bases;
  bases.reserve(discounts.size());
  for (double d : discounts) bases.push_back(base_for(brackets, d));
  return bases;
}
