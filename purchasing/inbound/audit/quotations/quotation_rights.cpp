/*
 * Fetches the session user's rights on the rate list's form once per call, then decides from the
 * flags in memory. A value outside the enum falls past the switch and is refused.
 */
#include "purchasing/inbound/audit/quotations/quotation_rights.h"

#include "core/session/session_context.h"
#include "security/rights/Cls_Security.h"

namespace purchasing::quotations {

bool may_change_quotations(QuotationRight right) {
  const security::FormRights rights =
      Cls_Security().rights_on_form(kQuotationForm, Session().UserKey);
  switch (right) {
    case QuotationRight::Insert:
      return rights.Inclusao;
    case QuotationRight::Edit:
      return rights.Inclusao && rights.Edicao;
    case QuotationRight::Delete:
      return rights.Exclusao;
  }
  return false;
}

}  // namespace purchasing::quotations
