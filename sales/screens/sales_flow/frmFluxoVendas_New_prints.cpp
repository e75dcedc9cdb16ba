// The order bar's prints: the order and its second model, the matrix layouts of the
// installations that use them, the separation print, and the report list's own reports, each
// previewed for the selected order. Keys and typed ranges enter the selection formula as
// quoted formula texts.
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "platform/vb/strings.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/sell_orders/order_print_services.h"
#include "sales/sell_orders/sell_order_guard.h"

namespace sales {

namespace {

constexpr const char* kOrderTitle = "Pedido de Venda - PREVIEW";

// The installations whose separation print is the matrix layout of their order print.
constexpr const char* kMatrixSeparation[] = {"CORVESA",  "FORNAVIUM", "QUIRNA",
                                             "DROSVANI", "FENWA",     "JQV"};

std::string key_formula(const std::string& key) {
  return "{Sell_Order.vivi_pkey} = " +
         fiscal::formula_text(vb::Replace(vb::Replace(key, "{", ""), "}", ""));
}

// Previews the report over the one order, maximised, with the order's number as attachment.
void preview_order(const std::string& file, const std::string& title, const std::string& key) {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(title);
  report.WindowState(2);
  report.Report_Filename(file);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.SelectionFormula(key_formula(key));
  report.Mail_FileName("PV_" + sales::order_identity(key).number);
  report.ShowReport(false, false, false);
}

}  // namespace

bool frmFluxoVendas_New::run_print_command(const std::string& command, const std::string& key) {
  const std::string database = Session().DatabaseUpper();
  const OrderPrintServices& prints = order_print_services();
  if (command == "Imprimir" || (command == "PrintPedido" && database != "PELVOR")) {
    std::string folder;
    if (prints.print_order)
      prints.print_order(key, false, folder);
    else
      preview_order("Seller_Sell_Order.rpt", kOrderTitle, key);
  } else if (command == "PrintPedido2") {
    if (prints.print_order_model_2)
      prints.print_order_model_2(key);
    else
      preview_order("Seller_Sell_Order_Modelo_2.rpt", kOrderTitle, key);
  } else if (command == "PrintPedido3") {
    if (prints.matrix_print)
      prints.matrix_print(key, 1);
    else
      preview_order("Seller_Sell_Order_Matricial.rpt", kOrderTitle, key);
  } else if (command == "PrintOS") {
    // The service-order print hook prints nothing.
  } else if (command == "PrintSeparacao") {
    bool matrix = false;
    for (const char* name : kMatrixSeparation) matrix = matrix || database == name;
    if (matrix && prints.matrix_print)
      prints.matrix_print(key, 2);
    else if (matrix)
      preview_order("Seller_Sell_Order_Matricial_OC.rpt", kOrderTitle, key);
    else if (separation_print)
      separation_print(key);
    else
      unavailable("Pedido de Separação e Conferência");
  } else if (command == "PrintPedido") {
    // This installation prints the order as raw text to the slip printer's port, no preview.
    const auto& slip = flow::order_action_services().port_slip;
    if (slip)
      slip(1, key);
    else
      unavailable("Imprimir Pedido");
  } else if (command == "Dist_Tipo") {
    // The orders of the screen's current filter, charted by order type.
    const auto& chart = flow::order_action_services().order_type_chart;
    if (chart) {
      const flow::Statement keys = flow::order_keys(order_panel(), scope_);
      chart(keys.sql, keys.params);
    } else {
      unavailable("Distribuição por Tipo");
    }
  } else if (command == "Enviar_Assinatura_Digital") {
    if (key.empty()) return true;
    if (prints.send_for_signature)
      prints.send_for_signature(key);
    else
      unavailable("Enviar Assinatura Digital");
  } else if (vb::UCase(vb::Right(command, 4)) == ".RPT") {
    if (database != "QUILM") {
      preview_order(command, kOrderTitle, key);
      return true;
    }
    // This installation prints the order-number range of the filter panel.
    Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
    Cls_Crystal report;
    report.WindowTitle(kOrderTitle);
    report.WindowState(2);
    report.Report_Filename(command);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    report.SelectionFormula(
        "{Sell_Order.vivi_docu_numb} >= " + fiscal::formula_text(txtPedido_Inicial.Text()) +
        " AND {Sell_Order.vivi_docu_numb} <= " + fiscal::formula_text(txtPedido_Final.Text()));
    report.ShowReport(false, false, false);
  } else {
    return false;
  }
  return true;
}

}  // namespace sales
