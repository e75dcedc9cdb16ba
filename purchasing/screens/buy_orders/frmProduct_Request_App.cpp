/*
 * Collects one approval decision for a list of purchase orders and records it for all of them or
 * for none. The caller queues the orders through Add_Buy_Order, which also keeps a snapshot of
 * each in seen_; the change button then runs Validate_Approval, a confirmation question and
 * VoqSave, in that order. Validation leaves the approver's identity in the approver_ fields, and
 * the save depends on them. Both steps read the orders from the database again, so the snapshot
 * serves only for the version comparison. Both ways of closing hide the form, so the caller can
 * still ask Success() afterwards.
 */
#include "purchasing/screens/buy_orders/frmProduct_Request_App.h"

#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "purchasing/buy_orders/buy_order_approval.h"
#include "purchasing/buy_orders/buy_order_notices.h"
#include "security/rights/Cls_Security.h"
#include "security/secrets/VoqCripto.h"
#include "security/users/user_password.h"

namespace bo = purchasing::buy_orders;

namespace {

// One text answers an empty field, an unknown login and a wrong password alike, so the message
// does not tell which of them it was.
constexpr const char* kRefusedLogin = "Usuário não cadastrado ou senha incorreta.";

db::Connection& conn() { return Session().Connection(); }

std::string currency(vb::Currency value) { return vb::Format(db::Value(value), "Currency"); }

}  // namespace

frmProduct_Request_App::frmProduct_Request_App() : ui::Form("frmProduct_Request_App") {
  SetCaption("Aprovação de Pedidos de Compra");
  // The form has to see keys before its controls do, or Form_KeyPress would not get the Enter
  // typed in a text box.
  SetKeyPreview(true);
  txtSenha.SetPasswordChar("*");
  txtSenha.SetMaxLength(VoqCripto::kMaxPasswordLength);
  txtMemo.SetMultiLine(true);
  txtMemo.SetFontName("Courier New");
  ui::Placement form(*this);
  form.wide(lblLabel)
      .wide(grpPosicao)
      .wide(grpAprovador)
      .field(lblMemo, txtMemo)
      .field(chkLembrete);
  form.buttons({cmdAlterar, cmdFechar});
  ui::Placement(grpPosicao)
      .field(optAprovacao_Aguardando)
      .field(optAprovacao_Sim)
      .field(optAprovacao_Nao);
  ui::Placement(grpAprovador).field(lblUsuario, txtUsuario).field(lblSenha, txtSenha);
  for (ui::OptionButton* option : {&optAprovacao_Aguardando, &optAprovacao_Sim, &optAprovacao_Nao})
    option->Click = [this] { Voq_Proc::SafeSetFocus(&txtUsuario); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmProduct_Request_App::Form_Load() { Voq_Proc::CenterForm(*this); }

// A key whose order cannot be read is queued without a snapshot; validation and save each look it
// up again and pass over it if it is still not found.
void frmProduct_Request_App::Add_Buy_Order(std::string sBuyo_Pkey) {
  if (const auto seen = bo::order_summary(conn(), sBuyo_Pkey)) seen_[sBuyo_Pkey] = *seen;
  // The move must come last, because the line above still uses the key for the lookup and as the
  // map index.
  orders_.push_back(std::move(sBuyo_Pkey));
}

// Enter acts as Tab, except in the remarks, where it has to stay a line break. Setting KeyAscii to
// 0 swallows the key, so the control does not handle it as well.
void frmProduct_Request_App::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn || ActiveControl() == &txtMemo) return;
  KeyAscii = 0;
  focus_next(true);
}

// Validate_Approval takes a value below zero as "nothing chosen", so the three state constants
// must stay non-negative.
int frmProduct_Request_App::position() const {
  if (optAprovacao_Aguardando.Value()) return bo::kAwaitingApproval;
  if (optAprovacao_Sim.Value()) return bo::kApproved;
  if (optAprovacao_Nao.Value()) return bo::kRejected;
  return -1;
}

void frmProduct_Request_App::cmdFechar_Click() {
  success_ = false;
  Hide();
}

// The order matters: the question is asked only for a decision that passed validation. When
// VoqSave returns false the dialog stays open and success_ stays as it was.
void frmProduct_Request_App::cmdAlterar_Click() {
  if (!Validate_Approval()) return;
  const int answer = Voq_Proc::ShowTaskDialog(
      &tskDialog, "Aprovação de Pedidos",
      "Confirma a alteração da aprovação dos pedidos selecionados conforme a especificação "
      "acima?",
      "", Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
      Voq_Proc::kTaskIconInformation, 3);
  if (answer != Voq_Proc::kTaskYes) return;
  if (VoqSave()) {
    success_ = true;
    Hide();
  }
}

// Every problem is collected and shown at once; nothing is recorded while any is found.
bool frmProduct_Request_App::Validate_Approval() {
  Cls_Security security;
  const int chosen = position();
  const std::string login = vb::Trim(txtUsuario.Text());
  const std::string password = vb::Trim(txtSenha.Text());
  std::optional<bo::ApproverUser> user;
  // The checks run in stages: without a position the login is not looked at, and without a
  // matching password no order is examined. The second condition relies on short-circuiting:
  // `user` is assigned by the lookup inside it, and its key is read only once that lookup has
  // found somebody.
  if (chosen < 0) {
    security.AddPendencia("Nenhuma posição foi selecionada.", 2);
  } else if (login.empty() || password.empty() || !(user = bo::find_active_user(conn(), login)) ||
             security::check_user_password(conn(), user->user_key, password,
                                           security::PasswordColumn::Legacy) !=
                 security::PasswordCheck::Match) {
    security.AddPendencia(kRefusedLogin, 2);
  } else {
    // Set as soon as the password matches, even if an order is refused further down; VoqSave reads
    // these fields only after this method has returned true.
    approver_user_ = user->user_key;
    approver_employee_ = user->employee_key;
    approver_name_ = user->name;
    for (const std::string& key : orders_) {
      const auto order = bo::order_summary(conn(), key);
      if (!order) continue;
      // An order already in the chosen state is reported for that alone; the others are tested
      // against the approver's authority for their total. With approval chosen, an approved order
      // gives the first message and a waiting one above his limit gives the second. The authority
      // test also applies when the choice is to reject or to set back to waiting.
      if (order->state == chosen)
        security.AddPendencia(
            "O pedido " + order->number +
                " já se encontra na posição de aprovação: " + bo::approval_label(chosen),
            2);
      else if (!bo::can_approve(conn(), order->total, approver_user_))
        security.AddPendencia("Você não possui autorização para aprovar o pedido " + order->number +
                                  " no valor de " + currency(order->total),
                              2);
    }
  }
  if (security.CountPendencias() == 0) return true;
  std::string event;
  security.VerifyPendencias("", "", "", event);
  return false;
}

// Returns false only when an order changed since it was queued. Orders are handled in the order
// they were added, each with its decision and its notice to the buyer.
bool frmProduct_Request_App::VoqSave() {
  const int chosen = position();
  const std::string memo = vb::Trim(txtMemo.Text());
  const bool reminder = chkLembrete.Value() == 1;
  ui::BusyPointer busy;
  Marn_Generic::TransactionScope tx(conn(), Name() + ".VoqSave()");
  Cls_Buy_Order order;
  for (const std::string& key : orders_) {
    // The order is locked and its version compared with the one the approver was shown.
    const auto summary = bo::order_summary(conn(), key, true);
    if (!summary) continue;
    const auto seen = seen_.find(key);
    if (seen != seen_.end() && !seen->second.same_version(*summary)) {
      // The rollback also undoes the orders handled earlier in the loop: if the third of three has
      // changed, the first two decisions go as well. It comes before the message so that no order
      // stays locked while the user reads it.
      tx.rollback();
      ui::MsgBox("O pedido " + summary->number +
                     " foi alterado depois de aberto para aprovação (total de " +
                     currency(seen->second.total) + " para " + currency(summary->total) +
                     "): nenhuma aprovação foi registrada. Feche esta tela e abra a aprovação "
                     "novamente para decidir sobre o pedido como está agora.",
                 ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      return false;
    }
    // The buyer is told the state stored, which may still await a higher level.
    const int stored = order.Aprovar_Pedido(key, chosen, memo, approver_employee_, approver_user_);
    const std::string label = bo::approval_label(stored);
    std::string text =
        "O Pedido de Compra número " + summary->number + " teve sua posição de aprovação alterada.";
    // This total comes from the locked read, so it is the amount the decision was recorded for.
    text += "\r\nTotal do Pedido no momento da aprovação: " + currency(summary->total);
    text += "\r\nPosição alterada para: " + label;
    text += "\r\nEvento ocorrido em: " + bo::notice_time(conn());
    text += "\r\nAprovador: " + approver_name_;
    if (!memo.empty()) text += "\r\nObservações Do Aprovador: " + memo;
    text += std::string("\r\n\r\n") + bo::kSystemSignature;
    const std::string subject =
        std::string(bo::kNoticePrefix) + "Pedido " + summary->number + " - Aprovação: " + label;
    bo::notify_buyer(conn(), key, subject, text, reminder);
  }
  // The single commit stands after the loop, which is what makes the decisions and notices of the
  // whole list take effect together.
  tx.commit();
  return true;
}
