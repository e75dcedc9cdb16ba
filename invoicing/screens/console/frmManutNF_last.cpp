// The last-invoicing analysis of the console's analyses tab: the N latest sales of each customer
// and product with the days between them, grouped by seller and customer.
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "invoicing/console/console_store.h"
#include "invoicing/screens/console/console_filter_panel.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"

namespace invoicing {

namespace {

// Widths of the listing's 15 columns and the alignments of those that have one.
constexpr int kWidths[] = {10, 10, 10, 35, 5, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};

// Rebuilds the grid from the recordset. The fields are addressed by position: there must be at
// least 10, because captions are set up to index 9, and no more than 15, the length of the width
// table.
void lay_out_listing(ui::ReportControl& grid, db::Recordset& rs) {
  // Removes what an earlier analysis left, including its grouping, since the columns are created
  // anew.
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  grid.GroupsOrder().DeleteAll();
  const int fields = rs.field_count();
  for (int i = 0; i < fields; ++i) {
    ui::ReportColumn& c = grid.Columns().Add(i, rs.Fields(i).Name(), kWidths[i]);
    // The first ten fields are shown; the rest are loaded but start hidden.
    c.SetVisible(i < 10);
    const int align = i == 4 || i == 6 || i == 7                         ? ui::vbCenter
                      : i == 5 || i == 8 || i == 9 || i == 13 || i == 14 ? ui::vbRightJustify
                                                                         : -1;
    // The −1 stands for no special alignment and leaves the column's default.
    if (align >= 0) {
      c.SetAlignment(align);
      c.SetHeaderAlignment(align);
    }
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = grid.Records().Add();
    for (int i = 0; i < fields; ++i) r.AddItem(rs.Fields(i).Value());
    // Only captions are formatted; the cells keep the original numbers and dates as their values.
    // An interval of 12 reads "12 Dia(s)".
    r.Item(5).SetCaption(vb::Format(r.Item(5).Value(), "#,###,##0.00##"));
    r.Item(7).SetCaption(vb::Format(r.Item(7).Value(), "dd/MM/yyyy"));
    r.Item(8).SetCaption(vb::Format(r.Item(8).Value(), "CURRENCY"));
    r.Item(9).SetCaption(r.Item(9).Value().text_or_empty() + " Dia(s)");
  }
  // The first two columns become the group levels, 0 outside and 1 inside. They are hidden because
  // the group headings already show their values.
  for (int i : {0, 1}) {
    ui::ReportColumn& c = *grid.Columns().Find(i);
    c.SetVisible(false);
    c.SetSortAscending(true);
    grid.GroupsOrder().Add(c);
  }
  grid.Populate();
}

}  // namespace

// Checks for data before asking for the number of notes, so the user is not questioned in vain. An
// invalid number ends the run with a warning and leaves the grid untouched.
void frmManutNF::Gerar_Ultimo_Faturamento() {
  const std::string caption = cboConsulta.Text();
  const auto warn = [&](const std::string& text) {
    Voq_Proc::ShowTaskDialog(&tskDialog, caption, text, "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
  };
  try {
    const console::Conditions filter = panel_conditions(*this, {});
    if (console::sales_pairs(filter) == 0) {
      warn("Não existem dados disponíveis para os filtros selecionados.");
      return;
    }
    const std::optional<int> n = console::last_invoicing_count(ui::InputBox(
        "Entre com o número de últimas notas emitidas a serem consideradas:", caption, "2"));
    if (!n) {
      warn("O número de últimas notas pesquisadas deve ser numérico e maior que zero.");
      return;
    }
    Marn_Generic::BusyWork busy("Processando...");
    // Two sets of conditions are passed: the panel as filled in, and the same panel without its
    // period, which is not bound to the chosen dates.
    const std::string run =
        console::write_last_invoicings(filter, panel_conditions(*this, {.skip_period = true}), *n);
    // The rows must have been written first; the returned run key selects the ones belonging to
    // this execution.
    db::Recordset rs = console::open_last_invoicings(run);
    lay_out_listing(rptNF_Cons, rs);
  } catch (const std::exception&) {
    // A failure while filtering, writing or loading is reported here and does not leave the
    // method.
    Marn_Generic::HandleError(true, false, "frmManutNF.Consultar_Ultimos_Faturamentos()");
  }
}

}  // namespace invoicing
