// The dialogs and forms one area opens for another, installed by the program's start: the
// order-position picker of the sales order, the payable form the service-order console fills
// for each item it does not bill and the purchase order form it hands a prepared order to, and
// the supplier XML import form of the manual fiscal document.
#include <optional>
#include <string>

#include "analytics/sales/sales_centre_services.h"
#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "finance/screens/banking/banking_openers.h"
#include "finance/screens/borderos/bordero_openers.h"
#include "finance/screens/commissions/frmFinanceMoviment_Comission.h"
#include "finance/screens/recurring/recurring_openers.h"
#include "finance/screens/reports/report_openers.h"
#include "finance/screens/title_console/frmPeriodo_Lancamento.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/screens/titles/title_openers.h"
#include "finance/title_console/title_console_services.h"
#include "fiscal/nfe_admin/invoice_services.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "production/screens/orders/frmSell_Order_OP.h"
#include "products/technical_sheet/sheet_store.h"
#include "purchasing/screens/buy_orders/buy_order_entry_commands.h"
#include "purchasing/screens/inbound/xml_import/xml_import_dialog.h"
#include "registers/screens/sales_position/frm_Sell_Oder_Posicao.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/sell_orders/sell_order_services.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"

namespace app {

namespace {

// The sales order's new position as the user picks it, with the memo of the change.
std::optional<sales::PositionChoice> pick_position(const std::string& current) {
  Forms().unload<registers::frm_Sell_Oder_Posicao>();
  registers::frm_Sell_Oder_Posicao& picker = Forms().get<registers::frm_Sell_Oder_Posicao>();
  picker.Load();
  picker.Poped_Atual(current);
  picker.ShowPosition();
  picker.ShowModal();
  std::optional<sales::PositionChoice> choice;
  if (picker.Sucess())
    choice = sales::PositionChoice{vb::Trim(picker.Poped_Selected()), picker.txtMemo.Text()};
  Forms().unload<registers::frm_Sell_Oder_Posicao>();
  return choice;
}

// A fresh payable form filled from the service-order item; true when the user saved it.
bool open_payable(const mod_frmOS_Maintenance::PayablePrefill& p) {
  Forms().unload<frmAccount_ToPay>();
  frmAccount_ToPay& payable = Forms().get<frmAccount_ToPay>();
  payable.VoqNew(false);
  for (int i = 0; i < payable.cboFilial.ListCount(); ++i) {
    if (vb::Trim(vb::Right(payable.cboFilial.List(i), 10)) == vb::Trim(p.site)) {
      payable.cboFilial.SetListIndex(i);
      break;
    }
  }
  payable.txtDocu_Numb.SetText(p.document);
  payable.txtDesc.SetText(p.description);
  payable.txtValu.SetText(p.value);
  if (!p.cash_flow_code.empty()) {
    payable.perFluxoCaixa.SetCode(p.cash_flow_code);
    payable.perFluxoCaixa.RaiseLookup(ui::kLookupCode);
  }
  if (!p.cost_centre.second.empty()) {
    payable.cboAccount.Clear();
    // The branch's cost centre with a share of 100 %, in the layout the payable's save reads.
    payable.cboAccount.AddItem(
        mod_Shared::account_share_line({vb::Trim(p.cost_centre.first), 100, p.cost_centre.second}));
    payable.cboAccount.SetListIndex(0);
  }
  payable.SetHide_OnSave(true);
  payable.ShowModal();
  const bool saved = !vb::Trim(payable.CurrentKey()).empty();
  Forms().unload<frmAccount_ToPay>();
  return saved;
}

// The supplier XML import form for the manual fiscal document: the document's party is the
// issuer it imposes; the staged NF-e's id when the import finished.
std::optional<std::string> import_manual_xml(invoicing::frmManual_Document& document) {
  purchasing::xml_import::XmlImportRequest request;
  const bool supplier = document.optFornecedor.Value();
  request.modo_emitente = supplier ? 1 : 2;
  (supplier ? request.dist_pkey_forcado : request.cust_pkey_forcado) = document.recipient_key();
  request.origem_importacao = 1;
  const auto imported = purchasing::xml_import::run_xml_import(request);
  if (!imported) return std::nullopt;
  return imported->ide_id;
}

}  // namespace

void install_area_openers() {
  core::services::install(sales::sell_order_services().position_picker, &pick_position);
  // A sales-order item keeps the technical sheet its product had when it was sold.
  core::services::install(sales::sell_order_services().record_technical_sheet,
                          &products::technical_sheet::record_order_item_sheet);
  core::services::install(sales::sell_order_services().delete_technical_sheet,
                          &products::technical_sheet::delete_order_item_sheet);
  core::services::install(mod_frmOS_Maintenance::console_openers().payable, &open_payable);
  core::services::install(invoicing::manual::manual_document_dialogs().xml_import,
                          &import_manual_xml);
  core::services::install(mod_frmOS_Maintenance::console_openers().purchase_order,
                          &purchasing::open_prepared_order);
  core::services::install(sales::flow::order_action_services().purchase_orders,
                          &purchasing::open_orders_from_sell_order);
  core::services::install(sales::flow::order_action_services().production_orders,
                          &production::show_sell_order_production_orders);
  // The sales information centre's customer finance and finance audit.
  analytics::sales_centre::SalesCentreServices& centre =
      analytics::sales_centre::sales_centre_services();
  core::services::install(centre.customer_finance, &finance::reports::open_customer_finance);
  core::services::install(centre.finance_audit, &finance::reports::open_finance_audit);
  // The title console's repeatable titles.
  finance::title_console::TitleConsoleServices& console =
      finance::title_console::title_console_services();
  core::services::install(console.consecutive_template, &finance::recurring::open_template);
  finance::title_console::install_posting_period_dialog();
  core::services::install(console.generate_consecutive, &finance::recurring::run_templates);
  core::services::install(console.payment_bordero, &finance::borderos::generate_bordero);
  core::services::install(console.settle_bordero, &finance::borderos::open_bordero_console);
  core::services::install(console.commission_release, &finance::commissions::release_commission);
  core::services::install(console.bank_return_file, &finance::banking::open_return_file);
  core::services::install(console.bank_file_settings, &finance::banking::open_cnab_parameters);
  core::services::install(console.cnab_remittance, &finance::banking::send_remittance);
  core::services::install(console.sispag_remittance, &finance::banking::send_sispag_remittance);
  core::services::install(console.boletos, &finance::banking::print_boletos);
  core::services::install(console.bank_file_reports, &finance::banking::open_cnab_reports);
  core::services::install(finance::titles::cnab_file_viewer().show,
                          &finance::banking::show_cnab_file);
  // The boletos that the invoicing area, its viewer, its prints and the receivable form ask for.
  core::services::install(
      fiscal::boleto_generator().generate,
      [](const std::string& tore, std::string& bacc, const std::string& folder) {
        finance::banking::print_boleto(tore, bacc, folder);
      });
  core::services::install(invoicing::workbench_printing().GeraBoleto,
                          [](const std::string& tore, std::string& bacc) {
                            finance::banking::print_boleto(tore, bacc, "");
                          });
  core::services::install(invoicing::viewer::viewer_dialogs().gera_boleto,
                          [](const std::string& tore) {
                            std::string bacc;
                            return finance::banking::print_boleto(tore, bacc, "");
                          });
}

}  // namespace app
