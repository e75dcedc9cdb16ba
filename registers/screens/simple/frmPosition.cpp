/*
 * Runs the job position screen on the shared register form: it supplies the controls, the column
 * mapping and the checks, while the base class builds keys, loads and saves. A looked-up code
 * passes through Search to the base, which loads the row and hands it to show; a save takes its
 * columns from values. The two switches lie outside the tagged fields, so this class resets,
 * enables and disables them itself around the toolbar actions.
 */
#include "registers/screens/simple/frmPosition.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

constexpr int kCodeWidth = 7;

// A switch is off only when it holds 0; an empty one counts as on.
int switch_value(const db::Recordset& row, const char* column) {
  // The null and empty tests come first, so to_long runs only on a filled value. Null gives 1, 0
  // gives 0 and 2 gives 1.
  const db::Value v = row.Fields(column).Value();
  return !v.is_null() && !v.is_empty() && v.to_long() == 0 ? 0 : 1;
}

}  // namespace

frmPosition::frmPosition()
    : SimpleRegisterForm(
          {"frmPosition", "Posição - Cargos", "Position", "posi", "posi_Desc", "posi_PKey"},
          {"Position",
           "posi_pkey",
           KeyScope::CompanySite,
           kCodeWidth,
           {{"Employee", "empl_posi_fkey", "Funcionários"}}}) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(kCodeWidth);
  txtCode.SetBackColor(0xC0FFC0);
  txtDesc.SetTag("LMRO");
  txtDesc.SetMaxLength(40);
  txtDesc.SetBackColor(0xC0FFFF);
  txtMemo.SetTag("LMRS");
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement form(*this);
  form.wide(tlbToolBar)
      .field("&Código", txtCode)
      .field("&Descrição", txtDesc)
      .field("&Observação", txtMemo)
      .field(chkActivate)
      .field(chkFreePoint)
      .buttons({cmdClose});
}

void frmPosition::Form_Load() {
  // The base load resets the switches and starts the form outside editing, so they are disabled
  // only after it.
  SimpleRegisterForm::Form_Load();
  enable_switches(false);
}

void frmPosition::enable_switches(bool enabled) {
  chkActivate.SetEnabled(enabled);
  chkFreePoint.SetEnabled(enabled);
}

// A new position starts active and without free hours.
void frmPosition::reset_untagged() {
  chkActivate.SetValue(1);
  chkFreePoint.SetValue(0);
}

bool frmPosition::Search(const std::string& sCode) {
  // The box gets the filled code before the lookup, so that code stays in view even when no row is
  // found.
  txtCode.SetText(filled_code(sCode, kCodeWidth));
  return SimpleRegisterForm::Search(sCode);
}

bool frmPosition::VoqBeforeAction(const std::string& sAction) {
  const std::string action = vb::UCase(sAction);
  if (action == "BNEW" || action == "BEDIT") enable_switches(true);
  if (action == "BUNDO" || action == "BSAVE") enable_switches(false);
  return SimpleRegisterForm::VoqBeforeAction(sAction);
}

// The list of job positions keeps the template's own order.
void frmPosition::ReportSortFields() {}

// The switches follow the mode, also when a refused save keeps the record being edited.
void frmPosition::VoqAfterAction(const std::string& sAction) {
  SimpleRegisterForm::VoqAfterAction(sAction);
  enable_switches(bIsEditing);
}

void frmPosition::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "posi_code"));
  txtDesc.SetText(core::text_of(row, "posi_desc"));
  txtMemo.SetText(core::text_of(row, "posi_memo"));
  chkFreePoint.SetValue(switch_value(row, "posi_hour_free"));
  chkActivate.SetValue(switch_value(row, "posi_acti"));
}

// Company, branch and code are part of the key and are written once, with it.
ColumnValues frmPosition::values(bool inserting) {
  ColumnValues v;
  if (inserting) {
    v.emplace_back("posi_ente", db::Value(Session().CompanyCode));
    v.emplace_back("posi_site", db::Value(Session().SiteCode));
    v.emplace_back("posi_code", db::Value(typed_code()));
  }
  v.emplace_back("posi_desc", db::Value(vb::Trim(txtDesc.Text())));
  // Only a value of 1 is written as on; another state is stored as 0, so the column receives just
  // 0 or 1.
  v.emplace_back("posi_hour_free", db::Value(chkFreePoint.Value() == 1 ? 1 : 0));
  v.emplace_back("posi_acti", db::Value(chkActivate.Value() == 1 ? 1 : 0));
  v.emplace_back("posi_memo", db::Value(vb::Trim(txtMemo.Text())));
  return v;
}

std::vector<std::string> frmPosition::invalid_fields() {
  // Texts are trimmed first, so a box of spaces counts as blank; ValuesValidation turns this list
  // into the message.
  std::vector<std::string> invalid;
  if (vb::Trim(txtCode.Text()).empty()) invalid.emplace_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.emplace_back("Nome");
  return invalid;
}

}  // namespace registers
