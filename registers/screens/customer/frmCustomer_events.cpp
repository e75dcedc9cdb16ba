// The customer card's person kind, carrier look-up and field events: the captions and boxes
// each person kind sets, a carrier found by its typed code or through the search, F3 and Enter
// in the text fields, the caption that follows the name, and the warnings when the name, the
// document or the e-mail address is already another customer's.
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_check_store.h"
#include "registers/screens/carrier/carrier_lookup.h"
#include "registers/screens/customer/frmCustomer.h"

namespace registers {
namespace {

// With no state selected the customer counts as domestic; the index test also keeps text without a
// selected entry from deciding.
bool foreign_customer(const frmCustomer& f) {
  return f.cboUF.ListIndex() >= 0 && vb::Left(f.cboUF.Text(), 2) == "EX";
}

bool editing(const frmCustomer& f) {
  return f.FormMode() == frmCustomer::kModeEditing || f.FormMode() == frmCustomer::kModeNew;
}

// Whether the control holding the focus holds the value true (an option or a box that is on).
bool focus_holds_true(const frmCustomer& f) {
  // With no control in focus both casts give null and the answer is false. A box in its third,
  // greyed state also counts as not on.
  const ui::Control* active = f.ActiveControl();
  if (auto* option = dynamic_cast<const ui::OptionButton*>(active)) return option->Value();
  if (auto* box = dynamic_cast<const ui::CheckBox*>(active)) return box->Value() == ui::vbChecked;
  return false;
}

// The first two members are the captions themselves; the other two are names of settings, from
// which the document captions are read when the kind is applied.
struct PersonKind {
  const char* name_caption;
  const char* date_caption;
  const char* doc_01_setting;
  const char* doc_02_setting;
};
constexpr PersonKind kNatural{"Nome", "Data de Nascimento", "ERP_CULT_DOC01_PF_LABEL",
                              "ERP_CULT_DOC02_PF_LABEL"};
constexpr PersonKind kLegal{"Razão Social", "Data de Fundação", "ERP_CULT_DOC01_PJ_LABEL",
                            "ERP_CULT_DOC02_PJ_LABEL"};

// Shared by both person options. It can run from a click or from a direct call by the card's own
// code, and only the focus tells the two apart.
void apply_person_kind(frmCustomer& f, const PersonKind& kind, bool legal) {
  const std::string country = f.site_country();
  f.lblRazao.SetCaption(kind.name_caption);
  f.lblNascimento.SetCaption(kind.date_caption);
  // A natural person always disables the button and a company in Brazil enables it. For a company
  // elsewhere its state is left unchanged.
  if (!legal)
    f.cmdConsultar_CNPJ.SetEnabled(false);
  else if (country == "BRASIL")
    f.cmdConsultar_CNPJ.SetEnabled(true);
  // The chosen state goes before the settings: with an "EX" entry both person kinds get the same
  // two neutral captions.
  if (foreign_customer(f)) {
    f.lblDocu_01.SetCaption("DOC 1");
    f.lblDocu_02.SetCaption("DOC 2");
  } else {
    f.lblDocu_01.SetCaption(f.setting(kind.doc_01_setting));
    f.lblDocu_02.SetCaption(f.setting(kind.doc_02_setting));
  }
  if (!legal) {
    // A natural person is ticked as final consumer on every call, while for a company the tick
    // changes only on the user's own click. A stored company therefore keeps its value when the
    // card sets the option itself.
    f.chkConsumidorFinal.SetValue(ui::vbChecked);
  } else {
    f.chkConsumidorFinal.SetEnabled(true);
    // The user has just clicked the option (it holds the focus): a company is no consumer.
    if (focus_holds_true(f)) f.chkConsumidorFinal.SetValue(ui::vbUnchecked);
  }
  // For a natural person these boxes are disabled and cleared, so no company-only value stays
  // behind after a switch. For a company they are only enabled and keep their values.
  for (ui::CheckBox* box : {&f.chkSimples, &f.chkMEI, &f.chkISSQN_Fonte}) {
    box->SetEnabled(legal);
    if (!legal) box->SetValue(ui::vbUnchecked);
  }
  f.cboTipoCliente_Click();
  // Masks are applied only while the fields can be edited; on a card being browsed the texts stay
  // unmasked by this step.
  if (editing(f)) f.Apply_Input_Masks(country);
}

// The warning when another customer already holds the value; nothing for a foreign customer,
// outside editing, or for an empty value.
void warn_duplicate(frmCustomer& f, CustomerDuplicateField field, const std::string& value,
                    const std::string& warning) {
  // These tests come before the database read, so leaving a field while browsing costs no query.
  if (foreign_customer(f) || !editing(f) || value.empty()) return;
  try {
    // The card's own key goes along so that the customer being edited can be told from another
    // holder of the value.
    const auto other =
        find_customer_duplicate(Session().Connection(), field, value, f.CurrentKey());
    if (!other) return;
    // This only informs: the value stays in the field and the user can go on.
    ui::MsgBox(warning + vb::vbCrLf + vb::vbCrLf + other->code + " - " + other->name,
               ui::vbExclamation | ui::vbOKOnly, frmCustomer::kTitle);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.warn_duplicate()");
  }
}

}  // namespace

void frmCustomer::optPessoa_Fisica_Click() { apply_person_kind(*this, kNatural, false); }

void frmCustomer::optPessoa_Juridica_Click() { apply_person_kind(*this, kLegal, true); }

void frmCustomer::perCarrier_Search(std::string& key, bool& found, bool by_code) {
  try {
    search_card_carrier(perCarrier, key, found, by_code);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.perCarrier_Search()");
    // A failed search must not leave found at true, or the caller would take the key as a valid
    // carrier.
    found = false;
  }
}

void frmCustomer::txtDescricao_LostFocus() {
  warn_duplicate(*this, CustomerDuplicateField::Name, vb::Trim(txtDescricao.Text()),
                 "Informação Repetida! Atenção, a Razão Social informada já está em uso pelo "
                 "cliente:");
}

void frmCustomer::txtDocu_01_LostFocus() {
  // The caption depends on person kind and country, so the message uses the current one without
  // its colon: "DOC 1:" gives "DOC 1 Repetido!".
  const std::string label = vb::Replace(lblDocu_01.Caption(), ":", "");
  warn_duplicate(
      *this, CustomerDuplicateField::Document,
      Marn_Generic::OnlyDigits(db::Value(txtDocu_01.Text())),
      label + " Repetido! Atenção, o " + label + " informado já está em uso pelo cliente:");
}

void frmCustomer::txtEmail_LostFocus() {
  warn_duplicate(*this, CustomerDuplicateField::Email, vb::Trim(txtEmail.Text()),
                 "E-Mail Repetido! Atenção, o E-Mail Comercial informado já está em uso pelo "
                 "cliente:");
}

// Runs on every change of the name, typed or set by code, so the window caption follows a loaded
// customer too. A name of blanks only shows the plain caption.
void frmCustomer::txtDescricao_Change() {
  const std::string name = vb::Trim(txtDescricao.Text());
  SetCaption(name.empty() ? std::string(kCaption) : std::string(kCaption) + " [" + name + "]");
  // While the copy box is ticked, each change overwrites the trade name with the first 60
  // characters of the name.
  if (chkCopiarDescricao.Value() == ui::vbChecked)
    txtFantasia.SetText(vb::Left(txtDescricao.Text(), 60));
}

// The result is not used here; the checks before saving call the same method and do use it.
void frmCustomer::txtCobranca_Endereco_Change() { Check_Billing_Address_Length(); }

void frmCustomer::txtCobranca_Numero_Change() { Check_Billing_Address_Length(); }

void frmCustomer::txtCobranca_Complemento_Change() { Check_Billing_Address_Length(); }

void frmCustomer::txtCodigo_KeyDown(int& KeyCode, int /*Shift*/) {
  // F3 obeys the button's state, so it cannot open a search the current mode has disabled.
  if (KeyCode == ui::vbKeyF3 && cmdSearch_Code.Enabled()) cmdSearch_Code_Click();
}

void frmCustomer::txtCodigo_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  // Enter loads a customer only while browsing. During an edit or a new registration it would
  // replace unsaved values.
  if (FormMode() != kModeNone && FormMode() != kModeShown) return;
  std::string key;
  try {
    // The code is padded with zeros to six characters before the look-up, so typing 123 finds
    // customer 000123.
    key = customer_key_by_code(Session().Connection(),
                               Voq_Proc::ZeroFill(vb::Trim(txtCodigo.Text()), 6));
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.txtCodigo_KeyPress()");
    return;
  }
  if (key.empty()) {
    ui::MsgBox(
        "O código pesquisado não foi localizado no cadastro de clientes. Verifique se está "
        "descrito corretamente.",
        ui::vbExclamation | ui::vbOKOnly, kTitle);
    return;
  }
  VoqLoad(key);
}

void frmCustomer::txtCidade_KeyDown(int& KeyCode, int /*Shift*/) {
  // The city button follows the field lock, so F3 has no effect on a locked card. Index 0 is the
  // main address; the two handlers below use 1 for delivery and 2 for billing.
  if (KeyCode == ui::vbKeyF3 && cmdSearch_City[0].Enabled()) cmdSearch_City_Click(0);
}

void frmCustomer::txtEntrega_Cidade_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == ui::vbKeyF3 && cmdSearch_City[1].Enabled()) cmdSearch_City_Click(1);
}

void frmCustomer::txtCobranca_Cidade_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == ui::vbKeyF3 && cmdSearch_City[2].Enabled()) cmdSearch_City_Click(2);
}

}  // namespace registers
