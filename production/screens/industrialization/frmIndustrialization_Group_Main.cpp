/*
 * Keeps the industrialization groups on one screen, with a list above and the group being worked
 * on below. The two halves share current_, the key of the group shown: show_group sets it together
 * with the fields, saving and deleting act on it, and an empty value stands for a group not yet
 * saved. Choosing a row leads through rptGrupos_SelectionChanged to show_group, and after a save
 * the list is read again and looks for the saved key. A refusal by the store comes back as an
 * Outcome whose text is shown, and the screen then stays as it was.
 */
#include "production/screens/industrialization/frmIndustrialization_Group_Main.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "production/industrialization/industrialization_store.h"

namespace production {

namespace {

namespace ind = industrialization;

// These values are both the column ids and the positions at which refresh appends the items of a
// record, so the two orders must change together.
enum Column { kCodigo, kDescricao, kKey };

constexpr const char* kNewCode = "(novo)";

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmIndustrialization_Group_Main::frmIndustrialization_Group_Main()
    : ui::Form("frmIndustrialization_Group_Main") {
  SetCaption("Grupos de Industrialização");
  cmdPesquisar.Click = [this] { refresh(current_); };
  rptGrupos.SelectionChanged = [this] { rptGrupos_SelectionChanged(); };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  txtFiltro.SetMaxLength(60);
  txtDescricao.SetMaxLength(60);
  ui::Placement(*this)
      .row()
      .field("Código ou descrição:", txtFiltro)
      .field(cmdPesquisar)
      .done()
      .wide(rptGrupos)
      .row()
      .field("Código:", panCodigo)
      .field("Descrição:", txtDescricao)
      .done()
      .buttons({cmdNovo, cmdSalvar, cmdExcluir, cmdFechar});
}

void frmIndustrialization_Group_Main::Form_Load() {
  Voq_Proc::CenterForm(*this);
  forms::search::shared_grid_look(rptGrupos);
  rptGrupos.Columns().DeleteAll();
  rptGrupos.Columns().Add(kCodigo, "Código", 80);
  rptGrupos.Columns().Add(kDescricao, "Descrição", 360);
  // Hidden and zero wide, this column carries the group's key, by which a row is tied to current_
  // and found again after a refresh.
  rptGrupos.Columns().Add(kKey, "", 0).SetVisible(false);
  cmdNovo_Click();
  refresh({});
}

void frmIndustrialization_Group_Main::cmdPesquisar_Click() { refresh(current_); }

// Reads the groups with the filter text as it stands now. A key that the filter leaves out matches
// no row, so no row is focused for it.
void frmIndustrialization_Group_Main::refresh(const std::string& key) {
  rptGrupos.Records().DeleteAll();
  for (const ind::Group& g : ind::groups(Session().Connection(), txtFiltro.Text())) {
    ui::ReportRecord& r = rptGrupos.Records().Add();
    r.AddItem(db::Value(g.code));
    r.AddItem(db::Value(g.description));
    r.AddItem(db::Value(g.key));
  }
  // The rows are built from the records by Populate, so the search for the key has to come after
  // it.
  rptGrupos.Populate();
  for (ui::ReportRow* row : rptGrupos.Rows())
    if (row->Record() != nullptr && row->Record()->Item(kKey).Value().text_or_empty() == key)
      rptGrupos.SetFocusedRow(row);
}

void frmIndustrialization_Group_Main::show_group(const std::string& key, const std::string& code,
                                                 const std::string& desc) {
  current_ = key;
  panCodigo.SetCaption(code);
  txtDescricao.SetText(desc);
}

void frmIndustrialization_Group_Main::rptGrupos_SelectionChanged() {
  const ui::ReportRecord* r = forms::search::first_selected_record(rptGrupos);
  // Losing the selection leaves the fields alone; blanking them is the work of cmdNovo_Click.
  if (r == nullptr) return;
  show_group(r->Item(kKey).Value().text_or_empty(), r->Item(kCodigo).Value().text_or_empty(),
             r->Item(kDescricao).Value().text_or_empty());
}

void frmIndustrialization_Group_Main::cmdNovo_Click() {
  // No row stays chosen, so that a click on the group shown before shows it again.
  rptGrupos.SetFocusedRow(nullptr);
  // The empty key makes the next save create a group and makes cmdExcluir_Click refuse.
  show_group({}, kNewCode, {});
  Voq_Proc::SafeSetFocus(&txtDescricao);
}

void frmIndustrialization_Group_Main::cmdSalvar_Click() {
  const ind::Outcome out = ind::save_group(Session().Connection(), current_, txtDescricao.Text());
  if (!out.ok()) return warn(out.error);
  // A new group has no key or code until the store returns them. Taking both over here makes a
  // second save change the same group instead of adding another.
  show_group(out.key, out.number, vb::Trim(txtDescricao.Text()));
  refresh(out.key);
}

void frmIndustrialization_Group_Main::cmdExcluir_Click() {
  if (current_.empty()) return warn("Selecione um grupo na lista.");
  if (ui::MsgBox("Confirma a exclusão do grupo " + panCodigo.Caption() + "?",
                 ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    return;
  const ind::Outcome out = ind::delete_group(Session().Connection(), current_);
  if (!out.ok()) return warn(out.error);
  // Drops the deleted key from current_, so that a later save is not aimed at a group that is
  // gone.
  cmdNovo_Click();
  refresh({});
}

}  // namespace production
