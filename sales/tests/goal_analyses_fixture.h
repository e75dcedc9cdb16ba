// The goals folder's tests: the sales flow screen's fixture with the folder opened on one
// analysis and presentation, and the grid's shown texts read back by column.
#pragma once

#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_control.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {

class GoalsTabTest : public SalesFlowTest {
 protected:
  static vb::DateTime may(int day) { return vb::DateTime::from_parts(2024, 5, day); }

  // The shown texts of one column, row by row (group rows aside).
  static std::vector<std::string> captions(ui::ReportControl& grid, int item) {
    std::vector<std::string> out;
    for (int i = 0; i < grid.Records().Count(); ++i)
      out.push_back(grid.Records().Record(i).Item(item).Caption());
    return out;
  }
  static std::vector<std::string> values(ui::ReportControl& grid, int item) {
    std::vector<std::string> out;
    for (int i = 0; i < grid.Records().Count(); ++i)
      out.push_back(grid.Records().Record(i).Item(item).Value().text_or_empty());
    return out;
  }
  static std::string footer(ui::ReportControl& grid, int item) {
    return grid.FooterRecords().Record(0).Item(item).Caption();
  }

  // The screen opened on the goals folder with the analysis of `query` and `presentation`,
  // all sellers and the period of May 2024.
  frmFluxoVendas_New& goals_tab(int query, int presentation) {
    Forms().unload<frmFluxoVendas_New>();
    frmFluxoVendas_New& f = Forms().get<frmFluxoVendas_New>();
    f.Show();
    for (int i = 0; i < f.cboMeta_Consulta.ListCount(); ++i)
      if (f.cboMeta_Consulta.ItemKey(i) == std::to_string(query))
        f.cboMeta_Consulta.SetListIndex(i);
    f.cboMeta_Consulta_Click();
    for (int i = 0; i < f.cboApresentacao.ListCount(); ++i)
      if (f.cboApresentacao.ItemKey(i) == std::to_string(presentation))
        f.cboApresentacao.SetListIndex(i);
    f.cboApresentacao_Click();
    f.cboVendedor_Meta.SetListIndex(0);
    f.dtrPeriodo_Meta.SetStartDate(may(1));
    f.dtrPeriodo_Meta.SetEndDate(may(31));
    return f;
  }
};

}  // namespace sales::test
