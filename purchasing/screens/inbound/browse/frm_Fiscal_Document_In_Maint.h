// frm_Fiscal_Document_In_Maint: "Manutenção de Notas de Entrada (Formulário de Terceiros)", the
// browse of the inbound documents: its filter panel (the further filters behind "Mais
// Filtros"), a synthetic grid of one row per document and an analytic grid of one row per
// item, and the command bar whose commands act on the document of the first selected row.
// Commands that change a document check the user's right when they run. The SQL lives in
// inbound_browse_store.
#pragma once

#include <string>
#include <vector>

#include "core/text/records_found.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "purchasing/inbound/browse/inbound_browse_store.h"

namespace purchasing::inbound {

class frm_Fiscal_Document_In_Maint : public ui::Form {
 public:
  frm_Fiscal_Document_In_Maint();

  static constexpr const char* kCaption =
      "Manutenção de Notas de Entrada (Formulário de Terceiros)";

  // ---- Filters and views ----
  browse::BrowseFilter Gerar_Filtro() const;
  void RefreshGrid();
  void cmdRefreshGrid_Click() { RefreshGrid(); }
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void txtDocu_Numb_LostFocus();
  void perEmitente_Search(std::string& key, bool& found, int mode);
  void perProdutos_Search(std::string& key, bool& found, int mode);
  void perCFOP_Search(std::string& key, bool& found, int mode);
  void RefreshGrid_Sintetico();
  void RefreshGrid_Analitico();

  // ---- Corrections of a saved document; true when written ----
  bool Ajusta_Data_Entrada(const std::string& key);
  bool Ajusta_Numero_Nota(const std::string& key);

  // ---- NF-e XML files ----
  bool Possui_Notas_Marcadas(const ui::ReportControl& grid) const;
  void Anexar_XML_NFe(const std::string& key, const std::string& number, double total);
  void Salvar_XML_NFe();
  void Gerar_XML_Integracao();

  // ---- Grid tools (each on the grid of the view given) ----
  void preview(bool analytic);
  void export_csv(bool analytic);
  void fields(bool analytic);
  void fold(bool analytic, bool expand);
  void mark(bool analytic, bool on);
  void cmdGroup_SubTotal_Click();

  // ---- Command bar and commands ----
  void Atualizar_Comandos();
  void CommandBars_Execute(ui::CommandBarControl& control);
  ui::CommandBarControl* bar_control(int id);
  // The document of the first selected row of the open tab; empty without one or on a group.
  std::string selected_key() const;

  // Filter panel.
  ui::Panel panLabel_Filial{this, "panLabel_Filial"};
  ui::Label lblLabel_Filial{this, "lblLabel_Filial", "Filial Atual:"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::Panel panFiltros{this, "panFiltros"};
  ui::Panel panFiltros_1{this, "panFiltros_1"};
  ui::Panel panFiltros_2{this, "panFiltros_2"};
  ui::Panel panFiltros_3{this, "panFiltros_3"};
  ui::Frame fraEmitente{this, "fraEmitente", "Emitente:"};
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  ui::PersistCombo perEmitente{this, "perEmitente"};
  ui::Frame fraProdutos{this, "fraProdutos", "Produtos Específicos"};
  ui::PersistCombo perProdutos{this, "perProdutos"};
  ui::Frame fraDiversos{this, "fraDiversos", "Filtros Diversos"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::TextBox txtArquivo{this, "txtArquivo"};
  ui::Frame fraBotoes{this, "fraBotoes"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::OptionButton optNF_Emissao{this, "optNF_Emissao", "Emissão"};
  ui::OptionButton optNF_Entrada{this, "optNF_Entrada", "Entrada"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::Frame fraQualidade{this, "fraQualidade", "Qualidade"};
  ui::TextBox txtCorrida{this, "txtCorrida"};
  ui::TextBox txtRRI{this, "txtRRI"};
  ui::CheckBox chkQuarentena{this, "chkQuarentena",
                             "Apenas Notas Em Quarentena ou com Requisito de Inspeção"};
  ui::Frame fraPedido{this, "fraPedido", "Pedido Compra de Origem"};
  ui::TextBox txtPedido_Compra{this, "txtPedido_Compra"};
  ui::Frame fraFiscais{this, "fraFiscais", "Filtros Fiscais"};
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::CodeDescription perCFOP{this, "perCFOP"};
  ui::Frame fraSped{this, "fraSped", "Exibir Notas Auditadas (SPED)"};
  ui::OptionButton optSped_Todos{this, "optSped_Todos", "Todas"};
  ui::OptionButton optSped_Sim{this, "optSped_Sim", "Auditadas"};
  ui::OptionButton optSped_Nao{this, "optSped_Nao", "Não Auditadas"};

  // Further filters, uncovered when the views are hidden.
  ui::Frame fraMaisFiltros{this, "fraMaisFiltros"};
  ui::ComboBox cboModelo{this, "cboModelo"};
  ui::Frame fraClasse{this, "fraClasse", "Classificação Específica dos Itens da Nota"};
  ui::CheckBox chkClass_Produto_Acabado{this, "chkClass_Produto_Acabado", "Produto Acabado"};
  ui::CheckBox chkClass_Consumo_Proprio{this, "chkClass_Consumo_Proprio", "Consumo Próprio"};
  ui::CheckBox chkClass_Composto{this, "chkClass_Composto", "Composto"};
  ui::CheckBox chkClass_Materia_Prima{this, "chkClass_Materia_Prima", "Matéria - Prima"};
  ui::CheckBox chkClass_Descartavel{this, "chkClass_Descartavel", "Descartável"};
  ui::CheckBox chkClass_Importado{this, "chkClass_Importado", "Importado"};

  // Views and their tools.
  ui::TabControl tabNF{this, "tabNF", 2};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "CSV"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar"};
  ui::ReportControl rptNF_Sintetico{this, "rptNF_Sintetico"};
  ui::Panel panRpt_Anal{this, "panRpt_Anal"};
  ui::CommandButton cmdRptPreview_Anal{this, "cmdRptPreview_Anal", "Imprimir"};
  ui::CommandButton cmdExportCSV_Anal{this, "cmdExportCSV_Anal", "CSV"};
  ui::CommandButton cmdField_Anal{this, "cmdField_Anal", "Campos"};
  ui::CommandButton cmdGroup_SubTotal{this, "cmdGroup_SubTotal", "Subtotais"};
  ui::CommandButton cmdCollapse_Anal{this, "cmdCollapse_Anal", "Recolher"};
  ui::CommandButton cmdExpand_Anal{this, "cmdExpand_Anal", "Expandir"};
  ui::CommandButton cmdMarcarAnal{this, "cmdMarcarAnal", "Marcar"};
  ui::CommandButton cmdDesmarcarAnal{this, "cmdDesmarcarAnal", "Desmarcar"};
  ui::ReportControl rptNF_Analitico{this, "rptNF_Analitico"};
  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::ImageList imgColumn{this, "imgColumn"};
  ui::Timer tmrResize{this, "tmrResize", 100, false};

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void wire();
  void wire_tools();
  void layout_panel();
  void Criar_CommandBars();
  void fill_lists();
  ui::ReportControl& open_grid() { return tabNF.Tab() == 1 ? rptNF_Analitico : rptNF_Sintetico; }
  const ui::ReportControl& open_grid() const {
    return tabNF.Tab() == 1 ? rptNF_Analitico : rptNF_Sintetico;
  }
  // The value of a cell of the first selected row of the open tab; empty without one.
  vb::Variant selected_cell(int synthetic, int analytic) const;
  void show_count(int count, Voq_Proc::FoundNoun noun);
  // The ticked documents of the synthetic view, in row order.
  std::vector<ui::ReportRecord*> marked_documents() const;
  int task(const std::string& instruction, const std::string& content, int buttons, int icon);

  void new_document();
  void show_document(const std::string& key);
  void delete_document(const std::string& key);
  void receive(const std::string& key);
  void payables(const std::string& key);
  void buy_orders_of_origin();
  void release_quarantine(const std::string& key);
  void inbound_lots(const std::string& key);
  void certificates(const std::string& key);
  // "Gerar Nota Referenciada": the outgoing document referencing the items marked in the
  // analytic view, prepared in the manual document form.
  void Gerar_Nota_Referenciada();
  void readjust_prices(const std::string& key);
  void labels(const std::string& key);
};

}  // namespace purchasing::inbound
