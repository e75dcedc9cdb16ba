#include "stock/screens/reservation/reservation_audit_screen.h"

#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"

namespace stock {

namespace {

AuditProgress shown_in(ui::Label* label, ui::ProgressBar* bar) {
  AuditProgress p;
  if (label != nullptr) p.caption = [label](const std::string& text) { label->SetCaption(text); };
  if (bar != nullptr) {
    p.start = [bar](double max, bool reset) {
      bar->SetMax(max);
      if (reset) bar->SetValue(0);
    };
    p.value = [bar](double value) { bar->SetValue(value); };
  }
  return p;
}

}  // namespace

void Auditar_Empenhos(ui::ProgressBar* pgbStatus, ui::Label* lblStatus) {
  Auditar_Empenhos(shown_in(lblStatus, pgbStatus));
}

void SellOrder_Lock_Audit(ui::Label* lblStatus, ui::ProgressBar* pgbStatus) {
  SellOrder_Lock_Audit(shown_in(lblStatus, pgbStatus));
}

void OP_Lock_Audit(ui::Label* lblStatus, ui::ProgressBar* pgbStatus) {
  OP_Lock_Audit(shown_in(lblStatus, pgbStatus));
}

}  // namespace stock
