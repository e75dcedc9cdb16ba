/*
 * Maintains the register of cash operators, who are employees given a cashier record. The master
 * form works through the Voq and Find methods: an employee code is typed or searched for, the load
 * fills the fields from the cashier record or, lacking one, from the employee alone, and VoqSave
 * writes the result. sCurrentKey carries the record's key from load to save and delete. The tag of
 * txtCode becomes "FMUN" when an employee is found and returns to "FMU" when none is.
 */
#include "sales/screens/counter_sale/cash_desk/frmCashier.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/cash_desk/cash_desk_store.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/register_reports.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"
#include "sales/screens/counter_sale/cash_desk/cash_amounts.h"

namespace sales::cash_desk {

namespace {
// A text of n characters or fewer comes back whole, so a short or empty key raises no error.
std::string last(const std::string& text, size_t n) {
  return text.size() > n ? text.substr(text.size() - n) : text;
}
}  // namespace

frmCashier::frmCashier() : forms::MasterForm("frmCashier") {
  SetCaption("Operadores de Caixa");
  txtCode.SetTag("FMU");
  txtCode.SetMaxLength(7);
  txtAlia.SetTag("MR");
  txtAlia.SetMaxLength(30);
  txtRate.SetTag("LMRS");
  txtRate.SetAlignment(ui::vbRightJustify);
  txtOper_Code.SetTag("LMR");
  // Display only: VoqSave does not pass this number on.
  txtOper_Code.SetLocked(true);
  chkStat.SetTag("RS");
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement(*this)
      .wide(tlbToolBar)
      .row()
      .field("&Funcionário:", txtCode)
      .field(panDesc)
      .done()
      .field("F&antasia:", txtAlia)
      .row()
      .field("&Máx.Desc.:", txtRate)
      .field(lblPercent)
      .done()
      .field("&Z_Caixa:", txtOper_Code)
      .field(chkStat)
      .buttons({cmdClose});
}

void frmCashier::Form_Load() {
  ReportForm = forms::register_list_report();
  Voq_Proc::CenterForm(*this);
  sTable = "Cashier";
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  StartMasterForm();
  bDefaultF3Search = true;
}

void frmCashier::Form_Activate() {
  MasterForm::Form_Activate();
  // A cashier starts from an existing employee's code, so the New button is hidden; a toolbar
  // without it is left alone.
  if (ui::ToolbarButton* b = mod_Cadastro::GetToolbarButton(*this, "BNew")) b->SetVisible(false);
}

void frmCashier::Form_KeyDown(int& KeyCode, int Shift) {
  // Without an employee the form's keys do nothing.
  if (vb::Trim(txtCode.Text()).empty()) return;
  MasterForm::Form_KeyDown(KeyCode, Shift);
}

// The code is padded to seven digits, so "42" ends the key as "0000042". VoqLoad relies on this
// layout when it takes the first two characters as the company and the last seven as the code.
std::string frmCashier::key_of(const std::string& code) const {
  return Session().CompanyCode + Session().SiteCode + Voq_Proc::ZeroFill(vb::Trim(code), 7);
}

bool frmCashier::VoqLoad() {
  bool found = false;
  try {
    const std::string company = sCurrentKey.substr(0, 2);
    const std::string code = last(sCurrentKey, 7);
    // The site part of the key is not used in this lookup, so the record found may carry another
    // site. sCurrentKey therefore takes the record's own key below, for save and delete to use.
    if (const std::optional<Cashier> c = cashier_by_code(company, code)) {
      Voq_Proc::ClearFields(*this);
      txtCode.SetText(last(c->key, 7));
      panDesc.SetCaption(c->employee_name);
      txtRate.SetText(registers::display_number(c->max_discount));
      chkStat.SetValue(c->enabled ? 1 : 0);
      txtOper_Code.SetText(last(c->oper_code, 4));
      txtAlia.SetText(c->alias);
      sCurrentKey = c->key;
      txtCode.SetTag("FMUN");
      found = true;
    } else {
      bIsEditing = false;
      Voq_Proc::ClearFields(*this);
      txtCode.SetTag("FMU");
      if (const std::optional<EmployeeName> e = employee_by_code(company, code)) {
        txtCode.SetText(e->code);
        panDesc.SetCaption(e->name);
        txtCode.SetTag("FMUN");
        // An employee without a cashier record still counts as found, so that the record can be
        // created from here.
        found = true;
      }
    }
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCashier.VoqLoad()");
  }
  Voq_Proc::FocusFirstControl(*this, false);
  return found;
}

bool frmCashier::VoqLoadField() {
  // Only the employee field has a lookup. sFieldKey is read as a full employee key, the empl_pkey
  // that FindReturnFieldName asks the search for.
  if (ActiveControl() != &txtCode) return false;
  const std::string key = vb::Trim(sFieldKey);
  const std::optional<EmployeeName> e = employee_by_code(key.substr(0, 2), last(key, 7));
  if (!e) {
    txtCode.SetTag("FMU");
    bIsEditing = false;
    return false;
  }
  txtCode.SetText(e->code);
  panDesc.SetCaption(e->name);
  // The employee's key is used directly as the cashier's key.
  if (const std::optional<Cashier> c = cashier(key)) {
    txtRate.SetText(registers::display_number(c->max_discount));
    chkStat.SetValue(c->enabled ? 1 : 0);
    txtOper_Code.SetText(last(c->oper_code, 4));
    txtAlia.SetText(c->alias);
    sCurrentKey = key_of(txtCode.Text());
  }
  txtCode.SetTag("FMUN");
  Voq_Proc::SafeSetFocus(ActiveControl());
  return true;
}

bool frmCashier::VoqSave() {
  try {
    Cashier c;
    // A stored record keeps its key even where key_of would give another, as it would under a
    // different site. A new record gets its key from the typed code.
    const bool stored = !sCurrentKey.empty() && cashier(sCurrentKey).has_value();
    c.key = stored ? sCurrentKey : key_of(txtCode.Text());
    c.alias = vb::Trim(txtAlia.Text());
    c.enabled = chkStat.Value() == 1;
    c.max_discount = amount_or_zero(txtRate.Text()).to_double();
    const vb::DateTime now = vb::Now();
    // sCurrentKey changes only after a successful save, so a refused one leaves the form on its
    // former key.
    if (!save_cashier(c, vb::Year(now), now)) return false;
    sCurrentKey = c.key;
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCashier.VoqSave()");
    return false;
  }
}

bool frmCashier::VoqDelete() {
  try {
    return delete_cashier(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCashier.VoqDelete()");
    return false;
  }
}

// Editing is refused while no employee is chosen, since a new record's key is made from the code.
bool frmCashier::VoqBeforeAction(const std::string& sAction) {
  return !(vb::UCase(sAction) == "BEDIT" && vb::Trim(txtCode.Text()).empty());
}

void frmCashier::VoqAfterAction(const std::string& sAction) {
  const bool edit = vb::UCase(sAction) == "BEDIT";
  // The code identifies the record, so it is locked once editing starts and freed again by the
  // other actions.
  txtCode.SetEnabled(!(edit && !vb::Trim(txtCode.Text()).empty()));
  // Discount and Z_Caixa both blank mean that no cashier record was loaded. The new record then
  // starts with 0 shown and enabled.
  if (edit && vb::Trim(txtRate.Text()).empty() && vb::Trim(txtOper_Code.Text()).empty()) {
    txtOper_Code.SetText("0");
    chkStat.SetValue(1);
  }
}

std::string frmCashier::ValuesValidation() {
  std::vector<std::string> invalid;
  if (vb::Trim(txtCode.Text()).empty()) invalid.push_back("Código");
  const std::optional<vb::Currency> rate = typed_amount(txtRate.Text());
  // The range is 0 to 100 inclusive: 100 passes, while 100.01 and -1 do not. A blank is refused on
  // its own, so no discount has to be entered as a zero.
  if (vb::Trim(txtRate.Text()).empty() || !rate || *rate < vb::Currency() ||
      *rate > vb::Currency::from_units(100))
    invalid.push_back("Desconto");
  if (vb::Trim(txtAlia.Text()).empty()) invalid.push_back("Apelido");
  return registers::validation_message(invalid);
}

// The Find methods describe a single search, by employee name and returning the key, offered from
// txtCode. For other controls the names come back empty.
std::string frmCashier::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Employee" : "";
}
std::string frmCashier::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "empl_desc" : "";
}
std::string frmCashier::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "empl_pkey" : "";
}
std::string frmCashier::FindWhereClause(ui::Control*) { return {}; }

std::string frmCashier::NewByCodeKey() { return key_of(txtCode.Text()); }

bool frmCashier::Search(const std::string& sCode) {
  if (ActiveControl() != &txtCode) return false;
  // VoqLoad takes its company and code from sCurrentKey, so the key must be set before the call.
  sCurrentKey = key_of(sCode);
  return VoqLoad();
}

void frmCashier::cmdClose_Click() { Unload(); }

}  // namespace sales::cash_desk
