// The sales flow screen's commands reach the areas built after sales through the services
// installed here: the direct invoicing run, the invoice console and viewer, the receivable
// builder and the product and customer cards.
#include <fmt/format.h>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "invoicing/screens/viewer/document_viewer.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/slips/Mod_NotaFiscalOCX.h"
#include "platform/ui/form_registry.h"
#include "products/screens/form/product_form_commands.h"
#include "purchasing/buy_orders/buy_order_approval.h"
#include "registers/screens/customer/frmCustomer.h"
#include "sales/branch_orders/branch_order_store.h"
#include "sales/counter_sale/service_order_tab.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/screens/budgets/budget_conversion.h"

namespace app {

namespace {

std::string day_text(const vb::DateTime& d) {
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}

}  // namespace

void install_sales_flow_services() {
  // Another branch's purchase order decided on the connection to its database.
  sales::branch_orders::branch_order_services().decide =
      [](db::Connection& buyer, const std::string& key, int decision, const std::string& memo,
         const std::string& employee, const std::string& user) {
        return purchasing::buy_orders::record_decision(
            buyer, {.order_key = key,
                    .position = decision,
                    .memo = memo,
                    .approver_employee = employee,
                    .user_key = user,
                    .database_upper = Session().DatabaseUpper()});
      };
  sales::flow::OrderActionServices& s = sales::flow::order_action_services();
  // The invoicing screen, hidden and fresh, invoices the one order.
  s.invoice_order = [](const std::string& key) {
    Forms().unload<invoicing::frmFaturamento>();
    invoicing::frmFaturamento& run = Forms().get<invoicing::frmFaturamento>();
    run.bNotShowMsgOnLoad = true;
    run.Load();
    run.Hide();
    sales::flow::InvoicingResult result;
    std::vector<std::string> collection;
    bool separate = false;
    result.invoiced = run.Faturar({key}, result.document, true, collection, separate);
    Forms().unload<invoicing::frmFaturamento>();
    return result;
  };
  s.invoice_console = [](const std::string& number, const std::string& product) {
    Forms().unload<invoicing::frmManutNF>();
    invoicing::frmManutNF& console = Forms().get<invoicing::frmManutNF>();
    console.Load();
    console.dtrPeriodo.SetStartDate(std::nullopt);
    console.txtPedido.SetText(number);
    if (!product.empty()) console.perProdutos.SetKey(product);
    if (console.cboSerie.ListCount() > 0) console.cboSerie.SetListIndex(0);
    console.RefreshGrid();
    console.Show();
  };
  s.document_viewer = [](const std::string& key) {
    invoicing::viewer::show_outgoing_document(key);
  };
  s.add_receivable = [](const sales::flow::OrderReceivable& r, std::string& key) {
    finance::Cls_FinanceMoviment_TORE tore(Session().Connection());
    tore.Filial(r.site);
    tore.Documento = r.documento;
    tore.Descricao = r.descricao;
    tore.Cust_Fkey = r.cust_fkey;
    tore.DataEmissao = day_text(r.emissao);
    tore.DataImpressao = day_text(r.emissao);
    tore.DataVencimento = day_text(r.vencimento);
    tore.Cash_Flow_Fkey = r.cash_flow_fkey;
    tore.Tyde_Fkey = "2";
    tore.Stde_Fkey = "2";
    tore.CentroCusto_Fkey = r.cost_centre;
    tore.PlanoContas_Fkey = r.foac_fkey;
    tore.Observacao = r.observacao;
    tore.Payment_Type_Fkey = r.payment_type_fkey;
    tore.NumeroParcela = r.numero_parcela;
    tore.Vivi_Fkey = r.vivi_fkey;
    tore.Mofi_Fkey = r.mofi_fkey;
    tore.ValorEmissao = r.valor;
    return tore.Add(false, key);
  };
  // An order made from a budget in that installation takes its receivables without asking.
  sales::budgets::conversion_services().generate_receivables = [](const std::string& key) {
    sales::flow::generate_order_receivables(key, {.group = true, .silent = true});
  };
  // The port slip of the installation's layout, on this workstation's slip port.
  s.port_slip = [](int kind, const std::string& key) {
    return Mod_NotaFiscalOCX::Print_Pedido_Porta(kind, key, "");
  };
  // The counter's 50-column receipt, on the same port.
  sales::counter_sale::counter_receipt_services().text_receipt = [](int kind,
                                                                    const std::string& key) {
    return Mod_NotaFiscalOCX::Print_Pedido_Porta_Receipt50(kind, key);
  };
  // The till-roll print of the counter's maintenance bar.
  sales::counter_sale::counter_receipt_services().tape = [](int kind, const std::string& key) {
    Mod_NotaFiscalOCX::Imprimir_Fita(kind, key);
  };
  s.product_card = [](const std::string& key) { products::show_product_card(key); };
  s.customer_card = [](const std::string& key) {
    Forms().unload<registers::frmCustomer>();
    registers::frmCustomer& card = Forms().get<registers::frmCustomer>();
    card.Load();
    card.VoqLoad(key);
    card.ShowModal();
    Forms().unload<registers::frmCustomer>();
  };
}

}  // namespace app
