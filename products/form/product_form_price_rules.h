// The arithmetic of the product card's price tab, over plain texts and numbers: how a field's
// text reads as a number, the cost and sale-price formulas evaluated by the shared formula
// evaluator (never as a statement), the imported cost, the list prices that follow the pre sale
// price by their markups, the test that tells whether a list still follows that chain, the
// markup a typed price implies, and the list names. Nothing here touches the database.
#pragma once

#include <string>
#include <string_view>

#include "core/money/price_expression.h"
#include "platform/vb/currency.h"

namespace products {

inline constexpr const char* kPriceFormulaTitle = "Voq Zuzadevu - VoqMarn® 5.0";
inline constexpr const char* kAmountFormat = "#,###,##0.0000";
inline constexpr const char* kMarkupFormat = "#0.00##";
inline constexpr const char* kCostPlaceholder = "@PRECO_TABELA";
inline constexpr const char* kSalePlaceholder = "@CUSTO_REPOSICAO";
inline constexpr int kPriceLists = 10;

// A field, panel or cell text read as a number: the shared SQL number text of it (thousands
// marks dropped, the right-most mark the decimal one) and the number it begins with; a text
// without one, such as "N/A", reads as 0.
double read_form_number(std::string_view text);

// A currency amount: four decimals, a half to the even digit.
vb::Currency currency_amount(double value);

// An amount as the panels show it ("#,###,##0.0000").
std::string format_amount(double value);

// The outcome of evaluating a stored formula over the form's values.
struct FormulaEvaluation {
  enum class Outcome {
    Ok,          // `value` holds the result
    Unresolved,  // a placeholder was left after the substitution
    Failed,      // the expression could not be evaluated (`error` says why)
  };
  Outcome outcome = Outcome::Failed;
  vb::Currency value;
  std::string script;  // the expression with every known placeholder replaced
  std::string error;
};

// Evaluates the stored formula text with the values (placeholders compare ignoring letter case,
// each matched whole, so a shorter name never spoils a longer one). An empty formula fails.
FormulaEvaluation evaluate_form_formula(std::string_view stored_formula,
                                        const core::PriceFormulaValues& values);

// The two stop messages of a formula that gave no result.
std::string unresolved_formula_message(std::string_view stored_formula);
std::string failed_formula_message(std::string_view stored_formula, std::string_view script,
                                   std::string_view error);

// The replacement cost of an imported product: the foreign cost as an amount, times the
// quotation, rounded; then times (1 + nationalisation / 100), rounded again.
vb::Currency imported_cost(double foreign_cost, double quotation, double nationalisation);

// The price a synchronised list takes: base × (1 + markup / 100), not rounded.
double synced_list_price(double base, double markup);

// Whether a list follows the chain: its price read back equals (1 + markup / 100) × the pre sale
// price caption, formatted as an amount and taken back with four decimals.
bool list_follows_chain(std::string_view price_text, std::string_view markup_text,
                        std::string_view base_caption);

// Whether the replacement cost equals the calculated cost caption, both read as numbers.
bool cost_follows_calculation(std::string_view calculated_caption, std::string_view cost_text);

// The markup a typed price implies over the pre sale price caption, formatted "#0.00##":
// (price / base − 1) × 100, or 0 when the base is not above 0.
std::string markup_for_price(std::string_view price_text, std::string_view base_caption);

// The caption of list n's name panel for its stored name setting.
std::string list_name_caption(int list, std::string_view stored_name);

// The setting key that holds list n's name: "PRICE_" n "_NAME".
std::string list_name_key(int list);

}  // namespace products
