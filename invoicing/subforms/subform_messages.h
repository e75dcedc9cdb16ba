// The message boxes of the document sub-forms, all under the program's title.
#pragma once

#include <string>

#include "core/session/app_title.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"

namespace invoicing::subforms {

inline void warn(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}
inline void inform(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
}
inline bool confirm(const std::string& text) {
  return vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion, core::kAppTitle) == vb::vbYes;
}

inline constexpr const char* kQtyFormat = "#,###,##0.00##";
inline std::string qty_text(vb::Currency qty) { return vb::Format(qty, kQtyFormat); }

}  // namespace invoicing::subforms
