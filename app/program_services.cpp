#include "app/program_services.h"

#include "analytics/screens/analytics_commands.h"
#include "analytics/screens/pivots/billing_analyses.h"
#include "analytics/screens/start_panel/start_panel_install.h"
#include "app/program_hooks.h"
#include "core/data/marn_generic_error.h"
#include "core/mail/smtp_mail.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/event_errors.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/work_window.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/report_screens.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "crm/screens/crm_install.h"
#include "crm/screens/crm_screens_install.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "custom/screens/quenda/summary/frmResumo_QUENDA.h"
#include "custom/screens/ruvo/frmPedvenda_RUVO_API.h"
#include "custom/screens/specific/order_prints.h"
#include "custom/screens/specific/quenda_invoicing_job.h"
#include "custom/screens/specific/specific_install.h"
#include "custom/specific/sale_warehouse_choice.h"
#include "exports/screens/exports_commands.h"
#include "finance/screens/banks/bank_commands.h"
#include "finance/screens/bureau/bureau_commands.h"
#include "finance/screens/cash_flow/cash_flow_commands.h"
#include "finance/screens/cheques/forms/cheque_commands.h"
#include "finance/screens/commissions/commission_commands.h"
#include "finance/screens/credit/credit_commands.h"
#include "finance/screens/finance_commands.h"
#include "finance/screens/reconciliation/reconciliation_commands.h"
#include "finance/screens/reports/report_commands.h"
#include "finance/screens/title_console/title_console_commands.h"
#include "fiscal/screens/fiscal_commands.h"
#include "forms/screens/form_commands.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "forms/screens/search/lookup_search_hook.h"
#include "forms/screens/search/record_search_hooks.h"
#include "invoicing/manual_document/manual_document_save_variant.h"
#include "invoicing/nfse/nfse_services.h"
#include "invoicing/screens/certificates/frmCertificados.h"
#include "invoicing/screens/console/frmManutNF_menu.h"
#include "invoicing/screens/dispatch/frmNF_Despacho.h"
#include "invoicing/screens/dispatch/shipping_commands.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_entry.h"
#include "invoicing/screens/manual_dialogs/kit/kit_entries.h"
#include "invoicing/screens/manual_dialogs/reference/frmManual_Document_Ref.h"
#include "invoicing/screens/manual_dialogs/referenced/frmBuscar_Nota_Fiscal_Referenciada.h"
#include "invoicing/screens/manual_dialogs/referenced/inbound_referenced_note.h"
#include "invoicing/screens/manual_dialogs/referenced/referenced_entries.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "invoicing/screens/printing/printing_install.h"
#include "invoicing/screens/release/frmLiberaFaturamento_New.h"
#include "invoicing/screens/returns/return_commands.h"
#include "invoicing/screens/run/run_dialogs_screen.h"
#include "invoicing/screens/run/voucher_billing.h"
#include "invoicing/screens/subforms/subform_entries.h"
#include "invoicing/screens/viewer/document_viewer.h"
#include "invoicing/screens/workbench/dialogs/workbench_dialog_access.h"
#include "invoicing/screens/workbench/workbench_commands.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "production/orders/Cls_OP.h"
#include "production/screens/orders/frmOP_open.h"
#include "production/screens/production_commands.h"
#include "production/screens/production_install.h"
#include "production/screens/programming/frmNota_Fiscal_OP_Romaneio.h"
#include "production/screens/programming/frmRomaneio_Entrada.h"
#include "production/screens/reservation/frmNaoEmpenhados.h"
#include "production/screens/routings/routing_commands.h"
#include "products/form/product_card_hooks.h"
#include "products/records/Cls_Product_Techinical.h"
#include "products/screens/browser/product_browser_commands.h"
#include "products/screens/codes/code_commands.h"
#include "products/screens/form/product_form_commands.h"
#include "products/screens/pricing/pricing_commands.h"
#include "products/screens/records/frmProduct_Foto.h"
#include "products/screens/records/record_commands.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "products/screens/technical_sheet/technical_sheet_commands.h"
#include "products/store/party_product_store.h"
#include "purchasing/inbound/audit/audit_services.h"
#include "purchasing/inbound/browse/inbound_browse_services.h"
#include "purchasing/inbound/browse/inbound_browse_store.h"
#include "purchasing/inbound/inbound_services.h"
#include "purchasing/replenishment/replenishment_services.h"
#include "purchasing/requisitions/sell_order_requisitions.h"
#include "purchasing/screens/buy_orders/browse/buy_order_browse_commands.h"
#include "purchasing/screens/buy_orders/buy_order_entry_commands.h"
#include "purchasing/screens/inbound/audit/quotation_commands.h"
#include "purchasing/screens/inbound/browse/inbound_browse_commands.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Item_Grade.h"
#include "purchasing/screens/inbound/form/inbound_form_commands.h"
#include "purchasing/screens/quotations/quotation_commands.h"
#include "purchasing/screens/replenishment/replenishment_commands.h"
#include "purchasing/screens/requisitions/Cls_Buy_Requisition_screen.h"
#include "purchasing/screens/requisitions/requisition_commands.h"
#include "purchasing/screens/supplier_rating/rating_commands.h"
#include "registers/movement_type/moviment_type_lookups.h"
#include "registers/party/party_services_install.h"
#include "registers/screens/carrier/carrier_seller_commands.h"
#include "registers/screens/common/party_register_commands.h"
#include "registers/screens/common/register_commands.h"
#include "registers/screens/cost_centre/cost_centre_commands.h"
#include "registers/screens/customer/customer_commands.h"
#include "registers/screens/customer/customer_maintenance_commands.h"
#include "registers/screens/customer/customer_quick_commands.h"
#include "registers/screens/employee/employee_commands.h"
#include "registers/screens/finance/finance_register_commands.h"
#include "registers/screens/simple/simple_register_commands.h"
#include "registers/screens/supplier/supplier_browser_commands.h"
#include "registers/screens/supplier/supplier_commands.h"
#include "registers/supplier/supplier_browser_hooks.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/counter_sale/cash_desk/cash_desk_services.h"
#include "sales/screens/direct_sale/Cls_Product_DirectSell.h"
#include "sales/screens/order_entry/pricing/uscKRT_Preco.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/screens/sales_commands.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "security/screens/security_services.h"
#include "security/secrets/secret_setting.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/screens/inspection/inspection_commands.h"
#include "services/screens/inspection/inspection_install.h"
#include "services/screens/order_screens_install.h"
#include "services/screens/services_commands.h"
#include "services/services_install.h"
#include "shell/commands/command_providers.h"
#include "stock/posting/stock_store.h"
#include "stock/screens/adjustment/adjustment_commands.h"
#include "stock/screens/commands/stock_commands.h"
#include "stock/screens/commands/stock_window_commands.h"
#include "stock/screens/costs/frmCusto_Medio_Reset.h"
#include "stock/screens/inventory_lists/frmInventario_Salvo_Maint.h"
#include "stock/screens/kardex/kardex_commands.h"
#include "stock/screens/lot_release/frmLiberaFat_Lote.h"
#include "stock/screens/lots/entry/frmLotes.h"

namespace app {

namespace {

// The certificates form on an inbound document, filled and searched as the browse asks (an
// empty key opens it unfilled), shown modally.
void open_inbound_certificates(const std::string& fiin_pkey, const std::string& product_code) {
  Forms().unload<invoicing::frmCertificados>();
  auto& form = Forms().get<invoicing::frmCertificados>();
  form.Load();
  const auto facts = fiin_pkey.empty() ? std::nullopt
                                       : purchasing::inbound::browse::document_facts(
                                             Session().Connection(), fiin_pkey);
  if (facts) {
    form.txtCode.SetText(facts->code);
    form.txtType.SetText(facts->series);
    const bool customer = !facts->customer.empty();
    (customer ? form.optCliente : form.optFornecedor).SetValue(true);
    form.perDist.SetCode((customer ? facts->customer : facts->supplier)
                             .substr(std::min<std::size_t>(
                                 2, (customer ? facts->customer : facts->supplier).size())));
    form.perDist.RaiseLookup(ui::kLookupCode);
    if (!product_code.empty()) {
      form.perProduto.SetCode(product_code);
      form.perProduto.RaiseLookup(ui::kLookupCode);
    }
    form.cmdBuscar_Click();
  }
  form.ShowModal();
  Forms().unload<invoicing::frmCertificados>();
}

}  // namespace

void install_program_services() {
  declare_program_hooks();
  Marn_Generic::InstallEventErrorHandler();
  Marn_Generic::InstallWorkWindow();
  security::register_security_services();
  // The mail the program sends itself logs in with the password kept encrypted.
  core::services::install(core::mail_services().secret_setting, &security::GetSecretSetting);
  security::register_pending_dialog();
  register_crystal_previewer();
  install_report_screens();
  grid_print::register_listing_printer();
  forms::search::register_record_searches();
  forms::search::register_product_search();
  sales::install_krt_price_page();
  forms::search::install_lookup_search();
  products::register_pricing_actions();
  products::install_party_product_links();
  products::install_technical_note_form();
  products::codes::install_description_composer();
  products::codes::install_grade_register();
  products::product_card::install_technical_sheet(&products::technical_sheet::open_technical_sheet);
  registers::install_party_services();
  registers::install_movement_type_services();
  // The fiscal audit references notes found with the manual document's search dialog.
  core::services::install(purchasing::audit::audit_services().find_reference, [] {
    std::optional<purchasing::audit::ReferencePick> pick;
    Forms().unload<invoicing::frmBuscar_Nota_Fiscal_Referenciada>();
    auto& dialog = Forms().get<invoicing::frmBuscar_Nota_Fiscal_Referenciada>();
    dialog.ShowModal();
    if (dialog.Success())
      pick = purchasing::audit::ReferencePick{dialog.Fiou_Pkey(), dialog.Fiin_Pkey()};
    Forms().unload<invoicing::frmBuscar_Nota_Fiscal_Referenciada>();
    return pick;
  });
  stock::install_stock_services();
  purchasing::install_sell_order_requisitions();
  purchasing::install_requisition_dialogs();
  invoicing::install_run_dialogs();
  purchasing::quotations::install_quotation_services();
  purchasing::replenishment::install_replenishment_services();
  purchasing::inbound::install_inbound_form_openers();
  purchasing::install_buy_order_openers();
  // The supplier browser lists a supplier's inbound documents in their browse.
  registers::supplier_browser::install_invoices(
      &purchasing::inbound::open_inbound_documents_of_supplier);
  // The inbound documents browse registers the quality certificates of its document.
  core::services::install(purchasing::inbound::browse::inbound_browse_services().certificates,
                          &open_inbound_certificates);
  // It prepares the outgoing document referencing its marked items in the manual document.
  core::services::install(
      purchasing::inbound::browse::inbound_browse_services().referenced_document,
      &invoicing::referenced::generate_inbound_referenced_note);
  // The entry form splits a grade parent over its children in the inbound document's dialog.
  sales::order_entry_services().grade_split = [](const std::string& parent, double quantity,
                                                 int price_list) {
    purchasing::inbound::frm_Fiscal_Document_In_Item_Grade dialog;
    dialog.Load();
    dialog.VoqLoad(parent, quantity, price_list);
    dialog.ShowModal();
    std::optional<std::vector<std::pair<std::string, double>>> out;
    if (dialog.Success()) out = dialog.distributed();
    if (dialog.loaded()) dialog.Unload();
    return out;
  };
  // The entry form's photo button opens the product photos with the item's product.
  sales::order_entry_services().product_pictures = [](const std::string& code) {
    products::show_product_photos(code);
  };
  // The entry form's product button opens the product card.
  sales::order_entry_services().product_card = [](const std::string& key) {
    products::show_product_card(key);
  };
  invoicing::install_release_form();
  // The order checking screen opens the dispatch data of its order.
  sales::order_release::order_release_hooks().order_dispatch = [](const std::string& key) {
    invoicing::show_dispatch_form(key, 2);
  };
  invoicing::install_workbench_dialogs();
  invoicing::printing::install_document_printing();
  invoicing::nfse::install_nfse_readers();
  invoicing::viewer::install_document_viewer();
  // The viewer's unit-mask button opens the mask dialog of the product codes.
  invoicing::viewer::viewer_dialogs().unit_mask =
      [](const invoicing::viewer::UnitMaskRequest& request) {
        invoicing::viewer::UnitMaskResult result;
        if (const auto answer = products::codes::show_unit_mask(
                request.current_key, request.origin_unit, request.item_key, request.item_table,
                request.can_save)) {
          result.success = true;
          result.key = answer->key;
          result.use_mask = answer->use_mask;
        }
        return result;
      };
  invoicing::subforms::install_subform_entries();
  invoicing::kit::install_kit_dialog();
  invoicing::referenced::install_referenced_dialogs();
  invoicing::reference::install_reference_dialog();
  production::install_production_services();
  // The document viewer's production shipping list opens its order read-only.
  // The viewer links an exit document to a pending production shipping list.
  invoicing::viewer::viewer_dialogs().bind_production_list = [](const std::string& fiou_pkey) {
    production::frmNota_Fiscal_OP_Romaneio dialog;
    dialog.Fiou_Pkey(fiou_pkey);
    dialog.ShowModal();
    if (dialog.loaded()) dialog.Unload();
  };
  // The stock-entry list of a document of an entry type, from the viewer and the inbound form.
  invoicing::viewer::viewer_dialogs().bind_entry_list = [](const std::string& fiou_pkey) {
    production::frmRomaneio_Entrada dialog;
    dialog.Load();
    dialog.Data_Entrada(production::entry_list::outbound_date(Session().Connection(), fiou_pkey));
    dialog.Fiou_Pkey(fiou_pkey);
    dialog.ShowModal();
    if (dialog.loaded()) dialog.Unload();
  };
  purchasing::inbound::inbound_services().packing_list_dialog = [](vb::DateTime entry,
                                                                   const std::string& fiin_pkey) {
    production::frmRomaneio_Entrada dialog;
    dialog.Load();
    dialog.Data_Entrada(entry);
    dialog.Fiin_Pkey(fiin_pkey);
    dialog.ShowModal();
    if (dialog.loaded()) dialog.Unload();
  };
  invoicing::viewer::viewer_dialogs().production_order = [](const std::string& pror_pkey) {
    production::show_production_order(pror_pkey, false);
  };
  // The reversal of a production packing list reserves the order's components again, inside
  // the reversal's transaction.
  invoicing::viewer::viewer_dialogs().reserve_components = [](const std::string& pror_pkey) {
    production::Cls_OP().Ajustar_Empenho(pror_pkey, "");
  };
  services::install_service_order_services();
  services::install_service_order_screens();
  services::inspection::install_inspection_services();
  crm::install_crm_services();
  crm::install_crm_screens();
  install_sales_flow_services();
  // The vouchers' print, the receivables of their billing and its split by billing groups.
  invoicing::install_voucher_billing();
  // F6 of the manual document's item dialog creates a direct-sale product.
  core::services::install(invoicing::manual::item_dialog_services().direct_sale,
                          sales::direct_sale::request_direct_sale);
  install_area_openers();
  install_stock_screen_openers();
  install_product_browser_services();
  analytics::install_report_selection_services();
  // The personal start panel and the message board the main window shows after login.
  analytics::start_panel::install_start_panel();
  analytics::install_billing_analyses();
  // The Quenda installation's work tables that the sales flow and the order reports rebuild.
  custom::install_specific_services();
  // The Quenda firm's own budget and order entry form, opened in its database.
  custom::install_quenda_order_entry();
  // The Quenda firm's batch jobs of "/QUENDA": the schedule's invoicing, the profitability.
  custom::install_quenda_batch_jobs();
  // The order prints of the installations and the trade bills of their receivables.
  custom::install_order_prints();
  // The Quenda firm's warehouse choice for an order item.
  custom::install_sale_warehouse_choice();
  // One installation's technical scope of a budget, from the budget menu.
  custom::install_budget_scope_form();
  // The Quenda firm's sales summary, the start panel of its database.
  custom::install_quenda_summary();
  exports::install_exports_services();
  sales::cash_desk::install_cash_desk_services();
  // The lots of a kardex row, of a production posting's components and of its product.
  stock::lots::install_lot_entry_form();
  stock::lot_release::install_lot_release_screen();
  install_not_built_services();
  // The manual document's save reserves service orders and shows stock shortages here.
  invoicing::manual::ManualSaveServices& manual_save = invoicing::manual::manual_save_services();
  manual_save.reserve_service_order = [](const std::string& oser_pkey) {
    return services::Cls_Ordem_Servico().Empenhar(oser_pkey);
  };
  manual_save.show_shortage = [](const std::string& message,
                                 const std::vector<invoicing::manual::ShortageLine>& lines) {
    production::frmNaoEmpenhados dialog;
    dialog.lblMsg.SetCaption(message);
    for (const invoicing::manual::ShortageLine& l : lines) {
      ui::ListItem& item = dialog.lvwProd.AddItem(-1, "", l.product);
      item.SetSubItems(1, vb::Format(vb::Variant(l.required), "#0.000"));
      item.SetSubItems(2, vb::Format(vb::Variant(l.available), "#0.000"));
    }
    dialog.ShowModal();
  };
  shell::add_command_provider(&forms::add_commands);
  shell::add_command_provider(&registers::add_commands);
  shell::add_command_provider(&registers::add_finance_register_commands);
  shell::add_command_provider(&registers::add_cost_centre_commands);
  shell::add_command_provider(&registers::add_simple_register_commands);
  shell::add_command_provider(&registers::add_party_register_commands);
  shell::add_command_provider(&registers::add_carrier_seller_commands);
  shell::add_command_provider(&registers::add_employee_commands);
  shell::add_command_provider(&registers::add_customer_commands);
  shell::add_command_provider(&registers::add_customer_maintenance_commands);
  shell::add_command_provider(&registers::add_customer_quick_commands);
  shell::add_command_provider(&registers::add_supplier_commands);
  shell::add_command_provider(&registers::add_supplier_browser_commands);
  shell::add_command_provider(&purchasing::add_rating_commands);
  shell::add_command_provider(&purchasing::add_requisition_commands);
  shell::add_command_provider(&purchasing::add_buy_order_entry_commands);
  shell::add_command_provider(&purchasing::add_buy_order_browse_commands);
  shell::add_command_provider(&purchasing::inbound::add_inbound_form_commands);
  shell::add_command_provider(&purchasing::inbound::add_inbound_browse_commands);
  shell::add_command_provider(&purchasing::quotations::add_quotation_commands);
  shell::add_command_provider(&stock::add_stock_commands);
  shell::add_command_provider(&stock::add_stock_window_commands);
  shell::add_command_provider(&stock::add_kardex_commands);
  shell::add_command_provider(&purchasing::replenishment::add_replenishment_commands);
  shell::add_command_provider(&purchasing::quotations::add_supplier_quotation_commands);
  shell::add_command_provider(&stock::add_adjustment_commands);
  shell::add_command_provider(&stock::costs::add_cost_commands);
  shell::add_command_provider(&stock::inventory_lists::add_inventory_list_commands);
  shell::add_command_provider(&fiscal::add_fiscal_commands);
  shell::add_command_provider(&sales::add_sales_commands);
  shell::add_command_provider(&sales::cash_desk::add_cash_desk_commands);
  shell::add_command_provider(&finance::add_finance_commands);
  shell::add_command_provider(&finance::cheques::add_cheque_commands);
  shell::add_command_provider(&finance::credit::add_credit_commands);
  shell::add_command_provider(&finance::reports::add_report_commands);
  shell::add_command_provider(&finance::bureau::add_bureau_commands);
  shell::add_command_provider(&finance::commissions::add_commission_commands);
  shell::add_command_provider(&finance::title_console::add_title_console_commands);
  shell::add_command_provider(&finance::banks::add_bank_commands);
  shell::add_command_provider(&finance::reconciliation::add_reconciliation_commands);
  shell::add_command_provider(&finance::cash_flow::add_cash_flow_commands);
  shell::add_command_provider(&production::add_production_commands);
  shell::add_command_provider(&production::add_routing_commands);
  shell::add_command_provider(&services::add_services_commands);
  shell::add_command_provider(&services::inspection::add_inspection_commands);
  shell::add_command_provider(&crm::add_crm_commands);
  shell::add_command_provider(&analytics::add_analytics_commands);
  shell::add_command_provider(&exports::add_exports_commands);
  shell::add_command_provider(&invoicing::add_workbench_commands);
  shell::add_command_provider(&invoicing::add_console_commands);
  shell::add_command_provider(&invoicing::add_shipping_commands);
  shell::add_command_provider(&invoicing::add_return_commands);
  shell::add_command_provider(&invoicing::manual::add_manual_document_commands);
  shell::add_command_provider(&products::add_pricing_commands);
  shell::add_command_provider(&products::add_record_commands);
  shell::add_command_provider(&products::codes::add_product_code_commands);
  shell::add_command_provider(&products::add_product_form_commands);
  shell::add_command_provider(&products::add_product_browser_commands);
  shell::add_command_provider(&products::technical_sheet::add_technical_sheet_commands);
  // Several areas install their services beside their commands: run every provider once
  // here, so those services are in place before any window opens (the main window runs them
  // again into its own commands).
  shell::CommandRegistry commands;
  shell::run_command_providers(commands);
}

}  // namespace app
