// The supplier record's mandatory fields by supplier type, its checks before saving and the
// warning on leaving the first document.
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/data/recordset_fields.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "registers/supplier/supplier_checks.h"
#include "registers/supplier/supplier_store.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/rights/refusal_focus.h"

namespace registers {

namespace {

namespace store = supplier_record;

// The system window colour: the renderer's own background.
constexpr ui::Color kWindowColor = ui::kDefaultColor;
// Set_Mandatory_Fields paints marked fields with this and returns the others to kWindowColor.
constexpr ui::Color kMandatoryColor = ui::RGB(255, 255, 192);

// Tests the control's real type in turn and applies the rule for that type; a type not listed here
// counts as filled, so a tag put on, say, a check box would never hold back a save.
bool control_filled(ui::Control& control) {
  // A list needs both a chosen entry and visible text, since the first entry of several lists here
  // is an empty one.
  if (auto* list = dynamic_cast<ui::ComboBox*>(&control))
    return list->ListIndex() > -1 && !vb::Trim(list->Text()).empty();
  if (auto* date = dynamic_cast<ui::DatePicker*>(&control)) return date->Value().has_value();
  if (auto* text = dynamic_cast<ui::TextBox*>(&control))
    return store::required_text_filled(text->Text());
  // ClipText leaves out the mask's own characters, so a field showing only its mask is empty even
  // though Text is not.
  if (auto* masked = dynamic_cast<ui::MaskedEdit*>(&control))
    return !vb::Trim(masked->ClipText()).empty() && store::required_text_filled(masked->Text());
  return true;
}

}  // namespace

// With no type chosen the empty key is passed on rather than skipped, so Set_Mandatory_Fields
// still runs over the fields and can remove marks left by the previous type.
void frmDistributor::cboTipoFornecedor_Click() {
  if (cboTipoFornecedor.ListIndex() != -1 && !cboTipoFornecedor.Text().empty())
    Set_Mandatory_Fields(vb::Trim(ui::selected_key(cboTipoFornecedor)));
  else
    Set_Mandatory_Fields("");
}

// The status decides whether anything is mandatory, so a change of status marks the fields again
// for the type already chosen.
void frmDistributor::cboSituacao_Click() { cboTipoFornecedor_Click(); }

// Reads the flags of the supplier type and writes the result into each listed control's Tag as "|"
// plus the name shown to the user. Validate_Fields later collects those tags, so the tag, not the
// colour, is what carries the rule.
void frmDistributor::Set_Mandatory_Fields(const std::string& type_key) {
  const bool active = vb::Trim(ui::selected_key(cboSituacao)) != "10";
  const bool abroad = vb::Left(cboUF.Text(), 2) == "EX";
  const std::string name_01 = lblDocu_01.Caption();
  const std::string name_02 = lblDocu_02.Caption();
  struct Mark {
    ui::Control& control;
    const char* flag;
    std::string name;
    bool condition;
  };
  // Several controls may share one flag: dity_obrg_adrr alone marks street, number, district and
  // postal code. The condition column drops both documents for a state entry starting with "EX",
  // and the second one also unless the supplier is a legal entity.
  const std::vector<Mark> marks = {
      {txtDocu_01, "dity_obrg_cnpj_cpf", name_01, !abroad},
      {txtDocu_02, "dity_obrg_ie_rg", name_02, !abroad && optPessoa_Juridica.Value()},
      {txtEndereco, "dity_obrg_adrr", "ENDEREÇO COMERCIAL", true},
      {txtNumero, "dity_obrg_adrr", "NÚMERO do Endereço Comercial", true},
      {txtBairro, "dity_obrg_adrr", "BAIRRO do Endereço Comercial", true},
      {txtCEP, "dity_obrg_adrr", "CEP do Endereço Comercial", true},
      {txtCidade, "dity_obrg_city", "CIDADE do Endereço Comercial", true},
      {cboUF, "dity_obrg_stat", "UF do Endereço Comercial", true},
      {txtTelefone, "dity_obrg_phon", "TELEFONE", true},
      {cboRamo, "dity_obrg_ramo", "RAMO DE ATIVIDADE", true},
      {dtpNascimento, "dity_obrg_data_nasc", "DATA NASCIMENTO", true},
      {txtEmail, "dity_obrg_email_comerc", "E-MAIL COMERCIAL", true},
      {txtNFE_Email, "dity_obrg_email_nfe", "E-MAIL 1 DE NF-E", true},
  };
  db::Recordset rs = store::open_supplier_type(type_key);
  for (const Mark& m : marks) {
    // EOF is tested first, so no flag is read when the type has no row; in that case no field is
    // marked.
    const bool marked = !rs.EOF_() && active && m.condition && core::flag(rs, std::string(m.flag));
    // An unmarked field gets an empty tag, which takes back a mark made for an earlier type or
    // status.
    m.control.SetTag(marked ? "|" + m.name : std::string());
    if (&m.control != &dtpNascimento)
      m.control.SetBackColor(marked ? kMandatoryColor : kWindowColor);
  }
}

// Copies the window into plain values, lets supplier_check_items judge them, and returns true when
// nothing is pending or when VerifyPendencias accepts what is.
bool frmDistributor::Validate_Fields() {
  store::SupplierCheckValues v;
  v.current_key = sDistKey;
  v.manual_code = optCodigo_Manual.Value();
  v.typed_code = txtCodigo.Text();
  v.type_chosen = cboTipoFornecedor.ListIndex() >= 0;
  v.status_chosen = cboSituacao.ListIndex() >= 0;
  v.name_label = lblRazao.Caption();
  v.name = txtDescricao.Text();
  v.trade_name = txtFantasia.Text();
  v.country = txtPais.Text();
  v.natural_person = optPessoa_Fisica.Value();
  v.legal_entity = optPessoa_Juridica.Value();
  v.document = txtDocu_01.Text();
  v.state_entry = cboUF.ListIndex() >= 0 ? cboUF.Text() : std::string();
  v.state_registration = txtDocu_02.Text();
  v.city = txtCidade.Text();
  for (ui::Control* control : Controls()) {
    const std::string& tag = control->Tag();
    // Only tags starting with "|" are mandatory marks; "|TELEFONE" gives the name "TELEFONE" for
    // the message.
    if (tag.empty() || tag[0] != '|') continue;
    v.required.push_back({tag.substr(1), control_filled(*control)});
  }
  v.email = txtEmail.Text();
  // Entry 0 of the seller list is the empty one, so a seller counts as chosen from index 1 on,
  // unlike type and status, which count from 0.
  v.seller_chosen = cboVendedor.ListIndex() > 0;
  v.seller_key = ui::selected_key(cboVendedor);
  Cls_Security security;
  std::vector<Pendencia> items;
  try {
    const store::SupplierCheckSession session{Session().CompanyCode, branch_country(),
                                              Session().CustomizationId};
    items = store::supplier_check_items(Session().Connection(), v, session);
    for (const Pendencia& item : items)
      security.AddPendencia(item.Descricao, item.Especie, item.Funcao_Liberacao);
  } catch (const std::exception&) {
    // A failed read: the save does not go on.
    Marn_Generic::HandleError(true, false, "frmDistributor.Validate_Fields()");
    return false;
  }
  if (security.CountPendencias() < 1) return true;
  std::string event_key;
  if (security.VerifyPendencias({}, {}, {}, event_key, false)) return true;
  // The user goes straight to the field the first refusal is about, on its page.
  (void)security::focus_first_refusal(*this, items);
  return false;
}

// Warns about a document already used by another supplier. It only informs: the focus moves on and
// nothing is cleared.
void frmDistributor::txtDocu_01_LostFocus() {
  if (cboUF.ListIndex() >= 0 && vb::Left(cboUF.Text(), 2) == "EX") return;
  if (iEditMode != kModeEditing && iEditMode != kModeNew) return;
  const std::string digits = vb::Trim(Marn_Generic::OnlyDigits(db::Value(txtDocu_01.Text())));
  if (digits.empty()) return;
  // The current key goes along with the digits, so that the supplier being edited can be told
  // apart from another owner; it is empty for a new one.
  const store::DocumentOwner owner =
      store::document_owner(Session().Connection(), digits, sDistKey);
  if (owner.key.empty()) return;
  const std::string caption = vb::Replace(lblDocu_01.Caption(), ":", "");
  task(caption + " Repetido!",
       "Atenção, o " + caption + " informado já está em uso pelo fornecedor:\r\n\r\n" + owner.code +
           " - " + owner.name,
       1);
}

}  // namespace registers
