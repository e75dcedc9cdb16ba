// Enter and Esc in the entry form: Enter goes to the next field (from the unit price to the
// delivery of the document type), Esc back to the previous one; memo fields keep their Enter.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/constants.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

TEST_F(OrderEntryTest, EnterAndEscWalkTheItemEntry) {
  struct Case {
    long type;
    const char* from;
    int key;
    const char* to;
  };
  for (const Case& c : {Case{2, "txtProd_SellPrice", ui::vbKeyReturn, "dtpDeli_Date"},
                        Case{1, "txtProd_SellPrice", ui::vbKeyReturn, "txtDeli_Days"},
                        Case{2, "txtQty", ui::vbKeyReturn, "panProd_Price"},
                        Case{2, "txtDiscount", ui::vbKeyEscape, "txtQty"},
                        Case{2, "txtMemo", ui::vbKeyReturn, "txtMemo"}}) {
    auto f = open_form(c.type);
    fill_header(*f);
    f->Show();
    f->tabPedido_Orcamento.SetTab(c.from == std::string("txtMemo") ? 3 : 1);
    ui::Control* from = nullptr;
    for (ui::Control* k : f->Controls())
      if (k->Name() == c.from) from = k;
    ASSERT_NE(from, nullptr);
    from->SetFocus();
    f->user_key(c.key);
    ASSERT_NE(f->ActiveControl(), nullptr) << c.from;
    if (std::string(c.to) != "panProd_Price")
      EXPECT_EQ(f->ActiveControl()->Name(), c.to) << c.from;
    else
      EXPECT_NE(f->ActiveControl()->Name(), c.from) << c.from;
    f->Hide();
  }
}

}  // namespace
}  // namespace sales::test
