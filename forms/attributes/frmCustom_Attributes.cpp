#include "forms/attributes/frmCustom_Attributes.h"

#include <exception>

#include "core/Cls_Record.h"
#include "core/marn_generic_data.h"
#include "core/marn_generic_error.h"
#include "core/voq_proc_forms.h"
#include "core/voq_proc_text.h"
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
  success_ = false;
}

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
  if (value.empty()) return {};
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
  const std::string value = vb::Trim(txtValor_Padrao.Text());
  const db::Value none = db::Value::null();
  Cls_Record rec;
  rec.DatabaseType(Cls_Record::kQuotedDates);
  rec.AddNew("Custom_Attributes");
  rec.Fd("cttr_pkey", "NewId()", Cls_Record::kRawSql);
  rec.Fd("cttr_name", vb::Trim(txtNome.Text()), Cls_Record::kText);
  rec.Fd("cttr_description", vb::Trim(txtMemo.Text()), Cls_Record::kText);
  const char* type = optType_String.Value()     ? "S"
                     : optType_Numeric.Value()  ? "N"
                     : optType_Datetime.Value() ? "D"
                                                : "B";
  rec.Fd("cttr_type", type, Cls_Record::kText);
  if (*type == 'B') {
    rec.Fd("cttr_default_value_string", none, Cls_Record::kText);
    rec.Fd("cttr_default_value_numeric", none, Cls_Record::kRawSql);
    rec.Fd("cttr_default_value_datetime", none, Cls_Record::kDate);
    if (!value.empty())  // without a default the column keeps the table's own
      rec.Fd("cttr_default_value_boolean", vb::UCase(value) == "V" ? 1 : 0, Cls_Record::kBoolean);
  } else {
    const bool given = !value.empty();
    rec.Fd("cttr_default_value_string", *type == 'S' && given ? db::Value(value) : none,
           Cls_Record::kText);
    if (*type == 'N' && given)
      rec.Fd("cttr_default_value_numeric", vb::CDbl(value), Cls_Record::kDouble);
    else
      rec.Fd("cttr_default_value_numeric", none, Cls_Record::kRawSql);
    rec.Fd("cttr_default_value_datetime",
           *type == 'D' && given ? db::Value(vb::CDate(value)) : none, Cls_Record::kDate);
    rec.Fd("cttr_default_value_boolean", none, Cls_Record::kRawSql);
  }
  rec.Fd("cttr_required", chkRequired.Value() == ui::vbChecked, Cls_Record::kBoolean);
  rec.Fd("cttr_number_mask", vb::Trim(txtNumber_Mask.Text()), Cls_Record::kText);
  rec.Fd("cttr_use_in_customer", table_ == kCustomers, Cls_Record::kBoolean);
  rec.Fd("cttr_use_in_product", table_ == kProducts, Cls_Record::kBoolean);
  rec.Fd("cttr_use_in_oper_and_activ", table_ == kOperations, Cls_Record::kBoolean);
  rec.Fd("cttr_oper_fkey", oper_pkey_, Cls_Record::kText);
  rec.Fd("cttr_inicio_apontamento", chkApontamento_Inicio.Value() == ui::vbChecked,
         Cls_Record::kBoolean);
  rec.CreateSQL();
  Marn_Generic::ExecuteSQL(rec.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
}

void frmCustom_Attributes::cmdSalvar_Click() {
  const std::string refusal = check_entries();
  if (!refusal.empty()) {
    ui::MsgBox(refusal, ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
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
