#include "registers/screens/finance/frmCad_Account_Position.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"
#include "registers/screens/common/colour_field.h"
#include "registers/simple/code_register_store.h"

namespace registers {

frmCad_Account_Position::frmCad_Account_Position() : forms::MasterForm("frmCad_Account_Position") {
  SetCaption("Carteira de Títulos");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtDesc.SetTag("LMRO");
  txtDesc.SetMaxLength(40);
  txtDias.SetAllowNegative(false);
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdBrowse.Click = [this] { pick_colour(Cm, panColor); };
  ui::Placement form(*this);
  form.wide(cmbToolbar).field("Código:", txtCode).field("Nome:", txtDesc);
  form.wide(fraGerais).wide(fraFluxo).buttons({cmdClose});
  ui::Placement gerais(fraGerais);
  gerais.field(chkDescontados)
      .field(chkGrupoIsolado)
      .row()
      .field("Cor na Manutenção de Títulos:", panColor)
      .field(cmdBrowse)
      .done();
  ui::Placement fluxo(fraFluxo);
  fluxo.field(chkIgnorarFluxoCaixa).field("Dias acrescidos ao Vencimento do Título:", txtDias);
}

void frmCad_Account_Position::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = "Account_Position";
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  StartMasterForm();
  bDefaultF3Search = true;
}

bool frmCad_Account_Position::VoqLoad() {
  std::optional<AccountPosition> p;
  try {
    p = store_.load(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCad_Account_Position.VoqLoad()");
  }
  if (p) {
    txtCode.SetText(p->code);
    txtDesc.SetText(p->desc);
    panColor.SetBackColor(p->color);
    chkDescontados.SetValue(p->desconto_titulo ? 1 : 0);
    chkGrupoIsolado.SetValue(p->agrupamento_isolado ? 1 : 0);
    chkIgnorarFluxoCaixa.SetValue(p->ignorar_fluxo ? 1 : 0);
    txtDias.SetValue(static_cast<double>(p->dias_fluxo));
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return p.has_value();
}

bool frmCad_Account_Position::VoqSave() {
  AccountPosition p;
  p.code = txtCode.Text();
  p.desc = txtDesc.Text();
  p.color = panColor.BackColor() < 0 ? 0 : panColor.BackColor();
  p.desconto_titulo = chkDescontados.Value() == 1;
  p.agrupamento_isolado = chkGrupoIsolado.Value() == 1;
  p.ignorar_fluxo = chkIgnorarFluxoCaixa.Value() == 1;
  p.dias_fluxo = txtDias.Value() < 0 ? 0 : static_cast<long>(txtDias.Value());
  try {
    return store_.save(sCurrentKey, p);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCad_Account_Position.VoqSave()");
    return false;
  }
}

bool frmCad_Account_Position::VoqDelete() {
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCad_Account_Position.VoqDelete()");
    return false;
  }
}

bool frmCad_Account_Position::VoqBeforeAction(const std::string&) { return true; }
void frmCad_Account_Position::VoqAfterAction(const std::string&) {}

std::string frmCad_Account_Position::ValuesValidation() {
  std::vector<std::string> invalid;
  const std::string code = vb::Trim(txtCode.Text());
  if (code.empty() || !Voq_Proc::IsNumber(db::Value(code))) invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  return validation_message(invalid);
}

std::string frmCad_Account_Position::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Account_Position" : "";
}
std::string frmCad_Account_Position::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "acpo_desc" : "";
}
std::string frmCad_Account_Position::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "acpo_pkey" : "";
}
std::string frmCad_Account_Position::FindWhereClause(ui::Control*) { return {}; }

std::string frmCad_Account_Position::NewByCodeKey() { return register_key(txtCode.Text()); }

bool frmCad_Account_Position::Search(const std::string& sCode) {
  sCurrentKey = register_key(sCode);
  return VoqLoad();
}

void frmCad_Account_Position::cmdClose_Click() { Unload(); }

}  // namespace registers
