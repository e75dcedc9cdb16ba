// The card's buttons that open the windows of later areas: each says the function is not
// available until that area installs its opener, and once installed gets what the card holds
// and refreshes what it shows; a quotation is removed at once after the question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/connector_standin.h"
#include "products/form/product_card_hooks.h"
#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;
namespace card = products::product_card;

class ProductCardHooksTest : public ProductFormTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  // P1 with one note and one quotation, shown in edit mode with both rows selected.
  std::unique_ptr<frmProduct_New> edited_product() {
    add_product("P1", "A-1", "Parafuso");
    insert("Product_Techinical", {{"prte_pkey", db::Value("N1")},
                                  {"prte_prod_fkey", db::Value("P1")},
                                  {"prte_title", db::Value("Desenho")},
                                  {"prte_cuse_fkey", db::Value("0000000001")}});
    add_quotation("Q1");
    auto f = open();
    EXPECT_TRUE(f->VoqLoad("P1"));
    f->SetEditMode(frmProduct_New::kModeEdit);
    f->lvwAnexos.SetSelectedItem(&f->lvwAnexos.Item(1));
    select_first_quotation(*f);
    return f;
  }
  void add_quotation(const std::string& key) {
    insert("Product_Quotation", {{"proq_pkey", db::Value(key)},
                                 {"proq_prod_fkey", db::Value("P1")},
                                 {"proq_data_cotacao", db::Value::null()}});
  }
  static void select_first_quotation(frmProduct_New& f) {
    ASSERT_GT(f.rptCotacoes.Rows().Count(), 0);
    f.rptCotacoes.SetFocusedRow(&f.rptCotacoes.Rows().Row(0));
  }
};

TEST_F(ProductCardHooksTest, UninstalledFunctionsAreToldUnavailable) {
  auto f = edited_product();
  struct Case {
    void (*click)(frmProduct_New&);
    const char* function;
  };
  const Case cases[] = {
      {[](frmProduct_New& c) { c.cmdAnexo_Adicionar_Click(); }, "Anexos do Produto"},
      {[](frmProduct_New& c) { c.cmdAnexo_Detalhes_Click(); }, "Anexos do Produto"},
      {[](frmProduct_New& c) { c.cmdCotacao_Adicionar_Click(); }, "Cotações de Fornecedores"},
      {[](frmProduct_New& c) { c.cmdCotacao_Detalhes_Click(); }, "Cotações de Fornecedores"},
      {[](frmProduct_New& c) { c.cmdConfigurar_Click(0); }, "Compor Descrição"},
      {[](frmProduct_New& c) { c.cmdConfigurar_Click(1); }, "Configurar Opções de Grade"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    host.answer("A função \"" + std::string(c.function) + "\" não está disponível nesta versão.",
                ui::vbOK);
    c.click(*f);
  }
}

TEST_F(ProductCardHooksTest, InstalledFormsGetTheProductAndRefreshTheCard) {
  auto f = edited_product();
  std::vector<std::string> notes;
  card::install_note_form([&](const std::string& product, const std::string& note, bool save) {
    notes.push_back(product + "/" + note + "/" + (save ? "grava" : "consulta"));
  });
  f->cmdAnexo_Adicionar_Click();
  f->cmdAnexo_Detalhes_Click();
  EXPECT_EQ(notes, (std::vector<std::string>{"P1//grava", "P1/N1/consulta"}));

  // A dialog that saved reloads the quotations; a cancelled one leaves the grid alone.
  std::vector<std::string> asked;
  bool saves = true;
  card::install_quotation_dialog([&](const card::QuotationRequest& r) {
    asked.push_back(r.product_code + "/" + r.quotation_key);
    if (saves) add_quotation("Q" + std::to_string(asked.size() + 1));
    return saves;
  });
  f->cmdCotacao_Adicionar_Click();
  EXPECT_EQ(f->rptCotacoes.Records().Count(), 2);
  saves = false;
  select_first_quotation(*f);
  f->cmdCotacao_Detalhes_Click();
  EXPECT_EQ(f->rptCotacoes.Records().Count(), 2);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "A-1/");
  EXPECT_EQ(asked[1].substr(0, 2), "/Q");

  card::install_description_composer([] {
    return std::optional<card::ComposedDescription>({"PARAFUSO M8", "PAR M8", "Aço carbono"});
  });
  f->cmdConfigurar_Click(0);
  EXPECT_EQ(f->txtDescricao.Text(), "PARAFUSO M8");
  EXPECT_EQ(f->txtFantasia.Text(), "PAR M8");
  EXPECT_EQ(f->txtDescricao_Tecnica_Pt.Text(), "Aço carbono");

  // A grade registered meanwhile is offered at once.
  card::install_grade_register([&] {
    insert("Produto_Grade", {{"progr_id", db::Value(7)}, {"progr_nome", db::Value("Cor")}});
  });
  f->cmdConfigurar_Click(1);
  ASSERT_EQ(f->cboGrade.ListCount(), 1);
  EXPECT_EQ(f->cboGrade.List(0).substr(0, 3), "Cor");
}

TEST_F(ProductCardHooksTest, RemovingAQuotationAsksAndDeletesItAtOnce) {
  auto f = edited_product();
  host.answer("Confirma exclusão da cotação selecionada?", ui::vbNo);
  f->cmdCotacao_Remover_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Quotation"), "1");

  host.answer("Confirma exclusão da cotação selecionada?", ui::vbYes);
  f->cmdCotacao_Remover_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Quotation"), "0");
  EXPECT_EQ(f->rptCotacoes.Records().Count(), 0);
}

// In the Quenda installation the composer button asks the configurator through the connector
// for the product to show, and loads it over the card's unsaved edits; a failed call says why.
TEST_F(ProductCardHooksTest, TheQuendaConfiguratorLoadsTheProductItReturns) {
  auto f = edited_product();
  Session().Database = "quenda_cambui";
  f->txtDescricao.SetText("Edição não salva");
  ::unsetenv("COMPANION_SIM_MODE");
  f->cmdConfigurar_Click(0);
  EXPECT_EQ(f->txtDescricao.Text(), "Parafuso");
  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeView);
  EXPECT_EQ(scalar("SELECT itms_sended_value FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST'"
                   " AND itms_subject = 'QUENDA_F6'"),
            "P1|||CAD||");

  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  host.answer(
      "Não foi possível realizar a chamada devido ao erro abaixo:\r\n\r\nFalha simulada no módulo.",
      ui::vbOK);
  f->cmdConfigurar_Click(0);
  ::unsetenv("COMPANION_SIM_MODE");
}

// Notes and quotations only for a stored product being edited; the composer also for a new one.
TEST_F(ProductCardHooksTest, TheButtonsFollowTheMode) {
  auto f = edited_product();
  EXPECT_TRUE(f->cmdCotacao_Adicionar.Enabled() && f->cmdAnexo_Adicionar.Enabled());
  EXPECT_TRUE(f->cmdConfigurar[0].Enabled());
  f->SetEditMode(frmProduct_New::kModeView);
  EXPECT_FALSE(f->cmdCotacao_Adicionar.Enabled() || f->cmdAnexo_Detalhes.Enabled());
  EXPECT_FALSE(f->cmdConfigurar[0].Enabled());
  f->VoqNew();
  EXPECT_FALSE(f->cmdCotacao_Remover.Enabled() || f->cmdAnexo_Adicionar.Enabled());
  EXPECT_TRUE(f->cmdConfigurar[0].Enabled() && f->cmdConfigurar[1].Enabled());
}

}  // namespace
}  // namespace product_form_test
