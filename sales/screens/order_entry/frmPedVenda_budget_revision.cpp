// A new revision of the budget the form shows: saved as a new budget under the revision's
// number, linked to the one it replaces, which is retired.
#include <fmt/format.h>

#include "core/numbering/mod_shared_codes.h"
#include "core/session/app_title.h"
#include "platform/vb/convert.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {
namespace {

// Derives the next revision number from the document code on the form and has the ordinary save
// write the budget under it. The save finds the request through a member pointer that is set just
// before the call and cleared just after. A code from which no revision number can be formed gives
// an empty string, and the click then takes a fresh budget number.
bool numeric(const std::string& text) { return !text.empty() && vb::IsNumeric(db::Value(text)); }

}  // namespace

std::string frmPedVenda::revision_number(const std::string& number) {
  const std::string c = vb::Trim(number);
  const long length = vb::Len(c);
  if (length >= 10 && numeric(vb::Left(c, 7)) && vb::Mid(c, 8, 1) == "R" &&
      numeric(vb::Right(c, 2))) {
    const long next = vb::CLng(db::Value(vb::Right(c, 2))) + 1;
    // "1234567R01" becomes "1234567R02"; two digits are a minimum width, so R99 gives R100.
    return vb::Left(c, length - 2) + fmt::format("{:02}", next);
  }
  if (numeric(c)) return vb::Right(c, 7) + "R01";
  return {};
}

void frmPedVenda::cmdRevision_Click() {
  if (vb::MsgBox("ATENÇÃO! Uma nova revisão será gerada e o acesso ao orçamento atual será "
                 "restrito. Confirma?",
                 vb::vbYesNo | vb::vbQuestion, core::kAppTitle) != vb::vbYes)
    return;
  Cls_Sell_Order_Budget_Rev revision;
  revision.Docu_Number_To_Force = revision_number(txtCodigo.Text());
  if (revision.Docu_Number_To_Force.empty()) {
    revision.Docu_Number_To_Force =
        mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocBudget, site_code());
  }
  // The pointer refers to a local object, so it must be cleared before this method returns.
  revision_request_ = &revision;
  Save_Document(true);
  revision_request_ = nullptr;
}

}  // namespace sales
