// The slip dispatch: the till-roll slip and the voucher through their templates, the port slip
// routed to the layout of the installation, and the counter-sale command that prints either.
#include "invoicing/slips/Mod_NotaFiscalOCX.h"

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/slips/slip_formats.h"
#include "invoicing/slips/slip_store.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace Mod_NotaFiscalOCX {
namespace {

constexpr const char* kPrintingMessage = "Imprimindo o Relatório ...";

std::string without_braces(const std::string& key) {
  return vb::Replace(vb::Replace(key, "{", ""), "}", "");
}

void prepare(Cls_Crystal& report, const std::string& title) {
  report.WindowTitle(title);
  report.WindowState(vb::vbMaximized);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
}

}  // namespace

void Print_Fita(int kind, const std::string& key) {
  Marn_Generic::BusyWork busy(kPrintingMessage);
  Cls_Crystal report;
  prepare(report, "Impressão Fita - PREVIEW");
  if (kind == slips::kSalesOrder) {
    report.Report_Filename("Seller_Sell_Order_Fita.rpt");
    report.SelectionFormula("{Sell_Order.vivi_pkey}='" + without_braces(key) + "'");
  } else if (kind == slips::kBudget) {
    report.Report_Filename("Seller_Sell_Order_Budget_Fita.rpt");
    report.SelectionFormula("{Sell_Order_Budget.sebu_pkey}='" + without_braces(key) + "'");
  } else {
    return;  // no template for another kind
  }
  report.ShowReport(true, false, true);
}

void Print_Vale(const std::string& key, bool zeroed) {
  const std::string installation = Session().DatabaseUpper();
  if (installation == "VELMORUSK" || installation == "TROSKANE") return;
  Marn_Generic::BusyWork busy(kPrintingMessage);
  Cls_Crystal report;
  prepare(report, "Vale - PREVIEW");
  report.Report_Filename("seller_vale.rpt");
  report.SelectionFormula("{Buyer_Account.buac_pkey}='" + without_braces(key) + "'");
  if (zeroed) report.AddFormula("f_print_zerado", "1");
  report.ShowReport(false, false, false);
}

bool Print_Pedido_Porta(int kind, const std::string& key, const std::string& port) {
  const std::string installation = Session().DatabaseUpper();
  if (installation == "VELMORUSK") return Print_Pedido_Porta_Layout4(kind, key);
  if (installation == "TROSKANE") return Print_Pedido_Porta_Layout5(kind, key);
  if (installation == "TRELMO") {
    bool all = true;
    for (int copy = 0; copy < 3; ++copy) all = Print_Pedido_Porta_Layout3(kind, key, port) && all;
    return all;
  }
  if (installation == "CALMIRO") return Print_Pedido_Porta_Layout2(kind, key, port);
  return Print_Pedido_Porta_Layout1(kind, key, port);
}

void Imprimir_Fita(int kind, const std::string& key) {
  const char* template_setting =
      kind == slips::kBudget ? "ERP_FL_FITA_RPT_ORC" : "ERP_FL_FITA_RPT_PV";
  if (Marn_Generic::GetSetting(template_setting) == "1") {
    Print_Fita(kind, key);
    return;
  }
  const std::string answer =
      vb::Trim(vb::InputBox("Confirme a porta para impressão direta:", core::kAppTitle,
                            slips::workstation_port(slips::kSlipPortSetting)));
  if (!answer.empty()) slips::save_workstation_port(slips::kSlipPortSetting, answer);
  if (Print_Pedido_Porta(kind, key, "")) {
    vb::MsgBox("Sinal de impressão enviado com sucesso.", vb::vbOKOnly | vb::vbInformation,
               core::kAppTitle);
  } else {
    vb::MsgBox("Não foi possível imprimir na porta \"" + slips::slip_port("") +
                   "\". Verifique se a porta informada está correta e se a impressora está "
                   "ligada.",
               vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  }
}

}  // namespace Mod_NotaFiscalOCX
