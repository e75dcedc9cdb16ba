/*
 * Shows products' lead times in a report grid and a range-bar chart, and opens a generic list
 * window for check results. Fill_Lead_Time_Grid computes the rows, rebuilds the grid and passes it
 * to Fill_Lead_Time_Chart, which reads the code, days and kind back from columns 0, 2 and 3. The
 * column order is therefore shared by both functions. install_check_lists must run before the
 * checks can reach the list window through check_lists().
 */
#include "production/screens/checks/mod_OP_screen.h"

#include <algorithm>
#include <functional>

#include "core/screens/reports/frmGeneric_Report.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/chart.h"
#include "platform/ui/constants.h"
#include "platform/ui/report_control.h"
#include "platform/vb/convert.h"

namespace production::mod_OP {

namespace {

// Widths are applied by position after the recordset is bound. With right_last set, widths must
// not be empty: the column aligned is the last one given a width, at i - 1.
void show_list(const std::string& caption, const db::Recordset& rs, const std::vector<int>& widths,
               bool right_last) {
  frmGeneric_Report list;
  list.HideOnClose(false);
  list.SetCaption(caption);
  list.Load();
  list.BindRecordset(rs);
  int i = 0;
  for (int w : widths) list.rptGeneric.Columns().Column(i++).SetWidth(w);
  if (right_last) {
    ui::ReportColumn& last = list.rptGeneric.Columns().Column(i - 1);
    last.SetAlignment(ui::vbRightJustify);
    last.SetHeaderAlignment(ui::vbRightJustify);
  }
  list.rptGeneric.Populate();
  list.ShowModal();
}

}  // namespace

std::vector<LeadTimeRow> Fill_Lead_Time_Grid(const std::vector<std::string>& product_keys,
                                             ui::ReportControl& grid, ui::Chart& chart,
                                             const std::string& axis_title) {
  if (product_keys.empty()) return {};
  ui::BusyPointer busy;
  std::vector<LeadTimeRow> rows = Lead_Time_Rows(product_keys);
  double total = 0;
  for (const LeadTimeRow& r : rows) total += r.ltf_final;
  // The cells keep the plain number and only their caption carries the unit, so the chart can
  // still read the value with to_double().
  const auto days = [](double d) { return vb::number_text(d) + " Dias"; };
  grid.Records().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.Columns().DeleteAll();
  const std::pair<const char*, int> columns[] = {
      {"Código", 20},   {"Descrição", 35}, {"LT Fabricação (LTF)", 15},
      {"Tipo LTF", 15}, {"LTF Final", 15}, {"prod_pkey", 0}};
  int i = 0;
  // A width of 0 hides the column, which keeps prod_pkey in each record without showing it.
  for (const auto& [caption, width] : columns)
    grid.Columns().Add(i++, caption, width).SetVisible(width > 0);
  for (int c : {2, 4}) {
    grid.Columns().Column(c).SetAlignment(ui::vbRightJustify);
    grid.Columns().Column(c).SetHeaderAlignment(ui::vbRightJustify);
  }
  grid.Columns().Column(3).SetAlignment(ui::vbCenter);
  grid.Columns().Column(3).SetHeaderAlignment(ui::vbCenter);
  for (const LeadTimeRow& r : rows) {
    ui::ReportRecord& record = grid.Records().Add();
    record.AddItem(r.codigo);
    record.AddItem(r.descricao);
    record.AddItem(r.ltf).SetCaption(days(r.ltf));
    record.AddItem(r.tipo);
    record.AddItem(r.ltf_final).SetCaption(days(r.ltf_final));
    record.AddItem(r.prod_pkey);
  }
  grid.FooterRecords().DeleteAll();
  ui::ReportRecord& footer = grid.FooterRecords().Add();
  // One footer cell per column; only cell 4, under LTF Final, holds a value.
  for (int c = 0; c < 6; ++c) footer.AddItem(c == 4 ? vb::Variant(total) : vb::Variant());
  footer.Item(4).SetCaption(days(total));
  grid.SetShowFooterRows(true);
  grid.Populate();
  Fill_Lead_Time_Chart(grid, chart, axis_title);
  return rows;
}

void Fill_Lead_Time_Chart(ui::ReportControl& grid, ui::Chart& chart,
                          const std::string& axis_title) {
  chart.SetTitle("Lead-Time Previsto de Fabricação");
  chart.SetShowLegend(true);
  chart.SetChartType(ui::chartRangeBar);
  chart.ClearSeries();
  chart.ClearConstantLines();
  ui::ReportRecords& records = grid.Records();
  const auto kind_rows = [&](const char* kind, const std::function<void(int, double)>& each) {
    for (int i = 0; i < records.Count(); ++i) {
      ui::ReportRecord& r = records.Record(i);
      if (r.Item(3).Value().text_or_empty() == kind) each(i, r.Item(2).Value().to_double());
    }
  };
  const auto code = [&](int i) { return records.Record(i).Item(0).Value().text_or_empty(); };
  chart.AddSeries("LTF Sobreposição");
  double overlap = 0;
  kind_rows("Sobreposição", [&](int i, double ltf) {
    chart.AddRangePoint(0, code(i), 0, ltf);
    overlap = std::max(overlap, ltf);
  });
  chart.AddSeries("LTF Soma");
  // Summed bars start where the longest overlap ends, so the overlap pass must come first.
  // Overlaps of 3 and 5 days with sums of 2 and 4 give bars 0-3, 0-5, 5-7 and 7-11, and the line
  // at 5. Without overlaps the sums start at 0.
  double start = overlap;
  kind_rows("Soma", [&](int i, double ltf) {
    chart.AddRangePoint(1, code(i), start, start + ltf);
    start += ltf;
  });
  chart.AddConstantLine("Sobreposição", overlap);
  chart.SetArgumentAxisTitle(axis_title);
  chart.SetValueAxisTitle("");
  chart.Refresh();
}

void install_check_lists() { check_lists().show_list = show_list; }

}  // namespace production::mod_OP
