/*
 * Connects the installations' own routines to the hooks that sales, production and invoicing call,
 * so those modules need not depend on this one. Nothing runs here except the assignments; each
 * routine works later, when its module calls the hook.
 */
#include "custom/screens/specific/specific_install.h"

#include "custom/screens/import_cost/frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao.h"
#include "custom/screens/quenda_forms/frmPedVenda_DataEntrega_QUENDA.h"
#include "custom/screens/quenda_forms/frmSebu_Vivi_Confirmacao_QUENDA.h"
#include "custom/specific/Mod_Specific_Customer.h"
#include "custom/specific/ruvo_order_attributes.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "production/industrialization/industrialization_services.h"
#include "production/routings/routing_custom_rules.h"
#include "sales/screens/budgets/budget_conversion.h"
#include "sales/sell_orders/quenda_services.h"

namespace custom {

void install_specific_services() {
  // Held by reference so that the assignments reach the shared table; a copy would be lost on
  // return.
  sales::QuendaServices& tables = sales::quenda_services();
  tables.delivery_availability = &Mod_Specific_Customer::Gerar_Report_Disp_Entrega;
  tables.profitability = &Mod_Specific_Customer::Gerar_Report_Rentabilidade;
  tables.acceptance_dialog = &confirm_quenda_acceptance;
  // Can be installed for every database because the routine checks the database name itself on
  // each call and returns when it is another.
  sales::budgets::conversion_services().item_bar_codes =
      &Mod_Specific_Customer::Gerar_Codigo_Barras_Itens;
  // The orders split from one budget share their number: their items are confirmed together.
  sales::budgets::conversion_services().delivery_dates_by_number = &confirm_quenda_delivery_dates;
  production::RoutingCustomRules& routing = production::routing_custom_rules();
  routing.order_attributes = &ruvo::order_attributes;
  routing.welding_spec = &ruvo::welding_spec;
  invoicing::viewer::viewer_dialogs().import_cost = &show_import_cost;
  production::industrialization_services().last_kardex_cost =
      &Mod_Specific_Customer::Get_Ultimo_Custo_Kardex;
}

}  // namespace custom
