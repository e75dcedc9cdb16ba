// frmSC_Maintenance, "Manutenção de Solicitações de Cotação": the quotation requests sent to
// suppliers, one row per request on the synthetic page and one per item on the analytic page
// (with what purchase orders bought of it), filtered by supplier, product, item purpose,
// period, number, answered quotation, fulfilment, origin and answered document. Its commands
// open a request in the entry form (new, read-only, to change), delete and print it, turn it
// into a purchase order and list the orders that answer it. The SQL lives in
// request_browse_store and in the request's own store.
#pragma once

#include <string>

#include "core/text/records_found.h"
#include "platform/ui/check_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "purchasing/quotations/request_browse_store.h"

namespace purchasing::quotations {

class frmSC_Maintenance : public ui::Form {
 public:
  frmSC_Maintenance();

  static constexpr const char* kCaption = "Manutenção de Solicitações de Cotação";
  // Columns read by position: the request number and the hidden key of each page.
  static constexpr int kNumber = 0, kKey = 16, kItemKey = 32;

  requests::RequestFilter Montar_Filtro() const;
  void Carregar_Solicitacoes();
  void Carregar_Itens_Solicitacoes();
  void Habilitar_Comandos();
  void CommandBars_Execute(ui::CommandBarControl& control);
  void cmdRefreshGrid_Click();
  void RefreshGrid();
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  ui::CommandBarControl* bar_control(int id) { return CommandBars.FindControl(0, id); }
  // The request of the first selected row of the page shown, and its number; empty when none.
  std::string selected_key() const;
  std::string selected_number() const;

  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::ImageList imgList{this, "imgList"};
  ui::Panel panFiltros{this, "panFiltros"};
  ui::Frame fraFornecedor{this, "fraFornecedor", "Fornecedores"};
  ui::PersistCombo perFornecedor{this, "perFornecedor"};
  ui::Frame fraProduto{this, "fraProduto", "Exibir os que possuírem o produto específico"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::OptionButton optEmissao{this, "optEmissao", "Emissão"};
  ui::OptionButton optEntrega{this, "optEntrega", "Entrega"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::Frame fraNumero{this, "fraNumero", "Solicitação Específica"};
  ui::TextBox txtNumeroPedido{this, "txtNumeroPedido"};
  ui::Frame fraCotacao{this, "fraCotacao", "ID Cotação Atendida"};
  ui::NumericEdit txtID_Cotacao{this, "txtID_Cotacao", 0};
  ui::Frame fraBotoes{this, "fraBotoes"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};

  // Further filters, shown in place of the pages.
  ui::Frame fraMaisFiltros{this, "fraMaisFiltros"};
  ui::Frame fraObs{this, "fraObs", "Exibir os que possuírem na observação do item"};
  ui::CheckBox chkObs_Estoque{this, "chkObs_Estoque", "Para Estoque"};
  ui::CheckBox chkObs_Venda{this, "chkObs_Venda", "Para Venda"};
  ui::CheckBox chkObs_UsoInterno{this, "chkObs_UsoInterno", "Uso Interno"};
  ui::Frame fraItens{this, "fraItens", "Exibir aqueles que possuem itens"};
  ui::CheckBox chkParcial{this, "chkParcial", "Pendentes ou Comprados PARCIALMENTE"};
  ui::CheckBox chkTotalEntregue{this, "chkTotalEntregue", "Totalmente Comprados"};
  ui::CheckBox chkTotalPendente{this, "chkTotalPendente", "Totalmente Pendentes"};
  ui::Frame fraOrigem{this, "fraOrigem", "Origem"};
  ui::CheckBox chkOrigem_Nacional{this, "chkOrigem_Nacional", "Nacional"};
  ui::CheckBox chkOrigen_Importado{this, "chkOrigen_Importado", "Importado"};
  ui::Frame fraDocumento{this, "fraDocumento", "Documento Atendido Específico"};
  ui::TextBox txtDoc_Requisitante{this, "txtDoc_Requisitante"};

  // Results.
  ui::TabControl tabSC{this, "tabSC", 2};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "CSV"};
  ui::ReportControl rptSC_Sintetico{this, "rptSC_Sintetico"};
  ui::Panel panRpt_Anal{this, "panRpt_Anal"};
  ui::CommandButton cmdRptPreview_Anal{this, "cmdRptPreview_Anal", "Imprimir"};
  ui::CommandButton cmdField_Anal{this, "cmdField_Anal", "Campos"};
  ui::CommandButton cmdCollapse_Anal{this, "cmdCollapse_Anal", "Recolher"};
  ui::CommandButton cmdExpand_Anal{this, "cmdExpand_Anal", "Expandir"};
  ui::CommandButton cmdExportCSV_Anal{this, "cmdExportCSV_Anal", "CSV"};
  ui::ReportControl rptSC_Analitico{this, "rptSC_Analitico"};
  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::Timer tmrResize{this, "tmrResize", 100, false};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& cancel) override;

 private:
  void layout_panel();
  void wire();
  void Criar_CommandBars();
  ui::ReportControl& open_grid() { return tabSC.Tab() == 1 ? rptSC_Analitico : rptSC_Sintetico; }
  const ui::ReportControl& open_grid() const {
    return tabSC.Tab() == 1 ? rptSC_Analitico : rptSC_Sintetico;
  }
  void show_count(int count, Voq_Proc::FoundNoun noun);
  void preview(bool analytic);
  void export_csv(bool analytic);
  void delete_request(const std::string& key);
  void show_orders(const std::string& number);
};

}  // namespace purchasing::quotations
