// The reservation audits shown in a screen's status label and progress bar: the caption goes to
// the label, the steps to the bar. Either control may be absent.
#pragma once

#include "stock/reservation/reservation_audit.h"

namespace ui {
class Label;
class ProgressBar;
}  // namespace ui

namespace stock {

void Auditar_Empenhos(ui::ProgressBar* pgbStatus, ui::Label* lblStatus = nullptr);
void SellOrder_Lock_Audit(ui::Label* lblStatus, ui::ProgressBar* pgbStatus);
void OP_Lock_Audit(ui::Label* lblStatus, ui::ProgressBar* pgbStatus);

}  // namespace stock
