// The stand-ins the program's start installs for the hooks of features this version does not
// have, where the command that reaches them is the user's own: each says which feature is not
// available and answers nothing (no dialog result, nothing changed). Hooks run by the program
// on its own (timers, start-up panels, steps inside a save) stay empty instead, and their
// callers leave the step out; the start test lists both kinds by name.
#include "app/program_services.h"
#include "core/services/hook_registry.h"
#include "finance/title_console/title_console_services.h"
#include "invoicing/manual_dialogs/item/item_dialog_entry.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Redefinir_Duplicatas.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "production/console/console_dialogs.h"
#include "production/orders/order_form_dialogs.h"
#include "production/production_services.h"
#include "products/technical_sheet/technical_sheet_hooks.h"
#include "shell/menu/main_window_hooks.h"

namespace app {

void install_not_built_services() {
  using core::services::install_not_built;
  invoicing::viewer::ViewerDialogs& viewer = invoicing::viewer::viewer_dialogs();
  install_not_built(viewer.show_lots, "Lotes do Item");
  install_not_built(viewer.import_cost, "Custo de Importação");
  // The title console's hand-overs to the finance features this version does not have.
  install_not_built(finance::title_console::title_console_services().sispag_remittance,
                    "Arquivos SISPAG");
  install_not_built(finance::title_console::title_console_services().commission_release,
                    "Liberação de Comissão");
  // The production order form's programming, posting, routing, appointment, lot and quality
  // dialogs belong to the areas built after it.
  production::OrderFormDialogs& op = production::order_form_dialogs();
  // What the orders need of capacity and materials belongs to the routings' area.
  install_not_built(production::production_forms().capacity_need_form,
                    "Capacidade e Necessidade de Materiais");
  install_not_built(op.routing_sheet, "Ficha Circulante");
  install_not_built(op.routing_sequence, "Ficha Circulante");
  install_not_built(op.appointments, "Apontamentos de Produção");
  install_not_built(op.transfer_appointments, "Apontamentos de Produção");
  install_not_built(op.component_lots, "Lotes");
  install_not_built(op.product_lots, "Lotes");
  install_not_built(op.quality_report, "Relatório de Qualidade (RQD)");
  // The console's automatic posting, programming and free appointments likewise.
  production::ConsoleDialogs& console = production::console_dialogs();
  install_not_built(console.automatic_posting, "Baixa de Processo Fabril");
  install_not_built(console.programming, "Programação de Produção");
  install_not_built(console.free_appointments, "Apontamentos de Produção");
  // The purchase-need print of the technical sheet needs the replenishment calculation.
  install_not_built(products::technical_sheet::purchase_need_calculation(),
                    "Necessidade de Compra");
  // The main window's start panels: its own steps at start leave them out; the menu commands
  // say they are not available.
  shell::MainWindowHooks& main_window = shell::main_window_hooks();
  install_not_built(main_window.start_panel, "Painel Pessoal");
  install_not_built(main_window.message_board, "Quadro de Avisos");
}

}  // namespace app
