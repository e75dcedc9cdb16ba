// The DIFAL memo of a saved outgoing document: the sentence built from the extension row's
// sharing totals and the items' destination base, the shares of the server's year, the fixed
// text of a Simples Nacional branch, and its rewrite by the recalculation of the document.
#include "fiscal/saved_document/nota_fiscal_difal_memo.h"

#include <gtest/gtest.h>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"
#include "platform/ui_test/test_host.h"

namespace fiscal::test {
namespace {

constexpr const char* kExample =
    "[DIFAL EC 87/2015. BASE (vBCUFDest) R$ 1.000,00 - UF ORIGEM R$ 0,00 (0%) - UF DESTINO "
    "R$ 80,00 (100%) - FCP UF DESTINO R$ 20,00]";

class NotaFiscalDifalMemoTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    product("P1");
    // A document of 2017 whose items' destination bases sum to 1,000.00, and an extension row
    // with the totals of the example and a memo written before.
    saved_document("D1", {{"fiou_date", "2017-03-10"}});
    saved_item("D1", "A", "P1", "1", "600", "0001", {{"fiot_icms_vBCUFDest", "600"}});
    saved_item("D1", "B", "P1", "1", "400", "0002", {{"fiot_icms_vBCUFDest", "400"}});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_icms_vFCPUFDest,"
        " fiex_icms_vICMSUFDest, fiex_icms_vICMSUFRemet, fiex_memo_difal)"
        " VALUES ('D1', 20, 80, 0, 'Anterior')");
    server_date("2024-05-02 09:30:00");
  }

  // The database server's clock, as GETDATE() gives it to every statement of this database.
  void server_date(const std::string& when) {
    conn().execute(
        "CREATE OR REPLACE FUNCTION GETDATE() RETURNS timestamp LANGUAGE sql STABLE AS $$"
        " SELECT timestamp '" +
        when + "' $$");
  }
  void totals(const std::string& fcp, const std::string& dest, const std::string& remet) {
    update("Fiscal_Document_Out_Ex", "fiex_fiou_fkey", "D1",
           {{"fiex_icms_vFCPUFDest", fcp},
            {"fiex_icms_vICMSUFDest", dest},
            {"fiex_icms_vICMSUFRemet", remet}});
  }
  void simples_branch(const std::string& memo_setting) {
    update("Site", "site_code", "001", {{"site_icms_simples", "1"}});
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'MEMO_DIFAL_LIMINAR_SIMPLES'");
    if (memo_setting != "NULL")
      conn().execute(
          "INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu) VALUES"
          " ('MEMO_DIFAL_LIMINAR_SIMPLES', 'S', $1)",
          {db::Value(memo_setting)});
  }
  std::string memo() {
    return value("SELECT fiex_memo_difal FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = 'D1'");
  }

  Cls_NotaFiscal nf;
};

TEST_F(NotaFiscalDifalMemoTest, StatesTheBaseTheSharesAndTheAmounts) {
  nf.Calcular_Memo_DIFAL("D1");
  EXPECT_EQ(memo(), kExample);
}

TEST_F(NotaFiscalDifalMemoTest, SharesFollowTheServersYearNotTheDocumentsDate) {
  const struct {
    const char* now;
    const char* shares;
  } cases[] = {
      {"2015-12-31 23:59:59", "(100%) - UF DESTINO R$ 80,00 (0%)"},
      {"2016-01-01 00:00:00", "(60%) - UF DESTINO R$ 80,00 (40%)"},
      {"2017-06-01 12:00:00", "(40%) - UF DESTINO R$ 80,00 (60%)"},
      {"2018-06-01 12:00:00", "(20%) - UF DESTINO R$ 80,00 (80%)"},
      {"2020-06-01 12:00:00", "(0%) - UF DESTINO R$ 80,00 (100%)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    server_date(c.now);
    nf.Calcular_Memo_DIFAL("D1");
    EXPECT_EQ(memo(), std::string("[DIFAL EC 87/2015. BASE (vBCUFDest) R$ 1.000,00 - UF ORIGEM "
                                  "R$ 0,00 ") +
                          c.shares + " - FCP UF DESTINO R$ 20,00]");
  }
}

// Each case starts from the memo written before: it is always replaced, also by an empty text.
TEST_F(NotaFiscalDifalMemoTest, AmountsAndTheBranchDecideTheMemo) {
  const struct {
    const char* name;
    const char* fcp;
    const char* dest;
    const char* remet;
    const char* simples_setting;  // "" for a branch outside the Simples Nacional regime
    const char* expected;
  } cases[] = {
      {"destination amount cut to zero", "20", "0.004", "0", "", ""},
      {"no destination amount", "0", "0", "0", "", ""},
      {"no poverty fund", "0", "1234.5", "823", "",
       "[DIFAL EC 87/2015. BASE (vBCUFDest) R$ 1.000,00 - UF ORIGEM R$ 823,00 (0%) - UF DESTINO "
       "R$ 1.234,50 (100%)]"},
      {"poverty fund cut to zero", "0.009", "80", "0", "",
       "[DIFAL EC 87/2015. BASE (vBCUFDest) R$ 1.000,00 - UF ORIGEM R$ 0,00 (0%) - UF DESTINO "
       "R$ 80,00 (100%)]"},
      {"Simples without the setting", "20", "80", "0", "NULL", ""},
      {"Simples with the setting blank", "20", "80", "0", "   ", ""},
      {"Simples with the setting", "20", "80", "0", "  Liminar n\xC2\xBA 123 d'Oeste  ",
       "Liminar n\xC2\xBA 123 d'Oeste"},
      {"Simples owing nothing", "20", "0", "0", "Liminar", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    update("Fiscal_Document_Out_Ex", "fiex_fiou_fkey", "D1", {{"fiex_memo_difal", "Anterior"}});
    update("Site", "site_code", "001", {{"site_icms_simples", "0"}});
    if (*c.simples_setting) simples_branch(c.simples_setting);
    totals(c.fcp, c.dest, c.remet);
    nf.Calcular_Memo_DIFAL("D1");
    EXPECT_EQ(memo(), c.expected);
  }
}

TEST_F(NotaFiscalDifalMemoTest, DocumentWithoutItemsHasBaseZeroAndWithoutExtensionRowNothing) {
  const std::string base_zero =
      "[DIFAL EC 87/2015. BASE (vBCUFDest) R$ 0,00 - UF ORIGEM R$ 0,00 (0%) - UF DESTINO "
      "R$ 80,00 (100%) - FCP UF DESTINO R$ 20,00]";
  conn().execute("DELETE FROM Fiscal_Document_Out_Item");
  nf.Calcular_Memo_DIFAL("D1");
  EXPECT_EQ(memo(), base_zero);

  saved_document("D2");
  nf.Calcular_Memo_DIFAL("D2");
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Fiscal_Document_Out_Ex"), "1");
  EXPECT_EQ(memo(), base_zero);
}

// A sale from SP to a final consumer in RJ: the recalculation writes the sharing totals and
// then the memo that states them, replacing the one written before.
TEST_F(NotaFiscalDifalMemoTest, RecalculationWritesTheMemoOfItsNewTotals) {
  ui_test::TestHost host;
  rate("SP", "RJ", "12", "0");
  rate("RJ", "RJ", "20", "2");
  update("Moviment_Type", "moty_pkey", kMoty, {{"moty_calc_icms", "1"}});
  customer("C1", {{"cust_consumidor_final", "1"}});
  update("Fiscal_Document_Out", "fiou_pkey", "D1",
         {{"fiou_cust_fkey", "C1"}, {"fiou_deli_stat", "RJ"}});
  update("Fiscal_Document_Out_Item", "fiot_fiou_fkey", "D1",
         {{"fiot_tax1_rate", "12"}, {"fiot_prod_trib_situ", "00"}});
  totals("0", "0", "0");

  ASSERT_TRUE(nf.Recalcular("D1", false, false, nullptr, false, false));
  // Base 1,000.00; destination 100 % of 1,000 x (18 - 12) / 100; poverty fund 2 % of the base.
  EXPECT_EQ(memo(),
            "[DIFAL EC 87/2015. BASE (vBCUFDest) R$ 1.000,00 - UF ORIGEM R$ 0,00 (0%) - UF "
            "DESTINO R$ 60,00 (100%) - FCP UF DESTINO R$ 20,00]");
}

}  // namespace
}  // namespace fiscal::test
