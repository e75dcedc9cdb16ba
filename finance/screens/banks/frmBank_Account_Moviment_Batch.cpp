/*
 * Collects one bank account, date, history and cheque choice from the user and spreads them over a
 * list of lines, giving one movement per line. The caller's request is loaded into the form first,
 * and the lines, total and natures then stay in members that the handlers share. Launching checks
 * the whole batch before it builds anything, stores the answer in the form and hides it. The
 * wrapper function at the end copies that answer out before it unloads the form, so the order
 * load, fill, show, read, unload matters.
 */
#include "finance/screens/banks/frmBank_Account_Moviment_Batch.h"

#include <map>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/mod_general_trevandolio_text.h"
#include "finance/engine/Cls_FinanceMoviment_History.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/banks/bank_dialog_support.h"
#include "finance/screens/cheques/forms/frmCheques_Disponiveis.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::banks {

namespace {
// Only a notice for the disabled memo box. When this source is chosen, line_history takes each
// title's description from the store and does not read the box.
constexpr const char* kDescriptions =
    "<<< A DESCRIÇÃO DE CADA UM DOS TÍTULOS SERÁ UTILIZADA COMO HISTÓRICO NO EXTRATO BANCÁRIO >>>";
// Matches the maximum length of txtMemo, and also bounds histories that were not typed there, such
// as title descriptions.
constexpr std::size_t kHistoryLength = 255;
}  // namespace

frmBank_Account_Moviment_Batch::frmBank_Account_Moviment_Batch()
    : ui::Form("frmBank_Account_Moviment_Batch"),
      choice_({*this, txtBank_Cod, panBank_Desc, cboAccount, &lblBank_Desc, &lblBank_Code,
               &lblBank_Site, &lblAccount_Number, &txtHistorico_Cod, &cboHistorico}) {
  SetCaption("Movimentação Bancária em Lote");
  SetKeyPreview(true);
  txtBank_Cod.SetMaxLength(4);
  txtBank_Cod.SetAlignment(2);
  txtHistorico_Cod.SetMaxLength(3);
  txtHistorico_Cod.SetAlignment(2);
  txtMemo.SetMaxLength(255);
  txtCheques.SetMaxLength(120);
  chkConciliado.SetValue(1);

  cboHistorico.Click = [this] { cboHistorico_Click(); };
  optCheque.Click = [this] { optCheque_Click(); };
  optDinheiro.Click = [this] { optDinheiro_Click(); };
  optHist_Local.Click = [this] { history_source_changed(); };
  optHistorico_Descricoes.Click = [this] { history_source_changed(); };
  chkConciliado.Click = [this] { reconciled_changed(chkConciliado, dtpDate); };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdLancar.Click = [this] { cmdLancar_Click(); };
  cmdCancelar.Click = [this] {
    sucess_ = false;
    Hide();
  };
  tmrStatus.Tick = [this] { blink(panStatus); };

  ui::Placement form(*this);
  form.row().field("Banco", txtBank_Cod).field(panBank_Desc);
  form.row().field("Conta Bancária", cboAccount).field("Natureza", panNatureza);
  form.row().field("Histórico", txtHistorico_Cod).field(cboHistorico);
  form.wide(fraHistorico);
  ui::Placement(fraHistorico).row().field(optHist_Local).field(optHistorico_Descricoes);
  form.wide(txtMemo).field("Obs. de Cheques", txtCheques).wide(fraCheque);
  place_cheque({fraCheque, fraEspecie, chkConciliado, dtpDate, lblSite_Name, fraBanco, lblBank_Code,
                fraAgencia, lblBank_Site, fraConta, lblAccount_Number, fraDocumento, lblDocumento,
                lblBank_Desc, fraValor, lblValor, lblExtenso});
  ui::Placement especie(fraEspecie);
  especie.row().field(optDinheiro).field(optCheque).field(cmdBrowse);
  especie.field(lblCheques);
  form.wide(panStatus).buttons({cmdLancar, cmdCancelar});
  // Set once the options stand in their frames, each frame a group of its own.
  optDinheiro.SetValue(true);
  optHist_Local.SetValue(true);
}

void frmBank_Account_Moviment_Batch::Form_Load() {
  Voq_Proc::CenterForm(*this);
  lblValor.SetCaption("");
  lblSite_Name.SetCaption(store_.company_name());
  dtpDate.SetValue(vb::Now());
  // Each handler returns at once unless its own option is set. With cash selected in the
  // constructor only the second one acts, which disables the browse button and leaves the cheque
  // list empty.
  optCheque_Click();
  optDinheiro_Click();
  choice_.load_histories();
  // The tick and the date are closed to the user here, but code can still set the date:
  // ask_batch_movements does so after the load.
  if (always_reconciled()) {
    chkConciliado.SetEnabled(false);
    dtpDate.SetEnabled(false);
  }
}

// Only 1 and 2 change the caption. At launch 1 stays 1 and every other value is posted as 2.
void frmBank_Account_Moviment_Batch::NaturezaBanco(int natureza) {
  natureza_banco_ = natureza;
  if (natureza == 1) panNatureza.SetCaption("CRÉDITO");
  if (natureza == 2) panNatureza.SetCaption("DÉBITO");
}

// Call after the form is loaded, because Form_Load blanks the value caption this method fills. The
// line keeps its uncut value; launching applies the same cut again, so the total shown equals the
// sum of the posted values. Lines of 10.50 and 20.25 show 30.75.
void frmBank_Account_Moviment_Batch::AddMoviment(vb::Currency cValor, const std::string& sDocu_Numb,
                                                 const std::string& sCode,
                                                 const std::string& sTitulo_Pkey) {
  lines_.push_back({cValor, sDocu_Numb, sCode, sTitulo_Pkey});
  // The total of what the lines will post, each cut to two decimals.
  total_ = total_ + engine::cut(cValor, 2);
  lblValor.SetCaption(standard(total_));
  lblExtenso.SetCaption(in_words(total_));
}

// Runs on activation because the lines and the title nature arrive after Form_Load. The search
// stops at the first title with a linked cheque, since one is enough to raise the warning, and
// title_cheques_ then keeps later activations from querying the store again. The flag is also
// passed to the restriction check at launch.
void frmBank_Account_Moviment_Batch::Form_Activate() {
  if (title_cheques_ || (natureza_titulos_ != 1 && natureza_titulos_ != 2)) return;
  for (const Line& l : lines_) {
    if (store_.linked_cheques(natureza_titulos_, l.title) >= 1) {
      panStatus.SetCaption(kTitleCheques);
      title_cheques_ = true;
      tmrStatus.SetEnabled(true);
      return;
    }
  }
}

void frmBank_Account_Moviment_Batch::Form_KeyDown(int& KeyCode, int) {
  // A key that the bank choice has handled is zeroed so that it is not processed a second time.
  if (choice_.key_down(KeyCode)) KeyCode = 0;
}

void frmBank_Account_Moviment_Batch::optCheque_Click() {
  if (!optCheque.Value()) return;
  cmdBrowse.SetEnabled(true);
  lblCheques.SetCaption(kNoCheques);
  lblCheques.SetVisible(true);
}

// Going back to cash drops the cheques already chosen, so a later launch cannot carry them, and
// turns the reconciled mark back on.
void frmBank_Account_Moviment_Batch::optDinheiro_Click() {
  if (!optDinheiro.Value()) return;
  cmdBrowse.SetEnabled(false);
  cheques_.clear();
  has_cheques_ = false;
  lblCheques.SetVisible(false);
  if (chkConciliado.Value() != 1) chkConciliado.SetValue(1);
}

// Switching source replaces the memo text in both directions: text typed by the user is lost when
// the title descriptions are chosen, and returning to the local history starts from an empty box.
void frmBank_Account_Moviment_Batch::history_source_changed() {
  if (optHist_Local.Value()) {
    txtMemo.SetText("");
    txtMemo.SetEnabled(true);
  } else {
    txtMemo.SetEnabled(false);
    txtMemo.SetText(kDescriptions);
  }
}

void frmBank_Account_Moviment_Batch::cboHistorico_Click() {
  // Mid counts from 1, so starting at 7 skips the first six characters of the entry: "001 -
  // TARIFA" would give "TARIFA". Nothing is copied while the title descriptions are the source,
  // which keeps the notice in the box.
  if (optHist_Local.Value() && cboHistorico.ListIndex() >= 0)
    txtMemo.SetText(vb::Mid(cboHistorico.List(cboHistorico.ListIndex()), 7));
}

void frmBank_Account_Moviment_Batch::cmdBrowse_Click() {
  frmCheques_Disponiveis& f = Forms().renew<frmCheques_Disponiveis>();
  f.SetValor_Requisitado(total_);
  f.SetNatureza(natureza_titulos_);
  for (const Line& l : lines_) f.AddAccount(l.title);
  f.RefreshGrid();
  f.ShowModal();
  // When the selection is cancelled, the earlier cheques and their note stay as they were, and the
  // caption below is rebuilt from that kept state.
  if (f.Sucess()) {
    cheques_ = f.ChequesSelecionados();
    has_cheques_ = true;
    txtCheques.SetText(mod_General_Trevandolio::JoinCheckNumbers(
        cheques_, [this](const Cls_Finance_Check_Collection& c) {
          const std::optional<BankMovementStore::Cheque> found = store_.cheque(c.Chec_Pkey);
          return found ? found->number : std::string();
        }));
  }
  lblCheques.SetCaption(!has_cheques_
                            ? std::string(kNoCheques)
                            : std::to_string(cheques_.size()) + " Cheque(s) selecionado(s)...");
  Forms().unload<frmCheques_Disponiveis>();
}

bool frmBank_Account_Moviment_Batch::refuse(const char* message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  return false;
}

// Builds the history separately for each line. With the local option the memo text goes through
// the history object together with this line's title, otherwise the title's stored description is
// used. Either result is cut to 255 characters.
std::string frmBank_Account_Moviment_Batch::line_history(const Line& line) {
  std::string history;
  if (optHist_Local.Value()) {
    Cls_FinanceMoviment_History h(Session().Connection());
    h.Natureza(natureza_titulos_);
    h.Titulo_Pkey(line.title);
    h.GetHistorico("", "", 0, vb::Trim(txtMemo.Text()), vb::DateTime::from_parts(1900, 1, 1));
    history = h.Historico();
  } else {
    history = store_.title_description(natureza_titulos_, line.title);
  }
  return vb::Left(history, kHistoryLength);
}

// Each failed check returns with the dialog still open and answer_ and sucess_ untouched, so the
// user can correct the input and launch again.
void frmBank_Account_Moviment_Batch::cmdLancar_Click() {
  const vb::DateTime date = dtpDate.Date();
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  // The periods are refreshed before either period question is asked. The account's own period can
  // be tested only further down, once an account is known.
  period.Atualizar_Periodos();
  if (!period.Eh_Periodo_Permitido(Cls_Trevandolio::kModuloFinanceiro, date)) {
    refuse("A data do movimento está fora do Período Financeiro Permitido.");
    return;
  }
  if (!choice_.bank_confirmed()) {
    refuse("É necessário selecionar um Banco primeiro!");
    return;
  }
  const std::string account = choice_.account();
  if (account.empty()) {
    refuse("É necessário selecionar uma conta bancária!");
    return;
  }
  // A history must be picked only when the list offers some; with an empty list the launch goes on
  // without one.
  if (cboHistorico.ListCount() > 0 && cboHistorico.ListIndex() < 0) {
    refuse("É necessário informar o histórico bancário utilizado.");
    return;
  }
  if (!period.Eh_Periodo_Permitido_ContaCorrente(account, date)) {
    refuse("A conta bancária está bloqueada neste período, não sendo possível movimentá-la.");
    return;
  }
  std::vector<std::string> titles;
  for (const Line& l : lines_) titles.push_back(l.title);
  if (!restriction_allows(store_, account, natureza_titulos_, titles, title_cheques_,
                          has_cheques_ && !cheques_.empty()))
    return;
  // Every line moves money: a line of no value would post a movement of nothing.
  for (const Line& l : lines_) {
    // The cut value is tested, not the raw one, so 0.004 is refused just like zero or a negative
    // amount. One such line stops the whole batch before any movement is built.
    if (engine::cut(l.value, 2) <= vb::Currency()) {
      refuse("Existem títulos sem valor a movimentar no lote: nenhum movimento foi lançado.");
      return;
    }
  }
  // Each chosen cheque goes with the movement of the title it is linked to (the first line's
  // when it is linked to none of them), so no cheque is moved twice by one batch. A reversal
  // marks its cheques as reversed.
  std::vector<std::string> cheque_keys;
  for (const Cls_Finance_Check_Collection& c : cheques_) cheque_keys.push_back(c.Chec_Pkey);
  std::map<std::string, std::string> title_of;
  // Cheque and title keys are upper-cased here and again when compared, so keys that differ only
  // in letter case still match.
  if (has_cheques_) {
    for (const auto& [cheque, title] : store_.cheque_titles(natureza_titulos_, cheque_keys, titles))
      title_of[vb::UCase(cheque)] = vb::UCase(title);
  }
  panStatus.SetCaption("Gerando movimento e Recalculando saldos, aguarde...");
  BatchBankAnswer answer;
  answer.MemoCheques = txtCheques.Text();
  // Runs parallel to cheques_. If two lines carry the same title, a cheque linked to it matches
  // both, and this flag leaves it with the first.
  std::vector<bool> placed(cheques_.size(), false);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    BankMovementParameters p;
    p.Conciliado = chkConciliado.Value() == 1;
    p.DataMovimento = date;
    p.Bacc_Fkey = account;
    p.Documento = l.document;
    p.Valor = engine::cut(l.value, 2);
    p.Natureza = natureza_banco_ == 1 ? 1 : 2;
    p.Historico = line_history(l);
    p.Hifn_Pkey = choice_.history_key();
    p.MemoCheques = vb::Trim(txtCheques.Text());
    for (std::size_t c = 0; c < cheques_.size(); ++c) {
      const auto linked = title_of.find(vb::UCase(cheques_[c].Chec_Pkey));
      // With lines for titles A and B, a cheque linked to B is skipped at i = 0 and taken at i =
      // 1, while a cheque missing from title_of is taken at i = 0.
      const bool here = linked != title_of.end() ? linked->second == vb::UCase(l.title) : i == 0;
      if (!here || placed[c]) continue;
      // A copy receives the reversal mark, so the entries in cheques_ stay as the selection
      // returned them.
      Cls_Finance_Check_Collection item = cheques_[c];
      item.Estorno = Estorno;
      p.Cheques.push_back(item);
      placed[c] = true;
    }
    answer.movements.push_back(std::move(p));
  }
  // The answer is stored before the success flag is set and the form hidden, because the caller
  // reads both once ShowModal returns.
  answer_ = std::move(answer);
  sucess_ = true;
  Hide();
}

std::optional<BatchBankAnswer> ask_batch_movements(const BatchBankRequest& r) {
  frmBank_Account_Moviment_Batch& f = Forms().renew<frmBank_Account_Moviment_Batch>();
  f.Load();
  // Has to follow Load, since Form_Load sets the picker to the current moment and would overwrite
  // the requested date.
  f.dtpDate.SetValue(r.date);
  f.Estorno = r.reversal;
  f.NaturezaBanco(r.direction);
  f.NaturezaTitulos(r.title_nature);
  for (const BatchBankLine& l : r.lines) f.AddMoviment(l.amount, l.document, l.code_year, l.title);
  f.ShowModal();
  std::optional<BatchBankAnswer> answer;
  // Copied out by value before the unload, as Answer returns a reference to a member of the form.
  if (f.Sucess()) answer = f.Answer();
  Forms().unload<frmBank_Account_Moviment_Batch>();
  return answer;
}

}  // namespace finance::banks
