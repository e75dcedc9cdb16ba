// The checks before saving through the product card: a complete card passes without a dialog,
// a refused finding shows the pending list and stops the save, and a released finding waits
// for an authorisation that, cancelled, leaves nothing recorded.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/keyed_entries.h"
#include "products/form/tests/product_form_fixture.h"
#include "security/PendingDialog.h"
#include "security/frmSecurity_Pendencias.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;

class ProductFormChecksTest : public ProductFormTest {
 protected:
  void SetUp() override {
    ProductFormTest::SetUp();
    saved_ = security::set_pending_dialog_factory({});
    security::register_pending_dialog();
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    ProductFormTest::TearDown();
  }
  // A new product with every field the checks require.
  std::unique_ptr<frmProduct_New> complete_card() {
    auto f = open();
    f->iFormMode = frmProduct_New::kModeNew;
    f->txtCodigo.SetText("N-1");
    f->txtDescricao.SetText("Arruela lisa");
    f->txtFantasia.SetText("Arruela");
    f->optNatureza_Produto.SetValue(true);
    for (ui::ComboBox* combo :
         {&f->cboSPED_Tipo, &f->cboUnidade, &f->cboSituacao_Trib_A, &f->cboSituacao_Trib_B,
          &f->cboCST_PIS, &f->cboCST_COFINS, &f->cboCSON, &f->cboCST_IPI, &f->cboCENQU_IPI}) {
      if (combo->ListCount() == 0) combo->AddItem("01 - Item");
      combo->SetListIndex(0);
    }
    f->cboSituacao.SetListIndex(ui::find_key(f->cboSituacao, "2"));
    f->perFamily.SetDescription("Ferragens");
    f->perFabricante.SetDescription("Fabricante");
    f->mskNCM.SetText("7318.22.00");
    f->txtAliquota_IPI.SetText("0");
    return f;
  }
  // The descriptions of the pending list shown, the dialog then left.
  std::vector<std::string> expect_pending_list() {
    auto rows = std::make_shared<std::vector<std::string>>();
    host.on_modal<frmSecurity_Pendencias>([rows](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        rows->push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.cmdSair.user_click();
    });
    rows_ = rows;
    return {};
  }
  std::shared_ptr<std::vector<std::string>> rows_;
  PendingDialogFactory saved_;
};

TEST_F(ProductFormChecksTest, CompleteCardPassesWithoutADialog) {
  auto f = complete_card();
  EXPECT_TRUE(f->Validate_Product());
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_EQ(scalar("SELECT count(*) FROM Security_Events"), "0");
}

TEST_F(ProductFormChecksTest, RefusedFindingsStopTheSave) {
  add_product("P9", "N-1", "Outro");
  auto f = complete_card();
  f->txtFantasia.SetText(" ");
  expect_pending_list();
  EXPECT_FALSE(f->Validate_Product());
  ASSERT_TRUE(rows_);
  EXPECT_EQ(*rows_,
            (std::vector<std::string>{"O código utilizado já está em uso para outro produto!",
                                      "A Fantasia (Apelido) do Produto não foi preenchida."}));
  EXPECT_EQ(scalar("SELECT count(*) FROM Security_Events"), "0");
}

TEST_F(ProductFormChecksTest, ReleaseRefusedLeavesNothingRecorded) {
  add_product("P9", "X-9", "Arruela lisa");
  auto f = complete_card();
  expect_pending_list();
  host.answer(ui::vbOK);  // the refusal's message
  EXPECT_FALSE(f->Validate_Product());
  ASSERT_TRUE(rows_);
  EXPECT_EQ(
      *rows_,
      (std::vector<std::string>{"Já existe um produto com essa mesma descrição. (Código: X-9)"}));
  EXPECT_EQ(host.dialogs().back().text.rfind("Autorização Não Concedida.", 0), 0u);
  EXPECT_EQ(scalar("SELECT count(*) FROM Security_Events"), "0");
}

// The situation chosen is read by its code: keeping a product active asks nothing, and
// inactivating one that has stock is refused.
TEST_F(ProductFormChecksTest, TheSituationIsCheckedByItsCode) {
  add_product("P1", "N-1", "Arruela lisa", {{"prod_type", db::Value("2")}});
  conn().execute(
      "INSERT INTO Stock (stoc_pkey, stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty)"
      " VALUES ('S1', 'P1', 'A1', 5)");
  auto f = complete_card();
  f->sCurrentKey = "P1";
  f->iFormMode = frmProduct_New::kModeEdit;
  EXPECT_TRUE(f->Validate_Product());
  EXPECT_TRUE(host.dialogs().empty());

  f->cboSituacao.SetListIndex(ui::find_key(f->cboSituacao, "4"));
  expect_pending_list();
  EXPECT_FALSE(f->Validate_Product());
  ASSERT_TRUE(rows_);
  EXPECT_NE(std::find(rows_->begin(), rows_->end(),
                      "So é possível inativar itens que não possuam saldo fisico ou empenhado."),
            rows_->end());
}

}  // namespace
}  // namespace product_form_test
