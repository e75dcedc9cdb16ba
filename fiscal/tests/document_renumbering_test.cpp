// Renumbering of a saved outgoing document: the number's form, the kardex and title switches,
// the instalment suffix, the titles that replaced one in a renegotiation with their fee
// payables and bank movements, and the finishing of a CF-e SAT.
#include "fiscal/nfe_admin/document_renumbering.h"

#include <gtest/gtest.h>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"

namespace fiscal::test {
namespace {

TEST(DocumentNumberTest, FillsToTenCharactersAndKeepsLongerNumbersWhole) {
  const struct {
    const char* given;
    const char* stored;
  } cases[] = {{"57", "0000000057"},         {" 123 ", "0000000123"},
               {"", "0000000000"},           {"RPS0000123", "RPS0000123"},
               {"GRP0000012", "GRP0000012"}, {"12345678901", "12345678901"}};
  for (const auto& c : cases) EXPECT_EQ(nf::document_number(c.given), c.stored) << c.given;
}

class DocumentRenumberingTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    saved_document("D1", {{"fiou_docu_numb", "0000000009"}});
    conn().execute(
        "INSERT INTO Kardex (kard_fiou_fkey, kard_docu_numb) VALUES ('D1', 'X'), ('D2', 'Y')");
    // Three own titles; title T2 was replaced by R1 and R2, and R1 again by S1.
    for (const char* t : {"T1", "T2", "T3", "R1", "R2", "S1"}) title(t);
    conn().execute(
        "INSERT INTO Account_ToReceive_Renegotiation (rere_old__tore_fkey, rere_new__tore_fkey)"
        " VALUES ('T2', 'R1'), ('T2', 'R2'), ('R1', 'S1')");
    conn().execute(
        "INSERT INTO Account_ToPay (topa_pkey, topa_taxa_tore_fkey, topa_docu_numb, topa_desc,"
        " topa_memo) VALUES ('P1', 'R2', '@DOCUMENTO', $1, $2), ('P2', 'T2', '@DOCUMENTO', 'x',"
        " 'x')",
        {db::Value(std::string(108, 'a') + "@DOCUMENTO"),
         db::Value(std::string(200, 'm') + " @DOCUMENTO")});
    conn().execute(
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_docu_numb) VALUES ('B1', ''), ('B2',"
        " '')");
    conn().execute(
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_bamo_fkey)"
        " VALUES ('M1', 'R1', 'B1'), ('M2', 'T1', 'B2'), ('M3', 'R1', NULL)");
  }
  void title(const std::string& key) {
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_docu_numb)"
        " VALUES ($1, 'D1', 'old')",
        {db::Value(key)});
  }
  std::vector<std::string> titles() {
    return column("SELECT tore_docu_numb FROM Account_ToReceive ORDER BY tore_pkey");
  }
};

TEST_F(DocumentRenumberingTest, RenumbersDocumentKardexTitlesAndReplacements) {
  Cls_NotaFiscal::Atualizar_Numero("D1", "57", true, true);
  EXPECT_EQ(header_column("D1", "fiou_docu_numb"), "0000000057");
  EXPECT_EQ(column("SELECT kard_docu_numb FROM Kardex ORDER BY kard_fiou_fkey"),
            (std::vector<std::string>{"0000000057", "Y"}));
  // Keys in order R1, R2, S1, T1, T2, T3: S1 replaced a replacement and keeps its number.
  EXPECT_EQ(titles(), (std::vector<std::string>{"0000000057/2-R1", "0000000057/2-R2", "old",
                                                "0000000057/1", "0000000057/2", "0000000057/3"}));
  // The fee payable of a replacing title: placeholder filled, number and description cut, memo
  // whole; the own title's fee payable is left alone.
  EXPECT_EQ(value("SELECT topa_docu_numb FROM Account_ToPay WHERE topa_pkey = 'P1'"),
            "0000000057/2-R2");
  const std::string desc = value("SELECT topa_desc FROM Account_ToPay WHERE topa_pkey = 'P1'");
  EXPECT_EQ(desc, std::string(108, 'a') + std::string("0000000057/2-R2").substr(0, 12));
  EXPECT_EQ(value("SELECT topa_memo FROM Account_ToPay WHERE topa_pkey = 'P1'"),
            std::string(200, 'm') + " 0000000057/2-R2");
  EXPECT_EQ(value("SELECT topa_docu_numb FROM Account_ToPay WHERE topa_pkey = 'P2'"), "@DOCUMENTO");
  EXPECT_EQ(column("SELECT bamo_docu_numb FROM Bank_Account_Moviment ORDER BY bamo_pkey"),
            (std::vector<std::string>{"0000000057/2-R1", ""}));
}

TEST_F(DocumentRenumberingTest, TotalSuffixOnlyWhenTheSettingIsExactlyOne) {
  setting("TORE_DOC_TOTAL_PARCELAS", "1");
  Cls_NotaFiscal::Atualizar_Numero("D1", "RPS0000123", false, true);
  EXPECT_EQ(titles(),
            (std::vector<std::string>{"RPS0000123/2-3-R1", "RPS0000123/2-3-R2", "old",
                                      "RPS0000123/1-3", "RPS0000123/2-3", "RPS0000123/3-3"}));
  EXPECT_EQ(column("SELECT kard_docu_numb FROM Kardex ORDER BY kard_fiou_fkey"),
            (std::vector<std::string>{"X", "Y"}));
  setting("TORE_DOC_TOTAL_PARCELAS", "S");
  Cls_NotaFiscal::Atualizar_Numero("D1", "8", false, true);
  EXPECT_EQ(titles()[3], "0000000008/1");
}

TEST_F(DocumentRenumberingTest, WithoutTheTitleSwitchNoTitleMoves) {
  Cls_NotaFiscal::Atualizar_Numero("D1", "57", true, false);
  EXPECT_EQ(titles(), std::vector<std::string>(6, "old"));
  EXPECT_EQ(value("SELECT topa_docu_numb FROM Account_ToPay WHERE topa_pkey = 'P1'"), "@DOCUMENTO");
  EXPECT_EQ(value("SELECT bamo_docu_numb FROM Bank_Account_Moviment WHERE bamo_pkey = 'B1'"), "");
}

TEST_F(DocumentRenumberingTest, SatFinishingMarksIssuedAndRenumbersEvenWithoutTitles) {
  saved_document("D2", {{"fiou_docu_numb", "321"}, {"fiou_stat", "2"}});
  Cls_NotaFiscal::Print_CFE_SAT_Finalizar("D2");
  EXPECT_EQ(header_column("D2", "fiou_docu_numb"), "0000000321");
  EXPECT_EQ(header_column("D2", "fiou_stat"), "4");
  EXPECT_NE(header_column("D2", "fiou_prin_date"), "NULL");
  EXPECT_EQ(value("SELECT kard_docu_numb FROM Kardex WHERE kard_fiou_fkey = 'D2'"), "0000000321");

  Cls_NotaFiscal::Print_CFE_SAT_Finalizar("D1");
  EXPECT_EQ(titles()[3], "0000000009/1");
}

}  // namespace
}  // namespace fiscal::test
