/*
 * Fills two audit grids straight from SQL over fiscal documents of status '4'. Both fillers take
 * the same path: hide the grid, lay out its columns, build the shared period and seller condition
 * with its parameters, then walk the recordset once, appending lines and adding up totals in local
 * variables. Subtotals are printed when the section or month of a row changes, so they rely on the
 * ORDER BY of the queries.
 */
#include "finance/screens/reports/audit_grids.h"

#include <vector>

#include "core/screens/forms/marn_generic_forms.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::reports {
namespace {

constexpr int kCols = 8, kKey = 7;
const ui::Color kGrey = ui::RGB(192, 192, 192);
const ui::Color kWhite = ui::RGB(255, 255, 255);

struct Header {
  const char* caption;
  int width;
  int alignment;
};

// Resets the grid to a lone header row, dropping the lines of an earlier fill. Every column reads
// its own entry, so headers must hold at least kCols of them, the zero-width key column included.
void lay_out(ui::FlexGrid& grid, const std::vector<Header>& headers) {
  grid.Clear();
  grid.SetRows(1);
  grid.SetCols(kCols);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  for (int col = 0; col < kCols; ++col) {
    Marn_Generic::SetGridHeader(grid, headers[col].caption, headers[col].width, col);
    grid.SetColAlignment(col, headers[col].alignment);
  }
}

// Adds one row and returns its index for painting. A short list leaves the remaining cells unset,
// so an empty one makes a blank line; cells beyond kCols are dropped.
int append(ui::FlexGrid& grid, const std::vector<std::string>& cells) {
  const int row = grid.Rows();
  grid.SetRows(row + 1);
  for (int col = 0; col < static_cast<int>(cells.size()) && col < kCols; ++col)
    grid.SetTextMatrix(row, col, cells[col]);
  return row;
}

// Colours are set through the grid's current cell, so this moves it: afterwards it is the last
// column of the painted row.
void paint(ui::FlexGrid& grid, int row, int from, ui::Color color, bool bold) {
  grid.SetRow(row);
  for (int col = from; col < kCols; ++col) {
    grid.SetCol(col);
    grid.SetCellBackColor(color);
    grid.SetCellFontBold(bold);
  }
}

std::string currency(vb::Currency v) { return vb::Format(db::Value(v), "Currency"); }

vb::Currency money(const db::Value& v) { return v.is_null() ? vb::Currency() : v.to_currency(); }

vb::Currency absolute(vb::Currency v) { return v < vb::Currency() ? -v : v; }

// The period and seller condition on the documents, its values appended to the parameters.
std::string period_condition(const AuditPeriod& p, std::vector<db::Value>& params) {
  // The placeholders below are numbered $1 to $3, so params must arrive empty for the values to
  // line up.
  params.emplace_back(p.first.date_part());
  // The upper bound is the day after the last one, exclusive: a period ending on the 31st still
  // takes a document issued that day at 18:00.
  params.emplace_back(vb::DateTime::from_day_number(p.last.day_number() + 1));
  std::string where = "d.fiou_date >= $1 AND d.fiou_date < $2";
  if (!p.seller.empty()) {
    params.emplace_back(p.seller);
    where += " AND d.fiou_sell_fkey = $3";
  }
  return where;
}

// Hides the grid and shows the hourglass while it fills.
class Filling {
 public:
  explicit Filling(ui::FlexGrid& grid) : grid_(grid) { grid_.SetVisible(false); }
  // Shows the grid again on every way out, an exception from the query included, whatever its
  // visibility was before.
  ~Filling() { grid_.SetVisible(true); }

 private:
  ui::FlexGrid& grid_;
  ui::BusyPointer busy_;
};

}  // namespace

void MontaGrid_Fat_x_Tore(ui::FlexGrid& grid, const AuditPeriod& period) {
  Filling filling(grid);
  lay_out(grid, {{"Tipo", 1200, ui::flexAlignCenterCenter},
                 {"Data", 1665, ui::flexAlignCenterCenter},
                 {"Número", 1200, ui::flexAlignCenterCenter},
                 {"Série", 1155, ui::flexAlignCenterCenter},
                 {"Total Nota", 1470, ui::flexAlignRightCenter},
                 {"Total Parcelas", 1470, ui::flexAlignRightCenter},
                 {"Diferença", 1200, ui::flexAlignRightCenter},
                 {"", 0, ui::flexAlignLeftCenter}});
  std::vector<db::Value> params;
  const std::string where = period_condition(period, params);
  // The condition stands in both halves of the UNION with the same placeholder numbers, so one set
  // of parameters serves both. The digits in '1V' and '2D' make sales sort ahead of returns.
  db::Recordset rs = Session().Connection().open(
      "SELECT x.* FROM (SELECT '1V' AS tipo, d.fiou_pkey, d.fiou_date, d.fiou_docu_numb,"
      " max(s.seri_name) AS seri_name, d.fiou_valu, (SELECT sum(t.tore_valu) FROM"
      " Account_ToReceive t WHERE t.tore_fiou_fkey = d.fiou_pkey) AS parcelas FROM"
      " Fiscal_Document_Out d JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey LEFT JOIN"
      " Fiscal_Series s ON s.seri_pkey = d.fiou_seri WHERE d.fiou_stat = '4' AND m.moty_venda ="
      " 1 AND " +
          where +
          " GROUP BY d.fiou_pkey UNION ALL SELECT '2D', d.fiou_pkey, d.fiou_date,"
          " d.fiou_docu_numb, max(s.seri_name), d.fiou_valu, 0 FROM Fiscal_Document_Out d JOIN"
          " Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey LEFT JOIN Fiscal_Series s ON"
          " s.seri_pkey = d.fiou_seri WHERE d.fiou_stat = '4' AND m.moty_devo = 1 AND " +
          where + " GROUP BY d.fiou_pkey) x ORDER BY x.tipo, x.fiou_date, x.fiou_pkey",
      params);
  vb::Currency totals, parcels, differences;
  bool any = false, returns = false;
  const auto total_row = [&] {
    const int row = append(
        grid, {"TOTAL", "", "", "", currency(totals), currency(parcels), currency(differences)});
    paint(grid, row, 0, kWhite, true);
    append(grid, {});  // a blank line closes each section
    totals = parcels = differences = vb::Currency();
  };
  for (; !rs.EOF_(); rs.MoveNext()) {
    any = true;
    const bool sale = rs.Fields("tipo").Value().text_or_empty() == "1V";
    // The first return closes the sales section. In a period with returns but no sales this prints
    // a TOTAL of zeros ahead of them.
    if (!sale && !returns) {
      total_row();
      returns = true;
    }
    const vb::Currency total = money(rs.Fields("fiou_valu").Value());
    const db::Value sum = rs.Fields("parcelas").Value();
    const std::string date = rs.Fields("fiou_date").Value().is_null()
                                 ? std::string()
                                 : vb::Format(rs.Fields("fiou_date").Value(), "dd/mm/yyyy");
    std::vector<std::string> cells{sale ? "VENDA" : "DEVOLUÇÃO", date,
                                   vb::Trim(rs.Fields("fiou_docu_numb").Value().text_or_empty()),
                                   vb::Trim(rs.Fields("seri_name").Value().text_or_empty()),
                                   currency(total)};
    totals += engine::cut(total, 2);
    if (!sale) {
      cells.insert(cells.end(), {"N/A", "N/A"});
    } else {
      // A null sum means the invoice has no receivables at all. A total of 1,000.00 with parcels
      // of 990.00 gives a difference of 10.00; with no receivables the parcels column reads
      // INEXISTENTE and the difference is the full 1,000.00.
      const vb::Currency parcel_sum = money(sum);
      const vb::Currency difference = sum.is_null() ? total : total - parcel_sum;
      cells.push_back(sum.is_null() ? "INEXISTENTE" : currency(parcel_sum));
      cells.push_back(currency(difference));
      parcels += engine::cut(parcel_sum, 2);
      // Summed without sign so that deviations don't cancel: +10.00 and -10.00 add up to 20.00.
      // This total may therefore differ from the first total minus the second.
      differences += absolute(difference);
    }
    cells.push_back(vb::Trim(rs.Fields("fiou_pkey").Value().text_or_empty()));
    const int row = append(grid, cells);
    if (sale) {
      const vb::Currency difference = sum.is_null() ? total : total - money(sum);
      if (difference != vb::Currency()) paint(grid, row, 0, ui::RGB(255, 192, 192), sum.is_null());
    }
  }
  if (any) total_row();
}

void MontaGrid_Tore_Analitico(ui::FlexGrid& grid, const AuditPeriod& period) {
  Filling filling(grid);
  lay_out(grid, {{"Documento", 1200, ui::flexAlignCenterCenter},
                 {"Sacado", 3365, ui::flexAlignLeftCenter},
                 {"Vl. Emissão", 1200, ui::flexAlignRightCenter},
                 {"Vl. Quitado", 1155, ui::flexAlignRightCenter},
                 {"CRÉDITO Comissão", 1500, ui::flexAlignRightCenter},
                 {"DÉBITO Comissão", 1400, ui::flexAlignRightCenter},
                 {"BASE Comissão", 1400, ui::flexAlignRightCenter},
                 {"", 0, ui::flexAlignLeftCenter}});
  std::vector<db::Value> params;
  const std::string where = period_condition(period, params);
  // One row per title: the join multiplies a title by its movements, so its own columns are taken
  // with max() and the movement values are summed by type 'C' or 'D'. A title without movements
  // drops out through the inner joins.
  db::Recordset rs = Session().Connection().open(
      "SELECT t.tore_pkey, max(t.tore_due__date) AS due, max(t.tore_docu_numb) AS document,"
      " max(c.cust_alia) AS alias, max(t.tore_valu) AS valu, max(t.tore_paid_valu) AS paid,"
      " COALESCE(sum(CASE WHEN f.mofi_comissionado_tipo = 'C' THEN r.remo_valu END), 0) AS"
      " credit, COALESCE(sum(CASE WHEN f.mofi_comissionado_tipo = 'D' THEN r.remo_valu END), 0)"
      " AS debit FROM Account_ToReceive t JOIN Fiscal_Document_Out d ON d.fiou_pkey ="
      " t.tore_fiou_fkey JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey JOIN"
      " Account_ToReceive_Moviment r ON r.remo_tore_fkey = t.tore_pkey JOIN"
      " Moviment_Finance_Type f ON f.mofi_pkey = r.remo_mofi_fkey LEFT JOIN Customer c ON"
      " c.cust_pkey = t.tore_cust_fkey WHERE d.fiou_stat = '4' AND m.moty_venda = 1 AND " +
          where + " GROUP BY t.tore_pkey ORDER BY max(t.tore_due__date), t.tore_pkey",
      params);
  struct Sums {
    vb::Currency value, paid, credit, debit, base;
    std::vector<std::string> cells(const char* label) const {
      return {label,         "", currency(value), currency(paid), currency(credit), currency(debit),
              currency(base)};
    }
    void add(const Sums& o) {
      value += o.value;
      paid += o.paid;
      credit += o.credit;
      debit += o.debit;
      base += o.base;
    }
  };
  Sums month, grand;
  std::string current;
  const auto grey = [&](std::vector<std::string> cells) {
    paint(grid, append(grid, cells), 0, kGrey, true);
  };
  const auto month_total = [&] {
    paint(grid, append(grid, month.cells("T. MÊS")), 0, kWhite, true);
    month = Sums{};
  };
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::DateTime due =
        rs.Fields("due").Value().is_null() ? vb::DateTime() : rs.Fields("due").Value().to_date();
    const std::string month_year = vb::Format(db::Value(due), "mm/yyyy");
    // Rows come ordered by due date, so a change of month closes the running one. An empty current
    // means no month has been opened yet, which keeps a total from preceding the first heading.
    if (month_year != current) {
      if (!current.empty()) {
        month_total();
        grey({});
      }
      grey({"", "MÊS/ANO: " + month_year});
      grey({});
      current = month_year;
    }
    Sums line;
    line.value = money(rs.Fields("valu").Value());
    line.paid = money(rs.Fields("paid").Value());
    line.credit = money(rs.Fields("credit").Value());
    line.debit = money(rs.Fields("debit").Value());
    // Credits of 120.00 and debits of 20.00 leave a base of 100.00; larger debits make it
    // negative.
    line.base = line.credit - line.debit;
    // cells() yields seven entries; the first two are filled here and the key becomes the eighth.
    std::vector<std::string> cells = line.cells("");
    cells[0] = vb::Trim(rs.Fields("document").Value().text_or_empty());
    cells[1] = vb::Trim(rs.Fields("alias").Value().text_or_empty());
    cells.push_back(vb::Trim(rs.Fields("tore_pkey").Value().text_or_empty()));
    const int row = append(grid, cells);
    if (line.debit > vb::Currency()) paint(grid, row, 1, ui::RGB(255, 128, 128), true);
    month.add(line);
    grand.add(line);
  }
  // The last month has no following row to close it. With an empty result the month and grand
  // totals still appear, at zero.
  month_total();
  append(grid, {});
  paint(grid, append(grid, grand.cells("TOTAL")), 0, kWhite, true);
}

}  // namespace finance::reports
