// The tax collection document picker on the real database: which payables it lists and how,
// what choosing and closing hand back, and the link that only a still-free payable takes.
#include "forms/screens/search/frmSearch_GNRE.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "platform/ui_test/test_host.h"

namespace {

// Lists payables that can still be linked to an outgoing document, lets the user choose one and
// writes the link. Load and then VoqLoad fill the grid, ShowModal leaves the outcome in Sucess and
// Topa_Pkey, and link_to_outgoing_document writes to the database separately. The last test
// follows a link back to the list, where the payable no longer appears.
class TaxDocumentPickerTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // P4 has an empty code and P5 a null one, and neither may be listed, whereas the code 0 of P2
    // is a real one.
    conn().execute(
        "INSERT INTO Account_ToPay (topa_pkey, topa_fiou_fkey, topa_doc_arrecadacao_codigo,"
        " topa_doc_arrecadacao_uf, topa_doc_arrecadacao_documento, topa_due__date, topa_valu)"
        " VALUES ('P1', NULL, '1', 'SP', '123', '2026-03-10', 1234.5),"
        " ('P2', NULL, '0', 'MG', '456', '2026-03-01', 10),"
        " ('P3', 'NF-1', '1', 'RJ', '789', '2026-03-02', 20),"  // linked already
        " ('P4', NULL, '', 'SP', '1', '2026-03-02', 30),"
        " ('P5', NULL, NULL, 'SP', '2', '2026-03-02', 30),"
        " ('P6', NULL, '7', 'BA', '3', '2026-03-20', 40)");
  }

  static std::vector<std::string> keys(frmSearch_GNRE& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.rptGeneric.Rows().Count(); ++i) {
      const ui::ReportRecord& r = *d.rptGeneric.Rows().Row(i).Record();
      // Item 5 is the payable's key, kept in a column that the user does not see.
      out.push_back(r.Item(5).Value().text_or_empty());
    }
    return out;
  }

  ui_test::TestHost host;
};

TEST_F(TaxDocumentPickerTest, TheListHoldsTheFreePayablesThatCarryADocumentCode) {
  frmSearch_GNRE d;
  d.Load();
  d.VoqLoad();
  // The order is by due date: 1, 10 and 20 March.
  EXPECT_EQ(keys(d), (std::vector<std::string>{"P2", "P1", "P6"}));
  ASSERT_EQ(d.rptGeneric.Columns().Count(), 6);
  const char* headers[] = {"Tipo", "UF", "Documento", "Vencimento", "Valor"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d.rptGeneric.Columns().Column(i).Caption(), headers[i]);
  EXPECT_FALSE(d.rptGeneric.Columns().Column(5).Visible());
  const ui::ReportRecord& gnre = *d.rptGeneric.Rows().Row(1).Record();
  EXPECT_EQ(gnre.Item(0).Value().text_or_empty(), "1 - GNRE");
  EXPECT_EQ(gnre.Item(3).Caption(), "10/03/2026");
  EXPECT_NE(gnre.Item(4).Caption().find("1.234,50"), std::string::npos);
  EXPECT_EQ(d.rptGeneric.Rows().Row(0).Record()->Item(0).Value().text_or_empty(),
            "0 - Documento Estadual de Arrecadação");
  // P6 is still listed with its code 7; only the text for its kind is missing.
  EXPECT_TRUE(d.rptGeneric.Rows().Row(2).Record()->Item(0).Value().is_null())
      << "a code other than 0 or 1 has no kind";
}

TEST_F(TaxDocumentPickerTest, ChoosingNeedsARowAndClosingChoosesNothing) {
  frmSearch_GNRE d;
  d.Load();
  d.VoqLoad();
  host.on_modal<frmSearch_GNRE>([this](frmSearch_GNRE& f) {
    host.answer("Selecione um registro primeiro.", ui::vbOK);
    f.cmdOk.user_click();
    // Confirming without a row shows the message and keeps the dialog open.
    EXPECT_TRUE(f.Visible());
    // Row 1 is P1, since P2 is due earlier.
    f.rptGeneric.user_select(f.rptGeneric.Rows().Row(1));
    f.cmdOk.user_click();
  });
  d.ShowModal();
  EXPECT_TRUE(d.Sucess);
  EXPECT_EQ(d.Topa_Pkey, "P1");

  host.on_modal<frmSearch_GNRE>([](frmSearch_GNRE& f) {
    // The same dialog is shown again with a row selected, so closing must also clear the key left
    // by the first choice.
    f.rptGeneric.user_select(f.rptGeneric.Rows().Row(0));
    f.cmdFechar.user_click();
  });
  d.ShowModal();
  EXPECT_FALSE(d.Sucess);
  EXPECT_EQ(d.Topa_Pkey, "");
}

TEST_F(TaxDocumentPickerTest, AlinkIsWrittenOnlyWhileThePayableIsFree) {
  EXPECT_TRUE(frmSearch_GNRE::link_to_outgoing_document("P1", "NF-2"));
  // The first call filled the link of P1, so this one finds it taken, returns false and changes
  // nothing.
  EXPECT_FALSE(frmSearch_GNRE::link_to_outgoing_document("P1", "NF-3"))
      << "a second workstation that chose the same payable does not take it over";
  EXPECT_FALSE(frmSearch_GNRE::link_to_outgoing_document("P3", "NF-2"));
  // Reads the stored value, because a false result alone would not show that NF-2 survived.
  EXPECT_EQ(conn()
                .open("SELECT topa_fiou_fkey FROM Account_ToPay WHERE topa_pkey = 'P1'")
                .Fields(0)
                .Value()
                .text_or_empty(),
            "NF-2");
  frmSearch_GNRE d;
  d.Load();
  d.VoqLoad();
  EXPECT_EQ(keys(d), (std::vector<std::string>{"P2", "P6"}));
}

}  // namespace
