// The customer card's required fields by customer type: the type's rules mark each field with
// a tinted background and a Tag of "|" and its display name, which the check before saving
// reads; the fields the rules make optional lose both.
#include <exception>

#include "core/data/marn_generic_error.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_form_store.h"
#include "registers/screens/customer/frmCustomer.h"

namespace registers {

namespace {

// The customer-type key the list's current entry ends with.
std::string chosen_type_key(const ui::ComboBox& list) {
  return vb::Trim(vb::Right(list.Text(), 10));
}

bool foreign(const ui::ComboBox& state_list) { return vb::Left(state_list.Text(), 2) == "EX"; }

}  // namespace

void frmCustomer::Mark_Required_Fields(const std::string& customer_type_key) {
  std::optional<CustomerTypeFlags> flags;
  std::string country;
  try {
    flags = customer_type_flags(customer_type_key);
    if (!flags) return;  // no such type: the marks stay as they were
    country = vb::UCase(branch_country_read());
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.Mark_Required_Fields()");
    return;
  }

  RequiredFieldsContext context;
  context.inactive = vb::Trim(vb::Right(cboSituacao.Text(), 5)) == "10";
  context.commercial_foreign = foreign(cboUF);
  context.delivery_foreign = foreign(cboEntrega_UF);
  context.legal_entity = optPessoa_Juridica.Value();
  context.branch_in_brazil = country == "BRASIL";
  context.document_1_caption = lblDocu_01.Caption();
  context.document_2_caption = lblDocu_02.Caption();
  context.delivery_document_caption = lblLabel_CNPJ_Entrega.Caption();

  for (const RequiredField& field : required_fields(*flags, context)) {
    ui::Control* control = this->control(field.control);
    if (!control) continue;
    control->SetTag(field.marked ? "|" + field.display_name : std::string());
    if (!field.tag_only)
      control->SetBackColor(field.marked ? kRequiredFieldColor : kWindowBackgroundColor);
  }
}

void frmCustomer::cboTipoCliente_Click() { Mark_Required_Fields(chosen_type_key(cboTipoCliente)); }

// The situation changes whether the type's rules are in force; the type chosen is re-applied.
void frmCustomer::cboSituacao_Click() { Mark_Required_Fields(chosen_type_key(cboTipoCliente)); }

}  // namespace registers
