// Small helpers the manual document's handlers share: its message boxes and number formats.
#pragma once

#include <string>
#include <string_view>

#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"

namespace invoicing::manual {

inline void exclaim(std::string_view text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
inline bool ask(std::string_view text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}
inline std::string standard(double v) { return vb::Format(v, "Standard"); }
inline std::string currency(vb::Currency v) { return vb::Format(vb::Variant(v), "Currency"); }
inline std::string rate_text(double v) { return standard(v) + "%"; }

}  // namespace invoicing::manual
