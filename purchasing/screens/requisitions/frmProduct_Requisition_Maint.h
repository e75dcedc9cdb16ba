// frmProduct_Requisition_Maint: "Manutenção de Requisições de Compra", the console in which
// purchasing lists the requisitions with their purchase order, sales order, stock and last
// purchase, and acts on them: new and batch entry, details, deletion, supervision, product
// substitution, attachments, manual attendance and rejection, quotations, purchase orders and
// the purchase order typed into the grid. Every command that changes a requisition checks the
// user's right on the console when it runs, not only through the state of its button. The
// SQL lives in requisition_store.
#pragma once

#include <string>
#include <vector>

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
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "purchasing/requisitions/requisition_store.h"

namespace purchasing {

class frmProduct_Requisition_Maint : public ui::Form {
 public:
  frmProduct_Requisition_Maint();

  static constexpr const char* kCaption = "Manutenção de Requisições de Compra";
  // Grid items read by position.
  static constexpr int kMark = 0, kSupervised = 1, kNumber = 2, kStatus = 10, kBuyer = 11,
                       kBuyDate = 12, kSupplier = 13, kBuyOrder = 14, kQuantity = 7, kExpected = 8,
                       kMemo = 20, kSupervisedOn = 28, kProduct = 34, kKey = 35;

  // ---- Filters and grid ----
  requisition_store::ConsoleFilter Build_Where_Clause() const;
  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void cmdMarcar_Click();
  void cmdDesmarcar_Click();
  void cmdExpand_Click();
  void cmdCollapse_Click();
  void cmdField_Click();
  void chkPreviewMode_Pedido_Click();
  void perProduto_Search(std::string& key, bool& found, int mode);
  // The key of the selected requisition row; empty without one or on a group row.
  std::string selected_key() const;
  // The marked requisition rows, in grid order.
  std::vector<ui::ReportRecord*> marked_records() const;
  bool Existe_Marcada() const { return !marked_records().empty(); }
  int requisition_count() const;

  // ---- Commands ----
  void CommandBars_Execute(ui::CommandBarControl& control);
  void Habilitar_Botoes();
  void Exibir_Anexos(const std::string& key);
  bool Substituir(const std::string& key);
  void cmdExportCSV_Click();
  void cmdRptPreview_Click();
  ui::CommandBarControl* bar_control(int id);

  // ---- Workflows ----
  void Gerar_Cotacoes();
  void Informar_Supervisao(const std::string& key);
  bool Pode_Supervisionar(const std::string& user, const std::string& requester);
  void Gerar_Pedido_Compra();
  // The purchase order typed into the grid's "Pedido Compra" cell: false cancels the edit.
  bool link_typed_order(ui::ReportRecord& record, const std::string& typed);

  // Filter panel.
  ui::Label lblLabel_Filial{this, "lblLabel_Filial", "Filial Atual:"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::Frame fraEmissao{this, "fraEmissao", "Emissão"};
  ui::DateRange drgCadastro{this, "drgCadastro"};
  ui::Frame fraProduto{this, "fraProduto", "Produto Específico"};
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::Frame fraDocumento{this, "fraDocumento", "Documento Específico"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::TextBox txtLote{this, "txtLote"};
  ui::TextBox txtPC{this, "txtPC"};
  ui::Frame fraRequisitante{this, "fraRequisitante", "Requisitado Por"};
  ui::ComboBox cboRequisitante{this, "cboRequisitante"};
  ui::Frame fraStatus{this, "fraStatus", "Exibir Apenas Requsições"};
  ui::CheckBox chkStat_Aguardando{this, "chkStat_Aguardando", "Aguardando Atendimento"};
  ui::CheckBox chkStat_Atendida{this, "chkStat_Atendida", "Requisição Atendida"};
  ui::CheckBox chkStat_Rejeitada{this, "chkStat_Rejeitada", "Requisição Rejeitada"};
  ui::OptionButton optPC_Todos{this, "optPC_Todos", "Todas"};
  ui::OptionButton optPC_Sim{this, "optPC_Sim", "Atreladas a PC"};
  ui::OptionButton optPC_Nao{this, "optPC_Nao", "Não Atreladas a PC"};
  ui::Frame fraSupervisao{this, "fraSupervisao", "Supervisão"};
  ui::OptionButton optSuper_Todas{this, "optSuper_Todas", "Exibir Todas"};
  ui::OptionButton optSuper_Sim{this, "optSuper_Sim", "Exibir as Supervisionadas"};
  ui::OptionButton optSuper_Nao{this, "optSuper_Nao", "Exibir as Não Supervisionadas"};
  ui::Frame fraBotoes{this, "fraBotoes"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};

  // Results.
  ui::Frame fraResultado{this, "fraResultado"};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "CSV"};
  ui::CheckBox chkPreviewMode_Pedido{this, "chkPreviewMode_Pedido", "Pré-Visualizar CRM Follow-Up"};
  ui::ReportControl rptRequisicao{this, "rptRequisicao"};
  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::ImageList imgColumn{this, "imgColumn"};
  ui::Timer tmrResize{this, "tmrResize", 100, false};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload(int& Cancel) override;

 private:
  void layout_panel();
  void Montar_Barra_Comandos();
  void fill_requesters();
  void dress(ui::ReportRecord& record, const vb::DateTime& today);
  void attend_or_reject(const std::string& key, bool reject);
  void show_quotations(const std::string& key);
  void remove_selected();
  // The user's right `action` (0 insert, 1 edit, 3 delete) on the console; told when refused.
  bool right(int action);
  int task(const std::string& instruction, const std::string& content, int buttons, int icon);
};

}  // namespace purchasing
