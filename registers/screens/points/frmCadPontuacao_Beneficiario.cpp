/*
 * Edits the beneficiaries of a points programme, one record at a time, through the hooks of the
 * master form. sCurrentKey ties the hooks together: it is empty for a new record, and otherwise
 * names the one that loading, saving and deleting act on. Loading copies a record from store_ into
 * the controls, and saving builds a fresh record from them and keeps the key the store returns.
 * The chosen person kind decides which of the two documents is shown, checked and saved.
 */
#include "registers/screens/points/frmCadPontuacao_Beneficiario.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace registers {

// Sets limits and tags, connects the events and lays out the controls. The handlers capture this,
// which holds because the controls are members of the form.
frmCadPontuacao_Beneficiario::frmCadPontuacao_Beneficiario()
    : forms::MasterForm("frmCadPontuacao_Beneficiario") {
  SetCaption("Beneficiários do Sistema de Pontuação");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(5);
  txtCode.SetBackColor(0xC0FFC0);
  txtNome.SetTag("LMRO");
  txtNome.SetMaxLength(40);
  txtNome.SetBackColor(0xC0FFFF);
  panCPF.SetCaption("CPF");
  panCNPJ.SetCaption("CNPJ");
  for (ui::MaskedEdit* field : {&mskCPF, &mskCNPJ}) {
    field->SetTag("MR");
    field->SetPromptChar("_");
  }
  for (ui::TextBox* box : {&txtEmail, &txtTelefone}) {
    box->SetTag("MR");
    box->SetMaxLength(60);
  }
  perCustomer.SetTag("MR");
  perCustomer.SetCodeWidth(6);
  txtMemo.SetTag("LMR");
  txtMemo.SetMultiLine(true);
  txtMemo.SetMaxLength(512);

  optFisica.Click = [this] { optFisica_Click(); };
  optJuridica.Click = [this] { optJuridica_Click(); };
  mskCPF.LostFocus = [this] { mskCPF_LostFocus(); };
  mskCNPJ.LostFocus = [this] { mskCNPJ_LostFocus(); };
  // Key and found flag are passed on by reference, so what perCustomer_Search writes gets back to
  // the lookup control.
  perCustomer.Search = [this](std::string& k, bool& f, int m) { perCustomer_Search(k, f, m); };
  cmdClose.Click = [this] { cmdClose_Click(); };

  ui::Placement form(*this);
  form.wide(tlbToolBar).field("Código", txtCode).field("Nome", txtNome);
  form.row().field(optFisica).field(optJuridica);
  form.row().field(panCPF, mskCPF).field(panCNPJ, mskCNPJ);
  form.field("E-Mail", txtEmail).field("Telefone", txtTelefone).field("Tipo", cboTipo);
  form.field("Beneficiário é Cliente da Empresa?", perCustomer);
  form.field("Observações", txtMemo).buttons({cmdClose});
}

void frmCadPontuacao_Beneficiario::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = "Pontuacao_Beneficiarios";
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  bIsEditing = false;
  StartMasterForm();
  bDefaultF3Search = true;
  fill_types();
  // The handler is also called directly, so the right document field shows on opening even if
  // setting the option raises no click.
  optFisica.SetValue(true);
  optFisica_Click();
}

void frmCadPontuacao_Beneficiario::fill_types() {
  // Emptied first, so filling the list again adds no duplicates.
  cboTipo.Clear();
  try {
    for (const std::string& type : store_.types()) cboTipo.AddItem(type);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCadPontuacao_Beneficiario.Form_Load()");
  }
}

// Only visibility changes. A number typed in the hidden field stays there, but validation and
// saving read just the field of the chosen kind.
void frmCadPontuacao_Beneficiario::optFisica_Click() {
  panCPF.SetVisible(true);
  mskCPF.SetVisible(true);
  panCNPJ.SetVisible(false);
  mskCNPJ.SetVisible(false);
}

void frmCadPontuacao_Beneficiario::optJuridica_Click() {
  panCPF.SetVisible(false);
  mskCPF.SetVisible(false);
  panCNPJ.SetVisible(true);
  mskCNPJ.SetVisible(true);
}

// Reduces the field to bare digits, so "123.456.789-09" gives "12345678909" and an untouched mask
// gives an empty string, which callers take as no document.
std::string frmCadPontuacao_Beneficiario::digits_of(const ui::MaskedEdit& field) {
  return Marn_Generic::OnlyDigits(db::Value(field.ClipText()));
}

void frmCadPontuacao_Beneficiario::mskCPF_LostFocus() {
  const std::string digits = digits_of(mskCPF);
  // Leaving the field only warns, and an empty field passes in silence. ValuesValidation is where
  // a missing or invalid number is reported as an error.
  if (!digits.empty() && !Marn_Generic::IsValidCPF(db::Value(digits))) {
    ui::MsgBox("Atenção! O CPF digitado não é válido.", ui::vbExclamation, core::kAppTitle);
  }
}

void frmCadPontuacao_Beneficiario::mskCNPJ_LostFocus() {
  const std::string digits = digits_of(mskCNPJ);
  if (!digits.empty() && !Marn_Generic::IsValidCNPJ(db::Value(digits))) {
    ui::MsgBox("Atenção! O CNPJ digitado não é válido.", ui::vbExclamation, core::kAppTitle);
  }
}

// Serves both ways of picking a customer: a search window, or a typed code. Found is derived from
// the description, so a code without a matching name counts as not found.
void frmCadPontuacao_Beneficiario::perCustomer_Search(std::string& Key, bool& Found, int Mode) {
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    // A cancelled search or blank key changes nothing, so the customer already shown stays and
    // still counts as found.
    if (search.ShowSearch(false) && !vb::Trim(search.CustomerKey()).empty()) {
      Key = vb::Trim(search.CustomerKey());
      // If the chosen key has no customer in the store, code and description are both emptied,
      // which makes Found false below.
      const auto customer = store_.customer(Key);
      perCustomer.SetCode(customer ? customer->first : std::string());
      perCustomer.SetDescription(customer ? customer->second : std::string());
    }
  } else if (Mode == ui::kLookupCode) {
    // The code is padded to the field's width of 6 before the key is built: "42" becomes "000042",
    // with the session's company code in front.
    perCustomer.SetCode(Voq_Proc::ZeroFill(perCustomer.Code(), perCustomer.CodeWidth()));
    Key = Session().CompanyCode + perCustomer.Code();
    perCustomer.SetDescription(store_.customer_name(Key));
  } else {
    // Other modes leave Key and Found as the caller set them.
    return;
  }
  Found = !perCustomer.Description().empty();
}

// Returns whether a record was read. When there is none, the controls keep what they showed.
bool frmCadPontuacao_Beneficiario::VoqLoad() {
  std::optional<Beneficiary> b;
  try {
    b = store_.load(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadPontuacao_Beneficiario.VoqLoad()");
  }
  if (b) {
    txtCode.SetText(b->code);
    txtNome.SetText(b->nome);
    if (!b->customer_key.empty()) {
      // Positions count from 1, so this drops the two leading characters, the company part:
      // "01000042" gives "000042".
      perCustomer.SetCode(vb::Mid(b->customer_key, 3));
      // Only the code is stored, so the lookup must fetch the description. Without one, VoqSave
      // would drop the customer link.
      perCustomer.RaiseLookup(ui::kLookupCode);
    } else {
      perCustomer.ClearField();
    }
    // The stored document decides the kind, CPF first. The other field is emptied, so the previous
    // record's number cannot show up when the kind is switched. With neither document, the kind
    // stays as it was.
    if (!b->cpf.empty()) {
      optFisica.SetValue(true);
      Voq_Proc::SetMaskText(mskCPF, b->cpf);
      mskCNPJ.SetText("");
    } else if (!b->cnpj.empty()) {
      optJuridica.SetValue(true);
      mskCPF.SetText("");
      Voq_Proc::SetMaskText(mskCNPJ, b->cnpj);
    } else {
      mskCPF.SetText("");
      mskCNPJ.SetText("");
    }
    txtMemo.SetText(b->memo);
    txtEmail.SetText(b->email);
    txtTelefone.SetText(b->telefone);
    cboTipo.SetText(b->tipo);
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return b.has_value();
}

// After an insert the form holds the new beneficiary's key, so that Edit and Delete act on it.
bool frmCadPontuacao_Beneficiario::VoqSave() {
  Beneficiary b;
  b.code = txtCode.Text();
  b.nome = txtNome.Text();
  // Just one document is filled in; the other goes to the store empty. Changing the kind therefore
  // gives up the old number.
  if (optFisica.Value()) {
    b.cpf = digits_of(mskCPF);
  } else {
    b.cnpj = digits_of(mskCNPJ);
  }
  // A description proves that the code was resolved to a customer. A code without one is not saved
  // as a link.
  if (!perCustomer.Description().empty()) {
    b.customer_key = Session().CompanyCode + perCustomer.Code();
  }
  b.memo = txtMemo.Text();
  b.email = txtEmail.Text();
  b.telefone = txtTelefone.Text();
  b.tipo = cboTipo.Text();
  try {
    const std::string key = store_.save(sCurrentKey, b);
    // An empty key means nothing was saved, so sCurrentKey keeps its value and the form does not
    // move to another record.
    if (key.empty()) return false;
    sCurrentKey = key;
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadPontuacao_Beneficiario.VoqSave()");
    return false;
  }
}

bool frmCadPontuacao_Beneficiario::VoqDelete() {
  // With no current record there is nothing to delete, and the store is not asked.
  if (sCurrentKey.empty()) return false;
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadPontuacao_Beneficiario.VoqDelete()");
    return false;
  }
}

bool frmCadPontuacao_Beneficiario::VoqBeforeAction(const std::string&) { return true; }

// A new beneficiary starts without the kind, type and customer of the one shown before.
void frmCadPontuacao_Beneficiario::VoqAfterAction(const std::string& sAction) {
  // The action name is compared in upper case, so its spelling in the call does not matter.
  if (vb::UCase(sAction) == "BNEW") clear_record_fields();
}

void frmCadPontuacao_Beneficiario::clear_record_fields() {
  // Natural person is the default kind, as it is when the form opens.
  optFisica.SetValue(true);
  mskCPF.SetText("");
  mskCNPJ.SetText("");
  cboTipo.SetText("");
  perCustomer.ClearField();
}

// Collects every problem before answering, so the user sees them together. Each document adds at
// most one entry: missing, then invalid, then already taken.
std::string frmCadPontuacao_Beneficiario::ValuesValidation() {
  std::vector<std::string> invalid;
  const std::string code = vb::Trim(txtCode.Text());
  if (code.empty() || !Voq_Proc::IsNumber(db::Value(code))) invalid.push_back("Código");
  if (vb::Trim(txtNome.Text()).empty()) invalid.push_back("Nome");
  // The record itself never counts as the other holder of its document.
  const std::string key = sCurrentKey.empty() ? beneficiary_key(code) : sCurrentKey;
  if (optFisica.Value()) {
    const std::string cpf = digits_of(mskCPF);
    if (cpf.empty()) {
      invalid.push_back("CPF");
    } else if (!Marn_Generic::IsValidCPF(db::Value(cpf))) {
      invalid.push_back("CPF Inválido");
    } else if (const std::string other = store_.cpf_holder(cpf, key); !other.empty()) {
      invalid.push_back("Já existe beneficiário cadastrado com esse CPF (" + other + ").");
    }
  } else {
    const std::string cnpj = digits_of(mskCNPJ);
    if (cnpj.empty()) {
      invalid.push_back("CNPJ");
    } else if (!Marn_Generic::IsValidCNPJ(db::Value(cnpj))) {
      invalid.push_back("CNPJ Inválido");
    } else if (const std::string other = store_.cnpj_holder(cnpj, key); !other.empty()) {
      invalid.push_back("Já existe beneficiário cadastrado com esse CNPJ (" + other + ").");
    }
  }
  return validation_message(invalid);
}

std::string frmCadPontuacao_Beneficiario::FindTableName(ui::Control* active) {
  // Only the code field offers a find. For other controls this and the next two methods return an
  // empty string.
  return active == &txtCode ? "Pontuacao_Beneficiarios" : "";
}
std::string frmCadPontuacao_Beneficiario::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "pobe_nome" : "";
}
std::string frmCadPontuacao_Beneficiario::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "pobe_pkey" : "";
}
std::string frmCadPontuacao_Beneficiario::FindWhereClause(ui::Control*) { return {}; }

std::string frmCadPontuacao_Beneficiario::NewByCodeKey() { return beneficiary_key(txtCode.Text()); }

bool frmCadPontuacao_Beneficiario::Search(const std::string& sCode) {
  // The key is set before loading because VoqLoad reads by it, and the code box then shows the
  // derived key instead of the raw input.
  sCurrentKey = beneficiary_key(sCode);
  txtCode.SetText(sCurrentKey);
  return VoqLoad();
}

}  // namespace registers
