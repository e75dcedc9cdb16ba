// The choices a grid's ICMS cells offer for the tax situation of an item: the origin digit and
// the two digits of the situation, each as a pick list of its codes that accepts only them.
#pragma once

#include "platform/ui/report_column.h"

namespace core {

// 0 "0-NACIONAL", 1 "1-ESTRANGEIRA - IMPORTAÇÃO DIRETA", 2 "2-ESTRANGEIRA - ADQUIRIDA NO
// MERCADO INTERNO".
void add_origin_choices(ui::ReportColumn& column);
// 00, 10, 20, 30, 40, 41, 50, 51, 60, 70 and 90 with their descriptions.
void add_icms_situation_choices(ui::ReportColumn& column);

}  // namespace core
