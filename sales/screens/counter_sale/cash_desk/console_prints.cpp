#include "sales/screens/counter_sale/cash_desk/console_prints.h"

#include "core/session/session_context.h"
#include "finance/cash_desk/Cls_CashDesk.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_release/report_preview.h"
#include "sales/screens/counter_sale/cash_desk/cash_amounts.h"

namespace sales::cash_desk {

void print_cash_mirror(const std::string& caption, const std::string& cade_pkey) {
  Cls_CashDesk().Gerar_Resumo(cade_pkey);
  order_release::preview_record_report(caption, mirror_template(Session().BranchCode),
                                       "{Cash_Desk.cade_pkey}", cade_pkey);
}

std::string mirror_template(const std::string& login_branch) {
  return login_branch == "008" ? "Etiqueta_Caixa_MB.rpt" : "Etiqueta_Caixa.rpt";
}

std::string rebate_selection(const std::string& branch, vb::DateTime from, vb::DateTime to,
                             const std::string& tag) {
  std::string f;
  if (!branch.empty()) f += "{sell_order.vivi_site} = '" + formula_text(branch) + "' AND ";
  f += "{Fiscal_Document_Out.fiou_date} >= date(" + vb::Format(from, "yyyy,MM,dd") + ") AND ";
  // The invoices' dates carry their time: the last day runs to the next one's start.
  f += "{Fiscal_Document_Out.fiou_date} < date(" +
       vb::Format(vb::DateAdd("d", 1, to.date_part()), "yyyy,MM,dd") + ") AND ";
  if (!tag.empty()) f += "{Report_Vendas_Rebate.rptvr_tag} = '" + formula_text(tag) + "' AND ";
  return f.substr(0, f.size() - 5);
}

std::string rebate_period(vb::DateTime from, vb::DateTime to) {
  return "'Período de " + vb::Format(from, "dd/MM/yyyy") + " a " + vb::Format(to, "dd/MM/yyyy") +
         "'";
}

}  // namespace sales::cash_desk
