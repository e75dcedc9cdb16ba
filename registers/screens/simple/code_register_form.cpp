#include "registers/screens/simple/code_register_form.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/register_reports.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace registers {

CodeRegisterForm::CodeRegisterForm(const CodeRegisterForm_Options& options, CodeRegister reg)
    : forms::MasterForm(options.form_name), options_(options), reg_(reg), store_(std::move(reg)) {
  SetCaption(options.caption);
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtDesc.SetTag(options.multi_line_desc ? "LMROS" : "LMRSO");
  txtDesc.SetMaxLength(options.desc_length);
  txtDesc.SetMultiLine(options.multi_line_desc);
  if (options.multi_line_desc) txtDesc.LostFocus = [this] { txtDesc_LostFocus(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  lblLegend.SetCaption(options.legend);
  lblLegend.SetVisible(*options.legend != '\0');
  ui::Placement form(*this);
  form.wide(tlbToolBar).field("&Código", txtCode);
  if (options.multi_line_desc) {
    form.field(options.desc_label, txtDesc).wide(lblLegend);
  } else {
    form.field(options.desc_label, txtDesc).field(lblLegend);
  }
  form.buttons({cmdClose});
}

void CodeRegisterForm::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = reg_.table;
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  StartMasterForm();
  bDefaultF3Search = true;
}

bool CodeRegisterForm::VoqLoad() {
  std::optional<CodeRecord> record;
  try {
    record = store_.load(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, std::string(options_.form_name) + ".VoqLoad()");
  }
  if (record) {
    txtCode.SetText(record->code);
    txtDesc.SetText(record->desc);
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return record.has_value();
}

bool CodeRegisterForm::VoqSave() {
  try {
    if (!store_.save(sCurrentKey, {txtCode.Text(), txtDesc.Text()})) return false;
    // A new record is the form's record from now on: Edit and Delete act on it at once.
    if (sCurrentKey.empty()) sCurrentKey = register_key(txtCode.Text());
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, std::string(options_.form_name) + ".VoqSave()");
    return false;
  }
}

bool CodeRegisterForm::VoqDelete() {
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, std::string(options_.form_name) + ".VoqDelete()");
    return false;
  }
}

// Print shows the list of the register, by code or by its text.
bool CodeRegisterForm::VoqBeforeAction(const std::string& sAction) {
  if (vb::UCase(sAction) == "BPRINT") ReportForm = forms::register_list_report();
  return true;
}

void CodeRegisterForm::ReportSortFields() {
  forms::list_code_and_description(ReportForm, std::string(reg_.alias) + "_code",
                                   options_.desc_caption, std::string(reg_.alias) + "_desc");
}
void CodeRegisterForm::VoqAfterAction(const std::string&) {}

std::string CodeRegisterForm::ValuesValidation() {
  std::vector<std::string> invalid;
  const std::string code = vb::Trim(txtCode.Text());
  if (code.empty() || (options_.numeric_code && !Voq_Proc::IsNumber(db::Value(code)))) {
    invalid.push_back("Código");
  }
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back(options_.desc_caption);
  return validation_message(invalid);
}

std::string CodeRegisterForm::FindTableName(ui::Control* active) {
  return active == &txtCode ? reg_.table : "";
}
std::string CodeRegisterForm::FindFieldName(ui::Control* active) {
  return active == &txtCode ? std::string(reg_.alias) + "_desc" : "";
}
std::string CodeRegisterForm::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? std::string(reg_.alias) + "_pkey" : "";
}
std::string CodeRegisterForm::FindWhereClause(ui::Control*) { return {}; }

std::string CodeRegisterForm::NewByCodeKey() { return register_key(txtCode.Text()); }

bool CodeRegisterForm::Search(const std::string& sCode) {
  sCurrentKey = register_key(sCode);
  return VoqLoad();
}

void CodeRegisterForm::cmdClose_Click() { Unload(); }

void CodeRegisterForm::Form_KeyPress(int& KeyAscii) { Marn_Generic::FormKeyPress(*this, KeyAscii); }

// A line break typed in the text is kept as a lone carriage return; a form feed becomes a blank.
void CodeRegisterForm::txtDesc_LostFocus() {
  std::string text;
  for (char c : txtDesc.Text()) {
    if (c == '\n') continue;
    text += c == '\f' ? ' ' : c;
  }
  if (text != txtDesc.Text()) txtDesc.SetText(text);
}

}  // namespace registers
