/*
 * Lists quality reports for a period and opens or creates them. Loading the form builds the grid,
 * sets the dates and runs the first search; later searches replace the rows. The hidden last
 * column carries the report's key, which SelectedKey reads for viewing. Creating starts with a
 * search for the inbound document, hands its key to the report dialog and then lists again.
 */
#include "production/screens/quality_reports/frmRQD_Maintenance.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/screens/quality_reports/quality_report_dialogs.h"

namespace production {

namespace {

namespace qr = quality_reports;

// Serves both as column identity and as the order in which cmdPesquisar_Click adds the cells, so a
// new column must be inserted in the same place in both.
enum Column { kNumero, kData, kOrigem, kProduto, kQtde, kNaoConformidade, kTipo, kKey };

}  // namespace

frmRQD_Maintenance::frmRQD_Maintenance() : ui::Form("frmRQD_Maintenance") {
  SetCaption("Relatórios de Qualidade (RQD)");
  cmdPesquisar.Click = [this] { cmdPesquisar_Click(); };
  cmdVisualizar.Click = [this] { cmdVisualizar_Click(); };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  // A double click goes through the same handler as the button, which works from the focused row
  // and not from the row passed in.
  rptRQD.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdVisualizar_Click(); };
  txtFiltro.SetMaxLength(60);
  ui::Placement(*this)
      .row()
      .field("Período de:", dtpInicio)
      .field("até:", dtpFim)
      .field("Número ou produto:", txtFiltro)
      .field(cmdPesquisar)
      .done()
      .wide(rptRQD)
      .field(lblTotal)
      .buttons({cmdNovo, cmdVisualizar, cmdFechar});
}

void frmRQD_Maintenance::Form_Load() {
  Voq_Proc::CenterForm(*this);
  forms::search::shared_grid_look(rptRQD);
  // Clears the columns before adding them, so loading the form again does not double them.
  rptRQD.Columns().DeleteAll();
  rptRQD.Columns().Add(kNumero, "Número", 110);
  rptRQD.Columns().Add(kData, "Data", 90);
  rptRQD.Columns().Add(kOrigem, "Origem", 200);
  rptRQD.Columns().Add(kProduto, "Produto", 320);
  rptRQD.Columns().Add(kQtde, "Quantidade", 90).SetAlignment(ui::vbRightJustify);
  rptRQD.Columns().Add(kNaoConformidade, "Não Conformidade", 200);
  rptRQD.Columns().Add(kTipo, "Tipo", 100);
  // No caption and no width: it exists to keep the key beside its row.
  rptRQD.Columns().Add(kKey, "", 0).SetVisible(false);
  // The month so far.
  const vb::DateTime today = Marn_Generic::GetServerDate();
  // Built from year, month and day alone, so neither limit carries a time of day. On 17 March the
  // period is 1 to 17 March; on the first of a month both dates are equal, which the search
  // accepts.
  dtpInicio.SetValue(vb::DateTime::from_parts(today.year(), today.month(), 1));
  dtpFim.SetValue(vb::DateTime::from_parts(today.year(), today.month(), today.day()));
  cmdPesquisar_Click();
}

void frmRQD_Maintenance::cmdPesquisar_Click() {
  const vb::DateTime from = dtpInicio.Date();
  const vb::DateTime to = dtpFim.Date();
  // Equal dates are a valid one-day period. A reversed period stops here and leaves the previous
  // list on screen.
  if (to < from) {
    ui::MsgBox("A data final não pode ser anterior à data inicial.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  ui::BusyPointer busy;
  // Queried before the old records are deleted, so an exception from the query leaves the grid as
  // it was.
  rows_ = qr::list(Session().Connection(), from, to, vb::Trim(txtFiltro.Text()));
  rptRQD.Records().DeleteAll();
  for (const qr::Listed& l : rows_) {
    ui::ReportRecord& r = rptRQD.Records().Add();
    r.AddItem(db::Value(l.number));
    r.AddItem(db::Value(l.date.is_null() ? std::string() : vb::Format(l.date, "dd/mm/yyyy")));
    r.AddItem(db::Value(l.origin));
    r.AddItem(db::Value(l.product));
    // Stored as formatted text, with two to four decimals; the number itself remains in rows_.
    r.AddItem(db::Value(vb::Format(vb::Variant(l.quantity), "#,##0.00##")));
    r.AddItem(db::Value(l.nonconformity));
    r.AddItem(db::Value(std::string(l.occurrence_only ? "Ocorrência" : "Disposição")));
    r.AddItem(db::Value(l.key));
  }
  rptRQD.Populate();
  lblTotal.SetCaption(std::to_string(rows_.size()) + " relatório(s) no período.");
}

// Gives the key of the focused row, or an empty string when no row has the focus or the row has no
// record behind it. The caller treats empty as nothing selected.
std::string frmRQD_Maintenance::SelectedKey() const {
  const ui::ReportRow* row = rptRQD.FocusedRow();
  if (row == nullptr || row->Record() == nullptr) return {};
  return row->Record()->Item(kKey).Value().text_or_empty();
}

void frmRQD_Maintenance::cmdVisualizar_Click() {
  const std::string key = SelectedKey();
  if (key.empty()) {
    ui::MsgBox("Selecione um relatório na lista.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  show_quality_report(key);
}

void frmRQD_Maintenance::cmdNovo_Click() {
  Cls_Search_Generic s;
  s.Table = "Fiscal_Document_In";
  s.SearchField = "fiin_code";
  s.ReturnField = "fiin_pkey";
  // Cancelling the search, or finishing it without a key, ends here: no dialog is opened and the
  // list is not refreshed.
  if (!s.ShowSearch("Nota Fiscal de Entrada do RQD", false) || s.GenericPkey().empty()) return;
  // Listed again whatever the answer: another workstation may have raised reports meanwhile.
  new_quality_report(s.GenericPkey());
  // Uses the dates and filter as they stand, so a new report outside them will not appear.
  cmdPesquisar_Click();
}

}  // namespace production
