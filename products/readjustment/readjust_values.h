// The arithmetic of the price and cost readjustment, exact to the stored four decimals: the
// new values a simulation shows and a posting writes. Every amount is a vb::Currency; a
// product of two amounts or a percentage of one is worked out in full and rounded once, half
// away from zero, as the database rounds what it stores.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/currency.h"

namespace products::readjustment {

// What the user chose in "3) Quanto Reajustar?".
enum class Amount { None, Specific, Increase, Decrease, Copied };

// The amount rounded to `decimals` (0 to 4), halves away from zero.
vb::Currency round_to(vb::Currency value, int decimals);

// base × (100 + percent) / 100, rounded once to four decimals.
vb::Currency raise_by_percent(vb::Currency base, vb::Currency percent);

// The new value of `current` by the amount option: the typed value itself, or the current
// value raised or lowered by the typed percentage.
vb::Currency apply_amount(Amount amount, vb::Currency current, vb::Currency typed);

// 100 × (price / base − 1) when the base is above 0, else 0; rounded to four decimals.
vb::Currency markup_over(vb::Currency price, vb::Currency base);

// The decimals of the rounding choice ("Inteiro" 0 to "4 Casas Decimais" 4); 4 when none.
int rounding_decimals(int list_index);

// The next whole number of a price with a fraction; a whole price unchanged.
vb::Currency ceiling_whole(vb::Currency price);

// A typed number as the screen reads numbers: through the workstation's SQL number rule with
// two decimals (further ones cut under the regional ".", kept under ",").
vb::Currency typed_two_decimals(double typed);

// One parameter of a price formula as a product holds it.
struct FormulaParameter {
  std::string key;     // prpr_pkey
  std::string token;   // prpr_formula_name, "@..."
  vb::Currency value;  // pppr_valor, NULL read as 0
};

// A formula of a product: its text and the values the product holds of its parameters (those
// without a value row are not listed, so their token stays unresolved).
struct ProductFormula {
  std::string text;
  std::vector<FormulaParameter> parameters;
};

// The outcome of a formula: its value, or the input when there is none or it could not be
// worked out; `failed` tells the second case apart, so the screen can mark the row.
struct FormulaResult {
  vb::Currency value;
  bool failed = false;
};

// The formula with `base_token` standing for `base` and each parameter for its value (the
// parameter `override_key`, when given, for `override_value`), letters compared without regard
// to case; evaluated by the core's price expression, never by the database. No formula, a
// token left unresolved or an evaluation that fails gives the base back (failed unless there
// was no formula). Longer tokens are replaced first, so "@TAXA" never eats into "@TAXA2".
FormulaResult resolve_formula(const std::optional<ProductFormula>& formula,
                              std::string_view base_token, vb::Currency base,
                              const std::string& override_key = {},
                              vb::Currency override_value = {});

}  // namespace products::readjustment
