// The price formula evaluator: what it computes, what it refuses, and how placeholders are put
// into the text.
#include "core/money/price_expression.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace {

using core::PriceFormulaValues;

struct Case {
  const char* formula;
  PriceFormulaValues values;
  std::optional<std::string> result;  // nullopt: refused
};

TEST(PriceExpression, EvaluatesOrRefuses) {
  const PriceFormulaValues cost{{"@CUSTO_REPOSICAO", 10.1299}};
  const Case cases[] = {
      {"@CUSTO_REPOSICAO * 1.35", cost, "13.662"},  // the value enters cut: 10.12
      {"1.15 * 100", {}, "115"},                    // exact decimal, no 114.99
      {"10 / 3", {}, "3.3333"},                     // four decimals, half to even
      {"2 / 3", {}, "0.6667"},
      {"12.34 / 100", {}, "0.1234"},
      {"1 / 0.25", {}, "4"},
      {"-7.5 / -0.003", {}, "2500"},
      {"(1 + 2) * -3 - -1", {}, "-8"},
      {" ( @A+@B ) / 2 ", {{"@A", 3}, {"@B", 4}}, "3.5"},
      {"@TAXA2 + @TAXA", {{"@TAXA", 5}, {"@TAXA2", 1}}, "6"},  // names match whole
      {"@X + @X", {{"@X", 1}, {"@X", 9}}, "2"},                // the first entry of a name wins
      {"@V * 1000", {{"@V", 0.129}}, "120"},
      {"@V", {{"@V", -3}}, "-3"},
      {".5 + 1.", {}, "1.5"},
      {"@custo_reposicao * 2", cost, std::nullopt},  // letter case counts
      {"@TAXA * 2", {}, std::nullopt},               // unknown placeholder
      {"1 / (2 - 2)", {}, std::nullopt},
      {"", {}, std::nullopt},
      {"2 +", {}, std::nullopt},
      {"(1 + 2", {}, std::nullopt},
      {"1 2", {}, std::nullopt},
      {"1,5 * 2", {}, std::nullopt},
      {"(SELECT 1)", {}, std::nullopt},
      {"1; DELETE FROM Product", {}, std::nullopt},
      {"EXP(1)", {}, std::nullopt},  // a function formulas do not take
      {"dbo.ROUND(1.5, 0)", {}, std::nullopt},
      {"'1' + 1", {}, std::nullopt},
      {"1 -- comment", {}, std::nullopt},
      {"99999999999999999999 * 99999999999999999999", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    std::string error;
    if (c.result) {
      EXPECT_EQ(core::evaluate_price_formula(c.formula, c.values).to_string(), *c.result);
    } else {
      EXPECT_FALSE(core::check_price_formula(c.formula, c.values, &error));
      EXPECT_EQ(voq::test::error_of([&] { core::evaluate_price_formula(c.formula, c.values); }),
                core::kPriceFormulaError);
      EXPECT_EQ(error.rfind("Erro na fórmula: ", 0), 0u) << error;
    }
  }
}

// The functions and conditions of formulas written for the database, with its rules: ROUND
// half away from zero, NULL through arithmetic, comparisons with NULL never true.
TEST(PriceExpression, DatabaseFunctionsAndConditions) {
  const PriceFormulaValues v{{"@CUSTO", 10.5}, {"@ZERO", 0}, {"@MARGEM", 30}};
  const Case cases[] = {
      {"ROUND(2.5, 0)", {}, "3"},
      {"round(-2.5, 0)", {}, "-3"},
      {"ROUND(2.345, 2)", {}, "2.35"},
      {"ROUND(1234.5, -2)", {}, "1200"},
      {"ROUND(1250, -2)", {}, "1300"},
      {"ROUND(2.349, 2, 1)", {}, "2.34"},  // a third argument cuts
      {"ROUND(@CUSTO * 1.333, 1)", v, "14"},
      {"ABS(-3.25) + FLOOR(-1.5) + CEILING(1.2)", {}, "3.25"},
      {"FLOOR(2.9) * CEILING(-2.9)", {}, "-4"},
      {"ISNULL(NULLIF(@ZERO, 0), 7)", v, "7"},
      {"@CUSTO / ISNULL(NULLIF(@ZERO, 0), 1)", v, "10.5"},
      {"COALESCE(NULL, NULLIF(1, 1), 4, 5)", {}, "4"},
      {"NULLIF(@CUSTO, 0)", v, "10.5"},
      {"CASE WHEN @CUSTO > 10 THEN 1 ELSE 2 END", v, "1"},
      {"case when @CUSTO <= 10 then 1 when @MARGEM <> 30 then 2 else 3 end", v, "3"},
      {"CASE WHEN @CUSTO >= 10.5 AND NOT @MARGEM < 30 THEN 1 ELSE 0 END", v, "1"},
      {"CASE WHEN (@CUSTO + 1) > 11 OR (@ZERO = 1) THEN 1 ELSE 0 END", v, "1"},
      {"CASE WHEN NULL = NULL THEN 1 ELSE 0 END", {}, "0"},
      {"CASE @MARGEM WHEN 20 THEN 1.2 WHEN 30 THEN 1.3 END * 100", v, "130"},
      {"IIF(@ZERO != 0, 1 / @ZERO, @CUSTO)", v, "10.5"},
      {"IIF(NULLIF(1, 1) > 0, 1, 2)", {}, "2"},
      // The branch not taken is not computed.
      {"CASE WHEN @ZERO = 0 THEN @CUSTO ELSE 1 / @ZERO END", v, "10.5"},
      {"CASE WHEN @ZERO <> 0 THEN 1 / @ZERO WHEN 1 = 1 THEN 2 ELSE 3 / @ZERO END", v, "2"},
      {"IIF(@ZERO = 0, 1 / @ZERO, 1)", v, std::nullopt},
      {"CASE WHEN @ZERO > 0 THEN 1 END", v, std::nullopt},  // a NULL result
      {"1 / NULLIF(@ZERO, 0)", v, std::nullopt},
      {"ISNULL(1)", {}, std::nullopt},
      {"ISNULL(1, 2, 3)", {}, std::nullopt},
      {"CASE WHEN 1 THEN 2 END", {}, std::nullopt},  // a condition needs a comparison
      {"CASE WHEN 1 > 0 THEN 2", {}, std::nullopt},
      {"IIF(1 > 0, 2)", {}, std::nullopt},
      {"1 > 0", {}, std::nullopt},
      {"ROUND(1.5)", {}, std::nullopt},
      {"ABS", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    if (c.result)
      EXPECT_EQ(core::evaluate_price_formula(c.formula, c.values).to_string(), *c.result);
    else
      EXPECT_EQ(voq::test::error_of([&] { core::evaluate_price_formula(c.formula, c.values); }),
                core::kPriceFormulaError);
  }
}

TEST(PriceExpression, DeepNestingIsRefusedNotACrash) {
  EXPECT_FALSE(
      core::check_price_formula(std::string(5000, '(') + "1" + std::string(5000, ')'), {}));
  EXPECT_FALSE(core::check_price_formula(std::string(5000, '-') + "1", {}));
}

TEST(PriceExpression, NumberTextsAndSubstitution) {
  EXPECT_EQ(core::price_formula_number(12.345), "12.34");
  EXPECT_EQ(core::price_formula_number(7), "7.00");
  EXPECT_EQ(core::price_formula_number(-0.5), "-0.50");
  EXPECT_EQ(core::price_formula_number(0.129), "0.12");
  EXPECT_EQ(core::substitute_price_formula("@TAXA2*@TAXA + @OUTRO + @taxa",
                                           {{"@TAXA", 5}, {"@TAXA2", 1.5}}),
            "1.50*5.00 + @OUTRO + @taxa");
}

}  // namespace
