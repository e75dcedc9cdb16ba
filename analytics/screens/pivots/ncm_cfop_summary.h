// The billing summary by NCM and CFOP: the value of the goods and their taxes summed per NCM
// and CFOP, the outgoing items the caller's filter admits under their branch's alias beside
// the returns received from third parties in the period, grouped by CFOP. In the installation
// whose database is RUVO the user first confirms the NCMs to leave out, a list every
// workstation shares and only a user with the right "ALTERAR NCM IGNORADOS" may change.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/pivots/pivot_store.h"
#include "platform/vb/datetime.h"

namespace ui {
class ReportControl;
}

namespace analytics::pivots {

inline constexpr const char* kExcludedNcmSetting = "NCM_Qry_Faturamento_Resumo_NCM_CFOP";
inline constexpr const char* kExcludedNcmRight = "ALTERAR NCM IGNORADOS";

// The codes of a typed list: split at commas, each trimmed, without enclosing quotes and dots,
// empty ones dropped.
std::vector<std::string> ncm_codes(const std::string& list);

void run_ncm_cfop(ui::ReportControl& grid, std::optional<vb::DateTime> start,
                  std::optional<vb::DateTime> end, const Filter& filter);

}  // namespace analytics::pivots
