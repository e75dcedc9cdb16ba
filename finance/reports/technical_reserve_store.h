// The technical reserve of the payables report: this workstation's rows of `Report_RT_Quenda`
// rebuilt whole in one transaction from the payables tied to sales orders by their document
// numbers (a number such as 12345.1/2 by the part before its "/"), the receivables of the
// reserve's cash-flow account that follow them, the rows of sales orders registered in the
// period kept, and each row's share of its order number's total.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace finance::reports {

void Gerar_Reserva_Tecnica(const std::vector<std::string>& suppliers,
                           const std::optional<vb::DateTime>& from, const vb::DateTime& to);

}  // namespace finance::reports
