// The desk's posting (cmdBaixar): the checks before anything is written, then one transaction
// that groups several titles, registers and links the cheques, writes the adjustments, one
// bank movement and one title movement per paying account, the credit used or granted and the
// card instalments, and commits. A refusal or failure leaves the database and the desk as they
// were.
#include <fmt/format.h>

#include <optional>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/cheques/Cls_Checks.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/settlement_desk/frmFinance_Baixa.h"
#include "finance/settlement_desk/settlement_desk_store.h"
#include "platform/db/error.h"
#include "platform/db/unit_of_work.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace store = finance::settlement;

namespace {

// Names the operation both for the transaction scope and for the report of a database failure.
constexpr const char* kSource = "frmFinance_Baixa.cmdBaixar_Click()";
constexpr const char* kBankMemo = "BAIXA AVANÇADA DE TÍTULO: BAIXA COM MOVTO BANCÁRIO";
constexpr const char* kMovementFailed = "Ocorreu uma falha ao tentar lançar o movimento.";

void warn(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}

// A posting step that failed: the whole posting is undone, then the text is shown.
struct Failed {
  std::string message;
};

// Puts the user's note before the fixed text. With what "JUROS", the note " acordo " gives "acordo
// - BAIXA AVANÇADA DE TÍTULO: JUROS"; a blank note gives the fixed text alone.
std::string memo(const std::string& observation, const char* what) {
  const std::string obs = vb::Trim(observation);
  const std::string base = std::string("BAIXA AVANÇADA DE TÍTULO: ") + what;
  return obs.empty() ? base : obs + " - " + base;
}

}  // namespace

// The working figures of one click on the settle button. amounts_pass and checks_pass fill them
// from the screen, and post and its helpers read them instead of the controls. Only document and
// fm are touched again while posting.
struct frmFinance_Baixa::Posting {
  vb::DateTime date;
  vb::Currency juros, multa, desconto, credito, sem_banco, outros, cartao;
  // One amount per bank slot, with the same index as txtBanco, lblLabel_Banco and m_Cheques_Banco.
  std::array<vb::Currency, kSlots> banco;
  // Copied from the totals panels, not computed here: what is still open, what was paid and the
  // credit to be granted.
  vb::Currency pending, paid, granted;
  std::string history, hifn;
  int nature = 0;
  // Document text of the bank movements when several titles are settled together; with a single
  // title, post replaces it by that title's own document.
  std::string document = "BAIXA";
  finance::Cls_FinanceMoviment fm;
};

// Reads every typed amount, then the totals already held in the panels' tags. Returns false after
// showing one message, and in that case the three totals in p are not filled.
bool frmFinance_Baixa::amounts_pass(Posting& p) {
  try {
    p.juros = amount(txtJuros.Text());
    p.multa = amount(txtMulta.Text());
    p.desconto = amount(txtDesconto.Text());
    p.credito = amount(txtCredito.Text());
    p.sem_banco = amount(txtBaixa_Sem_Banco.Text());
    p.outros = amount(txtBanco_Outros.Text());
    p.cartao = amount(txtCartao.Text());
    for (int i = 0; i < kSlots; ++i) p.banco[i] = amount(txtBanco[i]->Text());
  } catch (const vb::RuntimeError& error) {
    // Only an overflow becomes a message to the user; any other conversion error is passed on to
    // the caller.
    if (error.number() != vb::kOverflow) throw;
    totals_overflow_ = true;
  }
  // The flag is a member and may already be set before this call, so amounts that each convert
  // well are still refused when their totals overflowed.
  if (totals_overflow_) {
    warn(kTooLarge);
    return false;
  }
  // Interest and fines add to what is settled, a discount takes from it: none is negative,
  // nor any amount paid.
  const std::pair<vb::Currency, const char*> signed_amounts[] = {
      {p.juros, "dos juros"},
      {p.multa, "da multa"},
      {p.desconto, "do desconto"},
      {p.credito, "do crédito utilizado"},
      {p.sem_banco, "da baixa sem movimento bancário"},
      {p.outros, "de outros bancos"},
      {p.cartao, "do cartão"}};
  bool negative_bank = false;
  // The bank slots are folded into one flag because they share a single message, while the other
  // amounts are named one by one.
  for (const vb::Currency& v : p.banco) negative_bank = negative_bank || v < vb::Currency();
  for (const auto& [value, what] : signed_amounts) {
    if (value < vb::Currency()) {
      warn(std::string("O valor ") + what + " não pode ser negativo.");
      return false;
    }
  }
  if (negative_bank) {
    warn("O valor baixado em conta bancária não pode ser negativo.");
    return false;
  }
  p.pending = amount(panTotal_Pendente.Tag());
  p.paid = amount(panTotal_Pago.Tag());
  p.granted = amount(panCredito_Concedido.Tag());
  return true;
}

// Runs the refusals in order and stops at the first one, filling p on the way. It writes nothing
// to the database, so a false result only leaves the desk open for correction.
bool frmFinance_Baixa::checks_pass(Posting& p) {
  p.nature = static_cast<int>(m_Natureza);
  // An empty date picker means the server's date, not the workstation's. This one date is used for
  // the period checks and for every movement of the posting.
  p.date = dtpData_Baixa.Value().value_or(Marn_Generic::GetServerDate());
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  period.Atualizar_Periodos();
  if (!period.Eh_Periodo_Permitido(Cls_Trevandolio::kModuloFinanceiro, p.date)) {
    warn("A data da baixa está fora do Período Financeiro Permitido.");
    return false;
  }
  if (!amounts_pass(p)) return false;
  const vb::Currency zero;
  // The discount is measured against the net open value: with 100.00 open, a discount of 100.00
  // passes and 100.01 is refused.
  if (p.desconto > amount(panTotal_Liquido.Tag())) {
    warn("O desconto não pode superar o valor em aberto do título.");
    return false;
  }
  // Both conditions are needed: with nothing pending, a posting without any payment is still
  // accepted.
  if (p.pending > zero && p.paid <= zero) {
    warn("Nenhum valor foi lançado para baixa.");
    return false;
  }
  // A card amount is paid only through its instalment titles: without the card's details
  // nothing would be posted for it while the totals count it as paid.
  if (p.cartao > zero && !m_Pagamento_Cartao) {
    warn(
        "Informe os dados do cartão (botão \"Dados do Cartão\") para o valor recebido em "
        "cartão antes de efetuar a baixa.");
    return false;
  }
  // With something still pending and something paid, the settlement is partial and needs a yes;
  // any other answer returns to the desk without a further message.
  if (p.pending > zero && vb::MsgBox("Existe valor pendente a ser lançado. Confirma baixa parcial?",
                                     vb::vbYesNo | vb::vbQuestion, core::kAppTitle) != vb::vbYes)
    return false;
  // An early answer from the balance the desk holds. It takes no lock, so post compares the amount
  // again with the balance read under the lock.
  if (p.credito > m_Saldo_Credito) {
    warn(m_Natureza == 1
             ? "O crédito utilizado não pode superar o saldo que o Cedente ou Fornecedor possui."
             : "O crédito utilizado não pode superar o saldo que o Sacado ou Cliebte possui.");
    return false;
  }
  if (p.credito > zero && p.granted > zero) {
    warn("Não é possível consumir e conceder crédito ao mesmo tempo. Verifique os lançamentos.");
    return false;
  }
  // A choice is demanded only when the list has entries. With an empty list the typed history is
  // enough and hifn stays empty.
  if (cboHistorico.ListCount() > 0 && cboHistorico.ListIndex() < 0) {
    warn("É necessário selecionar um histórico bancário pra que saia no Extrato.");
    return false;
  }
  p.history = vb::Trim(txtHistorico.Text());
  if (p.history.empty()) {
    warn("É necessário especificar um histórico bancário pra que saia no Extrato.");
    return false;
  }
  if (cboHistorico.ListIndex() >= 0)
    p.hifn = store::history_key(cboHistorico.List(cboHistorico.ListIndex()));
  // A typed cheque that is registered already is refused now, before anything is written.
  for (int slot = 0; slot <= kSlots; ++slot) {
    // The loop includes kSlots itself, so cheques_of is asked for one list beyond the numbered
    // bank slots.
    for (const store::DeskCheque& c : cheques_of(slot)) {
      // A key means the cheque is already registered, for instance one found by search; it will
      // only be linked, so a match is expected and not refused.
      if (!c.key.empty()) continue;
      finance::Cls_Checks check;
      // The bank key is the session's company code followed by the bank code, built the same way
      // when the cheque is saved.
      check.Bank_Fkey = Session().CompanyCode + c.bank_code;
      check.Agencia = c.agency;
      check.Numero = c.number;
      if (check.Exists()) {
        warn(finance::Cls_Checks::kDuplicateMessage);
        return false;
      }
    }
  }
  return true;
}

// The success flag is set and the form hidden only after a committed posting; a refusal at either
// stage keeps the desk open with its contents.
void frmFinance_Baixa::cmdBaixar_Click() {
  Posting p;
  if (!checks_pass(p)) return;
  if (!post(p)) return;
  m_Sucess = true;
  Hide();
}

// Gives every cheque in the list a key and ties it to the settled title. The list is changed in
// place because the bank movements written later refer to the cheques by these keys.
void frmFinance_Baixa::register_and_link(store::DeskCheques& cheques, const std::string& target) {
  for (store::DeskCheque& c : cheques) {
    if (c.key.empty()) {
      finance::Cls_Checks check;
      check.Bank_Fkey = Session().CompanyCode + c.bank_code;
      check.Agencia = vb::Trim(c.agency);
      check.Conta_Corrente = vb::Trim(c.account);
      check.Numero = vb::Trim(c.number);
      check.Sacado = vb::Trim(c.issuer);
      check.Tipo_Sacado = "F";
      check.Cred_Date = c.credit_date;
      check.Valor = c.value;
      // Registration can still be refused here although checks_pass looked before, since another
      // station may have registered the same cheque in between. The throw undoes the whole
      // posting.
      if (!check.Save()) throw Failed{finance::Cls_Checks::kDuplicateMessage};
      c.key = check.CurrentKey();
    }
    finance::Cls_Checks links;
    if (m_Natureza == 1)
      links.AddAccountToPay(c.key, target);
    else
      links.AddAccountToReceive(c.key, target);
  }
}

// Runs the posting as a repeatable attempt and reports how it ended. Refusals leave the attempt
// through refused, database errors through an exception; both restore the credit account, close
// the busy notice, show a message and return false.
bool frmFinance_Baixa::post(Posting& p) {
  Marn_Generic::BusyWork busy("Processando a baixa ...");
  // An attempt may overwrite the member with a newly opened credit account, so the starting value
  // is kept for the next attempt and for the failure paths.
  const std::string credit_account = m_Bacc_Credito;
  // Carries a refusal's text out of the attempt. The attempt then returns normally, so the refusal
  // does not reach the handler for database errors, and its message appears only after the
  // rollback.
  std::optional<std::string> refused;
  // A deadlock or a serialization failure undoes the whole transaction: the unit of work
  // posts it again from its first statement.
  const auto attempt = [&] {
    // Each attempt starts without the previous one's outcome; a leftover text would make a later
    // successful attempt look refused.
    refused.reset();
    m_Bacc_Credito = credit_account;
    // The desk keeps its cheque lists as they were until the posting commits: a rolled-back
    // attempt registered nothing, so the next one registers the typed cheques again.
    std::array<store::DeskCheques, kSlots> banco = m_Cheques_Banco;
    store::DeskCheques outros = m_Cheques_Outros;
    Marn_Generic::TransactionScope tx(kSource);
    try {
      // The titles are locked and their open value read again before anything is written: a
      // settlement another desk posted since this one opened is not posted twice.
      vb::Currency open_now;
      // The open values of all selected titles are added up, because the panel they are compared
      // with holds one total for the whole selection.
      for (vb::Currency v : store::locked_net_values(p.nature, m_Titulos)) open_now += v;
      // Both sides are compared as text with two decimals. If the desk opened at 150.00 and
      // another station then settled 50.00, the sum is now 100.00 and the posting stops.
      if (open_now.to_fixed(2) != panTotal_Liquido.Tag())
        throw Failed{
            open_now <= vb::Currency()
                ? std::string("O título já foi baixado por outra estação de trabalho. "
                              "Nada foi lançado.")
                : "O valor em aberto do título mudou desde que a baixa foi aberta (agora " +
                      vb::Format(db::Value(open_now), "Currency") +
                      "): outra estação de trabalho lançou movimentos nele. Nada foi "
                      "lançado; abra a baixa novamente."};
      finance::Cls_FinanceMoviment& fm = p.fm;
      std::string target;
      // From here on everything is posted against one title, target: the selected title itself, or
      // the grouped title that replaces several.
      if (m_Titulos.size() == 1) {
        target = m_Titulos.front();
        p.document = store::title_document(p.nature, target);
      } else if (!Gerar_Titulo_Agrupado(target, p)) {
        throw Failed{"Não foi possível gerar o título agrupado."};
      }
      // Cheques come before the bank movements because those list them by key, and a typed cheque
      // has no key until it is registered.
      for (int i = 0; i < kSlots; ++i) register_and_link(banco[i], target);
      register_and_link(outros, target);

      // Writes one movement on target and turns a false result into Failed, so callers need no
      // check of their own. bank_key stays empty for movements that have no bank movement behind
      // them.
      auto title_movement = [&](const std::string& type, vb::Currency value, std::string text,
                                const std::string& bank_key, const std::string& failure) {
        finance::TitleMovement m;
        m.MovimentType = p.nature;
        m.FinanceCode = type;
        m.AccountPkey = target;
        m.BankMovimentPkey = bank_key;
        m.Value = value;
        m.Memo = std::move(text);
        m.DateOperation = p.date;
        if (!fm.Add_Account_Moviment(m, false)) throw Failed{failure};
      };
      const vb::Currency zero;
      // Each adjustment is posted only when above zero, with its own movement type, so interest,
      // fine and discount stay separate on the title.
      if (p.juros > zero)
        title_movement(m_Mofi_Juros, p.juros, memo(txtObs_Juros.Text(), "JUROS"), "",
                       "Não foi possível realizar o movimento de juros.");
      if (p.multa > zero)
        title_movement(m_Mofi_Multa, p.multa, memo(txtObs_Multa.Text(), "MULTA"), "",
                       "Não foi possível realizar o movimento de multa.");
      if (p.desconto > zero)
        title_movement(m_Mofi_Desconto, p.desconto, memo(txtObs_Desconto.Text(), "DESCONTO"), "",
                       "Não foi possível realizar o movimento de desconto.");
      if (p.sem_banco > zero)
        title_movement(m_Mofi_Baixa_Sem_Banco, p.sem_banco,
                       memo(txtObs_Baixa_Sem_Mov_Bancario.Text(), "BAIXA SEM MOVTO BANCÁRIO"), "",
                       "Não foi possível realizar o movimento de baixa sem movimentação bancária.");

      // The bank side uses the opposite code to the title: settling a title of nature 1 gives bank
      // movements of nature 2, and the other way round.
      const int bank_nature = p.nature == 1 ? 2 : 1;
      // Writes one movement on a bank account and returns its key, which the matching title
      // movement must carry. A null cheques pointer is used for credit, which involves no cheques.
      auto bank_movement = [&](const std::string& account, vb::Currency value,
                               const store::DeskCheques* cheques, const std::string& document,
                               const std::string& history, const std::string& hifn, int nature) {
        finance::BankMovement b;
        b.bConciliado = true;
        b.sDataBase = p.date;
        b.sBacc_Fkey = account;
        b.sDocumento = document;
        b.cValor = value;
        b.Natureza = nature;
        b.sHistorico = history;
        b.sHifn_Pkey = hifn;
        if (cheques)
          for (const store::DeskCheque& c : *cheques) b.cheques.push_back({c.key, false});
        std::string key;
        if (!fm.Add_Bank_Moviment(b, key)) throw Failed{kMovementFailed};
        return key;
      };
      Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
      // Settles through one bank account: the account's own period check, the bank movement, then
      // the title movement. The order matters because the title movement stores the key of the
      // bank movement.
      auto bank_settlement = [&](const std::string& account, const std::string& name,
                                 const std::string& failure_name, vb::Currency value,
                                 const store::DeskCheques& cheques) {
        // checks_pass tested only the general financial period; a single account can be closed for
        // the same date, and that is tested here for each account used.
        if (!period.Eh_Periodo_Permitido_ContaCorrente(account, p.date))
          throw Failed{"A conta bancária [" + name +
                       "] está bloqueada neste período, não sendo possível movimentá-la."};
        const std::string key =
            bank_movement(account, value, &cheques, p.document, p.history, p.hifn, bank_nature);
        title_movement(m_Mofi_Baixa_Banco, value, kBankMemo, key,
                       "Não foi possível realizar a baixa com movimento: " + failure_name);
      };
      for (int i = 0; i < kSlots; ++i) {
        if (p.banco[i] <= zero) continue;
        const std::string& name = lblLabel_Banco[i]->Caption();
        bank_settlement(lblLabel_Banco[i]->Tag(), name, name, p.banco[i], banco[i]);
      }
      if (p.outros > zero)
        bank_settlement(outros_key(), outros_name(30), outros_name(100), p.outros, outros);

      if (p.credito > zero) {
        // Spent under the credit account's lock: another desk spending the same credit waits
        // for this posting and then sees the balance it left.
        if (store::locked_credit_balance(m_Bacc_Credito) < p.credito)
          throw Failed{m_Natureza == 1 ? "O crédito utilizado não pode superar o saldo que o "
                                         "Cedente ou Fornecedor possui."
                                       : "O crédito utilizado não pode superar o saldo que o "
                                         "Sacado ou Cliebte possui."};
        const std::string key = bank_movement(m_Bacc_Credito, p.credito, nullptr, p.document,
                                              p.history, p.hifn, bank_nature);
        title_movement(m_Mofi_Baixa_Banco, p.credito, "BAIXA DE CRÉDITO", key,
                       "Não foi possível realizar a baixa com movimento: UTILIZAÇÃO DE CRÉDITO");
      }
      if (p.granted > zero) {
        // Opened again on every attempt: an account opened by a rolled-back attempt is gone.
        m_Bacc_Credito = fm.Abrir_Conta_Credito(m_Cust_Pkey, m_Dist_Pkey);
        // Granting credit moves the account the opposite way to using it, so the nature passed
        // here equals the title's own and not bank_nature. No cheque or history key goes with it.
        const std::string key = bank_movement(m_Bacc_Credito, p.granted, nullptr, "CRÉDITO",
                                              "CRÉDITO CONCEDIDO", "", p.nature == 1 ? 1 : 2);
        title_movement(m_Mofi_Credito, p.granted, "GERAÇÃO DE CRÉDITO", key,
                       "Não foi possível realizar a baixa com movimento: CONCESSÃO DE CRÉDITO");
      }
      // Counterpart payables exist only for receivables, nature 2, and only when the dialog
      // returned at least one account.
      if (p.nature == 2 && !m_Topa_Cafl.empty() && !Gerar_Titulos_Contrapartida(p))
        throw Failed{"Não foi possível gerar o(s) título(s) a pagar de contrapartida."};
      // The result is not tested because this method reports its failures by throwing Failed,
      // which the handler below catches like any other refusal.
      if (p.nature == 2 && chkJuros_Multa_Avulso.Value() == 1 && (p.juros > zero || p.multa > zero))
        Gerar_Titulo_Juros_Mult(target, p.juros, p.multa, p);
      // The pointer-like card details are tested before the call because the method dereferences
      // them without a check.
      if (p.nature == 2 && m_Pagamento_Cartao && p.cartao > zero &&
          !Gerar_Titulos_Desdobramento_Cartao(target, p.cartao, p))
        throw Failed{
            "Não foi possível gerar o(s) título(s) de desdobramento por pagamento em cartão."};
      tx.commit();
      // The lists with the new cheque keys replace the desk's own only after the commit. Moved
      // earlier, a rollback would leave keys of cheques that were never stored.
      m_Cheques_Banco = std::move(banco);
      m_Cheques_Outros = std::move(outros);
    } catch (const Failed& f) {
      // The rollback comes before the message is handed on, so no lock is held while the user
      // reads it.
      tx.rollback();
      refused = f.message;
    }
  };
  try {
    db::run_unit_of_work(Session().Connection(), attempt);
  } catch (const std::exception&) {
    // A database error: undone whole and shown; the desk stays open to try again.
    m_Bacc_Credito = credit_account;
    busy.end();
    Marn_Generic::ReportFailedWork(kSource);
    return false;
  }
  if (refused) {
    m_Bacc_Credito = credit_account;
    busy.end();
    warn(*refused);
    return false;
  }
  return true;
}

// Replaces several titles by one: each old title is closed by a renegotiation movement of its own
// open value, then a title for the sum is issued and linked to each of them. key is set only when
// everything succeeded.
bool frmFinance_Baixa::Gerar_Titulo_Agrupado(std::string& key, const Posting& p) {
  finance::Cls_FinanceMoviment fm;
  // Read before any movement is added, since the movements below change these values. Entry i
  // belongs to title i of m_Titulos.
  const std::vector<vb::Currency> values = store::net_values(p.nature, m_Titulos);
  const std::string stamp =
      vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy hh:nn:ss");
  for (std::size_t i = 0; i < m_Titulos.size(); ++i) {
    finance::TitleMovement m;
    m.MovimentType = p.nature;
    m.FinanceCode = m_Mofi_Renegociacao;
    m.AccountPkey = m_Titulos[i];
    m.Value = values[i];
    m.Memo = "AGRUPAMENTO NA BAIXA AVANÇADA DE TÍTULO EM " + stamp;
    // Dated with the settlement, as every other movement of the posting.
    m.DateOperation = p.date;
    if (!fm.Add_Account_Moviment(m, false)) return false;
  }
  const std::string issue = store::issue_type();
  const std::string now =
      vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy hh:nn:ss");
  // The panel's total can be used for the new title because post has just found it equal to the
  // sum of the locked titles: 100.00 and 50.00 closed give one title of 150.00.
  const vb::Currency net = amount(panTotal_Liquido.Tag());
  // The grouped title's fields are the same for both natures; only its party differs.
  auto build = [&](auto& b) {
    b.Cash_Flow_Fkey = m_Cafl_Fkey;
    b.ValorEmissao = net;
    b.DataEmissao = b.DataImpressao = b.DataVencimento = now;
    b.Stde_Fkey = "2";
    b.Mofi_Fkey = issue;
    b.Documento = "TÍTULO AGRUPADO";
    b.Descricao = "TÍTULO GERADO MEDIANTE AGRUPAMENTO";
    b.Observacao = "Título gerado mediante recurso de Baixa Avançada de Título";
    b.NumeroParcela = "1";
  };
  std::string new_key;
  bool added = false;
  if (p.nature == 1) {
    fm.Account_ToPay.Dist_Fkey = m_Dist_Pkey;
    build(fm.Account_ToPay);
    added = fm.Account_ToPay.Add(false, new_key);
  } else {
    fm.Account_ToReceive.Cust_Fkey = m_Cust_Pkey;
    build(fm.Account_ToReceive);
    added = fm.Account_ToReceive.Add(false, new_key);
  }
  if (!added) return false;
  // Links need the new title's key, so they can be written only after Add has returned it.
  for (const std::string& old : m_Titulos) store::link_renegotiated(p.nature, new_key, old);
  key = new_key;
  return true;
}

// Takes the card amount off the settled title with one renegotiation movement and issues one
// receivable per instalment in its place. No bank movement is written for the card. A false result
// makes the caller undo the posting.
bool frmFinance_Baixa::Gerar_Titulos_Desdobramento_Cartao(const std::string& target,
                                                          vb::Currency card, const Posting& p) {
  finance::Cls_FinanceMoviment fm;
  finance::TitleMovement m;
  m.MovimentType = 2;
  m.FinanceCode = m_Mofi_Renegociacao;
  m.AccountPkey = target;
  m.Value = card;
  m.Memo = "BAIXA POR DESDOBRAMENTO EM CARTÃO EM " +
           vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy hh:nn:ss");
  m.DateOperation = p.date;
  if (!fm.Add_Account_Moviment(m, false)) return false;
  const std::string document = store::title_document(2, target);
  const std::string issue = store::issue_type();
  const std::string now =
      vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy hh:nn:ss");
  const Cls_CashDesk_Payment& pay = *m_Pagamento_Cartao;
  const int n = static_cast<int>(pay.Desdobramento.size());
  for (int i = 0; i < n; ++i) {
    const Cls_CashDesk_Payment_Detail& d = pay.Desdobramento[i];
    // The same builder serves every instalment, so each pass must assign every field that differs;
    // a field left out would keep the previous instalment's value.
    finance::Cls_FinanceMoviment_TORE& b = fm.Account_ToReceive;
    b.Cust_Fkey = m_Cust_Pkey;
    b.Cash_Flow_Fkey = m_Cafl_Fkey;
    b.ValorEmissao = vb::Currency::from_double(d.Valor);
    b.DataEmissao = b.DataImpressao = now;
    // Each instalment falls due on its own date from the card details, while issue and print dates
    // are the moment of posting.
    b.DataVencimento = vb::Format(db::Value(d.Vencimento), "dd/mm/yyyy");
    b.Stde_Fkey = "2";
    b.Mofi_Fkey = issue;
    // The suffix counts from 1: a title with document 4501 paid in three instalments gives
    // 4501-R1, 4501-R2 and 4501-R3, with Sequencia_Final 3 on each.
    b.Documento = document + "-R" + std::to_string(i + 1);
    b.Descricao = "RECEBIMENTO EM CARTÃO";
    b.Observacao =
        "Título gerado mediante desdobramento em cartão de crédito/débito na Baixa Avançada de "
        "Título";
    b.NumeroParcela = std::to_string(i + 1);
    b.Payment_Type_Fkey = pay.Acpa_Pkey;
    b.Cartao_Autorizacao = pay.Cartao_Numero_Autorizacao_;
    b.Sequencia_Final = n;
    b.Crca_Fkey = pay.Crca_Pkey;
    b.Crdmg_ID = pay.Crdmg_ID;
    std::string key;
    if (!b.Add(false, key)) return false;
    store::link_renegotiated(2, key, target);
  }
  return true;
}

namespace {

// What every title generated by the settlement carries, whatever its kind.
template <class Builder>
void generated(Builder& b, const std::string& issue, const std::string& now) {
  // The due date is left to the callers. The builder is typed by template because payables and
  // receivables use different classes with the same field names.
  b.DataEmissao = b.DataImpressao = now;
  b.Stde_Fkey = "2";
  b.Mofi_Fkey = issue;
}

}  // namespace

// Issues one payable per chosen cash-flow account and settles it at once, without a bank movement.
// It stops at the first failure, and the payables already issued vanish with the caller's
// rollback.
bool frmFinance_Baixa::Gerar_Titulos_Contrapartida(const Posting& p) {
  finance::Cls_FinanceMoviment fm;
  // With several titles selected, the order number of the first one is used for all the payables.
  const std::string order = store::order_number(m_Titulos.front());
  const std::string issue = store::issue_type();
  const std::string now =
      vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy hh:nn:ss");
  for (std::size_t i = 0; i < m_Topa_Cafl.size(); ++i) {
    // One value feeds both the title and its settlement, so the two always match; cutting it
    // separately in each place could leave a difference open.
    const vb::Currency value = finance::engine::cut(m_Topa_Valor[i], 2);
    finance::Cls_FinanceMoviment_TOPA& b = fm.Account_ToPay;
    generated(b, issue, now);
    b.Dist_Fkey = "01000000";
    b.Cash_Flow_Fkey = m_Topa_Cafl[i];
    b.ValorEmissao = value;
    b.DataVencimento = now;
    b.Documento = "OC " + order;
    b.Descricao = "OC " + order + " - " + lblSacado_Cedente.Caption();
    b.Observacao.clear();
    b.NumeroParcela = "1";
    std::string key;
    if (!b.Add(false, key)) return false;
    finance::TitleMovement m;
    m.MovimentType = 1;
    m.FinanceCode = m_Mofi_Baixa_Sem_Banco;
    m.AccountPkey = key;
    m.Value = value;
    m.DateOperation = p.date;
    if (!fm.Add_Account_Moviment(m, false)) return false;
  }
  return true;
}

// Moves interest and fine into receivables of their own. For each amount it issues a title,
// settles it without a bank movement and posts a reversal on the settled title. It never returns
// false: a refused step throws Failed with the text for that amount.
bool frmFinance_Baixa::Gerar_Titulo_Juros_Mult(const std::string& target, vb::Currency juros,
                                               vb::Currency multa, const Posting& p) {
  finance::Cls_FinanceMoviment fm;
  const store::ReceivableDates t = store::receivable_dates(target);
  const std::string issue = store::issue_type();
  const std::string now =
      vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy hh:nn:ss");
  // Holds what differs between interest and fine so that one loop serves both. cash_flow is a
  // reference to a member of the form, which outlives this local table.
  struct Separate {
    vb::Currency value;
    const char *document, *description, *memo_head, *settle_memo, *failure, *reversal_memo;
    const std::string& cash_flow;
  };
  const Separate parts[] = {
      {juros, "JUROS: ", "JUROS RECEBIDOS SOBRE DOC: ", "JUROS RECEBIDOS SOBRE TITULO DOC [",
       "BAIXA AVANÇADA DE TÍTULO: JUROS EM TITULO AVULSO",
       "Não foi possível realizar o movimento de baixa do título avulso de juros.",
       "MOVIMENTO PARA MERO DESCONTO DE VALOR NO FLUXO DE CAIXA DEVIDO A JUROS LANÇADO EM TÍTULO "
       "SEPARADO",
       m_Cafl_Juros_Avulso},
      {multa, "MULTA: ", "MULTA RECEBIDA SOBRE DOC: ", "MULTA RECEBIDA SOBRE TITULO DOC [",
       "BAIXA AVANÇADA DE TÍTULO: MULTA EM TITULO AVULSO",
       "Não foi possível realizar o movimento de baixa do título avulso de multa.",
       "MOVIMENTO PARA MERO DESCONTO DE VALOR NO FLUXO DE CAIXA DEVIDO A MULTA LANÇADA EM TÍTULO "
       "SEPARADO",
       m_Cafl_Multa_Avulso}};
  for (const Separate& s : parts) {
    // Either amount may be zero: interest of 10.00 with no fine gives a single separate title.
    if (s.value <= vb::Currency()) continue;
    finance::Cls_FinanceMoviment_TORE& b = fm.Account_ToReceive;
    generated(b, issue, now);
    b.Cust_Fkey = m_Cust_Pkey;
    b.Cash_Flow_Fkey = s.cash_flow;
    b.ValorEmissao = s.value;
    b.DataVencimento = now;
    b.Documento = s.document + t.document;
    b.Descricao = s.description + t.document;
    // The note lets a reader trace the separate title back: it records the original title's
    // document, issue date, due date and key.
    b.Observacao = s.memo_head + t.document + "] - EMISSÃO [" + t.printed + "] - VENCIMENTO [" +
                   t.due + "] - PKEY [" + target + "]";
    b.NumeroParcela = "1";
    std::string key;
    finance::TitleMovement settle;
    settle.MovimentType = 2;
    settle.FinanceCode = m_Mofi_Baixa_Sem_Banco;
    settle.Value = s.value;
    settle.Memo = s.settle_memo;
    settle.DateOperation = p.date;
    if (!b.Add(false, key)) throw Failed{s.failure};
    // The settlement is prepared before Add but can name its title only now, when the new key is
    // known.
    settle.AccountPkey = key;
    if (!fm.Add_Account_Moviment(settle, false)) throw Failed{s.failure};
    store::clear_paid_value(key);
    // The settled title's share of the cash flow loses the amount the separate title carries;
    // left unposted, the cash flow would count it twice, so its failure undoes the posting.
    finance::TitleMovement reversal;
    reversal.MovimentType = 2;
    // The reversal has its own movement type and goes to target, not to the new title. With
    // interest of 10.00, the separate title carries 10.00 and target's cash-flow share drops by
    // 10.00.
    reversal.FinanceCode = m_Mofi_Estorno_Fluxo_Caixa;
    reversal.AccountPkey = target;
    reversal.Value = s.value;
    reversal.Memo = s.reversal_memo;
    reversal.DateOperation = p.date;
    if (!fm.Add_Account_Moviment(reversal, false)) throw Failed{s.failure};
  }
  return true;
}
