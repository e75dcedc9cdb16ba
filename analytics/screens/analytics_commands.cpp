#include "analytics/screens/analytics_commands.h"

#include "analytics/screens/abc/frmClassificacao_ABC.h"
#include "analytics/screens/abc/frmCurvaABC_Config.h"
#include "analytics/screens/invoicing/frmDocument_Rentability.h"
#include "analytics/screens/invoicing/frmFiscal_Document_Out_Seri_Report.h"
#include "analytics/screens/invoicing/frm_Faturamento_Report.h"
#include "analytics/screens/purchasing/frmEstatistica_Compra.h"
#include "analytics/screens/report_selection/frmBudget_Report.h"
#include "analytics/screens/report_selection/frmBuyer_Report.h"
#include "analytics/screens/report_selection/frmCustomer_Report.h"
#include "analytics/screens/report_selection/frmEmployee_Report.h"
#include "analytics/screens/report_selection/frmInspectionReport.h"
#include "analytics/screens/report_selection/frmKardex_Report.h"
#include "analytics/screens/report_selection/frmProduct_Report.h"
#include "analytics/screens/report_selection/frmSell_Order_Report_New.h"
#include "analytics/screens/report_selection/frmStock_Report.h"
#include "analytics/screens/report_selection/frm_GenericReport.h"
#include "analytics/screens/sales/frmEstatistica_Fat.h"
#include "analytics/screens/sales/frm_Sell_Order_Position_Graph.h"
#include "analytics/screens/sales/grid_print.h"
#include "analytics/screens/start_panel/frmOnde_Estou.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "finance/screens/finance_openers.h"
#include "forms/screens/masterdata/register_reports.h"
#include "platform/ui/form_registry.h"
#include "products/browser/product_browser_hooks.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"

namespace analytics {

using namespace report_selection;

void add_analytics_commands(shell::CommandRegistry& registry) {
  // Each report form: one instance, shown modeless.
  registry.add("CALL_Rpt_Pedidos_Venda", [] { Forms().get<frmSell_Order_Report_New>().Show(); });
  registry.add("CALL_Rpt_Visitas", [] { Forms().get<frmInspectionReport>().Show(); });
  registry.add("CALL_Rpt_Cliente", [] { Forms().get<frmCustomer_Report>().Show(); });
  registry.add("CALL_Rpt_Produtos", [] { Forms().get<frmProduct_Report>().Show(); });
  registry.add("CALL_Rpt_Kardex", [] { Forms().get<frmKardex_Report>().Show(); });
  registry.add("CALL_Rpt_Estoque", [] { Forms().get<frmStock_Report>().Show(); });
  registry.add("CALL_Rpt_Orcamentos", [] { Forms().get<frmBudget_Report>().Show(); });
  registry.add("CALL_Rpt_Faturamento",
               [] { Forms().get<invoicing_reports::frm_Faturamento_Report>().Show(); });
  registry.add("CALL_Rpt_Rentabilidade_Documento",
               [] { Forms().get<invoicing_reports::frmDocument_Rentability>().Show(); });
  registry.add("CALL_Rpt_Notas_Fiscais",
               [] { Forms().get<invoicing_reports::frmFiscal_Document_Out_Seri_Report>().Show(); });
  // The sales information centre: one instance, shown modeless.
  registry.add("CALL_Vendas_Central", [] { sales_centre::show_sales_centre(); });
  // The purchase information centre: one instance, shown modeless.
  registry.add("CALL_Estoque_Central", [] { purchase_centre::show_purchase_centre(); });
  // The customer ABC classification: one instance, shown modeless.
  registry.add("CALL_Crm_ABC_Clientes", [] { Forms().get<frmClassificacao_ABC>().Show(); });
  // Where the user is: a fresh dialog, shown modally.
  registry.add("CALL_Onde_Estou", [] { show_where_am_i(); });
}

void install_report_selection_services() {
  // The voucher screen's reports, shown modally.
  core::services::install(sales::voucher_services().reports,
                          [] { Forms().get<frmBuyer_Report>().ShowModal(); });
  forms::RegisterReportForms& reports = forms::register_report_forms();
  core::services::install(reports.register_list,
                          []() -> ui::Form* { return &Forms().get<frm_GenericReport>(); });
  core::services::install(reports.employee_report,
                          []() -> ui::Form* { return &Forms().get<frmEmployee_Report>(); });
  // The product browser's ABC bands: a fresh band editor each time, shown modally; closed
  // without "Salvar" it gives no bands and the browser keeps its own.
  core::services::install(
      products::browser::product_browser_services().abc_bands,
      []() -> std::optional<products::browser::AbcBands> {
        Forms().unload<frmCurvaABC_Config>();
        Forms().get<frmCurvaABC_Config>().ShowModal();
        // Closing the editor unloads it: no bands then.
        const frmCurvaABC_Config* editor = Forms().find<frmCurvaABC_Config>();
        if (!editor || !editor->Sucess()) return std::nullopt;
        return products::browser::AbcBands{editor->Faixa_A(), editor->Faixa_B()};
      });
  // The financial movement summary's print of its grid.
  core::services::install(
      finance::reports::report_screens().print_grid,
      [](const ui::FlexGrid& grid, const finance::reports::GridPrintPage& page) {
        sales_centre::grid_print::print(grid, {page.title, page.lines, page.logo_file});
      });
  // The sales flow screen's chart of its orders by order type.
  core::services::install(sales::flow::order_action_services().order_type_chart,
                          [](const std::string& sql, const std::vector<db::Value>& params) {
                            sales_centre::show_order_type_chart({sql, params});
                          });
}

}  // namespace analytics
