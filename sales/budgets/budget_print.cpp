#include "sales/budgets/budget_print.h"

#include <exception>
#include <filesystem>

#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/interop/mod_api.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/reports/page.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/budgets/budget_rights.h"
#include "sales/budgets/budget_store.h"
#include "sales/order_entry/store/interception_store.h"
#include "security/rights/Cls_Security.h"

namespace VoqMarn_Specific {
namespace {

namespace store = sales::budgets;

void exclamation(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}

}  // namespace

std::string budget_selection(const std::string& sSebu_Pkey) {
  return "{Sell_Order_Budget.sebu_pkey} = '" +
         vb::Replace(vb::Replace(sSebu_Pkey, "{", ""), "}", "") + "'";
}

bool InterceptBudgetPrint(const std::string& sSebu_Pkey, std::string& sReport,
                          std::string& sSelectionFormula) {
  const std::string procedure =
      Marn_Generic::GetSetting("ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_BUDGET_PRINT");
  if (vb::Trim(procedure).empty()) return true;
  Cls_Security security;
  try {
    const std::string tag = sales::order_entry::new_run_tag();
    if (const auto answer = store::call_budget_print_hook(
            procedure, Session().SessionId, sSebu_Pkey, tag, sReport, sSelectionFormula)) {
      sReport = answer->report;
      sSelectionFormula = answer->formula;
    }
    for (const sales::order_entry::FlowEvent& e : sales::order_entry::flow_events(tag)) {
      if (e.tipo == "0") {
        Marn_Generic::EndWork();
        exclamation(e.descricao);
        return false;
      }
      security.AddPendencia(e.descricao, e.tipo == "1" ? 1 : 2, e.diretiva);
    }
  } catch (const std::exception& e) {
    sales::budgets::show_interception_failure(procedure, e.what());
    return false;
  }
  if (security.CountPendencias() == 0) return true;
  const store::BudgetState b = store::budget_state(sSebu_Pkey);
  std::string event;
  return security.VerifyPendencias("Autorização para Impressão do Orçamento: " + b.number, b.number,
                                   "", event);
}

bool PrintBudget(const std::string& sSebu_Pkey, const std::string& sFileName,
                 const std::string& sFolder) {
  std::string report = kBudgetReport;
  std::string formula = budget_selection(vb::Trim(sSebu_Pkey));
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  if (!InterceptBudgetPrint(sSebu_Pkey, report, formula)) {
    Marn_Generic::EndWork();
    return false;
  }
  Cls_Crystal crystal;
  crystal.WindowTitle("Orçamento - PREVIEW");
  crystal.WindowState(2);
  crystal.Report_Filename(report);
  crystal.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  crystal.SelectionFormula(formula);
  crystal.Mail_FileName("ORC_" + store::budget_state(sSebu_Pkey).number);
  if (vb::Trim(sFileName).empty()) {
    // The preview reports a template it cannot open itself.
    crystal.ShowReport(false, false, false);
    Marn_Generic::EndWork();
    return true;
  }
  const auto prepared = crystal.ShowReport(false, true, false);
  Marn_Generic::EndWork();
  if (!prepared) return false;
  const std::filesystem::path folder =
      vb::Trim(sFolder).empty() ? mod_API::program_folder() : std::filesystem::path(sFolder);
  try {
    reports::write_pdf(prepared->Render(), folder / sFileName);
  } catch (const std::exception& e) {
    exclamation("Não foi possível gravar o arquivo " + (folder / sFileName).string() + ".\r\n\r\n" +
                e.what());
    return false;
  }
  return true;
}

void SendBudgetPDF(const std::string& sSebu_Pkey) {
  const std::string number = store::budget_state(sSebu_Pkey).number;
  const std::string folder = mod_API::GetTempFolder();
  if (!PrintBudget(sSebu_Pkey, number + ".pdf", folder)) return;
  Cls_Interop interop;
  std::string message_id, error;
  if (!interop.Send_Message(Cls_Interop::kModuloConector, interop_subjects::QVR_PROPOSTA_TECNICA,
                            message_id, "", folder + "|" + sSebu_Pkey + "|" + number, error, "",
                            false) &&
      !vb::Trim(error).empty()) {
    exclamation("Ocorreu um erro durante a chamada:\r\n\r\n" + error);
  }
}

}  // namespace VoqMarn_Specific
