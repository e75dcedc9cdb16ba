/*
 * Lets the user describe one additional field and stores it through the attribute store. Choosing
 * a data type resets the number mask, and saving first runs the checks and then the insert, so the
 * insert can rely on a name, one chosen type and a default that fits it. Both buttons hide the
 * window instead of unloading it, which keeps the object readable for the opener. The opener sets
 * the record kind and the operation key beforehand and reads the success flag afterwards.
 */
#include "forms/screens/attributes/frmCustom_Attributes.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/text/voq_proc_text.h"
#include "forms/attributes/custom_attribute_store.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace {

std::string default_hint(const char* caption, const char* advice) {
  return std::string("Para definir um valor padrão para o tipo \"") + caption + "\" " + advice;
}

}  // namespace

frmCustom_Attributes::frmCustom_Attributes() : ui::Form("frmCustom_Attributes") {
  SetCaption("Dicionário Personalizado");
  txtNome.SetMaxLength(100);
  txtMemo.SetMaxLength(255);
  txtValor_Padrao.SetMaxLength(100);
  txtNumber_Mask.SetMaxLength(30);
  ui::Placement(*this)
      .field(lblNome, txtNome)
      .field(lblMemo, txtMemo)
      .row()
      .field(lblTipo, optType_String)
      .field(optType_Numeric)
      .field(optType_Datetime)
      .field(optType_Boolean)
      .done()
      .field(lblValor_Padrao, txtValor_Padrao)
      .field(lblNumber_Mask, txtNumber_Mask)
      .field(chkRequired)
      .field(chkApontamento_Inicio)
      .buttons({cmdSalvar, cmdFechar});
  optType_String.Click = [this] { type_chosen(false); };
  optType_Numeric.Click = [this] { type_chosen(true); };
  optType_Datetime.Click = [this] { type_chosen(false); };
  optType_Boolean.Click = [this] { type_chosen(false); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmCustom_Attributes::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Cleared on loading, so a window closed without saving reports no success.
  success_ = false;
}

// The mask is emptied on each choice of type, so a mask typed for a number cannot be stored with a
// text or date field.
void frmCustom_Attributes::type_chosen(bool numeric) {
  txtNumber_Mask.SetText("");
  txtNumber_Mask.SetEnabled(numeric);
}

std::string frmCustom_Attributes::check_entries() const {
  if (vb::Trim(txtNome.Text()).empty()) return "Defina corretamente o nome do campo.";
  if (!optType_String.Value() && !optType_Numeric.Value() && !optType_Datetime.Value() &&
      !optType_Boolean.Value())
    return "Defina o tipo de dados que o campo irá receber.";
  const std::string value = vb::Trim(txtValor_Padrao.Text());
  // An empty default is valid for each type, so the type checks below apply only to a value that
  // was typed.
  if (value.empty()) return {};
  // Case does not matter: "v" passes, while "Sim" is refused.
  if (optType_Boolean.Value() && vb::UCase(value) != "V" && vb::UCase(value) != "F")
    return default_hint("Verdadeiro ou Falso", "utilize V ou F.");
  if (optType_Datetime.Value() && !vb::IsDate(value))
    return default_hint("Data e Hora", "digite uma data ou hora válida.");
  if (optType_Numeric.Value() && !Voq_Proc::IsNumber(value))
    return default_hint("Número",
                        "digite um número válido. Se preferir, espeficique também uma máscara "
                        "para o número de maneira a definir as casas decimais.");
  return {};
}

void frmCustom_Attributes::insert_attribute() {
  forms::attributes::NewAttribute attribute;
  attribute.name = vb::Trim(txtNome.Text());
  attribute.description = vb::Trim(txtMemo.Text());
  // 'B' is reached by elimination. That holds only because check_entries has already refused an
  // entry without a chosen type.
  attribute.type = optType_String.Value()     ? 'S'
                   : optType_Numeric.Value()  ? 'N'
                   : optType_Datetime.Value() ? 'D'
                                              : 'B';
  attribute.default_value = vb::Trim(txtValor_Padrao.Text());
  attribute.required = chkRequired.Value() == ui::vbChecked;
  attribute.number_mask = vb::Trim(txtNumber_Mask.Text());
  // At most one of the three flags is true. A kind outside 0 to 2 would set none of them, so the
  // opener must pass a RecordKind.
  attribute.use_in_customer = table_ == kCustomers;
  attribute.use_in_product = table_ == kProducts;
  attribute.use_in_oper_and_activ = table_ == kOperations;
  attribute.oper_key = oper_pkey_;
  attribute.at_start_of_appointment = chkApontamento_Inicio.Value() == ui::vbChecked;
  forms::attributes::insert_attribute(attribute);
}

void frmCustom_Attributes::cmdSalvar_Click() {
  const std::string refusal = check_entries();
  if (!refusal.empty()) {
    ui::MsgBox(refusal, ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  // Only the retry answer runs the insert again; any other answer leaves with the success flag
  // still false.
  for (;;) {
    try {
      insert_attribute();
      break;
    } catch (const std::exception&) {
      // Nothing was stored; the dialog stays open with the entries as typed.
      if (Marn_Generic::HandleError(true, false, "frmCustom_Attributes.cmdSalvar_Click()") !=
          Marn_Generic::kErrorRetry)
        return;
    }
  }
  success_ = true;
  Hide();
}

void frmCustom_Attributes::cmdFechar_Click() {
  success_ = false;
  Hide();
}
