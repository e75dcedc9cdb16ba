// The shared routines of the service-order console: the grid refresh from the console query,
// the responsible-employee combo, the command bar with its rights and print models, and the
// one dispatch that runs every command on the current or ticked orders. A command whose right
// the user lacks is refused by the dispatch too, not only greyed out on the bar.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/report_control.h"
#include "services/console/os_console_store.h"

namespace mod_frmOS_Maintenance {

// Fills the grid with the orders the clause lets through; returns the number of rows.
long OS_RefreshGrid(ui::ReportControl& rptOS, bool bPreviewMode, ui::ImageList* imgList,
                    ui::Form& frmHost, const services::console::FilterClause& sFiltro);
void OS_Carregar_Funcionarios(ui::ComboBox& cboResponsavel, const ui::ComboBox& cboFilial);
void OS_Criar_CommandBars(ui::ImageList& imgList, ui::ImageList& imgList_16,
                          ui::CommandBars& CommandBars, const std::string& sForm_Name);
void OS_Executar_Comando(ui::CommandBarControl& Control, ui::ReportControl& rptOS,
                         ui::Form& frmHost);
// The ticked rows' keys in grid order; false when none is ticked.
bool OS_Pegar_Marcadas(ui::ReportControl& rptOS, std::vector<std::string>& colOS,
                       bool& bMesmo_Cliente, bool& bPossui_Produto);
// The key of the first selected row; "" without one or on a group row.
std::string current_order(ui::ReportControl& rptOS);

void OS_Empenhar(const std::string& sOser_Pkey);
void OS_Limpar_Empenhos(const std::string& sOser_Pkey);
// Moves the order to the status the user picks, under the group, receipt and payables rules;
// the status, its CRM event and the maintenance stock movement are saved together.
void OS_Alterar_Status(const std::string& sOser_Pkey);
// Offers the status's SMS to the order's mobile number and queues it when confirmed.
void OS_Enviar_SMS_Status(const std::string& sOser_Pkey, const std::string& sStatus);

// The forms of the areas that build the service-order document, its withdrawals, separations,
// photos, appointments, invoicing, remittances, titles, prints and CRM events;
// each installs its opener. A command whose opener is missing tells the user so.
struct ConsoleOpeners {
  std::function<void(const std::string& key)> document;  // empty key: a new order
  std::function<void(const std::string& command, const std::string& key)> detail_view;
  std::function<void(const std::string& key, const std::vector<std::string>& keys)> remittance;
  std::function<void(const std::string& key, const std::vector<std::string>& keys)> invoicing;
  std::function<void(const std::string& key)> purchase_order;
  std::function<void(const std::string& batch)> receivables;
  std::function<void(const std::string& batch)> payables;
  std::function<void(ui::ReportControl& grid, const std::string& file, const std::string& caption)>
      print;
  std::function<void()> reports;
  std::function<void(int mode, const std::string& key)> crm_event;
};
ConsoleOpeners& console_openers();

}  // namespace mod_frmOS_Maintenance
