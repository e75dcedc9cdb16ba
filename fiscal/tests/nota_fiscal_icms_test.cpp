// The ICMS stage of an outgoing document's calculation: which source gives each item its ICMS
// rate and base percentage, its situation codes and its substitution settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fiscal/tests/nota_fiscal_registers_fixture.h"

namespace fiscal::test {
namespace {

// A product fiscal history of a case: its use and its ICMS rate and base (null: none).
struct Hist {
  std::string uso;
  db::Value icms;
  db::Value base;
};

struct RateCase {
  const char* name;
  std::string destination = "RJ";
  // The movement type's own fiscal history, when the case has one.
  std::optional<Hist> moty_history;
  db::Value force_local = 0;
  bool nao_contribuinte = false;
  int venda = 0;  // moty_venda
  bool simples = false;
  std::string ex_rate, ex_base;  // the item's exception texts
  std::string origin;            // the item's origin code before the calculation
  std::vector<Hist> product_histories;
  std::string prod_cst_b;        // prod_trib_situ
  std::string prod_base = "90";  // prod_defa_tax1_base
  std::string rate, base;        // expected
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class IcmsRateTest : public NotaFiscalRegistersTest,
                     public ::testing::WithParamInterface<RateCase> {};

TEST_P(IcmsRateTest, ChoosesRateAndBaseBySourcePrecedence) {
  const RateCase& c = GetParam();
  product("P1", false, "84715010", "0", "17.999");
  product_columns("P1", {{"prod_defa_tax1_base", c.prod_base},
                         {"prod_trib_situ", c.prod_cst_b.empty() ? null() : c.prod_cst_b}});
  rate("SP", "RJ", "12");
  rate("SP", "RJ", "7", "0", "84715010");  // an NCM row does not decide the document's rate
  for (const Hist& h : c.product_histories)
    link("P1", history({{"hifs_icms", h.icms}, {"hifs_base_icms", h.base}}), h.uso);
  db::Value moty_hifs = null();
  if (c.moty_history)
    moty_hifs =
        history({{"hifs_icms", c.moty_history->icms}, {"hifs_base_icms", c.moty_history->base}});
  movement_type({{"moty_calc_icms", 1},
                 {"moty_force_icms_local", c.force_local},
                 {"moty_venda", c.venda},
                 {"moty_hifs_id", moty_hifs}});
  if (c.simples) conn().execute("UPDATE Site SET site_icms_simples = 1 WHERE site_code = '001'");

  ItemPtr item = add_item("P1");
  item->MOTY_Excecoes.sICMS_Aliquota = c.ex_rate;
  item->MOTY_Excecoes.sICMS_Base = c.ex_base;
  item->Situacao_Tributaria_A(c.origin);
  calculate(c.destination, {.nao_contribuinte = c.nao_contribuinte});

  EXPECT_EQ(item->ICMS_Aliquota().to_string(), c.rate);
  EXPECT_EQ(item->ICMS_BaseCalculo_Aliquota().to_string(), c.base);
}

const db::Value N = db::Value::null();

INSTANTIATE_TEST_SUITE_P(
    Sources, IcmsRateTest,
    ::testing::Values(
        RateCase{.name = "interstate_table_rate_and_full_base", .rate = "12", .base = "100"},
        RateCase{.name = "within_state_product_defaults_cut_to_two_decimals",
                 .destination = "SP",
                 .rate = "17.99",
                 .base = "90"},
        RateCase{.name = "exception_texts_with_comma",
                 .ex_rate = "5,5",
                 .ex_base = "80,129",
                 .rate = "5.5",
                 .base = "80.12"},
        RateCase{.name = "imported_origin_takes_four_percent",
                 .origin = "2",
                 .rate = "4",
                 .base = "100"},
        RateCase{.name = "destination_history_beats_four_percent",
                 .origin = "2",
                 .product_histories = {{"RJ", 15, 70}},
                 .rate = "15",
                 .base = "70"},
        RateCase{.name = "moty_history_without_rate_skips_product_histories_for_rate_only",
                 .moty_history = Hist{"", N, N},
                 .origin = "2",
                 .product_histories = {{"RJ", 15, 70}},
                 .rate = "4",
                 .base = "70"},
        RateCase{.name = "moty_history_zero_rate_beats_exception",
                 .moty_history = Hist{"", 0, 50},
                 .ex_rate = "7",
                 .ex_base = "60",
                 .rate = "0",
                 .base = "50"},
        RateCase{.name = "blank_destination_history_falls_to_outside_state_row",
                 .product_histories = {{"RJ", N, N}, {"F", 9, 60}},
                 .rate = "9",
                 .base = "60"},
        RateCase{.name = "within_state_reads_only_inside_and_always_rows",
                 .destination = "SP",
                 .product_histories = {{"F", 9, 60}, {"SP", 11, 65}, {"D", 8, 55}},
                 .rate = "8",
                 .base = "55"},
        RateCase{.name = "non_contributor_takes_product_rate_on_interstate_sale",
                 .nao_contribuinte = true,
                 .product_histories = {{"RJ", 15, 70}},
                 .rate = "17.99",
                 .base = "90"},
        // The shared DIFAL of a sale treats the buyer as a contributor from then on.
        RateCase{.name = "non_contributor_with_shared_difal_takes_standard_path",
                 .nao_contribuinte = true,
                 .venda = 1,
                 .rate = "12",
                 .base = "100"},
        RateCase{.name = "local_path_takes_exception",
                 .nao_contribuinte = true,
                 .ex_rate = "7",
                 .ex_base = "50",
                 .rate = "7",
                 .base = "50"},
        RateCase{.name = "empty_force_local_switch_is_local_path",
                 .force_local = N,
                 .rate = "17.99",
                 .base = "90"},
        RateCase{.name = "simples_issuer_interstate_without_registers",
                 .simples = true,
                 .rate = "0",
                 .base = "0"},
        RateCase{.name = "simples_issuer_origin_eight",
                 .simples = true,
                 .origin = "8",
                 .rate = "4",
                 .base = "0"},
        RateCase{.name = "cst_51_over_full_base_keeps_rate",
                 .destination = "SP",
                 .prod_cst_b = "51",
                 .prod_base = "100",
                 .rate = "17.99",
                 .base = "100"},
        RateCase{.name = "cst_51_over_reduced_base_keeps_rate",
                 .destination = "SP",
                 .prod_cst_b = "51",
                 .prod_base = "99.99",
                 .rate = "17.99",
                 .base = "99.99"},
        RateCase{.name = "cst_51_on_local_path_keeps_rate",
                 .destination = "SP",
                 .force_local = 1,
                 .prod_cst_b = "51",
                 .prod_base = "100",
                 .rate = "17.99",
                 .base = "100"}),
    [](const auto& info) { return std::string(info.param.name); });

// The codes follow the states as stored, the rate upper-cases the destination first: "sp"
// from SP is within the state for the rate and interstate for the codes.
TEST_F(NotaFiscalRegistersTest, CodesComeFromHistoriesWithTheirOwnInterstateTest) {
  product("P1", false, "", "0", "18");
  product_columns("P1",
                  {{"prod_trib_situ_a", "0"}, {"prod_trib_situ", "00"}, {"prod_cson_fkey", "102"}});
  link("P1", history({{"hifs_trib_situ_b", "20"}}), "D");
  link("P1", history({{"hifs_trib_situ_b", "10"}, {"hifs_cson_fkey", "201"}}), "F");
  movement_type({{"moty_calc_icms", 1}});
  ItemPtr kept = add_item("P1");
  kept->Situacao_Tributaria_A("1");
  ItemPtr exception = add_item("P1");
  exception->MOTY_Excecoes.sCSOSN = " 900";
  calculate("sp");

  EXPECT_EQ(kept->ICMS_Aliquota().to_string(), "18");
  EXPECT_EQ(kept->Situacao_Tributaria_A(), "1");  // nothing gives one: the caller's stays
  EXPECT_EQ(kept->Situacao_Tributaria_B(), "10");
  EXPECT_EQ(kept->CSOSN(), "201");
  EXPECT_EQ(exception->Situacao_Tributaria_A(), "0");  // blank: the product's
  EXPECT_EQ(exception->CSOSN(), " 900");               // the exception's text as written
}

TEST_F(NotaFiscalRegistersTest, MovementTypeHistoryCodeBeatsExceptionsUnlessNull) {
  product("P1");
  product_columns("P1", {{"prod_cson_fkey", "102"}});
  link("P1", history({{"hifs_cson_fkey", "300"}}), "S");
  const long h = history({{"hifs_trib_situ_b", "00"}, {"hifs_trib_situ_a", ""}});
  movement_type({{"moty_calc_icms", 1}, {"moty_hifs_id", h}});
  ItemPtr with_exception = add_item("P1");
  with_exception->Situacao_Tributaria_A("2");
  with_exception->MOTY_Excecoes.sCST_B = "40";
  with_exception->MOTY_Excecoes.sCSOSN = "500";
  ItemPtr plain = add_item("P1");
  calculate("SP");

  EXPECT_EQ(with_exception->Situacao_Tributaria_B(), "00");
  EXPECT_EQ(with_exception->Situacao_Tributaria_A(), "");  // a stored blank counts
  EXPECT_EQ(with_exception->CSOSN(), "500");               // NULL in the history: next source
  EXPECT_EQ(plain->CSOSN(), "300");                        // then the product's histories
}

TEST_F(NotaFiscalRegistersTest, ServiceItemGetsFixedIcmsWhateverTheRegistersSay) {
  product("S1", true);
  product_columns("S1", {{"prod_perc_iva", "40"}});
  const long h = history({{"hifs_icms", 18}, {"hifs_trib_situ_b", "00"}});
  movement_type({{"moty_calc_icms", 1}, {"moty_hifs_id", h}});
  ItemPtr item = add_item("S1");
  item->MOTY_Excecoes.sICMS_Aliquota = "12";
  item->MOTY_Excecoes.sCST_B = "10";
  calculate("RJ");

  EXPECT_EQ(item->ICMS_Aliquota().to_string(), "0");
  EXPECT_EQ(item->ICMS_BaseCalculo_Aliquota().to_string(), "0");
  EXPECT_EQ(item->Situacao_Tributaria_A(), "0");
  EXPECT_EQ(item->Situacao_Tributaria_B(), "41");
  EXPECT_EQ(item->CSOSN(), "400");
}

// Items as a caller fills them before a calculation that must leave their ICMS alone.
class IcmsKeptTest : public NotaFiscalRegistersTest {
 protected:
  ItemPtr caller_item(int calc_subst_trib = 1) {
    product("P1", false, "", "0", "18");
    product_columns("P1", {{"prod_perc_iva", "40"}, {"prod_trib_situ", "00"}});
    movement_type({{"moty_calc_icms", 1}, {"moty_calc_subst_trib", calc_subst_trib}});
    ItemPtr item = add_item("P1");
    item->ICMS_Aliquota(money("7"));
    item->ICMS_BaseCalculo_Aliquota(money("80"));
    item->Situacao_Tributaria_A("1");
    item->Situacao_Tributaria_B("20");
    item->CSOSN("101");
    item->Calcular_ICMS_ST_Padrao(true);
    item->IVA_Aliquota(money("10"));
    return item;
  }
  void expect_caller_icms(Cls_NotaFiscal_Item& item) {
    EXPECT_EQ(item.ICMS_Aliquota().to_string(), "7");
    EXPECT_EQ(item.ICMS_BaseCalculo_Aliquota().to_string(), "80");
    EXPECT_EQ(item.Situacao_Tributaria_A(), "1");
    EXPECT_EQ(item.Situacao_Tributaria_B(), "20");
    EXPECT_EQ(item.CSOSN(), "101");
  }
};

TEST_F(IcmsKeptTest, AbroadInAnyCaseKeepsEverythingIncludingSubstitution) {
  ItemPtr item = caller_item();
  calculate("ex");
  expect_caller_icms(*item);
  EXPECT_EQ(item->IVA_Aliquota().to_string(), "10");
}

TEST_F(IcmsKeptTest, WithoutReadjustingKeepsRatesAndCodesButChoosesSubstitution) {
  ItemPtr item = caller_item();
  calculate("SP", {.reajustar_icms = false});
  expect_caller_icms(*item);
  EXPECT_EQ(item->IVA_Aliquota().to_string(), "40");
}

TEST_F(IcmsKeptTest, WithoutSubstitutionOnTheMovementTypeKeepsTheCallersSettings) {
  ItemPtr item = caller_item(0);
  calculate("SP");
  EXPECT_EQ(item->ICMS_Aliquota().to_string(), "18");  // rates are still chosen
  EXPECT_EQ(item->IVA_Aliquota().to_string(), "10");
}

// Substitution settings: each item of one document shows one source.
TEST_F(NotaFiscalRegistersTest, SubstitutionSettingsWithoutMovementTypeHistory) {
  rate("SP", "RJ", "12");
  rate("RJ", "RJ", "20");
  for (const char* p : {"IVA", "DEST", "ONLY_D", "EXC"}) {
    product(p, false, "", "0", "18");
    product_columns(p, {{"prod_perc_iva", "40.129"}, {"prod_defa_tax1_base", "100"}});
  }
  // A destination row switches the standard mode off and the differential on; its IVA of 0
  // keeps the product's.
  link("DEST",
       history({{"hifs_icms_st_padrao", 0},
                {"hifs_icms_st_diferencial", 1},
                {"hifs_iva", 0},
                {"hifs_icms", 12}}),
       "RJ");
  link("ONLY_D", history({{"hifs_icms_st_padrao", 0}, {"hifs_iva", 90}}), "D");
  movement_type({{"moty_calc_icms", 1}, {"moty_calc_subst_trib", 1}});
  ItemPtr iva = add_item("IVA");
  ItemPtr dest = add_item("DEST");
  ItemPtr only_d = add_item("ONLY_D");
  ItemPtr exc = add_item("EXC");
  exc->Foi_Aplicada_Excecao_Em_Moty(true);  // as the exception map leaves it
  exc->Calcular_ICMS_ST_Padrao(true);
  exc->IVA_Aliquota(money("25"));
  calculate("RJ");

  // Standard mode with the product's IVA cut to 40.12, adjusted to the rates 12 and 20
  // (54.13 %).
  EXPECT_EQ(iva->IVA_Aliquota().to_string(), "40.12");
  EXPECT_EQ(iva->ICMS_Valor_Base_Subst_Tributaria().to_string(), "154.13");
  // Differential: base 100, value 20 % - 12 %.
  EXPECT_EQ(dest->ICMS_Valor_Base_Subst_Tributaria().to_string(), "100");
  EXPECT_EQ(dest->ICMS_Valor_Subst_Tributaria().to_string(), "8");
  // The 'D' row is not asked on an interstate sale.
  EXPECT_EQ(only_d->IVA_Aliquota().to_string(), "40.12");
  EXPECT_EQ(exc->IVA_Aliquota().to_string(), "25");
}

// With a history on the movement type its switches decide and a NULL IVA there takes the
// product's margin exactly.
TEST_F(NotaFiscalRegistersTest, SubstitutionSettingsFromMovementTypeHistory) {
  product("P1", false, "", "0", "18");
  product_columns("P1", {{"prod_perc_iva", "35.125"}, {"prod_defa_tax1_base", "100"}});
  link("P1", history({{"hifs_iva", 90}, {"hifs_icms_st_padrao", 1}}), "S");
  const long h = history({{"hifs_icms_st_padrao", 1}, {"hifs_icms_st_base_icms", "50"}});
  movement_type({{"moty_calc_icms", 1}, {"moty_calc_subst_trib", 1}, {"moty_hifs_id", h}});
  ItemPtr item = add_item("P1");
  calculate("SP");

  EXPECT_EQ(item->IVA_Aliquota().to_string(), "35.125");
  // Within the state: (100 reduced to 50 %) x 1.35125 = 67.5625, to the cent 67.56.
  EXPECT_EQ(item->ICMS_Valor_Base_Subst_Tributaria().to_string(), "67.56");
}

}  // namespace
}  // namespace fiscal::test
