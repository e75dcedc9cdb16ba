/*
 * Supplies the shared record form with what it needs to load, check, save, delete and search cost
 * centres, while the SQL work stays in the cost-centre store. The link between the methods is
 * sCurrentKey: empty means a new record, otherwise it is the key of the row being worked on. Keys
 * are the store's prefix followed by the code filled to three characters, and each place that
 * builds one must do it the same way. Database errors are handled here and reported to the caller
 * as false.
 */
#include "registers/screens/cost_centre/frmAccount.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/common/register_messages.h"
#include "registers/cost_centre/cost_centre_store.h"

namespace cc = registers::cost_centres;

frmAccount::frmAccount() : forms::MasterForm("frmAccount") {
  SetCaption("Centro de Custos");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(ui::RGB(192, 255, 192));
  txtDesc.SetTag("LMROS");
  txtDesc.SetMaxLength(40);
  txtDesc.SetBackColor(ui::RGB(255, 255, 192));
  perGrupoCentro.SetTag("EMR");
  perGrupoCentro.SetCodeWidth(4);
  perGrupoCentro.SetZeroFill(true);
  // The group field does no lookup of its own; it calls back here both for a typed code and for
  // the search window.
  perGrupoCentro.Search = [this](std::string& key, bool& found, int mode) {
    perGrupoCentro_Lookup(key, found, mode);
  };
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement(*this)
      .wide(tlbToolBar)
      .field("&Código", txtCode)
      .field("&Nome", txtDesc)
      .field("Grupo", perGrupoCentro)
      .field(chkDefault)
      .buttons({cmdClose});
}

void frmAccount::Form_Load() { SetEnvironment(); }

void frmAccount::SetEnvironment() {
  // The table name, the empty key and the default key handling are set before StartMasterForm, so
  // the shared form starts from a known state.
  sTable = "Account";
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  bDefaultF3Search = true;
  StartMasterForm();
}

bool frmAccount::VoqLoad() {
  bool found = false;
  try {
    // When no row has this key the fields keep what they held and the result is false.
    if (auto centre = cc::load_centre(sCurrentKey)) {
      txtCode.SetText(centre->code);
      txtDesc.SetText(centre->desc);
      chkDefault.SetValue(centre->is_default ? 1 : 0);
      perGrupoCentro.SetCode(cc::group_code(centre->group_key));
      perGrupoCentro.SetDescription(cc::group_desc(centre->group_key));
      perGrupoCentro.SetKey(centre->group_key);
      found = true;
    }
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmAccount.VoqLoad()");
  }
  // Runs after a failed load as well, so the user is left on the first control either way.
  Voq_Proc::FocusFirstControl(*this, false);
  return found;
}

bool frmAccount::VoqSave() {
  try {
    // The code is filled before it is stored, so the column and the end of the key hold the same
    // text.
    const std::string code = cc::filled_code(txtCode.Text(), 3);
    // A group counts only when the field holds one that was found.
    const bool valid = !perGrupoCentro.Key().empty() && !perGrupoCentro.Description().empty();
    const cc::CostCentre centre{code, vb::Trim(txtDesc.Text()), chkDefault.Value() == 1,
                                valid ? perGrupoCentro.Key() : std::string()};
    const std::string key = cc::key_prefix() + code;
    // An insert or update that touches no row counts as a failed save. The update receives both
    // the key the row was loaded under and the key rebuilt from the code field, as the two differ
    // once the code has been changed.
    if (sCurrentKey.empty()) return cc::insert_centre(key, centre) > 0;
    return cc::update_centre(sCurrentKey, key, centre) > 0;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmAccount.VoqSave()");
    return false;
  }
}

bool frmAccount::VoqDelete() {
  try {
    return cc::delete_centre(sCurrentKey) > 0;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmAccount.VoqDelete()");
    return false;
  }
}

bool frmAccount::VoqBeforeAction(const std::string&) { return true; }
void frmAccount::VoqAfterAction(const std::string&) {}

std::string frmAccount::ValuesValidation() {
  std::vector<std::string> invalid;
  // Trimming first makes a field of blanks count as missing.
  if (vb::Trim(txtCode.Text()).empty()) invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  return registers::invalid_fields_message(invalid);
}

// The three Find methods answer only for the code field; for another control they return empty
// names. The search runs over the description and gives back the key.
std::string frmAccount::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Account" : "";
}
std::string frmAccount::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "acco_Desc" : "";
}
std::string frmAccount::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "acco_PKey" : "";
}
std::string frmAccount::FindWhereClause(ui::Control*) { return {}; }

std::string frmAccount::NewByCodeKey() {
  return cc::key_prefix() + cc::filled_code(txtCode.Text(), 3);
}

bool frmAccount::Search(const std::string& sCode) {
  // The key must be set before VoqLoad, which takes no argument and reads the row named by
  // sCurrentKey.
  sCurrentKey = cc::key_prefix() + cc::filled_code(sCode, 3);
  return VoqLoad();
}

void frmAccount::cmdClose_Click() { Unload(); }

void frmAccount::perGrupoCentro_Lookup(std::string& Key, bool& Found, int Mode) {
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Account_Group";
    search.SearchField = "accg_desc";
    search.ReturnField = "accg_pkey";
    // Cancelling, or choosing nothing, leaves Key, Found and the field as they were.
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    perGrupoCentro.SetCode(cc::group_code(search.GenericPkey()));
    perGrupoCentro.SetDescription(cc::group_desc(search.GenericPkey()));
    Key = search.GenericPkey();
    Found = !perGrupoCentro.Description().empty();
  } else if (Mode == ui::kLookupCode) {
    // The code is joined to the prefix as the field gives it; the width of 4 and the zero fill
    // were set on the field in the constructor.
    Key = cc::key_prefix() + perGrupoCentro.Code();
    perGrupoCentro.SetDescription(cc::group_desc(Key));
    // A group counts as found when it has a description, the same test VoqSave applies before it
    // stores the group.
    Found = !perGrupoCentro.Description().empty();
  }
}
