// Saving the document shown: the checks and the interception before saving collect their
// pending entries in one security object, asked for release once; the business object writes
// the document in its own transaction; what follows the commit (release for invoicing, the
// number shown, the interception after saving) may fail without undoing the save and says so.
#include <memory>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/frmPedVenda_fill.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_guard.h"
#include "security/rights/Cls_Security.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

// New lines are given their keys before the save, so that once it is done the grid names the
// stored lines and the next save updates them instead of inserting them again.
std::vector<std::string> new_line_keys(ui::ReportControl& grid) {
  int count = 0;
  for (int i = 0; i < grid.Records().Count(); ++i)
    if (text(grid.Records().Record(i), item_col::ItemKey).empty()) ++count;
  return oe::new_keys(count);
}

}  // namespace

void frmPedVenda::after_commit(const char* what, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    ui::MsgBox(
        std::string("O documento foi salvo, mas ") + what + " não foi concluído: " + e.what(),
        ui::vbOKOnly | ui::vbExclamation, kTitle);
  }
}

void frmPedVenda::cmdSave_Click() {
  cmdSave.SetEnabled(false);
  Save_Document(true);
  cmdSave.SetEnabled(true);
}

void frmPedVenda::cmdSave_Manter_Click() {
  cmdSave_Manter.SetEnabled(false);
  Save_Document(false);
  cmdSave_Manter.SetEnabled(true);
}

void frmPedVenda::Save_Document(bool hide_after_save) {
  if (bReadOnly) return;
  try {
    ui::BusyPointer busy;
    auto security = std::make_unique<Cls_Security>();
    Validate_Document(security, false);
    installation_checks(*security);
    // An interception that could not run stops the save: the installation's rules were not
    // applied to this document.
    if (!Interceptar_Fluxo_Documento(*security, true)) return;
    if (security->CountPendencias() > 0) {
      const bool budget = lTipoDocumento == 1;
      const std::string memo = std::string(budget ? "ORÇAMENTO: " : "PEDIDO: ") +
                               panCodigo.Caption() + "\r\nCLIENTE: " + perCustomer.Code() + " - " +
                               perCustomer.Description();
      if (!security->VerifyPendencias(memo, panCodigo.Caption(), budget ? "" : sCurrentKey,
                                      sSeev_Pkey, false, ""))
        return;
    } else if (Marn_Generic::GetSetting(std::string(settings_prefix()) + "WARN_BENEF") == "1" &&
               perBeneficiario.Description().empty()) {
      // Asked only when nothing was pending: a released document is not questioned again.
      if (Voq_Proc::ShowTaskDialog(&tskDialog, "Confirmar Beneficiário",
                                   "Você não especificou nenhum beneficiário. Confirma esta "
                                   "posição?",
                                   "", kTitle, "", Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning,
                                   0) != Voq_Proc::kTaskYes)
        return;
    }
    const std::string previous_key = CurrentKey();
    if (!(lTipoDocumento == 1 ? save_budget(previous_key) : save_order(previous_key))) return;
    bSucess = true;
    remember_saved_state();
    cboFilial.SetEnabled(false);
    installation_saved(previous_key.empty(), CurrentKey());
    Interceptar_Fluxo_Documento(*security, false);
  } catch (const std::exception& e) {
    ui::MsgBox("O documento não foi salvo.\r\n\r\n" + std::string(e.what()),
               ui::vbOKOnly | ui::vbCritical, kTitle);
    return;
  }
  if (hide_after_save) {
    closed_by_save_ = true;  // whoever opened the window tells the number the save took
    Hide();
  } else
    ui::MsgBox("Documento salvo com sucesso.", ui::vbOKOnly | ui::vbInformation, kTitle);
}

// The stored lines edited in the grid: the save rewrites their texts, which it otherwise
// leaves as stored.
void frmPedVenda::mark_edited_lines(Cls_Sell_Order& order) const {
  for (const auto& item : order.Items())
    if (!item->Pkey.empty() && edited_lines_.count(vb::Trim(item->Pkey)) > 0)
      item->Texts_Edited = true;
}

bool frmPedVenda::save_order(const std::string& previous_key) {
  const std::vector<std::string> keys = new_line_keys(rptItens);
  Cls_Sell_Order order;
  fill_order(*this, order, previous_key, keys);
  mark_edited_lines(order);
  installation_fill(order);
  order.Edit_Stamp = edit_stamp_;
  if (!order.Save()) return false;
  edit_stamp_ = order.Edit_Stamp;
  edited_lines_.clear();
  size_t next = 0;
  const ui::ReportRows& rows = rptItens.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    ui::ReportRecord* r = rows.Row(i).Record();
    if (r != nullptr && text(*r, item_col::ItemKey).empty() && next < keys.size())
      set_cell(*r, item_col::ItemKey, keys[next++]);
  }
  after_save(previous_key, order.Pkey);
  return true;
}

bool frmPedVenda::save_budget(const std::string& previous_key) {
  const std::vector<std::string> keys = new_line_keys(rptItens);
  oe::BudgetDocument budget;
  fill_budget(*this, budget, previous_key, keys);
  installation_fill(budget);
  budget.removed_compositions = pending_composition_removals_;
  if (revision_request_ != nullptr) budget.Regi_Date = Marn_Generic::GetServerDate();
  budget.Edit_Stamp = edit_stamp_;
  if (!budget.Save({}, revision_request_)) return false;
  edit_stamp_ = budget.Edit_Stamp;
  if (revision_request_ != nullptr)
    Cls_Sell_Order().CopyStep(1, previous_key, 1, revision_request_->Pkey_Revised);
  pending_composition_removals_.clear();
  size_t line = 0;
  const ui::ReportRows& rows = rptItens.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    ui::ReportRecord* r = rows.Row(i).Record();
    if (r != nullptr && line < budget.lines.size())
      set_cell(*r, item_col::ItemKey, budget.lines[line++].Pkey);
  }
  after_save(previous_key, budget.Pkey);
  return true;
}

void frmPedVenda::after_save(const std::string& previous_key, const std::string& saved_key) {
  SetCurrentKey(saved_key);
  // The number shown is the one the save took under the branch's lock.
  txtCodigo.SetText(oe::stored_number(lTipoDocumento, saved_key));
  panCodigo.SetCaption(txtCodigo.Text());
  after_commit("a liberação dos empenhos das ordens de serviço",
               [&] { release_service_order_reservations(); });
  if (lTipoDocumento != 2) return;
  const bool release_new =
      previous_key.empty() && Marn_Generic::GetSetting("ERP_PV_AUTO_LIB_FAT") == "1";
  if (release_new || Marn_Generic::GetSetting("SELLER_AUTO_LIB_FAT") == "1")
    after_commit("a liberação para faturamento", [&] { auto_release(saved_key); });
  if (!pending_composition_removals_.empty()) {
    after_commit("a remoção das composições provisórias", [&] {
      for (const std::string& c : pending_composition_removals_)
        oe::delete_provisional_composition(c, "frmPedVenda.RemoveProduto()");
      pending_composition_removals_.clear();
    });
  }
  if (!colOS_Vinculadas.empty())
    after_commit("o vínculo das ordens de serviço",
                 [&] { oe::link_service_orders(colOS_Vinculadas, saved_key); });
}

// Releases what is still open of each line for invoicing, under the same switch and
// authorisation as a release by hand; a line already invoiced in part is released only for
// the rest.
void frmPedVenda::auto_release(const std::string& order_key) {
  if (Marn_Generic::GetSetting("ERP_FAT_BLOCK_LIB_STD") == "1") return;
  const OrderIdentity o = order_identity(order_key);
  if (!guarded_operation_allowed({"RELEASE_VIVI_VALIDATE",
                                  "Para liberar o pedido de venda para faturamento é necessário "
                                  "autenticar o usuário.",
                                  "PERMITE LIBERAR PEDIDO",
                                  "Solicitação de Liberação de Pedido de Venda para Faturamento"
                                  "\r\nPedido: " +
                                      o.number + "\r\nCliente (Fantasia): " + o.alias,
                                  /*not_check_skill=*/true},
                                 o, order_key))
    return;
  for (const oe::OpenLine& l : oe::open_lines(order_key)) oe::release_line(l.key, l.open);
}

}  // namespace sales

namespace sales {

// The export state of the order as loaded; a budget has none.
void frmPedVenda::show_sync_state() {
  const bool order = lTipoDocumento == 2 && !CurrentKey().empty();
  lblSync.SetVisible(order);
  panExpo_Date.SetVisible(order);
  cmdSync.SetVisible(order);
  if (!order) return;
  const order_entry::SyncState& s = loaded_sync_;
  if (s.exported) {
    panExpo_Date.SetCaption(vb::Format(*s.exported, "dd/MM/yyyy hh:mm"));
  } else if (s.marked) {
    panExpo_Date.SetCaption("Marcado mas Não Sincronizado");
    cmdSync.SetVisible(false);
  } else {
    panExpo_Date.SetCaption("Não Sincronizado");
  }
}

// The mark has a column of its own: the batch tag of the order (vivi_selected_tag) stays what
// the save and the release for invoicing make of it.
void frmPedVenda::cmdSync_Click() {
  if (CurrentKey().empty()) {
    lblSync.SetVisible(false);
    panExpo_Date.SetVisible(false);
    cmdSync.SetVisible(false);
    ui::MsgBox(
        "Para habilitar o pedido para sincronismo é necessário que o mesmo esteja salvo "
        "primeiro.",
        ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  if (ui::MsgBox("Confirma marcação do pedido para sincronismo entre banco de dados?\r\n\r\n"
                 "ATENÇÃO: O sincronismo só ira ocorrer caso esteja habilitado e configurado "
                 "neste banco de dados.",
                 ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
    return;
  try {
    order_entry::mark_for_sync(CurrentKey());
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, "frmPedVenda.cmdSync_Click()");
    return;
  }
  panExpo_Date.SetCaption("Marcado mas Não Sincronizado");
  cmdSync.SetVisible(false);
  ui::MsgBox(
      "O pedido foi marcado para sincronismo. Execute o processo de sincronismo para que o "
      "mesmo seja copiado aos demais bancos de dados presentes.",
      ui::vbOKOnly | ui::vbInformation, kTitle);
}

}  // namespace sales
