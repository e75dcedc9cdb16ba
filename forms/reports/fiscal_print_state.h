// The shared state of the printing of fiscal documents on pre-printed forms, read by the
// invoice print and by the series layouts, and the hook through which the layouts of the
// series "1" to "5" are called. Until the layouts are installed the hook is empty and the
// print dialog says so, printing and writing nothing.
#pragma once

#include <functional>
#include <string>

#include "core/session/session_context.h"

namespace forms {

struct FiscalPrintState {
  bool bNF_Printed = false;     // the last print attempt ran to its end
  std::string sNF_ShortNumber;  // the last six characters of the number printed
};

// Prints the document on the layout of the series (1 to 5) into the output file, or on the
// printer when the path is empty.
using SeriesLayout =
    std::function<bool(int series, const std::string& document, const std::string& output)>;

struct SeriesLayouts {
  SeriesLayout print;
};

inline FiscalPrintState& fiscal_print_state() { return Session().State<FiscalPrintState>(); }
inline SeriesLayouts& series_layouts() { return Session().State<SeriesLayouts>(); }

}  // namespace forms
