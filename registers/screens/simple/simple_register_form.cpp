#include "registers/screens/simple/simple_register_form.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/register_reports.h"
#include "platform/db/literal.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace registers {

SimpleRegisterForm::SimpleRegisterForm(const SimpleRegisterForm_Options& options,
                                       SimpleRegister reg)
    : forms::MasterForm(options.form_name), options_(options), store_(std::move(reg)) {
  SetCaption(options.caption);
}

void SimpleRegisterForm::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = options_.table;
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  reset_untagged();
  StartMasterForm();
  bDefaultF3Search = true;
}

std::string SimpleRegisterForm::typed_code() {
  return filled_code(code_box().Text(), store_.description().code_width);
}

bool SimpleRegisterForm::VoqLoad() {
  std::optional<db::Recordset> row;
  try {
    if (!sCurrentKey.empty()) row = store_.load(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, std::string(options_.form_name) + ".VoqLoad()");
  }
  if (row) show(*row);
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return row.has_value();
}

bool SimpleRegisterForm::VoqSave() {
  try {
    if (!sCurrentKey.empty()) return store_.update(sCurrentKey, values(false));
    const std::string key = store_.key_of(code_box().Text());
    if (!store_.insert(key, values(true))) return false;
    // The record saved is the record shown: Edit and Delete act on it at once.
    sCurrentKey = key;
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, std::string(options_.form_name) + ".VoqSave()");
    return false;
  }
}

bool SimpleRegisterForm::VoqDelete() {
  // Only the record loaded, and only while the code field still shows its code.
  if (sCurrentKey.empty() ||
      vb::UCase(store_.key_of(code_box().Text())) != vb::UCase(sCurrentKey)) {
    return false;
  }
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, std::string(options_.form_name) + ".VoqDelete()");
    return false;
  }
}

// Print shows the list of the register, by code or by its description.
bool SimpleRegisterForm::VoqBeforeAction(const std::string& sAction) {
  if (vb::UCase(sAction) == "BPRINT") ReportForm = forms::register_list_report();
  return true;
}

void SimpleRegisterForm::ReportSortFields() {
  forms::list_code_and_description(ReportForm, std::string(options_.alias) + "_code", "Descrição",
                                   options_.find_desc);
}

// No record shown while browsing, or a new one started: the controls start afresh. A record
// being typed keeps what the user set.
void SimpleRegisterForm::VoqAfterAction(const std::string& sAction) {
  if (sCurrentKey.empty() && (!bIsEditing || vb::UCase(sAction) == "BNEW")) reset_untagged();
}

std::string SimpleRegisterForm::ValuesValidation() { return validation_message(invalid_fields()); }

std::string SimpleRegisterForm::FindTableName(ui::Control* active) {
  return active == &code_box() ? options_.table : "";
}
std::string SimpleRegisterForm::FindFieldName(ui::Control* active) {
  return active == &code_box() ? options_.find_desc : "";
}
std::string SimpleRegisterForm::FindReturnFieldName(ui::Control* active) {
  return active == &code_box() ? options_.find_key : "";
}

// The search lists the rows the code field can reach: those of the session's company (and
// site), as the key of a typed code is built.
std::string SimpleRegisterForm::FindWhereClause(ui::Control* active) {
  if (active != &code_box()) return {};
  const KeyScope scope = store_.description().scope;
  if (scope == KeyScope::Code) return {};
  std::string where =
      std::string(options_.alias) + "_ente = " + db::quote_text(Session().CompanyCode);
  if (scope == KeyScope::CompanySite) {
    where +=
        std::string(" AND ") + options_.alias + "_site = " + db::quote_text(Session().SiteCode);
  }
  return where;
}

std::string SimpleRegisterForm::NewByCodeKey() { return store_.key_of(code_box().Text()); }

// A code that is not found leaves no record loaded: the fields still in view belong to no key.
bool SimpleRegisterForm::Search(const std::string& sCode) {
  sCurrentKey = store_.key_of(sCode);
  if (VoqLoad()) return true;
  sCurrentKey.clear();
  return false;
}

void SimpleRegisterForm::cmdClose_Click() { Unload(); }

std::vector<std::string> SimpleRegisterForm::invalid_numeric_code_and_name(
    const ui::TextBox& code, const ui::TextBox& name) {
  std::vector<std::string> invalid;
  const std::string typed = vb::Trim(code.Text());
  if (typed.empty() || !Voq_Proc::IsNumber(db::Value(typed))) invalid.emplace_back("Código");
  if (vb::Trim(name.Text()).empty()) invalid.emplace_back("Nome");
  return invalid;
}

}  // namespace registers
