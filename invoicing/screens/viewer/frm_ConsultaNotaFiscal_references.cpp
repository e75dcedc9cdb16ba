// The viewer's XML download authorisations (a valid CPF or CNPJ added once per document, or the
// selected one removed) and its referenced documents (one added through the reference choice,
// or all removed). Each writes at once, apart from the header's save.
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/text/marn_generic_validators.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/header_store.h"
#include "invoicing/viewer/reference_picker.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"

namespace invoicing::viewer {
namespace {

// Returns nothing, so a refused number can be reported and the command left in one statement.
void inform(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

}  // namespace

// Checks the number completely before the store is touched, then reloads the list to show what was
// stored.
void frm_ConsultaNotaFiscal::cmdAut_XML_Adicionar() {
  const std::string typed =
      ui::InputBox("Informe o CPF ou CNPJ autorizado:", "Autorização Download de XML", "");
  // Punctuation is dropped, so 111.222.333-44 becomes the eleven characters 11122233344. The
  // length tested below and the value stored are both of this bare form.
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(typed));
  // An empty box, or text without a single digit, ends the command without a message.
  if (digits.empty()) return;
  // The length alone chooses the check: eleven digits are tested as a CPF, fourteen as a CNPJ, and
  // other lengths are refused without a check-digit test.
  if (digits.size() == 11) {
    if (!Marn_Generic::IsValidCPF(db::Value(digits))) return inform("CPF inválido.");
  } else if (digits.size() == 14) {
    if (!Marn_Generic::IsValidCNPJ(db::Value(digits))) return inform("CNPJ inválido.");
  } else {
    return inform("Documento inválido.");
  }
  store::add_xml_reader(key_, digits);
  Carrega_Acesso_XML();
}

void frm_ConsultaNotaFiscal::cmdAut_XML_Remover() {
  ui::ListItem* selected = lvwAut_XML.SelectedItem();
  if (selected == nullptr) return;
  // A copy of the row's text, which stays valid when the list is rebuilt after the removal. The
  // store receives the number just as the list shows it.
  const std::string number = selected->Text();
  if (ui::MsgBox("Confirma remoção do CPF/CNPJ " + number + " da lista de autorizados?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  store::remove_xml_reader(key_, number);
  Carrega_Acesso_XML();
}

void frm_ConsultaNotaFiscal::cmdRef_Procurar_Click() {
  // The choice window is a callable set elsewhere. When it is not set, the user is told so instead
  // of an empty callable being called.
  const ReferencePicker& picker = reference_picker();
  if (!picker)
    return void(ui::MsgBox(core::services::not_built_text("Referenciar"),
                           ui::vbOKOnly | ui::vbExclamation, core::kAppTitle));
  const std::optional<ReferencedDocument> chosen = picker();
  // No value means that nothing was chosen, so nothing is written.
  if (!chosen) return;
  store::add_reference(key_, chosen->fiou_pkey, chosen->fiin_pkey, chosen->access_key);
  Carrega_Referenciadas(key_);
}

// Removes every reference of the document at once, hence the question first.
void frm_ConsultaNotaFiscal::cmdRef_Limpar_Click() {
  if (ui::MsgBox("Confirma remoção das notas referenciadas?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  store::clear_references(key_);
  Carrega_Referenciadas(key_);
}

}  // namespace invoicing::viewer
