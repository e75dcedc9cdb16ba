/*
 * Lists the cost and price formulas in a report grid and lets the user add, open or delete them.
 * Adding and opening go through the modal frmProduct_Formulas_Def, while deletion runs here in a
 * transaction on store_. The grid is a copy of the stored rows, so Carregar_Formulas rebuilds it
 * after an addition or a deletion.
 */
#include "products/screens/pricing/frmProduct_Formulas.h"

#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "products/screens/pricing/frmProduct_Formulas_Def.h"

namespace products {

frmProduct_Formulas::frmProduct_Formulas() : ui::Form("frmProduct_Formulas") {
  SetCaption(" Fórmulas - Composição de Custos e Preços");
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  rptFormulas.RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem*) {
    rptFormulas_RowDblClick(row);
  };
  ui::Placement form(*this);
  form.wide(rptFormulas).buttons({cmdNovo, cmdExcluir, cmdFechar});
}

void frmProduct_Formulas::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The look is applied once, before the first fill; later reloads just replace the rows.
  forms::search::shared_grid_look(rptFormulas);
  Carregar_Formulas();
}

void frmProduct_Formulas::Carregar_Formulas() {
  ui::BusyPointer busy;
  db::Recordset rs = store_.list_rows();
  forms::search::bind_rows(rptFormulas, rs);
  forms::search::set_widths(rptFormulas, {300, 150});
  rptFormulas.Populate();
}

void frmProduct_Formulas::cmdNovo_Click() {
  Forms().get<frmProduct_Formulas_Def>().ShowModal();
  // Runs however the editor was closed, so a cancelled addition simply shows the same list.
  Carregar_Formulas();
}

void frmProduct_Formulas::rptFormulas_RowDblClick(ui::ReportRow& row) {
  // Group headings carry no formula to open.
  if (row.GroupRow() || row.Record() == nullptr) return;
  ui::ReportRecord& record = *row.Record();
  // The key is taken from the record's last item, so the query behind list_rows must keep it as
  // its final column.
  const std::string key = record.Item(record.ItemCount() - 1).Value().text_or_empty();
  frmProduct_Formulas_Def& editor = Forms().get<frmProduct_Formulas_Def>();
  // The formula has to be loaded first, because ShowModal does not return until the editor closes.
  editor.VoqLoad(key);
  editor.ShowModal();
}

void frmProduct_Formulas::cmdExcluir_Click() {
  const std::string key = forms::search::first_selected_key(rptFormulas);
  // An empty key means no row is selected, and there is nothing to confirm.
  if (key.empty()) return;
  const int answer =
      Voq_Proc::ShowTaskDialog(&tskDialog, "Exclusão de Fórmula", "Confirma a exclusão da fórmula?",
                               "", core::kAppTitle, "", 6, 0, 0);
  // Any answer other than 2 leaves the formula in place.
  if (answer != 2) return;
  // When the transaction fails the list is not reloaded and keeps showing the formula.
  if (!Marn_Generic::DoTransaction([&] { store_.remove(key); }, Name() + ".cmdExcluir_Click()")) {
    return;
  }
  Carregar_Formulas();
}

void frmProduct_Formulas::cmdFechar_Click() { Unload(); }

}  // namespace products
