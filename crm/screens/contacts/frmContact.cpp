/*
 * Edits one contact and writes it through the contact store. Loading the form fills its lists and
 * defaults, so it has to happen before a caller fixes the owner or loads a record, or those values
 * would be overwritten. The kind chosen in the first list governs the owner field: its width
 * decides whether an owner can be given and how its code is padded. The key of the current contact
 * is the shared state that separates an insert from an update, and the background colour of a
 * control marks it as mandatory for both the user and the validation.
 */
#include "crm/screens/contacts/frmContact.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "crm/screens/contacts/contact_owner.h"
#include "forms/screens/search/Cls_Search_City.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace {

// This colour is data as well as decoration: required() compares against it, so painting a control
// with it makes the field mandatory, and using it elsewhere for looks would change the validation.
constexpr ui::Color kRequired = ui::RGB(255, 255, 192);

// One kind of owner; width is the length of its zero-filled code, and 0 means the kind has no
// owner to look up.
struct Kind {
  const char* caption;
  const char* table;
  int width;
};
// The order matters: Form_Load adds the captions in this sequence, TableContact turns an array
// position into a list index, and the list window selects customers, suppliers and carriers here
// as 1, 2 and 3.
const Kind kKinds[] = {{"CONTATO AVULSO", crm::kContactFree, 0},
                       {"CLIENTES", crm::kContactCustomer, 6},
                       {"FORNECEDORES", crm::kContactSupplier, 6},
                       {"TRANSPORTADORAS", crm::kContactCarrier, 4}};

// Entry 0 is the blank choice. The first two characters of the others are the state code that
// loading, the city search and the validation cut out, so each text must keep starting with it.
const char* const kStates[] = {"",
                               "AC - Acre",
                               "AL - Alagoas",
                               "AP - Amapá",
                               "AM - Amazonas",
                               "BA - Bahia",
                               "CE - Ceará",
                               "DF - Distrito Federal",
                               "ES - Espírito Santo",
                               "GO - Goiás",
                               "MA - Maranhão",
                               "MT - Mato Grosso",
                               "MS - Mato Grosso do Sul",
                               "MG - Minas Gerais",
                               "PA - Pará",
                               "PB - Paraíba",
                               "PR - Paraná",
                               "PE - Pernambuco",
                               "PI - Piauí",
                               "RJ - Rio de Janeiro",
                               "RS - Rio Grande do Sul",
                               "RN - Rio Grande do Norte",
                               "RO - Rondônia",
                               "RR - Roraima",
                               "SC - Santa Catarina",
                               "SE - Sergipe",
                               "SP - São Paulo",
                               "TO - Tocantins",
                               "EX - Exterior"};

// The listed text is upper-cased before comparing, so captions in kKinds must be upper case
// themselves. Text that matches none gives nullptr, which callers treat as a contact without an
// owner.
const Kind* kind_of_caption(const std::string& caption) {
  for (const Kind& k : kKinds)
    if (vb::UCase(caption) == k.caption) return &k;
  return nullptr;
}

// Any result other than Yes counts as a refusal.
bool ask(ui::TaskDialog& dialog, const std::string& instruction, const std::string& content) {
  return Voq_Proc::ShowTaskDialog(&dialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo, 1,
                                  3) == Voq_Proc::kTaskYes;
}

}  // namespace

// Sets limits, handlers and layout only; list contents and default values wait for Form_Load. The
// handlers capture this, so they are tied to this one form object.
frmContact::frmContact() : ui::Form("frmContact") {
  SetCaption("Contatos");
  SetKeyPreview(true);
  txtNome.SetMaxLength(120);
  // The name is mandatory whatever the settings say: ValidateContact tests it without asking
  // required(), and the colour here only shows it.
  txtNome.SetBackColor(kRequired);
  for (auto [box, limit] :
       std::initializer_list<std::pair<ui::TextBox*, int>>{{&txtTel, 25},
                                                           {&txtTelRamal, 5},
                                                           {&txtEmail, 60},
                                                           {&txtFax, 25},
                                                           {&txtFaxRamal, 5},
                                                           {&txtSite, 120},
                                                           {&txtCelular, 25},
                                                           {&txtMSN, 60},
                                                           {&txtSkype, 60},
                                                           {&txtEndereco, 120},
                                                           {&txtNumero, 10},
                                                           {&txtBairro, 60},
                                                           {&txtComplemento, 30},
                                                           {&txtCidade, 40},
                                                           {&txtPais, 40},
                                                           {&txtObservacao, 4000}})
    box->SetMaxLength(limit);
  txtObservacao.SetMultiLine(true);
  // The tick box is what allows a contact without a birth date; saving reads the date only when it
  // is ticked.
  dtpNascimento.SetCheckBox(true);
  txtCEP.SetMask("00000-000");
  cboEntidade.Click = [this] { cboEntidade_Click(); };
  perEntidade.Search = [this](std::string& key, bool& found, int mode) {
    perEntidade_Search(key, found, mode);
  };
  txtEmail.LostFocus = [this] { txtEmail_LostFocus(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { Unload(); };
  cmdSearch_City.Click = [this] {
    Cls_Search_City search;
    // "SP - São Paulo" gives "SP", and the blank entry gives an empty state.
    search.WHERE_UF = vb::Left(cboUF.Text(), 2);
    if (search.ShowSearch()) txtCidade.SetText(search.CityName());
  };
  cmdSearch_Country.Click = [this] {
    Cls_Search_Generic search;
    search.Table = "country";
    search.SearchField = "coun_desc";
    // The return field is the description rather than a key, so GenericPkey() below yields the
    // country name that goes into the text box.
    search.ReturnField = "coun_desc";
    if (search.ShowSearch("", false) && !search.GenericPkey().empty())
      txtPais.SetText(search.GenericPkey());
  };
  ui::Placement(fraEntidade).row().field(cboEntidade).field(perEntidade);
  ui::Placement(fraEndereco)
      .row()
      .field("Endereço:", txtEndereco)
      .field("Nº:", txtNumero)
      .done()
      .row()
      .field("Bairro:", txtBairro)
      .field("Complemento:", txtComplemento)
      .done()
      .row()
      .field("Cidade:", txtCidade)
      .field(cmdSearch_City)
      .field("CEP:", txtCEP)
      .field("UF:", cboUF)
      .done()
      .row()
      .field("País:", txtPais)
      .field(cmdSearch_Country)
      .done();
  ui::Placement(*this)
      .wide(fraEntidade)
      .field("Nome:", txtNome)
      .row()
      .field("Departamento:", cboDepartamento)
      .field("Cargo:", cboCargo)
      .done()
      .field("Complemento:", txtDepto_Complemento)
      .row()
      .field("Telefone:", txtTel)
      .field("Ramal:", txtTelRamal)
      .field("E-Mail:", txtEmail)
      .done()
      .row()
      .field("FAX:", txtFax)
      .field("Ramal:", txtFaxRamal)
      .field("Site:", txtSite)
      .done()
      .row()
      .field("Celular:", txtCelular)
      .field("Nascimento:", dtpNascimento)
      .done()
      .row()
      .field("MSN:", txtMSN)
      .field("Skype:", txtSkype)
      .done()
      .wide(fraEndereco)
      .field("Observações:", txtObservacao)
      .buttons({cmdSalvar, cmdSair});
}

// Clears and refills every list and resets the defaults, so it must run before TableContact,
// TableFkey or VoqLoad put values in the form.
void frmContact::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const std::string departments = vb::Trim(Marn_Generic::GetSetting("ERP_CRM_CONT_DEPTOS"));
  cboDepartamento.Clear();
  // Without the setting, the departments come from the store and the box stays open to free text.
  // With it, the box becomes a closed list of the configured names.
  if (departments.empty()) {
    for (const std::string& d : store_.departments()) cboDepartamento.AddItem(d);
  } else {
    cboDepartamento.SetStyle(ui::vbComboDropdownList);
    std::size_t start = 0;
    // Splits at semicolons and trims each part: "Compras; Vendas" gives "Compras" and "Vendas".
    // The last part has no semicolon after it, so substr gets a count past the end and stops at
    // the end of the text. The break comes after the AddItem so that this last part is added too.
    while (true) {
      const std::size_t semi = departments.find(';', start);
      cboDepartamento.AddItem(vb::Trim(departments.substr(start, semi - start)));
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
  }
  cboCargo.Clear();
  for (const std::string& p : store_.positions()) cboCargo.AddItem(p);
  cboUF.Clear();
  for (const char* s : kStates) cboUF.AddItem(s);
  cboEntidade.Clear();
  for (const Kind& k : kKinds) cboEntidade.AddItem(k.caption);
  cboEntidade.SetListIndex(0);
  cboEntidade_Click();
  // A default for new contacts; VoqLoad replaces it with the stored country.
  txtPais.SetText("Brasil");
  // No birth date until one is chosen: the tick box starts cleared.
  dtpNascimento.SetValue(std::nullopt);
  // Each setting with the value "1" paints its control in the mandatory colour, which is how
  // ValidateContact later learns that the field must be filled.
  const std::pair<const char*, ui::Control*> flags[] = {
      {"ERP_CRM_CONT_OBRG_DEPTO", &cboDepartamento},
      {"ERP_CRM_CONT_OBRG_CARGO", &cboCargo},
      {"ERP_CRM_CONT_OBRG_FONE", &txtTel},
      {"ERP_CRM_CONT_OBRG_CELULAR", &txtCelular},
      {"ERP_CRM_CONT_OBRG_EMAIL", &txtEmail}};
  for (const auto& [key, control] : flags)
    if (Marn_Generic::GetSetting(key) == "1") control->SetBackColor(kRequired);
}

bool frmContact::required(const ui::Control& c) const { return c.BackColor() == kRequired; }

// A code belongs to the kind it was typed for, so a change of kind empties the owner field. The
// field is enabled only for kinds with a code width, and ValidateContact relies on that state to
// decide whether an owner is demanded.
void frmContact::cboEntidade_Click() {
  const Kind* k = kind_of_caption(cboEntidade.Text());
  perEntidade.ClearField();
  const bool owner = k && k->width > 0;
  if (owner) perEntidade.SetCodeWidth(k->width);
  perEntidade.SetEnabled(owner);
}

std::string frmContact::chosen_table() const {
  const Kind* k = kind_of_caption(cboEntidade.Text());
  return k ? k->table : crm::kContactFree;
}

// An unmatched kind passes width 0, which makes search_owner skip the lookup altogether.
void frmContact::perEntidade_Search(std::string& key, bool& found, int mode) {
  const Kind* k = kind_of_caption(cboEntidade.Text());
  crm::search_owner(perEntidade, store_, k ? k->table : crm::kContactFree, k ? k->width : 0, key,
                    found, mode);
}

// Fixes the kind for the user. Call it before TableFkey, which reads the chosen kind to decide
// whether there is a code to show. A table that matches no kind leaves the selection as it was but
// still locks both controls.
void frmContact::TableContact(const std::string& table) {
  table_ = table;
  const std::string t = vb::UCase(table);
  for (const Kind& k : kKinds)
    if (t == vb::UCase(k.table)) {
      // The distance from the start of the array is the list index: the supplier entry gives 2.
      cboEntidade.SetListIndex(static_cast<int>(&k - kKinds));
      cboEntidade_Click();
    }
  cboEntidade.SetEnabled(false);
  // Has to follow the loop, because cboEntidade_Click enables the owner field for kinds with a
  // width.
  perEntidade.SetEnabled(false);
}

// Shows the owner with the given key under the kind already selected; a kind without owners just
// gets an empty code.
void frmContact::TableFkey(const std::string& key) {
  owner_key_ = key;
  const Kind* k = kind_of_caption(cboEntidade.Text());
  if (!k) return;
  if (k->width == 0) {
    perEntidade.SetCode("");
    return;
  }
  // The key starts with a two-character company code, which the lookup adds again: "01000123" is
  // shown as "000123". A key of two characters or fewer leaves no code.
  perEntidade.SetCode(key.size() > 2 ? key.substr(2) : std::string());
  perEntidade.RaiseLookup(ui::kLookupCode);
}

// Fills the form from the stored record. When the record is not found, the fields keep their
// contents and the cleared key makes a later save an insert.
void frmContact::VoqLoad(const std::string& key) {
  const std::optional<crm::ContactRecord> c = store_.load(key);
  if (!c) {
    current_key_.clear();
    return;
  }
  txtNome.SetText(c->name);
  cboDepartamento.SetText(c->dept);
  cboCargo.SetText(c->position);
  txtDepto_Complemento.SetText(c->dept_complement);
  txtTel.SetText(c->phone);
  txtTelRamal.SetText(c->phone_ext);
  txtEmail.SetText(c->email);
  txtFax.SetText(c->fax);
  txtFaxRamal.SetText(c->fax_ext);
  txtSite.SetText(c->site);
  txtCelular.SetText(c->mobile);
  dtpNascimento.SetValue(c->birth);
  txtMSN.SetText(c->msn);
  txtSkype.SetText(c->skype);
  txtEndereco.SetText(c->address);
  txtNumero.SetText(c->number);
  txtBairro.SetText(c->district);
  txtComplemento.SetText(c->complement);
  txtCidade.SetText(c->city);
  Voq_Proc::SetMaskText(txtCEP, c->zip);
  cboUF.SetListIndex(0);
  // Starts at 1 to pass over the blank entry. An empty or unlisted state code leaves the blank
  // entry selected by the line above.
  for (int i = 1; i < cboUF.ListCount() && !c->state.empty(); ++i)
    if (vb::UCase(vb::Left(cboUF.List(i), 2)) == vb::UCase(c->state)) {
      cboUF.SetListIndex(i);
      break;
    }
  txtPais.SetText(c->country);
  txtObservacao.SetText(c->memo);
  // From here on the form edits an existing contact: cmdSalvar_Click asks to confirm a change
  // instead of an insert, and the e-mail check passes this key along with the address.
  current_key_ = c->id;
  table_ = c->table;
}

// Trims the address in place and lists other contacts that use it. This only informs the user; it
// neither rejects the address nor blocks saving. Text without an @ is not looked up.
void frmContact::txtEmail_LostFocus() {
  const std::string email = vb::Trim(txtEmail.Text());
  txtEmail.SetText(email);
  if (email.empty() || email.find('@') == std::string::npos) return;
  const auto others = store_.same_email(email, current_key_);
  if (others.empty()) return;
  std::string content = "Atenção, há outros contatos com este mesmo e-mail. São eles: \r\n";
  for (const auto& [name, mail] : others) content += "\r\n" + name + " - " + mail;
  Voq_Proc::ShowTaskDialog(&tskDialog, "Emails Similares", content, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk, 1, 3);
}

// Collects every problem before showing any, so the user sees them together, and returns true only
// if there are none. It checks the form's controls and writes nothing.
bool frmContact::ValidateContact() {
  Cls_Security security;
  auto fail = [&](const std::string& m) { security.AddPendencia(m, 2); };
  // A disabled owner field is not checked: either the kind has no owner or the caller fixed it.
  // When enabled, the name is tested rather than the code, so a typed code that resolved to nobody
  // is refused as well.
  if (perEntidade.Enabled() && perEntidade.Description().empty())
    fail("O campo \"Contato Atrelado a\" é de preenchimento obrigatório.");
  if (vb::Trim(txtNome.Text()).empty()) fail("O campo \"Nome\" é de preenchimento obrigatório.");
  const std::string city = vb::Trim(txtCidade.Text());
  const std::string state = vb::Left(vb::Trim(cboUF.Text()), 2);
  // The city is checked only when both city and state are given, and "EX" (Exterior) is exempt
  // because the table holds Brazilian municipalities.
  if (!city.empty() && !state.empty() && vb::UCase(state) != "EX" &&
      !store_.city_in_state(city, state))
    fail("A cidade \"" + txtCidade.Text() +
         "\" não foi encontrada na tabela de municípios do IBGE para a UF \"" + state + "\".");
  const std::string country = vb::Trim(txtPais.Text());
  if (!country.empty() && !store_.country_in_bacen_list(country))
    fail("O país \"" + country + "\" não consta na relação do Banco Central do Brasil (BACEN).");
  // A closed list is blank when nothing is selected, while an editable box is judged by its
  // trimmed text. The department box can be either, depending on the setting read in Form_Load.
  auto blank_combo = [](const ui::ComboBox& c) {
    return c.Style() == ui::vbComboDropdownList ? c.ListIndex() < 0 : vb::Trim(c.Text()).empty();
  };
  if (required(cboDepartamento) && blank_combo(cboDepartamento))
    fail("O campo \"Departamento\" é de preenchimento obrigatório.");
  if (required(cboCargo) && blank_combo(cboCargo))
    fail("O campo \"Cargo\" é de preenchimento obrigatório.");
  const std::pair<const ui::TextBox*, const char*> texts[] = {
      {&txtTel, "Telefone"}, {&txtCelular, "Celular"}, {&txtEmail, "E-Mail"}};
  for (const auto& [box, name] : texts)
    if (required(*box) && vb::Trim(box->Text()).empty())
      fail(std::string("O campo \"") + name + "\" é de preenchimento obrigatório.");
  if (security.CountPendencias() == 0) return true;
  std::string event;
  (void)security.VerifyPendencias("", "", "", event);
  return false;
}

// Validates, asks for confirmation, gathers the controls into a record and saves it. A failed
// check or a refused confirmation returns with the form still open and its input intact.
void frmContact::cmdSalvar_Click() {
  if (!ValidateContact()) return;
  crm::ContactRecord c;
  c.id = vb::Trim(current_key_);
  // An empty id means a new contact. Only then are table and owner_key filled in; for an existing
  // contact the record goes to the store with both left at their defaults.
  if (c.id.empty()) {
    if (!ask(tskDialog, "Novo Contato", "Confirma INCLUSÃO deste contato ?")) return;
    const Kind* k = kind_of_caption(cboEntidade.Text());
    c.table = chosen_table();
    // Builds the key by the same rule as search_owner: code "45" with width 6 becomes the company
    // code followed by "000045". A contact without an owner keeps an empty owner_key.
    if (k && k->width > 0)
      c.owner_key =
          Session().CompanyCode + Voq_Proc::ZeroFill(vb::Trim(perEntidade.Code()), k->width);
  } else if (!ask(tskDialog, "Alterar Contato", "Confirma ALTERAÇÃO deste contato ?")) {
    return;
  }
  c.name = txtNome.Text();
  c.dept = cboDepartamento.Text();
  c.dept_complement = txtDepto_Complemento.Text();
  c.position = cboCargo.Text();
  c.phone = txtTel.Text();
  c.phone_ext = txtTelRamal.Text();
  c.fax = txtFax.Text();
  c.fax_ext = txtFaxRamal.Text();
  c.mobile = txtCelular.Text();
  c.email = txtEmail.Text();
  c.memo = txtObservacao.Text();
  c.address = txtEndereco.Text();
  c.number = txtNumero.Text();
  c.complement = txtComplemento.Text();
  c.zip = txtCEP.Text();
  c.district = txtBairro.Text();
  c.city = txtCidade.Text();
  c.state = cboUF.Text();
  c.country = txtPais.Text();
  c.msn = txtMSN.Text();
  c.skype = txtSkype.Text();
  c.site = txtSite.Text();
  // Left unset when the box is not ticked, so the contact is saved without a birth date.
  if (dtpNascimento.Checked()) c.birth = dtpNascimento.Date();
  // Keeps the key the store returns before the form unloads.
  current_key_ = store_.save(c);
  Unload();
}
