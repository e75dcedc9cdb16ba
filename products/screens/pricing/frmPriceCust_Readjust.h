// frmPriceCust_Readjust: the three-page wizard that readjusts one link of the chain forming
// the sale prices of many products at once (table price or foreign cost, discount or
// nationalization, replacement cost, or the markups of lists 1 to 4). Page 1 chooses the kind
// of products, the level and the change; page 2 the filters; page 3 previews every product's
// current and new values (readjust_preview.h), lets the user mark rows and applies them: the
// marked rows' base values and markups, then the price update with the kits made of them,
// all in one transaction.
#pragma once

#include <array>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "products/pricing/readjust_preview.h"

namespace products {

class frmPriceCust_Readjust : public ui::Form {
 public:
  frmPriceCust_Readjust();

  static constexpr const char* kSource =
      "Tela Obsoleta de Reajuste de Preços (frmPriceCust_Readjust)";

  ui::TabControl tabWizard{this, "tabWizard", 3};
  // Page 1.
  ui::Frame fraAplicavel{this, "fraAplicavel", "Aplicável a"};
  ui::OptionButton optProd_Nacionais{this, "optProd_Nacionais", "Produtos Nacionais"};
  ui::OptionButton optProd_Importados{this, "optProd_Importados", "Produtos Importados"};
  ui::OptionButton optProd_Ambos{this, "optProd_Ambos", "Ambos"};
  ui::Frame fraEscopo{this, "fraEscopo", "Escopo do Reajuste"};
  // The level slider: one stop per level, from 0 at the top to 4 at the bottom.
  std::array<ui::OptionButton, 5> sldNivel{
      ui::OptionButton{this, "sldNivel0", ""}, ui::OptionButton{this, "sldNivel1", ""},
      ui::OptionButton{this, "sldNivel2", ""}, ui::OptionButton{this, "sldNivel3", ""},
      ui::OptionButton{this, "sldNivel4", ""}};
  std::array<ui::Label, 5> lblNivel{ui::Label{this, "lblNivel0"}, ui::Label{this, "lblNivel1"},
                                    ui::Label{this, "lblNivel2"}, ui::Label{this, "lblNivel3"},
                                    ui::Label{this, "lblNivel4"}};
  ui::ComboBox cboMargens{this, "cboMargens"};
  ui::ComboBox cboListasPreco{this, "cboListasPreco"};
  ui::Frame fraTipo{this, "fraTipo", "Tipo de Reajuste"};
  ui::OptionButton optAjuste_Aumento{this, "optAjuste_Aumento", "Aumento por Percentual"};
  ui::OptionButton optAjuste_Diminuicao{this, "optAjuste_Diminuicao", "Diminuição por Percentual"};
  ui::OptionButton optAjuste_Valor{this, "optAjuste_Valor", "Um valor específico"};
  ui::TextBox txtValor{this, "txtValor"};
  ui::Label lblAjuda{this, "lblAjuda"};
  // Page 2.
  ui::Frame fraTipoProduto{this, "fraTipoProduto", "Tipos de Produto"};
  ui::PersistCombo perTipoProduto{this, "perTipoProduto"};
  ui::Frame fraFabricante{this, "fraFabricante", "Fabricantes"};
  ui::PersistCombo perFabricante{this, "perFabricante"};
  ui::Frame fraFamily{this, "fraFamily", "Família Nível 3"};
  ui::PersistCombo perFamily{this, "perFamily"};
  ui::Frame fraProdutos{this, "fraProdutos", "Produtos"};
  ui::PersistCombo perProdutos{this, "perProdutos"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  // Page 3.
  ui::FlexGrid flgProd{this, "flgProd", 1, kPreviewColumns};
  ui::ComboBox cboLista{this, "cboLista"};
  ui::Label panLabelTabela_MoedaEstrangeira{this, "panLabelTabela_MoedaEstrangeira"};
  ui::Label panLabelPercDescto_PercNacionalizacao{this, "panLabelPercDescto_PercNacionalizacao"};
  ui::Frame fraAtuais{this, "fraAtuais", "Dados Atuais"};
  ui::Label lblAtual_Base{this, "lblAtual_Base"};
  ui::Label lblAtual_Perc{this, "lblAtual_Perc"};
  ui::Label lblAtual_Custo{this, "lblAtual_Custo"};
  ui::Label lblAtual_Lucro{this, "lblAtual_Lucro"};
  ui::Label lblAtual_Preco{this, "lblAtual_Preco"};
  ui::Frame fraNovos{this, "fraNovos", "Novos Dados"};
  ui::Label lblNovo_Base{this, "lblNovo_Base"};
  ui::Label lblNovo_Perc{this, "lblNovo_Perc"};
  ui::Label lblNovo_Custo{this, "lblNovo_Custo"};
  ui::Label lblNovo_Lucro{this, "lblNovo_Lucro"};
  ui::Label lblNovo_Preco{this, "lblNovo_Preco"};
  ui::Frame fraCotacao{this, "fraCotacao", "Cotação da Moeda Estrangeira"};
  ui::Label panCotacao{this, "panCotacao"};
  // Below the pages.
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "&Marcar Todos"};
  ui::CommandButton cmdDemascar{this, "cmdDemascar", "&Desmarcar Todos"};
  ui::CommandButton cmdBack{this, "cmdBack", "<< &Voltar"};
  ui::CommandButton cmdForw{this, "cmdForw", "Avançar >>"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  int Page() const { return page_; }
  int Level() const { return level_; }
  // Moves the slider to `level` (0 to 4) as the user does.
  void SetLevel(int level);

  void LoadProducts();
  void ShowPage(int page);
  void ShowRowDetails(int list);
  void ApplyReadjustment();
  // The inputs of the preview as the controls hold them.
  ReadjustSettings Settings() const;

  void sldNivel_Scroll();
  void optProd_Nacionais_Click();
  void optProd_Importados_Click();
  void optProd_Ambos_Click();
  void cmdForw_Click();
  void cmdBack_Click();
  void cmdCancel_Click();
  void cmdMarcar_Click();
  void cmdDemascar_Click();
  void flgProd_Click();
  void flgProd_RowColChange();
  void cboLista_Click();
  void perTipoProduto_Event(std::string& key, bool& found, int mode);
  void perFabricante_Event(std::string& key, bool& found, int mode);
  void perFamily_Event(std::string& key, bool& found, int mode);
  void perProdutos_Event(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;

 private:
  void SetupGrid();
  void mark_all(bool on);
  ProductKind kind() const;
  int page_ = 1;
  int level_ = 0;
};

}  // namespace products
