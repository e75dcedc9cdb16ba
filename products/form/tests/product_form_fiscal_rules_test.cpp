// The fiscal-history grid's texts, the usage codes, the tax situation rules and the fuel codes.
#include "products/form/product_form_fiscal_rules.h"

#include <gtest/gtest.h>

#include "core/tests/session_test.h"

namespace products {
namespace {

TEST(ProductFormFiscalRules, UsageChosenShownAndStored) {
  struct Case {
    const char* entry;
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {{"SEMPRE", "S", "SEMPRE"},
                        {"DENTRO DO ESTADO", "D", "NO ESTADO"},
                        {"FORA DO ESTADO", "F", "FORA DO ESTADO"},
                        {"RS - Rio Grande do Sul", "RS", "RS"},
                        {"EX - Exterior", "EX", "EX"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(usage_code_of_entry(c.entry), c.stored);
    EXPECT_EQ(usage_grid_text(c.stored), c.shown);
    EXPECT_EQ(usage_code_of_grid_text(c.shown), c.stored);
  }
  EXPECT_EQ(usage_grid_text("sp"), "SP");
}

class ProductFormUsageEntries : public voq::test::SessionTest {};

TEST_F(ProductFormUsageEntries, TheStatesOfTheDatabaseStandBetweenTheFixedEntriesAndAbroad) {
  const std::vector<std::string> entries = fiscal_history_usage_entries();
  ASSERT_EQ(entries.size(), 31u);
  EXPECT_EQ(entries[2], "FORA DO ESTADO");
  EXPECT_EQ(entries[3], "AC - Acre");
  EXPECT_EQ(entries[29], "TO - Tocantins");
  EXPECT_EQ(entries[30], "EX - Exterior");
}

TEST(ProductFormFiscalRules, GridRowOfAHistory) {
  FiscalHistoryView h;
  h.id = 42;
  h.code = "7";
  h.name = " Isento ";
  h.text = " Texto ";
  h.cfop_alternative = "5102";
  h.cfop_outside = "6102";
  h.situation_a = "0";
  h.situation_b = "20";
  h.icms_rate = 18;
  auto row = fiscal_history_row_texts(h, "d", "010510");
  const std::vector<std::string> expected{"NO ESTADO", "7",   "Isento", "Texto", "5102/6102",
                                          "A:0 B:20",  "N/A", "18%",    "0510",  "42"};
  EXPECT_EQ(row, expected);

  // One CFOP alone, neither, no situation codes, no movement type.
  h.cfop_alternative = "";
  h.situation_a.reset();
  h.situation_b.reset();
  row = fiscal_history_row_texts(h, "S", "");
  EXPECT_EQ(row[4], "6102");
  EXPECT_EQ(row[5], "A:N/A B:N/A");
  EXPECT_EQ(row[8], "");
  h.cfop_outside = "";
  h.cfop_alternative = "5405";
  EXPECT_EQ(fiscal_history_row_texts(h, "S", "")[4], "5405");
  h.cfop_alternative = "";
  EXPECT_EQ(fiscal_history_row_texts(h, "S", "")[4], "N/A");
}

TEST(ProductFormFiscalRules, TaxSituationCodes) {
  using R = ContributionCstRule;
  const std::pair<const char*, R> contribution[] = {{"01 - Tributável", R::KeepRate},
                                                    {"03 - Quantidade", R::Refuse},
                                                    {"04 - Monofásica", R::ZeroAndDisableRate},
                                                    {"06 - Alíquota zero", R::ZeroAndDisableRate},
                                                    {"09 - Suspensão", R::ZeroAndDisableRate},
                                                    {"05 - ST", R::KeepRate},
                                                    {"49 - Outras", R::KeepRate}};
  for (const auto& [entry, rule] : contribution)
    EXPECT_EQ(contribution_cst_rule(entry), rule) << entry;

  EXPECT_FALSE(ipi_cst_accepted("00 - Entrada com crédito"));
  EXPECT_FALSE(ipi_cst_accepted("49 - Outras entradas"));
  EXPECT_TRUE(ipi_cst_accepted("50 - Saída tributada"));
  EXPECT_TRUE(ipi_cst_accepted("99 - Outras saídas"));
}

TEST(ProductFormFiscalRules, FuelCodes) {
  const auto& entries = anp_fuel_entries();
  ASSERT_EQ(entries.size(), 171u);
  EXPECT_EQ(entries.front(), "<NÃO SE APLICA>");
  EXPECT_EQ(entries[1], "810201001 - ÁLCOOL METÍLICO");
  EXPECT_EQ(entries.back(), "640301001 - VASELINA");
  const auto glp = anp_entry_index("210203001");
  ASSERT_TRUE(glp);
  EXPECT_EQ(entries[*glp], "210203001 - GLP");
  EXPECT_EQ(anp_entry_index(" "), 0);
  EXPECT_FALSE(anp_entry_index("999999999"));
}

}  // namespace
}  // namespace products
