/*
 * Presents purchases and returns per day, month or year, either as chart series or as a grid with
 * a closing total. Both views read their rows through Totals(), which runs the query and turns it
 * into labelled amounts. ShowGraph() takes the period from kind_ and needs a chart to be set
 * first, while MontaGrid_Sintetico() gets its period and grid as arguments. Net totals are
 * computed from amounts cut to the cent in both, so chart and grid agree.
 */
#include "purchasing/screens/supplier_rating/Cls_Grafics_Qry_Compras.h"

#include "core/screens/forms/marn_generic_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"

namespace purchasing {

namespace pa = purchase_analysis;

namespace {

// 2 is year and 1 is month; any other number falls back to day.
pa::Period period_of(int kind) {
  return kind == 2 ? pa::Period::Year : kind == 1 ? pa::Period::Month : pa::Period::Day;
}

const char* label_format(pa::Period period) {
  return period == pa::Period::Year    ? "yyyy"
         : period == pa::Period::Month ? "mm/yyyy"
                                       : "dd/mm/yyyy";
}

// A null sum, as for a period without returns, counts as zero.
vb::Currency amount(const db::Value& v) { return v.is_null() ? vb::Currency() : vb::CCur(v); }

double number(const vb::Currency& c) { return db::Value(c).to_double(); }

std::string money(const vb::Currency& c) { return vb::Format(db::Value(c), "CURRENCY"); }

// An amount cut (not rounded) to the cent.
vb::Currency cut2(vb::Currency c) { return vb::Currency::from_raw(c.raw() - c.raw() % 100); }

}  // namespace

// Several codes share one chart kind, and a code not listed is drawn as a line.
int Cls_Grafics_Qry_Compras::chart_kind(int code) {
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
    default:
      return ui::chartLine;
  }
}

std::vector<Cls_Grafics_Qry_Compras::PeriodRow> Cls_Grafics_Qry_Compras::Totals(
    pa::Period period, const pa::PeriodFilter& filter) {
  std::vector<PeriodRow> rows;
  db::Recordset rs = pa::period_totals(Session().Connection(), period, filter);
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The period becomes text here, in a format that fits its length: 03/2024 for a month, 2024
    // for a year.
    rows.push_back({vb::Format(rs.Fields("periodo").Value(), label_format(period)),
                    amount(rs.Fields("compras").Value()), amount(rs.Fields("devolucoes").Value())});
  }
  return rows;
}

void Cls_Grafics_Qry_Compras::ShowGraph(bool show_total, bool show_returned, bool show_purchased,
                                        const pa::PeriodFilter& filter) {
  // Checked before the query runs, so a missing chart costs no database work.
  if (chart_ == nullptr)
    throw vb::RuntimeError(-1,
                           "Nenhum controle MSCHART foi especificado na propriedade "
                           "\"ChartControl\".",
                           "Cls_Grafics_Qry_Compras.ShowGraph()");
  ui::BusyPointer busy;
  const pa::Period period = period_of(kind_);
  const std::vector<PeriodRow> rows = Totals(period, filter);
  // Old series go first; a repeated call would otherwise add its series to those of the last one.
  chart_->ClearSeries();
  chart_->SetShowLegend(false);  // the window's own legend names the series
  // Adds one series, or none when switched off. The value argument picks the amount from a row,
  // and since all series walk the same rows in the same order, their points line up by period.
  auto series = [&](bool on, const char* name, ui::Color color, auto value) {
    if (!on) return;
    ui::ChartSeries& s = chart_->AddSeries(name);
    s.color = color;
    for (const PeriodRow& row : rows) {
      s.points.push_back(
          {period == pa::Period::Year ? "Ano " + row.label : row.label, number(value(row))});
    }
  };
  series(show_returned, "Devolvido", kReturnedColor, [](const PeriodRow& r) { return r.returned; });
  series(show_purchased, "Comprado", kPurchasedColor,
         [](const PeriodRow& r) { return r.purchased; });
  // Both sides are cut before subtracting: 10.569 bought and 3.215 returned give 10.56 - 3.21 =
  // 7.35.
  series(show_total, "Total", kTotalColor,
         [](const PeriodRow& r) { return cut2(r.purchased) - cut2(r.returned); });
  chart_->Refresh();
}

void Cls_Grafics_Qry_Compras::MontaGrid_Sintetico(int kind, ui::FlexGrid& grid,
                                                  const pa::PeriodFilter& filter) {
  ui::BusyPointer busy;
  const pa::Period period = period_of(kind);
  const std::vector<PeriodRow> rows = Totals(period, filter);
  grid.Clear();
  grid.SetCols(4);
  grid.SetFixedCols(0);
  // Two rows more than the data, for the header and the total: three periods need five rows, with
  // data in 1 to 3 and the total in 4.
  grid.SetRows(static_cast<int>(rows.size()) + 2);
  grid.SetFixedRows(1);
  const char* first = period == pa::Period::Year    ? "ANO"
                      : period == pa::Period::Month ? "MÊS"
                                                    : "DIA";
  const char* headers[] = {first, "Compras", "Devoluções", "TOTAL"};
  for (int c = 0; c < 4; ++c) {
    Marn_Generic::SetGridHeader(grid, headers[c], c == 0 ? 1400 : 1900, c);
    grid.SetColAlignment(c, c == 0 ? ui::flexAlignCenterCenter : ui::flexAlignRightCenter);
  }
  vb::Currency purchased, returned;
  int r = 1;
  // Writes row r and moves on, so the calls must follow the order of display and number no more
  // than the rows reserved above.
  auto line = [&](const std::string& label, const vb::Currency& in, const vb::Currency& out) {
    grid.SetTextMatrix(r, 0, label);
    grid.SetTextMatrix(r, 1, money(in));
    grid.SetTextMatrix(r, 2, money(out));
    grid.SetTextMatrix(r, 3, money(cut2(in) - cut2(out)));
    ++r;
  };
  for (const PeriodRow& row : rows) {
    line(row.label, row.purchased, row.returned);
    // Summing the cut amounts makes the last total equal the sum of the TOTAL column above it;
    // cutting them again in line() changes nothing.
    purchased = purchased + cut2(row.purchased);
    returned = returned + cut2(row.returned);
  }
  line("TOTAL", purchased, returned);
  for (int c = 0; c < 4; ++c) {
    // r already points past the total row, hence r - 1. Without any data that is row 1, directly
    // under the header.
    grid.SetRow(r - 1);
    grid.SetCol(c);
    grid.SetCellFontBold(true);
  }
}

}  // namespace purchasing
