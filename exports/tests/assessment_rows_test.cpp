// The taxes of one assessed item: the discount and difference shares, IPI into the ICMS base,
// entries without ICMS credit, service items, the zero-rated NCM codes and the nature of the
// row by the movement type's kind.
#include "exports/assessment/assessment_rows.h"

#include <gtest/gtest.h>

namespace exports::assessment {
namespace {

using vb::Currency;

Currency c(const char* text) { return *Currency::parse(text); }

const FederalRates kRates{0.65, 3, 1.08, 1.2};

// A sale item of 2 × 50.00 in a document of two such items (item sum 200.00) with a discount
// of 20.00 and a total of 190.00, freight share 10.00, ICMS 18% reduced by 10%, IPI 10% that
// the movement type puts into the ICMS base.
AssessmentItem sale_item() {
  AssessmentItem it;
  it.outgoing = true;
  it.doc_key = "01F1";
  it.moty_tipo = "S";
  it.cli_for = "01000001";
  it.sale = true;
  it.ipi_in_icms_base = true;
  it.gross = c("100");
  it.item_sum = 200;
  it.doc_discount = c("20");
  it.doc_total = c("190");
  it.freight = c("10");
  it.tax1_rate = 18;
  it.tax1_redu = 10;
  it.tax2_rate = 10;
  it.ncm = "8471.30.12";
  return it;
}

TEST(AssessItem, ASaleSpreadsDiscountAndDifferenceAndTaxesEveryTax) {
  const AssessmentRow r = assess_item(sale_item(), kRates);
  EXPECT_DOUBLE_EQ(r.desconto_rateado, 10);
  EXPECT_EQ(r.valu_rateado, c("95"));  // 100 less half of the 10.00 the total lies below
  EXPECT_EQ(r.base_ipi, c("90"));
  EXPECT_EQ(r.valor_ipi, c("9"));
  EXPECT_EQ(r.isento_icms, c("9"));  // 90 net, 81 reduced base
  EXPECT_EQ(r.base_icms, c("100"));  // 81 + freight 10 + IPI 9
  EXPECT_EQ(r.valor_icms, c("18"));
  EXPECT_EQ(r.base_pis, c("90"));
  EXPECT_EQ(r.valor_pis, c("0.585"));
  EXPECT_EQ(r.valor_cofins, c("2.7"));
  EXPECT_EQ(r.valor_csll, c("1.026"));
  EXPECT_EQ(r.valor_irpj, c("1.14"));
  EXPECT_EQ(r.natureza, "D");
  EXPECT_EQ(r.tipo_nota, "SAÍDA");
  EXPECT_EQ(r.cust_fkey, "01000001");
  EXPECT_FALSE(r.dist_fkey);
}

struct ItemCase {
  const char* name;
  void (*change)(AssessmentItem&);
  void (*check)(const AssessmentRow&);
};

const ItemCase kItemCases[] = {
    {"ServiceItemBearsOnlyItsServiceTotalAndFederalTaxes",
     [](AssessmentItem& it) { it.tax3_rate = 5; },
     [](const AssessmentRow& r) {
       EXPECT_EQ(r.total_servico, c("100"));
       EXPECT_EQ(r.total_produto, Currency());
       EXPECT_EQ(r.base_icms + r.valor_icms + r.isento_icms, Currency());
       EXPECT_EQ(r.base_ipi + r.valor_ipi + r.isento_ipi, Currency());
       EXPECT_EQ(r.base_pis, c("90"));
     }},
    {"EntryWithoutCreditPutsTheWholeNetIntoExempt",
     [](AssessmentItem& it) {
       it.moty_tipo = "E";
       it.sale = false;
       it.purchase = true;
     },
     [](const AssessmentRow& r) {
       EXPECT_EQ(r.base_icms, Currency());
       EXPECT_EQ(r.isento_icms, c("90"));
       EXPECT_EQ(r.natureza, "C");
       EXPECT_EQ(r.tipo_nota, "ENTRADA");
       EXPECT_EQ(r.dist_fkey, "01000001");
       EXPECT_EQ(r.valor_pis + r.valor_csll, Currency());  // neither a sale nor a return
     }},
    {"EntryThatIsNoPurchaseIsAReturn",
     [](AssessmentItem& it) {
       it.moty_tipo = "E";
       it.sale = false;
       it.sales_return = true;
       it.icms_credit = true;
     },
     [](const AssessmentRow& r) {
       EXPECT_EQ(r.tipo_nota, "DEVOLUÇÃO");
       EXPECT_EQ(r.base_icms, c("100"));  // the credit taken: the IPI enters the base too
       EXPECT_EQ(r.valor_pis, c("0.585"));
     }},
    {"IncomingDocumentBelowItsItemSumKeepsTheGrossValue",
     [](AssessmentItem& it) { it.outgoing = false; },
     [](const AssessmentRow& r) { EXPECT_EQ(r.valu_rateado, c("100")); }},
    {"NoItemSumGivesNoShares", [](AssessmentItem& it) { it.item_sum = 0; },
     [](const AssessmentRow& r) {
       EXPECT_EQ(r.desconto_rateado, 0);
       EXPECT_EQ(r.valu_rateado, c("100"));
     }},
    {"ZeroRatedProductHasExemptPisAndCofins", [](AssessmentItem& it) { it.ncm = "1006.30.21"; },
     [](const AssessmentRow& r) {
       EXPECT_EQ(r.isento_pis, c("90"));
       EXPECT_EQ(r.isento_cofins, c("90"));
       EXPECT_EQ(r.base_pis + r.valor_pis + r.base_cofins, Currency());
     }},
    {"AnotherKindHasNoNatureNorCounterpart", [](AssessmentItem& it) { it.moty_tipo = "X"; },
     [](const AssessmentRow& r) {
       EXPECT_FALSE(r.natureza);
       EXPECT_FALSE(r.tipo_nota);
       EXPECT_FALSE(r.cust_fkey);
       EXPECT_FALSE(r.dist_fkey);
     }},
};

class AssessItemCases : public ::testing::TestWithParam<ItemCase> {};

TEST_P(AssessItemCases, Row) {
  AssessmentItem it = sale_item();
  GetParam().change(it);
  GetParam().check(assess_item(it, kRates));
}

INSTANTIATE_TEST_SUITE_P(Items, AssessItemCases, ::testing::ValuesIn(kItemCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZeroRatedNcm, PrefixesCountWhateverFollowsWholeCodesOnlyWhole) {
  const std::pair<const char*, bool> cases[] = {
      {"3101.00.00", true}, {"2501.00.19", true},    {"3808.91.99", true},  {"1006.30.21", true},
      {"300230", true},     {"07133319", true},      {"0713.33.19", true},  {"071333191", false},
      {"30029099", true},   {"3002.90.99.1", false}, {"8471.30.12", false}, {"", false},
  };
  for (const auto& [code, zero] : cases) EXPECT_EQ(zero_rated_ncm(code), zero) << code;
}

}  // namespace
}  // namespace exports::assessment
