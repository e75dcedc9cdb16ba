// The quality report form as the production order form and the inbound document browse open
// it; installed by the production area's start.
#pragma once

#include <string>

namespace production {

void install_quality_report_dialogs();

// A saved report, read only, modally.
void show_quality_report(const std::string& rrqd_pkey);
// A new report raised on the inbound document, modally.
void new_quality_report(const std::string& fiin_pkey);

}  // namespace production
