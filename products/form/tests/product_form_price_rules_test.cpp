// The price tab's arithmetic: formulas through the shared evaluator, the imported cost, the
// chain test of the sync boxes, the markup of a typed price and the list names.
#include "products/form/product_form_price_rules.h"

#include <gtest/gtest.h>

#include "platform/vb/regional.h"

namespace products {
namespace {

using Outcome = FormulaEvaluation::Outcome;

struct FormulaCase {
  const char* formula;
  core::PriceFormulaValues values;
  Outcome outcome;
  const char* value;  // the result as fixed text, for Ok
};

TEST(ProductFormPriceRules, FormulaOutcomes) {
  const FormulaCase cases[] = {
      {"@PRECO_TABELA * (1 + @FRETE / 100)",
       {{"@PRECO_TABELA", 200}, {"@FRETE", 10}},
       Outcome::Ok,
       "220.0000"},
      // Letter case of the placeholders does not matter, in the formula or the grid.
      {"@preco_tabela + @Frete", {{"@PRECO_TABELA", 1.5}, {"@frete", 2}}, Outcome::Ok, "3.5000"},
      // A shorter name never spoils a longer one that begins with it.
      {"@TAXA2 - @TAXA", {{"@TAXA", 1}, {"@TAXA2", 10}}, Outcome::Ok, "9.0000"},
      // Values enter with two decimals, cut.
      {"@A * 1", {{"@A", 12.3456}}, Outcome::Ok, "12.3400"},
      {"@A + @FALTA", {{"@A", 1}}, Outcome::Unresolved, ""},
      {"@A / 0", {{"@A", 1}}, Outcome::Failed, ""},
      {"", {}, Outcome::Failed, ""},
      // Statement text is no formula: it is refused, never run.
      {"1; DELETE FROM Product", {}, Outcome::Failed, ""},
      {"(SELECT 1)", {}, Outcome::Failed, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    const FormulaEvaluation r = evaluate_form_formula(c.formula, c.values);
    EXPECT_EQ(r.outcome, c.outcome);
    if (c.outcome == Outcome::Ok) EXPECT_EQ(r.value.to_fixed(4), c.value);
    if (c.outcome == Outcome::Failed && *c.formula) EXPECT_FALSE(r.error.empty());
  }
}

TEST(ProductFormPriceRules, MessagesCarryTheStoredFormula) {
  EXPECT_EQ(unresolved_formula_message("@X+1"),
            "ATENÇÃO! Parte da fórmula não pôde ser resolvida e com isso NENHUM CÁLCULO FOI "
            "EFETUADO. Envie a fórmula abaixo para o suporte técnico:\r\n\r\n@X+1");
  const std::string failed = failed_formula_message("@A/0", "1.00/0", "divisão por zero");
  EXPECT_NE(failed.find("Fórmula Original: @A/0\r\nScript: 1.00/0\r\nErro: divisão por zero"),
            std::string::npos);
}

TEST(ProductFormPriceRules, ImportedCostRoundsAtEachStep) {
  struct Case {
    double foreign, quotation, nationalisation;
    const char* expected;
  } cases[] = {
      {100, 5.123, 10, "563.5300"},
      {10.00005, 1, 0, "10.0000"},       // the foreign cost is an amount first (half to even)
      {1.2345, 3.3333, 12.5, "4.6294"},  // 4.1150 after the first step
      {100, 0, 10, "0.0000"},            // no quotation gives 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(imported_cost(c.foreign, c.quotation, c.nationalisation).to_fixed(4), c.expected);
  }
}

TEST(ProductFormPriceRules, ListFollowsTheChainToTheFourthDecimal) {
  vb::RegionalScope pt_br(vb::Regional{});
  struct Case {
    const char* price;
    const char* markup;
    const char* base;
    bool follows;
  } cases[] = {
      {"100,0000", "25,00", "80,0000", true},
      {"100,0001", "25,00", "80,0000", false},
      // A price written with every decimal of the multiplication reads as it shows.
      {"12,3457", "0,00", "12,34567", true},
      {"1.234,5678", "0", "1.234,5678", true},
      {"", "10", "0,0000", true},  // empty counts as 0
      {"5", "10", "N/A", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.price) + " " + c.markup + " " + c.base);
    EXPECT_EQ(list_follows_chain(c.price, c.markup, c.base), c.follows);
  }
  EXPECT_TRUE(cost_follows_calculation("1.234,5000", "1234,5"));
  EXPECT_FALSE(cost_follows_calculation("1.234,5000", "1234,51"));
}

TEST(ProductFormPriceRules, MarkupOfATypedPrice) {
  vb::RegionalScope pt_br(vb::Regional{});
  EXPECT_EQ(markup_for_price("100", "80,0000"), "25,00");
  EXPECT_EQ(markup_for_price("", "80,0000"), "-100,00");
  EXPECT_EQ(markup_for_price("100", "0,0000"), "0,00");
  EXPECT_EQ(markup_for_price("100", "-5"), "0,00");
  EXPECT_EQ(markup_for_price("10", "3"), "233,3333");
  EXPECT_DOUBLE_EQ(synced_list_price(80, 25), 100);
}

TEST(ProductFormPriceRules, ListNames) {
  EXPECT_EQ(list_name_caption(10, ""), "NÃO NOMEADO-10");
  EXPECT_EQ(list_name_caption(4, "   "), "NÃO NOMEADO-4");
  EXPECT_EQ(list_name_caption(1, "Varejo"), "Varejo");
  EXPECT_EQ(list_name_key(3), "PRICE_3_NAME");
}

}  // namespace
}  // namespace products
