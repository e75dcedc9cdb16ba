// The credit-grant forms: loading, taking the title, the history text, and the posting (checks,
// then one transaction: the company-account movement, the title's settlement or reversal
// movement, the title's adjustments, the credit-account movement and the credit movement, both
// title movements under one batch number).
#include "finance/screens/settlement_desk/credit_grant_form.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "finance/settlement_desk/credit_grant_store.h"
#include "finance/settlement_desk/settlement_desk_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::settlement {

namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Carries the message for a posting that has to be abandoned. It does not derive from
// std::exception, so post can tell it from a database error and show its text directly.
struct Failed {
  std::string message;
};

constexpr const char* kMovementFailed = "Ocorreu uma falha ao tentar lançar o movimento.";

}  // namespace

// The operator's input as accepted by checks_pass. post works from this copy, so the amounts and
// texts it writes are those that were confirmed.
struct CreditGrantForm::Posting {
  vb::Currency value;
  std::string account, history, hifn, document;
  vb::DateTime date;
};

// reversal_ is fixed for the life of the form and selects texts, limit, movement types and
// directions. It is initialised before the body runs, which lay_out relies on when it decides
// whether to place the pending value.
CreditGrantForm::CreditGrantForm(std::string name, bool reversal)
    : ui::Form(std::move(name)), reversal_(reversal) {
  SetCaption("Concessão de Crédito");
  lblTitulo.SetCaption(reversal ? "Movimento de Baixa por Concessão de Crédito - Estorno"
                                : "Movimento de Baixa por Concessão de Crédito");
  lblTitulo.SetFontBold(true);
  panValorPendente.SetAlignment(ui::vbRightJustify);
  panValorPendente.SetVisible(reversal);
  txtValor.SetMaxLength(16);
  txtValor.SetAlignment(ui::vbRightJustify);
  txtHistorico.SetMaxLength(100);
  cboHistorico.Click = [this] { cboHistorico_Click(); };
  cmdBaixar.Click = [this] { cmdBaixar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  lay_out();
}

void CreditGrantForm::lay_out() {
  ui::Placement form(*this);
  form.wide(lblTitulo)
      .row()
      .field("Natureza:", lblNatureza)
      .field("Sacado:", lblSacado_Cedente)
      .row()
      .field("Documento:", lblDocumento)
      .field("Vencimento:", lblVencimento)
      .done();
  if (reversal_) form.field("Valor Pendente:", panValorPendente);
  form.row()
      .field("Data do Movimento:", dtpData_Baixa)
      .field(reversal_ ? "Valor Estornado:" : "Valor Movimentado:", txtValor)
      .done()
      .field(reversal_ ? "Conta de Destino:" : "Conta de Origem:", cboBank_Account)
      .field("Histórico da Baixa no Extrato Bancário:", cboHistorico)
      .field(txtHistorico)
      .buttons({cmdBaixar, cmdFechar});
}

// Must be called before AddAccount, which uses the nature to find the title and to decide which
// party key to fill. The nature is stored before Load so that it is already set while Form_Load
// runs. Any value other than 1 is shown as receivable.
void CreditGrantForm::Natureza(long natureza) {
  m_Natureza = natureza;
  if (!loaded_) Load();
  lblNatureza.SetCaption(natureza == 1 ? "A Pagar" : "A Receber");
}

void CreditGrantForm::Form_Load() {
  // Set here so that a further call to Natureza changes the caption without loading the form
  // again.
  loaded_ = true;
  Voq_Proc::CenterForm(*this);
  dtpData_Baixa.SetValue(Marn_Generic::GetServerDate());
  Carregar_Contas_Bancarias();
  const GrantTypes types = grant_types();
  if (reversal_) {
    m_Mofi_Baixa = types.reversal;
    m_Mofi_Credito = types.credit_reversal;
  } else {
    // The plain settlement type of a grant comes from a system setting, while the other three
    // types come from grant_types.
    m_Mofi_Baixa = Marn_Generic::GetSetting("FINA_MOFI_BAIXA_BANCO");
    m_Mofi_Credito = types.credit;
  }
  // Without a credit type the movement on the credit account side would have no type, so posting
  // is blocked. The form still opens and can be closed.
  if (m_Mofi_Credito.empty()) {
    warn(reversal_ ? "Para utilizar esse recurso é necessário que um movimento de estorno de "
                     "concessão de crédito esteja configurado no sistema."
                   : "Para utilizar esse recurso é necessário que um movimento de concessão de "
                     "crédito esteja configurado no sistema.");
    cmdBaixar.SetEnabled(false);
  }
  for (const std::string& h : load_setup().histories) cboHistorico.AddItem(h);
}

void CreditGrantForm::Carregar_Contas_Bancarias() {
  cboBank_Account.Clear();
  for (const std::string& entry : grant_accounts()) cboBank_Account.AddItem(entry);
  if (cboBank_Account.ListCount() > 0) cboBank_Account.SetListIndex(0);
}

// Fills one party key only: m_Dist_Pkey for a payable, m_Cust_Pkey for a receivable. That filled
// key is also what makes later calls return at once, so the first title stays.
void CreditGrantForm::AddAccount(const std::string& key) {
  if (!m_Dist_Pkey.empty() || !m_Cust_Pkey.empty()) return;  // the form holds one title
  const GrantTitle t = grant_title(static_cast<int>(m_Natureza), key);
  m_Titulo_Pkey = key;
  (m_Natureza == 1 ? m_Dist_Pkey : m_Cust_Pkey) = t.party;
  m_Valor_Liquido = t.net;
  txtValor.SetText(vb::Format(db::Value(m_Valor_Liquido), "Standard"));
  lblSacado_Cedente.SetCaption(t.alias);
  lblDocumento.SetCaption(t.document);
  lblVencimento.SetCaption(t.due_date);
  if (reversal_) {
    m_Credito_Pendente = pending_credit(static_cast<int>(m_Natureza), key);
    panValorPendente.SetCaption(vb::Format(db::Value(m_Credito_Pendente), "Currency"));
  }
}

// Choosing an entry replaces whatever was typed in the history text. The operator can edit the
// result afterwards, and checks_pass takes the edited text.
void CreditGrantForm::cboHistorico_Click() {
  if (cboHistorico.ListIndex() < 0) return;
  txtHistorico.SetText(standard_history(static_cast<int>(m_Natureza), m_Titulo_Pkey,
                                        cboHistorico.List(cboHistorico.ListIndex())));
}

// Validates the input and asks for confirmation last, so the question appears only for input that
// could be posted. On false the posting may be partly filled and must not be used.
bool CreditGrantForm::checks_pass(Posting& p) {
  if (cboBank_Account.ListIndex() < 0) {
    warn("Informe a conta de origem.");
    return false;
  }
  p.history = vb::Trim(txtHistorico.Text());
  if (cboHistorico.ListIndex() < 0 || p.history.empty()) {
    warn("Informe o histórico que identifica a operação no extrato bancário.");
    return false;
  }
  // Two decimals, the further ones cut.
  p.value = engine::cut(vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(txtValor.Text()), 4))
                            .value_or(vb::Currency()),
                        2);
  // Text that does not parse counts as zero and is refused here, as is an amount that vanishes
  // when cut: 0.009 becomes 0.00, while 10.559 goes on as 10.55.
  if (p.value <= vb::Currency()) {
    warn("O valor informado é inválido.");
    return false;
  }
  // The limit itself is allowed, so the whole amount can be moved at once. This compares with the
  // values read when the title was taken; post repeats the check with current ones.
  if (p.value > (reversal_ ? m_Credito_Pendente : m_Valor_Liquido)) {
    warn(reversal_ ? "O valor informado não pode ser superior ao valor de crédito pendente."
                   : "O valor informado não pode ser superior ao valor líquido do título.");
    return false;
  }
  if (ui::MsgBox(reversal_ ? "Confirma o estorno de concessão de crédito?"
                           : "Confirma a concessão de crédito?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return false;
  // The account key is taken from the last 15 characters of the list entry, so the entries from
  // grant_accounts must end with it.
  p.account = vb::Trim(vb::Right(cboBank_Account.List(cboBank_Account.ListIndex()), 15));
  p.hifn = history_key(cboHistorico.List(cboHistorico.ListIndex()));
  // An empty date field falls back to the server's date, not the workstation's.
  p.date = dtpData_Baixa.Value().value_or(Marn_Generic::GetServerDate());
  return true;
}

// A refused check or failed posting leaves the form open with its input. On success the form is
// hidden and not unloaded, so its opener can still read Sucess.
void CreditGrantForm::cmdBaixar_Click() {
  Posting p;
  if (!checks_pass(p) || !post(p)) return;
  Sucess = true;
  Hide();
}

// Posts everything or nothing: each failing step throws, and true is returned only after the
// commit.
bool CreditGrantForm::post(const Posting& p) {
  const std::string source = Name() + ".cmdBaixar_Click()";
  const int nature = static_cast<int>(m_Natureza);
  Marn_Generic::BusyWork busy("Aguarde...");
  Marn_Generic::TransactionScope tx(source);
  try {
    // Read again under the title's lock: another workstation may have settled the title, or
    // reversed its credit, since the form took it.
    const vb::Currency limit = reversal_ ? locked_pending_credit(nature, m_Titulo_Pkey)
                                         : locked_net_value(nature, m_Titulo_Pkey);
    // If the form showed 100.00 and another workstation has since settled 60.00, the locked read
    // gives 40.00 and a value of 50.00 is refused here although it passed checks_pass.
    if (p.value > limit)
      throw Failed{reversal_
                       ? "O valor informado não pode ser superior ao valor de crédito pendente."
                       : "O valor informado não pode ser superior ao valor líquido do título."};
    Cls_FinanceMoviment fm;
    const std::string document = title_document(nature, m_Titulo_Pkey);
    // The company account pays a payable's grant and receives a receivable's; a reversal
    // turns both directions.
    const bool debit_company = (nature == 1) != reversal_;
    // Posts one bank movement, already marked as reconciled, and returns its key, which the
    // matching title movement needs. A failure throws, so no later step runs with an empty key.
    auto bank = [&](const std::string& account, int bank_nature, const std::string& hifn) {
      BankMovement b;
      b.bConciliado = true;
      b.sDataBase = p.date;
      b.sBacc_Fkey = account;
      b.sDocumento = document;
      b.cValor = p.value;
      b.Natureza = bank_nature;
      b.sHistorico = p.history;
      b.sHifn_Pkey = hifn;
      std::string key;
      if (!fm.Add_Bank_Moviment(b, key)) throw Failed{kMovementFailed};
      return key;
    };
    // Posts one movement on the title, linked to the bank movement whose key it receives. The
    // caller supplies the failure text because the two uses report different types.
    auto title = [&](const std::string& type, const std::string& memo, const std::string& bank_key,
                     long lote, const std::string& failure) {
      TitleMovement m;
      m.MovimentType = nature;
      m.FinanceCode = type;
      m.AccountPkey = m_Titulo_Pkey;
      m.BankMovimentPkey = bank_key;
      m.Value = p.value;
      m.Memo = memo;
      m.DateOperation = p.date;
      m.lLote = lote;
      if (!fm.Add_Account_Moviment(m, false)) throw Failed{failure};
    };
    // The nature here is always the opposite of the one given to the credit account below, for the
    // same value. A payable's grant uses 2 here and 1 there, a receivable's grant 1 and 2, and a
    // reversal swaps each pair.
    const std::string company = bank(p.account, debit_company ? 2 : 1, p.hifn);
    // One batch number, reserved under the numbering lock, ties both title movements.
    const long lote = fm.GetNext_Lote();
    title(m_Mofi_Baixa,
          reversal_ ? "ESTORNO DE CONCESSÃO DE CRÉDITO" : "BAIXA POR CONCESSÃO DE CRÉDITO", company,
          lote, "Não foi possível realizar a baixa com movimento: " + m_Mofi_Baixa);
    // The last argument is true for a grant and false for a reversal, which tells the store in
    // which direction to adjust the title.
    lower_title(nature, m_Titulo_Pkey, p.value, !reversal_);
    // Both party keys are passed without testing the nature, since AddAccount has filled only the
    // one that applies.
    const std::string credit_account = fm.Abrir_Conta_Credito(m_Cust_Pkey, m_Dist_Pkey);
    // The history key chosen by the operator identifies the operation on the company's bank
    // statement, so the credit account's movement gets none; it still carries the history text.
    const std::string credit = bank(credit_account, debit_company ? 1 : 2, "");
    title(m_Mofi_Credito, p.history, credit, lote,
          "Não foi possível realizar a baixa com movimento: CONCESSÃO DE CRÉDITO");
    tx.commit();
    return true;
  } catch (const Failed& f) {
    // The rollback comes before the message, so the title's lock is not held while the operator
    // reads it. The busy state also ends first.
    tx.rollback();
    busy.end();
    warn(f.message);
    return false;
  } catch (const std::exception&) {
    // A database error: undone whole and shown; the form stays open to try again.
    if (tx.active()) tx.rollback();
    busy.end();
    Marn_Generic::ReportFailedWork(source);
    return false;
  }
}

// Resets the flag explicitly, because the same instance may have posted successfully before.
void CreditGrantForm::cmdFechar_Click() {
  Sucess = false;
  Hide();
}

}  // namespace finance::settlement

frmFinance_Baixa_Credito::frmFinance_Baixa_Credito()
    : CreditGrantForm("frmFinance_Baixa_Credito", false) {}

frmFinance_Baixa_Credito_Estorno::frmFinance_Baixa_Credito_Estorno()
    : CreditGrantForm("frmFinance_Baixa_Credito_Estorno", true) {}
