/*
 * Translates each kind of change into questions to the rights module about the rate list's form.
 * Replacing a rate asks for Insert first and stops there when it is missing.
 */
#include "purchasing/inbound/audit/quotation_rights.h"

#include "security/rights/record_rights.h"

namespace purchasing::quotations {

bool may_change_quotations(QuotationRight right) {
  using security::holds_record_right;
  using security::RecordChange;
  switch (right) {
    case QuotationRight::Insert:
      return holds_record_right(kQuotationForm, RecordChange::Insert);
    case QuotationRight::Edit:
      return holds_record_right(kQuotationForm, RecordChange::Insert) &&
             holds_record_right(kQuotationForm, RecordChange::Edit);
    case QuotationRight::Delete:
      return holds_record_right(kQuotationForm, RecordChange::Delete);
  }
  // Reached by a value outside the enum, which is refused.
  return false;
}

}  // namespace purchasing::quotations
