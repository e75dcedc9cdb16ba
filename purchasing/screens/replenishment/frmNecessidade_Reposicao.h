// frmNecessidade_Reposicao, "Necessidade de Reposição de Estoque": runs the replenishment need
// of a warehouse with the options of its first tab, lists the result (or a saved list) with
// display filters on its second tab, with the requirement breakdown of the listed products or
// of the selected one, and turns marked needs into a prepared purchase order or prepared
// production orders, or keeps the list as a dated snapshot.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "purchasing/replenishment/Cls_Necessidade_Compra.h"
#include "purchasing/replenishment/need_screen_store.h"

namespace purchasing::replenishment {

// Collects the run options, starts the run and shows what came out of it. Processar reads the
// first page into a NeedOptions, the result comes back through a query into rptNecessidade, and
// selecting a row there loads the requirements of its product into rptNecessidade_Detalhe. The
// generators and the command bar both depend on the page in front and on the list choice, so a
// change to either must be followed by Atualizar_Comandos. The loading_ flag keeps a grid rebuild
// from being taken for a user's selection.
class frmNecessidade_Reposicao : public ui::Form {
 public:
  frmNecessidade_Reposicao();

  // Columns of the need list and of the breakdown grids.
  static constexpr int kMark = 0, kProduct = 1, kCode = 2, kFirstQuantity = 5, kNeed = 14,
                       kAlert = 30;
  // Field positions of the breakdown query, because the grid gets one column per field in query
  // order. The generators read the product from 18, the required quantity from 3 and the
  // replenishment quantity from 12, so reordering that query's fields means changing these numbers
  // too.
  static constexpr int kRequired = 3, kLimit = 5, kReplenishment = 12, kMrpProduct = 18;
  // Caption of the first list entry, which stands for the last run and carries an empty key. The
  // other entries are saved snapshots.
  static constexpr const char* kCurrent = "<<PROCESSAMENTO ATUAL>>";

  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::ImageList imgList{this, "imgList"};
  ui::ImageList imgColumn{this, "imgColumn"};
  // Page 0 holds the run options and page 1 the needs. On page 0 every command but Sair is
  // disabled, and a finished run enables page 1 and moves to it.
  ui::TabControl tabNecessidade{this, "tabNecessidade", 2};

  // "Pré-Processamento"
  ui::Frame fraParametros{this, "fraParametros", "Parâmetros de Processamento"};
  ui::CheckBox chkBruto_Intermediario{
      this, "chkBruto_Intermediario",
      "Consolidar materiais cuja ficha técnica possui relacionamento Bruto x Intermediário"};
  // Read at two moments: by the run, as its indirect option, and by every refresh of the need
  // list, where it turns the code column into a tree and adds child rows. Changing it after a run
  // alters the display at the next refresh but not the computed quantities.
  ui::CheckBox chkEmpenho_Indireto{
      this, "chkEmpenho_Indireto",
      "Considerar Empenho Indireto dos Componentes nos Produtos Compostos"};
  // Goes to the run together with the warehouse key, since the restriction is to that same
  // warehouse.
  ui::CheckBox chkRestringirProducao{
      this, "chkRestringirProducao",
      "Considerar como Saldo EM PRODUÇÃO somente as Ordens cujo Almoxarifado de Produto Acabado "
      "for o mesmo almoxarifado filtrado nessa na necessidade."};
  ui::CheckBox chkRestringirEncomendado{
      this, "chkRestringirEncomendado",
      "Considerar como Saldo ENCOMENDADO somente os Pedidos de Compra cujo Almoxarifado Alvo "
      "seja o mesmo almoxarifado filtrado nessa necessidade."};
  ui::CheckBox chkLote_Minimo{this, "chkLote_Minimo",
                              "Considerar Lote Mínimo de Compra ao sugerir Necessidade de "
                              "Reposição (definido no cadastro do item)"};
  // When checked, the breakdown step runs right after the need calculation, on the same object.
  // Unchecked, that step is skipped.
  ui::CheckBox chkMRP1{this, "chkMRP1",
                       "Gerar registros analíticos (necessidade por empenho - MRP 1)"};
  ui::Label lblDepreciar{this, "lblDepreciar", "Depreciar Saldo Em Produção em"};
  // Percentage handed to the run as its depreciation option; 0 switches the option off, as the
  // label beside it tells the user.
  ui::NumericEdit txtDepreciarProducao{this, "txtDepreciarProducao", 2};
  ui::Label lblDepreciar_Fim{this, "lblDepreciar_Fim", "% (Use 0 para desligar essa opção)"};
  ui::Frame fraAlvo{this, "fraAlvo", "Alvo da Reposição (target):"};
  // The three targets are tested in the order maximum, minimum, demand. With none of them chosen
  // the run receives NeedKind::None.
  ui::OptionButton optMaximo{this, "optMaximo", "Atingir o Estoque Máximo"};
  ui::OptionButton optMinimo{this, "optMinimo", "Atingir o Estoque Mínimo"};
  ui::OptionButton optDemanda{this, "optDemanda", "Atender à Demanda"};
  ui::Frame fraAlmoxarifado{this, "fraAlmoxarifado", "Almoxarifado Alvo:"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};
  // Shown with lblStatus only while a run is in progress. Each way out of the run that is handled
  // in cmdProcessar_Click has to hide both again.
  ui::ProgressBar pgbStatus{this, "pgbStatus"};
  ui::Label lblStatus{this, "lblStatus"};

  // "Necessidade"
  ui::ComboBox cboListagem{this, "cboListagem"};
  // The display filters reach the queries through MakeWhere: the current need list, the breakdown
  // and the saving of a snapshot use them. A saved list is loaded by its key alone, so they do not
  // narrow it.
  ui::Frame fraFiltros{this, "fraFiltros", "Filtro por Classificação"};
  ui::CheckBox chkNecessidade_Superior_Zero{this, "chkNecessidade_Superior_Zero",
                                            "Exibir apenas aqueles onde Necessidade > 0"};
  ui::CheckBox chkMinimo_Abaixo{
      this, "chkMinimo_Abaixo",
      "Exibir apenas aqueles onde Mínimo > (Disponível + Encomendado + Em Produção + Em "
      "Quarentena)"};
  ui::CheckBox chkExibir_Empenhados{this, "chkExibir_Empenhados",
                                    "Exibir apenas aqueles onde Saldo Empenhado > 0"};
  ui::CheckBox chkExibir_Encomendado{this, "chkExibir_Encomendado",
                                     "Exibir apenas aqueles onde Saldo Encomendado > 0"};
  ui::CheckBox chkExibir_Producao{this, "chkExibir_Producao",
                                  "Exibir apenas aqueles onde Saldo Em Produção > 0"};
  ui::CheckBox chkDisponivel_Inferior_Zero{this, "chkDisponivel_Inferior_Zero",
                                           "Exibir apenas aqueles onde Saldo Disponível < 0"};
  ui::CheckBox chkClass_Produto_Acabado{this, "chkClass_Produto_Acabado", "Produto Acabado"};
  ui::CheckBox chkClass_Materia_Prima{this, "chkClass_Materia_Prima", "Matéria - Prima"};
  ui::CheckBox chkClass_Consumo_Proprio{this, "chkClass_Consumo_Proprio", "Consumo Próprio"};
  ui::CheckBox chkClass_Composto{this, "chkClass_Composto", "Composto (POSSUI Ficha Técnica)"};
  ui::CheckBox chkClass_Final{this, "chkClass_Final", "Final (NÃO Possui Ficha Técnica)"};
  ui::CheckBox chkClass_Importado{this, "chkClass_Importado", "Importado"};
  ui::Frame fraTipoProduto{this, "fraTipoProduto", "Tipo de Produto Específico"};
  ui::PersistCombo perTipoProduto{this, "perTipoProduto"};
  ui::Frame fraOrigem{this, "fraOrigem", "Origem"};
  ui::CheckBox chkClass_Fabricado{this, "chkClass_Fabricado", "Fabricado"};
  ui::CheckBox chkClass_Comprado{this, "chkClass_Comprado", "Comprado"};
  ui::CheckBox chkClass_Indefinido{this, "chkClass_Indefinido", "Indefinido"};
  ui::Frame fraCodigo{this, "fraCodigo", "Código Parcial"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::Frame fraDescricao{this, "fraDescricao", "Descrição Parcial"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::Frame fraIgnorados{this, "fraIgnorados",
                         "Produtos marcados em seu cadastro para serem ignorados"};
  ui::OptionButton optIgnorados_Nao_Exibir{this, "optIgnorados_Nao_Exibir", "Não Exibi-los"};
  ui::OptionButton optIgnorados_Exibir{this, "optIgnorados_Exibir", "Exibir somente eles"};
  ui::OptionButton optIgnorados_Mesclar{this, "optIgnorados_Mesclar", "Exibir junto com os demais"};
  ui::Frame fraBotoes{this, "fraBotoes"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  // The caption also serves as state: a refresh compares it with the text \"<< &Mais Filtros\"
  // and, on a match, calls the click handler. Rewording the caption means changing that comparison
  // as well.
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "Mais Fil&tros >>"};
  // The page in front decides which grid the document generators read: page 0 the need list, page
  // 1 the breakdown. Page 1 is disabled while a saved list is chosen.
  ui::TabControl tabPedido{this, "tabPedido", 2};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::ReportControl rptNecessidade{this, "rptNecessidade"};
  // Breakdown of the selected product only. It has no check boxes and no user layout, and is
  // emptied at each refresh of the need list.
  ui::ReportControl rptNecessidade_Detalhe{this, "rptNecessidade_Detalhe"};
  ui::Panel panRpt_Anal{this, "panRpt_Anal"};
  ui::CommandButton cmdRptPreview_Anal{this, "cmdRptPreview_Anal", "Imprimir"};
  ui::CommandButton cmdExportCSV_Anal{this, "cmdExportCSV_Anal", "Exportar CSV"};
  ui::CommandButton cmdField_Anal{this, "cmdField_Anal", "Campos"};
  ui::CommandButton cmdCollapse_Anal{this, "cmdCollapse_Anal", "Recolher"};
  ui::CommandButton cmdExpand_Anal{this, "cmdExpand_Anal", "Expandir"};
  // Breakdown grid with check boxes, from which orders can be generated. Its rows are
  // requirements, so the same product may come up more than once.
  ui::ReportControl rptNecessidade_Anal{this, "rptNecessidade_Anal"};

  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};
  ui::Timer tmrResize{this, "tmrResize"};

  // Loads, processing, command availability.
  void cmdRefreshGrid_Click();
  void cmdProcessar_Click();
  void Atualizar_Comandos();
  void Carregar_MRP_1(ui::ReportControl& grid, const std::string& product);
  // The display filters as the controls set them.
  screen::NeedFilter MakeWhere() const;
  // The filters, tabs and command bar.
  void cboListagem_Click();
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void tabNecessidade_Click();
  void tabPedido_Click();
  void rptNecessidade_SelectionChanged();
  void CommandBars_Execute(ui::CommandBarControl& control);
  void perTipoProduto_Search(std::string& key, bool& found, int mode);
  // Documents made from the needs, and saved lists.
  void Gerar_Pedido_Compra();
  void Gerar_OPs_Por_Necessidade();
  // The warehouse narrows the reservations looked up for the chosen products; the toolbar passes
  // the one selected on the options page.
  void Gerar_OPs_Por_Empenho(const std::string& warehouse);
  void Salvar_Listagem();
  void Excluir_Listagem();
  void Carregar_Listagens();
  // Grid tools.
  void export_csv(ui::ReportControl& grid);
  void preview(ui::ReportControl& grid, const std::string& title, bool hide_mark);

  std::string warehouse_key() const;
  // An empty result makes the refresh read the current run instead of a snapshot, and makes
  // Excluir_Listagem do nothing.
  std::string list_key() const;
  // May return null when the bar has no control with that id, so callers test the pointer before
  // using it.
  ui::CommandBarControl* bar_control(int id) { return CommandBars.FindControl(0, id); }
  bool loading() const { return loading_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload(int& cancel) override;

 private:
  void build_layout();
  void wire();
  void Make_Toolbar();
  // The grid of the page in front and its rows the generators work on.
  ui::ReportControl* generation_grid();
  // The records stay owned by the grid. Use the pointers before anything reloads it, because a
  // reload deletes its records.
  std::vector<ui::ReportRecord*> chosen_rows(ui::ReportControl& grid);
  std::string selected_product();
  void set_needs_columns();
  void add_children(ui::ReportRecord& record);
  void show_count(int count);
  void tell(const std::string& text, int icon);

  // True while the need list is being rebuilt. The selection handler returns at once then, so no
  // breakdown is queried for half-built rows. It must be cleared on failure too, or selections
  // would stay ignored.
  bool loading_ = false;
  bool list_busy_ = false;  // the program changes the list choice: nothing is loaded
};

}  // namespace purchasing::replenishment
