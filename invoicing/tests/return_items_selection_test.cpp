// The return item selection: what is still pending of each remittance item (returns on
// cancelled notes do not count, fully returned items are left out), every row ticked at first,
// the refusal with nothing ticked, and the ticked keys handed back only after "&Referenciar".
#include <gtest/gtest.h>

#include "invoicing/screens/return_items/frmManutNF_Retorno.h"
#include "invoicing/tests/dispatch_fixture.h"
#include "platform/ui/report_row.h"

namespace invoicing::test {
namespace {

class ReturnItemsTest : public ShippingTest {
 protected:
  void SetUp() override {
    ShippingTest::SetUp();
    document("REM");
    item("A", "REM", "P1", 10);
    item("B", "REM", "P2", 5);
    item("C", "REM", "P1", 2);
    document("RET1", "4");
    item("R1", "RET1", "P1", 3, "A");
    item("R2", "RET1", "P2", 5, "B");
    document("RET2", "6");  // cancelled: gives nothing back
    item("R3", "RET2", "P1", 4, "A");
    item("R4", "RET2", "P1", 2, "C");
  }
};

TEST_F(ReturnItemsTest, ListsWhatIsStillPendingOfEachItemAllTicked) {
  frmManutNF_Retorno f;
  f.Load();
  f.VoqLoad("REM");
  std::vector<std::string> shown;
  for (const ui::ReportRow* row : f.rptProdutos.Rows()) {
    const ui::ReportRecord* r = row->Record();
    shown.push_back(r->Item(1).Value().text_or_empty() + "|" + r->Item(4).display_text() + "|" +
                    (r->Item(0).Checked() ? "x" : " "));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"P1|7,00|x", "P1|2,00|x"}));
  EXPECT_EQ(f.ticked_items(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(ReturnItemsTest, TheTickedKeysComeBackOnlyAfterReferencing) {
  host.on_modal<frmManutNF_Retorno>([this](frmManutNF_Retorno& f) {
    f.cmdDesmarcar.user_click();
    host.answer(kReturnNothingTicked, ui::vbOK);
    f.cmdReferenciar.user_click();
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(f.Sucess());
    f.rptProdutos.user_check(f.rptProdutos.Rows().Row(1), *f.rptProdutos.Columns().Find(0), true);
    f.cmdReferenciar.user_click();
  });
  EXPECT_EQ(choose_return_items("REM"), (std::vector<std::string>{"C"}));
  host.on_modal<frmManutNF_Retorno>([](frmManutNF_Retorno& f) { f.cmdFechar.user_click(); });
  EXPECT_EQ(choose_return_items("REM"), std::nullopt);
}

}  // namespace
}  // namespace invoicing::test
