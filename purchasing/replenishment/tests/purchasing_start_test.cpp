// What the program's start installs for the supplier quotations and the replenishment needs:
// the product card's quotation dialog is the entry form, saving through the quotation record.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/form/product_card_hooks.h"
#include "purchasing/replenishment/tests/replenishment_fixture.h"
#include "purchasing/screens/quotations/frmProduct_Quotation_New.h"

namespace purchasing::replenishment {
namespace {

// Starts the program's services on top of the replenishment data and follows the hook from the
// product card through the modal form to the stored quotation. The test host plays the user, so
// each handler has to be registered before the hook opens the form. The form is unloaded before
// the base class tears down the session.
class PurchasingStartTest : public testing::ReplenishmentTest {
 protected:
  void SetUp() override {
    ReplenishmentTest::SetUp();
    app::install_program_services();
  }
  void TearDown() override {
    Forms().unload<quotations::frmProduct_Quotation_New>();
    ReplenishmentTest::TearDown();
  }
  ui_test::TestHost host;
};

TEST_F(PurchasingStartTest, TheProductCardOpensTheQuotationEntryForm) {
  product({.key = "P2", .code = "1002"});
  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000124', '000124',"
      " 'BETA LTDA')");
  // The hook takes a product code and a quotation key: the code starts a new entry, the key opens
  // a stored one. It returns true after saving and false after cancelling.
  const auto& open = products::product_card::quotation_dialog();
  ASSERT_TRUE(open);
  host.on_modal("frmProduct_Quotation_New", [](ui::Form& form) {
    auto& f = static_cast<quotations::frmProduct_Quotation_New&>(form);
    EXPECT_EQ(f.perProduto.Description(), "PRODUTO P2");
    EXPECT_FALSE(f.perProduto.Enabled());
    f.perFornecedor.user_type("124");
    // Typing 124 has to find supplier code 000124; the focus then leaves the field before saving.
    f.dtpCotacaoData.user_focus();
    f.cmdSalvar.user_click();
  });
  EXPECT_TRUE(open({"1002", ""}));
  EXPECT_EQ(text("SELECT proq_id || ' ' || proq_prod_fkey || ' ' || proq_dist_fkey FROM"
                 " Product_Quotation"),
            "1 P2 01000124");
  // Cancelling a stored one changes nothing.
  const std::string key = text("SELECT proq_pkey FROM Product_Quotation");
  host.on_modal("frmProduct_Quotation_New", [](ui::Form& form) {
    static_cast<quotations::frmProduct_Quotation_New&>(form).cmdCancelar.user_click();
  });
  EXPECT_FALSE(open({"", key}));
}

}  // namespace
}  // namespace purchasing::replenishment
