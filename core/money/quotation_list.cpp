#include "core/money/quotation_list.h"

#include "core/session/session_context.h"
#include "core/text/value_helpers.h"
#include "platform/vb/strings.h"

namespace core::money {

std::vector<CurrencyEntry> read_currencies() {
  db::Recordset rs = Session().Connection().open(
      "SELECT mone_pkey, mone_desc, mone_symb FROM Monetary ORDER BY mone_desc, mone_pkey");
  std::vector<CurrencyEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({rs.Fields(0).Value().text_or_empty(),
                   vb::Trim(rs.Fields(1).Value().text_or_empty()),
                   vb::Trim(rs.Fields(2).Value().text_or_empty())});
  }
  return out;
}

std::vector<QuotationRow> list_quotations(const QuotationFilter& filter) {
  std::vector<db::Value> params;
  std::string where;
  const auto add = [&](const std::string& condition, db::Value value) {
    params.push_back(std::move(value));
    where +=
        (where.empty() ? " WHERE " : " AND ") + condition + " $" + std::to_string(params.size());
  };
  if (!filter.currency.empty()) add("moqu_mone_fkey =", db::Value(filter.currency));
  if (filter.from) {
    add("moqu_dia >=", db::Value(day_start(*filter.from)));
    if (filter.to) add("moqu_dia <=", db::Value(day_end(*filter.to)));
  }
  db::Recordset rs = Session().Connection().open(
      "SELECT moqu_dia, mone_pkey, mone_desc, mone_symb, moqu_valu FROM Monetary_Quotation"
      " INNER JOIN Monetary ON mone_pkey = moqu_mone_fkey" +
          where + " ORDER BY moqu_dia DESC, mone_desc, mone_pkey",
      params);
  std::vector<QuotationRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({rs.Fields(0).Value().to_date(), rs.Fields(1).Value().text_or_empty(),
                   vb::Trim(rs.Fields(2).Value().text_or_empty()),
                   vb::Trim(rs.Fields(3).Value().text_or_empty()),
                   currency_or_zero(rs.Fields(4).Value())});
  }
  return out;
}

}  // namespace core::money
