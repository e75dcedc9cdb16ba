// The prints of the cash desk: the cash mirror of an opening (the console's and the one after
// a closing) and which template it uses, and the selection and period formulas of the rebate
// sales report. Every value a
// formula quotes has its braces dropped and its quotes doubled, so a key never changes what
// the formula selects.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace sales::cash_desk {

// Rebuilds the opening's summary rows and previews its mirror, the window titled after the
// calling form's caption.
void print_cash_mirror(const std::string& caption, const std::string& cade_pkey);

// The mirror's template for the branch the user logged in to.
std::string mirror_template(const std::string& login_branch);
// The rebate report's selection: the branch (none: every branch), the invoices' days and the
// run's rows (none without a tag).
std::string rebate_selection(const std::string& branch, vb::DateTime from, vb::DateTime to,
                             const std::string& tag);
// The rebate report's "f_Periodo" formula, a report string.
std::string rebate_period(vb::DateTime from, vb::DateTime to);

}  // namespace sales::cash_desk
