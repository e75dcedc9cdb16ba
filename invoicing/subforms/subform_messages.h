// The message boxes of the document sub-forms, all under the program's title.
#pragma once

#include <string>

#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"

namespace invoicing::subforms {

inline void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
inline void inform(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}
inline bool confirm(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

inline constexpr const char* kQtyFormat = "#,###,##0.00##";
inline std::string qty_text(vb::Currency qty) { return vb::Format(qty, kQtyFormat); }

}  // namespace invoicing::subforms
