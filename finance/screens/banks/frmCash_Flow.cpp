#include "finance/screens/banks/frmCash_Flow.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/register_reports.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace finance::banks {

namespace {
const char* const kRecurrences[] = {"0 - Não Especificado", "1 - Recorrente", "2 - Não Recorrente"};
const char* const kVariations[] = {"0 - Não Especificado", "1 - Valor Fixo", "2 - Valor Variável"};
}  // namespace

frmCash_Flow::frmCash_Flow() : forms::MasterForm("frmCash_Flow") {
  SetCaption("Conta Fluxo de Caixa");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(4);
  txtDesc.SetTag("LMRSO");
  txtDesc.SetMaxLength(150);
  optDesembolso.SetTag("MR");
  optIngresso.SetTag("MR");
  perGrupoFluxoCaixa.SetTag("EMR");
  perGrupoFluxoCaixa.SetCodeWidth(4);
  perGrupoFluxoCaixa.SetZeroFill(true);
  txtContaContabil.SetTag("LMR");
  perGrupoFluxoCaixa.Search = [this](std::string& key, bool& found, int mode) {
    perGrupoFluxoCaixa_Lookup(key, found, mode);
  };
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement form(*this);
  form.wide(tlbToolBar)
      .row()
      .field("Código", txtCode)
      .field(chkInativo)
      .done()
      .field("Descrição", txtDesc)
      .wide(fraNatureza)
      .field("Grupo", perGrupoFluxoCaixa)
      .row()
      .field("Recorrência", cboRecorrencia)
      .field("Variação", cboVariacao)
      .done()
      .field("Conta Contábil (para fins de exportação de lançamentos):", txtContaContabil)
      .field(chkIgnorar_Conta)
      .buttons({cmdClose});
  ui::Placement(fraNatureza).row().field(optDesembolso).field(optIngresso);
}

void frmCash_Flow::Form_Load() {
  sTable = "Cash_Flow";
  ReportForm = forms::register_list_report();
  bDefaultEscHandler = true;
  bIsEditing = false;
  sCurrentKey.clear();
  cboVariacao.Clear();
  for (const char* v : kVariations) cboVariacao.AddItem(v);
  cboVariacao.SetListIndex(0);
  cboRecorrencia.Clear();
  for (const char* r : kRecurrences) cboRecorrencia.AddItem(r);
  cboRecorrencia.SetListIndex(0);
  Voq_Proc::CenterForm(*this);
  StartMasterForm();
  bDefaultF3Search = true;
}

void frmCash_Flow::show_group(const std::string& key) {
  const std::optional<CashFlowGroup> g = store_.load_group(key);
  perGrupoFluxoCaixa.SetCode(g ? g->code : "");
  perGrupoFluxoCaixa.SetDescription(g ? vb::Trim(g->desc) : "");
}

bool frmCash_Flow::VoqLoad() {
  std::optional<CashFlowAccount> a;
  try {
    a = store_.load_account(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCash_Flow.VoqLoad()");
  }
  if (a) {
    txtCode.SetText(a->code);
    txtDesc.SetText(a->desc);
    optDesembolso.SetValue(a->nature == "D");
    optIngresso.SetValue(a->nature == "I");
    perGrupoFluxoCaixa.SetCode(a->group_code);
    perGrupoFluxoCaixa.SetDescription(a->group_desc);
    perGrupoFluxoCaixa.SetKey(a->group_desc.empty() ? "" : a->group);
    txtContaContabil.SetText(a->ledger_account);
    chkIgnorar_Conta.SetValue(a->ignore ? 1 : 0);
    chkInativo.SetValue(a->inactive ? 1 : 0);
    cboVariacao.SetListIndex(a->variation >= 0 && a->variation <= 2 ? a->variation : 0);
    cboRecorrencia.SetListIndex(a->recurrence >= 0 && a->recurrence <= 2 ? a->recurrence : 0);
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return a.has_value();
}

bool frmCash_Flow::VoqSave() {
  CashFlowAccount a;
  a.code = txtCode.Text();
  a.desc = txtDesc.Text();
  if (optDesembolso.Value()) a.nature = "D";
  if (optIngresso.Value()) a.nature = "I";
  // The group is kept only while the field holds a group found by its code or chosen.
  if (!vb::Trim(perGrupoFluxoCaixa.Description()).empty()) a.group = perGrupoFluxoCaixa.Key();
  a.ledger_account = txtContaContabil.Text();
  a.ignore = chkIgnorar_Conta.Value() == 1;
  a.inactive = chkInativo.Value() == 1;
  a.recurrence = cboRecorrencia.ListIndex() < 0 ? 0 : cboRecorrencia.ListIndex();
  a.variation = cboVariacao.ListIndex() < 0 ? 0 : cboVariacao.ListIndex();
  try {
    const std::string saved = store_.save_account(sCurrentKey, a);
    if (saved.empty()) return false;
    sCurrentKey = saved;
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCash_Flow.VoqSave()");
    return false;
  }
}

bool frmCash_Flow::VoqDelete() {
  try {
    return store_.remove_account(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCash_Flow.VoqDelete()");
    return false;
  }
}

bool frmCash_Flow::VoqBeforeAction(const std::string& sAction) {
  if (vb::UCase(sAction) == "BNEW") {
    chkIgnorar_Conta.SetValue(0);
    chkInativo.SetValue(0);
    cboVariacao.SetListIndex(0);
    cboRecorrencia.SetListIndex(0);
  }
  return true;
}

std::string frmCash_Flow::ValuesValidation() {
  std::vector<std::string> invalid;
  if (vb::Trim(txtCode.Text()).empty()) invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  if (!optIngresso.Value() && !optDesembolso.Value()) invalid.push_back("Natureza da Conta");
  return registers::validation_message(invalid);
}

std::string frmCash_Flow::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Cash_flow" : "";
}
std::string frmCash_Flow::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "cafl_Desc" : "";
}
std::string frmCash_Flow::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "cafl_PKey" : "";
}
std::string frmCash_Flow::FindWhereClause(ui::Control* active) {
  return active == &txtCode ? "LEFT(cafl_pkey, 1) <> '#'" : "";
}

std::string frmCash_Flow::NewByCodeKey() { return Voq_Proc::ZeroFill(txtCode.Text(), 4); }

bool frmCash_Flow::Search(const std::string& sCode) {
  sCurrentKey = cash_flow_key(sCode);
  return VoqLoad();
}

void frmCash_Flow::ReportSortFields() {
  forms::list_code_and_description(ReportForm, "cafl_code", "Descrição", "cafl_desc");
}

void frmCash_Flow::perGrupoFluxoCaixa_Lookup(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    const std::string chosen =
        forms::search::show_generic("Cash_Flow_Group", "cfgr_desc", "cfgr_pkey");
    if (chosen.empty()) return;
    show_group(chosen);
    key = chosen;
    found = !perGrupoFluxoCaixa.Description().empty();
  } else {
    key = cash_flow_key(perGrupoFluxoCaixa.Code());
    show_group(key);
    found = !perGrupoFluxoCaixa.Description().empty();
    if (!found) key.clear();
  }
}

void frmCash_Flow::Form_KeyDown(int& KeyCode, int Shift) {
  if (ActiveControl() == nullptr || ActiveControl() == &perGrupoFluxoCaixa) return;
  forms::MasterForm::Form_KeyDown(KeyCode, Shift);
}

}  // namespace finance::banks
