/*
 * Enters the program's hooks in a registry, under an area, a group and a member name.
 * declare_group takes a struct of hooks through its accessor, with one member pointer for each
 * slot, while declare_single takes a hook that stands alone. The function describes slots and
 * fills none of them: that is the work of installers such as install_product_browser_services. The
 * labels are plain strings beside the pointers, so the two halves are kept in step by hand. No
 * declaration uses the result of another, so their order carries no meaning.
 */
#include "app/program_hooks.h"

#include "analytics/sales/sales_centre_services.h"
#include "core/mail/smtp_mail.h"
#include "core/services/accounting_entry_files.h"
#include "core/services/hook_registry.h"
#include "core/services/movement_type_services.h"
#include "core/services/stock_services.h"
#include "core/session/quenda_batch_jobs.h"
#include "finance/cash_desk/Cls_CashDesk.h"
#include "finance/cheques/cheque_dialogs.h"
#include "finance/dialogs/receipt_entries.h"
#include "finance/engine/bank_movement_parameters.h"
#include "finance/engine/payment_ticket.h"
#include "finance/screens/finance_openers.h"
#include "finance/screens/settlement_desk/settlement_entries.h"
#include "finance/screens/titles/title_openers.h"
#include "finance/settlement_desk/Cls_Payment.h"
#include "finance/title_console/title_console_services.h"
#include "fiscal/nfe_admin/invoice_services.h"
#include "fiscal/nfe_admin/nfse_link.h"
#include "fiscal/nfe_events/cfe_sat.h"
#include "fiscal/screens/nfe_admin/mail_attachments.h"
#include "fiscal/screens/printing/nota_fiscal_mail.h"
#include "fiscal/screens/printing/nota_fiscal_printing.h"
#include "forms/screens/masterdata/register_reports.h"
#include "forms/search/party_search_services.h"
#include "invoicing/console/console_commands_notes.h"
#include "invoicing/console/console_services.h"
#include "invoicing/manual_document/manual_document_save_variant.h"
#include "invoicing/run/run_dialogs.h"
#include "invoicing/run/run_services.h"
#include "invoicing/screens/console/frmManutNF_analyses.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_entry.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "invoicing/screens/nfse/nfse_document_list.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Redefinir_Duplicatas.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/viewer/reference_picker.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "production/checks/mod_OP.h"
#include "production/console/console_dialogs.h"
#include "production/industrialization/industrialization_services.h"
#include "production/orders/order_form_dialogs.h"
#include "production/production_services.h"
#include "production/reservation/Cls_Empenho.h"
#include "production/routings/routing_custom_rules.h"
#include "production/screens/reservation/frmEmpenhos.h"
#include "products/attributes/attribute_hooks.h"
#include "products/browser/product_browser_hooks.h"
#include "products/form/product_card_hooks.h"
#include "products/technical_sheet/technical_sheet_hooks.h"
#include "purchasing/buy_orders/browse/buy_order_browse_services.h"
#include "purchasing/inbound/audit/audit_services.h"
#include "purchasing/inbound/audit/nationalisation_hand_over.h"
#include "purchasing/inbound/browse/inbound_browse_services.h"
#include "purchasing/inbound/inbound_services.h"
#include "purchasing/production_link.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "purchasing/supplier_rating/purchase_analysis_store.h"
#include "registers/customer/customer_browser_hooks.h"
#include "registers/supplier/supplier_browser_hooks.h"
#include "sales/branch_orders/branch_order_store.h"
#include "sales/budgets/budget_scope_form.h"
#include "sales/counter_sale/cash_desk_hooks.h"
#include "sales/counter_sale/closing_store.h"
#include "sales/counter_sale/service_order_tab.h"
#include "sales/order_entry/invoice_item_import.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/screens/budgets/budget_conversion.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"
#include "sales/sell_orders/order_print_services.h"
#include "sales/sell_orders/quenda_services.h"
#include "sales/sell_orders/sale_warehouse_choice.h"
#include "sales/sell_orders/sell_order_services.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "shell/menu/main_window_hooks.h"
#include "stock/adjustment/transfer_services.h"
#include "stock/cancellation/cancellation_inbound.h"
#include "stock/cancellation/cancellation_outgoing.h"
#include "stock/queries/screen_openers.h"
#include "stock/reservation/reservation_audit.h"

namespace app {

namespace {

using core::services::declare_group;
using core::services::declare_single;
using core::services::member;

}  // namespace

// Every hook struct of every area, each member by name: the start test walks what this
// declares, so a hook left empty at start is seen.
void declare_program_hooks() {
  // Held by reference, so that the declarations below reach the registry that hook_registry()
  // hands out. With a copy they would go into a local object and be gone when the function
  // returns.
  core::services::HookRegistry& r = core::services::hook_registry();
  // The pattern of the groups below: area, struct name, accessor, then one member() for each hook.
  // The accessor is passed by address and not called here, so this function reads no hook and a
  // slot may well be empty at this point. A field added to StockServices compiles without an entry
  // in this list, but the registry then knows nothing of it and the start test cannot see it
  // empty.
  declare_group(
      r, "core", "StockServices", &core::stock_services,
      member("rows_with_quantity", &core::StockServices::rows_with_quantity),
      member("physical_quantities", &core::StockServices::physical_quantities),
      member("delete_product_stock", &core::StockServices::delete_product_stock),
      member("number_document_movements", &core::StockServices::number_document_movements),
      member("user_warehouses", &core::StockServices::user_warehouses),
      member("balances_statement", &core::StockServices::balances_statement),
      member("lots_statement", &core::StockServices::lots_statement),
      member("reserve_lot", &core::StockServices::reserve_lot),
      member("lots_in_warehouse", &core::StockServices::lots_in_warehouse),
      member("product_grid_stock", &core::StockServices::product_grid_stock),
      member("manual_invoice_warehouses", &core::StockServices::manual_invoice_warehouses),
      member("receiving_warehouses", &core::StockServices::receiving_warehouses),
      member("next_product_code", &core::StockServices::next_product_code),
      member("post_cost_movements", &core::StockServices::post_cost_movements));
  // Quenda hooks stand in two groups: these under sales, and the batch jobs under core further
  // down. Both have a member called profitability. They are two slots,
  // QuendaServices::profitability and QuendaBatchJobs::profitability, and filling one leaves the
  // other as it was.
  declare_group(r, "sales", "QuendaServices", &sales::quenda_services,
                member("delivery_availability", &sales::QuendaServices::delivery_availability),
                member("profitability", &sales::QuendaServices::profitability),
                member("acceptance_dialog", &sales::QuendaServices::acceptance_dialog),
                member("order_entry_form", &sales::QuendaServices::order_entry_form));
  // The order prints of the installations and the trade bills of their receivables.
  declare_group(
      r, "sales", "OrderPrintServices", &sales::order_print_services,
      member("print_order", &sales::OrderPrintServices::print_order),
      member("print_order_model_2", &sales::OrderPrintServices::print_order_model_2),
      member("send_for_signature", &sales::OrderPrintServices::send_for_signature),
      member("print_trade_bills", &sales::OrderPrintServices::print_trade_bills),
      member("print_third_party_bills", &sales::OrderPrintServices::print_third_party_bills),
      member("matrix_print", &sales::OrderPrintServices::matrix_print));
  // The Quenda firm's warehouse choice for an order item.
  declare_single(r, "sales", "sales::sale_warehouse_chooser", &sales::sale_warehouse_chooser);
  // One installation's technical scope of a budget.
  declare_single(r, "sales", "sales::budget_scope_form", &sales::budget_scope_form);
  // The Quenda firm's batch jobs of "/QUENDA".
  declare_group(r, "core", "QuendaBatchJobs", &core::quenda_batch_jobs,
                member("invoicing", &core::QuendaBatchJobs::invoicing),
                member("profitability", &core::QuendaBatchJobs::profitability));
  // The two rules have an entry each, so a state in which order_attributes is filled and
  // welding_spec is empty can be told from one in which both are empty.
  declare_group(r, "production", "RoutingCustomRules", &production::routing_custom_rules,
                member("order_attributes", &production::RoutingCustomRules::order_attributes),
                member("welding_spec", &production::RoutingCustomRules::welding_spec));
  // The last kardex cost of the installations that keep it, for the industrialization items.
  declare_group(
      r, "production", "IndustrializationServices", &production::industrialization_services,
      member("last_kardex_cost", &production::IndustrializationServices::last_kardex_cost));
  // A struct with one hook is still declared as a group. The accessor leads to the struct, and the
  // member pointer is needed to get from there to write; declare_single takes no member pointer
  // and suits a hook that is reached directly.
  declare_group(r, "core", "AccountingEntryFiles", &core::accounting_entry_files,
                member("write", &core::AccountingEntryFiles::write));
  // What is handed over is the name and the place of the slot. The setting that secret_setting
  // deals with is not looked up here, and no value of it passes through this call.
  declare_group(r, "core", "MailServices", &core::mail_services,
                member("secret_setting", &core::MailServices::secret_setting));
  // The list holds what is written in it: the call has no means of finding the fields of
  // MovementTypeServices by itself. A second field in that struct needs a second member() here.
  declare_group(r, "core", "MovementTypeServices", &core::movement_type_services,
                member("inbound_types", &core::MovementTypeServices::inbound_types));
  // Declaring a hook does not promise that it is filled. For steps the program runs on its own,
  // such as start-up panels, an empty hook is an accepted state in which the caller leaves the
  // step out. The entries make that state visible by name, so a label changed here has to change
  // wherever the start test lists it.
  declare_group(r, "shell", "MainWindowHooks", &shell::main_window_hooks,
                member("start_panel", &shell::MainWindowHooks::start_panel),
                member("message_board", &shell::MainWindowHooks::message_board),
                member("due_wall_alerts", &shell::MainWindowHooks::due_wall_alerts),
                member("show_alerts", &shell::MainWindowHooks::show_alerts),
                member("close_popup", &shell::MainWindowHooks::close_popup),
                member("events_centre", &shell::MainWindowHooks::events_centre));
  // The customer has four hooks and the distributor two: statement and types exist for both, memo
  // and address_line for the customer alone. When copying a line from one party to the other,
  // change the label and the pointer together. With one half left behind the code can still
  // compile, and the customer's hook would then be reported under the distributor's name, or the
  // reverse.
  declare_group(
      r, "forms", "PartySearchServices", &forms::search::party_search_services,
      member("customer_statement", &forms::search::PartySearchServices::customer_statement),
      member("customer_types", &forms::search::PartySearchServices::customer_types),
      member("customer_memo", &forms::search::PartySearchServices::customer_memo),
      member("customer_address_line", &forms::search::PartySearchServices::customer_address_line),
      member("distributor_statement", &forms::search::PartySearchServices::distributor_statement),
      member("distributor_types", &forms::search::PartySearchServices::distributor_types));
  declare_group(r, "stock", "InboundCancellationServices", &stock::inbound_cancellation_services,
                member("drop_payables", &stock::InboundCancellationServices::drop_payables));
  // Inbound and outgoing cancellation have a struct and an accessor each. A filled drop_payables
  // in the group above therefore says nothing about undo_receivables here; the four slots of this
  // group are judged by themselves.
  declare_group(
      r, "stock", "OutgoingCancellationServices", &stock::outgoing_cancellation_services,
      member("cancel_cfe_sat", &stock::OutgoingCancellationServices::cancel_cfe_sat),
      member("empenhar", &stock::OutgoingCancellationServices::empenhar),
      member("undo_receivables", &stock::OutgoingCancellationServices::undo_receivables),
      member("give_back_sell_orders", &stock::OutgoingCancellationServices::give_back_sell_orders));
  // Member names are not unique across the registry. production_order stands here, in
  // ViewerDialogs of invoicing and in ReservationDocumentViewers of production, as three separate
  // slots. To identify a hook, take the struct name and the member name together.
  declare_group(
      r, "stock", "StockScreenOpeners", &stock::stock_screen_openers,
      member("outgoing_document", &stock::StockScreenOpeners::outgoing_document),
      member("buyer_voucher", &stock::StockScreenOpeners::buyer_voucher),
      member("inbound_document", &stock::StockScreenOpeners::inbound_document),
      member("production_order", &stock::StockScreenOpeners::production_order),
      member("sales_order", &stock::StockScreenOpeners::sales_order),
      member("production_reservations", &stock::StockScreenOpeners::production_reservations),
      member("released_orders", &stock::StockScreenOpeners::released_orders));
  // The struct lives in stock::transfer, but the label carries the area and the bare struct name.
  // That is enough as long as no two structs of one area share a name, which holds for the groups
  // declared here; a new struct named TransferServices under stock would need a label that tells
  // it apart.
  declare_group(r, "stock", "TransferServices", &stock::transfer::transfer_services,
                member("protocol_event", &stock::transfer::TransferServices::protocol_event));
  // The label keeps the language and the capitals of the field, Ajustar_Empenho. A translated or
  // lower-case label would compile just as well, but a search for the reported name would no
  // longer lead to the field.
  declare_group(r, "stock", "ProductionReservationServices",
                &stock::production_reservation_services,
                member("Ajustar_Empenho", &stock::ProductionReservationServices::Ajustar_Empenho));
  // open_coupon and cloud_wait share the accessor sat_dialogs, yet they are filled one by one. An
  // installer that sets the first has not thereby dealt with the second.
  declare_group(r, "fiscal", "SatDialogs", &fiscal::sat_dialogs,
                member("open_coupon", &fiscal::SatDialogs::open_coupon),
                member("cloud_wait", &fiscal::SatDialogs::cloud_wait));
  declare_group(r, "purchasing", "AuditServices", &purchasing::audit::audit_services,
                member("find_reference", &purchasing::audit::AuditServices::find_reference));
  declare_group(r, "purchasing", "RequisitionDialogs", &purchasing::requisition_dialogs,
                member("release", &purchasing::RequisitionDialogs::release));
  // RunDialogs is one of two structs for the run: RunServices, further down, has its own accessor.
  // A new hook goes into the call whose struct holds the field, because the member pointer is tied
  // to that struct.
  declare_group(r, "invoicing", "RunDialogs", &invoicing::run_dialogs,
                member("billing_branch", &invoicing::RunDialogs::billing_branch),
                member("voucher", &invoicing::RunDialogs::voucher));
  // The struct is named after production but belongs to purchasing::replenishment, and the area
  // string follows the namespace. Here the area says who owns the slot, not which area supplies
  // the function put into it.
  declare_group(
      r, "purchasing", "ProductionLink", &purchasing::replenishment::production_link,
      member("final_dependent", &purchasing::replenishment::ProductionLink::final_dependent),
      member("in_production_statement",
             &purchasing::replenishment::ProductionLink::in_production_statement));
  // A second struct of the same namespace, with its own accessor. The member pointers have to come
  // from ProductionScreens: a pointer to a field of ProductionLink cannot be applied to an object
  // of this unrelated struct. The same goes for lines moved between other groups.
  declare_group(
      r, "purchasing", "ProductionScreens", &purchasing::replenishment::production_screens,
      member("batch_orders", &purchasing::replenishment::ProductionScreens::batch_orders),
      member("reservations", &purchasing::replenishment::ProductionScreens::reservations));
  declare_group(
      r, "purchasing", "NationalisationServices",
      &purchasing::nationalisation::nationalisation_services,
      member("hand_over", &purchasing::nationalisation::NationalisationServices::hand_over));
  // order_events and orders_event differ only in the place of the s, and they are two slots. A
  // line that pairs the label of one with the pointer of the other would compile and report the
  // wrong hook, so read both halves of a line when editing it.
  declare_group(
      r, "purchasing", "BuyOrderBrowseServices",
      &purchasing::buy_orders::browse::buy_order_browse_services,
      member("order_events", &purchasing::buy_orders::browse::BuyOrderBrowseServices::order_events),
      member("orders_event", &purchasing::buy_orders::browse::BuyOrderBrowseServices::orders_event),
      member("free_event", &purchasing::buy_orders::browse::BuyOrderBrowseServices::free_event));
  // quality_report is also a member of production's OrderFormDialogs. This one is reached through
  // inbound_browse_services, and an assignment to the other does not fill it.
  declare_group(
      r, "purchasing", "InboundBrowseServices",
      &purchasing::inbound::browse::inbound_browse_services,
      member("certificates", &purchasing::inbound::browse::InboundBrowseServices::certificates),
      member("referenced_document",
             &purchasing::inbound::browse::InboundBrowseServices::referenced_document),
      member("quality_report", &purchasing::inbound::browse::InboundBrowseServices::quality_report),
      member("inbound_lots", &purchasing::inbound::browse::InboundBrowseServices::inbound_lots));
  // Not the InboundBrowseServices of the call above: InboundServices sits one namespace higher, in
  // purchasing::inbound itself, and has an accessor of its own. The shorter name does not stand
  // for both groups.
  declare_group(
      r, "purchasing", "InboundServices", &purchasing::inbound::inbound_services,
      member("packing_list_dialog", &purchasing::inbound::InboundServices::packing_list_dialog));
  // The ending of a struct's name, Hooks here and Services, Dialogs or Openers elsewhere, makes no
  // difference to the call. The arguments are the same in each case, and a struct with a new kind
  // of name needs no other helper.
  declare_group(
      r, "sales", "OrderReleaseHooks", &sales::order_release::order_release_hooks,
      member("order_dispatch", &sales::order_release::OrderReleaseHooks::order_dispatch),
      member("production_forecast", &sales::order_release::OrderReleaseHooks::production_forecast));
  declare_group(r, "forms", "RegisterReportForms", &forms::register_report_forms,
                member("register_list", &forms::RegisterReportForms::register_list),
                member("employee_report", &forms::RegisterReportForms::employee_report));
  // Eight slots behind one accessor. Since each has its own label and pointer, an empty
  // drop_cheques can be named as such; a declaration of the struct as a whole could say no more
  // than that something in it is empty.
  declare_group(r, "sales", "VoucherServices", &sales::voucher_services,
                member("print", &sales::VoucherServices::print),
                member("receivables", &sales::VoucherServices::receivables),
                member("cash_payments", &sales::VoucherServices::cash_payments),
                member("cash_desk_open", &sales::VoucherServices::cash_desk_open),
                member("drop_cheques", &sales::VoucherServices::drop_cheques),
                member("split_groups", &sales::VoucherServices::split_groups),
                member("issued_documents", &sales::VoucherServices::issued_documents),
                member("reports", &sales::VoucherServices::reports));
  declare_group(r, "sales", "BranchOrderServices", &sales::branch_orders::branch_order_services,
                member("decide", &sales::branch_orders::BranchOrderServices::decide));
  // Several names here are close to one another without being the same slot: customer_credit and
  // customer_credit_balance, customer_post_dated_cheques and customer_returned_cheques.
  // product_card occurs again in OrderActionServices, so an installer that wants a product card in
  // both places has two assignments to make.
  declare_group(
      r, "sales", "OrderEntryServices", &sales::order_entry_services,
      member("customer_credit", &sales::OrderEntryServices::customer_credit),
      member("crm_events", &sales::OrderEntryServices::crm_events),
      member("grade_split", &sales::OrderEntryServices::grade_split),
      member("contact_picker", &sales::OrderEntryServices::contact_picker),
      member("customer_overdue", &sales::OrderEntryServices::customer_overdue),
      member("customer_credit_balance", &sales::OrderEntryServices::customer_credit_balance),
      member("customer_post_dated_cheques",
             &sales::OrderEntryServices::customer_post_dated_cheques),
      member("customer_returned_cheques", &sales::OrderEntryServices::customer_returned_cheques),
      member("product_card", &sales::OrderEntryServices::product_card),
      member("product_pictures", &sales::OrderEntryServices::product_pictures),
      member("service_order_conference", &sales::OrderEntryServices::service_order_conference),
      member("clear_service_order_reservations",
             &sales::OrderEntryServices::clear_service_order_reservations));
  // The counter sale has rebate_percent and has_overdue_titles, while SellOrderServices below has
  // rebate_percentage and customer_has_overdue. The registry compares no meanings: these are four
  // slots in two structs. Keep the different spellings, since each label repeats the name of its
  // own field.
  declare_group(
      r, "sales", "ClosingFinanceServices", &sales::counter_sale::closing_finance_services,
      member("rebate_percent", &sales::counter_sale::ClosingFinanceServices::rebate_percent),
      member("pending_titles", &sales::counter_sale::ClosingFinanceServices::pending_titles),
      member("has_overdue_titles",
             &sales::counter_sale::ClosingFinanceServices::has_overdue_titles));
  // refresh and execute read like methods, but they are hooks as the others are: what is passed is
  // the place where a function can be put. Nothing is refreshed or executed by declaring them.
  declare_group(r, "sales", "ServiceOrderTabServices",
                &sales::counter_sale::service_order_tab_services,
                member("refresh", &sales::counter_sale::ServiceOrderTabServices::refresh),
                member("responsibles", &sales::counter_sale::ServiceOrderTabServices::responsibles),
                member("command_bars", &sales::counter_sale::ServiceOrderTabServices::command_bars),
                member("execute", &sales::counter_sale::ServiceOrderTabServices::execute),
                member("new_service_order",
                       &sales::counter_sale::ServiceOrderTabServices::new_service_order));
  // The two receipt hooks have entries of their own, so an installation may fill text_receipt and
  // leave tape empty, and the registry still shows which of them has no function.
  declare_group(r, "sales", "CounterReceiptServices",
                &sales::counter_sale::counter_receipt_services,
                member("text_receipt", &sales::counter_sale::CounterReceiptServices::text_receipt),
                member("tape", &sales::counter_sale::CounterReceiptServices::tape));
  // The longest group, with 25 slots behind one accessor. It holds pairs that do and undo, such as
  // add_production_order with delete_production_order and record_technical_sheet with
  // delete_technical_sheet. The registry does not know that they belong together: if one half is
  // filled and the other is not, that appears as a single empty member. linked_service_orders and
  // link_service_orders are also two slots, one letter group apart.
  declare_group(
      r, "sales", "SellOrderServices", &sales::sell_order_services,
      member("release_form", &sales::SellOrderServices::release_form),
      member("shortage_dialog", &sales::SellOrderServices::shortage_dialog),
      member("line_production_orders", &sales::SellOrderServices::line_production_orders),
      member("production_order_started", &sales::SellOrderServices::production_order_started),
      member("delete_production_order", &sales::SellOrderServices::delete_production_order),
      member("add_production_order", &sales::SellOrderServices::add_production_order),
      member("program_and_post", &sales::SellOrderServices::program_and_post),
      member("production_order_details", &sales::SellOrderServices::production_order_details),
      member("production_order_programmed", &sales::SellOrderServices::production_order_programmed),
      member("add_requisition", &sales::SellOrderServices::add_requisition),
      member("drop_line_requisitions", &sales::SellOrderServices::drop_line_requisitions),
      member("record_technical_sheet", &sales::SellOrderServices::record_technical_sheet),
      member("delete_technical_sheet", &sales::SellOrderServices::delete_technical_sheet),
      member("delete_replenishment_rows", &sales::SellOrderServices::delete_replenishment_rows),
      member("rebate_percentage", &sales::SellOrderServices::rebate_percentage),
      member("customer_has_overdue", &sales::SellOrderServices::customer_has_overdue),
      member("customer_pending", &sales::SellOrderServices::customer_pending),
      member("customer_cheques", &sales::SellOrderServices::customer_cheques),
      member("participant_has_payables", &sales::SellOrderServices::participant_has_payables),
      member("add_participant_payable", &sales::SellOrderServices::add_participant_payable),
      member("offset_technical_reserve", &sales::SellOrderServices::offset_technical_reserve),
      member("linked_service_orders", &sales::SellOrderServices::linked_service_orders),
      member("link_service_orders", &sales::SellOrderServices::link_service_orders),
      member("position_picker", &sales::SellOrderServices::position_picker),
      member("add_crm_event", &sales::SellOrderServices::add_crm_event));
  // delivery_dates_by_number is a slot beside delivery_dates and not an overload of it. Fields of
  // a struct cannot be overloaded, so a variant with other arguments needs its own field name and
  // with it its own member() line.
  declare_group(
      r, "sales", "ConversionServices", &sales::budgets::conversion_services,
      member("item_bar_codes", &sales::budgets::ConversionServices::item_bar_codes),
      member("copy_crm", &sales::budgets::ConversionServices::copy_crm),
      member("delivery_dates", &sales::budgets::ConversionServices::delivery_dates),
      member("delivery_dates_by_number",
             &sales::budgets::ConversionServices::delivery_dates_by_number),
      member("generate_receivables", &sales::budgets::ConversionServices::generate_receivables));
  // purchase_orders and production_orders are also members of ProductBrowserServices.
  // install_product_browser_services sets those and does not touch the ones here. In the same way
  // register_cheque returns in CashDeskScreens, and cheque_entry has a namesake declared as a
  // single under finance.
  declare_group(r, "sales", "OrderActionServices", &sales::flow::order_action_services,
                member("invoice_order", &sales::flow::OrderActionServices::invoice_order),
                member("purchase_orders", &sales::flow::OrderActionServices::purchase_orders),
                member("production_orders", &sales::flow::OrderActionServices::production_orders),
                member("invoice_console", &sales::flow::OrderActionServices::invoice_console),
                member("document_viewer", &sales::flow::OrderActionServices::document_viewer),
                member("add_receivable", &sales::flow::OrderActionServices::add_receivable),
                member("cheque_entry", &sales::flow::OrderActionServices::cheque_entry),
                member("register_cheque", &sales::flow::OrderActionServices::register_cheque),
                member("product_card", &sales::flow::OrderActionServices::product_card),
                member("customer_card", &sales::flow::OrderActionServices::customer_card),
                member("kardex", &sales::flow::OrderActionServices::kardex),
                member("crm_event", &sales::flow::OrderActionServices::crm_event),
                member("port_slip", &sales::flow::OrderActionServices::port_slip),
                member("order_type_chart", &sales::flow::OrderActionServices::order_type_chart),
                member("order_lots", &sales::flow::OrderActionServices::order_lots));
  // The area follows the namespace of the struct, not the subject of its members. customer_finance
  // and finance_audit are therefore to be looked for under analytics and not among the finance
  // entries.
  declare_group(
      r, "analytics", "SalesCentreServices", &analytics::sales_centre::sales_centre_services,
      member("customer_finance", &analytics::sales_centre::SalesCentreServices::customer_finance),
      member("finance_audit", &analytics::sales_centre::SalesCentreServices::finance_audit));
  // The labels repeat the exact spelling of the fields, capitals included: Credito and Serie stand
  // beside choose_recipient and lot_release. The compiler checks that spelling in the pointer half
  // alone; the string half takes whatever is written. Cancelar_Liberacao is also the beginning of
  // Cancelar_Liberacao_Solicitacao, so compare whole names when looking for one of them.
  declare_group(r, "invoicing", "WorkbenchDialogs", &invoicing::workbench_dialogs,
                member("Credito", &invoicing::WorkbenchDialogs::Credito),
                member("Cancelar_Liberacao", &invoicing::WorkbenchDialogs::Cancelar_Liberacao),
                member("Cancelar_Liberacao_Solicitacao",
                       &invoicing::WorkbenchDialogs::Cancelar_Liberacao_Solicitacao),
                member("Cancelar_NF", &invoicing::WorkbenchDialogs::Cancelar_NF),
                member("Cancelar_NFe_Manual", &invoicing::WorkbenchDialogs::Cancelar_NFe_Manual),
                member("Serie", &invoicing::WorkbenchDialogs::Serie),
                member("RedefinirPagto", &invoicing::WorkbenchDialogs::RedefinirPagto),
                member("choose_recipient", &invoicing::WorkbenchDialogs::choose_recipient),
                member("consolidate_requests", &invoicing::WorkbenchDialogs::consolidate_requests),
                member("after_invoicing", &invoicing::WorkbenchDialogs::after_invoicing),
                member("lot_release", &invoicing::WorkbenchDialogs::lot_release));
  // GeraBoleto here and gera_boleto in ViewerDialogs are fields of different structs and are
  // filled separately. Their spelling differs for the same reason as their slots do: each label
  // follows its own field.
  declare_group(r, "invoicing", "WorkbenchPrinting", &invoicing::workbench_printing,
                member("Print_DANFE", &invoicing::WorkbenchPrinting::Print_DANFE),
                member("Print_RPS", &invoicing::WorkbenchPrinting::Print_RPS),
                member("GeraBoleto", &invoicing::WorkbenchPrinting::GeraBoleto));
  // show is a member name that recurs in CardDetailsDialog, InvoiceGroupViewer and CnabFileViewer.
  // A message that gave the member without the struct could not say which of the four is meant.
  declare_group(
      r, "invoicing", "WorkbenchCashDeskServices", &invoicing::workbench_cash_desk_services,
      member("Has_Cashdesk_Control", &invoicing::WorkbenchCashDeskServices::Has_Cashdesk_Control),
      member("IsOpen_Cash", &invoicing::WorkbenchCashDeskServices::IsOpen_Cash),
      member("OpenCash", &invoicing::WorkbenchCashDeskServices::OpenCash),
      member("show", &invoicing::WorkbenchCashDeskServices::show));
  // Hooks for manual documents are spread over several structs: this one, ManualSaveServices and
  // ManualDocumentDialogs in invoicing::manual, and ManualDocumentHooks in invoicing::console.
  // Find the struct that holds the field first, then add the line to that struct's call.
  declare_group(r, "invoicing", "ItemDialogServices", &invoicing::manual::item_dialog_services,
                member("direct_sale", &invoicing::manual::ItemDialogServices::direct_sale),
                member("declarations", &invoicing::manual::ItemDialogServices::declarations));
  // reference_items is a field of this struct and so a member of the group. The reference picker
  // of the same namespace is not a field of it, which is why it has a declaration of its own
  // further down.
  declare_group(
      r, "invoicing", "ViewerDialogs", &invoicing::viewer::viewer_dialogs,
      member("new_item", &invoicing::viewer::ViewerDialogs::new_item),
      member("detail_item", &invoicing::viewer::ViewerDialogs::detail_item),
      member("show_lots", &invoicing::viewer::ViewerDialogs::show_lots),
      member("gera_boleto", &invoicing::viewer::ViewerDialogs::gera_boleto),
      member("import_cost", &invoicing::viewer::ViewerDialogs::import_cost),
      member("fiscal_book_item", &invoicing::viewer::ViewerDialogs::fiscal_book_item),
      member("unit_mask", &invoicing::viewer::ViewerDialogs::unit_mask),
      member("bind_production_list", &invoicing::viewer::ViewerDialogs::bind_production_list),
      member("bind_entry_list", &invoicing::viewer::ViewerDialogs::bind_entry_list),
      member("production_order", &invoicing::viewer::ViewerDialogs::production_order),
      member("reserve_components", &invoicing::viewer::ViewerDialogs::reserve_components),
      member("reference_items", &invoicing::viewer::ViewerDialogs::reference_items));
  declare_group(
      r, "invoicing", "RunServices", &invoicing::run_services,
      member("close_order_service_orders", &invoicing::RunServices::close_order_service_orders));
  // Hooks for steps inside a save may be left empty, with the caller going on without the step. An
  // entry for such a hook lets that state be told from a hook that was not declared at all.
  declare_group(
      r, "invoicing", "ManualSaveServices", &invoicing::manual::manual_save_services,
      member("cash_bank_account", &invoicing::manual::ManualSaveServices::cash_bank_account),
      member("reserve_service_order",
             &invoicing::manual::ManualSaveServices::reserve_service_order),
      member("show_shortage", &invoicing::manual::ManualSaveServices::show_shortage));
  declare_group(
      r, "invoicing", "ManualDocumentDialogs", &invoicing::manual::manual_document_dialogs,
      member("item", &invoicing::manual::ManualDocumentDialogs::item),
      member("reference", &invoicing::manual::ManualDocumentDialogs::reference),
      member("explode_kit", &invoicing::manual::ManualDocumentDialogs::explode_kit),
      member("xml_import", &invoicing::manual::ManualDocumentDialogs::xml_import),
      member("referenced_note", &invoicing::manual::ManualDocumentDialogs::referenced_note),
      member("form_closed", &invoicing::manual::ManualDocumentDialogs::form_closed));
  // The label leaves out the _slot of the accessor's name: a report says
  // invoicing::viewer::reference_picker, while code reaches the hook through
  // reference_picker_slot. In the other declare_single calls the label and the accessor have the
  // same name, so there a search for the label finds the accessor at once.
  declare_single(r, "invoicing", "invoicing::viewer::reference_picker",
                 &invoicing::viewer::reference_picker_slot);
  declare_group(r, "invoicing", "ConsoleServices", &invoicing::console::console_services,
                member("crm_event", &invoicing::console::ConsoleServices::crm_event),
                member("document_lots", &invoicing::console::ConsoleServices::document_lots));
  // This struct belongs to invoicing::console, although its name resembles ManualDocumentDialogs
  // of invoicing::manual above. The accessors differ as well: manual_document_hooks here,
  // manual_document_dialogs there.
  declare_group(
      r, "invoicing", "ManualDocumentHooks", &invoicing::console::manual_document_hooks,
      member("open", &invoicing::console::ManualDocumentHooks::open),
      member("referenced_dialog", &invoicing::console::ManualDocumentHooks::referenced_dialog),
      member("return_items", &invoicing::console::ManualDocumentHooks::return_items));
  // Several names contain another one: posting is part of posting_consultation, separation of
  // group_separation, appointments of transfer_appointments, and programming of
  // shipping_list_programming. Anything that looks a hook up by name has to compare the whole
  // label, since a partial match could stop at the wrong slot.
  declare_group(
      r, "production", "OrderFormDialogs", &production::order_form_dialogs,
      member("programming", &production::OrderFormDialogs::programming),
      member("shipping_list_programming", &production::OrderFormDialogs::shipping_list_programming),
      member("shipping_list_detail", &production::OrderFormDialogs::shipping_list_detail),
      member("posting_consultation", &production::OrderFormDialogs::posting_consultation),
      member("posting", &production::OrderFormDialogs::posting),
      member("routing_sheet", &production::OrderFormDialogs::routing_sheet),
      member("routing_sequence", &production::OrderFormDialogs::routing_sequence),
      member("planned_distribution", &production::OrderFormDialogs::planned_distribution),
      member("appointments", &production::OrderFormDialogs::appointments),
      member("transfer_appointments", &production::OrderFormDialogs::transfer_appointments),
      member("component_lots", &production::OrderFormDialogs::component_lots),
      member("product_lots", &production::OrderFormDialogs::product_lots),
      member("separation", &production::OrderFormDialogs::separation),
      member("group_separation", &production::OrderFormDialogs::group_separation),
      member("quality_report", &production::OrderFormDialogs::quality_report));
  // programming appears here for the second time. OrderFormDialogs::programming above and
  // ConsoleDialogs::programming are separate slots, so a function put into the first is not found
  // by code that goes through console_dialogs.
  declare_group(
      r, "production", "ConsoleDialogs", &production::console_dialogs,
      member("automatic_posting", &production::ConsoleDialogs::automatic_posting),
      member("programming", &production::ConsoleDialogs::programming),
      member("free_appointments", &production::ConsoleDialogs::free_appointments),
      member("appointment_detail", &production::ConsoleDialogs::appointment_detail),
      member("multiple_appointments", &production::ConsoleDialogs::multiple_appointments));
  // The label is the bare CheckLists; the qualifier production::mod_OP stands only in the accessor
  // and the pointer. Starting from a reported name, search for the struct and not for a qualified
  // name.
  declare_group(r, "production", "CheckLists", &production::mod_OP::check_lists,
                member("show_list", &production::mod_OP::CheckLists::show_list));
  declare_group(r, "production", "ReservationDialogs", &production::reservation_dialogs,
                member("shortage_actions", &production::ReservationDialogs::shortage_actions));
  declare_group(r, "production", "ProductionForms", &production::production_forms,
                member("order_detail_dialog", &production::ProductionForms::order_detail_dialog),
                member("capacity_need_form", &production::ProductionForms::capacity_need_form));
  // mod_frmOS_Maintenance is written without an area's namespace, so the string "services" is what
  // ties this group to its area. Six of the thirteen slots begin with crm_. crm_event,
  // crm_event_at, crm_open_event, crm_new_event and crm_add_event are close in name but are five
  // entries, and a function given to one of them serves no other.
  declare_group(
      r, "services", "ConsoleOpeners", &mod_frmOS_Maintenance::console_openers,
      member("document", &mod_frmOS_Maintenance::ConsoleOpeners::document),
      member("detail_view", &mod_frmOS_Maintenance::ConsoleOpeners::detail_view),
      member("remittance", &mod_frmOS_Maintenance::ConsoleOpeners::remittance),
      member("invoicing", &mod_frmOS_Maintenance::ConsoleOpeners::invoicing),
      member("purchase_order", &mod_frmOS_Maintenance::ConsoleOpeners::purchase_order),
      member("payable", &mod_frmOS_Maintenance::ConsoleOpeners::payable),
      member("crm_event", &mod_frmOS_Maintenance::ConsoleOpeners::crm_event),
      member("crm_event_at", &mod_frmOS_Maintenance::ConsoleOpeners::crm_event_at),
      member("crm_open_event", &mod_frmOS_Maintenance::ConsoleOpeners::crm_open_event),
      member("crm_new_event", &mod_frmOS_Maintenance::ConsoleOpeners::crm_new_event),
      member("crm_add_event", &mod_frmOS_Maintenance::ConsoleOpeners::crm_add_event),
      member("crm_order_note", &mod_frmOS_Maintenance::ConsoleOpeners::crm_order_note),
      member("withdrawal_counter", &mod_frmOS_Maintenance::ConsoleOpeners::withdrawal_counter));
  // The member is called just generate, so the group name has to carry the meaning. Keep
  // BoletoGenerator in whatever text is made from this entry.
  declare_group(r, "fiscal", "BoletoGenerator", &fiscal::boleto_generator,
                member("generate", &fiscal::BoletoGenerator::generate));
  // The call hands over the place where a printer hook can be put. It does not look for a device,
  // so it also works on a machine that has no such printer.
  declare_group(r, "fiscal", "FiscalPrinterDevice", &fiscal::fiscal_printer_device,
                member("printer", &fiscal::FiscalPrinterDevice::printer));
  declare_group(r, "fiscal", "MailAttachmentBuilders", &fiscal::mail_attachment_builders,
                member("danfe", &fiscal::MailAttachmentBuilders::danfe),
                member("nfse_pdf", &fiscal::MailAttachmentBuilders::nfse_pdf));
  // MailAttachmentMakers and the MailAttachmentBuilders of the call above are two structs with
  // nearly the same name. The builders hold danfe and nfse_pdf, the makers export_pdf and
  // write_xml, and the accessors differ in the same one word. Check that word in all parts of a
  // line before changing it.
  declare_group(r, "fiscal", "MailAttachmentMakers", &fiscal::mail_attachment_makers,
                member("export_pdf", &fiscal::MailAttachmentMakers::export_pdf),
                member("write_xml", &fiscal::MailAttachmentMakers::write_xml));
  declare_group(r, "fiscal", "PageOpener", &fiscal::page_opener,
                member("open", &fiscal::PageOpener::open));
  declare_group(r, "invoicing", "CardDetailsDialog", &invoicing::card_details_dialog,
                member("show", &invoicing::CardDetailsDialog::show));
  // show and show_document are separate slots of one viewer: filling the shorter name does not
  // cover the longer one.
  declare_group(r, "finance", "InvoiceGroupViewer", &finance::titles::invoice_group_viewer,
                member("show", &finance::titles::InvoiceGroupViewer::show),
                member("show_document", &finance::titles::InvoiceGroupViewer::show_document));
  declare_group(r, "finance", "ReportScreens", &finance::reports::report_screens,
                member("read_only_document", &finance::reports::ReportScreens::read_only_document),
                member("print_grid", &finance::reports::ReportScreens::print_grid));
  declare_group(r, "finance", "CnabFileViewer", &finance::titles::cnab_file_viewer,
                member("show", &finance::titles::CnabFileViewer::show));
  declare_group(r, "sales", "InvoiceItemImport", &sales::invoice_item_import,
                member("choose", &sales::InvoiceItemImport::choose));
  // The field here is sell_order, while StockScreenOpeners has sales_order. Both labels repeat
  // their fields, so making the two words alike would mean renaming a field and its users, not
  // just a string.
  declare_group(
      r, "production", "ReservationDocumentViewers", &production::reservation_document_viewers,
      member("sell_order", &production::ReservationDocumentViewers::sell_order),
      member("production_order", &production::ReservationDocumentViewers::production_order));
  // This hook is not a field of a struct: the accessor leads to it directly, and the call has no
  // member() list. The label is the full qualified name, which takes over the part that struct and
  // member names play in a group and tells card_split_entry from finance::dialogs::card_entry
  // below.
  declare_single(r, "finance", "finance::settlement::card_split_entry",
                 &finance::settlement::card_split_entry);
  declare_single(r, "finance", "finance::dialogs::cheque_entry", &finance::dialogs::cheque_entry);
  declare_single(r, "finance", "finance::payment_option_entry", &finance::payment_option_entry);
  // These screens are declared under sales, as their namespace suggests. The next call takes a
  // hook from the same namespace, sales::cash_desk, and places it under another area, so the hooks
  // of that namespace are not all found in one place.
  declare_group(r, "sales", "CashDeskScreens", &sales::cash_desk::cash_desk_screens,
                member("bank_transfer", &sales::cash_desk::CashDeskScreens::bank_transfer),
                member("register_cheque", &sales::cash_desk::CashDeskScreens::register_cheque),
                member("receivable", &sales::cash_desk::CashDeskScreens::receivable),
                member("document", &sales::cash_desk::CashDeskScreens::document),
                member("duplicates_redefinition",
                       &sales::cash_desk::CashDeskScreens::duplicates_redefinition));
  // The area is finance, although the accessor and the label both begin with sales::cash_desk. The
  // area is a string given by hand and is not derived from the namespace: a listing by area shows
  // this hook among the finance entries.
  declare_single(r, "finance", "sales::cash_desk::cash_opening_dialog",
                 &sales::cash_desk::cash_opening_dialog);
  // The four dialogs of finance::cheques are declared as singles, each with its own accessor.
  // There is no common struct to extend here, so a further dialog needs a complete declare_single
  // call of its own.
  declare_single(r, "finance", "finance::cheques::new_cheque_dialog",
                 &finance::cheques::new_cheque_dialog);
  declare_single(r, "finance", "finance::cheques::cheque_titles_dialog",
                 &finance::cheques::cheque_titles_dialog);
  declare_single(r, "finance", "finance::cheques::predated_cheques_dialog",
                 &finance::cheques::predated_cheques_dialog);
  declare_single(r, "finance", "finance::cheques::classified_receipt_dialog",
                 &finance::cheques::classified_receipt_dialog);
  declare_single(r, "finance", "finance::dialogs::card_entry", &finance::dialogs::card_entry);
  declare_single(r, "finance", "finance::ticket_opener", &finance::ticket_opener);
  declare_single(r, "finance", "finance::cash_flow::buy_order_viewer",
                 &finance::cash_flow::buy_order_viewer);
  declare_single(r, "finance", "finance::bank_parameters_source", &finance::bank_parameters_source);
  // A slot apart from bank_parameters_source in the line above. The two are filled separately, and
  // one of them being set says nothing about the other.
  declare_single(r, "finance", "finance::batch_bank_source", &finance::batch_bank_source);
  // Some entries run over two lines, with the label on the first and the pointer on the second.
  // The two belong together because they are arguments of one member() call, so move or delete
  // both lines at once. Related names such as payment_bordero and settle_bordero, or
  // consecutive_template and generate_consecutive, are separate slots as well.
  declare_group(
      r, "finance", "TitleConsoleServices", &finance::title_console::title_console_services,
      member("boletos", &finance::title_console::TitleConsoleServices::boletos),
      member("cnab_remittance", &finance::title_console::TitleConsoleServices::cnab_remittance),
      member("sispag_remittance", &finance::title_console::TitleConsoleServices::sispag_remittance),
      member("bank_return_file", &finance::title_console::TitleConsoleServices::bank_return_file),
      member("bank_file_settings",
             &finance::title_console::TitleConsoleServices::bank_file_settings),
      member("bank_file_reports", &finance::title_console::TitleConsoleServices::bank_file_reports),
      member("commission_release",
             &finance::title_console::TitleConsoleServices::commission_release),
      member("payment_bordero", &finance::title_console::TitleConsoleServices::payment_bordero),
      member("settle_bordero", &finance::title_console::TitleConsoleServices::settle_bordero),
      member("consecutive_template",
             &finance::title_console::TitleConsoleServices::consecutive_template),
      member("generate_consecutive",
             &finance::title_console::TitleConsoleServices::generate_consecutive),
      member("cash_flow_detail", &finance::title_console::TitleConsoleServices::cash_flow_detail),
      member("crm_events", &finance::title_console::TitleConsoleServices::crm_events));
  // The plural names one slot. The registry receives a single entry for billing_analyses, which is
  // filled or empty as a whole and cannot show that one of several analyses has no function.
  declare_single(r, "invoicing", "invoicing::billing_analyses", &invoicing::billing_analyses);
  // document_viewer is also a member of OrderActionServices under sales. The qualified label, with
  // invoicing::nfse in front, keeps the two apart.
  declare_single(r, "invoicing", "invoicing::nfse::document_viewer",
                 &invoicing::nfse::document_viewer);
  // install_product_browser_services fills eighteen of these nineteen slots; abc_bands is the one
  // it does not set. It assigns labels directly and passes the others through install, a
  // difference that does not matter here, since an entry names the slot and not the way it gets
  // its function. A new browser command needs both its line in this list and an assignment in an
  // installer.
  declare_group(
      r, "products", "ProductBrowserServices", &products::browser::product_browser_services,
      member("invoices", &products::browser::ProductBrowserServices::invoices),
      member("purchase_orders", &products::browser::ProductBrowserServices::purchase_orders),
      member("ordered_balance", &products::browser::ProductBrowserServices::ordered_balance),
      member("vouchers", &products::browser::ProductBrowserServices::vouchers),
      member("budgets", &products::browser::ProductBrowserServices::budgets),
      member("sales_orders", &products::browser::ProductBrowserServices::sales_orders),
      member("production_orders", &products::browser::ProductBrowserServices::production_orders),
      member("technical_sheet", &products::browser::ProductBrowserServices::technical_sheet),
      member("stock_adjustment", &products::browser::ProductBrowserServices::stock_adjustment),
      member("packagings", &products::browser::ProductBrowserServices::packagings),
      member("extension_fields", &products::browser::ProductBrowserServices::extension_fields),
      member("mass_change", &products::browser::ProductBrowserServices::mass_change),
      member("price_readjustment", &products::browser::ProductBrowserServices::price_readjustment),
      member("commercial_conditions",
             &products::browser::ProductBrowserServices::commercial_conditions),
      member("labels", &products::browser::ProductBrowserServices::labels),
      member("sheet_consolidation",
             &products::browser::ProductBrowserServices::sheet_consolidation),
      member("component_replacement",
             &products::browser::ProductBrowserServices::component_replacement),
      member("ordered_quantities", &products::browser::ProductBrowserServices::ordered_quantities),
      member("abc_bands", &products::browser::ProductBrowserServices::abc_bands));
  declare_single(r, "products", "products::attributes::attribute_test",
                 &products::attributes::attribute_test);
  declare_single(r, "products", "products::technical_sheet::purchase_need_calculation",
                 &products::technical_sheet::purchase_need_calculation);
  // The five hooks of products::product_card, from note_form to technical_sheet, are singles with
  // an accessor each. The shared namespace does not make them a group, so each call has to repeat
  // the area and the full label.
  declare_single(r, "products", "products::product_card::note_form",
                 &products::product_card::note_form);
  declare_single(r, "products", "products::product_card::quotation_dialog",
                 &products::product_card::quotation_dialog);
  declare_single(r, "products", "products::product_card::description_composer",
                 &products::product_card::description_composer);
  declare_single(r, "products", "products::product_card::grade_register",
                 &products::product_card::grade_register);
  // Not the technical_sheet of ProductBrowserServices: that one is set by
  // install_product_browser_services and opens the sheet on the selected product's code, while
  // this slot has its own accessor and is not touched there. products::technical_sheet, used two
  // calls of this kind earlier for purchase_need_calculation, is a namespace and no hook.
  declare_single(r, "products", "products::product_card::technical_sheet",
                 &products::product_card::technical_sheet);
  // crm_event_opener exists for the customer browser and again for the supplier browser below. The
  // namespace in the label is the only difference between the two names, so a label shortened to
  // its last part would make them the same.
  declare_single(r, "registers", "registers::customer_browser::crm_event_opener",
                 &registers::customer_browser::crm_event_opener);
  declare_single(r, "registers", "registers::customer_browser::recurring_event_opener",
                 &registers::customer_browser::recurring_event_opener);
  declare_single(r, "registers", "registers::supplier_browser::record_opener",
                 &registers::supplier_browser::record_opener);
  declare_single(r, "registers", "registers::supplier_browser::invoices_opener",
                 &registers::supplier_browser::invoices_opener);
  declare_single(r, "registers", "registers::supplier_browser::crm_event_opener",
                 &registers::supplier_browser::crm_event_opener);
  // This purchasing hook stands apart from the other purchasing entries above. That does no harm,
  // because the area comes from the string in the call and not from its neighbours.
  declare_single(r, "purchasing", "purchasing::purchase_analysis::inbound_viewer",
                 &purchasing::purchase_analysis::inbound_viewer);
}

}  // namespace app
