#include "registers/screens/simple/frmCad_Canal.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace registers {

frmCad_Canal::frmCad_Canal() : forms::MasterForm("frmCad_Canal") {
  SetCaption("Canais de Venda");
  txtCode.SetTag("FUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(0xC0FFC0);
  txtDesc.SetTag("LRO");
  txtDesc.SetMaxLength(60);
  txtDesc.SetBackColor(0xC0FFFF);
  txtMemo.SetMultiLine(true);
  lblAjuda.SetCaption(
      "Utilize este cadastro para criar e definir Canais de Relacionamento que possam ser "
      "apontados em documentos como Orçamentos, Pedidos de Venda, Eventos CRM e outros, "
      "permitindo posterior geração de relatórios ou levantamentos estatísticos por canal. "
      "Exemplos comuns de canais: Telefone, Fax, Contato Pessoal, Carta, Indicação, Site, "
      "Marketing Horizontal, etc.");
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement form(*this);
  form.wide(cmbToolbar).wide(lblAjuda).field("Código:", txtCode).field("Nome:", txtDesc);
  form.field("Observações:", txtMemo).buttons({cmdClose});
}

void frmCad_Canal::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = "Canais";
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  StartMasterForm();
  bDefaultF3Search = true;
}

bool frmCad_Canal::Exist() { return store_.exists(channel_key(vb::Left(txtCode.Text(), 3))); }

bool frmCad_Canal::VoqLoad() {
  std::optional<Channel> c;
  try {
    c = store_.load(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCad_Canal.VoqLoad()");
  }
  if (c) {
    txtCode.SetText(c->code);
    txtDesc.SetText(c->desc);
    txtMemo.SetText(c->memo);
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return c.has_value();
}

// After an insert the form holds the new channel's key, so that Edit and Delete act on it.
bool frmCad_Canal::VoqSave() {
  try {
    const std::string key =
        store_.save(sCurrentKey, {txtCode.Text(), txtDesc.Text(), txtMemo.Text()});
    if (key.empty()) return false;
    sCurrentKey = key;
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCad_Canal.VoqSave()");
    return false;
  }
}

// Deletes the channel loaded, never a code typed over it: with none loaded nothing is deleted.
bool frmCad_Canal::VoqDelete() {
  if (sCurrentKey.empty()) return false;
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCad_Canal.VoqDelete()");
    return false;
  }
}

bool frmCad_Canal::VoqBeforeAction(const std::string&) { return true; }

// A new channel starts without the observations of the one shown before.
void frmCad_Canal::VoqAfterAction(const std::string& sAction) {
  if (vb::UCase(sAction) == "BNEW") txtMemo.SetText("");
}

std::string frmCad_Canal::ValuesValidation() {
  std::vector<std::string> invalid;
  const std::string code = vb::Trim(txtCode.Text());
  if (code.empty() || !Voq_Proc::IsNumber(db::Value(code))) invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  return validation_message(invalid);
}

std::string frmCad_Canal::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Canais" : "";
}
std::string frmCad_Canal::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "cana_desc" : "";
}
std::string frmCad_Canal::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "cana_pkey" : "";
}
std::string frmCad_Canal::FindWhereClause(ui::Control*) { return {}; }

std::string frmCad_Canal::NewByCodeKey() { return channel_key(txtCode.Text()); }

bool frmCad_Canal::Search(const std::string& sCode) {
  sCurrentKey = channel_key(sCode);
  return VoqLoad();
}

}  // namespace registers
