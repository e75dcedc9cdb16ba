// The card's identity and stock-level fields and its navigation: stepping through products by
// code or description, the typed-code look-ups, the NCM look-up, the nature switch, the code
// pattern option, the description rules, the suggested minimum stock and the volume.
#include <gtest/gtest.h>

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;

class ProductFormIdentity : public ProductFormTest {
 protected:
  void SetUp() override {
    ProductFormTest::SetUp();
    add_product("K1", "B200", "Martelo");
    add_product("K2", "A100", "Alicate d'água");
    add_product("K3", "C300", "Serrote");
    // The handlers under test need no start-up: the card is built but not shown.
    form = std::make_unique<frmProduct_New>();
  }
  std::unique_ptr<frmProduct_New> form;
};

TEST_F(ProductFormIdentity, FindProductKeyByCodeAndDescription) {
  struct Case {
    int mode;
    const char* column;
    const char* reference;
    const char* key;
  };
  const Case cases[] = {
      {0, "prod_bar__code", "", "K2"},
      {1, "prod_bar__code", "", "K3"},
      {2, "prod_bar__code", "B200", "K2"},
      {3, "prod_bar__code", "B200", "K3"},
      {3, "prod_bar__code", "C300", ""},
      {2, "prod_bar__code", "A100", ""},
      {3, "prod_desc", "Alicate d'água", "K1"},
      {2, "prod_desc", "S", "K1"},
      {0, "prod_desc", "", "K2"},
      // Only the two ordering columns are taken; any other text finds nothing.
      {0, "prod_pkey; DELETE FROM Product", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(form->Find_Product_Key(c.mode, c.column, c.reference), c.key)
        << c.mode << " " << c.column << " " << c.reference;
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Product"), "3");
}

TEST_F(ProductFormIdentity, TypedCodesAreLookedUpOnlyWhileBrowsing) {
  form->iFormMode = frmProduct_New::kModeEdit;
  form->txtCodigo.SetText("ZZZ");
  int enter = ui::vbKeyReturn;
  form->txtCodigo_KeyPress(enter);  // editing: no search, no message
  EXPECT_TRUE(host.dialogs().empty());

  form->iFormMode = frmProduct_New::kModeView;
  host.answer(
      "O código pesquisado não foi localizado no cadastro de produtos. Verifique se está descrito "
      "corretamente.",
      1);
  form->txtCodigo_KeyPress(enter);
  form->txtCodigoResumido.SetText("12,5");
  host.answer(
      "O código resumido pesquisado não foi localizado no cadastro de produtos. Verifique se "
      "está descrito corretamente.",
      1);
  form->txtCodigoResumido_KeyPress(enter);
  ASSERT_EQ(host.dialogs().size(), 2u);
  EXPECT_EQ(host.dialogs()[0].instruction, "Produto não encontrado!");
  EXPECT_EQ(form->txtCodigo.Text(), "ZZZ");
}

TEST_F(ProductFormIdentity, FiscalClassification) {
  clear_seeded({"Classificacao_Fiscal"});
  conn().execute(
      "INSERT INTO Classificacao_Fiscal (clfi_clas, clfi_desc, clfi_icms_perc, "
      "clfi_icms_perc_base, clfi_ipi_perc) VALUES ('8205.20.00', ' Martelos ', 0, NULL, 5)");
  form->txtAliquota_ICMS.SetText("18");
  form->txtAliquota_IPI.SetText("0");

  form->iFormMode = frmProduct_New::kModeView;
  Voq_Proc::SetMaskText(form->mskNCM, "82052000");
  form->mskNCM_LostFocus();
  EXPECT_EQ(form->panNCM.Caption(), "Martelos");
  EXPECT_EQ(form->txtAliquota_IPI.Text(), "0");  // browsing changes only the caption
  // Edited, the product keeps its own rates while its NCM stays.
  form->iFormMode = frmProduct_New::kModeEdit;
  form->mskNCM_LostFocus();
  EXPECT_EQ(form->txtAliquota_IPI.Text(), "0");

  // A new NCM brings its rates; a rate typed after it stays however often the field is left.
  Voq_Proc::SetMaskText(form->mskNCM);
  form->mskNCM_LostFocus();
  Voq_Proc::SetMaskText(form->mskNCM, "82052000");
  form->mskNCM_LostFocus();
  EXPECT_EQ(form->txtAliquota_IPI.Text(), "5");
  EXPECT_EQ(form->txtAliquota_ICMS.Text(), "18");  // a rate of 0 keeps the field
  form->txtAliquota_IPI.SetText("7");
  form->mskNCM_LostFocus();
  EXPECT_EQ(form->txtAliquota_IPI.Text(), "7");

  Voq_Proc::SetMaskText(form->mskNCM, "8205");
  form->mskNCM_LostFocus();
  EXPECT_EQ(form->panNCM.Caption().rfind("<< NCM NÃO ENCONTRADO >>\r\n", 0), 0u);
  Voq_Proc::SetMaskText(form->mskNCM);
  form->mskNCM_LostFocus();
  EXPECT_EQ(form->panNCM.Caption(), "");
}

TEST_F(ProductFormIdentity, NatureSwitch) {
  form->cboSPED_Tipo.AddItem("00 - Mercadoria para Revenda");
  form->cboSPED_Tipo.AddItem("09 - Serviços");
  form->iFormMode = frmProduct_New::kModeEdit;
  form->txtQtde_Minima.SetText("4");
  form->txtAliquota_ISS.SetText("2");
  form->optNatureza_Servico_Click();
  EXPECT_EQ(form->mskNCM.Text(), "0000.00.00");
  EXPECT_EQ(form->txtQtde_Minima.Text(), "0");
  EXPECT_FALSE(form->txtQtde_Minima.Enabled());
  EXPECT_FALSE(form->cboCST_IPI.Enabled());
  EXPECT_TRUE(form->txtAliquota_ISS.Enabled());
  EXPECT_EQ(form->cboSPED_Tipo.ListIndex(), 1);

  form->optNatureza_Produto_Click();
  EXPECT_EQ(form->mskNCM.ClipText(), "");
  EXPECT_TRUE(form->txtQtde_Minima.Enabled());
  EXPECT_EQ(form->txtAliquota_ISS.Text(), "0");
  EXPECT_FALSE(form->txtAliquota_ISS.Enabled());
  EXPECT_EQ(form->cboSPED_Tipo.ListIndex(), -1);
  EXPECT_TRUE(form->cboCST_IPI.Enabled());
}

TEST_F(ProductFormIdentity, PatternOptionWithoutPatterns) {
  form->cboPadrao.Clear();
  host.answer("Nenhum padrão de código foi cofigurado no sistema, impedindo o uso dessa opção.",
              ui::vbOK);
  form->optCodigo_Padrao_Click();
  EXPECT_TRUE(form->optCodigo_Manual.Value());
}

TEST_F(ProductFormIdentity, DescriptionCaptionCopyAndLength) {
  form->chkCopiarDescricao.SetValue(ui::vbChecked);
  form->txtDescricao.SetText(std::string(300, 'a'));
  form->txtDescricao_Change();
  EXPECT_EQ(form->txtFantasia.Text(), std::string(240, 'a'));
  form->txtDescricao.SetText("  Chave  ");
  form->txtDescricao_Change();
  EXPECT_EQ(form->Caption(), "Produtos e Serviços [Chave]");
  form->txtDescricao.SetText(" ");
  form->txtDescricao_Change();
  EXPECT_EQ(form->Caption(), "Produtos e Serviços");

  form->txtDescricao.SetText(std::string(120, 'x') + "  ");
  form->txtDescricao_LostFocus();
  EXPECT_TRUE(host.dialogs().empty());
  form->txtDescricao.SetText(std::string(121, 'x'));
  host.answer(
      "ATENÇÃO: A descrição do produto possui mais de 120 caracteres. Se este item for utilizado "
      "em uma NF-e, a mesma será cortada ao limite da legislação vigente de 120 caracteres.",
      ui::vbOK);
  form->txtDescricao_LostFocus();
  EXPECT_EQ(form->txtDescricao.Text().size(), 121u);
}

TEST_F(ProductFormIdentity, MinimumStockVolumeAndBalances) {
  struct Stock {
    const char *d, *es, *lt, *shown;
  };
  for (const Stock& c : {Stock{"30", "5", "10", "15,000"}, Stock{"0", "5", "10", "0,000"},
                         Stock{"", "", "", "0,000"}, Stock{"45", "1,5", "0", "2,250"}}) {
    form->txtDemanda_Mensal.SetText(c.d);
    form->txtEstoque_Seguranca.SetText(c.es);
    form->txtLead_Time.SetText(c.lt);
    form->Show_Minimum_Stock();
    EXPECT_EQ(form->panEstoque_Minimo_Sugerido.Caption(), c.shown) << c.d << c.es << c.lt;
  }
  struct Volume {
    const char *a, *b, *c, *shown;
  };
  for (const Volume& v :
       {Volume{"50", "40", "30", "0,06 M³"}, Volume{"10,555", "100", "100", "0,1055 M³"},
        Volume{"", "40", "30", "0 M³"}}) {
    form->txtCubagem[0].SetText(v.a);
    form->txtCubagem[1].SetText(v.b);
    form->txtCubagem[2].SetText(v.c);
    form->Show_Cubage();
    EXPECT_EQ(form->lblLabel.Caption(), v.shown) << v.a;
  }

  conn().execute(
      "INSERT INTO Stock (stoc_almx_fkey, stoc_prod_fkey, stoc_lock_qty, stoc_actu_qty) VALUES "
      "('S1', 'K1', 2, 10.5), ('S2', 'K1', NULL, 1000)");
  form->Show_Stock_Balances("K1");
  EXPECT_EQ(form->panSaldo_Empenhado.Caption(), "2,000");
  EXPECT_EQ(form->panSaldo_Disponivel.Caption(), "1.010,500");
  EXPECT_EQ(form->panSaldo_Fisico.Caption(), "1.012,500");
  form->Show_Stock_Balances("K2");
  EXPECT_EQ(form->panSaldo_Fisico.Caption(), "0,000");
}

}  // namespace
}  // namespace product_form_test
