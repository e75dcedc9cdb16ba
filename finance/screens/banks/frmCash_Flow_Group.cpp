#include "finance/screens/banks/frmCash_Flow_Group.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/register_reports.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace finance::banks {

frmCash_Flow_Group::frmCash_Flow_Group() : forms::MasterForm("frmCash_Flow_Group") {
  SetCaption("Grupos de Fluxo de Caixa");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(4);
  txtDesc.SetTag("LMRSO");
  txtDesc.SetMaxLength(150);
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement form(*this);
  form.wide(tlbToolBar).field("&Código", txtCode).field("&Nome", txtDesc).buttons({cmdClose});
}

void frmCash_Flow_Group::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = "Cash_Flow_Group";
  sCurrentKey.clear();
  bIsEditing = false;
  bDefaultEscHandler = true;
  ReportForm = forms::register_list_report();
  StartMasterForm();
  bDefaultF3Search = true;
}

bool frmCash_Flow_Group::VoqLoad() {
  std::optional<CashFlowGroup> g;
  try {
    g = store_.load_group(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCash_Flow_Group.VoqLoad()");
  }
  if (g) {
    txtCode.SetText(g->code);
    txtDesc.SetText(g->desc);
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return g.has_value();
}

bool frmCash_Flow_Group::VoqSave() {
  try {
    // The saved group stays the one shown, so that it can be deleted or edited at once.
    const std::string saved = store_.save_group(sCurrentKey, {txtCode.Text(), txtDesc.Text()});
    if (saved.empty()) return false;
    sCurrentKey = saved;
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCash_Flow_Group.VoqSave()");
    return false;
  }
}

bool frmCash_Flow_Group::VoqDelete() {
  try {
    return store_.remove_group(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCash_Flow_Group.VoqDelete()");
    return false;
  }
}

std::string frmCash_Flow_Group::ValuesValidation() {
  std::vector<std::string> invalid;
  const std::string code = vb::Trim(txtCode.Text());
  // Only digits: a code is zero-filled into the key, never one of the system's "#" rows.
  if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos)
    invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  return registers::validation_message(invalid);
}

std::string frmCash_Flow_Group::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Cash_Flow_Group" : "";
}
std::string frmCash_Flow_Group::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "cfgr_desc" : "";
}
std::string frmCash_Flow_Group::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "cfgr_pkey" : "";
}
std::string frmCash_Flow_Group::FindWhereClause(ui::Control* active) {
  return active == &txtCode ? "LEFT(cfgr_pkey, 1) <> '#'" : "";
}

std::string frmCash_Flow_Group::NewByCodeKey() {
  txtCode.SetText(Voq_Proc::ZeroFill(txtCode.Text(), 4));
  return cash_flow_key(txtCode.Text());
}

bool frmCash_Flow_Group::Search(const std::string& sCode) {
  txtCode.SetText(Voq_Proc::ZeroFill(sCode, 4));
  sCurrentKey = cash_flow_key(txtCode.Text());
  return VoqLoad();
}

void frmCash_Flow_Group::ReportSortFields() {
  forms::list_code_and_description(ReportForm, "cfgr_code", "Descrição", "cfgr_desc");
}

}  // namespace finance::banks
