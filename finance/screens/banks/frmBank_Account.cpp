/*
 * Runs the bank account register on top of the master form, which calls the overrides here for
 * loading, saving, deleting, searching and toolbar actions. An account travels from the store to
 * the controls in VoqLoad, and back through screen() to the store in VoqSave; sCurrentKey names
 * the account in both directions. A typed code becomes that key through account_key, built from
 * the bank code and the account code together. EnableFields opens or closes the detail fields as
 * the actions change the form's state, and Esc steps back one level at a time.
 */
#include "finance/screens/banks/frmBank_Account.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/voq_proc_sql.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/register_reports.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace finance::banks {

namespace {

// The first two are fixed colours with blue in the highest byte, a light green and a light yellow.
// The two with the top bit set are Windows system colours, which follow the user's theme.
constexpr ui::Color kCodeColour = 0xC0FFC0;
constexpr ui::Color kMandatoryColour = 0xC0FFFF;
constexpr ui::Color kWindowColour = static_cast<ui::Color>(0x80000005);
constexpr ui::Color kButtonFaceColour = static_cast<ui::Color>(0x8000000F);

// A typed amount as the register stores it: SqlNumber's text cut to two decimals.
std::string amount_text(const std::string& typed) {
  return registers::cut_decimals(Marn_Generic::SqlNumber(db::Value(typed), 2), 2);
}

}  // namespace

frmBank_Account::frmBank_Account() : forms::MasterForm("frmBank_Account") {
  SetCaption("Contas Bancárias");
  txtBank_code.SetTag("UF");
  txtBank_code.SetMaxLength(3);
  txtBank_code.SetBackColor(kCodeColour);
  txtCode.SetTag("NUO");
  txtCode.SetMaxLength(10);
  txtCode.SetBackColor(kCodeColour);
  txtOwne_Name.SetTag("RO");
  txtOwne_Name.SetMaxLength(100);
  // A length of 0 sets no limit on the box, as for the memo, the ledger account and the CNAB
  // prefix.
  const std::pair<ui::TextBox*, int> locked[] = {
      {&txtSite, 10},    {&txtSite_Alia, 20},    {&txtMone_limi, 15},      {&txtBase_Mont_Cost, 15},
      {&txtEnd_Date, 8}, {&txtMana_Name, 40},    {&txtMana_Inet_Mail, 60}, {&txtMana_Phon, 20},
      {&txtMemo, 0},     {&txtContaContabil, 0}, {&txtPrefixo_CNAB, 0}};
  for (const auto& [box, length] : locked) {
    box->SetTag("LR");
    if (length > 0) box->SetMaxLength(length);
  }
  txtMemo.SetMultiLine(true);
  cmdClose.Click = [this] { cmdClose_Click(); };

  ui::Placement form(*this);
  form.wide(tlbToolBar).wide(fraConta);
  ui::Placement conta(fraConta);
  conta.row().field("&Banco", txtBank_code).field(panBank_Desc);
  conta.row().field("&Conta", txtCode).field(optActive).field(optInactive);
  form.field("&Titular", txtOwne_Name)
      .row()
      .field("&Agência", txtSite)
      .field("Nome Agência", txtSite_Alia)
      .row()
      .field("Tipo C&onta", cboType)
      .field("T&ipo CNAB", cboCNABType)
      .row()
      .field("&Limite", txtMone_limi)
      .field("C&usto Base (Mensal)", txtBase_Mont_Cost)
      .row()
      .field("&Registro", dtpRegi_date)
      .field("Data &Encerramento", txtEnd_Date);
  form.wide(fraGerente).wide(fraRestricoes);
  ui::Placement gerente(fraGerente);
  gerente.row().field("&Nome", txtMana_Name).field("&Fone", txtMana_Phon);
  gerente.row().field("&E-mail", txtMana_Inet_Mail).field("&Aniversário", dtpMana_Birt_Date);
  ui::Placement restricoes(fraRestricoes);
  restricoes.row().field(optRestricao_Nada).field(optRestricao_Cheque).field(optRestricao_Especie);
  form.field("Conta Contábil (para fins de exportação de lançamentos):", txtContaContabil)
      .field("Prefixo Arquivo CNAB", txtPrefixo_CNAB)
      .field("&Observações", txtMemo);
  form.buttons({cmdClose});
  // Set once the options stand in their frames, each frame a group of its own.
  optActive.SetValue(true);
  optRestricao_Nada.SetValue(true);
}

// The environment is set up before the lists are filled, and both lists are cleared first so that
// loading again does not double their items. The details stay disabled until an account is loaded
// or a new one is started.
void frmBank_Account::Form_Load() {
  SetEnvironment();
  cboCNABType.Clear();
  cboCNABType.AddItem("240");
  cboCNABType.AddItem("400");
  cboType.Clear();
  for (const std::string& t : store_.type_descriptions()) cboType.AddItem(t);
  EnableFields(false);
}

void frmBank_Account::SetEnvironment() {
  Voq_Proc::CenterForm(*this);
  ReportForm = forms::register_list_report();
  bIsEditing = false;
  sCurrentKey.clear();
  sTable = "bank_account";
  // Esc is answered by this form's own HandleEsc, which goes back field by field.
  bDefaultEscHandler = false;
  const vb::DateTime today = vb::Date();
  dtpRegi_date.SetValue(today);
  dtpMana_Birt_Date.SetValue(today);
  StartMasterForm();
  bDefaultF3Search = true;
}

// Works in three passes: the yellow of the mandatory fields, the window colour of the optional
// ones, then the enabled state of both groups and the two date pickers. A new detail field needs
// an entry in a colour list and another in the last one. The bank and account codes, the option
// buttons, the ledger account and the CNAB prefix are not touched here.
void frmBank_Account::EnableFields(bool enabled) {
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&txtOwne_Name, &txtSite, &txtMone_limi,
                                           &txtBase_Mont_Cost, &txtMana_Name, &txtMana_Phon}) {
    c->SetBackColor(enabled ? kMandatoryColour : kButtonFaceColour);
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cboType, &txtSite_Alia, &txtEnd_Date, &cboCNABType, &txtMana_Inet_Mail, &txtMemo}) {
    c->SetBackColor(enabled ? kWindowColour : kButtonFaceColour);
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &txtOwne_Name, &txtSite, &cboType, &txtSite_Alia, &txtMone_limi, &txtBase_Mont_Cost,
           &dtpRegi_date, &txtEnd_Date, &cboCNABType, &txtMana_Name, &txtMana_Inet_Mail,
           &txtMana_Phon, &dtpMana_Birt_Date, &txtMemo}) {
    c->SetEnabled(enabled);
  }
}

// Returns whether the account was found. When it was not, or when the error handler returns after
// a failed read, `a` is empty and the fields keep what they showed.
bool frmBank_Account::VoqLoad() {
  std::optional<BankAccount> a;
  try {
    a = store_.load(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmBank_Account.VoqLoad()");
  }
  if (a) {
    EnableFields(true);
    txtBank_code.SetText(a->bank_code);
    panBank_Desc.SetCaption(a->bank_desc);
    txtCode.SetText(a->code);
    txtOwne_Name.SetText(a->owner);
    txtSite.SetText(a->site);
    txtSite_Alia.SetText(a->site_alias);
    txtMana_Name.SetText(a->manager);
    txtMana_Phon.SetText(a->manager_phone);
    txtMana_Inet_Mail.SetText(a->manager_mail);
    // An account without a stored birthday leaves the picker on the date it already shows.
    if (a->manager_birthday) dtpMana_Birt_Date.SetValue(*a->manager_birthday);
    // A closing date of 5 March 2024 is shown as "05/03/24", which just fills the box's eight
    // characters; an open account shows an empty box.
    txtEnd_Date.SetText(a->closed ? vb::Format(db::Value(*a->closed), "dd/mm/yy") : "");
    txtMone_limi.SetText(a->limit);
    txtBase_Mont_Cost.SetText(a->base_cost);
    // An account without a CNAB type must deselect the list, or the type of the account shown
    // before would stay and be saved with this one.
    cboCNABType.SetListIndex(
        a->cnab_type.empty() ? -1 : Voq_Proc::FindListItem(a->cnab_type, cboCNABType));
    // A stored type that the list does not hold leaves the list as it is.
    if (!a->type_desc.empty()) {
      for (int i = 0; i < cboType.ListCount(); ++i) {
        if (cboType.List(i) == a->type_desc) cboType.SetListIndex(i);
      }
    }
    txtMemo.SetText(a->memo);
    // Both buttons of the pair are set, and all three of the restriction below, so that nothing of
    // the previous account's choice remains.
    optActive.SetValue(a->active);
    optInactive.SetValue(!a->active);
    optRestricao_Nada.SetValue(a->restriction == Restriction::None);
    optRestricao_Cheque.SetValue(a->restriction == Restriction::ChequesOnly);
    optRestricao_Especie.SetValue(a->restriction == Restriction::CashOnly);
    txtContaContabil.SetText(a->ledger_account);
    txtPrefixo_CNAB.SetText(a->cnab_prefix);
  }
  Voq_Proc::SafeSetFocus(ActiveControl());
  return a.has_value();
}

// Fills in only the bank's code and name, from the bank whose key is in sFieldKey. sCurrentKey is
// left alone, so picking a bank does not by itself load or change an account.
bool frmBank_Account::VoqLoadField() {
  std::optional<BankAccountStore::Bank> b;
  try {
    b = store_.bank(sFieldKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmBank_Account.VoqLoadField()");
  }
  if (b) {
    txtBank_code.SetText(b->code);
    panBank_Desc.SetCaption(b->desc);
  }
  Voq_Proc::SafeSetFocus(ActiveControl());
  return b.has_value();
}

// Gathers the record that VoqSave hands to the store. The closing date box is not read: only the
// active flag goes along. A list with nothing selected gives an empty text.
BankAccount frmBank_Account::screen() const {
  BankAccount a;
  a.bank_code = txtBank_code.Text();
  a.code = txtCode.Text();
  a.owner = txtOwne_Name.Text();
  a.site = txtSite.Text();
  a.site_alias = txtSite_Alia.Text();
  a.manager = txtMana_Name.Text();
  a.manager_phone = txtMana_Phon.Text();
  a.manager_mail = txtMana_Inet_Mail.Text();
  a.manager_birthday = dtpMana_Birt_Date.Value();
  // Decimals beyond the second are cut, not rounded, so a typed limit of "10,999" is stored as
  // 10.99.
  a.limit = amount_text(txtMone_limi.Text());
  a.base_cost = amount_text(txtBase_Mont_Cost.Text());
  a.type_desc = cboType.ListIndex() >= 0 ? cboType.List(cboType.ListIndex()) : "";
  a.memo = txtMemo.Text();
  a.cnab_type = cboCNABType.ListIndex() >= 0 ? cboCNABType.List(cboCNABType.ListIndex()) : "";
  // "Não Há" sets nothing, so the record then keeps the restriction it was created with. The
  // buttons share a frame and so exclude each other.
  if (optRestricao_Cheque.Value()) a.restriction = Restriction::ChequesOnly;
  if (optRestricao_Especie.Value()) a.restriction = Restriction::CashOnly;
  a.ledger_account = txtContaContabil.Text();
  a.cnab_prefix = txtPrefixo_CNAB.Text();
  // Tested on the inactive button, so an account counts as active unless it is expressly marked
  // inactive.
  a.active = !optInactive.Value();
  return a;
}

namespace {

// The Itaú account digit is the module 10 of the agency's four digits and the account's five:
// its boletos are built with that digit, so a different one typed in "Conta" is told (the
// account is saved as typed: the bank's statements and remittances may name it so).
void warn_itau_account_digit(const std::string& bank, const std::string& agency,
                             const std::string& code) {
  const std::string b = vb::Trim(bank), a = vb::Trim(agency), c = vb::Trim(code);
  const auto dash = c.find('-');
  // Only the last three characters of the bank code are compared, so a code with extra leading
  // zeros, such as "0341", is still recognised. Without a dash there is no separate digit to
  // check, and nothing is said.
  if (b.size() < 3 || b.substr(b.size() - 3) != "341" || dash == std::string::npos) return;
  const std::string account = c.substr(0, dash), digit = vb::Trim(c.substr(dash + 1));
  const auto numeric = [](const std::string& t, std::size_t n) {
    return t.size() == n && t.find_first_not_of("0123456789") == std::string::npos;
  };
  // The check runs only on the exact shape of four, five and one digits. Any other layout is
  // passed over in silence, since the digit could not be worked out reliably from it.
  if (!numeric(a, 4) || !numeric(account, 5) || !numeric(digit, 1)) return;
  // For agency "1234" and account "12345-6" the digit is computed over "123412345". Weights 2 and
  // 1 alternate from the right and the digits of each product are added, giving 29, so the digit
  // is 1 and the typed 6 brings up the message.
  const std::string computed = Marn_Generic::Modulo10(db::Value(a + account));
  if (computed == digit) return;
  ui::MsgBox("O dígito da conta " + c + " (" + digit +
                 ") difere do que o Itaú calcula para a"
                 " agência " +
                 a + " e a conta " + account + " (" + computed +
                 "). Os boletos do Itaú serão gerados com o dígito " + computed +
                 "; confira a conta com o banco.",
             ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

// The digit warning comes first and never stops the save. A false result from the store is
// explained to the user only when sCurrentKey is blank, that is for a new account, where it means
// that the bank and code are already taken. After an error that the handler lets pass, the result
// is false as well.
bool frmBank_Account::VoqSave() {
  try {
    warn_itau_account_digit(txtBank_code.Text(), txtSite.Text(), txtCode.Text());
    if (store_.save(sCurrentKey, screen())) return true;
    if (vb::Trim(sCurrentKey).empty()) {
      ui::MsgBox("Já existe uma conta bancária com este banco e este código.",
                 ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmBank_Account.VoqSave()");
  }
  return false;
}

bool frmBank_Account::VoqDelete() {
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmBank_Account.VoqDelete()");
    return false;
  }
}

// Prepares the fields before the toolbar action runs. It always returns true, so it never holds an
// action back. The action names are compared with their exact case here, while VoqAfterAction
// converts them to upper case first.
bool frmBank_Account::VoqBeforeAction(const std::string& sAction) {
  if (sAction == "BNew") {
    EnableFields(true);
    // The account shown before may have been inactive, and a new one must not inherit that.
    optActive.SetValue(true);
  } else if (sAction == "BEdit") {
    EnableFields(true);
  } else if (sAction == "BUndo") {
    EnableFields(false);
  }
  // The bank code stays open after every action, since it is the starting point for choosing an
  // account.
  txtBank_code.SetEnabled(true);
  return true;
}

void frmBank_Account::VoqAfterAction(const std::string& sAction) {
  const std::string action = vb::UCase(sAction);
  if (action == "BSAVE" || action == "BEXCLUDE") Voq_Proc::SafeSetFocus(&txtCode);
  // A new account starts with today in both pickers instead of the dates left from the account
  // shown before.
  if (action == "BNEW") {
    const vb::DateTime today = vb::Date();
    dtpRegi_date.SetValue(today);
    dtpMana_Birt_Date.SetValue(today);
  }
  if (bIsEditing) {
    // The account code goes into the key built by account_key, so it is closed to typing while the
    // record is edited.
    txtCode.SetEnabled(false);
    txtCode.SetText(vb::Trim(txtCode.Text()));
    // Editing starts on the holder, the first field to fill, also when it started from a typed
    // account code (whose field is disabled now) rather than on the bank code.
    if (action == "BNEW" || action == "BEDIT") Voq_Proc::SafeSetFocus(&txtOwne_Name);
  }
}

// Collects the captions of all the fields at fault, so that the user is told of them together. The
// order of the table is the order in which they are listed.
std::string frmBank_Account::ValuesValidation() {
  std::vector<std::string> invalid;
  const std::pair<const ui::TextBox*, const char*> required[] = {{&txtCode, "Conta"},
                                                                 {&txtOwne_Name, "Titular"},
                                                                 {&txtSite, "Cód. Agência"},
                                                                 {&txtMana_Name, "Nome Gerente"},
                                                                 {&txtMana_Phon, "Fone Gerente"},
                                                                 {&txtBank_code, "Banco"}};
  for (const auto& [box, caption] : required) {
    if (vb::Trim(box->Text()).empty()) invalid.push_back(caption);
  }
  // A blank amount is refused as well as one that is no number; an account without a limit or cost
  // needs a typed 0.
  if (vb::Trim(txtMone_limi.Text()).empty() || !Voq_Proc::IsNumber(db::Value(txtMone_limi.Text())))
    invalid.push_back("Limite");
  if (vb::Trim(txtBase_Mont_Cost.Text()).empty() ||
      !Voq_Proc::IsNumber(db::Value(txtBase_Mont_Cost.Text())))
    invalid.push_back("Custo Base");
  return registers::validation_message(invalid);
}

// This and the next four functions describe the search for the active control, and must agree on
// the same two fields. On the account code, bank_account is searched by holder name and gives back
// bacc_PKey; on the bank code, bank is searched by bank_desc and gives back bank_pkey. For other
// controls they return empty texts.
std::string frmBank_Account::FindTableName(ui::Control* active) {
  if (active == &txtCode) return "bank_account";
  if (active == &txtBank_code) return "bank";
  return {};
}

std::string frmBank_Account::FindFieldName(ui::Control* active) {
  if (active == &txtCode) return "bacc_owne_name";
  if (active == &txtBank_code) return "bank_desc";
  return {};
}

std::string frmBank_Account::FindReturnFieldName(ui::Control* active) {
  if (active == &txtCode) return "bacc_PKey";
  if (active == &txtBank_code) return "bank_pkey";
  return {};
}

// The accounts of the bank on screen, never the credit accounts of customers and suppliers
// (which an empty bank code would otherwise list, as their bank code is "000").
std::string frmBank_Account::FindWhereClause(ui::Control* active) {
  if (active != &txtCode) return {};
  // The code is zero-filled to three digits to match the stored form, so a typed "1" searches the
  // accounts of bank "001".
  return "bacc_bank_code = '" + Voq_Proc::SqlText(Voq_Proc::ZeroFill(txtBank_code.Text(), 3)) +
         "' AND bacc_cust_fkey IS NULL AND bacc_dist_fkey IS NULL";
}

std::string frmBank_Account::FindComplement(ui::Control* active) {
  // An SQL expression that adds the account code in brackets, which tells apart several accounts
  // of the same holder.
  return active == &txtCode ? " ' [ ' + bacc_code + ' ]'" : "";
}

// Builds the key exactly as Search does, so that an account created by typing its code is found
// again under the same key.
std::string frmBank_Account::NewByCodeKey() {
  return account_key(txtBank_code.Text(), txtCode.Text());
}

// An account code identifies an account only within its bank, so the lookup by code is narrowed to
// the bank on screen.
std::string frmBank_Account::AdditionalCodeCondition() {
  return "bacc_bank_code = '" + Voq_Proc::SqlText(txtBank_code.Text()) + "'";
}

// Ignores the code passed in and reads the active box. On the account code it sets sCurrentKey and
// loads that account; on the bank code it only confirms the bank.
bool frmBank_Account::Search(const std::string&) {
  try {
    ui::Control* active = ActiveControl();
    if (active == &txtCode) {
      sCurrentKey = account_key(txtBank_code.Text(), txtCode.Text());
      return VoqLoad();
    }
    if (active == &txtBank_code) {
      // The name is looked up before the code is zero-filled in the box, so "1" becomes "001" even
      // when no such bank exists. An unknown bank empties the panel, and that empty caption is
      // what makes the result false.
      panBank_Desc.SetCaption(store_.bank_name(bank_key(txtBank_code.Text())));
      txtBank_code.SetText(Voq_Proc::ZeroFill(txtBank_code.Text(), 3));
      return !vb::Trim(panBank_Desc.Caption()).empty();
    }
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmBank_Account.Search()");
  }
  return false;
}

// Takes one step back for each press. While editing, it undoes through the toolbar; from a detail
// field it goes to the account code, from there to the bank code, and on an empty bank code it
// closes the form.
void frmBank_Account::HandleEsc() {
  ui::Control* active = ActiveControl();
  if (bIsEditing) {
    // Esc runs the same handler as a click on the Undo button, so both ways of leaving the edit
    // behave alike. Without such a button only the focus moves.
    if (ui::ToolbarButton* undo = mod_Cadastro::GetToolbarButton(*this, "BUndo")) {
      tlbToolBar_ButtonClick(*undo);
    }
    Voq_Proc::SafeSetFocus(&txtCode);
    return;
  }
  if (active == &txtBank_code) {
    if (txtBank_code.Text().empty()) {
      Unload();
      return;
    }
    txtBank_code.SetText("");
    Voq_Proc::ClearFields(*this);
    // The key is dropped together with the fields, so that a later action cannot reach the account
    // that is no longer shown.
    sCurrentKey.clear();
    txtBank_code.SetEnabled(true);
    Voq_Proc::SafeSetFocus(&txtBank_code);
  } else if (active == &txtCode) {
    txtCode.SetText("");
    panBank_Desc.SetCaption("");
    cboCNABType.SetListIndex(-1);
    Voq_Proc::ClearFields(*this);
    sCurrentKey.clear();
    txtCode.SetEnabled(true);
    Voq_Proc::SafeSetFocus(&txtBank_code);
  } else {
    Voq_Proc::SafeSetFocus(&txtCode);
  }
}

void frmBank_Account::cmdClose_Click() { Unload(); }

void frmBank_Account::Form_KeyPress(int& KeyAscii) { Marn_Generic::FormKeyPress(*this, KeyAscii); }

}  // namespace finance::banks
