/*
 * Posts a transfer between two accounts as pairs of movements, a debit at the origin and a credit
 * at the destination, for a typed value or for chosen cheques. The keys of those cheques are kept
 * in cheques_, which both tabs feed and which decides whether the value can be typed. Code that
 * changes cheques_ must then call Atualizar_Total_Cheques to keep the value field in step.
 * cmdOk_Click checks the entries, post() writes all the pairs in one transaction, and reset()
 * clears the form only after that has succeeded.
 */
#include "finance/screens/banks/frmBank_Transfer.h"

#include <tuple>
#include <utility>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/banks/bank_transfer_store.h"
#include "finance/cheques/Cls_Checks.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/banks/bank_dialog_support.h"
#include "forms/screens/search/Cls_Search_Cheques.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/record_rights.h"

namespace finance::banks {

namespace {

constexpr const char* kSource = "frmBank_Transfer.cmdOk_Click()";
constexpr int kNotPermitted = 2;
constexpr const char* kHelp =
    "Caso a transferência seja entre uma conta que abriga o saldo dos cheques para uma conta "
    "corrente real (cheque depositado) ou para uma conta caixa (cheque descontado), você pode "
    "informar o cheque envolvido para que o sistema amarre-o a essa movimentação e, atualize a "
    "sua custódia. Você pode consultar a movimentação do cheque através da tela de Manutenção de "
    "Cheques.";

void exclaim(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmBank_Transfer::frmBank_Transfer() : ui::Form("frmBank_Transfer") {
  SetCaption("Transferência de Saldo entre Contas");
  lblAjuda.SetCaption(kHelp);
  tabCheques.SetTabCaption(0, "Apenas UM cheque");
  tabCheques.SetTabCaption(1, "Um ou mais cheques");
  perBanco.SetCodeWidth(3);
  perBanco.SetZeroFill(true);
  txtDocumento.SetMaxLength(20);
  txtMemo.SetMaxLength(255);
  txtValor.SetAlignment(ui::vbRightJustify);
  // The same length triggers the automatic lookup in the Change handler below; change both
  // together.
  txtChequeCodBar.SetMaxLength(34);
  rptCheque.SetView(ui::lvwReport);
  rptCheque.SetFullRowSelect(true);
  // The last column has no caption and zero width: it holds the cheque's key, which add_rows
  // writes and cheques_from_list reads back.
  const std::tuple<const char*, int, int> columns[] = {{"Banco", 2000, ui::lvwColumnLeft},
                                                       {"Agência", 1000, ui::lvwColumnLeft},
                                                       {"N° Cheque:", 1000, ui::lvwColumnLeft},
                                                       {"Emitente", 3000, ui::lvwColumnLeft},
                                                       {"Crédito", 1100, ui::lvwColumnCenter},
                                                       {"Valor", 1100, ui::lvwColumnRight},
                                                       {"", 0, ui::lvwColumnLeft}};
  for (const auto& [text, width, align] : columns) rptCheque.AddColumn(-1, "", text, width, align);

  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdClose.Click = [this] { Unload(); };
  cmdBuscar_Cheque.Click = [this] { cmdBuscar_Cheque_Click(); };
  cmdLimpar_Cheque.Click = [this] { cmdLimpar_Cheque_Click(); };
  cmdBuscar.Click = [this] { cmdBuscar_Click(); };
  cmdRemover_Cheque.Click = [this] { cmdRemover_Cheque_Click(); };
  // A full code is looked up as soon as its last character arrives, without Enter. Clearing the
  // field after a match raises no second lookup, since its length is then 0.
  txtChequeCodBar.Change = [this] {
    if (vb::Len(txtChequeCodBar.Text()) == 34) Buscar_Cheque_Codigo_Barras();
  };
  txtChequeCodBar.KeyPress = [this](int& KeyAscii) {
    // Enter looks up whatever has been typed, whatever its length; zeroing KeyAscii keeps the key
    // from reaching the text box.
    if (KeyAscii == 13) {
      KeyAscii = 0;
      Buscar_Cheque_Codigo_Barras();
    }
  };
  // Changing tab drops the selection, so cheques picked on one tab are not posted from the other.
  // The rows go too when the first tab is entered, as they would no longer match cheques_.
  tabCheques.TabClick = [this](int) {
    if (tabCheques.Tab() == 0) rptCheque.ClearItems();
    cheques_.clear();
    Atualizar_Total_Cheques();
  };
  // Looks up a bank for the field, either through the search window or from the typed code. An
  // empty key from the search leaves the field untouched, and other modes are ignored.
  perBanco.Search = [this](std::string& key, bool& found, int mode) {
    if (mode == ui::kLookupSearch) {
      key = forms::search::show_generic("bank", "bank_desc", "bank_pkey");
      if (key.empty()) return;
    } else if (mode == ui::kLookupCode) {
      // A bank's key is the company code followed by the three-digit bank code: company "01" and
      // code "1" give "01001".
      key = Session().CompanyCode + Voq_Proc::ZeroFill(perBanco.Code(), 3);
    } else {
      return;
    }
    // For an unknown bank the typed code stays, the description is emptied and found tells the
    // field that the lookup failed.
    const std::optional<BankTransferStore::Coded> b = BankTransferStore().bank(key);
    if (b) perBanco.SetCode(b->code);
    perBanco.SetDescription(b ? b->desc : "");
    found = b.has_value();
  };

  ui::Placement form(*this);
  form.wide(lblAjuda)
      .field("Conta Corrente de Origem (Débito)", cboBank_Account_Origem)
      .field("Conta Corrente de Destino (Crédito)", cboBank_Account_Destino)
      .row()
      .field("Valor Movimentado", txtValor)
      .field("Data do Movimento", dtpDate)
      .field("Documento", txtDocumento)
      .done()
      .field("Histórico no Extrato", txtMemo)
      .field(chkHistorico_Cheque)
      .wide(tabCheques)
      .buttons({cmdOk, cmdClose});
  ui::Placement(tabCheques, 0)
      .field("Banco:", perBanco)
      .row()
      .field("Agência:", txtAgencia)
      .field("Nº Cheque:", txtNumero)
      .field(cmdBuscar_Cheque)
      .done()
      .row()
      .field("Emitente", panCheque)
      .field("Valor", panCheque_Valor)
      .field(cmdLimpar_Cheque);
  ui::Placement(tabCheques, 1)
      .wide(rptCheque)
      .row()
      .field("Busca por Código de Barras:", txtChequeCodBar)
      .field(cmdBuscar)
      .field(cmdRemover_Cheque);
}

// Both lists get the same accounts under the same keys, which lets cmdOk_Click detect an equal
// origin and destination by comparing keys. Neither list is given a selection, so the user has to
// choose.
void frmBank_Transfer::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpDate.SetValue(vb::Date());
  rptCheque.ClearItems();
  cheques_.clear();
  for (ui::ComboBox* list : {&cboBank_Account_Origem, &cboBank_Account_Destino}) list->Clear();
  for (const TransferAccount& a : store_.accounts()) {
    const std::string text = Voq_Proc::PadText(a.bank_code + " | " + a.bank_desc, 25, 1) + " | " +
                             Voq_Proc::PadText(a.code, 10, 1) + " | " +
                             Voq_Proc::PadText(a.owner, 30, 1);
    ui::add_keyed(cboBank_Account_Origem, text, a.key);
    ui::add_keyed(cboBank_Account_Destino, text, a.key);
  }
  Atualizar_Total_Cheques();
}

std::string frmBank_Transfer::origin() const { return ui::selected_key(cboBank_Account_Origem); }
std::string frmBank_Transfer::destination() const {
  return ui::selected_key(cboBank_Account_Destino);
}

// With cheques chosen, the value is their total and is locked, so it cannot differ from what will
// be posted. With none, the field is unlocked and set back to zero, which also discards a value
// typed earlier.
void frmBank_Transfer::Atualizar_Total_Cheques() {
  if (cheques_.empty()) {
    txtValor.SetText(standard(vb::Currency()));
    txtValor.SetLocked(false);
    return;
  }
  txtValor.SetText(standard(store_.total(cheques_)));
  txtValor.SetLocked(true);
}

// A cheque is chosen once: choosing it again changes nothing, so it is never posted twice.
void frmBank_Transfer::choose(const std::string& key) {
  for (const std::string& k : cheques_)
    if (vb::UCase(k) == vb::UCase(key)) return;
  cheques_.push_back(key);
}

void frmBank_Transfer::add_rows(const std::vector<TransferCheque>& cheques) {
  for (const TransferCheque& c : cheques) {
    bool listed = false;
    // List items count from 1. Rows added earlier in this same call are compared too, so a cheque
    // repeated in the input is listed once.
    for (int i = 1; i <= rptCheque.ItemCount(); ++i)
      listed |= vb::UCase(rptCheque.Item(i).SubItems(kKeyColumn)) == vb::UCase(c.key);
    if (listed) continue;
    ui::ListItem& item = rptCheque.AddItem(-1, "", c.bank_code + " - " + c.bank_desc);
    const std::string texts[] = {
        c.agency,          c.number, c.drawer, vb::Format(db::Value(c.credit_date), "dd/mm/yyyy"),
        standard(c.value), c.key};
    // The item's own text fills the first column, so texts[0] goes to subitem 1 and the key,
    // texts[5], to subitem 6.
    for (int i = 0; i < 6; ++i) item.SetSubItems(i + 1, texts[i]);
  }
}

// On the list tab the rows are the source and cheques_ is rebuilt from them after each addition or
// removal, rather than being edited alongside.
void frmBank_Transfer::cheques_from_list() {
  cheques_.clear();
  for (int i = 1; i <= rptCheque.ItemCount(); ++i)
    choose(vb::Trim(rptCheque.Item(i).SubItems(kKeyColumn)));
  Atualizar_Total_Cheques();
}

void frmBank_Transfer::cmdBuscar_Cheque_Click() {
  // The bank code is padded to three digits before the search, so "1" is looked up as "001".
  const std::optional<TransferCheque> c = store_.find_cheque(Voq_Proc::ZeroFill(perBanco.Code(), 3),
                                                             txtAgencia.Text(), txtNumero.Text());
  if (!c) {
    exclaim("Nenhum cheque foi localizado com as configurações especificadas.");
    // A failed search also clears the selection, so a cheque found earlier is not posted by
    // mistake.
    cmdLimpar_Cheque_Click();
    return;
  }
  panCheque.SetCaption(c->drawer);
  panCheque_Valor.SetCaption(vb::Format(db::Value(c->value), "Currency"));
  choose(c->key);
  Atualizar_Total_Cheques();
}

void frmBank_Transfer::cmdLimpar_Cheque_Click() {
  cheques_.clear();
  panCheque.SetCaption("");
  panCheque_Valor.SetCaption("");
  Atualizar_Total_Cheques();
}

void frmBank_Transfer::cmdBuscar_Click() {
  Cls_Search_Cheques search;
  search.ShowSearch();
  if (!search.Cheq_Pkey().empty()) add_rows(store_.cheques(search.Cheq_Pkey()));
  cheques_from_list();
}

void frmBank_Transfer::cmdRemover_Cheque_Click() {
  if (ui::MsgBox("Deseja remover esse cheque da relação?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  // With no row selected nothing is removed, and the rebuild below gives the same selection again.
  if (ui::ListItem* item = rptCheque.SelectedItem()) rptCheque.RemoveItem(item->Index());
  cheques_from_list();
}

void frmBank_Transfer::Buscar_Cheque_Codigo_Barras() {
  std::string bank, agency, number, account;
  if (!Cls_Checks::Ler_Codigo_Barras(vb::Trim(txtChequeCodBar.Text()), bank, agency, number,
                                     account)) {
    exclaim("O código de barras informado é inválido.");
    // An unreadable code stays in the field, with the focus on it, so that it can be corrected.
    Voq_Proc::SafeSetFocus(&txtChequeCodBar);
  } else if (const std::optional<TransferCheque> c =
                 store_.cheque_by_line(bank, agency, account, number)) {
    add_rows({*c});
    txtChequeCodBar.SetText("");
    Voq_Proc::SafeSetFocus(&txtChequeCodBar);
  }
  cheques_from_list();
}

void frmBank_Transfer::cmdOk_Click() {
  // The right is asked when the transfer is posted, whatever opened the form.
  if (!security::record_right_or_refuse(rights_form_, security::RecordChange::Insert)) return;
  // Problems with the entries are collected and presented together further down, instead of
  // stopping at the first.
  Cls_Security security;
  if (cboBank_Account_Origem.ListIndex() < 0)
    security.AddPendencia("A conta de origem não foi especificada.", kNotPermitted);
  if (cboBank_Account_Destino.ListIndex() < 0)
    security.AddPendencia("A conta de destino não foi especificada.", kNotPermitted);
  // This also holds when neither account has been chosen, so that case adds three entries.
  if (origin() == destination())
    security.AddPendencia("A conta de origem e destino não podem ser iguais.", kNotPermitted);
  if (vb::Trim(txtMemo.Text()).empty())
    security.AddPendencia("O campo histórico não foi preenchido.", kNotPermitted);
  // With cheques chosen the field holds their total, so this check covers them as well.
  if (typed_amount(txtValor.Text()) <= vb::Currency())
    security.AddPendencia("O valor movimentado precisa ser superior a zero.", kNotPermitted);
  // Cheques may leave only an account set up for cheque movements. This refusal comes at once,
  // ahead of the problems collected so far.
  if (!cheques_.empty() && !store_.cheques_only(origin())) {
    exclaim(
        "Só é permitido atrelar cheques ao movimento de transferência caso a conta debitada "
        "esteja configurada como \"Conta Cheque (Apenas movimentos com Cheque)\".");
    return;
  }
  if (security.CountPendencias() > 0) {
    std::string event;
    if (!security.VerifyPendencias("", "", "", event)) return;
  }
  // post() has already told the user why it failed; leaving here keeps the entries for another
  // attempt.
  if (!post()) return;
  ui::MsgBox("Transferência efetuada com sucesso!", ui::vbOKOnly | ui::vbInformation,
             core::kAppTitle);
  reset();
}

// The pairs of one transfer, each with its own key: one per cheque for its value, or one for
// the value typed. The cheques are locked first, so a cheque another workstation compensated
// meanwhile is not moved again.
bool frmBank_Transfer::post() {
  Marn_Generic::TransactionScope tx(kSource);
  try {
    // What the debit and the credit of one pair have in common. All pairs are built before any is
    // posted, so a refused cheque stops the transfer before the first movement.
    struct Pair {
      vb::Currency value;
      std::string history;
      std::vector<Cls_Finance_Check_Collection> cheques;
    };
    std::vector<Pair> pairs;
    const std::string history = vb::Trim(txtMemo.Text());
    if (cheques_.empty()) {
      // Without cheques there is a single pair, for the typed value and with an empty cheque list.
      pairs.push_back({typed_amount(txtValor.Text()), history, {}});
    } else {
      const std::vector<TransferCheque> locked = store_.lock_cheques(cheques_);
      for (const TransferCheque& c : locked) {
        // One unsuitable cheque cancels the whole transfer, not just its own pair. The rollback
        // comes before the message so that the locks are not held while it is open.
        if (vb::UCase(c.status) == "CP") {
          tx.rollback();
          exclaim("O cheque " + c.number +
                  " já foi compensado por outra movimentação: a transferência não foi efetuada.");
          return false;
        }
        if (vb::UCase(c.status) == "DV") {
          tx.rollback();
          exclaim("O cheque " + c.number +
                  " foi devolvido e a dívida que ele pagava foi reaberta: não pode ser "
                  "depositado nem transferido. A transferência não foi efetuada.");
          return false;
        }
        // When the box is ticked, each history names its cheque: bank 001, number 123, agency 0456
        // and the text "Depósito" give "[CHEQUE BCO:001|N°:123|AG:0456] Depósito".
        const std::string prefix =
            chkHistorico_Cheque.Value() == 1
                ? "[CHEQUE BCO:" + c.bank_code + "|N°:" + c.number + "|AG:" + c.agency + "] "
                : "";
        // The value comes from the locked row, not from the screen. Cheques of 100.00 and 250.00
        // make two pairs, hence four movements, and not one pair of 350.00.
        pairs.push_back({c.value, prefix + history, {{c.key, false}}});
      }
    }
    Cls_FinanceMoviment fm;
    for (const Pair& p : pairs) {
      // One key per pair, written to both its movements, is what ties the debit to its credit.
      const std::string key = store_.new_transfer_key();
      // Nature 2 is the debit at the origin and 1 the credit at the destination; the value stays
      // positive in both.
      for (const auto& [account, nature] : {std::pair{origin(), 2}, std::pair{destination(), 1}}) {
        BankMovement b;
        b.bConciliado = true;
        b.sDataBase = dtpDate.Date();
        b.sBacc_Fkey = account;
        b.sDocumento = vb::Trim(txtDocumento.Text());
        b.cValor = p.value;
        b.Natureza = nature;
        b.sHistorico = p.history;
        b.cheques = p.cheques;
        b.sChave_Transferencia = key;
        std::string posted;
        // Throwing leads to the rollback below, which also undoes the pairs already posted, so a
        // debit is not left without its credit.
        if (!fm.Add_Bank_Moviment(b, posted)) throw std::runtime_error("");
      }
    }
    tx.commit();
    return true;
  } catch (...) {
    tx.rollback();
    Marn_Generic::HandleError(false, false, kSource);
    ui::MsgBox("Não foi possível efetuar a transferência!", ui::vbOKOnly | ui::vbCritical,
               core::kAppTitle);
    return false;
  }
}

// Prepares the form for another transfer. Both accounts go back to no selection, so they must be
// chosen again, while the box that adds the cheque to the history keeps its setting.
void frmBank_Transfer::reset() {
  tabCheques.SetTab(0);
  rptCheque.ClearItems();
  cheques_.clear();
  Atualizar_Total_Cheques();
  dtpDate.SetValue(vb::Date());
  cboBank_Account_Origem.SetListIndex(-1);
  cboBank_Account_Destino.SetListIndex(-1);
  txtDocumento.SetText("");
  txtMemo.SetText("");
  cmdLimpar_Cheque_Click();
  perBanco.ClearField();
  txtAgencia.SetText("");
  txtNumero.SetText("");
  Voq_Proc::SafeSetFocus(&cboBank_Account_Origem);
}

}  // namespace finance::banks
