// frmInventory_Qry ("Consultas Comparativas"): the counts of chosen inventory processes beside
// the available quantities of chosen warehouses, product by product; printed, exported, and,
// for one process and one warehouse, the differences handed to the manual stock adjustment as
// lines that set the available quantity. Writes nothing itself. One instance, not modal, from
// the inventory console.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace stock {

class frmInventory_Qry : public ui::Form {
 public:
  frmInventory_Qry();

  ui::Frame grpAlmoxarifados{this, "grpAlmoxarifados", "Almoxarifados"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::CommandButton cmdAlmx_Add{this, "cmdAlmx_Add", "Adicionar"};
  ui::ComboBox cboAlmx_Selecionado{this, "cboAlmx_Selecionado"};
  ui::CommandButton cmdAlmx_Limpar{this, "cmdAlmx_Limpar", "&Limpar"};
  ui::Frame grpInventarios{this, "grpInventarios", "Inventários"};
  ui::ComboBox cboInventarios{this, "cboInventarios"};
  ui::CommandButton cmdInvt_Add{this, "cmdInvt_Add", "Adicionar"};
  ui::ComboBox cboInvt_Selecionado{this, "cboInvt_Selecionado"};
  ui::CommandButton cmdInvt_Limpar{this, "cmdInvt_Limpar", "&Limpar"};
  ui::CheckBox chkNao_Exibir_Empenhados{
      this, "chkNao_Exibir_Empenhados",
      "Não exibir produtos que possuam Saldo Empenhado > 0 em algum dos almoxarifados "
      "filtrados."};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "CSV"};
  ui::ReportControl rptInv{this, "rptInv"};
  ui::Label lblStatus{this, "lblStatus"};
  ui::CommandButton cmdAjustar_Disponivel{this, "cmdAjustar_Disponivel",
                                          "Ajustar Estoque Disponível"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sair"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void Tabular_Comparativo();
  void Transportar_Ajuste();
  void cmdAjustar_Disponivel_Click();

 protected:
  void Form_Load() override;

 private:
  static std::vector<std::string> keys_of(const ui::ComboBox& combo);
  void add_choice(ui::ComboBox& from, ui::ComboBox& to);

  std::vector<std::string> inventories_, warehouses_;  // as last tabulated
};

}  // namespace stock
