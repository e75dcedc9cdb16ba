/*
 * Runs the closing, withdrawal and supply pages over one cash account. Form_Load finds the account
 * of the workstation into account_, then fills the statement, which sets balance_ and the total
 * panels, and after it the summary, which may work out the initial change gap from those same
 * panels; that order has to hold on each reload. The buttons check the typed values against
 * balance_, hand the posting to post_cash_movement or close_shift, and act on the outcome
 * returned. A posting refused for lack of balance reloads the statement, so the next try starts
 * from a fresh figure.
 */
#include "sales/screens/counter_sale/cash_desk/frmCloseCash.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/cash_desk/cash_desk_store.h"
#include "finance/cash_desk/cash_postings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_release/report_preview.h"
#include "sales/screens/counter_sale/cash_desk/cash_amounts.h"
#include "sales/screens/counter_sale/cash_desk/console_prints.h"

namespace sales::cash_desk {

namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
void inform(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}
// Takes the time from vb::Now, while the statement and the summary take theirs from GetServerDate.
// It only goes into the text of the closing histories.
std::string now_text() { return vb::Format(vb::Now(), "dd/MM/yyyy HH:mm:ss"); }

// Entry 0 of both payment type lists. It is stored with an empty key, and register_movement treats
// index 0 as no type chosen.
constexpr const char* kNotSpecified = "<<NÃO ESPECIFICADO>>";

// The receipt of a supply or withdrawal, previewed.
void print_movement_receipt(const std::string& caption, const std::string& movement_key) {
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  // The selection is the primary key of one posted movement, so the receipt shows that movement
  // alone. The key comes from the posting outcome, which is why printing has to follow the
  // posting.
  order_release::preview_record_report(caption, "Sangria_Suprimento_Caixa.rpt",
                                       "{Bank_Account_moviment.bamo_pkey}", movement_key);
  Marn_Generic::EndWork();
}

}  // namespace

frmCloseCash::frmCloseCash() : ui::Form("frmCloseCash") {
  SetCaption("Fechamento de Caixa");
  panMensagem.SetCaption("Processo de Fechamento de Caixa");
  flgMovi.SetFullRowSelect(true);
  // The order of these columns is fixed by Carregar_Extrato, which sets the date as the row's text
  // and the other four by position, 1 to 4. Moving a column here means moving its index there.
  flgMovi.AddColumn(-1, {}, "Data Ref", 1100, ui::lvwColumnCenter);
  flgMovi.AddColumn(-1, {}, "Docto", 1300, ui::lvwColumnCenter);
  flgMovi.AddColumn(-1, {}, "Histórico", 3900);
  flgMovi.AddColumn(-1, {}, "Valor", 1300, ui::lvwColumnRight);
  flgMovi.AddColumn(-1, {}, "Saldo", 1300, ui::lvwColumnRight);
  rptResumo.Columns().Add(kTipo, "Tipo", 50).SetAlignment(ui::vbLeftJustify);
  {
    ui::ReportColumn& c = rptResumo.Columns().Add(kTotal, "Total", 25);
    c.SetAlignment(ui::vbRightJustify);
    c.SetHeaderAlignment(ui::vbRightJustify);
  }
  {
    ui::ReportColumn& c = rptResumo.Columns().Add(kPendente, "Sangria Pend", 25);
    c.SetAlignment(ui::vbRightJustify);
    c.SetHeaderAlignment(ui::vbRightJustify);
  }
  // Keeps the payment type key of each summary row without showing it: zero width and invisible.
  // The pending amounts are worked out from the lines themselves, not read back from this column.
  rptResumo.Columns().Add(kAcpa, "", 0, false).SetVisible(false);
  for (ui::Panel* p : {&panCredito, &panDebito, &panConciliado, &panDiferenca, &panTroco_Inicial})
    p->SetAlignment(ui::vbRightJustify);
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cboAccount.SetStyle(ui::vbComboDropdownList);
  cboTipo_Pagamento_Sangria.SetStyle(ui::vbComboDropdownList);
  cboTipo_Pagamento_Suprimento.SetStyle(ui::vbComboDropdownList);
  perBank.SetCodeWidth(3);
  txtValor.SetAllowNegative(false);
  txtHistorico.SetMaxLength(200);
  for (ui::TextBox* t : {&panHistoricoOrigem, &panHistoricoDestino}) {
    t->SetLocked(true);
    t->SetMaxLength(90);
  }
  txtHistorico_Suprimento.SetMaxLength(200);
  tabCaixa.SetTabCaption(kFechamento, "Fechamento de Caixa");
  tabCaixa.SetTabCaption(kSangria, "Sangria");
  tabCaixa.SetTabCaption(kSuprimento, "Suprimento");

  ui::Placement form(*this);
  form.wide(panMensagem)
      .row()
      .field("Abertura do Caixa:", panData_Abertura)
      .field(panUsuario_Abertura)
      .done()
      .field("Extrato da Conta Caixa no Dia:", flgMovi)
      .row()
      .field("Ingressos:", panCredito)
      .field("Retiradas:", panDebito)
      .field("Saldo Atual:", panConciliado)
      .done()
      .field("Resumo do Dia:", rptResumo)
      .field(cmdRptPreview)
      .wide(grpDiferenca)
      .wide(tabCaixa)
      .buttons({cmdCancelar});
  ui::Placement(grpDiferenca)
      .row()
      .field("Troco Inicial Informado:", panTroco_Inicial)
      .field("Diferença Troco Inicial x Movimento:", panDiferenca)
      .field(cmdRegistrar_Diferenca)
      .done();
  ui::Placement(tabCaixa, kFechamento)
      .field("Banco Destino:", perBank)
      .field("Conta:", cboAccount)
      .field("Valor Transferido:", txtValor)
      .field("Histórico de Débito:", panHistoricoOrigem)
      .field("Histórico de Crédito:", panHistoricoDestino)
      .field(cmdCloseCash);
  ui::Placement(tabCaixa, kSangria)
      .field("Valor:", txtValor_Sangria)
      .field("Histórico:", txtHistorico)
      .field("Tipo Pagamento:", cboTipo_Pagamento_Sangria)
      .field(cmdSalvar);
  ui::Placement(tabCaixa, kSuprimento)
      .field("Valor:", txtValor_Suprimento)
      .field("Histórico:", txtHistorico_Suprimento)
      .field("Tipo Pagamento:", cboTipo_Pagamento_Suprimento)
      .field(cmdRegistrar_Suprimento);

  // Makes Esc press this button, so leaving the form by key or by mouse runs the same Unload.
  cmdCancelar.SetCancel(true);
  cmdCancelar.Click = [this] { Unload(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdCloseCash.Click = [this] { cmdCloseCash_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdRegistrar_Suprimento.Click = [this] { cmdRegistrar_Suprimento_Click(); };
  cmdRegistrar_Diferenca.Click = [this] { cmdRegistrar_Diferenca_Click(); };
  cboAccount.Click = [this] { cboAccount_Click(); };
  perBank.Search = [this](std::string& key, bool& found, int mode) {
    perBank_Search(key, found, mode);
  };
  // The account list and the debit history both depend on the bank, so they are emptied with it.
  // Otherwise an account of the former bank could still be taken as the target of the transfer.
  perBank.Reset = [this] {
    cboAccount.Clear();
    panHistoricoOrigem.SetText({});
    bank_key_.clear();
  };
}

// account_ has to be set before the two loads, and the statement has to come before the summary,
// because the summary can end in Calcular_Diferenca_Troco, which reads the panels the statement
// fills.
void frmCloseCash::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Carregar_Resumo tests the same setting before it works out the gap, so the group is shown in
  // just the case where its panels are filled. Change both tests together.
  grpDiferenca.SetVisible(Marn_Generic::GetSetting("CASH_TROCO_OCULTO") == "1");
  account_ = cash_bank_account(Session().Computer);
  Carregar_Extrato();
  Carregar_Resumo(account_);
  // The time in this text is that of opening the form, not of pressing the close button. The debit
  // history gets its own time when an account is picked.
  panHistoricoDestino.SetText("ENTRADA POR FECHAMENTO DE CAIXA - " + now_text());
  fill_payment_types(cboTipo_Pagamento_Sangria);
  fill_payment_types(cboTipo_Pagamento_Suprimento);
}

void frmCloseCash::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode != ui::vbKeyReturn) return;
  Marn_Generic::MoveFocus(*this, ActiveControl(), 1);
}

// Any command other than the two tested, "Fechar_Caixa" included, leads to the closing page. The
// page is made current before the others are hidden, so the current tab is not one of those being
// hidden.
void frmCloseCash::Abrir(const std::string& command) {
  Page page = kFechamento;
  std::string banner = "Processo de Fechamento de Caixa";
  if (command == "Sangria") {
    page = kSangria;
    banner = "Processo de Sangria";
  } else if (command == "Suprimento") {
    page = kSuprimento;
    banner = "Processo de Suprimento";
  }
  tabCaixa.SetTab(page);
  for (int p = 0; p < tabCaixa.Tabs(); ++p) tabCaixa.SetTabVisible(p, p == page);
  panMensagem.SetCaption(banner);
}

void frmCloseCash::fill_payment_types(ui::ComboBox& list) {
  list.Clear();
  ui::add_keyed(list, kNotSpecified, {});
  for (const PaymentType& t : payment_types()) ui::add_keyed(list, t.code + " - " + t.name, t.key);
  // Selects the unspecified entry, so a movement carries a payment type only when the user picks
  // one.
  list.SetListIndex(0);
}

void frmCloseCash::Carregar_Extrato() {
  ui::BusyPointer busy;
  std::string key;
  key = open_shift(Session().Computer);
  // Without an open shift the statement starts at the server's present time, and the two opening
  // panels keep the captions they had. With one, the shift's own start replaces this value.
  vb::DateTime start = Marn_Generic::GetServerDate();
  if (!key.empty()) {
    if (const std::optional<Shift> s = shift(key)) {
      start = s->start;
      panData_Abertura.SetCaption(vb::Format(s->start, "dd/MM/yyyy HH:mm:ss"));
      panUsuario_Abertura.SetCaption(s->opened_by);
    }
  }
  flgMovi.ClearItems();
  // Both sums end up positive: a negative line is subtracted from out. Lines of 100, -30 and -20
  // give 100 for in and 50 for out, and a line of zero changes neither.
  vb::Currency in, out;
  for (const StatementLine& l : statement(account_, start)) {
    ui::ListItem& r = flgMovi.AddItem(-1, {}, vb::Format(l.date, "dd/MM/yyyy"));
    r.SetSubItems(1, l.document);
    r.SetSubItems(2, l.history);
    r.SetSubItems(3, standard(l.value));
    r.SetSubItems(4, standard(l.balance));
    if (l.value > vb::Currency()) in += l.value;
    if (l.value < vb::Currency()) out -= l.value;
  }
  panCredito.SetCaption(standard(in));
  panDebito.SetCaption(standard(out));
  // The balance is asked of the finance module, not added up from the lines above, which reach
  // back only to the start of the shift. An empty account skips the query and counts as zero. The
  // result is the limit that the closing and the withdrawal test first.
  balance_ =
      account_.empty() ? vb::Currency() : finance::Cls_FinanceMoviment().GetSaldo(account_, 1);
  panConciliado.SetCaption(standard(balance_));
  panConciliado.SetBackColor(balance_ >= vb::Currency() ? ui::RGB(192, 255, 192)
                                                        : ui::RGB(255, 192, 192));
}

// Runs on opening and again after a withdrawal or a registered difference, so it empties header,
// rows and footer before it fills them again.
void frmCloseCash::Carregar_Resumo(const std::string& account) {
  rptResumo.Records().DeleteAll();
  rptResumo.HeaderRecords().DeleteAll();
  rptResumo.FooterRecords().DeleteAll();
  const std::vector<SummaryLine> lines = day_summary(account, Marn_Generic::GetServerDate());
  // What was withdrawn today under each payment type, read from the day's lines.
  const auto withdrawn = [&](const std::string& acpa) {
    // Adds the negative totals of one payment type and returns them as a positive amount. Totals
    // of -200 and -50 under the same key give 250.
    vb::Currency sum;
    for (const SummaryLine& l : lines)
      if (l.acpa == acpa && l.total < vb::Currency()) sum -= l.total;
    return sum;
  };
  for (const SummaryLine& l : lines) {
    // What came in under a type less what was withdrawn under it: a line of 500 with a line of
    // -200 under the same key leaves 300 pending. A type beginning with '*' shows zero here, yet
    // its negative total still counts in withdrawn for the other lines of its key.
    const vb::Currency pending =
        !l.type.empty() && l.type[0] == '*' ? vb::Currency() : l.total - withdrawn(l.acpa);
    Cls_CodeJock_Report row;
    row.AddItem(kTipo, l.type);
    row.AddItem(kTotal, l.total, currency_text(l.total));
    row.AddItem(kPendente, pending, currency_text(pending));
    row.AddItem(kAcpa, l.acpa);
    row.UpdateItem(rptResumo);
  }
  Cls_CodeJock totals;
  totals.AddSubtotal(kTotal, "CURRENCY");
  totals.DoSubtotal(rptResumo);
  rptResumo.Populate();
  // Stays at the end and relies on panels that this method does not fill, so Carregar_Extrato must
  // have run for the same state of the account.
  if (Marn_Generic::GetSetting("CASH_TROCO_OCULTO") == "1") Calcular_Diferenca_Troco();
}

// Goes back from the present balance to the one at the opening by undoing the statement: a balance
// of 150 with 100 in and 30 out means 80 at the start. If the initial change was 100 and nothing
// is registered yet, 20 remains and calls for a supply.
void frmCloseCash::Calcular_Diferenca_Troco() {
  const std::string key = open_shift(Session().Computer);
  const std::optional<Shift> s = key.empty() ? std::nullopt : shift(key);
  const vb::Currency change = s ? s->initial_change : vb::Currency();
  // The amounts are read back from the captions, so changing how Carregar_Extrato formats or fills
  // those panels changes this result. A registered difference in the statement moves the balance
  // and the totals alike and leaves this sum as it was; that is why it is subtracted separately
  // below.
  const vb::Currency at_start = amount_or_zero(panConciliado.Caption()) +
                                amount_or_zero(panDebito.Caption()) -
                                amount_or_zero(panCredito.Caption());
  // Signed: above zero the drawer held more than the account (a supply evens it out), below
  // zero less (a withdrawal).
  const vb::Currency remaining =
      s ? change - at_start - registered_change_difference(account_, s->start) : vb::Currency();
  panTroco_Inicial.SetCaption(standard(change));
  panDiferenca.SetCaption(standard(remaining));
  // Without an open shift the remaining gap is zero, so the button is disabled then too.
  cmdRegistrar_Diferenca.SetEnabled(remaining != vb::Currency());
}

void frmCloseCash::cmdRptPreview_Click() {
  grid_print::print_grid(rptResumo,
                         "Resumo do Movimento de Caixa - " +
                             vb::Format(Marn_Generic::GetServerDate(), "dd/MM/yyyy HH:mm:ss"));
}

void frmCloseCash::perBank_Search(std::string& key, bool& found, int mode) {
  // Mode 1 resolves a typed code; any other mode opens the search window. The code is trimmed and
  // filled with zeros to three digits, then joined to the company code to form the key: "1"
  // becomes "001".
  if (mode == 1) {
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perBank.Code()), 3);
    perBank.SetCode(code);
    key = Session().CompanyCode + code;
  } else {
    Cls_Search_Generic s;
    s.Table = "Bank";
    s.SearchField = "bank_desc";
    s.ReturnField = "bank_pkey";
    // Leaving the search without a choice reports not found and returns before the description,
    // the account list or bank_key_ is touched.
    if (!s.ShowSearch({}, false)) {
      found = false;
      return;
    }
    key = s.GenericPkey();
    perBank.SetCode(key);
  }
  const std::string desc = bank_description(key);
  perBank.SetDescription(desc);
  // The description doubles as the test of existence: a key that yields an empty one counts as not
  // found, and the accounts are not loaded.
  found = !desc.empty();
  if (!found) return;
  bank_key_ = key;
  cboAccount.Clear();
  for (const BankAccount& a : bank_accounts(key, account_))
    ui::add_keyed(cboAccount, a.code, a.key);
  if (cboAccount.ListCount() > 0) {
    cboAccount.SetListIndex(0);
    // Called directly so that the debit history names the first account at once, without relying
    // on the list to raise Click when the index is set by code.
    cboAccount_Click();
    Voq_Proc::SafeSetFocus(&cboAccount);
  }
}

void frmCloseCash::cboAccount_Click() {
  // An empty list has index -1; the history then stays as it is and does not name a blank account.
  if (cboAccount.ListIndex() < 0) return;
  panHistoricoOrigem.SetText("FECHAMENTO DE CAIXA: [" + perBank.Code() + "][" +
                             vb::Trim(cboAccount.Text()) + "] - " + now_text());
}

void frmCloseCash::cmdCloseCash_Click() {
  // The gap is tested first: while the panel shows an amount other than zero, the closing stops
  // here and the user has to register the difference.
  const vb::Currency difference = amount_or_zero(panDiferenca.Caption());
  if (difference != vb::Currency()) {
    warn("Existe diferença de " + currency_text(difference) +
         " entre o troco inicial informado e o saldo da conta caixa. Clique no botão "
         "\"Registrar\" para lançar a diferença.");
    return;
  }
  const vb::Currency transfer = vb::Currency::from_double(txtValor.Value());
  if (transfer > balance_) {
    warn("O valor sinalizado para transferência não pode ser superior ao saldo disponível.");
    return;
  }
  const std::string target = ui::selected_key(cboAccount);
  // A transfer needs both an amount above zero and a chosen account. If either is lacking, the
  // user may still close and keep the balance; the request then carries no target and a zero
  // transfer, even if one of the two was filled in.
  const bool moves = transfer > vb::Currency() && !target.empty();
  if (!moves &&
      !ask("Você não especificou corretamente um saldo e destino para transferência. Deseja "
           "fechar o caixa mantendo o saldo atual?"))
    return;
  ShiftClosing c;
  c.cash_account = account_;
  c.target_account = moves ? target : std::string();
  c.transfer = moves ? transfer : vb::Currency();
  c.debit_history = panHistoricoOrigem.Text();
  c.credit_history = panHistoricoDestino.Text();
  // Read before close_shift, because afterwards the shift is no longer the open one, and
  // print_cash_mirror below needs its key.
  const std::string shift_key = open_shift(Session().Computer);
  const ClosingOutcome outcome = close_shift(c);
  // Only Closed unloads the form. The other outcomes leave it open with the typed values, so the
  // user can correct them and try again.
  switch (outcome) {
    case ClosingOutcome::Closed:
      inform("Processo de fechamento de caixa realizado com sucesso!");
      // The installation keeps a printed cash label of every closing.
      if (Session().DatabaseUpper() == "QIX_SOVRENA" && !shift_key.empty())
        print_cash_mirror(Caption(), shift_key);
      Unload();
      return;
    case ClosingOutcome::NotCashier:
      warn(
          "O usuário logado não está habilitado como um operador de caixa. Não será possível "
          "prosseguir como fechamento.");
      return;
    case ClosingOutcome::NoOpenShift:
      warn("Não há caixa aberto nesta estação de trabalho. Nada foi alterado.");
      return;
    case ClosingOutcome::AboveBalance:
      warn("O valor sinalizado para transferência não pode ser superior ao saldo disponível.");
      // The balance fell after it was read for the screen. Reloading renews balance_, so the test
      // at the top of this method uses the new limit.
      Carregar_Extrato();
      return;
    case ClosingOutcome::PostingFailed:
      warn("Ocorreram problemas durante tentativa de fechamento de caixa.");
      return;
  }
}

// Serves both pages, with the flag choosing fields, texts and direction. It checks in order the
// amount, the balance for a withdrawal, and the history, and asks for confirmation last. It
// returns true only after the posting has succeeded and the receipt has been previewed; the
// callers do their own reset or closing.
bool frmCloseCash::register_movement(bool withdrawal) {
  ui::TextBox& value_box = withdrawal ? txtValor_Sangria : txtValor_Suprimento;
  ui::TextBox& history_box = withdrawal ? txtHistorico : txtHistorico_Suprimento;
  ui::ComboBox& types = withdrawal ? cboTipo_Pagamento_Sangria : cboTipo_Pagamento_Suprimento;
  const std::optional<vb::Currency> value = typed_amount(value_box.Text());
  if (!value) {
    warn("Valor inválido.");
    return false;
  }
  if (*value <= vb::Currency()) {
    warn(withdrawal ? "O valor da sangria deve ser maior que zero."
                    : "O valor do suprimento deve ser maior que zero.");
    return false;
  }
  // An early answer from the balance on screen; a supply has no such limit. The posting can still
  // come back as AboveBalance, which is handled below.
  if (withdrawal && *value > balance_) {
    warn("O valor da sangria não pode ser superior ao saldo existente em conta.");
    return false;
  }
  if (vb::Trim(history_box.Text()).empty()) {
    warn("É necessário especificar um histórico.");
    return false;
  }
  if (!ask(withdrawal ? "Confirma lançamento da sangria?" : "Confirma lançamento do suprimento?"))
    return false;
  Marn_Generic::BeginWork(withdrawal ? "Registrando sangria..." : "Registrando suprimento...");
  CashMovement m;
  m.account = account_;
  m.value = *value;
  m.withdrawal = withdrawal;
  m.document = withdrawal ? "SANGRIA" : "SUPRIMENTO";
  m.history = std::string(withdrawal ? "SANGRIA: " : "SUPRIMENTO: ") + history_box.Text();
  // Index 0 is the unspecified entry and -1 means no selection; both send an empty key.
  m.payment_type = types.ListIndex() > 0 ? ui::selected_key(types) : std::string();
  m.bounded = withdrawal;
  const PostingOutcome posted = post_cash_movement(m);
  // Ends the busy state before any outcome is handled, so the messages appear after it, and the
  // receipt opens its own.
  Marn_Generic::EndWork();
  if (posted.result == PostingOutcome::AboveBalance) {
    warn("O valor da sangria não pode ser superior ao saldo existente em conta.");
    Carregar_Extrato();
    return false;
  }
  if (posted.result != PostingOutcome::Posted) {
    warn(withdrawal ? "Não foi possível registrar a sangria na conta caixa."
                    : "Não foi possível registrar o suprimento na conta caixa.");
    return false;
  }
  print_movement_receipt(Caption(), posted.key);
  inform(withdrawal ? "Sangria registrada." : "Suprimento registrado.");
  return true;
}

// A refused withdrawal leaves the fields as typed. After a posted one the grids are reloaded and
// the fields reset, so the form is ready for another withdrawal and a second click does not repeat
// the first.
void frmCloseCash::cmdSalvar_Click() {
  if (!register_movement(true)) return;
  Carregar_Extrato();
  Carregar_Resumo(account_);
  txtValor_Sangria.SetText(standard(vb::Currency()));
  txtHistorico.SetText({});
  cboTipo_Pagamento_Sangria.SetListIndex(0);
}

void frmCloseCash::cmdRegistrar_Suprimento_Click() {
  // Unlike a withdrawal, a posted supply ends the form, so nothing is reloaded here.
  if (register_movement(false)) Unload();
}

void frmCloseCash::cmdRegistrar_Diferenca_Click() {
  const vb::Currency difference = amount_or_zero(panDiferenca.Caption());
  if (difference == vb::Currency()) return;
  if (!ask("Confirma registro da diferença?")) return;
  // The sign picks the direction and the value is sent positive: 20 becomes a supply of 20, and
  // -15 a withdrawal of 15.
  const bool supply = difference > vb::Currency();
  CashMovement m;
  m.account = account_;
  m.value = supply ? difference : -difference;
  m.withdrawal = !supply;
  m.document = supply ? "SUPRIMENTO" : "SANGRIA";
  m.history = supply ? "SUPRIMENTO DIFERENÇA TROCO" : "SANGRIA DIFERENÇA TROCO";
  if (post_cash_movement(m).result != PostingOutcome::Posted) {
    warn(supply ? "Não foi possível registrar o suprimento na conta caixa."
                : "Não foi possível registrar a sangria na conta caixa.");
    return;
  }
  inform(supply ? "Suprimento registrado." : "Sangria registrada.");
  // The new movement changes the balance and the totals that the gap is worked out from, so the
  // statement is reloaded before the gap is computed again.
  Carregar_Extrato();
  Carregar_Resumo(account_);
  Calcular_Diferenca_Troco();
}

}  // namespace sales::cash_desk
