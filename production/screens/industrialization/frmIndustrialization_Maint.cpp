/*
 * Lists the industrialization processes of a period and opens them in a modal
 * frmIndustrialization. The list is read in cmdPesquisar_Click, which turns the controls into a
 * Filter, fetches the rows and rebuilds the grid and the total line; Form_Load sets up the columns
 * and a default period and then calls it. The process key travels in a hidden column, from which
 * SelectedKey takes it for open_process. After an edit the result of open_process decides whether
 * the list is read again, while after a new process it is read in either case.
 */
#include "production/screens/industrialization/frmIndustrialization_Maint.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/industrialization/industrialization_store.h"
#include "production/screens/industrialization/frmIndustrialization.h"
#include "production/screens/industrialization/supplier_lookup.h"

namespace production {

namespace {

namespace ind = industrialization;

// The order must match that of the AddItem calls in cmdPesquisar_Click, because SelectedKey uses
// kKey as the position of an item in its record.
enum Column { kNumero, kData, kFornecedor, kGrupo, kEnvio, kRetorno, kSituacao, kTotal, kKey };

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
// A date that is not set gives an empty cell.
std::string day(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(vb::Variant(*d), "dd/mm/yyyy") : std::string();
}

}  // namespace

frmIndustrialization_Maint::frmIndustrialization_Maint() : ui::Form("frmIndustrialization_Maint") {
  SetCaption("Industrializações");
  // This entry takes index 0, so status s sits at index s + 1; cmdPesquisar_Click takes the 1 off
  // again.
  cboSituacao.AddItem("Todas");
  for (int s = 0; s < ind::kStatusCount; ++s)
    cboSituacao.AddItem(ind::status_text(static_cast<ind::Status>(s)));
  ind::attach_supplier_lookup(txtFornecedor);
  cmdPesquisar.Click = [this] { cmdPesquisar_Click(); };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdAbrir.Click = [this] { cmdAbrir_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  rptIndustrializacoes.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) {
    cmdAbrir_Click();
  };
  ui::Placement(*this)
      .row()
      .field("Período de:", dtpInicio)
      .field("até:", dtpFim)
      .field("Situação:", cboSituacao)
      .done()
      .row()
      .field("Fornecedor:", txtFornecedor)
      .field(cmdPesquisar)
      .done()
      .wide(rptIndustrializacoes)
      .field(lblTotal)
      .buttons({cmdNovo, cmdAbrir, cmdFechar});
}

void frmIndustrialization_Maint::Form_Load() {
  Voq_Proc::CenterForm(*this);
  forms::search::shared_grid_look(rptIndustrializacoes);
  auto& columns = rptIndustrializacoes.Columns();
  columns.DeleteAll();
  columns.Add(kNumero, "Número", 100);
  columns.Add(kData, "Data", 80);
  columns.Add(kFornecedor, "Fornecedor", 240);
  columns.Add(kGrupo, "Grupo", 150);
  columns.Add(kEnvio, "Envio", 80);
  columns.Add(kRetorno, "Retorno", 80);
  columns.Add(kSituacao, "Situação", 90);
  columns.Add(kTotal, "Total", 100).SetAlignment(ui::vbRightJustify);
  columns.Add(kKey, "", 0).SetVisible(false);
  cboSituacao.SetListIndex(0);
  // The month so far.
  const vb::DateTime today = Marn_Generic::GetServerDate();
  // On 17 March the period runs from 1 March to 17 March, by the server's date and not the
  // workstation's.
  dtpInicio.SetValue(vb::DateTime::from_parts(today.year(), today.month(), 1));
  dtpFim.SetValue(today.date_part());
  // Runs last, because it reads the dates and the status set just above.
  cmdPesquisar_Click();
}

void frmIndustrialization_Maint::cmdPesquisar_Click() {
  ind::Filter f;
  f.from = dtpInicio.Date().date_part();
  f.to = dtpFim.Date().date_part();
  // Equal dates pass and give a period of one day.
  if (f.to < f.from) return warn("A data final não pode ser anterior à data inicial.");
  // Index 0 leaves the status open; index 1 becomes status 0, index 2 status 1, and so on.
  if (cboSituacao.ListIndex() > 0) f.status = static_cast<ind::Status>(cboSituacao.ListIndex() - 1);
  if (!vb::Trim(txtFornecedor.Code()).empty()) {
    // The supplier lookup fills the description when it finds the supplier and empties it
    // otherwise, so a code without a description was not resolved.
    if (txtFornecedor.Description().empty()) return warn("O fornecedor informado não existe.");
    f.supplier = txtFornecedor.Key();
  }
  // Created after the checks, so that their messages do not appear under the busy pointer.
  ui::BusyPointer busy;
  // Fetched before the grid is emptied, so a query that throws leaves the previous list standing.
  const std::vector<ind::Listed> rows = ind::list(conn(), f);
  rptIndustrializacoes.Records().DeleteAll();
  vb::Currency total;
  for (const ind::Listed& l : rows) {
    ui::ReportRecord& r = rptIndustrializacoes.Records().Add();
    r.AddItem(db::Value(l.number));
    r.AddItem(db::Value(day(l.registered)));
    r.AddItem(db::Value(l.supplier));
    r.AddItem(db::Value(l.group));
    r.AddItem(db::Value(day(l.sent)));
    r.AddItem(db::Value(day(l.returned)));
    r.AddItem(db::Value(std::string(ind::status_text(l.status))));
    r.AddItem(db::Value(vb::Format(vb::Variant(l.total), "#,##0.00")));
    r.AddItem(db::Value(l.key));
    // Adds the amounts themselves, since the cells hold formatted text.
    total += l.total;
  }
  rptIndustrializacoes.Populate();
  lblTotal.SetCaption(std::to_string(rows.size()) + " industrialização(ões) no período; total " +
                      vb::Format(vb::Variant(total), "#,##0.00") + ".");
}

std::string frmIndustrialization_Maint::SelectedKey() const {
  const ui::ReportRow* row = rptIndustrializacoes.FocusedRow();
  // A row may be focused without having a record; it then counts as no selection.
  if (row == nullptr || row->Record() == nullptr) return {};
  return row->Record()->Item(kKey).Value().text_or_empty();
}

// The dialog is loaded first, then filled, then shown. An empty key asks for a new process.
bool frmIndustrialization_Maint::open_process(const std::string& key) {
  frmIndustrialization dialog;
  dialog.Load();
  if (key.empty()) {
    dialog.VoqNew();
  } else if (!dialog.VoqLoad(key)) {
    warn("Esta industrialização foi excluída por outra estação.");
    // Nothing was saved here, but true makes cmdAbrir_Click read the list again, which drops the
    // row of the deleted process.
    return true;
  }
  dialog.ShowModal();
  // Read while the dialog is still loaded, before Unload ends its use.
  const bool saved = dialog.Saved();
  dialog.Unload();
  return saved;
}

void frmIndustrialization_Maint::cmdNovo_Click() {
  open_process({});
  cmdPesquisar_Click();
}

void frmIndustrialization_Maint::cmdAbrir_Click() {
  const std::string key = SelectedKey();
  if (key.empty()) return warn("Selecione uma industrialização na lista.");
  // Closing the dialog without saving leaves the list and its focused row as they were.
  if (open_process(key)) cmdPesquisar_Click();
}

}  // namespace production
