/*
 * Supplies the shared record form with the loading, checking, saving, deleting and searching of
 * cost-centre groups, and leaves the SQL work to the cost-centre store. As in the cost-centre
 * form, sCurrentKey carries the state: empty for a new group, otherwise the key of the row being
 * worked on. NewByCodeKey and Search both build their key through filled_key, which also rewrites
 * the code field. Store errors are handled here and end as false.
 */
#include "registers/screens/cost_centre/frmAccount_Group.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/common/register_messages.h"
#include "registers/cost_centre/cost_centre_store.h"

namespace cc = registers::cost_centres;

frmAccount_Group::frmAccount_Group() : forms::MasterForm("frmAccount_Group") {
  SetCaption("Grupos de Centros de Custo");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(4);
  txtCode.SetBackColor(ui::RGB(192, 255, 192));
  txtDesc.SetTag("LMRSO");
  txtDesc.SetMaxLength(40);
  txtDesc.SetBackColor(ui::RGB(255, 255, 192));
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement(*this)
      .wide(tlbToolBar)
      .field("&Código", txtCode)
      .field("&Nome", txtDesc)
      .buttons({cmdClose});
}

void frmAccount_Group::Form_Load() { SetEnvironment(); }

void frmAccount_Group::SetEnvironment() {
  // The state is set before StartMasterForm, so the shared form does not start with a key left
  // from earlier use.
  sTable = "Account_Group";
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  bDefaultF3Search = true;
  StartMasterForm();
}

std::string frmAccount_Group::filled_key() {
  // The filled code goes back into the field first, so the screen and the key show the same four
  // characters. Callers should expect the field to change.
  txtCode.SetText(cc::filled_code(txtCode.Text(), 4));
  return cc::key_prefix() + txtCode.Text();
}

bool frmAccount_Group::VoqLoad() {
  bool found = false;
  try {
    // A key with no row leaves the fields alone and returns false.
    if (auto group = cc::load_group(sCurrentKey)) {
      txtCode.SetText(group->code);
      txtDesc.SetText(group->desc);
      found = true;
    }
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmAccount_Group.VoqLoad()");
  }
  Voq_Proc::FocusFirstControl(*this, false);
  return found;
}

bool frmAccount_Group::VoqSave() {
  try {
    // A loaded group keeps its key whatever the code field now says; only a new group gets one
    // built from the field. The store receives sCurrentKey as well, and it is empty for a new
    // group.
    const std::string key = sCurrentKey.empty() ? cc::key_prefix() + txtCode.Text() : sCurrentKey;
    return cc::save_group(sCurrentKey, key, {txtCode.Text(), txtDesc.Text()}) > 0;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmAccount_Group.VoqSave()");
    return false;
  }
}

bool frmAccount_Group::VoqDelete() {
  try {
    return cc::delete_group(sCurrentKey) > 0;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmAccount_Group.VoqDelete()");
    return false;
  }
}

bool frmAccount_Group::VoqBeforeAction(const std::string&) { return true; }
void frmAccount_Group::VoqAfterAction(const std::string&) {}

std::string frmAccount_Group::ValuesValidation() {
  std::vector<std::string> invalid;
  const std::string code = vb::Trim(txtCode.Text());
  // The code must be numeric here, a check the cost-centre form does not make. The empty test
  // comes first, so IsNumber sees only codes with some text.
  if (code.empty() || !Voq_Proc::IsNumber(db::Value(code))) invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  return registers::invalid_fields_message(invalid);
}

// Only the code field offers a search: the user looks through descriptions and gets a key back.
std::string frmAccount_Group::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Account_Group" : "";
}
std::string frmAccount_Group::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "accg_desc" : "";
}
std::string frmAccount_Group::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "accg_pkey" : "";
}
std::string frmAccount_Group::FindWhereClause(ui::Control*) { return {}; }

std::string frmAccount_Group::NewByCodeKey() { return filled_key(); }

bool frmAccount_Group::Search(const std::string& sCode) {
  // The field is set first because filled_key reads the code from it, not from an argument.
  txtCode.SetText(sCode);
  sCurrentKey = filled_key();
  return VoqLoad();
}

void frmAccount_Group::cmdClose_Click() { Unload(); }
