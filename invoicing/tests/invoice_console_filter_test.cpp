#include <gtest/gtest.h>

#include <functional>

#include "invoicing/console/console_filter.h"

namespace invoicing::console {
namespace {

struct FilterCase {
  const char* name;
  std::function<void(FilterPanel&)> set;
  std::string text;
  std::vector<std::string> params;
};

std::vector<std::string> texts(const std::vector<db::Value>& params) {
  std::vector<std::string> out;
  for (const db::Value& v : params) out.push_back(v.text_or_empty());
  return out;
}

class FilterConditionsTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterConditionsTest, BuildsTheConditionWithItsValuesBound) {
  FilterPanel p;
  GetParam().set(p);
  const Conditions c = Montar_Filtro(p);
  EXPECT_EQ(c.text(), GetParam().text);
  EXPECT_EQ(texts(c.params), GetParam().params);
}

const std::string kAny = "ANY(string_to_array(?, chr(31))::citext[])";

INSTANTIATE_TEST_SUITE_P(
    Panel, FilterConditionsTest,
    ::testing::Values(
        FilterCase{"NothingChosen", [](FilterPanel&) {}, "", {}},
        FilterCase{"OneBranchListedGivesNoCondition",
                   [](FilterPanel& p) {
                     p.branch_position = 1;
                     p.branch_count = 2;
                     p.branch = "001";
                   },
                   "",
                   {}},
        FilterCase{"BranchOfSeveral",
                   [](FilterPanel& p) {
                     p.branch_position = 2;
                     p.branch_count = 3;
                     p.branch = "002       ";
                   },
                   "fiou_site = ?",
                   {"002"}},
        FilterCase{"StatusDigitOnly",
                   [](FilterPanel& p) { p.status_text = "4 - IMPRESSA OU AUTORIZADA"; },
                   "fiou_stat = ?",
                   {"4"}},
        FilterCase{"AllStatuses", [](FilterPanel& p) { p.status_text = "<TODOS>"; }, "", {}},
        FilterCase{"WithoutPaymentPlan",
                   [](FilterPanel& p) { p.terms_position = 1; },
                   "fiou_tall_fkey IS NULL",
                   {}},
        FilterCase{"SuppliersAsOneList",
                   [](FilterPanel& p) {
                     p.addressees_are_suppliers = true;
                     p.addressees = {"01A", "01B", "01C'"};
                   },
                   "fiou_dist_fkey = " + kAny,
                   {"01A\x1f"
                    "01B\x1f"
                    "01C'"}},
        FilterCase{"RestrictionWinsOverChosenSellers",
                   [](FilterPanel& p) {
                     p.seller_restriction = {"S1", "S2"};
                     p.sellers = {"S9"};
                   },
                   "(fiou_sell_fkey = " + kAny + " OR fiou_sell2_fkey = " + kAny + ")",
                   {"S1\x1fS2", "S1\x1fS2"}},
        FilterCase{"SellersOfTheCustomerRegister",
                   [](FilterPanel& p) {
                     p.sellers = {"S9"};
                     p.sellers_by_register = true;
                   },
                   "(cust_sell_fkey = " + kAny + " OR cust_sell2_fkey = " + kAny + ")",
                   {"S9", "S9"}},
        FilterCase{"NoteNumberZeroFilled",
                   [](FilterPanel& p) { p.note_number = " 123"; },
                   "fiou_docu_numb = ?",
                   {"0000000123"}},
        FilterCase{"SalesAndReturns",
                   [](FilterPanel& p) { p.movement_position = 3; },
                   "(moty_devo = 1 OR moty_venda = 1) AND moty_gera_nota = 1",
                   {}},
        FilterCase{"ProductOnTheDocumentList",
                   [](FilterPanel& p) { p.product = "P1"; },
                   "EXISTS (SELECT 1 FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey ="
                   " Fiou.fiou_pkey AND fiot_prod_fkey = ?)",
                   {"P1"}},
        FilterCase{"ProductOnTheItemList",
                   [](FilterPanel& p) {
                     p.product = "P1";
                     p.page = ConsolePage::Analyses;
                   },
                   "fiot_prod_fkey = ?",
                   {"P1"}},
        FilterCase{"ChosenCfopOutweighsTheInvoicingBox",
                   [](FilterPanel& p) {
                     p.cfop = "5102";
                     p.invoicing_cfops = true;
                     p.page = ConsolePage::Items;
                   },
                   "fiot_clas_fkey = ?",
                   {"5102"}},
        FilterCase{"NoCfopOnTheAnalyses",
                   [](FilterPanel& p) {
                     p.cfop = "5102";
                     p.unit_position = 1;
                     p.unit = "UN";
                     p.product_type_position = 1;
                     p.page = ConsolePage::Analyses;
                   },
                   "",
                   {}},
        FilterCase{"DescriptionBeginsWithTheTypedText",
                   [](FilterPanel& p) {
                     p.partial_description = " Para ";
                     p.page = ConsolePage::Items;
                   },
                   "fiot_prod_desc LIKE ? ESCAPE ''",
                   {"Para%"}},
        FilterCase{"ExWorksOnly",
                   [](FilterPanel& p) { p.ex_works = ExWorks::Only; },
                   "fiex_cust_retira = 1",
                   {}},
        FilterCase{"ConditionsInTheirOrder",
                   [](FilterPanel& p) {
                     p.state_position = 3;
                     p.state = "SP";
                     p.series_position = 1;
                     p.series = "1";
                     p.movement_position = 1;
                   },
                   "fiou_seri = ? AND moty_venda = 1 AND moty_gera_nota = 1 AND fiou_deli_stat = ?",
                   {"1", "SP"}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST(FilterOptionsTest, CallersLeaveOutWhatTheyStateThemselves) {
  FilterPanel p;
  p.period_start = vb::DateTime::from_parts(2024, 3, 1);
  p.period_end = vb::DateTime::from_parts(2024, 3, 31);
  p.movement_position = 1;
  p.makers = {"F1", "F2"};
  p.page = ConsolePage::Items;
  const Conditions all = Montar_Filtro(p);
  EXPECT_EQ(all.text(),
            "(fiou_date >= ? AND fiou_date < ?) AND moty_venda = 1 AND moty_gera_nota"
            " = 1 AND fiot_prod_fact_fkey = " +
                kAny);
  // The last day is whole: the bound is the start of the day after.
  EXPECT_EQ(all.params[1].to_date(), vb::DateTime::from_parts(2024, 4, 1));
  const Conditions none = Montar_Filtro(
      p, {.skip_period = true, .skip_movement = true, .item_level = false, .skip_makers = true});
  EXPECT_TRUE(none.empty());
  // A start without an end selects the start's own day.
  p.period_end.reset();
  EXPECT_EQ(Montar_Filtro(p).params[1].to_date(), vb::DateTime::from_parts(2024, 3, 2));
}

TEST(FilterTextTest, RestrictionLiteralsAndPlaceholders) {
  EXPECT_EQ(seller_restriction_keys("'01001', '01''02',''"),
            (std::vector<std::string>{"01001", "01'02", ""}));
  EXPECT_EQ(numbered_statement("a = ? AND b = '??' AND c IN (?, ?)"),
            "a = $1 AND b = '??' AND c IN ($2, $3)");
}

}  // namespace
}  // namespace invoicing::console
