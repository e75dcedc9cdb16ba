// Small helpers the manual document's handlers share: its message boxes and number formats.
#pragma once

#include <string>
#include <string_view>

#include "core/session/app_title.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"

namespace invoicing::manual {

inline void exclaim(std::string_view text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}
inline bool ask(std::string_view text) {
  return vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion, core::kAppTitle) == vb::vbYes;
}
inline std::string standard(double v) { return vb::Format(v, "Standard"); }
inline std::string currency(vb::Currency v) { return vb::Format(vb::Variant(v), "Currency"); }
inline std::string rate_text(double v) { return standard(v) + "%"; }

}  // namespace invoicing::manual
