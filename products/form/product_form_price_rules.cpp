#include "products/form/product_form_price_rules.h"

#include "core/data/marn_generic_sql.h"
#include "platform/db/value.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace products {

double read_form_number(std::string_view text) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(std::string(text)), 2));
}

vb::Currency currency_amount(double value) { return vb::Currency::from_double(value); }

std::string format_amount(double value) { return vb::Format(vb::Variant(value), kAmountFormat); }

FormulaEvaluation evaluate_form_formula(std::string_view stored_formula,
                                        const core::PriceFormulaValues& values) {
  // Placeholders ignore letter case: names and formula are compared in upper case, which
  // changes nothing else an expression may hold (numbers, operators, parentheses).
  core::PriceFormulaValues upper;
  upper.reserve(values.size());
  for (const auto& v : values) upper.push_back({vb::UCase(v.Nome_Parametro), v.Valor_Parametro});
  const std::string formula = vb::UCase(stored_formula);

  FormulaEvaluation result;
  result.script = core::substitute_price_formula(formula, upper);
  if (result.script.find('@') != std::string::npos) {
    result.outcome = FormulaEvaluation::Outcome::Unresolved;
    return result;
  }
  try {
    result.value = core::evaluate_price_formula(formula, upper);
    result.outcome = FormulaEvaluation::Outcome::Ok;
  } catch (const vb::RuntimeError& e) {
    result.outcome = FormulaEvaluation::Outcome::Failed;
    result.error = e.what();
  }
  return result;
}

std::string unresolved_formula_message(std::string_view stored_formula) {
  return "ATENÇÃO! Parte da fórmula não pôde ser resolvida e com isso NENHUM CÁLCULO FOI "
         "EFETUADO. Envie a fórmula abaixo para o suporte técnico:\r\n\r\n" +
         std::string(stored_formula);
}

std::string failed_formula_message(std::string_view stored_formula, std::string_view script,
                                   std::string_view error) {
  return "ATENÇÃO! Aa fórmula não pôde ser resolvida devido a erro. NENHUM CÁLCULO FOI "
         "EFETUADO. \r\nEnvie as informações abaixo para o suporte técnico:\r\n\r\n"
         "Fórmula Original: " +
         std::string(stored_formula) + "\r\nScript: " + std::string(script) +
         "\r\nErro: " + std::string(error);
}

vb::Currency imported_cost(double foreign_cost, double quotation, double nationalisation) {
  const vb::Currency converted =
      currency_amount(currency_amount(foreign_cost).to_double() * quotation);
  return currency_amount(converted.to_double() * (1.0 + nationalisation / 100.0));
}

double synced_list_price(double base, double markup) { return base * (1.0 + markup / 100.0); }

bool list_follows_chain(std::string_view price_text, std::string_view markup_text,
                        std::string_view base_caption) {
  const double expected_raw =
      (1.0 + read_form_number(markup_text) / 100.0) * read_form_number(base_caption);
  const vb::Currency expected = currency_amount(read_form_number(format_amount(expected_raw)));
  return currency_amount(read_form_number(price_text)) == expected;
}

bool cost_follows_calculation(std::string_view calculated_caption, std::string_view cost_text) {
  return currency_amount(read_form_number(calculated_caption)) ==
         currency_amount(read_form_number(cost_text));
}

std::string markup_for_price(std::string_view price_text, std::string_view base_caption) {
  const double base = read_form_number(base_caption);
  const double markup = base > 0 ? (read_form_number(price_text) / base - 1.0) * 100.0 : 0.0;
  return vb::Format(vb::Variant(markup), kMarkupFormat);
}

std::string list_name_caption(int list, std::string_view stored_name) {
  if (vb::Trim(stored_name).empty()) return "NÃO NOMEADO-" + std::to_string(list);
  return std::string(stored_name);
}

std::string list_name_key(int list) { return "PRICE_" + std::to_string(list) + "_NAME"; }

}  // namespace products
