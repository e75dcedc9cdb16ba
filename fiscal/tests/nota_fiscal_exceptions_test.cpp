// The exception map: which of a movement type's exceptions an item takes, and what its fiscal
// history gives the item.
#include "fiscal/invoice_model/nota_fiscal_exceptions.h"

#include <gtest/gtest.h>

#include <optional>

#include "fiscal/tests/nota_fiscal_fixture.h"

namespace fiscal::test {
namespace {

// Each test writes movement type, history and exception rows to the database, builds a document
// with the fixture and calculates it. It then reads from the first item's MOTY_Excecoes which
// history was taken and what that history gave. Because the history's text comes back as
// sHistorico, an expected winner can be named by its text alone. The last two tests skip the
// calculation: one applies a history struct straight to an item, the other checks how rates are
// turned into text.
struct Exc {
  std::string uf;
  Columns columns;
  std::string desc;  // the history's text, which names the exception in the expectations
};

// Cases are initialised by position, so one that changes a late member must spell out those before
// it: the forced local case repeats "001", "SP" and false only to reach its final true.
struct Case {
  const char* name;
  std::vector<Exc> exceptions;
  std::string winner;  // "" when no exception applies
  std::string site = "001";
  std::string destination = "SP";
  bool non_contributor = false;
  bool force_local = false;
};

class NotaFiscalExceptions : public NotaFiscalTest {
 protected:
  // Site 002 lies in MG, so a sale from it to the default destination SP crosses a state border,
  // while site 001 sells within SP. The base set-up runs first because it creates the default
  // movement type.
  void SetUp() override {
    NotaFiscalTest::SetUp();
    site("002", "MG");
    customer("01000001");
    product_with("P1", "84713012", {{"prod_perc_iva", "35"}});
  }
};

TEST_F(NotaFiscalExceptions, MostSpecificFittingExceptionWins) {
  const std::vector<Case> cases = {
      {"state code beats F with NCM",
       {{"F", {{"mtex_ncm", "84713012"}}, "F NCM"}, {"SP", {}, "SP"}},
       "SP",
       "002"},
      {"intrastate never takes F", {{"F", {}, "F"}}, ""},
      {"intrastate takes D", {{"F", {}, "F"}, {"D", {}, "D"}}, "D"},
      {"issuer's own state beats S", {{"S", {}, "S"}, {"SP", {}, "SP"}}, "SP"},
      {"NCM beats none", {{"S", {}, "S"}, {"S", {{"mtex_ncm", "84713012"}}, "NCM"}}, "NCM"},
      {"origin beats none",
       {{"S", {{"mtex_origem", "0"}}, "ORIGEM"},
        {"S", {}, "S"},
        {"S", {{"mtex_origem", "1"}}, "O1"}},
       "ORIGEM"},
      {"NCM with dots never fits", {{"S", {{"mtex_ncm", "8471.30.12"}}, "DOTS"}}, ""},
      {"NCM prefix never fits", {{"S", {{"mtex_ncm", "8471"}}, "PREFIX"}}, ""},
      {"not manufactured never takes pf S", {{"S", {{"mtex_pf", "S"}}, "PF"}}, ""},
      {"not simples never takes sn S", {{"S", {{"mtex_sn", "S"}}, "SN"}}, ""},
      {"contributor does not take cf S", {{"S", {{"mtex_cf", "S"}}, "CF"}}, ""},
      {"non-contributor takes cf S", {{"S", {{"mtex_cf", "S"}}, "CF"}}, "CF", "001", "SP", true},
      {"forced local ICMS takes cf S",
       {{"S", {{"mtex_cf", "S"}}, "CF"}},
       "CF",
       "001",
       "SP",
       false,
       true},
      {"another site's exception is ignored",
       {{"S", {{"mtex_filial", "002"}}, "002"}, {"S", {{"mtex_filial", ""}}, "ALL"}},
       "ALL"},
      {"an empty condition is never admitted", {{"S", {{"mtex_sn", "NULL"}}, "NOSN"}}, ""},
      {"a missing history never applies",
       {{"SP", {{"mtex_hifs_id", "999999"}}, "GONE"}, {"S", {}, "S"}},
       "S"},
  };
  for (const Case& c : cases) {
    // The case's index makes the key ("01X0", "01X1" and so on). Rows of earlier cases stay in the
    // database, so a shared movement type would let their exceptions compete in later cases.
    const std::string moty = "01X" + std::to_string(&c - cases.data());
    movement_type(moty,
                  {{"moty_venda", "1"}, {"moty_force_icms_local", c.force_local ? "1" : "0"}});
    // The history is inserted first because the exception needs its id. The case's columns are
    // written afterwards and can override that id, which is how the missing history case ends up
    // pointing at 999999.
    for (const Exc& e : c.exceptions) exception(history(e.desc), e.uf, e.columns, moty);
    auto doc = document({{"P1"}}, c.destination, moty);
    calculate(*doc, c.site, "01000001", c.non_contributor);
    EXPECT_EQ(items[0]->MOTY_Excecoes.sHistorico, c.winner) << c.name;
    EXPECT_EQ(items[0]->Foi_Aplicada_Excecao_Em_Moty(), !c.winner.empty()) << c.name;
    // Without a winner the key must be empty too, so that an item cannot point at a history that
    // was not applied.
    if (c.winner.empty()) EXPECT_EQ(items[0]->MOTY_Excecoes.sHifs_Pkey, "") << c.name;
  }
}

// A customer's regime its caller already read decides as the calculation's own read does, one
// statement fewer; a regime given for another key, or for no customer, is not taken for it.
TEST_F(NotaFiscalExceptions, RegimeHandedOverDecidesForItsOwnKeyOnly) {
  // This is the only exception of the default movement type and it demands Simples, so "SN" as the
  // winner shows that the customer was treated as Simples and an empty winner that it was not.
  exception(history("SN"), "S", {{"mtex_sn", "S"}});
  struct Given {
    std::string key;
    bool found, simples;
  };
  struct RegimeCase {
    const char* name;
    const char* stored_simples;
    std::optional<Given> given;
    std::string winner;
  } cases[] = {
      {"read from the register", "1", std::nullopt, "SN"},
      {"handed over, not read", "0", Given{"01000001", true, true}, "SN"},
      {"handed over without Simples", "1", Given{"01000001", true, false}, ""},
      {"for another key: read", "1", Given{"01000002", true, false}, "SN"},
      {"no such customer: no regime", "1", Given{"01000001", false, true}, ""},
  };
  // The baseline comes from the case that hands nothing over, so that case must stay first in the
  // list; the later ones compare with its count.
  long read_queries = -1;
  for (const RegimeCase& c : cases) {
    // The stored flag is set against the handed one, so the result tells which was used. With "0"
    // stored and true handed over, "SN" can only come from the caller.
    update("Customer", "cust_pkey", "01000001", {{"cust_simples_nacional", c.stored_simples}});
    auto doc = document({{"P1"}});
    // The regime has to be given before the calculation, which would otherwise read the customer
    // itself.
    if (c.given) doc->Customer_Regime(c.given->key, c.given->found, false, c.given->simples);
    calculate(*doc, "001", "01000001");
    EXPECT_EQ(items[0]->MOTY_Excecoes.sHistorico, c.winner) << c.name;
    if (!c.given) read_queries = doc->Calculation_Queries();
    // The case for key 01000002 is left out here because its regime does not match the customer,
    // whose row is then still read. A customer handed over as not found does save the statement.
    if (c.given && c.given->key == "01000001")
      EXPECT_EQ(doc->Calculation_Queries(), read_queries - 1) << c.name;
  }
}

TEST_F(NotaFiscalExceptions, WinningHistoryFillsTheItem) {
  // The padded values check trimming (" 5.949 " arrives as "5.949"), and the rates carry surplus
  // decimals to check cutting. The COFINS rate is not written at all, so its column stays NULL.
  const int id = history(" ISENTO ", {{"hifs_cfop_alternativo", " 5.949 "},
                                      {"hifs_cfop_desc", " OUTRA "},
                                      {"hifs_cfop_outs", ""},
                                      {"hifs_cfop_outs_desc", "NAO USADA"},
                                      {"hifs_trib_situ_b", " 40 "},
                                      {"hifs_icms", "0"},
                                      {"hifs_base_icms", "61.119"},
                                      {"hifs_aliquota_pis", "1.6500"},
                                      {"hifs_icms_st_padrao", "1"},
                                      {"hifs_icms_st_ignorar_iva_ajustado", "1"},
                                      {"hifs_difal_aliq_especifica", "2.345"},
                                      {"hifs_ipi_mpfor_id", " F9 "}});
  exception(id, "S");
  auto doc = document({{"P1"}});
  calculate(*doc);
  const Cls_NotaFiscal_Item_Ex& ex = items[0]->MOTY_Excecoes;
  EXPECT_EQ(ex.sHifs_Pkey, std::to_string(id));
  EXPECT_EQ(ex.sHistorico, "ISENTO");
  EXPECT_EQ(ex.sCFOP_NoEstado, "5.949");
  EXPECT_EQ(ex.sCFOP_Descricao_NoEstado, "OUTRA");
  EXPECT_EQ(ex.sCFOP_Descricao_ForaEstado, "");  // no CFOP outside the state
  EXPECT_EQ(ex.sCST_B, "40");
  EXPECT_EQ(ex.sICMS_Aliquota, "0");  // zero sets zero
  EXPECT_EQ(ex.sICMS_Base, "61.11");  // cut, not rounded
  EXPECT_EQ(ex.sPIS_Aliquota, "1.65");
  EXPECT_EQ(ex.sCOFINS_Aliquota, "");  // NULL sets nothing
  EXPECT_TRUE(items[0]->Calcular_ICMS_ST_Padrao_Ignorar_IVA_Ajustado());
  // The specific DIFAL rate is cut as well: 2.345 becomes 2.34.
  EXPECT_DOUBLE_EQ(items[0]->DIFAL_Aliquota_Especifica(), 2.34);
}

// The ICMS stage decides the IVA later on, so the exception's own is checked where it is set.
TEST_F(NotaFiscalExceptions, HistoryWithoutIvaGivesTheProductsOwn) {
  nf::ExceptionHistory h;
  h.st_padrao = true;  // the item shows its IVA only under substitution
  Cls_NotaFiscal_Item item(document());
  // The third argument is the product's own IVA, used only while the history has none: 35 at
  // first, then 40 once h.iva is set. The second call works on the same item, so it also shows
  // that a later history replaces the earlier rate.
  nf::apply_exception(item, h, money("35"));
  EXPECT_EQ(item.IVA_Aliquota(), money("35"));
  h.iva = money("40");
  nf::apply_exception(item, h, money("35"));
  EXPECT_EQ(item.IVA_Aliquota(), money("40"));
  EXPECT_TRUE(item.Foi_Aplicada_Excecao_Em_Moty());
}

TEST(NotaFiscalExceptionNumbers, HistoryRatesAreCutToTwoDecimalsWithoutTrailingZeros) {
  // NULL gives an empty text and zero gives "0", which keeps "sets nothing" apart from "sets
  // zero". Cutting shows in 12,3456, which becomes 12.34 where rounding would give 12.35; that
  // value is also text with a decimal comma.
  const std::pair<db::Value, std::string> cases[] = {
      {db::Value::null(), ""}, {db::Value(0.0), "0"},
      {db::Value(18.0), "18"}, {db::Value(7.125), "7.12"},
      {db::Value(4.5), "4.5"}, {db::Value(std::string("12,3456")), "12.34"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(nf::exception_number_text(value), text);
}

}  // namespace
}  // namespace fiscal::test
