#include "sales/screens/counter_sale/cash_desk/cash_amounts.h"

#include "core/text/voq_proc_text.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/screens/counter_sale/counter_grid.h"

namespace sales::cash_desk {

std::optional<vb::Currency> typed_amount(const std::string& text) {
  const std::string t = vb::Trim(text);
  if (t.empty()) return vb::Currency();
  std::string bare;
  for (char c : t)
    if (c != '.' && c != ',' && c != '-' && c != ' ') bare += c;
  if (bare.empty() || !Voq_Proc::IsNumber(db::Value(t))) return std::nullopt;
  return vb::truncate_to(vb::Currency::from_double(counter_sale::read_number(t)), 2);
}

vb::Currency amount_or_zero(const std::string& text) {
  return typed_amount(text).value_or(vb::Currency());
}

std::string standard(vb::Currency value) { return vb::Format(value.to_double(), "Standard"); }

std::string currency_text(vb::Currency value) { return counter_sale::currency(value); }

std::string formula_text(const std::string& value) {
  return vb::Replace(vb::Replace(vb::Replace(value, "{", ""), "}", ""), "'", "''");
}

}  // namespace sales::cash_desk
