// frmExtin_Rastreabilidade, "Rastreabilidade": every unit the service orders withdrew, with what
// its separation and identification recorded, filtered by the order's opening days, customers
// and cylinder or asset number and grouped by customer; from a unit it opens the unit's
// identification screen, its service order or the order's withdrawal tab. It only reads.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace services::inspection {

class frmExtin_Rastreabilidade : public ui::Form {
 public:
  frmExtin_Rastreabilidade();

  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();
  void cmdDet_Identificacao_Click();
  void cmdDet_OS_Click();
  void cmdDet_OR_Click();
  void perCustomer_Search(std::string& key, bool& found, int mode);

  ui::Frame fraEmissao{this, "fraEmissao", "Emissão da OS"};
  ui::DateRange drgAbertura{this, "drgAbertura"};
  ui::Frame fraCliente{this, "fraCliente", "Cliente Específico"};
  ui::PersistCombo perCustomer{this, "perCustomer"};
  ui::Frame fraRastreabilidade{this, "fraRastreabilidade", "Rastreabilidade"};
  ui::OptionButton optParcial{this, "optParcial", "Parcial"};
  ui::OptionButton optExato{this, "optExato", "N° Exato"};
  ui::TextBox txtCilindro{this, "txtCilindro"};
  ui::TextBox txtPatrimonio{this, "txtPatrimonio"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::Frame fraResultado{this, "fraResultado", "Unidades"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Visualizar"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::ReportControl rptDetail{this, "rptDetail"};
  ui::CommandButton cmdDet_OS{this, "cmdDet_OS", "&Detalhar OS"};
  ui::CommandButton cmdDet_OR{this, "cmdDet_OR", "&Ordem de Retirada"};
  ui::CommandButton cmdDet_Identificacao{this, "cmdDet_Identificacao", "&Identificação"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

 private:
  void show_count();
  // The service-order and unit keys and the asset number of the selected unit row; false on
  // no selection, a group row or a unit without order.
  bool selected(std::string& oser_pkey, std::string& osrs_pkey, std::string& asset);
};

}  // namespace services::inspection
