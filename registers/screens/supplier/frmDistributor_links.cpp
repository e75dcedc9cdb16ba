// The supplier record's searches and navigation, the city, country, bank and carrier pickers,
// the name handling, the postal-code and registration look-ups, the copy from a customer and
// the links to the customer record, contacts, CRM events and e-mail. None of them writes the
// supplier: they fill the window's fields or open another window.
#include <cstdio>
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_City.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_card_store.h"
#include "registers/customer/customer_lookup.h"
#include "registers/customer/customer_store.h"
#include "registers/screens/carrier/carrier_lookup.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "registers/supplier/supplier_record_hooks.h"
#include "registers/supplier/supplier_store.h"
#include "security/rights/record_rights.h"
#include "shell/commands/command_catalog.h"

namespace registers {

namespace {

namespace store = supplier_record;

// Bank codes are padded to this width before the look-up, so a typed "1" becomes "001".
constexpr int kBankCodeWidth = 3;
constexpr const char* kCodeNotFound =
    "O código pesquisado não foi localizado no cadastro de fornecedores. Verifique se está "
    "descrito corretamente.";
constexpr const char* kCustomerWindowBusy =
    "Não é possível efetuar esta operação no momento.\r\nProvavelmente a janela do cadastro de "
    "clientes já está aberta, impedindo nova abertura.";

// Without a value to start from, first and next give the first supplier, last and previous
// the last one.
int direction_from_nothing(int index) { return index == 0 || index == 3 ? 0 : 1; }

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, frmDistributor::kTitle); }

// The state entry whose first two characters are the abbreviation, ignoring case; the first
// entry when none is.
void select_state(ui::ComboBox& states, const std::string& abbreviation) {
  // The entries are copied into a vector because state_entry_index works on plain strings; an
  // empty list gets -1, as it has no first entry to fall back on.
  std::vector<std::string> entries;
  for (int i = 0; i < states.ListCount(); ++i) entries.push_back(states.List(i));
  states.SetListIndex(states.ListCount() > 0 ? state_entry_index(entries, abbreviation) : -1);
}

// The address of a mailto link, percent-encoded where RFC 6068 asks.
std::string mailto(const std::string& address) {
  // Letters, digits and the listed signs pass unchanged and any other byte becomes "%" and two hex
  // digits: a space turns into "%20". As "?" and "&" are encoded too, text in the address cannot
  // start extra mail fields such as a subject.
  std::string out = "mailto:";
  for (unsigned char c : address) {
    if (std::isalnum(c) ||
        std::string_view("@.-_~!$'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      // Room for "%", two hex digits and the closing zero, which is exactly what one byte needs.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// Opens another window through a registered opener. Without one for this companion the user gets
// the not-available message with the given title, and nothing is opened.
void open_companion(store::Companion which, const std::string& key, const char* title) {
  const store::CompanionOpener* opener = store::companion(which);
  if (!opener) {
    ui::MsgBox(shell::not_available_text(title), ui::vbInformation, frmDistributor::kTitle);
    return;
  }
  (*opener)(key);
}

}  // namespace

// Finds the key of the supplier to move to, by name when the column is dist_desc in any letter
// case and by code for any other column. An empty result means there is nowhere to go, and the
// callers then stay where they are.
std::string frmDistributor::NavigateSupplier(int direction, const std::string& column,
                                             const std::string& value) {
  return store::navigate(
      direction,
      vb::LCase(column) == "dist_desc" ? store::NavigateBy::Name : store::NavigateBy::Code, value);
}

void frmDistributor::cmdSearch_Codigo_Click(int index) {
  std::string key;
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    // The starting point is the code kept in the Tag by VoqLoad, not the text in the box, so a
    // half-typed code does not disturb the navigation. Clear_Fields empties the Tag, and the move
    // then starts from the first or last supplier.
    const std::string value = txtCodigo.Tag();
    key =
        NavigateSupplier(value.empty() ? direction_from_nothing(index) : index, "dist_code", value);
  }
  if (!key.empty()) VoqLoad(key);
}

// Moves in name order. Unlike the code buttons it starts from the name now in the box, so typing a
// name and pressing next goes on from there.
void frmDistributor::cmdSearch_Descricao_Click(int index) {
  std::string key;
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    const std::string value = vb::Trim(txtDescricao.Text());
    key =
        NavigateSupplier(value.empty() ? direction_from_nothing(index) : index, "dist_desc", value);
  }
  // Loading comes after the block has closed, so the busy pointer of the search has ended before
  // VoqLoad sets its own.
  if (!key.empty()) VoqLoad(key);
}

void frmDistributor::cmdSearch_Code_Click() {
  Cls_Search_Distributor search;
  search.ShowSearch();
  // The key is empty when the search ended without a choice, and the supplier on screen then
  // stays.
  const std::string key = vb::Trim(search.DistributorKey());
  if (!key.empty()) VoqLoad(key);
}

// F3 opens the supplier search, but only while its button is enabled; Enter loads the supplier
// with the typed code.
void frmDistributor::txtCodigo_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == ui::vbKeyF3 && cmdSearch_Code.Enabled()) {
    cmdSearch_Code_Click();
    return;
  }
  // Enter is ignored outside the empty and viewing modes, because loading another supplier would
  // overwrite what is being typed.
  if (KeyCode != ui::vbKeyReturn || (iEditMode != kModeEmpty && iEditMode != kModeViewing)) return;
  // Codes are looked up with six digits, so a typed "42" is searched as "000042".
  const std::string key = store::key_of_code(Voq_Proc::ZeroFill(txtCodigo.Text(), 6));
  if (key.empty())
    warn(kCodeNotFound);
  else
    VoqLoad(key);
}

void frmDistributor::cmdSearch_City_Click() {
  Cls_Search_City search;
  // Limits the search to the state shown, by the first two characters of its entry; without a
  // chosen state the filter is empty.
  search.WHERE_UF = vb::Left(cboUF.Text(), 2);
  if (search.ShowSearch()) txtCidade.SetText(search.CityName());
}

void frmDistributor::cmdSearch_Country_Click() {
  forms::search::GenericSearch search;
  search.table = "country";
  search.search_field = "coun_desc";
  // The country's name is returned rather than its key, because txtPais holds the name itself.
  search.return_field = "coun_desc";
  const std::string chosen = forms::search::show(search);
  if (!chosen.empty()) txtPais.SetText(chosen);
}

// Serves the bank field in two ways: by a search window, or by the code in the field. It fills
// code and description and hands back the full key, which is the company code followed by the bank
// code.
void frmDistributor::perBanco_Search(std::string& key, bool& found, int mode) {
  const std::string company = Session().CompanyCode;
  if (mode == ui::kLookupSearch) {
    forms::search::GenericSearch search;
    search.table = "bank";
    search.search_field = "bank_desc";
    search.return_field = "bank_pkey";
    const std::string chosen = forms::search::show(search);
    // Leaving the search without a choice returns before key and found are touched, so the field
    // keeps what it had.
    if (chosen.empty()) return;
    const store::CodeAndName bank = store::bank(chosen);
    perBanco.SetCode(bank.code);
    perBanco.SetDescription(bank.name);
    key = chosen;
  } else if (mode == ui::kLookupCode) {
    // For company "01" and a typed "1" the field shows "001" and the key becomes "01001".
    const std::string code = Voq_Proc::ZeroFill(perBanco.Code(), kBankCodeWidth);
    perBanco.SetCode(code);
    perBanco.SetDescription(store::bank(company + code).name);
    key = company + code;
  } else {
    return;
  }
  // The description is the sign of a bank that exists: it decides found here, and collect_values
  // stores no bank while it is empty.
  found = !perBanco.Description().empty();
}

void frmDistributor::perCarrier_Search(std::string& key, bool& found, int mode) {
  // The last argument is true for every mode but the search window, so those modes go by the code
  // already in the field.
  search_card_carrier(perCarrier, key, found, mode != ui::kLookupSearch);
}

// Keeps the window title in step with the name and, while the copy box is ticked, repeats the name
// as the trade name, cut to that field's length. Code that fills both fields sets txtFantasia
// after txtDescricao, so that the real trade name replaces the copy.
void frmDistributor::txtDescricao_Change() {
  const std::string name = vb::Trim(txtDescricao.Text());
  SetCaption(name.empty() ? "Ficha Cadastral de Fornecedores"
                          : "Ficha Cadastral de Fornecedores [" + name + "]");
  if (chkCopiarDescricao.Value() == 1)
    txtFantasia.SetText(cut_and_trim(txtDescricao.Text(), txtFantasia.MaxLength()));
}

// Fills the address from the postal code. Index 1 passes true to the look-up and index 0 false;
// other indexes do nothing.
void frmDistributor::cmdConsultar_CEP_Click(int index) {
  if (index < 0 || index > 1) return;
  AddressLookup found;
  try {
    found = look_up_postal_code(txtCEP.Text(), index == 1);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmDistributor.cmdConsultar_CEP_Click()");
    return;
  }
  // Without a result the fields are left as they were, and a message appears only if the look-up
  // supplied one.
  if (found.outcome != LookupOutcome::Found) {
    if (!found.message.empty()) warn(found.message);
    return;
  }
  // Number and complement are not touched, since a postal code does not determine them.
  txtEndereco.SetText(found.street);
  txtCidade.SetText(found.city);
  txtBairro.SetText(found.district);
  select_state(cboUF, found.state);
}

// Fills the form from the company registration of the document typed. A failed or empty look-up
// returns before the first field is changed, while a found one overwrites what was typed.
void frmDistributor::cmdConsultar_CNPJ_Click() {
  CompanyLookup found;
  try {
    found = look_up_company(txtDocu_01.Text());
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmDistributor.cmdConsultar_CNPJ_Click()");
    return;
  }
  if (found.outcome != LookupOutcome::Found) {
    if (!found.message.empty()) warn(found.message);
    return;
  }
  // Most texts are cut to their field's MaxLength, as the source knows nothing of this form's
  // limits.
  txtDescricao.SetText(cut_and_trim(found.name, txtDescricao.MaxLength()));
  txtFantasia.SetText(cut_and_trim(found.trade_name, txtFantasia.MaxLength()));
  txtEndereco.SetText(cut_and_trim(found.street, txtEndereco.MaxLength()));
  txtNumero.SetText(cut_and_trim(found.number, txtNumero.MaxLength()));
  txtComplemento.SetText(cut_and_trim(found.complement, txtComplemento.MaxLength()));
  txtCidade.SetText(found.city);
  // The mask supplies its own punctuation, so only the digits are passed: "01310-100" goes in as
  // "01310100".
  Voq_Proc::SetMaskText(txtCEP, Marn_Generic::OnlyDigits(db::Value(found.postal_code)));
  txtBairro.SetText(cut_and_trim(found.district, txtBairro.MaxLength()));
  select_state(cboUF, found.state);
  txtEmail.SetText(cut_and_trim(found.email, txtEmail.MaxLength()));
  txtTelefone.SetText(cut_and_trim(found.phone, txtTelefone.MaxLength()));
  // For a company the birth date field takes the founding date.
  dtpNascimento.SetValue(found.founded);
}

// Copies a customer's card into the open form without saving; an unknown key changes nothing. It
// sets neither sDistKey nor the edit mode, so the caller must have put the window in the right
// state first.
void frmDistributor::Load_Data_From_Customer(const std::string& customer_key) {
  const auto found = customer_card::read_customer(customer_key);
  if (!found) return;
  const customer_card::CustomerRecord& c = *found;
  // NULL columns become empty text, so each field is overwritten even where the customer has no
  // value.
  const auto text = [&c](const char* column) {
    const db::Value v = c[column];
    return vb::Trim(v.is_null() ? std::string() : v.text_or_empty());
  };
  cboSituacao.SetListIndex(0);
  txtDescricao.SetText(text("cust_desc"));
  txtFantasia.SetText(text("cust_alia"));
  txtEndereco.SetText(text("cust_adrr"));
  txtNumero.SetText(text("cust_numb"));
  txtComplemento.SetText(text("cust_comp"));
  Voq_Proc::SetMaskText(txtCEP, Marn_Generic::OnlyDigits(db::Value(text("cust_zip"))));
  txtBairro.SetText(text("cust_neib"));
  txtCidade.SetText(text("cust_city"));
  select_state(cboUF, text("cust_stat"));
  txtPais.SetText(text("cust_coun"));
  const std::string kind = text("cust_is___ente");
  // Runs the click handler of the customer's person kind, "0" for natural and "1" for legal; with
  // select it also sets the option first. Any other value leaves the options alone.
  const auto switch_kind = [&](bool select) {
    if (kind == "0") {
      if (select) optPessoa_Fisica.SetValue(true);
      optPessoa_Fisica_Click();
    } else if (kind == "1") {
      if (select) optPessoa_Juridica.SetValue(true);
      optPessoa_Juridica_Click();
    }
  };
  // The person kind comes before the documents, since the lines below depend on the mask
  // txtDocu_01 has at that moment.
  switch_kind(true);
  Voq_Proc::SetMaskText(txtDocu_01, Marn_Generic::OnlyDigits(db::Value(text("cust_docu_01"))));
  // Without a mask the document is put in exactly as the customer has it, not reduced to its
  // digits.
  if (txtDocu_01.Mask().empty()) txtDocu_01.SetText(text("cust_docu_01"));
  txtDocu_02.SetText(text("cust_docu_02"));
  txtDocu_03.SetText(text("cust_docu_03"));
  txtSuframa.SetText(text("cust_suframa"));
  switch_kind(false);
  txtTelefone.SetText(text("cust_phon"));
  txtFax.SetText(text("cust_fax"));
  txtSite.SetText(text("cust_inet_addr"));
  txtEmail.SetText(text("cust_inet_mail"));
  txtNFE_Email.SetText(text("cust_email_nfe"));
}

// Opens a new customer card filled from this supplier. It needs a stored supplier: without a key
// the button only disables itself.
void frmDistributor::cmdCadastro_Cliente_Click() {
  if (sDistKey.empty()) {
    cmdCadastro_Cliente.SetEnabled(false);
    return;
  }
  // The customer store refuses the save too; asking first spares typing a card for nothing.
  if (!security::record_right_or_refuse(kCustomerForm, security::RecordChange::Insert)) return;
  try {
    // A customer window already open is unloaded first, so the copy starts from a fresh one.
    if (auto* open = Forms().find<frmCustomer>()) open->Unload();
    auto& customer = Forms().get<frmCustomer>();
    customer.Load();
    // VoqNew must come before the copy, as it prepares an empty card; the other way round the
    // copied data could be cleared.
    customer.VoqNew();
    customer.Load_Data_From_Distributor(sDistKey);
    customer.ShowModal();
    // The window is looked up again instead of using the reference, because it may have been
    // unloaded while it was shown.
    if (auto* open = Forms().find<frmCustomer>()) open->Unload();
  } catch (const std::exception&) {
    warn(kCustomerWindowBusy);
  }
}

void frmDistributor::cmdContatos_Click() {
  open_companion(store::Companion::Contacts, sDistKey, "Contatos no Fornecedor");
}

void frmDistributor::cmdCRM_Click() {
  open_companion(store::Companion::CrmEvents, sDistKey, "Eventos CRM e Follow-Up");
}

// Uses the address now in the box, saved or not.
void frmDistributor::cmdEmail_Click() {
  try {
    mod_General_Trevandolio::ShellStart(mailto(txtEmail.Text()));
  } catch (const std::exception&) {
    // Opening the mail program is a convenience: a failure is not reported.
  }
}

}  // namespace registers
