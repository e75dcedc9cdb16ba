#include "invoicing/returns/return_hooks.h"

#include "core/reports/Cls_Crystal.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"

namespace invoicing::returns {

void PrintVale(const std::string& cred_pkey) {
  Cls_Crystal report;
  report.WindowTitle("Contra Vale - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Finance_Contra_Vale.rpt");
  const std::string key = vb::Replace(vb::Replace(cred_pkey, "{", ""), "}", "");
  report.SelectionFormula("{Customer_Credit.cred_pkey}='" + vb::Replace(key, "'", "''") + "'");
  report.ShowReport(false, false, false);
}

}  // namespace invoicing::returns
