/*
 * Lets the user tick cheques from a list and hands their keys back to the caller. The caller
 * supplies the titles, natureza and required amount, and RefreshGrid uses the first two to query
 * the store; loading the form does not fill the list. values_ runs parallel to the list, so totals
 * come from amounts rather than from formatted text. Both ways out hide the form instead of
 * unloading it, which leaves Sucess() and the selection readable afterwards.
 */
#include "finance/screens/cheques/forms/frmCheques_Disponiveis.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "finance/cheques/cheque_register_store.h"
#include "finance/engine/engine_support.h"
#include "platform/db/value.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace store = finance::cheques;

frmCheques_Disponiveis::frmCheques_Disponiveis() : ui::Form("frmCheques_Disponiveis") {
  SetCaption("Seleção de Cheques");
  cmdRefresh.Click = [this] { RefreshGrid(); };
  cmdMarcar0.Click = [this] { cmdMarcar_Click(0); };
  cmdMarcar1.Click = [this] { cmdMarcar_Click(1); };
  cmdSelecionar.Click = [this] { cmdSelecionar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  lvwCheques.ItemCheck = [this](ui::ListItem&) { update_total(); };
  ui::Placement form(*this);
  form.wide(lblAjuda)
      .row()
      .field(lblExibir)
      .field(optAtreladosNF)
      .field(optCadastrados)
      .field(optTodos)
      .field(cmdRefresh)
      .done()
      .wide(lvwCheques)
      .row()
      .field(cmdMarcar0)
      .field(cmdMarcar1)
      .field("Total Selecionado:", panTotal)
      .field("Total Requisitado:", panRequisitado)
      .done()
      .buttons({cmdSelecionar, cmdCancelar});
}

void frmCheques_Disponiveis::Form_Load() {
  Voq_Proc::CenterForm(*this);
  lvwCheques.SetView(ui::lvwReport);
  lvwCheques.SetCheckboxes(true);
  lvwCheques.SetFullRowSelect(true);
  lvwCheques.ClearColumns();
  // Column order fixes the sub-item numbers: Sacado is the item's own text, Banco is sub-item 1,
  // Valor is 5 (kValor) and Pkey is 7 (kPkey). Moving a column means changing those constants and
  // RefreshGrid. Pkey has width 0 because it serves only the code.
  lvwCheques.AddColumn(-1, "", "Sacado", 2355, ui::lvwColumnLeft);
  lvwCheques.AddColumn(-1, "", "Banco", 1575, ui::lvwColumnLeft);
  lvwCheques.AddColumn(-1, "", "Agencia", 780, ui::lvwColumnCenter);
  lvwCheques.AddColumn(-1, "", "Número", 1080, ui::lvwColumnCenter);
  lvwCheques.AddColumn(-1, "", "DT Crédito", 1065, ui::lvwColumnCenter);
  lvwCheques.AddColumn(-1, "", "Valor", 990, ui::lvwColumnRight);
  lvwCheques.AddColumn(-1, "", "Posição", 1965, ui::lvwColumnLeft);
  lvwCheques.AddColumn(-1, "", "Pkey", 0, ui::lvwColumnLeft);
  optAtreladosNF.SetValue(true);
  update_total();
  // Passing required_ to its own setter changes no amount; it writes the caption, so a value given
  // before loading is displayed too.
  SetValor_Requisitado(required_);
}

void frmCheques_Disponiveis::Form_Unload(int&) { titles_.clear(); }

void frmCheques_Disponiveis::SetValor_Requisitado(vb::Currency value) {
  required_ = value;
  panRequisitado.SetCaption(vb::Format(db::Value(value), "Standard"));
}

void frmCheques_Disponiveis::RefreshGrid() {
  ui::BusyPointer busy;
  // The store receives 0 for cheques linked to the titles, 1 for those still to deposit and 2 when
  // neither of those options is set.
  const int option = optAtreladosNF.Value() ? 0 : optCadastrados.Value() ? 1 : 2;
  lvwCheques.ClearItems();
  values_.clear();
  for (const store::ConsoleRow& r : store::available_cheques(option, natureza_, titles_)) {
    ui::ListItem& item = lvwCheques.AddItem(-1, "", r.drawer);
    item.SetSubItems(1, r.bank_desc);
    item.SetSubItems(2, r.agency);
    item.SetSubItems(3, r.number);
    item.SetSubItems(4, vb::Format(db::Value(r.credit_date), "dd/mm/yyyy"));
    item.SetSubItems(kValor, vb::Format(db::Value(r.value), "Standard"));
    item.SetSubItems(6, r.status_text == "***ERRO***" ? "ERRO-DESCONHECIDO!!" : r.status_text);
    item.SetSubItems(kPkey, r.key);
    // Must be added once per item and in the same order, since selected_total() finds the amount
    // by the item's position.
    values_.push_back(finance::engine::cut(r.value, 2));  // as shown
  }
  update_total();
}

// List items count from 1 and values_ from 0. With items 1 and 3 ticked, values_[0] and values_[2]
// are added: 100,00 and 50,00 give 150,00.
vb::Currency frmCheques_Disponiveis::selected_total() const {
  vb::Currency total;
  for (int i = 1; i <= lvwCheques.ItemCount(); ++i) {
    ui::ListItem& item = const_cast<ui::ListView&>(lvwCheques).Item(i);
    if (item.Checked()) total += values_[static_cast<std::size_t>(i - 1)];
  }
  return total;
}

void frmCheques_Disponiveis::update_total() {
  panTotal.SetCaption(vb::Format(db::Value(selected_total()), "Standard"));
}

// Index 0 ticks every cheque and any other index unticks them. The total is refreshed once after
// the loop.
void frmCheques_Disponiveis::cmdMarcar_Click(int index) {
  for (int i = 1; i <= lvwCheques.ItemCount(); ++i) lvwCheques.Item(i).SetChecked(index == 0);
  update_total();
}

void frmCheques_Disponiveis::cmdSelecionar_Click() {
  // Cleared first, so that a refused attempt cannot leave an earlier success standing. selected_
  // is replaced only once both checks pass.
  sucess_ = false;
  std::vector<finance::Cls_Finance_Check_Collection> chosen;
  for (int i = 1; i <= lvwCheques.ItemCount(); ++i)
    if (lvwCheques.Item(i).Checked()) chosen.push_back({lvwCheques.Item(i).SubItems(kPkey), false});
  if (chosen.empty()) {
    ui::MsgBox("Nenhum cheque foi selecionado!", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Only a required amount above zero is enforced, and then to the cent: for 300,00, both 299,99
  // and 300,01 are refused. With zero, any non-empty selection passes.
  if (required_ > vb::Currency() && selected_total() != required_) {
    ui::MsgBox("O valor selecionado não bate com o valor exigido de " +
                   vb::Format(db::Value(required_), "Currency") + " !",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  selected_ = std::move(chosen);
  sucess_ = true;
  Hide();
}

void frmCheques_Disponiveis::cmdCancelar_Click() {
  if (ui::MsgBox("Confirma Saída?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // selected_ keeps whatever an earlier confirmation put there, so the caller has to test Sucess()
  // before using it.
  sucess_ = false;
  Hide();
}
