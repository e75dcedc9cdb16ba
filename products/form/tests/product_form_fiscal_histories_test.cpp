// The fiscal histories tab, the tax situation codes, the fuel codes, the agent's unit, the code
// pattern and the flag warnings of the product card, on the real database.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "products/form/tests/product_form_fixture.h"
#include "products/screens/form/product_form_code_fields.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;

// Chooses the entry that begins with `prefix`, adding `entry` first when the combo lacks it.
void choose(ui::ComboBox& combo, const std::string& prefix, const std::string& entry = {}) {
  for (int i = 0; i < combo.ListCount(); ++i)
    if (combo.List(i).rfind(prefix, 0) == 0) return combo.SetListIndex(i);
  combo.AddItem(entry.empty() ? prefix : entry);
  combo.SetListIndex(combo.ListCount() - 1);
}

std::string history_entry(const std::string& code, const std::string& name, int id) {
  return code + " - " + name + " []" + std::string(200, ' ') + std::to_string(id);
}

class ProductFormFiscal : public ProductFormTest {
 protected:
  void SetUp() override {
    ProductFormTest::SetUp();
    conn().execute(
        "INSERT INTO Historicos_Fiscais (hifs_id, hifs_code, hifs_nome, hifs_cfop_alternativo, "
        "hifs_trib_situ_a, hifs_trib_situ_b, hifs_icms) VALUES "
        "(7, '10', 'Isento', '5102', '0', '20', 18), (8, '11', 'Reduzido', '', NULL, NULL, NULL)");
    add_product("P1", "001", "Parafuso");
    // The handlers under test need no start-up: the card is built but not shown.
    form = std::make_unique<frmProduct_New>();
  }
  void add_history(int id, const std::string& usage, const std::string& movement = {}) {
    choose(form->cboHistorico, id == 7 ? "10 - Isento" : "11 - Reduzido",
           id == 7 ? history_entry("10", "Isento", 7) : history_entry("11", "Reduzido", 8));
    choose(form->cboHistorico_Usar, usage);
    if (movement.empty())
      form->cboMoty.SetListIndex(-1);
    else
      choose(form->cboMoty, movement);
    form->cmdHistorico_Adicionar_Click();
  }
  std::unique_ptr<frmProduct_New> form;
};

TEST_F(ProductFormFiscal, AddSaveAndReloadLinks) {
  add_history(7, "DENTRO DO ESTADO");
  add_history(8, "RS - Rio Grande do Sul", "0510 - Venda");
  EXPECT_EQ(form->cboMoty.Text(), "0510 - Venda");  // the movement type's choice stays
  add_history(7, "DENTRO DO ESTADO");               // the same history twice is two links
  ASSERT_EQ(form->lvwHistorico.ItemCount(), 3);
  EXPECT_TRUE(form->bFiscalHistoriesChanged);
  EXPECT_EQ(form->cboHistorico.ListIndex(), -1);
  EXPECT_EQ(form->cboHistorico_Usar.ListIndex(), -1);
  const ui::ListItem& first = form->lvwHistorico.Item(1);
  EXPECT_EQ(first.Text(), "NO ESTADO");
  EXPECT_EQ(first.SubItems(4), "5102");
  EXPECT_EQ(first.SubItems(5), "A:0 B:20");
  EXPECT_EQ(first.SubItems(7), "18%");
  EXPECT_EQ(form->lvwHistorico.Item(2).SubItems(8), "0510");

  form->Save_Fiscal_Histories("P1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Historicos_Fiscais WHERE prhi_prod_fkey = 'P1'"),
            "3");
  EXPECT_EQ(scalar("SELECT prhi_moty_fkey FROM Product_Historicos_Fiscais WHERE prhi_uso = 'RS'"),
            "010510");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Historicos_Fiscais WHERE prhi_uso = 'D' AND "
                   "prhi_moty_fkey IS NULL"),
            "2");

  form->Load_Fiscal_Histories("P1");
  ASSERT_EQ(form->lvwHistorico.ItemCount(), 3);
  EXPECT_EQ(form->lvwHistorico.Item(1).Text(), "NO ESTADO");
  EXPECT_EQ(form->lvwHistorico.Item(2).Text(), "RS");
  EXPECT_EQ(form->lvwHistorico.Item(2).SubItems(8), "0510");

  // Removing every row and saving deletes the links; with the flag down nothing is written.
  while (form->lvwHistorico.ItemCount() > 0) {
    form->lvwHistorico.SetSelectedItem(&form->lvwHistorico.Item(1));
    form->cmdHistorico_Remover_Click();
  }
  form->bFiscalHistoriesChanged = false;
  form->Save_Fiscal_Histories("P1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Historicos_Fiscais"), "3");
  form->bFiscalHistoriesChanged = true;
  form->Save_Fiscal_Histories("P1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Historicos_Fiscais"), "0");
}

TEST_F(ProductFormFiscal, AddingRefusesMissingChoices) {
  form->cboHistorico.SetListIndex(-1);
  host.answer("Selecione o histórico ou exceção fiscal primeiro.", ui::vbOK);
  form->cmdHistorico_Adicionar_Click();
  choose(form->cboHistorico, "10 - Isento", history_entry("10", "Isento", 7));
  form->cboHistorico_Usar.SetListIndex(-1);
  host.answer("Informe quando o histórico ou exceção fiscal deve ser usado.", ui::vbOK);
  form->cmdHistorico_Adicionar_Click();
  EXPECT_EQ(form->lvwHistorico.ItemCount(), 0);
  EXPECT_FALSE(form->bFiscalHistoriesChanged);

  // A history that no longer exists adds nothing and says nothing.
  choose(form->cboHistorico, "99 - Gone", history_entry("99", "Gone", 99));
  choose(form->cboHistorico_Usar, "SEMPRE");
  form->cmdHistorico_Adicionar_Click();
  EXPECT_EQ(form->lvwHistorico.ItemCount(), 0);
  EXPECT_EQ(form->cboHistorico_Usar.ListIndex(), 0);
}

TEST_F(ProductFormFiscal, ContributionAndIpiSituations) {
  form->cboCST_PIS.Clear();
  for (const char* e : {"01 - Tributável", "03 - Quantidade", "06 - Alíquota zero"})
    form->cboCST_PIS.AddItem(e);
  form->txtAliquota_PIS.SetText("1,65");
  form->cboCST_PIS.SetListIndex(2);
  EXPECT_EQ(form->txtAliquota_PIS.Text(), "0");
  EXPECT_FALSE(form->txtAliquota_PIS.Enabled());
  form->cboCST_PIS.SetListIndex(0);
  EXPECT_TRUE(form->txtAliquota_PIS.Enabled());
  EXPECT_EQ(form->txtAliquota_PIS.Text(), "0");
  host.answer("Valor não Suportado. Esta modalidade de PIS não é suportada pelo sistema.",
              ui::vbOK);
  form->cboCST_PIS.SetListIndex(1);
  EXPECT_EQ(form->cboCST_PIS.ListIndex(), -1);

  form->cboCST_IPI.Clear();
  for (const char* e : {"<ITEM NÃO SUJEITO AO IPI>", "49 - Outras entradas", "50 - Saída"})
    form->cboCST_IPI.AddItem(e);
  form->cboCST_IPI.SetListIndex(2);
  EXPECT_EQ(form->cboCST_IPI.ListIndex(), 2);
  host.answer(
      "Valor Inválido. Escolha uma CST de saída para o IPI. As de entrada devem ser "
      "parametrizadas nos Tipos de Movimento específicos.",
      ui::vbOK);
  form->cboCST_IPI.SetListIndex(1);
  EXPECT_EQ(form->cboCST_IPI.ListIndex(), -1);
}

// A stored fuel code is shown as its entry; one outside the list leaves "<NÃO SE APLICA>" chosen
// and is told to the load.
TEST_F(ProductFormFiscal, StoredFuelCodes) {
  EXPECT_TRUE(products::select_fuel_code(*form, "210203001"));
  EXPECT_EQ(form->cboSPED_ANP.Text(), "210203001 - GLP");
  EXPECT_EQ(form->cboSPED_ANP.ListCount(), 171);
  EXPECT_FALSE(products::select_fuel_code(*form, "123456789"));
  EXPECT_EQ(form->cboSPED_ANP.ListIndex(), 0);
  EXPECT_TRUE(products::select_fuel_code(*form, ""));
  EXPECT_EQ(form->cboSPED_ANP.ListIndex(), 0);
}

TEST_F(ProductFormFiscal, AgentUnitPatternCodeAndFlagWarnings) {
  conn().execute(
      "INSERT INTO Extin_Tipo_Agente_Extintor (tage_pkey, tage_desc, tage_unidade) VALUES "
      "('PQS', 'Pó químico', ' KG ')");
  form->cboAgenteExtintor.Clear();
  form->cboAgenteExtintor.AddItem("Pó químico" + std::string(200, ' ') + "PQS");
  form->cboAgenteExtintor.SetListIndex(0);
  EXPECT_EQ(form->panUnidadeAgente.Caption(), "KG");
  form->cboAgenteExtintor.SetListIndex(-1);
  EXPECT_EQ(form->panUnidadeAgente.Caption(), "");

  conn().execute(
      "INSERT INTO Product_Code_Schema (paco_pkey, paco_desc, paco_mask, paco_init_posi, "
      "paco_posi_leng) "
      "VALUES ('PAD1', 'Padrão', 'PF-???', 4, 3)");
  form->txtDescricao.SetText("Digitada");
  form->cboPadrao.Clear();
  form->cboPadrao.AddItem("Padrão" + std::string(200, ' ') + "PAD1");
  form->cboPadrao.SetListIndex(0);
  EXPECT_EQ(form->txtCodigo.Text(), "PF-001");
  EXPECT_EQ(form->txtDescricao.Text(), "Digitada");  // no suggestion keeps the typed text

  form->Load_ANP_Codes();  // the start-up's call, which also sets up the flag warnings
  form->iFormMode = frmProduct_New::kModeNew;
  form->chkNF_Separada.SetValue(ui::vbChecked);

  EXPECT_TRUE(host.dialogs().empty());
  form->chkNF_Separada.SetValue(ui::vbUnchecked);
  form->iFormMode = frmProduct_New::kModeEdit;
  host.answer(
      "ATENÇÃO! Se esta opção estiver marcada este produto não poderá ser faturado no pedido de "
      "venda em conjunto com os demais, sendo isolado em nota fiscal separada.",
      ui::vbOK);
  form->chkNF_Separada.SetValue(ui::vbChecked);

  EXPECT_EQ(form->chkNF_Separada.Value(), ui::vbChecked);
}

}  // namespace
}  // namespace product_form_test
