// frmProduct_Reajuste_Preco, "Reajuste de Preços e Custos": readjusts in bulk one cost or
// price of the products its caller hands over (Add_Product): the average cost in a warehouse,
// the table price, the replacement cost, a cost-formation parameter, one price list or one
// list's markup, with the dependent costs and prices following where the cascade boxes say.
// The user simulates into the grid, ticks rows and applies them. A posting applies the
// simulation shown, whatever option is chosen meanwhile, in one transaction; changing what
// the simulation was made of, or posting it, asks for a new simulation before the next one.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "products/readjustment/readjust_values.h"
#include "products/readjustment/readjustment_store.h"

namespace products {

class frmProduct_Reajuste_Preco_CM;

class frmProduct_Reajuste_Preco : public ui::Form {
 public:
  frmProduct_Reajuste_Preco();
  ~frmProduct_Reajuste_Preco() override;

  // 1) O que Reajustar?
  ui::Frame fraOque{this, "fraOque", "1) O que Reajustar?"};
  ui::OptionButton optAjustar_CustoMedio{this, "optAjustar_CustoMedio",
                                         "Custo Médio Atual no Almoxarifado:"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::OptionButton optAjustar_PrecoTabela{this, "optAjustar_PrecoTabela",
                                          "Ajustar Preço de Tabela"};
  ui::OptionButton optAjustar_CustoReposicao{this, "optAjustar_CustoReposicao",
                                             "Ajustar Custo de Reposição"};
  std::vector<std::unique_ptr<ui::OptionButton>> optAjustar_LP;  // lists 1 to 10
  ui::OptionButton optAjustar_FormacaoCusto{this, "optAjustar_FormacaoCusto",
                                            "Parâmetros de Formação de Custo de Reposição"};
  ui::ComboBox cboFormulaCusto{this, "cboFormulaCusto"};
  ui::OptionButton optAjustar_MK{this, "optAjustar_MK", "Ajustar Mark-Up da Lista de Preço:"};
  ui::ComboBox cboMarkup{this, "cboMarkup"};
  // 2) Reajuste em Cascata
  ui::Frame fraCascata{this, "fraCascata", "2) Reajuste em Cascata (Sincronismo)"};
  ui::CheckBox chkCascata_CR{this, "chkCascata_CR",
                             "Recalcular Custo de Reposição devido à mudança no Preço de Tabela"};
  std::vector<std::unique_ptr<ui::CheckBox>> chkCascata_LP;  // lists 1 to 10
  ui::CheckBox chkCascata_MarkUp{
      this, "chkCascata_MarkUp",
      "Alterar o %Mark-Up mantendo-o corerente com a relação Custo x Preço"};
  // 3) Quanto Reajustar?
  ui::Frame fraQuanto{this, "fraQuanto", "3) Quanto Reajustar?"};
  ui::NumericEdit txtValor{this, "txtValor", 4};
  ui::OptionButton optQto_ValorEspecifico{this, "optQto_ValorEspecifico", "Valor Específico"};
  ui::OptionButton optQto_PercAumento{this, "optQto_PercAumento", "% de AUMENTO"};
  ui::OptionButton optQto_PercDiminuicao{this, "optQto_PercDiminuicao", "% de DIMINUIÇÃO"};
  ui::OptionButton optQto_ValoresCopiados{this, "optQto_ValoresCopiados",
                                          "Copiar valores de locais especificados pelo usuário"};
  ui::Label lblCasasDecimais{this, "lblCasasDecimais"};
  ui::ComboBox cboDecimais{this, "cboDecimais"};
  // 4) Simular, 5) Aplicar!
  ui::Frame fraSimular{this, "fraSimular", "4) Simular"};
  ui::CommandButton cmdSimular{this, "cmdSimular", "Simular e Visualizar Alteração"};
  ui::Frame fraAplicar{this, "fraAplicar", "5) Aplicar!"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "Reajustar Conforme Simulação!"};
  // The grid and its commands.
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir Listagem"};
  ui::CommandButton cmdField{this, "cmdField", "Inserir Colunas"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar Listagem"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar Produto"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::ReportControl rptProd{this, "rptProd"};
  ui::ProgressBar pgbStatus{this, "pgbStatus"};
  ui::Label lblStatus{this, "lblStatus"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void Add_Product(const std::string& key) { products_.push_back(key); }
  int Count_Product() const { return static_cast<int>(products_.size()); }

  void Habilitar_Opcoes();
  void cmdSimular_Click();
  void cmdProcessar_Click();
  void cmdMarcar_Click();
  void cmdDesmarcar_Click();
  void cmdDetalhes_Click();
  void cmdExportCSV_Click();
  void cmdRptPreview_Click();
  void cmdField_Click();

  // What the grid shows, kept for its posting.
  enum class Mode { None, AverageCost, TablePrice, ReplacementCost, CostParameter, List, Markup };
  struct Simulation {
    Mode mode = Mode::None;
    int list = 0;           // List and Markup: 1 to 10
    std::string parameter;  // CostParameter: prpr_pkey
    vb::Currency value;     // CostParameter: the new value
    std::vector<readjustment::PriceRow> rows;
    std::vector<readjustment::ProductUpdate> results;
    std::map<std::string, std::optional<vb::Currency>> parameter_seen;
    std::vector<readjustment::AverageRow> average;
    std::string warehouse, entry_type, exit_type;
  };
  const Simulation& simulation() const { return sim_; }
  // The average-cost dialog, kept between simulations so it shows the last choices.
  frmProduct_Reajuste_Preco_CM& average_cost_dialog();

 protected:
  void Form_Load() override;

 private:
  Mode chosen_mode() const;
  int chosen_list() const;
  readjustment::Amount chosen_amount() const;
  bool notice(const std::string& text, const std::string& heading = "Parâmetro Inválido");
  bool question(const std::string& text, const std::string& heading = "Parâmetro Inválido");
  bool checks_pass(Mode mode);
  void stale();  // the grid no longer matches the screen's choices
  void status(const std::string& text, int value = 0, int max = -1);

  void simulate_prices(Mode mode);
  void simulate_list(Mode mode, int list);
  void simulate_average();

  bool ready_to_post(const std::string& title, std::vector<int>& marked);
  void posted(const std::string& title, const std::string& text);
  void post_prices();
  void post_average();
  std::vector<int> marked_rows();
  std::string heading(Mode mode) const;

  std::vector<std::string> products_;
  Simulation sim_;
  std::vector<readjustment::Choice> parameters_;
  std::unique_ptr<frmProduct_Reajuste_Preco_CM> cm_;
  bool running_ = false;
};

}  // namespace products
