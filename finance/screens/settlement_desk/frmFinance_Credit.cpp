/*
 * Shows the balance of one party's credit account and posts a manual credit or debit to it. A
 * lookup sets m_Cust_Pkey or m_Dist_Pkey and loads the balance; the options, the amount and the
 * cheque grid then feed the projected final balance. cmdSalvar_Click checks the screen and hands
 * over to post, which writes everything in one transaction. The grid and m_Cheques must hold the
 * same cheques, and while any are listed the amount is their sum and is locked.
 */
#include "finance/screens/settlement_desk/frmFinance_Credit.h"

#include <algorithm>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/cheques/Cls_Checks.h"
#include "finance/cheques/cheque_dialogs.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "finance/settlement_desk/cheque_store.h"
#include "finance/settlement_desk/credit_grant_store.h"
#include "forms/screens/search/Cls_Search_Cheques.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace store = finance::settlement;

namespace {

void box(const std::string& text, int icon = ui::vbExclamation) {
  ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle);
}

}  // namespace

frmFinance_Credit::frmFinance_Credit() : ui::Form("frmFinance_Credit") {
  SetCaption("Consulta e Lançamento de Crédito Financeiro");
  for (ui::Panel* p : {&panSaldo, &panSaldoFinal}) p->SetAlignment(ui::vbRightJustify);
  txtValor.SetMaxLength(16);
  txtValor.SetAlignment(ui::vbRightJustify);
  txtHistorico.SetMaxLength(100);
  txtChequeCodBar.SetMaxLength(40);
  perCliente.SetCodeWidth(6);
  perCliente.Search = [this](std::string& key, bool& found, int mode) {
    perCliente_Search(key, found, mode);
  };
  perCliente.Reset = [this] { Limpar_Lancamento(); };
  optCliente.Click = [this] { party_kind_changed(); };
  optFornecedor.Click = [this] { party_kind_changed(); };
  optCredito.Click = [this] { operation_changed(); };
  optDebito.Click = [this] { operation_changed(); };
  txtValor.Change = [this] { final_balance(); };
  chkBanco.Click = [this] { apply_bank_link(); };
  // A line of 34 characters is read as soon as it is complete; any other length waits for the
  // Return key handled below.
  txtChequeCodBar.Change = [this] {
    if (vb::Len(txtChequeCodBar.Text()) == 34) Ler_Codigo();
  };
  txtChequeCodBar.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) {
      key = 0;
      Ler_Codigo();
    }
  };
  cmdBuscar.Click = [this] { cmdBuscar_Click(); };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdRemover_Cheque.Click = [this] { cmdRemover_Cheque_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  lay_out();
}

void frmFinance_Credit::lay_out() {
  ui::Placement form(*this);
  form.wide(fraParte).wide(fraCredito).buttons({cmdSalvar, cmdFechar});
  ui::Placement party(fraParte);
  party.row().field(optCliente).field(optFornecedor).done().field(perCliente);
  ui::Placement credit(fraCredito);
  credit.row()
      .field(lblSaldo, panSaldo)
      .field(optCredito)
      .field(optDebito)
      .row()
      .field("Valor:", txtValor)
      .field(lblSaldoFinal, panSaldoFinal)
      .done()
      .field("Histórico (Identificação no Extrato):", txtHistorico)
      .wide(grpBanco);
  ui::Placement bank(grpBanco);
  bank.field(chkBanco).field("Conta Creditada:", cboBank_Account).wide(fraCheques);
  ui::Placement cheques(fraCheques);
  cheques.field("Busca por Código de Barras:", txtChequeCodBar)
      .buttons({cmdBuscar, cmdNovo, cmdRemover_Cheque})
      .wide(rptCheque);
}

// Typed amounts and the panels' tags both pass through here, so checks and sums work on the same
// two-decimal values. Text that yields no number counts as 0, which cmdSalvar_Click then refuses
// as an amount.
vb::Currency frmFinance_Credit::two(const std::string& text) {
  // Further decimals are cut, not rounded (0,009 is 0,00).
  return finance::engine::cut(
      vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(text), 4)).value_or(vb::Currency()), 2);
}

// Calculations read the tag, never the formatted caption, so the two have to be set together.
void frmFinance_Credit::show(ui::Panel& panel, vb::Currency value) {
  panel.SetTag(value.to_fixed(2));
  panel.SetCaption(vb::Format(db::Value(value), "Currency"));
}

void frmFinance_Credit::Form_Load() {
  Montar_Colunas_Cheques();
  Voq_Proc::CenterForm(*this);
  cboBank_Account.Clear();
  for (const std::string& entry : store::grant_accounts()) cboBank_Account.AddItem(entry);
  if (cboBank_Account.ListCount() > 0) cboBank_Account.SetListIndex(0);
  optCliente.SetValue(true);
  optCredito.SetValue(true);
  show(panSaldo, vb::Currency());
  final_balance();
}

void frmFinance_Credit::Form_Activate() { apply_bank_link(); }

// The order must match the column constants of the class and the AddItem calls in add_cheque_rows.
// The hidden key column takes index 6 after the six visible ones, and rebuild_cheques reads the
// keys from it.
void frmFinance_Credit::Montar_Colunas_Cheques() {
  rptCheque.Records().DeleteAll();
  rptCheque.Columns().DeleteAll();
  struct Column {
    const char* caption;
    int width, alignment;
  };
  const Column columns[] = {
      {"Banco", 200, ui::vbLeftJustify},      {"Agência", 100, ui::vbLeftJustify},
      {"N° Cheque:", 100, ui::vbLeftJustify}, {"Emitente", 400, ui::vbLeftJustify},
      {"Crédito", 100, ui::vbCenter},         {"Valor", 100, ui::vbRightJustify}};
  int index = 0;
  for (const Column& c : columns) {
    ui::ReportColumn& column = rptCheque.Columns().Add(index++, c.caption, c.width);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
  }
  rptCheque.Columns().Add(kKey, "", 0, false).SetVisible(false);
  rptCheque.Populate();
}

// A bank link is possible only for a customer's credit, so choosing a supplier unticks the box and
// disables it. For a customer it comes back only while the credit option is set.
void frmFinance_Credit::party_kind_changed() {
  if (optCliente.Value()) {
    lblSaldo.SetCaption("Saldo Credor Atual:");
    if (optCredito.Value()) {
      grpBanco.SetEnabled(true);
      chkBanco.SetEnabled(true);
    }
  } else {
    lblSaldo.SetCaption("Saldo Devedor Atual:");
    grpBanco.SetEnabled(false);
    chkBanco.SetValue(0);
    chkBanco.SetEnabled(false);
    apply_bank_link();
  }
}

// The other half of the rule in party_kind_changed: a debit drops the link, and with it the
// cheques and the amount. The final balance is worked out again because the amount may now count
// with the opposite sign.
void frmFinance_Credit::operation_changed() {
  if (optCredito.Value()) {
    grpBanco.SetEnabled(true);
    if (optCliente.Value()) chkBanco.SetEnabled(true);
  } else {
    grpBanco.SetEnabled(false);
    chkBanco.SetValue(0);
    chkBanco.SetEnabled(false);
    apply_bank_link();
  }
  final_balance();
}

// With a balance of 100.00 and an amount of 30.00, a credit shows 130.00 and a debit 70.00.
void frmFinance_Credit::final_balance() {
  const vb::Currency balance = two(panSaldo.Tag()), value = two(txtValor.Text());
  show(panSaldoFinal, optDebito.Value() ? balance - value : balance + value);
}

// Without the link no cheque may stay listed, so the grid, m_Cheques and the amount are reset
// together and the amount can be typed again. With it, only the controls are enabled.
void frmFinance_Credit::apply_bank_link() {
  const bool on = chkBanco.Value() == 1;
  if (!on) {
    rptCheque.Records().DeleteAll();
    rptCheque.Populate();
    m_Cheques.clear();
    txtValor.SetText("0");
    txtValor.SetLocked(false);
    final_balance();
  }
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&cboBank_Account, &cmdNovo, &cmdBuscar,
                                           &cmdRemover_Cheque, &rptCheque, &txtChequeCodBar})
    c->SetEnabled(on);
}

// The keys are cleared first, so a lookup that finds nobody leaves no party selected and
// cmdSalvar_Click refuses to post. Success is judged by the description: an empty one means not
// found.
void frmFinance_Credit::perCliente_Search(std::string& key, bool& found, int mode) {
  m_Cust_Pkey.clear();
  m_Dist_Pkey.clear();
  m_Bacc_Credito.clear();
  const bool customer = optCliente.Value();
  if (mode == ui::kLookupSearch) {
    std::string chosen;
    if (customer) {
      Cls_Search_Customer search;
      if (search.ShowSearch(false)) chosen = search.CustomerKey();
    } else {
      Cls_Search_Generic search;
      search.Table = "distributor";
      search.SearchField = "dist_desc";
      search.ReturnField = "dist_pkey";
      search.ShowSearch("", false);
      chosen = search.GenericPkey();
    }
    // With nothing chosen, the field's code and description are not touched here, so a party still
    // shown is loaded again below.
    if (!chosen.empty()) {
      const store::PartyName party = store::party_name(customer, chosen);
      perCliente.SetCode(party.code);
      perCliente.SetDescription(party.description);
      key = chosen;
    }
  } else {
    key = Session().CompanyCode + perCliente.Code();
    perCliente.SetDescription(store::party_name(customer, key).description);
  }
  found = !perCliente.Description().empty();
  if (!found) return;
  const std::string party = Session().CompanyCode + perCliente.Code();
  if (customer)
    Carregar_Conta_Credito(party, "");
  else
    Carregar_Conta_Credito("", party);
}

// Callers fill exactly one of the two keys, and post later tells customer from supplier by whether
// m_Cust_Pkey is empty. If m_Bacc_Credito is still empty at posting, post opens an account.
void frmFinance_Credit::Carregar_Conta_Credito(const std::string& cust, const std::string& dist) {
  m_Cust_Pkey = cust;
  m_Dist_Pkey = dist;
  m_Bacc_Credito.clear();
  finance::Cls_FinanceMoviment fm;
  vb::Currency balance = vb::Currency::from_double(fm.GetSaldo_Credito(cust, dist, m_Bacc_Credito));
  // A customer's credit is posted as a debit of the account, so the sign is turned for display:
  // -50.00 shows as 50.00 in the customer's favour.
  if (!cust.empty()) balance = -balance;
  show(panSaldo, balance);
}

// The final balance is blanked last, because a change of txtValor runs final_balance and would
// fill it again.
void frmFinance_Credit::Limpar_Lancamento() {
  m_Cust_Pkey.clear();
  m_Dist_Pkey.clear();
  m_Bacc_Credito.clear();
  show(panSaldo, vb::Currency());
  rptCheque.Records().DeleteAll();
  rptCheque.Populate();
  m_Cheques.clear();
  txtValor.SetText("0");
  txtValor.SetLocked(false);
  txtHistorico.SetText("");
  panSaldoFinal.SetCaption("");
  panSaldoFinal.SetTag("");
}

// Items must be added in the column order of Montar_Colunas_Cheques. The amount is not updated
// here, so callers run rebuild_cheques afterwards.
void frmFinance_Credit::add_cheque_rows(const std::vector<std::string>& keys) {
  for (const store::DeskCheque& c : store::registered_cheques(keys)) {
    // A cheque listed already is not listed twice.
    if (std::find(m_Cheques.begin(), m_Cheques.end(), c.key) != m_Cheques.end()) continue;
    ui::ReportRecord& r = rptCheque.Records().Add();
    r.AddItem(c.bank_code + " - " + c.bank_desc);
    r.AddItem(vb::Trim(c.agency));
    r.AddItem(vb::Trim(c.number));
    r.AddItem(vb::Trim(c.issuer));
    r.AddItem(vb::Variant(c.credit_date))
        .SetCaption(vb::Format(db::Value(c.credit_date), "dd/MM/yyyy"));
    r.AddItem(vb::Variant(c.value)).SetCaption(vb::Format(db::Value(c.value), "Standard"));
    r.AddItem(vb::Trim(c.key));
    m_Cheques.push_back(vb::Trim(c.key));
  }
  rptCheque.Populate();
}

// Takes the grid as the truth: m_Cheques is rebuilt from the hidden key column and the amount
// derived from it. The search, new, barcode and remove handlers all end here.
void frmFinance_Credit::rebuild_cheques() {
  m_Cheques.clear();
  for (int i = 0; i < rptCheque.Records().Count(); ++i)
    m_Cheques.push_back(vb::CStr(rptCheque.Records().Record(i).Item(kKey).Value()));
  Atualizar_Valor_Cheques();
}

// The values come from the store, not from the grid's captions. Cheques of 100.00 and 250.50 give
// a locked amount of 350.50, in line with post, which books cheque by cheque.
void frmFinance_Credit::Atualizar_Valor_Cheques() {
  if (m_Cheques.empty()) {
    txtValor.SetText("0");
    txtValor.SetLocked(false);
    return;
  }
  vb::Currency total;
  for (const store::DeskCheque& c : store::registered_cheques(m_Cheques)) total += c.value;
  txtValor.SetText(vb::Format(db::Value(total), "Standard"));
  txtValor.SetLocked(true);
}

void frmFinance_Credit::cmdBuscar_Click() {
  Cls_Search_Cheques search;
  search.ShowSearch();
  if (!search.Cheq_Pkey().empty()) add_cheque_rows(search.Cheq_Pkey());
  rebuild_cheques();
}

void frmFinance_Credit::cmdNovo_Click() {
  // The dialog is a callable that may be empty, so it is tested before the call.
  const finance::cheques::NewChequeDialog& dialog = finance::cheques::new_cheque_dialog();
  if (!dialog) {
    box("O cadastro de cheques não foi instalado nesta estação.", ui::vbInformation);
    return;
  }
  const std::optional<std::string> key = dialog();
  if (key) add_cheque_rows({*key});
  rebuild_cheques();
}

void frmFinance_Credit::Ler_Codigo() {
  std::string bank, agency, number, account;
  if (!finance::Cls_Checks::Ler_Codigo_Barras(vb::Trim(txtChequeCodBar.Text()), bank, agency,
                                              number, account)) {
    box("O código de barras informado é inválido.");
    // The rejected text is selected, so that the next scan or typing replaces it.
    Voq_Proc::SafeSetFocus(&txtChequeCodBar);
    txtChequeCodBar.SetSelStart(0);
    txtChequeCodBar.SetSelLength(vb::Len(txtChequeCodBar.Text()));
    return;
  }
  // Mind the argument order: the decoder gives the number before the account, the store takes the
  // account before the number, and all are plain strings. If no cheque matches, the text stays in
  // the field.
  if (const auto c =
          store::registered_cheque(Session().CompanyCode + bank, agency, account, number)) {
    add_cheque_rows({c->key});
    txtChequeCodBar.SetText("");
    Voq_Proc::SafeSetFocus(&txtChequeCodBar);
  }
  rebuild_cheques();
}

void frmFinance_Credit::cmdRemover_Cheque_Click() {
  if (ui::MsgBox("Deseja remover esse cheque da relação?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) == ui::vbYes) {
    // Only the first selected row is removed.
    if (rptCheque.SelectedRows().Count() > 0) {
      ui::ReportRecord* r = rptCheque.SelectedRows().Row(0).Record();
      if (r != nullptr) {
        rptCheque.Records().RemoveAt(r->Index());
        rptCheque.Populate();
      }
    }
  }
  rebuild_cheques();
}

// The first failed check ends the attempt with a message. Nothing is written before the
// confirmation, and the form closes only if post succeeded, so a refused entry stays on screen.
void frmFinance_Credit::cmdSalvar_Click() {
  if (m_Cust_Pkey.empty() && m_Dist_Pkey.empty())
    return box("Nenhum Cliente ou Fornecedor foi selecionado.");
  const vb::Currency value = two(txtValor.Text());
  if (value <= vb::Currency()) return box("O valor para crédito informado é inválido.");
  // This holds for credits too: a balance of -50.00 with a credit of 30.00 ends at -20.00 and is
  // refused.
  if (two(panSaldoFinal.Tag()) < vb::Currency())
    return box("O saldo final da conta de crédito não pode ser inferior a zero.");
  const std::string history = vb::Trim(txtHistorico.Text());
  if (history.empty())
    return box("Informe um histórico válido que identifique a operação no extrato.");
  const bool bank_link = chkBanco.Value() == 1;
  // The last 50 characters of the list entry, trimmed, serve as the account's key. post uses the
  // same expression, so both depend on how the entries are built.
  const std::string company =
      cboBank_Account.ListIndex() < 0
          ? std::string()
          : vb::Trim(vb::Right(cboBank_Account.List(cboBank_Account.ListIndex()), 50));
  if (bank_link && !m_Cheques.empty() && !store::cheques_only(company))
    return box(
        "Só é permitido atrelar cheques ao movimento de transferência caso a conta debitada "
        "esteja configurada como \"Conta Cheque (Apenas movimentos com Cheque)\".");
  if (ui::MsgBox("Confirma lançamento de crédito?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  if (!post(value, history)) return;
  box("Movimento lançado com sucesso.", ui::vbInformation);
  Unload();
}

// Returns true only after the commit. The refusals roll back before showing their message, so the
// transaction is not held open while the user reads it.
bool frmFinance_Credit::post(vb::Currency value, const std::string& history) {
  constexpr const char* kSource = "frmFinance_Credit.cmdSalvar_Click()";
  constexpr const char* kFailed =
      "Não foi possível registrar o ingresso na conta corrente especificada!";
  // The two flags give the nature: customer credit 2, customer debit 1, supplier credit 1,
  // supplier debit 2.
  const bool customer = !m_Cust_Pkey.empty();
  const bool credit = optCredito.Value();
  // A customer's credit is a debit of its account; a supplier's a credit.
  const int nature = customer == credit ? 2 : 1;
  const bool bank_link = chkBanco.Value() == 1;
  const std::string company =
      cboBank_Account.ListIndex() < 0
          ? std::string()
          : vb::Trim(vb::Right(cboBank_Account.List(cboBank_Account.ListIndex()), 50));
  ui::BusyPointer busy_pointer;
  ui::DoEvents();
  Marn_Generic::TransactionScope tx(kSource);
  try {
    finance::Cls_FinanceMoviment fm;
    // Opened inside the transaction: a failed posting leaves no account behind.
    const std::string account =
        m_Bacc_Credito.empty() ? fm.Abrir_Conta_Credito(m_Cust_Pkey, m_Dist_Pkey) : m_Bacc_Credito;
    // The balance on screen may have changed since it was loaded, so a debit is tested against the
    // locked one: 100.00 less 120.00 gives -20.00 and is refused.
    if (!credit && store::locked_party_balance(account, customer) - value < vb::Currency()) {
      tx.rollback();
      box("O saldo final da conta de crédito não pode ser inferior a zero.");
      return false;
    }
    // Once one movement fails, the && in move skips the remaining calls, and the flag leads to a
    // single rollback below.
    bool posted = true;
    // Adds one bank movement to the given account. It returns nothing; a failure shows only in
    // posted.
    auto move = [&](const std::string& on, const char* document, vb::Currency amount,
                    int bank_nature, const std::string& text, const std::string& cheque,
                    bool date_only) {
      finance::BankMovement b;
      b.bConciliado = true;
      const vb::DateTime now = Marn_Generic::GetServerDate();
      b.sDataBase = date_only ? now.date_part() : now;
      b.sBacc_Fkey = on;
      b.sDocumento = document;
      b.cValor = amount;
      b.Natureza = bank_nature;
      b.sHistorico = text;
      if (!cheque.empty()) b.cheques.push_back({cheque, false});
      std::string key;
      posted = posted && fm.Add_Bank_Moviment(b, key);
    };
    const bool cheques = bank_link && !m_Cheques.empty();
    std::vector<store::DeskCheque> listed;
    // Read once, so that both accounts are moved by the same cheque values.
    if (cheques) listed = store::registered_cheques(m_Cheques);
    auto cheque_history = [&](const store::DeskCheque& c) {
      return "ADIANTAMENTO: [CHEQUE BCO:" + vb::Trim(c.bank_code) + "|N°:" + vb::Trim(c.number) +
             "|AG:" + vb::Trim(c.agency) + "] " + history;
    };
    // Two cheques of 100.00 and 250.50 make two movements here and two more on the company
    // account; without cheques each side gets one for the whole amount.
    if (!cheques) {
      move(account, "CRED MANUAL", value, nature, history, "", true);
    } else {
      for (const store::DeskCheque& c : listed)
        move(account, "CRED MANUAL", c.value, nature, cheque_history(c), c.key, false);
    }
    // The company side has nature 1 throughout, since the link is open only to a customer's
    // credit.
    if (bank_link) {
      if (!cheques) {
        move(company, "ADIANTAMENTO", value, 1, "ADIANTAMENTO: " + history, "", false);
      } else {
        for (const store::DeskCheque& c : listed)
          move(company, "ADIANTAMENTO", c.value, 1, cheque_history(c), c.key, false);
      }
    }
    if (!posted) {
      tx.rollback();
      box(kFailed, ui::vbCritical);
      return false;
    }
    tx.commit();
    // Set only after the commit, so a rollback cannot leave the key of an account that was not
    // kept.
    m_Bacc_Credito = account;
    return true;
  } catch (const std::exception&) {
    // The exception may arrive when the transaction has already ended, and then there is nothing
    // to roll back.
    if (tx.active()) tx.rollback();
    Marn_Generic::ReportFailedWork(kSource);
    return false;
  }
}

void frmFinance_Credit::cmdFechar_Click() { Unload(); }
