/*
 * Shares one balance of a product among the listed requisitions and hands the result back to the
 * caller. The caller sets the product and the balance, adds the rows, shows the dialog and then
 * reads assignments(). Adding a row grows the list, pending_ and assigned_ together, so list row
 * n, counted from 1, belongs to entry n - 1 of both vectors. Ticks move quantity between
 * available_ and assigned_, and the dialog itself stores nothing.
 */
#include "purchasing/screens/requisitions/frm_Fiscal_Document_In_Requisition.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace purchasing {

namespace {

std::string standard(vb::Currency value) { return vb::Format(db::Value(value), "Standard"); }

// Columns of the list: number, issue, customer, pending, assigned, key.
constexpr int kPendingColumn = 3;
constexpr int kAssignedColumn = 4;

}  // namespace

frm_Fiscal_Document_In_Requisition::frm_Fiscal_Document_In_Requisition()
    : ui::Form("frm_Fiscal_Document_In_Requisition") {
  SetCaption("Liberação de Requisições");
  lvwRequisicoes.SetView(ui::lvwReport);
  lvwRequisicoes.SetCheckboxes(true);
  lvwRequisicoes.SetFullRowSelect(true);
  lvwRequisicoes.AddColumn(-1, {}, "Requisição", 1300, ui::lvwColumnLeft);
  lvwRequisicoes.AddColumn(-1, {}, "Emissão", 1900, ui::lvwColumnCenter);
  lvwRequisicoes.AddColumn(-1, {}, "Vendedor", 3000, ui::lvwColumnLeft);
  lvwRequisicoes.AddColumn(-1, {}, "Saldo Requisitado", 1600, ui::lvwColumnRight);
  lvwRequisicoes.AddColumn(-1, {}, "Saldo Liberado", 1500, ui::lvwColumnRight);
  // The zero-width column carries the requisition's key out of sight; assignments() reads it back
  // as subitem 5.
  lvwRequisicoes.AddColumn(-1, {}, "requ_pkey", 0, ui::lvwColumnLeft);
  lvwRequisicoes.ItemCheck = [this](ui::ListItem& item) { lvwRequisicoes_ItemCheck(item); };
  cmdLiberar.Click = [this] { cmdLiberar_Click(); };

  ui::Placement form(*this);
  form.row()
      .field(lblProduto, panProduto)
      .row()
      .field(lblSaldo, panSaldo)
      .field(lblDisponivel, panDisponivel)
      .done()
      .wide(lvwRequisicoes)
      .buttons({cmdLiberar});
}

void frm_Fiscal_Document_In_Requisition::Form_Load() { Voq_Proc::CenterForm(*this); }

// Unticking serves callers that look at the rows themselves; assignments() already returns nothing
// while confirmed_ is false.
void frm_Fiscal_Document_In_Requisition::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {
  // Closed without "&Confirmar": the caller finds nothing to release.
  if (!confirmed_)
    for (int i = 1; i <= lvwRequisicoes.ItemCount(); ++i) lvwRequisicoes.Item(i).SetChecked(false);
}

void frm_Fiscal_Document_In_Requisition::set_Prod_Pkey(const std::string& key) {
  const auto product = requisition_store::product_by_key(Session().Connection(), key);
  panProduto.SetCaption(product ? product->description : std::string());
}

// Call it before the user ticks rows: available_ is overwritten without subtracting what assigned_
// already holds.
void frm_Fiscal_Document_In_Requisition::set_Saldo(vb::Currency balance) {
  panSaldo.SetCaption(standard(balance));
  available_ = balance;
  show_available();
}

void frm_Fiscal_Document_In_Requisition::show_available() {
  panDisponivel.SetCaption(standard(available_));
}

void frm_Fiscal_Document_In_Requisition::add_requisition(
    const requisition_store::WaitingRequisition& r) {
  ui::ListItem& item = lvwRequisicoes.AddItem(-1, {}, r.number);
  item.SetSubItems(1, vb::Format(db::Value(r.registered)));
  item.SetSubItems(2, r.customer);
  item.SetSubItems(kPendingColumn, standard(r.pending));
  item.SetSubItems(kAssignedColumn, standard(vb::Currency()));
  item.SetSubItems(5, r.key);
  pending_.push_back(r.pending);
  assigned_.push_back(vb::Currency());
}

// With a balance of 10 and rows pending 6 and 8, ticking both assigns 6 and then the remaining 4,
// and a third tick is refused. Unticking the first row gives back 6, but the second keeps its 4
// until it is ticked again.
void frm_Fiscal_Document_In_Requisition::lvwRequisicoes_ItemCheck(ui::ListItem& item) {
  const std::size_t row = static_cast<std::size_t>(item.Index() - 1);
  // An index of 0 would turn into a huge unsigned number here, so this one test covers both ends
  // of the range.
  if (row >= pending_.size()) return;
  if (item.Checked()) {
    if (available_ <= vb::Currency()) {
      ui::MsgBox("Não há saldo disponível para liberar esta requisição.", ui::vbExclamation,
                 core::kAppTitle);
      // The tick is already set when the event arrives, so a refusal has to take it back.
      item.SetChecked(false);
      return;
    }
    const vb::Currency p = pending_[row];
    assigned_[row] = p > available_ ? available_ : p;
    available_ -= assigned_[row];
  } else {
    // Give back before zeroing, or the quantity would be lost from the balance.
    available_ += assigned_[row];
    assigned_[row] = vb::Currency();
  }
  item.SetSubItems(kAssignedColumn, standard(assigned_[row]));
  show_available();
}

void frm_Fiscal_Document_In_Requisition::cmdLiberar_Click() {
  if (ui::MsgBox("ATENÇÃO: Confirma esta posição nas requsições deste produto?",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // Set before hiding, since both the unload handler and assignments() depend on it.
  confirmed_ = true;
  Hide();
}

std::vector<frm_Fiscal_Document_In_Requisition::Assignment>
frm_Fiscal_Document_In_Requisition::assignments() const {
  std::vector<Assignment> out;
  if (!confirmed_) return out;
  for (std::size_t i = 0; i < assigned_.size(); ++i) {
    const ui::ListItem& item =
        const_cast<ui::ListView&>(lvwRequisicoes).Item(static_cast<int>(i) + 1);
    // List rows count from 1 and the vector from 0. A row without a positive quantity is left out
    // even when ticked.
    if (item.Checked() && assigned_[i] > vb::Currency())
      out.push_back({item.SubItems(5), assigned_[i]});
  }
  return out;
}

}  // namespace purchasing
