#include "products/readjustment/readjust_values.h"

#include <algorithm>
#include <cstdint>

#include "core/data/marn_generic_sql.h"
#include "core/money/price_expression.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace products::readjustment {

namespace {

using Wide = __int128;

// numerator / denominator rounded half away from zero, as a raw Currency count.
vb::Currency divide_rounded(Wide numerator, Wide denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  Wide q = numerator / denominator;
  const Wide r = numerator % denominator;
  if (2 * (r < 0 ? -r : r) >= denominator) q += numerator < 0 ? -1 : 1;
  if (q > INT64_MAX || q < INT64_MIN) vb::raise(vb::kOverflow);
  return vb::Currency::from_raw(static_cast<std::int64_t>(q));
}

constexpr Wide kHundred = 100 * vb::Currency::kScale;

}  // namespace

vb::Currency round_to(vb::Currency value, int decimals) {
  decimals = std::clamp(decimals, 0, 4);
  Wide step = 1;
  for (int i = decimals; i < 4; ++i) step *= 10;
  const vb::Currency units = divide_rounded(value.raw(), step);
  return vb::Currency::from_raw(static_cast<std::int64_t>(units.raw() * step));
}

vb::Currency raise_by_percent(vb::Currency base, vb::Currency percent) {
  return divide_rounded(static_cast<Wide>(base.raw()) * (kHundred + percent.raw()), kHundred);
}

vb::Currency apply_amount(Amount amount, vb::Currency current, vb::Currency typed) {
  switch (amount) {
    case Amount::Increase:
      return raise_by_percent(current, typed);
    case Amount::Decrease:
      return raise_by_percent(current, -typed);
    default:
      return typed;
  }
}

vb::Currency markup_over(vb::Currency price, vb::Currency base) {
  if (base <= vb::Currency()) return {};
  return divide_rounded(static_cast<Wide>(price.raw() - base.raw()) * kHundred, base.raw());
}

int rounding_decimals(int list_index) { return list_index < 0 || list_index > 4 ? 4 : list_index; }

vb::Currency ceiling_whole(vb::Currency price) {
  const std::int64_t scale = vb::Currency::kScale;
  std::int64_t units = price.raw() / scale;
  if (price.raw() % scale > 0) ++units;
  return vb::Currency::from_raw(units * scale);
}

vb::Currency typed_two_decimals(double typed) {
  return vb::Currency::from_double(Marn_Generic::SqlNumberValue(db::Value(typed), 2));
}

FormulaResult resolve_formula(const std::optional<ProductFormula>& formula,
                              std::string_view base_token, vb::Currency base,
                              const std::string& override_key, vb::Currency override_value) {
  if (!formula) return {base, false};
  auto number = [](vb::Currency v) { return Marn_Generic::SqlNumber(db::Value(v), 2); };
  std::string text = vb::Replace(formula->text, base_token, number(base), 1, -1, vb::vbTextCompare);
  std::vector<const FormulaParameter*> ordered;
  for (const FormulaParameter& p : formula->parameters) ordered.push_back(&p);
  std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) {
    return vb::Trim(a->token).size() > vb::Trim(b->token).size();
  });
  for (const FormulaParameter* p : ordered) {
    const std::string token = vb::Trim(p->token);
    if (token.empty()) continue;
    const vb::Currency value =
        !override_key.empty() && p->key == override_key ? override_value : p->value;
    text = vb::Replace(text, token, number(value), 1, -1, vb::vbTextCompare);
  }
  if (text.find('@') != std::string::npos) return {base, true};
  try {
    return {core::evaluate_price_formula(text, {}), false};
  } catch (const vb::RuntimeError&) {
    return {base, true};
  }
}

}  // namespace products::readjustment
