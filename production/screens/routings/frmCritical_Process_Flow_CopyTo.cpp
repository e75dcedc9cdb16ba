/*
 * Finds products by code or description, lets the user tick them and copies the route of the
 * source product to the ticked ones. SetProd_Pkey names the source and must come before a search
 * or a paste, since both hand that key to the store; SetGrupo gives the group to copy from, while
 * cboGrupo gives the one to paste into. cmdLocalizar_Click fills the list and keeps each product's
 * key in the line's tag, which cmdPaste_Click collects as targets. Deleting the source route is
 * offered only after a copy that moved something.
 */
#include "production/screens/routings/frmCritical_Process_Flow_CopyTo.h"

#include <vector>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "production/routings/critical_route_store.h"
#include "production/routings/routing_rights.h"

namespace routings = production::routings;

namespace {
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
}  // namespace

frmCritical_Process_Flow_CopyTo::frmCritical_Process_Flow_CopyTo()
    : ui::Form("frmCritical_Process_Flow_CopyTo") {
  SetCaption("Copiar Para:");
  txtSearch.SetMaxLength(100);
  // Description is the starting search mode, which fits the text SetProd_Pkey puts in txtSearch:
  // the product's description.
  optDescricao.SetValue(true);
  lvwProduct.SetView(ui::lvwReport);
  lvwProduct.SetFullRowSelect(true);
  lvwProduct.SetCheckboxes(true);
  lvwProduct.AddColumn(-1, {}, "Codigo", 1600);
  lvwProduct.AddColumn(-1, {}, "Produto", 4800);
  pgbProgress.SetVisible(false);
  cmdLocalizar.Click = [this] { cmdLocalizar_Click(); };
  cmdMarcar0.Click = [this] { cmdMarcar_Click(true); };
  cmdMarcar1.Click = [this] { cmdMarcar_Click(false); };
  cmdPaste.Click = [this] { cmdPaste_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement form(*this);
  form.row().field(txtSearch).field(optCodigo).field(optDescricao).field(cmdLocalizar);
  form.wide(lvwProduct).wide(pgbProgress).buttons({cmdMarcar0, cmdMarcar1});
  form.row().field("Colar para o Grupo:", cboGrupo).field(cmdPaste).field(cmdFechar);
}

void frmCritical_Process_Flow_CopyTo::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboGrupo.Clear();
  // The blank entry comes first and is added outside the try, so the combo has it even when the
  // groups cannot be read. Choosing it passes an empty group to copy_route_to.
  cboGrupo.AddItem("");
  try {
    for (const std::string& g : routings::route_groups()) cboGrupo.AddItem(g);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow_CopyTo.Form_Load()");
  }
}

void frmCritical_Process_Flow_CopyTo::SetProd_Pkey(const std::string& key) {
  prod_pkey_ = key;
  txtSearch.SetText(routings::product_desc(key));
}

void frmCritical_Process_Flow_CopyTo::cmdLocalizar_Click() {
  ui::BusyPointer busy;
  // The old result goes before the query runs, so after a failed search the list is empty and
  // cannot be pasted to by mistake.
  lvwProduct.ClearItems();
  std::vector<routings::ProductRow> found;
  try {
    found = routings::find_products(txtSearch.Text(), optCodigo.Value(), prod_pkey_);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow_CopyTo.cmdLocalizar_Click()");
    return;
  }
  pgbProgress.SetMin(0);
  // One more than the number found keeps the maximum above the minimum of 0 even with no result.
  // With three products the bar runs 1, 2, 3 out of 4.
  pgbProgress.SetMax(static_cast<int>(found.size()) + 1);
  pgbProgress.SetVisible(true);
  int position = 0;
  for (const routings::ProductRow& p : found) {
    pgbProgress.SetValue(++position);
    ui::ListItem& item = lvwProduct.AddItem(-1, {}, p.code);
    item.SetSubItems(1, p.desc);
    item.SetTag(p.key);
  }
  pgbProgress.SetVisible(false);
}

void frmCritical_Process_Flow_CopyTo::cmdMarcar_Click(bool tick) {
  for (int i = 1; i <= lvwProduct.ItemCount(); ++i) lvwProduct.Item(i).SetChecked(tick);
}

void frmCritical_Process_Flow_CopyTo::cmdPaste_Click() {
  // An empty list and a list without ticks get different messages, and both are dealt with before
  // the user is asked to confirm.
  if (lvwProduct.ItemCount() == 0) {
    warn("Não existe nenhum produto na relação de destino.");
    return;
  }
  std::vector<std::string> targets;
  for (int i = 1; i <= lvwProduct.ItemCount(); ++i) {
    if (lvwProduct.Item(i).Checked()) targets.push_back(lvwProduct.Item(i).Tag().text_or_empty());
  }
  // Nothing ticked copies nothing: said so, instead of a success.
  if (targets.empty()) {
    warn("Marque os produtos que receberão a rota crítica.");
    return;
  }
  if (ui::MsgBox("Confirma cópia da estrutura para os produtos selecionados? ATENÇÃO: Aqueles que "
                 "já possuem estrutura definida terão a mesma substituída pela atual.",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
    return;
  }
  std::int64_t copied = 0;
  {
    // The inner block ends the life of busy before the message boxes below are shown.
    ui::BusyPointer busy;
    // Rights are checked after the confirmation and before anything is written. A refusal returns
    // with the form open and the ticks kept.
    if (!routings::may_change_routes(security::RecordChange::Insert)) return;
    try {
      copied = routings::copy_route_to(prod_pkey_, grupo_, targets, cboGrupo.Text());
    } catch (...) {
      Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow_CopyTo.cmdPaste_Click()");
      return;
    }
  }
  // A count of zero also ends the method here, so the source route is never offered for deletion
  // when nothing was copied.
  if (copied == 0) {
    warn("O produto de origem não possui rota crítica neste grupo: nada foi copiado.");
    return;
  }
  ui::MsgBox("Estrutura copiada com sucesso!", ui::vbInformation, core::kAppTitle);
  // Two separate questions joined by &&: the second appears only after Yes to the first, and No to
  // either skips the deletion and closes the form.
  if (ui::MsgBox("Deseja excluir a rota crítica do produto de origem, de onde partiu a cópia?",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) == ui::vbYes &&
      ui::MsgBox("ATENÇÃO! Essa ação é irreversível. Confirma exclusão?",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) == ui::vbYes) {
    // Deleting needs its own right. Without it the copy already made stands and the form stays
    // open.
    if (!routings::may_change_routes(security::RecordChange::Delete)) return;
    try {
      routings::delete_own_route(prod_pkey_, grupo_);
    } catch (...) {
      Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow_CopyTo.cmdPaste_Click()");
    }
  }
  Unload();
}
