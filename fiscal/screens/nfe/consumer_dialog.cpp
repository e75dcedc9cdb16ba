/*
 * Asks the operator for the consumer's document and name in a modal dialog and hands back the
 * confirmed values. The caller's entry point fills the form, shows it, reads the fields and then
 * unloads it. The kind of document is held in the label's caption, which the OK button reads to
 * pick the validator. The outcome is held in a flag that starts false, so a dialog closed without
 * confirmation counts as cancelled.
 */
#include "fiscal/screens/nfe/consumer_dialog.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/text/marn_generic_validators.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace fiscal::nfe {
namespace {

// Used for the three refusals of cmdOk_Click, which then returns before Hide, so the dialog stays
// open for a correction.
void refuse(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(nullptr, instruction, content, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

}  // namespace

frm_ECF_Abertura_Cupom::frm_ECF_Abertura_Cupom() : ui::Form("frm_ECF_Abertura_Cupom") {
  SetCaption(" Abertura de Cupom Fiscal");
  txtNome.SetMaxLength(60);
  optFisica.Click = [this] { person(false); };
  optJuridica.Click = [this] { person(true); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  cmdOk.SetDefault(true);
  cmdCancel.SetCancel(true);
  ui::Placement(*this)
      .row()
      .field(optFisica)
      .field(optJuridica)
      .done()
      .row()
      .field(lblDocu_01)
      .field(txtDocu_01)
      .done()
      .row()
      .field(lblNome)
      .field(txtNome)
      .done()
      .buttons({cmdOk, cmdCancel});
}

void frm_ECF_Abertura_Cupom::Form_Load() { Voq_Proc::CenterForm(*this); }

// Label and mask change together. The caption is also the state that cmdOk_Click compares with
// "CNPJ:" and "CPF:", so changing these texts here alone would skip the validation.
void frm_ECF_Abertura_Cupom::person(bool company) {
  lblDocu_01.SetCaption(company ? "CNPJ:" : "CPF:");
  txtDocu_01.SetMask(company ? "##.###.###/####-##" : "###.###.###-##");
}

void frm_ECF_Abertura_Cupom::Prepare(const ConsumerRecipient& r, const std::string& caption) {
  person(r.legal_entity);
  (r.legal_entity ? optJuridica : optFisica).SetValue(true);
  person(r.legal_entity);  // the option's click cleared the document: set it after
  const std::string document = Marn_Generic::OnlyDigits(db::Value(r.document));
  // The text goes in after the mask of its kind is set: 14 places for a company, 11 for a person.
  txtDocu_01.SetText(r.legal_entity ? document : vb::Left(document, 11));
  txtNome.SetText(vb::Trim(r.name));
  optFisica.SetVisible(false);
  optJuridica.SetVisible(false);
  SetCaption(caption);
}

// Drops the mask's punctuation, so 111.222.333-44 gives 11122233344.
std::string frm_ECF_Abertura_Cupom::Document() const {
  return Marn_Generic::OnlyDigits(db::Value(txtDocu_01.Text()));
}

std::string frm_ECF_Abertura_Cupom::Name() const { return vb::Trim(txtNome.Text()); }

void frm_ECF_Abertura_Cupom::cmdOk_Click() {
  const std::string digits = Document();
  // A document of zeros means no document.
  if (digits == std::string(14, '0') || digits == std::string(11, '0')) txtDocu_01.SetText("");
  // Read again, since the field may just have been cleared. An empty document skips both
  // validators, but the name is still required.
  const std::string document = Document();
  if (!document.empty()) {
    if (lblDocu_01.Caption() == "CNPJ:" && !Marn_Generic::IsValidCNPJ(db::Value(document))) {
      refuse("CNPJ Inválido!",
             "O CNPJ informado é inválido. Se não for emitir cupom fiscal com CNPJ mantenha este "
             "campo em branco.");
      return;
    }
    if (lblDocu_01.Caption() == "CPF:" && !Marn_Generic::IsValidCPF(db::Value(document))) {
      refuse("CPF Inválido!",
             "O CPF informado é inválido. Se não for emitir cupom fiscal com CPF mantenha este "
             "campo em branco.");
      return;
    }
  }
  if (Name().empty()) {
    refuse("Nome Inválido!", "O nome ou razão social informada é inválido. Preencha corretamente.");
    return;
  }
  // Set once the checks have passed. The form is hidden, not unloaded, because the caller still
  // reads Document() and Name() from its controls.
  success_ = true;
  Hide();
}

void frm_ECF_Abertura_Cupom::cmdCancel_Click() {
  success_ = false;
  Hide();
}

// On cancel the recipient is left as it came in.
bool ask_consumer_recipient(ConsumerRecipient& recipient) {
  frm_ECF_Abertura_Cupom dialog;  // a fresh one each time
  dialog.Prepare(recipient, "Emissão de NFC-e");
  dialog.ShowModal();
  const bool confirmed = dialog.Sucess();
  if (confirmed) {
    recipient.document = dialog.Document();
    recipient.name = dialog.Name();
  }
  // Unloading comes after the fields have been read, and is skipped if the form is no longer
  // loaded.
  if (dialog.loaded()) dialog.Unload();
  return confirmed;
}

}  // namespace fiscal::nfe
