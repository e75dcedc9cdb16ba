// Price formulas: the arithmetic that users write to derive a product's replacement cost or sale
// price from other values ("@CUSTO_REPOSICAO * (1 + @MARGEM / 100)"). A formula is evaluated
// here, never sent to the server as a statement, so whoever edits one can compute a number and
// nothing else: numbers with "." as the decimal mark, "@" placeholders named in the dictionary,
// the four operations, unary signs and parentheses, and the functions formulas written for the
// database use: ROUND (half away from zero; a third argument other than 0 cuts), ABS, FLOOR,
// CEILING, ISNULL, COALESCE, NULLIF, IIF and CASE WHEN ... THEN ... ELSE ... END over
// comparisons (=, <>, !=, <, >, <=, >=) joined by AND, OR and NOT. NULL follows the database's
// rules (arithmetic over NULL is NULL, a comparison with NULL is not true); any other word is
// refused. Arithmetic is exact decimal (no binary floating point), so 1.15 * 100 is 115, as a
// database's numeric literals give it.
//
// A placeholder is matched whole: at each "@" the longest dictionary name written there that is
// not followed by a letter, digit or "_" is taken, so "@TAXA" never replaces the start of
// "@TAXA2". Names compare exactly (letter case counts); the first entry of a name wins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/currency.h"

namespace core {

// Run-time error number of a formula that cannot be evaluated (syntax, an unknown placeholder,
// a division by zero, a value out of range); its text says what, in Portuguese.
inline constexpr long kPriceFormulaError = 20540;

// One placeholder and the value that replaces it (the dictionary entry Cls_Dicionario).
struct PriceFormulaValue {
  std::string Nome_Parametro;  // spelled exactly as in the formula, "@" included
  double Valor_Parametro = 0;
};
using PriceFormulaValues = std::vector<PriceFormulaValue>;

// The number text a value enters a formula with: "." as the mark and exactly two decimals, the
// further ones cut, not rounded (0.129 -> "0.12", 7 -> "7.00", -0.5 -> "-0.50").
std::string price_formula_number(double value);

// The formula with every placeholder of the dictionary replaced by its number text, the rest
// as written: what the editor shows as the resolved formula.
std::string substitute_price_formula(std::string_view formula, const PriceFormulaValues& values);

// The formula's value, rounded half to even to four decimals. Placeholders take the number
// texts of their values. Raises vb::RuntimeError kPriceFormulaError for anything it cannot
// evaluate, an empty formula and a NULL result included.
vb::Currency evaluate_price_formula(std::string_view formula, const PriceFormulaValues& values);

// True when the formula can be evaluated with these values; `error` gets the reason otherwise.
bool check_price_formula(std::string_view formula, const PriceFormulaValues& values,
                         std::string* error = nullptr);

}  // namespace core
