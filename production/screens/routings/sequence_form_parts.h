/*
 * Gives the sequence windows one way to reach the session's connection, format numbers, word their
 * messages and read grid cells.
 */
#pragma once

// The small helpers that the routing sequence form and its three dialogs share.

#include <string>

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/report_record.h"
#include "platform/vb/format.h"

namespace production::sequence_form {

inline db::Connection& conn() { return Session().Connection(); }
inline std::string standard(double v) { return vb::Format(vb::Variant(v), "Standard"); }
// Shows at least two and at most four decimals: 2.5 appears with 2 decimals, 1.2345 with all four.
inline std::string quantity(double v) { return vb::Format(vb::Variant(v), "#,###,##0.00##"); }
inline constexpr const char* kAllGroups = "<TODOS>";
inline constexpr const char* kWholeSheet = "<EXIBIR FICHA CIRCULANTE COMPLETA>";
inline constexpr const char* kNone = "N/A";
inline void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
inline bool confirm(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}
// Reads the cell's value, not its caption; a cell without a value gives an empty string.
inline std::string record_text(const ui::ReportRecord& r, int column) {
  return r.Item(column).Value().text_or_empty();
}

}  // namespace production::sequence_form
