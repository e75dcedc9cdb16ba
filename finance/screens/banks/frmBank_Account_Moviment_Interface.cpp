/*
 * Gathers a single bank movement from the user, in cash or by cheque, and leaves it in parameters_
 * for whoever opened the form. Callers can preset the title, the requested amount, the bank and a
 * lock on the value; the option handlers then decide whether the amount can be typed. The
 * requested amount and the lock are kept apart from the text box so that returning to cash can
 * restore them. Launching validates the input, fills the remaining parameters, sets the success
 * flag and hides the form.
 */
#include "finance/screens/banks/frmBank_Account_Moviment_Interface.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/mod_general_trevandolio_text.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment_History.h"
#include "finance/screens/banks/bank_dialog_support.h"
#include "finance/screens/cheques/forms/frmCad_Cheques.h"
#include "finance/screens/cheques/forms/frmCheques_Disponiveis.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::banks {

namespace {}  // namespace

frmBank_Account_Moviment_Interface::frmBank_Account_Moviment_Interface()
    : ui::Form("frmBank_Account_Moviment_Interface"),
      choice_({*this, txtBank_Cod, panBank_Desc, cboAccount, &lblBank_Desc, &lblBank_Code,
               &lblBank_Site, &lblAccount_Number, &txtHistorico_Cod, &cboHistorico}) {
  SetCaption("Movimentação Bancária");
  SetKeyPreview(true);
  txtBank_Cod.SetMaxLength(4);
  txtBank_Cod.SetAlignment(2);
  txtHistorico_Cod.SetMaxLength(3);
  txtHistorico_Cod.SetAlignment(2);
  txtMemo.SetMaxLength(255);
  txtCheques.SetMaxLength(120);
  txtValor.SetMaxLength(20);
  txtValor.SetAlignment(1);
  txtDocu_Numb.SetMaxLength(20);
  txtDocu_Numb.SetAlignment(2);
  chkConciliado.SetValue(1);

  cboHistorico.Click = [this] { cboHistorico_Click(); };
  optCheque.Click = [this] { optCheque_Click(); };
  optDinheiro.Click = [this] { optDinheiro_Click(); };
  chkConciliado.Click = [this] { reconciled_changed(chkConciliado, dtpDate); };
  txtValor.Change = [this] { txtValor_Change(); };
  txtValor.KeyPress = [this](int& KeyAscii) { txtValor_KeyPress(KeyAscii); };
  // Formatting waits until the focus leaves the box, so the text is not rewritten while the user
  // is still typing. Text that is not a number is left alone here.
  txtValor.LostFocus = [this] {
    if (Voq_Proc::IsNumber(db::Value(txtValor.Text())))
      txtValor.SetText(standard(typed_amount(txtValor.Text())));
  };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdDesc_Copy.Click = [this] { cmdDesc_Copy_Click(); };
  cmdLancar.Click = [this] { cmdLancar_Click(); };
  cmdCancelar.Click = [this] {
    sucess_ = false;
    Hide();
  };
  tmrStatus.Tick = [this] { blink(panStatus); };

  ui::Placement form(*this);
  form.row().field("Banco", txtBank_Cod).field(panBank_Desc);
  form.field("Conta Bancária", cboAccount)
      .row()
      .field("Histórico", txtHistorico_Cod)
      .field(cboHistorico);
  form.row().field("", txtMemo).field(cmdDesc_Copy);
  form.field("Obs. de Cheques", txtCheques).wide(fraNatureza).wide(fraCheque);
  ui::Placement natureza(fraNatureza);
  natureza.row().field(optCredito).field(optDebito);
  place_cheque({fraCheque, fraEspecie, chkConciliado, dtpDate, lblSite_Name, fraBanco, lblBank_Code,
                fraAgencia, lblBank_Site, fraConta, lblAccount_Number, fraDocumento, txtDocu_Numb,
                lblBank_Desc, fraValor, txtValor, lblExtenso});
  ui::Placement especie(fraEspecie);
  especie.row().field(optDinheiro).field(optCheque).field(cmdAdd).field(cmdBrowse);
  especie.field(lblCheques);
  form.wide(panStatus).buttons({cmdLancar, cmdCancelar});
  // Set once the options stand in their frames, each frame a group of its own.
  optCredito.SetValue(true);
  optDinheiro.SetValue(true);
}

void frmBank_Account_Moviment_Interface::Form_Load() {
  Voq_Proc::CenterForm(*this);
  lblSite_Name.SetCaption(store_.company_name());
  txtValor.SetText(standard(vb::Currency()));
  dtpDate.SetValue(vb::Now());
  choice_.load_histories();
  // Starts from blank parameters and no cheques, so nothing from before the load can reach the
  // movement.
  parameters_ = BankMovementParameters{};
  has_cheques_ = false;
  if (always_reconciled()) {
    chkConciliado.SetEnabled(false);
    dtpDate.SetEnabled(false);
  }
  // Only the handler of the selected option does anything. For cash it also rewrites the value
  // from requested_ and reapplies the lock, replacing the zero set above.
  optCheque_Click();
  optDinheiro_Click();
}

// The nature must be set to 1 or 2 before this call; otherwise only the key and the copy button
// are updated, and both the cheque warning and the bank preset are skipped. A bank that is already
// confirmed is kept, so the title's settlement bank serves only as a default.
void frmBank_Account_Moviment_Interface::Titulo_Pkey(const std::string& key) {
  titulo_ = key;
  cmdDesc_Copy.SetVisible(!vb::Trim(key).empty());
  if (natureza_ != 1 && natureza_ != 2) return;
  const long cheques = store_.linked_cheques(natureza_, key);
  if (!choice_.bank_confirmed()) {
    const std::string bank = store_.settlement_bank(natureza_, key);
    if (!bank.empty()) Load_Bank_Account(bank, "", false);
  }
  if (cheques >= 1) {
    panStatus.SetCaption(kTitleCheques);
    title_cheques_ = true;
    tmrStatus.SetEnabled(true);
  }
}

// The double is formatted to four decimals and then read by typed_amount, the same parser used for
// the user's text, so preset and typed amounts follow one path. The unformatted value stays in
// requested_ for cmdBrowse_Click and for the return to cash.
void frmBank_Account_Moviment_Interface::Valor_Requisitado(double value) {
  requested_ = value;
  txtValor.SetText(standard(typed_amount(vb::Format(db::Value(value), "0.0000"))));
}

void frmBank_Account_Moviment_Interface::Lock_Value(bool locked) {
  // Remembered as well as applied, because choosing cheques locks the box regardless and
  // optDinheiro_Click needs the caller's setting to restore it.
  lock_value_ = locked;
  txtValor.SetLocked(locked);
}

void frmBank_Account_Moviment_Interface::Load_Bank_Account(const std::string& sBank_Pkey,
                                                           const std::string& sAccount_Code,
                                                           bool bLockBank) {
  choice_.load_bank_account(sBank_Pkey, sAccount_Code, true, bLockBank);
}

// Picking a history replaces the whole memo with text composed from the history key, the nature
// and the title, so anything typed earlier is lost. With no entry selected the memo is left as it
// is.
void frmBank_Account_Moviment_Interface::cboHistorico_Click() {
  if (cboHistorico.ListIndex() < 0) return;
  Cls_FinanceMoviment_History history(Session().Connection());
  history.Natureza(natureza_);
  history.Titulo_Pkey(titulo_);
  history.GetHistorico(choice_.history_key(), "", 0, "", vb::DateTime::from_parts(1900, 1, 1));
  txtMemo.SetText(history.Historico());
}

// The value is closed to typing in this mode; cmdAdd_Click fills it from the registered cheque.
void frmBank_Account_Moviment_Interface::optCheque_Click() {
  if (!optCheque.Value()) return;
  txtValor.SetLocked(true);
  cmdAdd.SetEnabled(true);
  cmdBrowse.SetEnabled(true);
  lblCheques.SetCaption(kNoCheques);
  lblCheques.SetVisible(true);
}

// Undoes what the cheque mode changed. If 150.00 was requested and an added cheque put 200.00 in
// the box, choosing cash brings back 150.00, along with the caller's lock, and drops the chosen
// cheques.
void frmBank_Account_Moviment_Interface::optDinheiro_Click() {
  if (!optDinheiro.Value()) return;
  txtValor.SetText(standard(typed_amount(vb::Format(db::Value(requested_), "0.0000"))));
  txtValor.SetLocked(lock_value_);
  cmdAdd.SetEnabled(false);
  cmdBrowse.SetEnabled(false);
  parameters_.Cheques.clear();
  has_cheques_ = false;
  lblCheques.SetVisible(false);
  if (chkConciliado.Value() != 1) chkConciliado.SetValue(1);
}

void frmBank_Account_Moviment_Interface::txtValor_KeyPress(int& KeyAscii) {
  const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
  // Code 8 is backspace and must pass, or typed digits could not be erased. Both comma and point
  // are let through, and txtValor_Change judges the resulting text as a whole.
  if (!digit && KeyAscii != ',' && KeyAscii != '.' && KeyAscii != 8) KeyAscii = 0;
}

// Keeps the amount in words in step with the box. The key filter works on single characters, so a
// sequence of allowed ones that does not form a number is caught here, and the entire text is
// cleared.
void frmBank_Account_Moviment_Interface::txtValor_Change() {
  if (vb::Trim(txtValor.Text()).empty()) {
    lblExtenso.SetCaption("");
  } else if (!Voq_Proc::IsNumber(db::Value(txtValor.Text()))) {
    txtValor.SetText("");
  } else {
    lblExtenso.SetCaption(in_words(typed_amount(txtValor.Text())));
  }
}

void frmBank_Account_Moviment_Interface::Form_KeyDown(int& KeyCode, int) {
  if (choice_.key_down(KeyCode)) KeyCode = 0;
}

void frmBank_Account_Moviment_Interface::cmdAdd_Click() {
  frmCad_Cheques& f = Forms().renew<frmCad_Cheques>();
  f.SetHideOnSave(true);
  f.ShowModal();
  if (f.Sucess()) {
    // The cheque is read back from the store by the key of the form just closed, and supplies both
    // the document number and the amount. If it is not found, both boxes keep their contents.
    if (const std::optional<BankMovementStore::Cheque> c = store_.cheque(f.CurrentKey())) {
      txtDocu_Numb.SetText(c->number);
      txtValor.SetText(standard(c->value));
    }
  }
  Forms().unload<frmCad_Cheques>();
}

void frmBank_Account_Moviment_Interface::cmdBrowse_Click() {
  frmCheques_Disponiveis& f = Forms().renew<frmCheques_Disponiveis>();
  f.SetValor_Requisitado(vb::Currency::from_double(requested_));
  f.SetNatureza(natureza_);
  f.AddAccount(titulo_);
  f.RefreshGrid();
  f.ShowModal();
  // Cancelling leaves the previous selection in place. The count is refreshed in either case, from
  // the state that was kept.
  if (f.Sucess()) {
    parameters_.Cheques = f.ChequesSelecionados();
    has_cheques_ = true;
  }
  show_cheque_count();
  Forms().unload<frmCheques_Disponiveis>();
}

// has_cheques_ tells whether a selection was confirmed, not how many cheques it holds. Without one
// the note box is not touched; with one its text is replaced by the joined cheque numbers, where a
// cheque the store does not find contributes an empty number.
void frmBank_Account_Moviment_Interface::show_cheque_count() {
  if (!has_cheques_) {
    lblCheques.SetCaption(kNoCheques);
    return;
  }
  lblCheques.SetCaption(std::to_string(parameters_.Cheques.size()) +
                        " Cheque(s) selecionado(s)...");
  txtCheques.SetText(mod_General_Trevandolio::JoinCheckNumbers(
      parameters_.Cheques, [this](const Cls_Finance_Check_Collection& c) {
        const std::optional<BankMovementStore::Cheque> found = store_.cheque(c.Chec_Pkey);
        return found ? found->number : std::string();
      }));
}

void frmBank_Account_Moviment_Interface::cmdDesc_Copy_Click() {
  // Title descriptions are looked up by nature, so without a nature of 1 or 2 the memo stays
  // unchanged.
  if (natureza_ != 1 && natureza_ != 2) return;
  txtMemo.SetText(store_.title_description(natureza_, titulo_));
}

bool frmBank_Account_Moviment_Interface::refuse(const char* message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  return false;
}

// The account's restriction on cash and cheques, against the cheques chosen and those linked
// to the title.

void frmBank_Account_Moviment_Interface::cmdLancar_Click() {
  // The checks below run before the movement's fields are written, and each refusal leaves the
  // dialog open with sucess_ unchanged. The account's period comes last because it needs the
  // account settled further down.
  const vb::DateTime date = dtpDate.Date();
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  period.Atualizar_Periodos();
  if (!period.Eh_Periodo_Permitido(Cls_Trevandolio::kModuloFinanceiro, date)) {
    refuse("A data do movimento está fora do Período Financeiro Permitido.");
    return;
  }
  if (!choice_.bank_confirmed()) {
    refuse("É necessário selecionar um Banco primeiro!");
    return;
  }
  if (cboHistorico.ListCount() > 0 && cboHistorico.ListIndex() < 0) {
    refuse("É necessário selecionar o histórico do movimento primeiro!");
    return;
  }
  if (vb::Trim(txtMemo.Text()).empty()) {
    refuse("É necessário identificar o histórico do movimento primeiro!");
    return;
  }
  const std::string account = choice_.account();
  if (cboAccount.ListIndex() < 0 || account.empty()) {
    refuse("É necessário selecionar uma conta bancária!");
    return;
  }
  const vb::Currency value = typed_amount(txtValor.Text());
  // Zero is refused as well as negative amounts. The message mentions cheques because in that mode
  // the box is locked and the user cannot simply type a value.
  if (value <= vb::Currency()) {
    refuse(
        "Entre com um valor válido! Caso a natureza monetária do movimento seja \"Cheque\", "
        "adicione ou selecione um primeiro.");
    return;
  }
  // The single title is passed as a list of one. Cheques count as chosen only if a selection was
  // confirmed and is not empty.
  if (!restriction_allows(store_, account, natureza_, {titulo_}, title_cheques_,
                          has_cheques_ && !parameters_.Cheques.empty()))
    return;
  if (!period.Eh_Periodo_Permitido_ContaCorrente(account, date)) {
    refuse("A conta bancária está bloqueada neste período, não sendo possível movimentá-la.");
    return;
  }
  parameters_.Conciliado = chkConciliado.Value() == 1;
  parameters_.DataMovimento = date;
  parameters_.Bacc_Fkey = account;
  parameters_.Documento = txtDocu_Numb.Text();
  parameters_.Valor = value;
  // The direction comes from the user's option here, 1 for credit and 2 for debit; it is separate
  // from natureza_, which describes the title.
  parameters_.Natureza = optCredito.Value() ? 1 : 2;
  parameters_.Historico = txtMemo.Text();
  parameters_.MemoCheques = vb::Trim(txtCheques.Text());
  parameters_.Hifn_Pkey = choice_.history_key();
  // The cheques were put into parameters_ by the selection itself, so unlike the fields above they
  // are not assigned here, only emptied when no selection stands.
  if (!has_cheques_) parameters_.Cheques.clear();
  // Set only after the parameters are complete, since hiding ends the modal wait and lets the
  // opener read them.
  sucess_ = true;
  Hide();
}

}  // namespace finance::banks
