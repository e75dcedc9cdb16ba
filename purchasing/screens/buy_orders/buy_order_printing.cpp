/*
 * Prints an approved purchase order to the preview window. Print_BuyOrder reads the order's facts,
 * refuses an order that is not approved, settles whether values may be shown, then gives
 * Cls_Crystal the selection, mail data, folder and template. The template comes from
 * choose_template, which learns through a callback which files exist and so touches no disk
 * itself.
 */
#include "purchasing/screens/buy_orders/buy_order_printing.h"

#include <filesystem>

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "purchasing/buy_orders/buy_order_approval.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "security/rights/Cls_Security.h"

namespace purchasing::buy_orders {

std::string choose_template(const PrintFacts& order, const std::string& database_upper,
                            const std::function<bool(const std::string&)>& exists) {
  // An import order never falls through to the domestic layouts: with no layout of its own it
  // takes the standard import one.
  if (order.import) {
    const std::string own = "Buy_Order_Externo_" + database_upper + ".rpt";
    return exists(own) ? own : "Buy_Order_Externo.rpt";
  }
  const std::string own = "Buy_Order_" + database_upper + ".rpt";
  if (exists(own)) return own;
  // A prefix test, so a database name that continues after this text qualifies too. The
  // installation's own layout, tried above, wins over this one.
  if (database_upper.rfind("QUENDA_CAMBUI", 0) == 0 && order.movement_type == "010075" &&
      !order.commission_customer.empty())
    return "Buy_Order_Terceiros.rpt";
  return "Buy_Order.rpt";
}

}  // namespace purchasing::buy_orders

namespace bo = purchasing::buy_orders;

namespace {

constexpr const char* kNotApprovedText =
    "Somente PEDIDOS APROVADOS podem utilizar essa função. Submeta o pedido à aprovação pelo "
    "aprovador responsável e depois repita a operação.";
constexpr const char* kWithoutValuesText =
    "O documento será impresso sem destaque de valores devido a restrições de segurança. Para "
    "maiores informações contate o administrador do sistema.";

// The report folder as Cls_Crystal will use it: the setting, else the program's own folders.
bool report_folder_holds(const std::string& setting_folder, const std::string& file) {
  std::vector<std::string> folders;
  if (!vb::Trim(setting_folder).empty()) folders.push_back(setting_folder);
  for (const auto& f : Cls_Crystal::fallback_folders()) folders.push_back(f);
  // With an error code, a folder that cannot be read counts as not holding the file instead of
  // throwing.
  std::error_code ec;
  for (const auto& folder : folders)
    if (std::filesystem::exists(std::filesystem::path(folder) / file, ec)) return true;
  return false;
}

}  // namespace

void Cls_Buy_Order::Print_BuyOrder(const std::string& order_key, bool& without_values) {
  const auto order = bo::print_facts(Session().Connection(), order_key);
  // An unknown key gets the same message as an unapproved order, and `without_values` stays as
  // passed.
  if (!order || order->state != bo::kApproved) {
    Voq_Proc::ShowTaskDialog(nullptr, "Acesso Negado", kNotApprovedText, "",
                             Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter,
                             Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning, 3);
    return;
  }
  // Holding this right restricts: it turns the values off. A caller that already passed true skips
  // both the check and the notice.
  if (!without_values &&
      Cls_Security().HasFunctionAcess("BLOQUEAR IMPRESSAO COM VALORES", bo::kOrdersForm)) {
    without_values = true;
    vb::MsgBox(kWithoutValuesText, vb::vbInformation, Voq_Proc::kMessageTitle);
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  const std::string folder = Marn_Generic::GetSetting("Report_Directory");
  Cls_Crystal report;
  // Quotes in the key are doubled to stay inside the literal: A'B becomes 'A''B'.
  report.SelectionFormula("{Buy_Order.buyo_pkey} = '" + vb::Replace(order_key, "'", "''") + "'");
  report.Mail_FileName(order->number);
  report.EMail(order->supplier_mail);
  report.AddFormula("f_pedido_zerado", without_values ? "'0'" : "'1'");
  report.Report_Directory(folder);
  report.Report_Filename(bo::choose_template(
      *order, Session().DatabaseUpper(),
      [&](const std::string& file) { return report_folder_holds(folder, file); }));
  report.WindowState(2);
  report.WindowTitle(bo::kPreviewTitle);
  report.ShowReport(false, false, false);
}
