// The checks before saving through the product card: a complete card passes without a dialog,
// a refused finding shows the pending list and stops the save, and a released finding waits
// for an authorisation that, cancelled, leaves nothing recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/ui/keyed_entries.h"
#include "products/form/tests/product_form_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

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

// A refusal takes the user to its field, with the tab pages holding it brought up, from
// whichever page was showing.
TEST_F(ProductFormChecksTest, ARefusalTakesTheFocusToItsFieldOnItsPage) {
  using F = frmProduct_New;
  struct Case {
    const char* name;
    std::function<ui::Control&(F&)> spoil;  // empties the field, which it returns
    int page;                               // of tabProduto; -1: above the pages
    int fiscal_page;                        // of tabFiscal; -1: not on it
  };
  const Case cases[] = {
      {"fantasia",
       [](F& f) -> ui::Control& {
         f.txtFantasia.SetText(" ");
         return f.txtFantasia;
       },
       -1, -1},
      {"fabricante",
       [](F& f) -> ui::Control& {
         f.perFabricante.SetDescription("");
         return f.perFabricante;
       },
       F::kTabGeral, -1},
      {"ncm",
       [](F& f) -> ui::Control& {
         f.mskNCM.SetText("");
         return f.mskNCM;
       },
       F::kTabGeral, -1},
      {"cst do pis",
       [](F& f) -> ui::Control& {
         f.cboCST_PIS.SetListIndex(-1);
         return f.cboCST_PIS;
       },
       F::kTabFiscal, 0},
      {"enquadramento do ipi",
       [](F& f) -> ui::Control& {
         f.cboCENQU_IPI.SetListIndex(-1);
         return f.cboCENQU_IPI;
       },
       F::kTabFiscal, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = complete_card();
    ui::Control& field = c.spoil(*f);
    f->tabFiscal.SetTab(2);
    f->tabProduto.SetTab(F::kTabResumo);
    f->txtDescricao.SetFocus();
    expect_pending_list();
    EXPECT_FALSE(f->Validate_Product());
    ASSERT_NE(f->ActiveControl(), nullptr);
    EXPECT_EQ(f->ActiveControl(), &field) << f->ActiveControl()->Name();
    if (c.page >= 0) EXPECT_EQ(f->tabProduto.Tab(), c.page);
    if (c.fiscal_page >= 0) EXPECT_EQ(f->tabFiscal.Tab(), c.fiscal_page);
  }
}

}  // namespace
}  // namespace product_form_test
