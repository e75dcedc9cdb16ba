/*
 * Shows a stored movement, takes a destination account and posts the movement again there. VoqLoad
 * has to run first: it fills the origin panels and keeps the record in movement_, without which
 * the transfer button does nothing. The click handler makes its checks on that record and asks for
 * confirmation; move() then reads the row again and does all the writing in one transaction. Both
 * ways out only hide the form, so the caller can still read the outcome from sucess_.
 */
#include "finance/screens/banks/frmBank_Account_Transfer.h"

#include <utility>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::banks {

namespace {
constexpr const char* kSource = "frmBank_Account_Transfer.cmdTransferir_Click()";

void warn(const char* message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
}  // namespace

// choice_ is handed controls of this form, which the header declares before it; keep that order,
// so that they are constructed first.
frmBank_Account_Transfer::frmBank_Account_Transfer()
    : ui::Form("frmBank_Account_Transfer"),
      choice_({*this, txtBank_Cod, panBank_Desc, cboAccount}) {
  SetCaption("Transferência de Movimento entre Contas");
  SetKeyPreview(true);
  txtBank_Cod.SetMaxLength(4);
  cmdTransferir.Click = [this] { cmdTransferir_Click(); };
  cmdCancelar.Click = [this] {
    sucess_ = false;
    Hide();
  };
  ui::Placement form(*this);
  form.wide(fraOrigem).wide(fraDestino).buttons({cmdTransferir, cmdCancelar});
  ui::Placement(fraOrigem)
      .row()
      .field("Banco", panMovi_Bank_Code)
      .field(panMovi_Bank_Desc)
      .done()
      .field("Conta Corrente", panMovi_Bank_Account)
      .field("Descrição", panMovi_Desc)
      .field("Valor", panMovi_Bank_Valu);
  ui::Placement(fraDestino)
      .row()
      .field("Banco", txtBank_Cod)
      .field(panBank_Desc)
      .done()
      .field("Conta", cboAccount);
}

void frmBank_Account_Transfer::Form_Load() { Voq_Proc::CenterForm(*this); }

bool frmBank_Account_Transfer::VoqLoad(const std::string& key) {
  std::optional<StoredMovement> m = store_.load(key);
  // A key that finds nothing leaves the panels and movement_ as they were.
  if (!m) return false;
  panMovi_Bank_Code.SetCaption(m->bank_code);
  panMovi_Bank_Desc.SetCaption(m->bank_desc);
  panMovi_Bank_Account.SetCaption(m->account_code);
  panMovi_Desc.SetCaption(m->history);
  panMovi_Bank_Valu.SetCaption(vb::Format(db::Value(m->value), "Currency"));
  movement_ = std::move(m);
  return true;
}

// A key that choice_ has handled is zeroed so the focused control does not act on it too.
void frmBank_Account_Transfer::Form_KeyDown(int& KeyCode, int) {
  if (choice_.key_down(KeyCode)) KeyCode = 0;
}

void frmBank_Account_Transfer::cmdTransferir_Click() {
  if (!movement_) return;
  const std::string destination = choice_.account();
  if (destination.empty()) {
    warn("É necessário especificar uma conta de destino primeiro.");
    return;
  }
  if (vb::UCase(destination) == vb::UCase(movement_->account)) {
    warn("A conta de destino deve ser diferente da conta de origem.");
    return;
  }
  // Neither account may be closed for the movement's day.
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  // as_const gives both pointers the same type, const std::string*, which the braced list needs to
  // be deduced.
  for (const std::string* account : {&std::as_const(movement_->account), &destination}) {
    if (!period.Eh_Periodo_Permitido_ContaCorrente(*account, movement_->reference)) {
      warn("A conta bancária está bloqueada neste período, não sendo possível movimentá-la.");
      return;
    }
  }
  if (ui::MsgBox("Confirma transferência do movimento?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  if (move(destination)) {
    sucess_ = true;
    Hide();
  }
}

bool frmBank_Account_Transfer::move(const std::string& destination) {
  Marn_Generic::TransactionScope tx(kSource);
  try {
    // Read again under the row's lock: another workstation may have moved or deleted it.
    const std::optional<StoredMovement> m = store_.load(movement_->key, true);
    if (!m) {
      // Rolled back before the message, so the transaction does not stay open while the user reads
      // it.
      tx.rollback();
      warn("O movimento não existe mais na conta de origem: ele foi transferido ou excluído.");
      return false;
    }
    BankMovement b;
    b.bConciliado = m->reconciled;
    b.sDataBase = m->reference.date_part();
    b.sBacc_Fkey = destination;
    b.sDocumento = m->document;
    // The stored value is signed, the posted one is not: -150.00 becomes Natureza 2 with cValor
    // 150.00, while 150.00 or zero gives Natureza 1.
    b.Natureza = m->value < vb::Currency() ? 2 : 1;
    b.cValor = m->value < vb::Currency() ? -m->value : m->value;
    b.sHistorico = m->history;
    // The movement keeps what it belongs to: its transfer, the movement it reverses, its
    // history template and payment type.
    b.sChave_Transferencia = m->transfer_key;
    b.sBamo_Original_Estornado_Pkey = m->reversed_key;
    b.sHifn_Pkey = m->history_key;
    b.sAcpa_Pkey = m->payment_type;
    // Both balances are recomputed below, once the old row is gone; doing it here would still
    // count the movement in its old account.
    b.bRecalcular_Saldo = false;
    Cls_FinanceMoviment fm;
    std::string new_key;
    if (!fm.Add_Bank_Moviment(b, new_key) || new_key.empty())
      throw std::runtime_error("movimento não gerado");
    // The new row must exist by now, because links to the old key are pointed at new_key before
    // the old row goes.
    store_.relink_and_delete(m->key, new_key);
    const vb::DateTime from = vb::DateAdd("d", -1, m->reference.date_part());
    if (!fm.RecalculaSaldo(m->account, from) || !fm.RecalculaSaldo(destination, from))
      throw std::runtime_error("saldos não recalculados");
    tx.commit();
    return true;
  } catch (...) {
    // Undoes the new posting, the relinking and the deletion together; sucess_ stays unset and the
    // form stays open.
    tx.rollback();
    Marn_Generic::HandleError(false, false, kSource);
    warn("Ocorreram erros durante tentativa de transferir o movimento.");
    return false;
  }
}

}  // namespace finance::banks
