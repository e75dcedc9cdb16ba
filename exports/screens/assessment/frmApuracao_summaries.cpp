// The result tabs of the tax assessment screen: the ICMS and IPI summaries by rate and the
// federal taxes of sales and sales returns, drawn from the workstation's assessment rows.
#include <array>
#include <string>
#include <vector>

#include "core/screens/forms/marn_generic_forms.h"
#include "core/session/session_context.h"
#include "exports/assessment/assessment_store.h"
#include "exports/screens/assessment/frmApuracao.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace exports::assessment {
namespace {

using vb::Currency;

// Background of the rate column in the ICMS and IPI grids and of the whole ICMS TOTAL row.
constexpr ui::Color kGrey = ui::RGB(235, 235, 235);

// A column as wide as its sample text in the screen's font (about 100 twips a character).
int sample_width(std::string_view sample) { return static_cast<int>(vb::Len(sample)) * 100; }

// "Standard" is the VB named format with a thousands separator and two decimals, so a zero amount
// still shows its decimals.
std::string standard(Currency value) { return vb::Format(vb::Variant(value), "Standard"); }

// No named format is given, so a rate shows only the decimals it has: 18 gives "18%". The federal
// tax grid has its own rate format with two fixed decimals.
std::string rate_text(double rate) { return vb::Format(vb::Variant(rate)) + "%"; }

struct Header {
  const char* caption;
  // Not displayed: only its length counts, through sample_width. "MMMMMM" has 6 characters and
  // gives a column of 600 twips; blanks in a sample count too.
  const char* sample;
};

// Empties the grid to its header row and writes the headers with their widths.
void prepare(ui::FlexGrid& grid, const std::vector<Header>& headers) {
  grid.SetFixedCols(0);
  // Going down to one row drops the lines of an earlier run. The ICMS and IPI fills rely on this,
  // because they take the grid's last row as the line they have just written.
  grid.SetRows(1);
  grid.SetCols(static_cast<int>(headers.size()));
  grid.SetFixedRows(1);
  for (std::size_t c = 0; c < headers.size(); ++c)
    Marn_Generic::SetGridHeader(grid, headers[c].caption, sample_width(headers[c].sample),
                                static_cast<int>(c));
}

// The cell properties act on the grid's current cell, so row and column are set first, and the
// current cell stays there afterwards. Bold is only ever switched on here, not off.
void colour(ui::FlexGrid& grid, int row, int col, ui::Color back, bool bold = false) {
  grid.SetRow(row);
  grid.SetCol(col);
  grid.SetCellBackColor(back);
  if (bold) grid.SetCellFontBold(true);
}

// The ICMS lines of one side and its TOTAL line; returns the side's ICMS total.
Currency fill_icms(ui::FlexGrid& grid, const std::vector<IcmsLine>& lines, bool credit) {
  // The two header lists must keep the same column order, because one write_line serves both sides
  // and addresses the columns by number. On the credit side the returns are returned sales, on the
  // debit side returned purchases.
  prepare(grid, credit ? std::vector<Header>{{"Alíquota", "MMMMMM"},
                                             {"ICMS Compra", "MMMMMMMMMN"},
                                             {"ICMS Devolução", "MMMMMMMMMMM"},
                                             {"ICMS Outros", "MMMMMMMMMM"},
                                             {"Total ICMS", "MMMMMMMMM"},
                                             {"NF Compra", "MMMMMMMMM"},
                                             {"NF Dev. Venda", "MMMMMMMMMMM"},
                                             {"NF Outras", "MMMMMMMM"},
                                             {"Total NF", "MMMMMMMMMM"},
                                             {"Base ICMS", "MMMMMMMMMM"}}
                       : std::vector<Header>{{"Alíquota", "MMMMMM"},
                                             {"ICMS Venda", "MMMMMMMMMN"},
                                             {"ICMS Devolução", "MMMMMMMMMMM"},
                                             {"ICMS Outros", "MMMMMMMMMM"},
                                             {"Total ICMS", "MMMMMMMMM"},
                                             {"NF Venda", "MMMMMMMMM"},
                                             {"NF Dev. Compra", "MMMMMMMMMMM"},
                                             {"NF Outras", "MMMMMMMM"},
                                             {"Total NF", "MMMMMMMMMM"},
                                             {"Base ICMS", "MMMMMMMMMM"}});
  grid.SetColAlignment(0, ui::flexAlignCenterCenter);
  for (int c = 4; c <= (credit ? 9 : 8); ++c) grid.SetColAlignment(c, ui::flexAlignRightCenter);
  const ui::Color side = credit ? ui::RGB(225, 255, 223) : ui::RGB(255, 221, 217);
  const ui::Color total = credit ? ui::RGB(192, 255, 192) : ui::RGB(255, 192, 192);
  // Slots 0 to 3 hold the ICMS amounts, 4 to 6 the invoice amounts and 8 the base; slot 7 stays
  // zero because its column is calculated. The braces start the sums at zero, so a side without
  // lines still gets a TOTAL row of zeros.
  std::array<Currency, 9> sums{};
  auto write_line = [&](const std::string& first, const std::array<Currency, 9>& v) {
    Marn_Generic::SetGridCell(grid, first, 0);
    // Slot c goes to column c + 1, since column 0 holds the rate or the word TOTAL: slot 3, the
    // ICMS total, lands in column 4.
    for (int c = 0; c < 7; ++c) Marn_Generic::SetGridCell(grid, standard(v[c]), c + 1);
    // The invoice total is added up from its three parts: 1000, 200 and 50 give 1250. For the
    // TOTAL row the same sum runs over the summed parts, which equals the sum of the lines'
    // totals.
    Marn_Generic::SetGridCell(grid, standard(v[4] + v[5] + v[6]), 8);
    Marn_Generic::SetGridCell(grid, standard(v[8]), 9);
  };
  for (const IcmsLine& l : lines) {
    // The order must match the columns, and the empty braces keep the base in slot 8, where
    // write_line looks for it.
    const std::array<Currency, 9> v = {l.icms_main, l.icms_return, l.icms_other, l.icms_total,
                                       l.nf_main,   l.nf_return,   l.nf_other,   {},
                                       l.base_icms};
    write_line(rate_text(l.rate), v);
    // Read after write_line, when the new line is the last row.
    const int row = grid.Rows() - 1;
    colour(grid, row, 0, kGrey);
    for (int c = 1; c <= 3; ++c) colour(grid, row, c, side);
    colour(grid, row, 4, total);
    for (int c = 5; c <= 7; ++c) colour(grid, row, c, ui::RGB(254, 249, 224));
    colour(grid, row, 8, ui::RGB(252, 234, 146));
    colour(grid, row, 9, ui::RGB(255, 255, 192));
    // The unrounded amounts are added, not the formatted texts. Slot 7 only adds zeros.
    for (std::size_t i = 0; i < v.size(); ++i) sums[i] += v[i];
  }
  write_line("TOTAL", sums);
  for (int c = 0; c < grid.Cols(); ++c) colour(grid, grid.Rows() - 1, c, kGrey, true);
  // Slot 3 is the sum of the lines' own icms_total, not a new sum of the three ICMS columns; the
  // caller uses it for the credit and debit difference.
  return sums[3];
}

// The IPI lines of one side; the five column totals go to the panels.
Currency fill_ipi(ui::FlexGrid& grid, const std::vector<IpiLine>& lines, bool credit,
                  const std::array<ui::Panel*, 5>& panels) {
  // The blanks around a sample widen its column: the credit sample for "IPI Compra" has 19
  // characters with its padding and gives 1900 twips.
  prepare(grid, credit ? std::vector<Header>{{"Alíquota", "     Alíquota     "},
                                             {"IPI Compra", "     IPI Compra    "},
                                             {"IPI Devolução", "     IPI Devolução     "},
                                             {"Total do IPI", "    Total de IPI      "},
                                             {"Total de Compra", "   Total de Compra   "},
                                             {"Devoluções Venda", "  Total de Devolução   "}}
                       : std::vector<Header>{{"Alíquota", "     Alíquota     "},
                                             {"IPI Venda", "    IPI Compra     "},
                                             {"IPI Devolução", "     IPI Devolução     "},
                                             {"Total do IPI", "     Total de IPI     "},
                                             {"Total de Venda", "   Total de Compra   "},
                                             {"Devoluções Compra", "  Total de Devolução  "}});
  grid.SetColAlignment(0, ui::flexAlignCenterCenter);
  for (int c = 3; c <= 5; ++c) grid.SetColAlignment(c, ui::flexAlignRightCenter);
  // Starts at zero, so a side without lines shows zero in its five panels instead of the figures
  // of an earlier run.
  std::array<Currency, 5> sums{};
  for (const IpiLine& l : lines) {
    // This order fixes both the grid columns 1 to 5 and the panels, as sums[i] goes to panels[i].
    // A change here needs the same change in the headers and in the panel lists of IPI_Synthetic.
    const std::array<Currency, 5> v = {l.ipi_main, l.ipi_return, l.ipi_total, l.total_main,
                                       l.total_return};
    Marn_Generic::SetGridCell(grid, rate_text(l.rate), 0);
    for (int c = 0; c < 5; ++c) Marn_Generic::SetGridCell(grid, standard(v[c]), c + 1);
    const int row = grid.Rows() - 1;
    colour(grid, row, 0, kGrey);
    colour(grid, row, 3, credit ? ui::RGB(225, 255, 223) : ui::RGB(255, 221, 217));
    for (std::size_t i = 0; i < v.size(); ++i) sums[i] += v[i];
  }
  // The totals go to the panels alone; this grid has no TOTAL row, unlike the ICMS one.
  for (std::size_t i = 0; i < panels.size(); ++i) panels[i]->SetCaption(standard(sums[i]));
  // Slot 2 is the summed ipi_total, which the caller needs for the difference.
  return sums[2];
}

// Fills a fixed table of four taxes from one summary record, so its size doesn't depend on the
// data.
void fill_taxes(ui::FlexGrid& grid, const TaxesSummary& s) {
  prepare(grid, {{"Imposto", "    Imposto    "},
                 {"Faturamento", "       Faturamento       "},
                 {"Valor Isento", "       Valor Isento       "},
                 {"Base de Cálculo", "   Base de Cálculo   "},
                 {"Alíquota", "   Alíquota   "},
                 {"Total Imposto", "    Total Imposto    "}});
  // One header row and four tax rows. They must exist before the loop, because SetTextMatrix
  // addresses cells by row and column.
  grid.SetRows(5);
  grid.SetColAlignment(0, ui::flexAlignLeftCenter);
  for (int c : {1, 2, 3, 5}) grid.SetColAlignment(c, ui::flexAlignRightCenter);
  grid.SetColAlignment(4, ui::flexAlignCenterCenter);
  auto money = [](Currency c) { return vb::Format(vb::Variant(c), "Currency"); };
  // Two fixed decimals, so a rate of 9 shows as 9 with two zero decimals before the percent sign.
  auto rate = [](double r) { return vb::Format(vb::Variant(r), "Standard") + "%"; };
  struct Line {
    const char* name;
    std::string exempt, base, rate, total;
  };
  // The order gives the row: lines[0], PIS, goes to row 1. CSLL and IRPJ show a dash for the
  // exempt amount and the base, and take only a rate and a total from the summary.
  const Line lines[] = {
      {"PIS", money(s.pis_exempt), money(s.pis_base), rate(s.pis_rate), money(s.pis_total)},
      {"COFINS", money(s.cofins_exempt), money(s.cofins_base), rate(s.cofins_rate),
       money(s.cofins_total)},
      {"CSLL", "-", "-", rate(s.csll_rate), money(s.csll_total)},
      {"IRPJ", "-", "-", rate(s.irpj_rate), money(s.irpj_total)},
  };
  for (int r = 1; r <= 4; ++r) {
    const Line& l = lines[r - 1];
    grid.SetTextMatrix(r, 0, l.name);
    // The invoiced amount is one figure for the whole summary, repeated in the four rows.
    grid.SetTextMatrix(r, 1, money(s.invoiced));
    grid.SetTextMatrix(r, 2, l.exempt);
    grid.SetTextMatrix(r, 3, l.base);
    grid.SetTextMatrix(r, 4, l.rate);
    grid.SetTextMatrix(r, 5, l.total);
  }
}

}  // namespace

// Queries and refills both grids on each call, for this workstation's rows only; "C" selects the
// credit side and "D" the debit side.
void frmApuracao::ICMS_Synthetic() {
  ui::BusyPointer busy;
  db::Connection& conn = Session().Connection();
  const std::string& station = Session().Computer;
  const Currency credit = fill_icms(flgICMS_Cred, icms_summary(conn, station, "C"), true);
  const Currency debit = fill_icms(flgICMS_Deb, icms_summary(conn, station, "D"), false);
  // Positive when credits exceed debits: a credit of 500 against a debit of 800 shows -300.
  panDiferenca.SetCaption(standard(credit - debit));
}

void frmApuracao::IPI_Synthetic() {
  ui::BusyPointer busy;
  db::Connection& conn = Session().Connection();
  const std::string& station = Session().Computer;
  // The panels follow the order of the sums in fill_ipi: main IPI, returned IPI, total IPI,
  // document total, returns total. Swapping two of them would put a right figure under the wrong
  // heading.
  const Currency credit = fill_ipi(flgIPI_Cred, ipi_summary(conn, station, "C"), true,
                                   {&panIPI_Compra, &panIPI_Devolucao_Cred, &panIPI_Total_Cred,
                                    &panIPI_Total_Compra, &panIPI_Total_Devolucao_Venda});
  const Currency debit = fill_ipi(flgIPI_Deb, ipi_summary(conn, station, "D"), false,
                                  {&panIPI_Venda, &panIPI_Devolucao_Deb, &panIPI_Total_Deb,
                                   &panIPI_Total_Venda, &panIPI_Total_Devolucao_Compra});
  panIPI_Diferenca.SetCaption(standard(credit - debit));
}

// Both sides use the same table layout, and no difference between them is calculated here.
void frmApuracao::Taxes_Synthetic() {
  ui::BusyPointer busy;
  db::Connection& conn = Session().Connection();
  fill_taxes(flgTAXES_Cred, taxes_summary(conn, Session().Computer, "C"));
  fill_taxes(flgTAXES_Deb, taxes_summary(conn, Session().Computer, "D"));
}

}  // namespace exports::assessment
