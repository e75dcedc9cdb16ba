// frmProduct_Quotation_Maint, "Manutenção de Cotações de Produtos e Serviços": lists the
// supplier quotations by products, suppliers, period, price position, whether a quotation
// request or a purchase order used them and the requisitions they answer; enters, edits and
// deletes them, and turns the ticked quotations of one supplier into one prepared quotation
// request or purchase order.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace purchasing::quotations {

// The controls are public members built with their owner, so they exist before the constructor's
// body places and wires them. The filters live in the controls alone: a refresh reads them afresh,
// and no copy is kept between refreshes.
class frmProduct_Quotation_Maint : public ui::Form {
 public:
  frmProduct_Quotation_Maint();

  // Positions of fields in the browse result, used as item indexes in the grid: the tick, the
  // quotation's number, its key and its supplier. They must follow the query's field order. The
  // last two lie past the 16 columns that have a look, so they are loaded but not shown.
  static constexpr int kMark = 0, kId = 1, kKey = 16, kSupplier = 17;

  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::ImageList imgList{this, "imgList"};
  ui::Frame fraProduto{this, "fraProduto", "Produto Específico"};
  // Holds a list: the key of every entry goes into the filter, not just that of the entry shown.
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::Frame fraFornecedor{this, "fraFornecedor", "Fornecedor Específico"};
  ui::PersistCombo perDistributor{this, "perDistributor"};
  ui::Frame fraPeriodo{this, "fraPeriodo"};
  // Chooses which date the period applies to; with neither option set, the period's start is
  // ignored.
  ui::OptionButton optData_Cotacao{this, "optData_Cotacao", "Cotação"};
  ui::OptionButton optData_Emissao{this, "optData_Emissao", "Emissão"};
  ui::DateRange drgCadastro{this, "drgCadastro"};
  ui::Frame fraPosicao{this, "fraPosicao", "Posição das Cotações"};
  // A refresh tests the open option first, then the quoted one, and takes anything else as all.
  ui::OptionButton optPosicao_Aberto{this, "optPosicao_Aberto", "Em Aberto (Sem Preço)"};
  ui::OptionButton optPosicao_Cotado{this, "optPosicao_Cotado", "Cotadas (Preço Especificado)"};
  ui::OptionButton optPosicao_Todas{this, "optPosicao_Todas", "Todas"};
  ui::Frame fraSC{this, "fraSC", "Solicitação de Cotação"};
  ui::OptionButton optSC_Emitida{this, "optSC_Emitida", "Emitida"};
  ui::OptionButton optSC_Nao_Emitida{this, "optSC_Nao_Emitida", "Não Emitida"};
  ui::OptionButton optSC_Todas{this, "optSC_Todas", "Todas"};
  ui::Frame fraPC{this, "fraPC", "Pedido de Compra"};
  ui::OptionButton optPC_Emitida{this, "optPC_Emitida", "Emitida"};
  ui::OptionButton optPC_Nao_Emitida{this, "optPC_Nao_Emitida", "Não Emitida"};
  ui::OptionButton optPC_Todas{this, "optPC_Todas", "Todas"};
  ui::Frame fraLabel{this, "fraLabel", "Requisição Atendida"};
  ui::TextBox txtRequisicao{this, "txtRequisicao"};
  ui::CommandButton cmdRequ_Add{this, "cmdRequ_Add", "Adicionar"};
  ui::CommandButton cmdRequ_Remove{this, "cmdRequ_Remove", "Remover"};
  // The filter takes every entry of this list; which one is selected makes no difference.
  ui::ComboBox cboRequisicao{this, "cboRequisicao"};
  ui::Frame fraBotoes{this, "fraBotoes"};
  // Its caption also stores whether the results are showing, so the ">>" here must agree with the
  // results frame being visible at the start.
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::Frame fraResultado{this, "fraResultado"};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  // Columns as well as records are thrown away and rebuilt by a refresh, so don't hold pointers to
  // them across one.
  ui::ReportControl rptCotacao{this, "rptCotacao"};
  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};
  ui::Timer tmrResize{this, "tmrResize"};

  // Catches its own standard exceptions, so callers get no sign of a failed refresh.
  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void cmdRequ_Add_Click();
  void cmdRequ_Remove_Click();
  // To be called whenever the selection or the grid's content changes; it does nothing for buttons
  // that don't exist yet.
  void Habilitar_Comandos();
  void CommandBars_Execute(ui::CommandBarControl& control);
  void Gerar_SC_Marcadas();
  void Gerar_PC_Marcadas();
  // Can return null, for instance before the bar is built, so callers test the result.
  ui::CommandBarControl* bar_control(int id) { return CommandBars.FindControl(0, id); }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload(int& cancel) override;

 private:
  void build_layout();
  void wire();
  // Deletes what is there and builds the bar anew; Habilitar_Comandos has to follow, as new
  // buttons don't know the selection.
  void Criar_CommandBars();
  void defaults();
  // The selected quotation's key and number; empty when none.
  std::pair<std::string, long long> selected() const;
  // The ticked quotations of one supplier, none used by the document kind; empty after the
  // message otherwise.
  std::vector<std::string> ticked_for(bool purchase_order);
  // Shows the warning for ticks that can't be used; it only informs, and the caller still has to
  // stop.
  void invalid(const std::string& text);
};

}  // namespace purchasing::quotations
