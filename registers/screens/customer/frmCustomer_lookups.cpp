// The customer card's state lists, postal-code and registration look-ups and address copies.
// None of them writes the customer: they fill the card's fields, saved with the customer.
#include <exception>
#include <functional>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_form_store.h"
#include "registers/customer/customer_lookup.h"
#include "registers/screens/customer/frmCustomer.h"

namespace registers {

namespace {

// The controls of one of the card's three addresses.
struct AddressFields {
  ui::TextBox& street;
  ui::TextBox& number;
  ui::TextBox& district;
  ui::TextBox& complement;
  ui::TextBox& city;
  ui::MaskedEdit& postal_code;
  ui::ComboBox& state;
  ui::TextBox& country;
  ui::CommandButton& country_search;
  ui::TextBox& foreign_state;
};

AddressFields address(frmCustomer& f, int which) {
  switch (which) {
    case 1:
      return {f.txtEntrega_Endereco,    f.txtEntrega_Numero, f.txtEntrega_Bairro,
              f.txtEntrega_Complemento, f.txtEntrega_Cidade, f.txtEntrega_CEP,
              f.cboEntrega_UF,          f.txtEntrega_Pais,   f.cmdSearch_Country[1],
              f.txtEntrega_UF_EX};
    case 2:
      return {f.txtCobranca_Endereco,    f.txtCobranca_Numero, f.txtCobranca_Bairro,
              f.txtCobranca_Complemento, f.txtCobranca_Cidade, f.txtCobranca_CEP,
              f.cboCobranca_UF,          f.txtCobranca_Pais,   f.cmdSearch_Country[2],
              f.txtCobranca_UF_EX};
    default:
      return {f.txtEndereco, f.txtNumero, f.txtBairro, f.txtComplemento,       f.txtCidade,
              f.txtCEP,      f.cboUF,     f.txtPais,   f.cmdSearch_Country[0], f.txtUF_EX};
  }
}

bool abroad(const ui::ComboBox& state) { return vb::Left(state.Text(), 2) == "EX"; }

// The country field, its search button and the foreign-state field follow the state chosen;
// `branch_country` gives the country of the session's branch.
void apply_state_rules(const AddressFields& a, const std::function<std::string()>& branch_country) {
  std::string country;
  try {
    country = branch_country();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.cboUF_Click()");
    return;
  }
  a.country.SetText(country);
  if (vb::UCase(country) == "BRASIL") {
    const bool foreign = abroad(a.state);
    if (foreign) a.country.SetText("");
    a.country.SetEnabled(foreign);
    a.country_search.SetEnabled(foreign);
  } else {
    a.country.SetEnabled(true);
    a.country_search.SetEnabled(true);
  }
  if (abroad(a.state)) {
    a.foreign_state.SetVisible(true);
  } else {
    a.foreign_state.SetVisible(false);
    a.foreign_state.SetText("");
  }
}

void show_refusal(const std::string& message) {
  ui::MsgBox(message, ui::vbExclamation, frmCustomer::kTitle);
}

// The text cut to the field's length and trimmed.
void put_cut(ui::TextBox& field, const std::string& text) {
  field.SetText(cut_and_trim(text, field.MaxLength()));
}

void copy_address(const AddressFields& from, const AddressFields& to) {
  to.street.SetText(from.street.Text());
  to.number.SetText(from.number.Text());
  to.district.SetText(from.district.Text());
  to.complement.SetText(from.complement.Text());
  to.city.SetText(from.city.Text());
  put_masked_text(to.postal_code, from.postal_code.Text());
  to.state.SetText(from.state.Text());
  to.country.SetText(from.country.Text());
}

bool confirmed(const std::string& question) {
  return ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion, frmCustomer::kTitle) == ui::vbYes;
}

// The contact picked in the list of the customer's contacts with an address; empty when none.
std::string pick_contact(const std::vector<ContactAddress>& contacts) {
  frmGeneric_Report list;
  list.HideOnClose(true);
  list.SetCaption("Contatos do Cliente que possuam Endereço Cadastrado:");
  ui::ReportControl& grid = list.rptGeneric;
  const std::pair<const char*, int> columns[] = {{"Contato", 20}, {"Endereço", 20}, {"Num", 10},
                                                 {"Bairro", 20},  {"Cidade", 20},   {"UF", 10},
                                                 {"cont_id", 0}};
  int i = 0;
  for (const auto& [caption, width] : columns) {
    grid.Columns().Add(i++, caption, width).SetVisible(width > 0);
  }
  for (const ContactAddress& c : contacts) {
    ui::ReportRecord& record = grid.Records().Add();
    for (const std::string* text :
         {&c.name, &c.street, &c.number, &c.district, &c.city, &c.state, &c.id})
      record.AddItem(*text);
  }
  grid.Populate();
  list.ShowModal();
  std::string picked;
  if (grid.SelectedRows().Count() > 0) {
    if (const ui::ReportRecord* r = grid.SelectedRows().Row(0).Record()) {
      if (const ui::ReportRecordItem* item = r->find_item(6))
        picked = item->Value().text_or_empty();
    }
  }
  list.Unload();
  return picked;
}

}  // namespace

void frmCustomer::cboUF_Click() {
  apply_state_rules(address(*this, 0), [this] { return branch_country_read(); });
  // The documents' labels and masks, and the required marks, depend on the commercial state.
  if (optPessoa_Fisica.Value())
    optPessoa_Fisica_Click();
  else if (optPessoa_Juridica.Value())
    optPessoa_Juridica_Click();
  if (cboTipoCliente.ListIndex() >= 0) cboTipoCliente_Click();
}

void frmCustomer::cboEntrega_UF_Click() {
  apply_state_rules(address(*this, 1), [this] { return branch_country_read(); });
}

void frmCustomer::cboCobranca_UF_Click() {
  apply_state_rules(address(*this, 2), [this] { return branch_country_read(); });
}

void frmCustomer::cmdConsultar_CEP_Click(int index) {
  if (index < 0 || index > 5) return;
  const AddressFields a = address(*this, index / 2);
  AddressLookup found;
  try {
    // Even buttons ask the summarised look-up, odd ones the full one.
    found = look_up_postal_code(a.postal_code.Text(), index % 2 == 1);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.cmdConsultar_CEP_Click()");
    return;
  }
  if (found.outcome != LookupOutcome::Found) {
    if (!found.message.empty()) show_refusal(found.message);
    return;
  }
  a.street.SetText(found.street);
  a.city.SetText(found.city);
  a.district.SetText(found.district);
  select_state(a.state, found.state);
}

void frmCustomer::cmdConsultar_CNPJ_Click() {
  CompanyLookup found;
  try {
    found = look_up_company(txtDocu_01.Text());
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.cmdConsultar_CNPJ_Click()");
    return;
  }
  if (found.outcome != LookupOutcome::Found) {
    if (!found.message.empty()) show_refusal(found.message);
    return;
  }
  put_cut(txtDescricao, found.name);
  put_cut(txtFantasia, found.trade_name);
  put_cut(txtEndereco, found.street);
  put_cut(txtNumero, found.number);
  put_cut(txtComplemento, found.complement);
  txtCidade.SetText(found.city);
  put_masked_text(txtCEP, found.postal_code);
  put_cut(txtBairro, found.district);
  select_state(cboUF, found.state);
  put_cut(txtEmail, found.email);
  put_cut(txtTelefone_1, found.phone);
  dtpNascimento.SetValue(found.founded);
}

void frmCustomer::cmdCopiar_Entrega_Click() {
  if (!confirmed("Deseja substituir o endereço de entrega atual pelo endereço comercial?")) return;
  Voq_Proc::SafeSetFocus(&cmdCopiar_Entrega);
  copy_address(address(*this, 0), address(*this, 1));
}

void frmCustomer::cmdCopiar_Cobranca_Click() {
  if (!confirmed("Deseja substituir o endereço de cobrança atual pelo endereço comercial?")) return;
  Voq_Proc::SafeSetFocus(&cmdCopiar_Cobranca);
  copy_address(address(*this, 0), address(*this, 2));
}

void frmCustomer::cmdCopiar_Entrega_Contato_Click() {
  std::vector<ContactAddress> contacts;
  try {
    contacts = contacts_with_address(CurrentKey());
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.cmdCopiar_Entrega_Contato_Click()");
    return;
  }
  const std::string picked = pick_contact(contacts);
  if (picked.empty()) return;
  if (!confirmed("Deseja substituir o endereço de entrega atual pelo endereço do contato "
                 "selecionado?"))
    return;
  std::optional<ContactAddress> c;
  try {
    c = read_contact(picked);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.cmdCopiar_Entrega_Contato_Click()");
    return;
  }
  if (!c) return;  // the contact was deleted meanwhile
  const AddressFields to = address(*this, 1);
  to.street.SetText(c->street);
  to.number.SetText(c->number);
  to.district.SetText(c->district);
  to.complement.SetText(c->complement);
  to.city.SetText(c->city);
  put_masked_text(to.postal_code, c->zip);
  select_state(to.state, c->state);
  to.country.SetText(c->country);
}

}  // namespace registers
