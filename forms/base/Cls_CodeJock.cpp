#include "forms/base/Cls_CodeJock.h"

#include "platform/ui/report_control.h"

void Cls_CodeJock::Report_ExpandGroups(ui::ReportControl& objReport) {
  bool expanded_one = true;
  while (expanded_one) {
    expanded_one = false;
    for (ui::ReportRow* row : objReport.Rows()) {
      if (row->GroupRow() && !row->Expanded()) {
        row->SetExpanded(true);
        expanded_one = true;
        break;
      }
    }
  }
  objReport.Populate();
}
