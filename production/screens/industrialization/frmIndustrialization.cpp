/*
 * Edits one industrialization process with its items. The working copy process_ holds the items,
 * which are changed there at once and redrawn, while the other fields live in the controls until
 * typed() merges them into a copy for saving. VoqNew starts an empty process and VoqLoad shows a
 * stored one; both select entries in the group list, so Form_Load must have filled it before.
 * Saving ends with a reload, so the form continues from the stored state.
 */
#include "production/screens/industrialization/frmIndustrialization.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/screens/industrialization/frmIndustrialization_Item.h"
#include "production/screens/industrialization/supplier_lookup.h"

namespace production {

namespace {

namespace ind = industrialization;

// The order must match the order in which show_items adds the cells to a record.
enum Column { kCodigo, kDescricao, kQtde, kCusto, kTotal };

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
std::string amount(vb::Currency value, const char* format) {
  return vb::Format(vb::Variant(value), format);
}

}  // namespace

frmIndustrialization::frmIndustrialization() : ui::Form("frmIndustrialization") {
  SetCaption("Industrialização");
  ind::attach_supplier_lookup(txtFornecedor);
  // Statuses are added in numeric order, so the list index equals the status value. VoqLoad and
  // typed() convert between the two with a plain cast and depend on this.
  for (int s = 0; s < ind::kStatusCount; ++s)
    cboSituacao.AddItem(ind::status_text(static_cast<ind::Status>(s)));
  dtpEnvio.SetCheckBox(true);
  dtpRetorno.SetCheckBox(true);
  txtObs.SetMaxLength(250);
  cmdIncluirItem.Click = [this] { cmdIncluirItem_Click(); };
  cmdExcluirItem.Click = [this] { cmdExcluirItem_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement(*this)
      .row()
      .field("Número:", panNumero)
      .field("Situação:", cboSituacao)
      .done()
      .field("Fornecedor:", txtFornecedor)
      .field("Grupo:", cboGrupo)
      .row()
      .field("Data de envio:", dtpEnvio)
      .field("Data de retorno:", dtpRetorno)
      .done()
      .field("Observação:", txtObs)
      .wide(rptItens)
      .row()
      .field(cmdIncluirItem)
      .field(cmdExcluirItem)
      .field("Total:", lblTotal)
      .done()
      .buttons({cmdSalvar, cmdFechar});
}

void frmIndustrialization::Form_Load() {
  Voq_Proc::CenterForm(*this);
  forms::search::shared_grid_look(rptItens);
  rptItens.Columns().DeleteAll();
  rptItens.Columns().Add(kCodigo, "Código", 110);
  rptItens.Columns().Add(kDescricao, "Descrição", 300);
  rptItens.Columns().Add(kQtde, "Quantidade", 90).SetAlignment(ui::vbRightJustify);
  rptItens.Columns().Add(kCusto, "Custo Unitário", 100).SetAlignment(ui::vbRightJustify);
  rptItens.Columns().Add(kTotal, "Total", 100).SetAlignment(ui::vbRightJustify);
  fill_groups();
}

void frmIndustrialization::fill_groups() {
  cboGrupo.Clear();
  // Comes first so that index 0 means no group, the entry that VoqNew and VoqLoad fall back to.
  ui::add_keyed(cboGrupo, "(nenhum)", "");
  for (const ind::Group& g : ind::groups(conn()))
    ui::add_keyed(cboGrupo, g.code + " - " + g.description, g.key);
  cboGrupo.SetListIndex(0);
}

// Replacing process_ as a whole also drops the items and identity of the process shown before. The
// sending date starts at the server's date, not the workstation's, and the return date starts
// unset.
void frmIndustrialization::VoqNew() {
  saved_ = false;
  process_ = ind::Process{};
  panNumero.SetCaption("(nova)");
  txtFornecedor.ClearField();
  cboGrupo.SetListIndex(0);
  cboSituacao.SetListIndex(0);
  dtpEnvio.SetValue(Marn_Generic::GetServerDate().date_part());
  dtpRetorno.SetValue(std::nullopt);
  txtObs.SetText("");
  show_items();
}

// Returns false when the key is not found, leaving the controls and process_ as they were; only
// saved_ has been reset by then.
bool frmIndustrialization::VoqLoad(const std::string& indu_pkey) {
  saved_ = false;
  const auto p = ind::load(conn(), indu_pkey);
  if (!p) return false;
  process_ = *p;
  panNumero.SetCaption(p->number);
  txtFornecedor.ClearField();
  // The field is cleared first, so a supplier that can't be found shows as blank instead of
  // keeping the previous one.
  if (const auto s = ind::supplier_by_key(conn(), p->supplier)) {
    txtFornecedor.SetCode(s->code);
    txtFornecedor.SetDescription(s->name);
    txtFornecedor.SetKey(s->key);
  }
  const int group = ui::find_key(cboGrupo, p->group);
  cboGrupo.SetListIndex(group < 0 ? 0 : group);
  cboSituacao.SetListIndex(static_cast<int>(p->status));
  dtpEnvio.SetValue(p->sent);
  dtpRetorno.SetValue(p->returned);
  txtObs.SetText(p->notes);
  show_items();
  return true;
}

// Rebuilds the grid in the order of process_.items. cmdExcluirItem_Click depends on this, as it
// uses the record's index as the position in that vector.
void frmIndustrialization::show_items() {
  rptItens.Records().DeleteAll();
  for (const ind::Item& i : process_.items) {
    ui::ReportRecord& r = rptItens.Records().Add();
    r.AddItem(db::Value(i.code));
    r.AddItem(db::Value(i.description));
    // Quantities and unit costs show two to four decimals: 1.5 has two and 1.2345 keeps four.
    // Totals are shown with two.
    r.AddItem(db::Value(amount(i.quantity, "#,##0.00##")));
    r.AddItem(db::Value(amount(i.unit_cost, "#,##0.00##")));
    r.AddItem(db::Value(amount(i.total(), "#,##0.00")));
  }
  rptItens.Populate();
  lblTotal.SetCaption(amount(process_.total(), "#,##0.00"));
}

void frmIndustrialization::cmdIncluirItem_Click() {
  frmIndustrialization_Item dialog;
  dialog.ShowModal();
  // An empty result means that no item was confirmed, so the list stays as it is. The result is
  // read before the dialog is unloaded.
  if (dialog.Result()) {
    process_.items.push_back(*dialog.Result());
    show_items();
  }
  dialog.Unload();
}

void frmIndustrialization::cmdExcluirItem_Click() {
  const ui::ReportRow* row = rptItens.FocusedRow();
  // With no focused row, or a row without a record, the index becomes -1 and the range check below
  // rejects it.
  const int index = row == nullptr || row->Record() == nullptr ? -1 : row->Record()->Index();
  if (index < 0 || index >= static_cast<int>(process_.items.size()))
    return warn("Selecione um item na lista.");
  process_.items.erase(process_.items.begin() + index);
  show_items();
}

// Starts from a copy of process_, so the items and whatever the controls don't show are carried
// into the save. The form's own state is untouched if saving fails.
ind::Process frmIndustrialization::typed() const {
  ind::Process p = process_;
  // The key counts only when a description is present; otherwise the supplier is sent as empty.
  p.supplier = txtFornecedor.Description().empty() ? std::string() : txtFornecedor.Key();
  p.group = ui::selected_key(cboGrupo);
  p.status = static_cast<ind::Status>(cboSituacao.ListIndex() < 0 ? 0 : cboSituacao.ListIndex());
  p.sent = dtpEnvio.Value();
  p.returned = dtpRetorno.Value();
  p.notes = vb::Trim(txtObs.Text());
  return p;
}

void frmIndustrialization::cmdSalvar_Click() {
  const ind::Outcome out = ind::save(conn(), typed());
  // On failure the typed values stay on screen to be corrected and saved again.
  if (!out.ok()) return warn(out.error);
  saved_ = true;
  ui::MsgBox("Industrialização gravada com o número " + out.number + ".", ui::vbInformation,
             core::kAppTitle);
  // Shown again as saved: a further save goes on from the version just written.
  VoqLoad(out.key);
  // Set again because VoqLoad resets it.
  saved_ = true;
}

}  // namespace production
