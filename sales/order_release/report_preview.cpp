#include "sales/order_release/report_preview.h"

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"

namespace sales::order_release {

void preview_record_report(const std::string& caption, const std::string& report_file,
                           const std::string& key_field, const std::string& key) {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(caption + " - PREVIEW");
  report.WindowState(2);
  report.Report_Filename(report_file);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  const std::string bare = vb::Replace(vb::Replace(key, "{", ""), "}", "");
  report.SelectionFormula(key_field + " = '" + vb::Replace(bare, "'", "''") + "'");
  report.ShowReport(false, false, false);
}

}  // namespace sales::order_release
