/*
 * Shows inventory processes in a list and turns the selected row into a state that decides which
 * actions are offered. Refresh_List reads the rows under the chosen filter; selected_text picks
 * values out of the focused row, and selected_state, Refresh_Buttons and both toolbar handlers
 * build on it. The state isn't stored anywhere: it is worked out again from the row's dates at
 * each use. For that reason a change to the list is followed by Refresh_Buttons. Actions on a
 * process run in dialogs or in the store, after which the list is read again.
 */
#include "stock/screens/inventory/frmInventoryMaintenance.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "security/rights/Cls_Security.h"
#include "stock/inventory/inventory_query_hook.h"
#include "stock/inventory/inventory_store.h"
#include "stock/screens/inventory/frmInventario_Contagem_Serie.h"
#include "stock/screens/inventory/frmInventoryCount.h"
#include "stock/screens/inventory/frmInventoryNew.h"
#include "stock/screens/inventory/frmInventoryReport.h"
#include "stock/screens/inventory/frmInventoryUpdate.h"
#include "stock/screens/inventory/frmInventory_Detail.h"

namespace stock {
namespace {

// The order is that of the fields returned by list_processes, since Refresh_List reads them by
// position and uses the same number as the list column. A new column needs a place here, in
// kColumns, in the captions of Form_Load and in that query.
enum Column { kDesc, kStart, kStop, kPosted, kWarehouse, kKey, kCost };
constexpr int kColumns = 7;

// Reads the process from the database at each call. A key that no longer finds a process gives
// false, so it is treated as one without lots.
bool lot_process(const std::string& key) {
  const auto p = inventory::load_process(Session().Connection(), key);
  return p && p->lots;
}

}  // namespace

frmInventoryMaintenance::frmInventoryMaintenance() : ui::Form("frmInventoryMaintenance") {
  SetCaption("Manutenção de Processo de Inventário");
  ui::Placement(fraExibir)
      .row()
      .field(optTodos)
      .field(optAberto)
      .field(optConcluidos)
      .field(optAtualizado);
  ui::Placement(*this)
      .buttons({tbarInv_Novo, tbarInv_Excluir, tbarInv_Atualizar, tbarInv_Finalizar,
                tbarInv_Relatorio, tbarInv_Consultas})
      .wide(fraExibir)
      .buttons({tbarInvExt_Contagem_1, tbarInvExt_Contagem_2, tbarInvExt_Contagem_3,
                tbarInvExt_Detalhes})
      .wide(rptInventario)
      .buttons({cmdFechar});
  for (auto* option : {&optTodos, &optAberto, &optConcluidos, &optAtualizado})
    option->Click = [this] {
      Refresh_List();
      Refresh_Buttons();
    };
  const std::pair<ui::CommandButton*, const char*> process_buttons[] = {
      {&tbarInv_Novo, "Novo"},           {&tbarInv_Excluir, "Excluir"},
      {&tbarInv_Atualizar, "Atualizar"}, {&tbarInv_Finalizar, "Finalizar"},
      {&tbarInv_Relatorio, "Relatorio"}, {&tbarInv_Consultas, "Consultas"}};
  // Each handler keeps its own copy of the key, because the loop's bindings are gone by the time a
  // button is clicked.
  for (const auto& [button, key] : process_buttons)
    button->Click = [this, k = std::string(key)] { tbarInv_ButtonClick(k); };
  const std::pair<ui::CommandButton*, const char*> count_buttons[] = {
      {&tbarInvExt_Contagem_1, "Contagem_1"},
      {&tbarInvExt_Contagem_2, "Contagem_2"},
      {&tbarInvExt_Contagem_3, "Contagem_3"},
      {&tbarInvExt_Detalhes, "Detalhes"}};
  for (const auto& [button, key] : count_buttons)
    button->Click = [this, k = std::string(key)] { tbarInvExt_ButtonClick(k); };
  rptInventario.SelectionChanged = [this] { Refresh_Buttons(); };
  cmdFechar.Click = [this] { Unload(); };
}

void frmInventoryMaintenance::Form_Load() {
  Voq_Proc::CenterForm(*this);
  auto& columns = rptInventario.Columns();
  const std::pair<const char*, int> captions[kColumns] = {
      {"Descrição", 45},    {"Início", 12},   {"Término", 12},          {"Processado Em", 12},
      {"Almoxarifado", 19}, {"Inve_Pkey", 0}, {"inve_sugerir_custo", 0}};
  for (int i = 0; i < kColumns; ++i) {
    auto& c = columns.Add(i, captions[i].first, captions[i].second);
    // Columns 1 to 3 are the three dates.
    if (i >= kStart && i <= kPosted) {
      c.SetAlignment(ui::vbCenter);
      c.SetHeaderAlignment(ui::vbCenter);
    }
    // The key and the cost suggestion are hidden but stay in each record, where selected_key and
    // open_count read them.
    if (i >= kKey) c.SetVisible(false);
  }
  // Set before the first Refresh_List, which takes its filter from the option buttons; the form
  // thus opens on the processes still being counted.
  optAberto.SetValue(true);
  Refresh_List();
  Refresh_Buttons();
}

void frmInventoryMaintenance::Refresh_List() {
  // All stands when none of the three tests below matches, which covers optTodos without a test of
  // its own.
  inventory::ListFilter filter = inventory::ListFilter::All;
  if (optAberto.Value()) filter = inventory::ListFilter::Open;
  if (optConcluidos.Value()) filter = inventory::ListFilter::Finished;
  if (optAtualizado.Value()) filter = inventory::ListFilter::Posted;
  rptInventario.Records().DeleteAll();
  db::Recordset rs = inventory::list_processes(Session().Connection(), filter);
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptInventario.Records().Add();
    for (int i = 0; i < kColumns; ++i) {
      const db::Value v = rs.Fields(i).Value();
      ui::ReportRecordItem& item = record.AddItem(v);
      // Only the caption is formatted; the item's value stays as read. A null date gets no
      // caption, and its null value is what selected_state later reads as "not yet reached".
      if (i >= kStart && i <= kPosted && !v.is_null()) item.SetCaption(vb::Format(v, "dd/MM/yyyy"));
    }
  }
  rptInventario.Populate();
}

// Gives "" for no focused row, a row without a record, a missing item and a null value alike, so
// callers need only one test for empty.
std::string frmInventoryMaintenance::selected_text(int column) const {
  ui::ReportRow* row = rptInventario.FocusedRow();
  if (!row || !row->Record()) return {};
  const ui::ReportRecordItem* item = row->Record()->find_item(column);
  return item && !item->Value().is_null() ? item->Value().text_or_empty() : std::string();
}

std::string frmInventoryMaintenance::selected_key() const { return selected_text(kKey); }

// The dates are tested in the order a process passes through them. A row with a start date alone
// is Open, one that also has a stop date is Finished, and one with stop and posting dates is
// Posted. The key comes first, because without a row the empty stop date would pass for Open.
frmInventoryMaintenance::State frmInventoryMaintenance::selected_state() const {
  if (selected_key().empty()) return State::None;
  if (selected_text(kStop).empty()) return State::Open;
  if (selected_text(kPosted).empty()) return State::Finished;
  return State::Posted;
}

void frmInventoryMaintenance::Refresh_Buttons() {
  const State state = selected_state();
  // The state is tested first to spare the database read when nothing is selected.
  const bool lots = state != State::None && lot_process(selected_key());
  const bool open = state == State::Open;
  // An open process without lots offers deletion, closing and all three counts; an open one with
  // lots offers only the first count. A finished one can be deleted or posted, and a posted one
  // neither. Novo, Relatorio and Consultas need no selection and aren't touched here.
  tbarInv_Excluir.SetEnabled(open || state == State::Finished);
  tbarInv_Atualizar.SetEnabled(state == State::Finished);
  tbarInv_Finalizar.SetEnabled(open);
  tbarInvExt_Contagem_1.SetEnabled(open);
  tbarInvExt_Contagem_2.SetEnabled(open && !lots);
  tbarInvExt_Contagem_3.SetEnabled(open && !lots);
  if (state != State::None) tbarInvExt_Detalhes.SetEnabled(!(open && lots));
}

void frmInventoryMaintenance::tbarInv_ButtonClick(const std::string& key) {
  // These first three keys are handled before the selection is looked at, since they work without
  // a process. Novo waits for its modal dialog and then reads the list again, even if the dialog
  // was cancelled.
  if (key == "Novo") {
    frmInventoryNew dialog;
    dialog.ShowModal();
    Refresh_List();
    Refresh_Buttons();
    return;
  }
  if (key == "Relatorio") return Forms().get<frmInventoryReport>().Show();
  if (key == "Consultas") return open_inventory_query();
  const std::string process = selected_key();
  if (process.empty()) return;
  if (key == "Excluir") delete_process(process);
  if (key == "Finalizar") finish_counting(process);
  if (key == "Atualizar") open_posting(process);
  // Reached after a refused or cancelled action too, so the list also picks up what other stations
  // changed meanwhile.
  Refresh_List();
  Refresh_Buttons();
}

void frmInventoryMaintenance::delete_process(const std::string& key) {
  // The deletion takes every count with it: only a user who may delete on this screen does it.
  if (!Cls_Security().rights_on_form("frmInventoryMaintenance", Session().UserKey).Exclusao) {
    ui::MsgBox("Você não possui permissão para excluir processos de inventário.",
               ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  if (ui::MsgBox("Confirma a exclusão do processo atual?\r\n\r\nATENÇÃO, todas as contagens "
                 "serao perdidas.",
                 ui::vbYesNo | ui::vbQuestion, Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  try {
    // A false result means the store deleted nothing because the process was posted or removed
    // elsewhere; the caller's refresh then corrects the row. Exceptions end in HandleError, so
    // that refresh still runs.
    if (!inventory::delete_process(Session().Connection(), key))
      ui::MsgBox("Este processo de inventário já foi atualizado ou excluído em outra estação.",
                 ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmInventoryMaintenance.tbarInv_ButtonClick()");
  }
}

void frmInventoryMaintenance::finish_counting(const std::string& key) {
  if (ui::MsgBox("Confirma conclusão do processo de contagem?", ui::vbYesNo | ui::vbQuestion,
                 Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  Cls_Security security;
  security.AddPendencia("O encerramento de inventário exige autenticação de usuário.", 1,
                        "PODE ENCERRAR INVENTARIO");
  std::string event;
  // The release is asked for only if a pending item was really registered; with a count of zero
  // the closing goes ahead on the confirmation alone. A failed release returns before the store is
  // called.
  if (security.CountPendencias() > 0 &&
      !security.VerifyPendencias("Encerramento de Inventário: " + selected_text(kDesc), "", "",
                                 event))
    return;
  inventory::finish_counting(Session().Connection(), key);
}

void frmInventoryMaintenance::open_posting(const std::string& key) {
  frmInventoryUpdate dialog;
  dialog.Load();
  const std::string stop = selected_text(kStop);
  ui::ReportRow* row = rptInventario.FocusedRow();
  if (row && row->Record() && !row->Record()->Item(kStop).Value().is_null())
    dialog.dtpDataKardex.SetValue(row->Record()->Item(kStop).Value().to_date());
  dialog.dtpDataKardex.SetValue(std::nullopt);
  dialog.SetInve_Pkey(key);
  dialog.txtMemo.SetText(selected_text(kDesc));
  dialog.DescricaoInventario = selected_text(kDesc);
  dialog.ShowModal();
}

void frmInventoryMaintenance::tbarInvExt_ButtonClick(const std::string& key) {
  Refresh_Buttons();
  const std::string process = selected_key();
  if (process.empty()) return;
  // Processes with lots use the serial form for both keys: Contagem_1 opens it with changes
  // allowed, Detalhes without.
  const bool lots = lot_process(process);
  if (lots && (key == "Contagem_1" || key == "Detalhes")) {
    open_serial_count(process, key == "Contagem_1");
  } else if (key == "Contagem_1") {
    open_count(process, 1);
  } else if (key == "Contagem_2") {
    open_count(process, 2);
  } else if (key == "Contagem_3") {
    open_count(process, 3);
  } else if (key == "Detalhes") {
    // Unloaded before it is fetched, so the form starts afresh for this process. The code below
    // only ever disables its two buttons, and a reused form would keep them disabled after a
    // posted process.
    Forms().unload<frmInventory_Detail>();
    frmInventory_Detail& detail = Forms().get<frmInventory_Detail>();
    detail.Load();
    detail.panInventario.SetCaption(selected_text(kDesc));
    detail.SetInv_Pkey(process);
    detail.optContagem[0].SetValue(true);
    if (!selected_text(kPosted).empty()) {
      detail.cmdRemove.SetEnabled(false);
      detail.cmdDiferencas.SetEnabled(false);
    }
    detail.Show();
  }
}

void frmInventoryMaintenance::open_serial_count(const std::string& key, bool changes_allowed) {
  frmInventario_Contagem_Serie form;
  form.Load();
  form.VoqLoad(key, changes_allowed);
  form.ShowModal();
  form.Unload();
}

void frmInventoryMaintenance::open_count(const std::string& key, int count) {
  // The three counts share one registered form, so count, key and cost suggestion are all set at
  // each opening; a value left out would remain from the previous one.
  frmInventoryCount& form = Forms().get<frmInventoryCount>();
  form.Load();
  form.Inve_Count = count;
  form.Inve_Pkey = key;
  form.Sugestao_Custo = selected_text(kCost);
  form.Show();
}

}  // namespace stock
