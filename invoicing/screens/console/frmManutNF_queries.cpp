// The console's filter read from its panel, the two list queries and the command states.
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/mod_shared_branch.h"
#include "core/text/records_found.h"
#include "invoicing/console/console_store.h"
#include "invoicing/screens/console/console_commands.h"
#include "invoicing/screens/console/console_filter_panel.h"
#include "invoicing/screens/console/console_queries.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

// What the grid shows of its first selected row, for the command states.
console::SelectedDocument selected_document(ui::ReportControl& grid, bool synthetic) {
  console::SelectedDocument d;
  // With nothing selected, the result keeps its defaults.
  if (grid.SelectedRows().Count() == 0) return d;
  d.has_row = true;
  const ui::ReportRecord* r = grid.SelectedRows().Row(0).Record();
  // A selected group row has no record; `has_row` without `has_record` tells the command rules
  // about that case.
  if (r == nullptr) return d;
  d.has_record = true;
  const auto text = [r](int i) {
    // An index past the record's last item reads as empty text, so a record shorter than the
    // expected columns is not read out of bounds.
    return i < r->ItemCount() ? vb::Trim(r->Item(i).Value().text_or_empty()) : std::string();
  };
  d.status = text(frmManutNF::kColStatus);
  // The kSyn positions belong to the synthetic list; in the item grid the same indexes would hit
  // unrelated columns.
  if (!synthetic) return d;
  d.ecf = text(console::kSynEcf);
  d.protocol = text(console::kSynProtocol);
  d.xml_file = text(console::kSynXmlFile);
  d.series_model = text(console::kSynSeriesModel);
  return d;
}

// The list queries trap every error: the handler reports it and, on retry, the query runs again.
template <class Work>
void run_query(Work work, const char* source) {
  // Ends when the work succeeds or the handler answers anything but retry. Each retry calls `work`
  // from the start, so the filter panel is read again and a new recordset opened.
  for (;;) {
    try {
      work();
      return;
    } catch (const std::exception&) {
      // The busy state is ended before the error is handled, so it does not stay on while the
      // handler reports.
      Marn_Generic::EndWork();
      if (Marn_Generic::HandleError(true, true, source) != Marn_Generic::kErrorRetry) return;
    }
  }
}

}  // namespace

// Each flag leaves out or changes one part of the panel's conditions. The values are returned in
// `params` beside the text instead of being written into it, so a caller has to pass both on to
// its query.
ConsoleCondition frmManutNF::Montar_Filtro(bool bSem_Periodo, bool bSem_Tipo_Movimento, bool bItem,
                                           bool bSem_Fabricante) {
  const console::Conditions c = panel_conditions(*this, {.skip_period = bSem_Periodo,
                                                         .skip_movement = bSem_Tipo_Movimento,
                                                         .item_level = bItem,
                                                         .skip_makers = bSem_Fabricante});
  return {console::numbered_statement(c.text()), c.params};
}

void frmManutNF::Consultar_Sintetico() {
  run_query(
      [this] {
        Marn_Generic::BusyWork busy("Processando consulta, aguarde...");
        db::Recordset rs = console::open_synthetic(panel_conditions(*this, {}));
        const console::SyntheticTotals totals =
            console::present_synthetic(rptNF, rs, imgList.IndexOf("CRM"));
        // Records are added first, then the layout is applied, and Populate comes after both
        // because the report control shows changes only once it is populated.
        Cls_CodeJock().Load_Layout(*this, rptNF);
        rptNF.Populate();
        stdStatus.Panel(2).SetText(
            Voq_Proc::LocatedText(totals.documents, {"nota", "notas", true}));
        console::synthetic_footer(rptNF, totals);
      },
      "frmManutNF.Consultar_Sintetico()");
}

void frmManutNF::Consultar_Analitico() {
  run_query(
      [this] {
        Marn_Generic::BusyWork busy("Processando consulta, aguarde...");
        // The right to see costs is read once and given to both the query and the grid, so the
        // columns fetched and the columns shown cannot disagree.
        const bool with_costs = console::may_see_costs();
        db::Recordset rs = console::open_analytic(panel_conditions(*this, {}), with_costs);
        console::present_analytic(rptNF_Anal, rs, with_costs);
        Cls_CodeJock().Load_Layout(*this, rptNF_Anal, "17042013_1408");
        rptNF_Anal.Populate();
        Definir_Subtotais_Analitico();
        stdStatus.Panel(2).SetText(
            Voq_Proc::LocatedText(rptNF_Anal.Records().Count(), {"item", "itens"}));
      },
      "frmManutNF.Consultar_Analitico()");
}

// Reads the current button states, lets the console rules change them from the page, the selected
// row, the marked count and the user's rights, then writes them back to the bars.
void frmManutNF::Atualizar_Comandos() {
  console::CommandStates states;
  // Starting from the present states means that a command the rules do not touch keeps its own.
  // Commands absent from the bars are skipped here and again when writing.
  for (int id : console::kCommandIds)
    if (ui::CommandBarControl* c = bar_control(id)) states.enabled[id] = c->Enabled();
  const console::ConsolePage page = page_of(tabNF.Tab());
  // Every page other than Items works on the document grid, but the synthetic columns are read
  // only when the page is Documents.
  ui::ReportControl& grid = page == console::ConsolePage::Items ? rptNF_Anal : rptNF;
  const int marked = Contar_Marcados(grid, kColCheck);
  console::Atualizar_Comandos(page,
                              selected_document(grid, page == console::ConsolePage::Documents),
                              marked, console::console_rights(), states);
  for (const auto& [id, on] : states.enabled)
    if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(on);
  if (ui::CommandBarControl* print = bar_control(console::kCmdDanfe)) {
    print->SetCaption(states.print_caption);
    print->SetDescriptionText(states.print_description);
  }
}

}  // namespace invoicing
