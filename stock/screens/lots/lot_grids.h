// The lot grids of the kardex and quarantine screens: where a lot lies (its balance per
// warehouse) and its movement history, bound to the screen's report grid with footer totals.
#pragma once

#include <string>

#include "platform/ui/report_control.h"

namespace stock {

// The lot's positive balances per warehouse; an empty warehouse key shows every warehouse.
void Load_Lotes_Local(ui::ReportControl& objReport, const std::string& sProd_Pkey,
                      const std::string& sLote, const std::string& sAlmx_Pkey);
// The lot's movements in kardex date order, exits first at the same moment; each of the
// warehouse, inbound item and production movement keys narrows the history when not empty.
void Load_Lotes_Det(ui::ReportControl& objReport, const std::string& sProd_Pkey,
                    const std::string& sLote, const std::string& sAlmx_Pkey,
                    const std::string& sKlot_Fiit_Fkey, const std::string& sKlot_Prom_Fkey);

}  // namespace stock
