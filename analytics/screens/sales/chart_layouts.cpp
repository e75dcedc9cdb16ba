/*
 * Reduces a layout entry to its numeric code, then groups the codes into four chart types.
 */
#include "analytics/screens/sales/chart_layouts.h"

#include "platform/ui/chart.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

int layout_code(const std::string& entry) {
  const std::string code = vb::Trim(vb::Left(entry, 2));
  if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(code);
}

int chart_kind(int code) {
  switch (code) {
    case 0:
    case 1:
    case 8:
    case 9:
      return ui::chartBar;
    case 4:
    case 5:
      return ui::chartArea;
    case 14:
      return ui::chartPie;
    // The -1 of an entry without a number also ends here and draws lines.
    default:
      return ui::chartLine;
  }
}

}  // namespace analytics::sales_centre
