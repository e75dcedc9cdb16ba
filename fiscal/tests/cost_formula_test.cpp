// Movement cost rules: the unit price, the average cost now or at the end of a day, and cost
// formulas of inbound items evaluated exactly, a broken one reported instead of a wrong cost.
#include "fiscal/formula/cost_formula.h"

#include <gtest/gtest.h>

#include "core/money/price_expression.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/vb/dates.h"

namespace mod_Fiscal {
namespace {

using vb::Currency;

Currency cur(const char* text) { return *Currency::parse(text); }

class CostFormulaTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute_script(R"(
INSERT INTO Moviment_Type (moty_pkey, moty_mov_custo_formula) VALUES
  ('UNIT', ' @unitario_nota '), ('MEDIO', '@CUSTO_MEDIO'), ('VAZIO', NULL),
  ('FORM', '@TOTAL_PRODUTO - @ICMS_ST');
INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_data, kard_custo, kard_custo_medio,
  kard_actu_qtde, kard_lock_qtde) VALUES
  ('P', 'A1', '2024-03-10 09:00', 5, 5, 10, 0),
  ('P', 'A1', '2024-03-10 23:59:30', 8, 6.5, 20, 0),
  ('P', 'A1', '2024-03-11 08:00', 9, 7.1234, 16, 0),
  ('P', 'A2', '2024-03-11 08:00', 3, 3, 1, 0);
)");
  }
};

TEST_F(CostFormulaTest, TheRuleChoosesTheUnitPriceOrTheAverageCost) {
  const vb::DateTime now_mark = vb::DateTime::from_parts(1900, 1, 1, 15, 30);
  struct Case {
    const char* type;
    vb::DateTime date;
    const char* product;
    const char* expected;
    int flag;  // the flag afterwards: 0 false, 1 true, 2 left as the caller set it
  } cases[] = {
      {"UNIT", now_mark, "P", "12.3456", 1},
      {"MEDIO", now_mark, "P", "7.1234", 0},  // the row inserted last
      {"VAZIO", now_mark, "P", "7.1234", 0},
      {"NAO_HA", now_mark, "P", "7.1234", 0},  // a missing type counts as empty
      {"MEDIO", vb::DateTime::from_parts(2024, 3, 10, 1, 0), "P", "6.5", 0},  // end of day
      {"MEDIO", vb::DateTime::from_parts(2024, 3, 9), "P", "0", 0},
      {"MEDIO", vb::DateTime(), "P", "0", 0},  // the zero date is not the "now" mark
      {"MEDIO", now_mark, "OUTRO", "0", 0},
      {"FORM", now_mark, "P", "0", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (bool before : {false, true}) {
      bool flag = before;
      const Currency cost =
          Get_Custo_Movimento(c.type, c.product, "A1", c.date, cur("12.3456"), flag);
      EXPECT_EQ(cost, cur(c.expected));
      EXPECT_EQ(flag, c.flag == 2 ? before : c.flag == 1);
    }
  }
}

TEST_F(CostFormulaTest, AFormulaIsEvaluatedExactlyAndABrokenOneIsReported) {
  CostFormulaAmounts a;
  a.total_produto = cur("100");
  a.icms = {cur("12"), Currency(), Currency(), Currency(), cur("0.1")};
  a.icms_st = cur("10");
  a.ipi = cur("5.55");
  a.frete = cur("3");
  a.pis_cofins = cur("9.25");
  struct Case {
    const char* formula;
    const char* expected;  // nullptr: reported
  } cases[] = {
      {"@TOTAL_PRODUTO - @ICMS_ST", "90"},
      {"@TOTAL_PRODUTO - @ICMS - @ICMS_ST", "77.9"},
      {" (@TOTAL_PRODUTO + @IPI + @FRETE - @PIS_COFINS) / 3 ", "33.1"},
      {"@TOTAL_PRODUTO * 1.15", "115"},
      {"@CUSTO_MEDIO", "100.5"},  // an average-cost rule keeps the item's value
      {"", "100.5"},
      {"@TOTAL_PRODUTO / (@SEGURO)", nullptr},  // division by zero
      {"@TOTAL_PRODUTOS - @ICMS", nullptr},     // misspelled
      {"@TOTAL_PRODUTO; DELETE FROM Kardex", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    if (c.expected) {
      EXPECT_EQ(Resolver_Formula_Custo(c.formula, cur("100.5"), a), cur(c.expected));
    } else {
      const voq::test::Raised raised =
          voq::test::error_of([&] { Resolver_Formula_Custo(c.formula, cur("100.5"), a); });
      EXPECT_EQ(raised.number(), core::kPriceFormulaError);
      EXPECT_NE(raised.description().find("Fórmula de custo"), std::string::npos) << raised;
    }
  }
  EXPECT_EQ(conn().open("SELECT count(*) FROM Kardex").Fields(0).Value().to_long(), 4);
}

}  // namespace
}  // namespace mod_Fiscal
