// What the report-grid helpers' tests share: a form with a grid of customers, values and
// quantities filled through the row builder, and the grid's rows read back as text.
#pragma once

#include <string>
#include <vector>

#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"

namespace voq::test {

class GridFixture {
 protected:
  GridFixture() {
    rpt.Columns().Add(0, "Cliente", 100);
    rpt.Columns().Add(1, "Valor", 60);
    rpt.Columns().Add(2, "Qtde", 60);
  }
  // One row: the customer, a value (shown as currency) and a quantity.
  ui::ReportRecord* add(const char* cliente, vb::Variant valor, vb::Variant qtde = {}) {
    Cls_CodeJock_Report row;
    row.AddItem(0, cliente);
    row.AddItem(1, valor);
    row.AddItem(2, qtde);
    return row.UpdateItem(rpt, nullptr);
  }
  void group_by(int item_index) {
    rpt.GroupsOrder().Add(*rpt.Columns().Find(item_index));
    rpt.Populate();
  }
  // Each listed row: a group row's caption, or the shown texts of a record's cells joined by
  // "|" between them.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (ui::ReportRow* row : rpt.Rows()) {
      if (row->GroupRow()) {
        out.push_back(row->Caption());
        continue;
      }
      std::string line;
      for (int i = 0; i < row->Record()->ItemCount(); ++i) {
        if (i > 0) line += "/";
        line += row->Record()->Item(i).display_text();
      }
      out.push_back(line);
    }
    return out;
  }

  ui_test::TestHost host;
  ui::Form form{"frmPedidos"};
  ui::ReportControl rpt{&form, "rptPedidos"};
};

}  // namespace voq::test
