// The stages after ICMS in an outgoing document's calculation: the ICMS codes of a movement type
// that does not calculate ICMS, IPI, the ISS switch, PIS and COFINS.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fiscal/tests/nota_fiscal_registers_fixture.h"

namespace fiscal::test {
namespace {

// Here a NULL moty_calc_icms counts as off, so the 18 and 100 set by the caller become 0. The
// codes are still resolved, each on its own: the movement type's code comes first, then the
// product's histories, then the product's columns.
TEST_F(NotaFiscalRegistersTest, WithoutIcmsCodesComeFromRegistersWithMovementTypeStep) {
  product("P1");
  product("S1", true);
  // Both products get the same codes and only P1 gets a history, so the differing CSOSN of the two
  // items comes from that history alone.
  for (const char* p : {"P1", "S1"})
    product_columns(p, {{"prod_trib_situ_a", "0"}, {"prod_cson_fkey", "102"}});
  link("P1", history({{"hifs_trib_situ_b", "20"}, {"hifs_cson_fkey", "300"}}), "S");
  // The padded 41 is expected back trimmed, and it beats the 20 of the linked history. The empty
  // CSOSN gives nothing, so that code is looked for in the next source.
  movement_type({{"moty_calc_icms", null()}, {"moty_sitr_fkey", " 41 "}, {"moty_cson_fkey", ""}});
  ItemPtr goods = add_item("P1");
  goods->ICMS_Aliquota(money("18"));
  goods->ICMS_BaseCalculo_Aliquota(money("100"));
  ItemPtr service = add_item("S1");
  calculate("SP");

  EXPECT_EQ(goods->ICMS_Aliquota().to_string(), "0");
  EXPECT_EQ(goods->ICMS_BaseCalculo_Aliquota().to_string(), "0");
  EXPECT_EQ(goods->Situacao_Tributaria_A(), "0");
  EXPECT_EQ(goods->Situacao_Tributaria_B(), "41");  // the movement type's, before histories
  EXPECT_EQ(goods->CSOSN(), "300");                 // a blank one passes on
  // A service is resolved like goods here: no fixed "41" / "400".
  EXPECT_EQ(service->Situacao_Tributaria_B(), "41");
  // S1 has no history linked, so the search ends at the product's 102.
  EXPECT_EQ(service->CSOSN(), "102");
}

// The cases below fill the fields by position, so their order matters. calc_ipi, csti and spcei go
// to the movement type, ex_rate to the item's exception, and the last three are the expected
// results.
struct IpiCase {
  const char* name;
  db::Value calc_ipi;
  std::string csti, spcei;
  std::optional<std::string> history_cst;  // a movement type history (NULL IPI rate)
  std::string ex_rate;
  std::string rate, cst, cenq;
};

// GoogleTest finds this overload by its parameter type and shows the case's name in place of a raw
// dump of the struct.
void PrintTo(const IpiCase& c, std::ostream* os) { *os << c.name; }

class IpiTest : public NotaFiscalRegistersTest, public ::testing::WithParamInterface<IpiCase> {};

// Each source holds a different value, so the result tells which one was used: for the rate, 10 is
// the product column, 7.259 the product's history and ex_rate the exception.
TEST_P(IpiTest, RateAndCodes) {
  const IpiCase& c = GetParam();
  product("P1");
  product_columns("P1",
                  {{"prod_defa_tax2", "10"}, {"prod_csti_fkey", "50"}, {"prod_spcei_id", " 999 "}});
  link("P1", history({{"hifs_csti_fkey", "52"}, {"hifs_aliquota_ipi", "7.259"}}), "S");
  db::Value hifs = null();
  // Only the code is set, so the history's IPI rate stays NULL. That still shuts out the exception
  // and the product's histories: in the last case the rate is the column's 10, neither 5 nor 7.25.
  if (c.history_cst) hifs = history({{"hifs_csti_fkey", *c.history_cst}});
  movement_type({{"moty_calc_ipi", c.calc_ipi},
                 {"moty_csti_fkey", c.csti},
                 {"moty_spcei_id", c.spcei},
                 {"moty_hifs_id", hifs}});
  ItemPtr item = add_item("P1");
  item->MOTY_Excecoes.sIPI_Aliquota = c.ex_rate;
  calculate("SP");

  EXPECT_EQ(item->IPI_Aliquota().to_string(), c.rate);
  EXPECT_EQ(item->CST_IPI(), c.cst);
  EXPECT_EQ(item->CENQ_IPI(), c.cenq);
}

// With the switch off the rate is 0 even with an exception of 5, and a blank movement type code
// stays blank although product and history have one. The framework code is the movement type's 301
// when off, with the product's 999 as fallback, but 999 when on. The history's 7.259 is cut to
// 7.25, where rounding would give 7.26.
INSTANTIATE_TEST_SUITE_P(
    Sources, IpiTest,
    ::testing::Values(
        IpiCase{
            "off_without_movement_type_code_leaves_no_code", 0, "", "301", {}, "5", "0", "", "301"},
        IpiCase{"off_framework_falls_back_to_product", 0, " 53 ", "", {}, "", "0", "53", "999"},
        IpiCase{"on_uses_product_framework_and_exception_rate",
                1,
                "",
                "301",
                {},
                "5,5",
                "5.5",
                "52",
                "999"},
        IpiCase{"null_switch_is_on", db::Value::null(), "", "", {}, "", "7.25", "52", "999"},
        IpiCase{"history_without_rate_takes_product_column", 1, "", "", "51", "5", "10", "51",
                "999"}),
    [](const auto& info) { return std::string(info.param.name); });

// The IPI is 10 % of 100, and the ICMS base is expected to be 100 + 10 = 110.
TEST_F(NotaFiscalRegistersTest, IpiEntersIcmsBaseWhenTheMovementTypeSaysSo) {
  product("P1", false, "", "0", "18");
  product_columns("P1", {{"prod_defa_tax2", "10"}});
  movement_type({{"moty_calc_icms", 1}, {"moty_calc_ipi", 1}, {"moty_ipi_base_icms", 1}});
  ItemPtr item = add_item("P1");
  calculate("SP");
  EXPECT_EQ(item->IPI_Valor().to_string(), "10");
  EXPECT_EQ(item->ICMS_Valor_Base().to_string(), "110");
}

// Only a switch that holds false zeroes the rate: NULL counts as on.
TEST_F(NotaFiscalRegistersTest, AFalseIssSwitchZeroesTheIssRate) {
  product("S1", true);
  for (db::Value calc_iss : {db::Value(0), db::Value(1), null()}) {
    const bool on = calc_iss.is_null() || calc_iss.to_long() != 0;
    SCOPED_TRACE(calc_iss.text_or_empty());
    // The row is replaced on each turn under the same key, so only the switch value of this turn
    // is in force.
    conn().execute("DELETE FROM Moviment_Type WHERE moty_pkey = 'MT'");
    movement_type({{"moty_calc_iss", calc_iss}});
    // A new document and item on each turn start again from a rate of 5. The first turn zeroes the
    // rate, and a reused item would carry that 0 into the turns that expect 5.
    Cls_NotaFiscal fresh;
    auto item = std::make_shared<Cls_NotaFiscal_Item>(fresh.Item_Document());
    item->Prod_Pkey("S1");
    item->ISS_Aliquota(money("5"));
    fresh.Add_Item(item);
    fresh.Moty_Pkey("MT");
    fresh.CalculateBuffer(true, false, "", vb::Currency(), true, "001");
    EXPECT_EQ(item->ISS_Aliquota().to_string(), on ? "5" : "0");
  }
}

// PIS and COFINS have separate switches. The movement type's COFINS code is not a field because
// the test fixes it at 70.
struct PisCase {
  const char* name;
  db::Value calc_pis, calc_cofins;
  std::string cstp;                        // moty_cstp_fkey
  std::optional<std::string> history_cst;  // a movement type history's PIS code
  std::string ex_rate;                     // the exception's PIS rate
  std::string pis_rate, pis_cst, cofins_rate, cofins_cst;
};

void PrintTo(const PisCase& c, std::ostream* os) { *os << c.name; }

class PisCofinsTest : public NotaFiscalRegistersTest,
                      public ::testing::WithParamInterface<PisCase> {};

TEST_P(PisCofinsTest, RatesAndCodes) {
  const PisCase& c = GetParam();
  product("P1", false, "", "7.6");
  // The product's COFINS code 02 differs from the movement type's 70, so cofins_cst shows the
  // source: 70 while the switch is off, 02 once it is on.
  product_columns("P1", {{"prod_cstp_fkey", "01"}, {"prod_cstc_fkey", "02"}});
  db::Value hifs = null();
  if (c.history_cst) hifs = history({{"hifs_cstp_fkey", *c.history_cst}});
  movement_type({{"moty_calc_pis", c.calc_pis},
                 {"moty_calc_cofins", c.calc_cofins},
                 {"moty_cstp_fkey", c.cstp},
                 {"moty_cstc_fkey", "70"},
                 {"moty_hifs_id", hifs}});
  ItemPtr item = add_item("P1");
  item->MOTY_Excecoes.sPIS_Aliquota = c.ex_rate;
  calculate("SP");

  EXPECT_EQ(item->PIS_Aliquota().to_string(), c.pis_rate);
  EXPECT_EQ(item->CST_PIS(), c.pis_cst);
  EXPECT_EQ(item->COFINS_Aliquota().to_string(), c.cofins_rate);
  EXPECT_EQ(item->CST_COFINS(), c.cofins_cst);
}

// With PIS off the rate is 0 and the code is taken from the movement type's history (49), then the
// movement type (70), then the product (01). The exception text 0,65 is read with a decimal comma,
// and COFINS stays at 0 in that case because its own switch is off.
INSTANTIATE_TEST_SUITE_P(
    Sources, PisCofinsTest,
    ::testing::Values(
        PisCase{"off_history_code_replaces_movement_type_code", 0, 0, "70", "49", "", "0", "49",
                "0", "70"},
        PisCase{"off_movement_type_code_stands_alone", 0, 0, "70", {}, "", "0", "70", "0", "70"},
        PisCase{"off_without_any_code_takes_product", 0, 0, "", {}, "", "0", "01", "0", "70"},
        PisCase{"on_exception_rate_with_comma", 1, 0, "", {}, "0,65", "0.65", "01", "0", "70"},
        PisCase{"null_switches_are_on",
                db::Value::null(),
                db::Value::null(),
                "",
                {},
                "",
                "1.65",
                "01",
                "7.6",
                "02"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both switches are off and the movement type carries a PIS code, which would otherwise give rates
// of 0 and the code 70. With reajustar_pis_cofins false none of this reaches the item.
TEST_F(NotaFiscalRegistersTest, WithoutReadjustingPisCofinsItemsKeepTheirs) {
  product("P1");
  movement_type({{"moty_calc_pis", 0}, {"moty_calc_cofins", 0}, {"moty_cstp_fkey", "70"}});
  ItemPtr item = add_item("P1");
  item->PIS_Aliquota(money("1.65"));
  item->CST_PIS("01");
  item->COFINS_Aliquota(money("7.6"));
  item->CST_COFINS("01");
  calculate("SP", {.reajustar_pis_cofins = false});
  EXPECT_EQ(item->PIS_Aliquota().to_string(), "1.65");
  EXPECT_EQ(item->CST_PIS(), "01");
  EXPECT_EQ(item->COFINS_Aliquota().to_string(), "7.6");
  EXPECT_EQ(item->CST_COFINS(), "01");
}

}  // namespace
}  // namespace fiscal::test
