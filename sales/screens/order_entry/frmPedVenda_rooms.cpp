/*
 * Two grids are rebuilt from the budget store: one lists the budget's items with a checkbox each,
 * the other its rooms in order. VoqLoad has to run first, because it keeps the budget key that
 * later reloads and order updates use. Giving a room to the marked items writes each one through
 * the store and then rereads both grids. Moving a room rearranges a copy of the order list, writes
 * the positions back and rereads only that list, so the checkmarks in the items grid stay as they
 * are.
 */
#include "sales/screens/order_entry/frmPedVenda_rooms.h"

#include <utility>
#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "sales/budgets/budget_store.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

using order_entry::cells::set_cell;
using order_entry::cells::text;

frmPedVenda_Ambientes::frmPedVenda_Ambientes() : ui::Form("frmPedVenda_Ambientes") {
  SetCaption("Separação por Ambientes");
  struct Col {
    int index;
    const char* caption;
    int width;
  };
  constexpr Col kCols[] = {
      {kMarca, "S", 350},    {kCodigo, "Código", 1300},     {kProduto, "Produto", 4200},
      {kQtde, "Qtde", 1100}, {kAmbiente, "Ambiente", 2200}, {kSebiPkey, "Sebi_Pkey", 0}};
  for (const Col& c : kCols) {
    ui::ReportColumn& col = rptItens.Columns().Add(c.index, c.caption, c.width);
    // Only the checkbox column takes edits; a room typed straight into its cell would never reach
    // the store, which is written by cmdEditar_Click.
    col.SetEditable(c.index == kMarca);
    if (c.index == kQtde) col.SetAlignment(ui::vbRightJustify);
  }
  // The hidden column carries each item's key, which cmdEditar_Click reads back from the marked
  // rows.
  rptItens.Columns().Column(kSebiPkey).SetVisible(false);
  rptOrdem.Columns().Add(0, "Ambiente", 2600).SetEditable(false);
  for (ui::ReportControl* grid : {&rptItens, &rptOrdem}) {
    grid->SetAllowEdit(true);
    grid->SetAllowColumnSort(false);
    grid->SetMultipleSelection(false);
  }
  ui::Placement form(*this);
  form.wide(rptItens).wide(rptOrdem);
  form.buttons({cmdMarcar, cmdDesmarcar, cmdEditar, cmdSubir, cmdDescer, cmdFechar});
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
  cmdEditar.Click = [this] { cmdEditar_Click(); };
  cmdSubir.Click = [this] { cmdSubir_Click(); };
  cmdDescer.Click = [this] { cmdDescer_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmPedVenda_Ambientes::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmPedVenda_Ambientes::VoqLoad(const std::string& sSebu_Pkey) {
  sebu_pkey_ = sSebu_Pkey;
  rptItens.Records().DeleteAll();
  for (const budgets::RoomItem& i : budgets::room_items(sebu_pkey_)) {
    ui::ReportRecord& r = rptItens.Records().Add();
    set_cell(r, kMarca, std::string());
    r.Item(kMarca).SetHasCheckbox(true);
    set_cell(r, kCodigo, i.code);
    set_cell(r, kProduto, i.product);
    set_cell(r, kQtde, i.qty, "#,###,##0.00##");
    // An item without a room shows an empty cell.
    set_cell(r, kAmbiente, i.room.value_or(std::string()));
    set_cell(r, kSebiPkey, i.key);
  }
  rptItens.Populate();
  Carregar_Ambientes();
}

void frmPedVenda_Ambientes::Carregar_Ambientes() {
  rptOrdem.Records().DeleteAll();
  for (const std::string& room : budgets::budget_rooms(sebu_pkey_))
    set_cell(rptOrdem.Records().Add(), 0, room);
  rptOrdem.Populate();
}

void frmPedVenda_Ambientes::mark_all(bool marked) {
  for (int n = 0; n < rptItens.Records().Count(); ++n)
    rptItens.Records().Record(n).Item(kMarca).SetChecked(marked);
  rptItens.Populate();
}

void frmPedVenda_Ambientes::cmdEditar_Click() {
  // The keys are copied out as strings, since the reload at the end deletes the records they come
  // from.
  std::vector<std::string> marked;
  for (int n = 0; n < rptItens.Records().Count(); ++n) {
    const ui::ReportRecord& r = rptItens.Records().Record(n);
    if (r.Item(kMarca).Checked()) marked.push_back(text(r, kSebiPkey));
  }
  if (marked.empty()) {
    ui::MsgBox("Para definir o ambiente é necessário que ao menos um item esteja marcado.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Dropping an earlier instance first keeps its list entries and result out of this use of the
  // shared dialog.
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
  dialog.SetCaption("Definição de Ambiente");
  dialog.panMessage.SetCaption(
      "Selecione um ambiente pré-existente na lista de opções ou digite manualmente um novo "
      "ambiente. Ao final, clique no botão Salvar.");
  dialog.cboGeneric.SetStyle(ui::vbComboDropdown);
  // A blank room is a valid answer here, and the empty first entry offers it; it is passed to the
  // store like any other name.
  dialog.Permitir_Vazio(true);
  dialog.cboGeneric.AddItem(std::string());
  for (const std::string& room : budgets::all_rooms()) dialog.cboGeneric.AddItem(room);
  dialog.ShowModal();
  // The result and the text are read before the unload, after which the dialog reference must not
  // be used.
  const bool confirmed = dialog.Sucess();
  const std::string room = dialog.cboGeneric.Text();
  Forms().unload<frmGeneric_Combo>();
  if (!confirmed) return;
  ui::Screen::SetMousePointer(ui::vbHourglass);
  for (const std::string& key : marked) budgets::set_item_room(key, room);
  VoqLoad(sebu_pkey_);
  Marn_Generic::EndWork();
}

void frmPedVenda_Ambientes::move_room(int step) {
  std::vector<std::string> rooms;
  for (int n = 0; n < rptOrdem.Records().Count(); ++n)
    rooms.push_back(text(rptOrdem.Records().Record(n), 0));
  // -1 means no usable selection: no row, a row without a record, or a row with a blank name.
  int selected = -1;
  if (rptOrdem.SelectedRows().Count() > 0) {
    const ui::ReportRecord* r = rptOrdem.SelectedRows().Row(0).Record();
    if (r && !text(*r, 0).empty()) selected = r->Index();
  }
  if (selected >= 0) {
    const int neighbour = selected + step;
    // Moving the first room up or the last one down returns here with nothing written.
    if (neighbour < 0 || neighbour >= static_cast<int>(rooms.size())) return;
    std::swap(rooms[selected], rooms[neighbour]);
  }
  // All positions are rewritten from 0, which also closes gaps and duplicates. With A, B, C and C
  // moved up, the swap of 2 and 1 stores A=0, C=1, B=2.
  for (int n = 0; n < static_cast<int>(rooms.size()); ++n)
    budgets::set_room_order(sebu_pkey_, rooms[n], n);
  Carregar_Ambientes();
}

}  // namespace sales
