/*
 * Edits customer types through the master form's toolbar, which calls the load, save, delete and
 * validation methods here. The current key ties them together: loading reads it, saving passes it
 * to the store and takes back the key of the stored row, and deleting acts on it alone. The
 * switches travel as an array whose positions match the check boxes, so one loop serves loading
 * and another saving. Typed codes are turned into keys by customer_type_key().
 */
#include "registers/screens/customer/frmCad_Tipo_Cliente.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace registers {

frmCad_Tipo_Cliente::frmCad_Tipo_Cliente() : forms::MasterForm("frmCad_Tipo_Cliente") {
  SetCaption("Tipos de Cliente");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(0xC0FFC0);
  txtDesc.SetTag("LMRO");
  txtDesc.SetMaxLength(60);
  txtDesc.SetBackColor(0xC0FFFF);
  // The tag is given through the array, so a check box left out of switch_boxes() would get no tag
  // and would be neither loaded nor saved.
  for (ui::CheckBox* box : switch_boxes()) box->SetTag("R");
  lblAjuda.SetCaption(
      "Utilize este cadastro para criar Tipos que classifiquem seus Clientes de acordo com sua "
      "espécie ou natureza.");
  lblAjuda2.SetCaption(
      "Exemplos: Cliente Normal; Cliente Potencial; Órgão Público; Preferencial; etc.");
  lblAjuda3.SetCaption("Especifique também as restrições quanto a preenchimento de cadastro.");
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement form(*this);
  form.wide(cmbToolbar)
      .wide(lblAjuda)
      .wide(lblAjuda2)
      .wide(lblAjuda3)
      .field("Código:", txtCode)
      .field("Nome:", txtDesc);
  form.wide(fraCadastro).wide(fraOutras).buttons({cmdClose});
  ui::Placement cadastro(fraCadastro);
  cadastro.row().field(chkDocu_01).field(chkDocu_02);
  cadastro.row().field(chkEndereco).field(chkCidade);
  cadastro.row().field(chkUF).field(chkTelefone);
  cadastro.row().field(chkRamo).field(chkVendedor_1);
  cadastro.row().field(chkVendedor_2).field(chkData_Nasc);
  cadastro.row().field(chkEmail_Comer).field(chkEmail_Nfe_1);
  cadastro.row().field(chkEmail_Cobranca_1).field(chkCNPJ_Endereco);
  cadastro.field(chkCanal);
  ui::Placement outras(fraOutras);
  outras.field(chkNota).field(chkPedido).field(chkOrcamento);
}

std::array<ui::CheckBox*, kCustomerTypeSwitches.size()> frmCad_Tipo_Cliente::switch_boxes() {
  // Position i here is switches[i] of the stored type. The order differs from that of the
  // declarations and of the layout: chkCanal stands before chkVendedor_1. Too many entries do not
  // compile, but too few leave null pointers at the end, which the loops would dereference.
  return {&chkDocu_01,
          &chkDocu_02,
          &chkEndereco,
          &chkCidade,
          &chkUF,
          &chkTelefone,
          &chkRamo,
          &chkCanal,
          &chkVendedor_1,
          &chkVendedor_2,
          &chkNota,
          &chkPedido,
          &chkOrcamento,
          &chkData_Nasc,
          &chkEmail_Comer,
          &chkEmail_Nfe_1,
          &chkEmail_Cobranca_1,
          &chkCNPJ_Endereco};
}

void frmCad_Tipo_Cliente::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = "Customer_Type";
  bIsEditing = false;
  // An empty key means that no type is loaded, so VoqDelete() refuses until a load or a save sets
  // one.
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  StartMasterForm();
  bDefaultF3Search = true;
}

bool frmCad_Tipo_Cliente::Exist() {
  // The code is trimmed first and then cut to three characters: " 0123" is looked up as "012".
  return store_.exists(customer_type_key(vb::Left(vb::Trim(txtCode.Text()), 3)));
}

bool frmCad_Tipo_Cliente::VoqLoad() {
  std::optional<CustomerType> t;
  try {
    t = store_.load(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCad_Tipo_Cliente.VoqLoad()");
  }
  // When the key finds no type, the boxes keep their contents and the result is false.
  if (t) {
    txtCode.SetText(t->code);
    txtDesc.SetText(t->desc);
    auto boxes = switch_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->SetValue(t->switches[i] ? 1 : 0);
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return t.has_value();
}

// After an insert the form holds the new type's key, so that Edit and Delete act on it.
bool frmCad_Tipo_Cliente::VoqSave() {
  CustomerType t;
  t.code = txtCode.Text();
  t.desc = txtDesc.Text();
  auto boxes = switch_boxes();
  // Only the value 1 counts as on; any other state is stored as off.
  for (std::size_t i = 0; i < boxes.size(); ++i) t.switches[i] = boxes[i]->Value() == 1;
  try {
    const std::string key = store_.save(sCurrentKey, t);
    // An empty key from the store means that nothing was saved; the current key is kept as it was.
    if (key.empty()) return false;
    sCurrentKey = key;
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCad_Tipo_Cliente.VoqSave()");
    return false;
  }
}

// Deletes the type loaded, never a code typed over it: with none loaded nothing is deleted.
bool frmCad_Tipo_Cliente::VoqDelete() {
  if (sCurrentKey.empty()) return false;
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCad_Tipo_Cliente.VoqDelete()");
    return false;
  }
}

bool frmCad_Tipo_Cliente::VoqBeforeAction(const std::string&) { return true; }
void frmCad_Tipo_Cliente::VoqAfterAction(const std::string&) {}

std::string frmCad_Tipo_Cliente::ValuesValidation() {
  // Faults are collected, not reported one at a time: a code of "A1" with a blank name puts both
  // "Código" and "Nome" in the one message.
  std::vector<std::string> invalid;
  const std::string code = vb::Trim(txtCode.Text());
  if (code.empty() || !Voq_Proc::IsNumber(db::Value(code))) invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  return validation_message(invalid);
}

std::string frmCad_Tipo_Cliente::FindTableName(ui::Control* active) {
  // Together with the next two methods this describes the lookup of the code box: it searches
  // Customer_Type by name and returns the key. No other control has one.
  return active == &txtCode ? "Customer_Type" : "";
}
std::string frmCad_Tipo_Cliente::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "cuty_desc" : "";
}
std::string frmCad_Tipo_Cliente::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "cuty_pkey" : "";
}
std::string frmCad_Tipo_Cliente::FindWhereClause(ui::Control*) { return {}; }

std::string frmCad_Tipo_Cliente::NewByCodeKey() { return customer_type_key(txtCode.Text()); }

bool frmCad_Tipo_Cliente::Search(const std::string& sCode) {
  // The key has to be set first, since VoqLoad() takes no argument and reads sCurrentKey.
  sCurrentKey = customer_type_key(sCode);
  return VoqLoad();
}

void frmCad_Tipo_Cliente::cmdClose_Click() { Unload(); }

}  // namespace registers
