// The quality report form as the production order form and the inbound document browse open
// it; installed by the production area's start.
#pragma once

namespace production {

void install_quality_report_dialogs();

}  // namespace production
