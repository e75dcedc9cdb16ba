// The calculation frame: the set-up of site, movement type, regimes and withholding thresholds,
// the per-item context, and the faults of a document calculated twice or with unknown keys.
#include <gtest/gtest.h>

#include "fiscal/tests/nota_fiscal_fixture.h"
#include "platform/testing/support.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"

namespace fiscal::test {
namespace {

using voq::test::error_of;

class NotaFiscalFrame : public NotaFiscalTest {};

TEST_F(NotaFiscalFrame, SetUpGivesTheDocumentItsOriginAndTheItemsTheirProductFacts) {
  site("002", "RJ", " Niterói ");
  product_with("P1", "8471.30.12",
               {{"prod_fabricado", "1"}, {"prod_diferenciador_fiscal", " LUX "}});
  struct Case {
    std::string destination, expected;
  } cases[] = {{"", "RJ"}, {"   ", "RJ"}, {"SP", "SP"}, {"rj", "rj"}};
  for (const Case& c : cases) {
    auto doc = document({{"P1"}, {"p1"}, {"NONE"}}, c.destination);
    calculate(*doc, "002");
    EXPECT_EQ(doc->Estado_Destino(), c.expected) << "'" << c.destination << "'";
    EXPECT_EQ(doc->UF_Origem(), "RJ");
    EXPECT_EQ(doc->Municipio_Origem(), "Niterói");
    EXPECT_EQ(items[0]->NCM(), "84713012");
    EXPECT_TRUE(items[0]->Fabricado());
    EXPECT_EQ(items[0]->Diferenciador_Fiscal(), "LUX");
    EXPECT_TRUE(items[1]->Fabricado());  // keys compare without regard to case
    EXPECT_FALSE(items[2]->Fabricado());
    EXPECT_EQ(items[2]->NCM(), "");
  }
}

TEST_F(NotaFiscalFrame, UnknownMovementTypeRaisesAndLeavesTheItemsUntouched) {
  product_with("P1", "84713012", {{"prod_fabricado", "1"}});
  auto doc = document({{"P1"}}, "", "01NADA");
  const auto raised = error_of([&] { calculate(*doc); });
  EXPECT_EQ(raised, Cls_NotaFiscal::kErroTipoMovimento);
  EXPECT_NE(raised.description().find("não foi encontrado"), std::string::npos);
  EXPECT_EQ(doc->UF_Origem(), "SP");
  EXPECT_FALSE(items[0]->Fabricado());
  EXPECT_FALSE(doc->Calculado());

  // Nothing was computed, so the caller may correct the type and calculate.
  doc->Moty_Pkey(kMoty);
  calculate(*doc);
  EXPECT_TRUE(items[0]->Fabricado());
}

TEST_F(NotaFiscalFrame, UnknownSiteRaisesBeforeAnythingIsRead) {
  product_with("P1", "84713012", {{"prod_fabricado", "1"}});
  auto doc = document({{"P1"}}, "");
  EXPECT_EQ(error_of([&] { calculate(*doc, "999"); }), Cls_NotaFiscal::kErroFilial);
  EXPECT_EQ(doc->Estado_Destino(), "");
  EXPECT_FALSE(items[0]->Fabricado());
}

TEST_F(NotaFiscalFrame, SecondCalculationOfOneDocumentRaisesAndAddsNothing) {
  product("P1");
  auto doc = document({{"P1"}});
  calculate(*doc);
  doc->Adicionar_Memo_Valor("1", 1.5, money("15"));
  const auto memos = doc->Memo_Count();
  const auto taxes = doc->Other_Taxes_Count();
  EXPECT_EQ(error_of([&] { calculate(*doc); }), Cls_NotaFiscal::kErroJaCalculado);
  EXPECT_EQ(doc->Memo_Count(), memos);
  EXPECT_EQ(doc->Other_Taxes_Count(), taxes);
  EXPECT_EQ(doc->Memo(1)->Valor, money("15"));
}

// The movement type's history reaches the stages (here: its memo entry) unless it is kept for
// final consumers and the buyer is a contributor.
TEST_F(NotaFiscalFrame, HistoryKeptForFinalConsumersIsLeftOutForContributors) {
  product("P1");
  const std::string id = std::to_string(history("Venda a consumidor final"));
  struct Case {
    std::string hifs_id, only_consumer;
    bool non_contributor, applies;
  } cases[] = {
      {id, "0", false, true},
      {id, "1", false, false},
      {id, "1", true, true},
      {"NULL", "0", true, false},
  };
  for (const Case& c : cases) {
    movement_type(kMoty, {{"moty_hifs_id", c.hifs_id},
                          {"moty_hifs_fkey_only_consumidor_final", c.only_consumer}});
    auto doc = document({{"P1"}});
    calculate(*doc, "001", "", c.non_contributor);
    bool found = false;
    for (long i = 1; i <= doc->Memo_Count(); ++i) found |= doc->Memo(i)->Hifs_Pkey == id;
    EXPECT_EQ(found, c.applies) << c.hifs_id << " " << c.only_consumer << " " << c.non_contributor;
  }
}

// DIFAL sharing applies to a non-contributor in another state under a sales movement type.
TEST_F(NotaFiscalFrame, DifalSharingOnlyForSalesToNonContributorsInAnotherState) {
  product("P1");
  struct Case {
    std::string venda, destination;
    bool non_contributor, shared;
  } cases[] = {
      {"1", "RJ", true, true},   {"0", "RJ", true, false},
      {"1", "RJ", false, false}, {"1", "", true, false},  // blank: the site's own state
      {"1", "sp", true, true},                            // states compare exactly
  };
  for (const Case& c : cases) {
    movement_type(kMoty, {{"moty_venda", c.venda}});
    auto doc = document({{"P1"}}, c.destination);
    calculate(*doc, "001", "", c.non_contributor);
    EXPECT_EQ(items[0]->ICMS_Partilha_pICMSInterPart() > 0, c.shared)
        << c.venda << " " << c.destination << " " << c.non_contributor;
  }
}

// Receivables of the customer due in the server's month, on documents with ISS, count towards
// the limits of the withholding of PIS, COFINS and CSLL on services.
class NotaFiscalWithholding : public NotaFiscalTest {
 protected:
  void SetUp() override {
    NotaFiscalTest::SetUp();
    product("S1", /*service=*/true);
    for (const char* key : {"01000001", "0100001", "010000001", "01000002"}) customer(key);
    const vb::DateTime now = conn().server_now();
    const vb::DateTime last_month =
        vb::DateTime::from_day_number(vb::DateTime::day_number_of(now.year(), now.month(), 1) - 1);
    title("T1", "01000001", "4000", "150", now);
    title("T2", "01000001", "90000", "0", now);           // the document has no ISS
    title("T3", "01000001", "90000", "150", last_month);  // due last month
    title("T4", "01000002", "90000", "150", now);         // another customer
    movement_type(kMoty, {{"moty_fonte_pis_servico", "1"},
                          {"moty_fonte_pis_aliq", "0.65"},
                          {"moty_fonte_pis_limite", "5000"},
                          {"moty_fonte_cofins_servico", "1"},
                          {"moty_fonte_cofins_aliq", "3"},
                          {"moty_fonte_cofins_limite", "10000"},
                          {"moty_fonte_csll_aliq", "1"}});
  }
  void title(const std::string& key, const std::string& cust, const std::string& value,
             const std::string& iss, vb::DateTime due) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_tax3_valu) VALUES ($1, $2::numeric)",
        {db::Value(key), db::Value(iss)});
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_cust_fkey, tore_valu,"
        " tore_orig_due__date) VALUES ($1::text, $1::text, $2, $3::numeric, $4)",
        {db::Value(key), db::Value(cust), db::Value(value), db::Value(due)});
  }
};

TEST_F(NotaFiscalWithholding, MonthTotalFromTheServerDecidesEachWithholding) {
  // A workstation clock in another year must not change the month.
  vb::ManualClock workstation(vb::DateTime::from_parts(2001, 1, 15));
  vb::ClockScope scope(workstation);
  struct Case {
    std::string customer, month, pis_switch, pis, cofins;
  } cases[] = {
      {"01000001", "1000", "1", "0.65", "0"},  // 5,000.00: exactly the PIS limit
      {"01000001", "999.99", "1", "0", "0"},   // below it
      {"01000001", "6000", "0", "0", "3"},     // PIS off, COFINS by its own limit
      {"0100001", "90000", "1", "0", "0"},     // seven characters: no month total
      {"010000001", "90000", "1", "0", "0"},   // nine characters
      {"", "90000", "1", "0", "0"},
  };
  for (const Case& c : cases) {
    movement_type(kMoty, {{"moty_fonte_pis_servico", c.pis_switch}});
    auto doc = document({{"S1"}});
    calculate(*doc, "001", c.customer, false, money(c.month));
    const std::string label = c.customer + " " + c.month + " " + c.pis_switch;
    EXPECT_EQ(items[0]->PIS_Aliquota_Fonte(), money(c.pis)) << label;
    EXPECT_EQ(items[0]->COFINS_Aliquota_Fonte(), money(c.cofins)) << label;
    EXPECT_EQ(items[0]->CSLL_Aliquota_Fonte(), money("0")) << label;  // its switch is off
  }
}

TEST_F(NotaFiscalWithholding, MonthTotalCountsOnlyTheCustomersTitlesWithIssDueThisMonth) {
  vb::ManualClock workstation(vb::DateTime::from_parts(2001, 1, 15));
  vb::ClockScope scope(workstation);
  Cls_NotaFiscal doc;
  EXPECT_EQ(doc.Pegar_Total_Duplicatas_Mes("01000001"), money("4000"));
  EXPECT_EQ(doc.Pegar_Total_Duplicatas_Mes("01000009"), money("0"));
}

}  // namespace
}  // namespace fiscal::test
