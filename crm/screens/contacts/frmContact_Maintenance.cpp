/*
 * Lists contacts in a grid and starts the work on them: adding, editing, deleting, mailing and
 * opening the owner's card. A refresh turns the filter controls into a query and rebuilds the
 * grid, whose hidden columns carry the keys that the commands read back from the selected row.
 * Ticked rows are a separate choice from the selected one: they serve mailing and picking, and
 * disable commands that work on a single contact. Other windows enter through the two functions at
 * the end, which use the one registered instance, load it, force an owner and then show it
 * modally.
 */
#include "crm/screens/contacts/frmContact_Maintenance.h"

#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "crm/screens/contacts/contact_owner.h"
#include "crm/screens/contacts/frmContact.h"
#include "crm/screens/grid_commands.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"

namespace {

using Col = frmContact_Maintenance::Column;

// A kind in the filter list; a width of 0 means that no owner can be chosen for it.
struct Kind {
  const char* caption;
  const char* table;  // nullptr: every kind
  int width;
};
// The list index is used directly as the position in this array. The leading entry for all kinds
// shifts the others by one against the contact form's list: customers are 2 here and 1 there.
const Kind kKinds[] = {{"<TODOS>", nullptr, 0},
                       {"CONTATO AVULSO", crm::kContactFree, 0},
                       {"CLIENTES", crm::kContactCustomer, 6},
                       {"FORNECEDORES", crm::kContactSupplier, 6},
                       {"TRANSPORTADORAS", crm::kContactCarrier, 4}};

// A grid column as first shown; width is multiplied by 10 when the column is created, so 20
// becomes 200.
struct ColumnSpec {
  const char* caption;
  int width;
  bool shown;
};
// Must stay in the order of the Column values and of the AddItem calls in cmdRefresh_Click, since
// cells are found by position alone. The last two columns are never meant for display: they hold
// the contact's id and its owner's key.
const ColumnSpec kSpecs[Col::kColumns] = {{"S", 2, true},
                                          {"Nome", 20, true},
                                          {"E-Mail", 20, true},
                                          {"Telefone", 10, true},
                                          {"Celular", 10, true},
                                          {"Ligado A", 10, true},
                                          {"Razão Social", 18, true},
                                          {"Nascimento", 10, false},
                                          {"Departamento", 10, false},
                                          {"Cargo", 10, false},
                                          {"Ramal Fone", 10, false},
                                          {"FAX", 10, false},
                                          {"Ramal Fax", 10, false},
                                          {"Endereço", 10, false},
                                          {"Número", 10, false},
                                          {"Complemento", 10, false},
                                          {"CEP", 10, false},
                                          {"Bairro", 10, false},
                                          {"Cidade", 10, false},
                                          {"UF", 10, false},
                                          {"País", 10, false},
                                          {"Tipo de Cliente", 10, false},
                                          {"Site", 10, false},
                                          {"Skype", 10, false},
                                          {"Cliente Dt Ult Orçamento", 10, false},
                                          {"cont_id", 0, false},
                                          {"cont_fkey", 0, false}};

// Gives nullptr when nothing is selected (index -1) or the index lies outside the array, so
// callers test the result before using it.
const Kind* kind_of(const ui::ComboBox& list) {
  const int i = list.ListIndex();
  return i >= 0 && i < static_cast<int>(std::size(kKinds)) ? &kKinds[i] : nullptr;
}

}  // namespace

// Connects the controls to their handlers and lays them out; the lists are filled in Form_Load.
frmContact_Maintenance::frmContact_Maintenance() : ui::Form("frmContact_Maintenance") {
  SetCaption("Meus Contatos");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cboEntidade.Click = [this] { cboEntidade_Click(); };
  // Remembers the filter field per user as a list position, which Form_Load reads back. Reordering
  // the filter fields would therefore change what a stored number selects.
  cboFiltro.Click = [this] {
    core::SaveUserSetting(core::kUserSettingsApp, Name(), "cboFiltro",
                          std::to_string(cboFiltro.ListIndex()));
  };
  txtFiltro.KeyPress = [this](int& key) {
    // 13 is the Enter key: it runs the search, and zeroing the key keeps it from being processed
    // further as input.
    if (key != 13) return;
    key = 0;
    cmdRefresh_Click();
  };
  perEntidade.Search = [this](std::string& key, bool& found, int mode) {
    perEntidade_Search(key, found, mode);
  };
  rptContact.ItemCheck = [this](ui::ReportRow&, ui::ReportRecordItem&) { Verificar_Marcados(); };
  rptContact.RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem*) {
    // A row without a record has no contact to open.
    if (row.Record()) cmdDetalhes_Click();
  };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdCadastro.Click = [this] { cmdCadastro_Click(); };
  cmdEmail.Click = [this] { cmdEmail_Click(); };
  cmdRefresh.Click = [this] { cmdRefresh_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdRptPreview.Click = [this] { grid_print::print_grid(rptContact, "Meus Contatos"); };
  cmdExportCSV.Click = [this] { crm::export_grid(rptContact, tskDialog); };
  // Over a list shown modally the chooser can only be modal too.
  cmdField.Click = [this] { frmFieldChooser::ShowFor(*this, rptContact, {}, modal()); };
  ui::Placement(fraEntidade).row().field(cboEntidade).field(perEntidade);
  ui::Placement(fraFiltro).wide(cboFiltro).wide(txtFiltro);
  ui::Placement(*this)
      .row()
      .field(fraEntidade)
      .field(fraFiltro)
      .done()
      .wide(chkInativos)
      .row()
      .field(cmdRptPreview)
      .field(cmdField)
      .field(cmdExportCSV)
      .field(cmdRefresh)
      .done()
      .wide(rptContact)
      .row()
      .field(cmdNovo)
      .field(cmdDetalhes)
      .field(cmdExcluir)
      .field(cmdCadastro)
      .field(cmdEmail)
      .done()
      .buttons({cmdFechar});
}

// Fills the lists and restores the remembered filter field. It also selects all kinds and resets
// the hide mode, so a caller that forces an owner or a closing mode has to do so after loading.
void frmContact_Maintenance::Form_Load() {
  Voq_Proc::CenterForm(*this);
  forms::search::shared_grid_look(rptContact);
  cboEntidade.Clear();
  for (const Kind& k : kKinds) cboEntidade.AddItem(k.caption);
  cboEntidade.SetListIndex(0);
  cboEntidade_Click();
  cboFiltro.Clear();
  for (const std::string& f : crm::contact_filter_fields()) cboFiltro.AddItem(f);
  const std::string kept = core::GetUserSetting(core::kUserSettingsApp, Name(), "cboFiltro", "0");
  // The stored text may be anything, so it is checked before conversion: only digits, at most two
  // of them, reach stoi, which then can neither throw nor overflow. "7" gives 7, while "abc", "-1"
  // and "123" give 0. A position beyond the end of the list also falls back to 0.
  const bool digits = !kept.empty() && kept.find_first_not_of("0123456789") == std::string::npos;
  const int position = digits && kept.size() < 3 ? std::stoi(kept) : 0;
  cboFiltro.SetListIndex(position < cboFiltro.ListCount() ? position : 0);
  hide_mode_ = false;
}

// Empties the owner field, because its code belonged to the previous kind, and enables it only for
// kinds whose owners have a code.
void frmContact_Maintenance::cboEntidade_Click() {
  const Kind* k = kind_of(cboEntidade);
  perEntidade.ClearField();
  const bool owner = k && k->width > 0;
  if (owner) perEntidade.SetCodeWidth(k->width);
  perEntidade.SetEnabled(owner);
}

// Selects the kind for a calling window and, with lock, ties the list to one owner. The key is
// kept in forced_ in either case, so cmdNovo_Click can give a new contact the same owner.
void frmContact_Maintenance::force(int kind, const std::string& key, bool lock) {
  forced_[kind] = key;
  // Loading resets the kind to the first entry, so it has to happen before the selection below
  // rather than be triggered later.
  if (!loaded()) Load();
  // Kind 1 is customers, which sits at index 2 because entry 0 stands for all kinds and entry 1
  // for contacts without an owner.
  cboEntidade.SetListIndex(kind + 1);
  cboEntidade_Click();
  const bool locked = lock;
  cboEntidade.SetEnabled(!locked);
  cmdCadastro.SetEnabled(!locked);
  if (!locked) return;
  // Drops the two-character company code that the lookup puts back: "01000123" becomes "000123".
  perEntidade.SetCode(key.size() > 2 ? key.substr(2) : std::string());
  if (!key.empty()) perEntidade.RaiseLookup(ui::kLookupCode);
  // Disabled only at this point because cboEntidade_Click has just enabled it for a kind with
  // owners.
  perEntidade.SetEnabled(false);
}

// The entry for all kinds has no table, so the free-contact table stands in for it; its width of 0
// means search_owner looks nothing up.
void frmContact_Maintenance::perEntidade_Search(std::string& key, bool& found, int mode) {
  const Kind* k = kind_of(cboEntidade);
  crm::search_owner(perEntidade, store_, k && k->table ? k->table : crm::kContactFree,
                    k ? k->width : 0, key, found, mode);
}

// Reads the filter controls, queries the store and rebuilds the grid from nothing. Ticks are lost
// with the old records, and column visibility returns to the defaults in kSpecs.
void frmContact_Maintenance::cmdRefresh_Click() {
  ui::BusyPointer busy;
  crm::ContactFilter f;
  const Kind* k = kind_of(cboEntidade);
  if (k && k->table) f.table = k->table;
  // The owner narrows the list only once its name has been resolved. A typed code that matched
  // nobody is ignored, and the list then shows the whole kind.
  if (k && k->width > 0 && !perEntidade.Description().empty())
    f.owner_key =
        Session().CompanyCode + Voq_Proc::ZeroFill(vb::Trim(perEntidade.Code()), k->width);
  // The position in the list filled from contact_filter_fields() identifies the field that the
  // prefix applies to.
  f.field = cboFiltro.ListIndex();
  f.prefix = txtFiltro.Text();
  f.hide_inactive = chkInativos.Value() == 1;
  const std::vector<crm::ContactRow> rows = store_.list(f);
  rptContact.Records().DeleteAll();
  rptContact.Columns().DeleteAll();
  for (int i = 0; i < Col::kColumns; ++i) {
    ui::ReportColumn& c = rptContact.Columns().Add(i, kSpecs[i].caption, kSpecs[i].width * 10);
    c.SetVisible(kSpecs[i].shown);
    if (i == Col::kLinked || i == Col::kBirth || i == Col::kState || i == Col::kLastBudget) {
      c.SetAlignment(2);
      c.SetHeaderAlignment(2);
    }
  }
  for (const crm::ContactRow& r : rows) {
    ui::ReportRecord& rec = rptContact.Records().Add();
    // The cells are added strictly in column order, starting with the tick box; leaving one out
    // would shift each later cell under the wrong heading.
    rec.AddItem().SetHasCheckbox(true);
    for (const std::string* s : {&r.name, &r.email, &r.phone, &r.mobile, &r.linked, &r.owner})
      rec.AddItem(db::Value(*s));
    // The cell keeps the date as its value and shows it as dd/mm/yyyy text through the caption. A
    // missing birth date is a null value with an empty caption, whereas a missing last budget
    // further down shows "N/A".
    rec.AddItem(r.birth ? db::Value(*r.birth) : db::Value::null())
        .SetCaption(r.birth ? vb::Format(db::Value(*r.birth), "dd/mm/yyyy") : std::string());
    for (const std::string* s : {&r.dept, &r.position, &r.phone_ext, &r.fax, &r.fax_ext, &r.address,
                                 &r.number, &r.complement, &r.zip, &r.district, &r.city, &r.state,
                                 &r.country, &r.customer_type, &r.site, &r.skype})
      rec.AddItem(db::Value(*s));
    rec.AddItem(r.last_budget ? db::Value(*r.last_budget) : db::Value::null())
        .SetCaption(r.last_budget ? vb::Format(db::Value(*r.last_budget), "dd/mm/yyyy") : "N/A");
    // Hidden cells: the id is what editing and deleting pass to the store, and the owner key is
    // what opens the owner's card.
    rec.AddItem(db::Value(r.id));
    rec.AddItem(db::Value(r.owner_key));
  }
  rptContact.Populate();
  // The new rows carry no ticks, so this enables the single-contact commands again.
  Verificar_Marcados();
}

// Tells whether a row is ticked, stopping at the first one, and on the way disables the commands
// that act on the selected row alone, so they cannot be mistaken for acting on the ticked ones.
bool frmContact_Maintenance::Verificar_Marcados() {
  bool ticked = false;
  for (int i = 0; i < rptContact.Records().Count() && !ticked; ++i)
    ticked = rptContact.Records().Record(i).Item(Col::kMark).Checked();
  cmdDetalhes.SetEnabled(!ticked);
  cmdExcluir.SetEnabled(!ticked);
  cmdCadastro.SetEnabled(!ticked);
  return ticked;
}

// The const_cast is needed because the shared helper takes a non-const grid. Callers must handle a
// null result when no record is selected.
const ui::ReportRecord* frmContact_Maintenance::selected() const {
  return forms::search::first_selected_record(const_cast<ui::ReportControl&>(rptContact));
}

// Returns void, which lets the void handlers report a problem and leave in a single return
// statement.
void frmContact_Maintenance::invalid(const std::string& text) {
  Voq_Proc::ShowTaskDialog(&tskDialog, "Contato Inválido", text, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

// Opens an empty contact form and, if this list was forced to an owner, fixes that owner in it.
// The form is loaded first because loading would reset the kind. The grid is not refreshed
// afterwards.
void frmContact_Maintenance::cmdNovo_Click() {
  frmContact form;
  form.Load();
  form.CurrentKey("");
  // Pairs a slot of forced_ with the index in the contact form's own list, which has no entry for
  // all kinds; so the two numbers agree. The first slot that holds a key wins.
  const std::pair<int, int> forced[] = {{1, 1}, {2, 2}, {3, 3}};
  for (const auto& [slot, index] : forced) {
    if (forced_[slot].empty()) continue;
    form.cboEntidade.SetListIndex(index);
    form.cboEntidade_Click();
    form.cboEntidade.SetEnabled(false);
    form.perEntidade.SetCode(forced_[slot].size() > 2 ? forced_[slot].substr(2) : std::string());
    form.perEntidade.RaiseLookup(ui::kLookupCode);
    // Has to come after cboEntidade_Click, which enables the field. A disabled owner field is also
    // left out of the form's validation.
    form.perEntidade.SetEnabled(false);
    break;
  }
  form.ShowModal();
  // Saving or leaving unloads the form by itself, so it is unloaded here only if that has not
  // happened yet.
  if (form.loaded()) form.Unload();
}

// Opens the selected contact for editing with its owner locked.
void frmContact_Maintenance::cmdDetalhes_Click() {
  const ui::ReportRecord* r = selected();
  const std::string id = r ? r->Item(Col::kId).Value().text_or_empty() : std::string();
  if (id.empty()) return invalid("Nenhum contato foi selecionado.");
  const std::string linked = r->Item(Col::kLinked).Value().text_or_empty();
  // The grid holds the kind as display text, so it is translated back to a table here; any other
  // text counts as a contact without an owner. The words must match those the store puts in the
  // row.
  const char* table = linked == "TRANSPORTADORA" ? crm::kContactCarrier
                      : linked == "CLIENTE"      ? crm::kContactCustomer
                      : linked == "FORNECEDOR"   ? crm::kContactSupplier
                                                 : crm::kContactFree;
  frmContact form;
  form.Load();
  // The order is binding: Load resets the form, TableContact selects the kind that TableFkey
  // reads, and VoqLoad then fills in the record and its key, which makes saving an update.
  form.TableContact(table);
  form.TableFkey(r->Item(Col::kOwnerKey).Value().text_or_empty());
  form.VoqLoad(id);
  form.cmdSalvar.SetVisible(true);
  form.ShowModal();
  if (form.loaded()) form.Unload();
}

// Deletes the selected contact after three gates: a selected row with an id, the delete right and
// a confirmation. The grid is then rebuilt so the removed row disappears.
void frmContact_Maintenance::cmdExcluir_Click() {
  const ui::ReportRecord* r = selected();
  const std::string id = r ? r->Item(Col::kId).Value().text_or_empty() : std::string();
  if (id.empty()) return invalid("Nenhum contato foi selecionado.");
  // The delete right on the contacts, whatever the button shows.
  if (!mod_Cadastro::CheckFormAccess(*this, 3)) return;
  if (Voq_Proc::ShowTaskDialog(&tskDialog, "Excluir Contato", "Confirma a exclusão do contato?", "",
                               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                               Voq_Proc::kTaskIconWarning,
                               Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  store_.remove(id);
  cmdRefresh_Click();
}

// Opens the register card of the selected contact's owner, using the kind shown in the row and the
// hidden owner key. A free contact has no owner, so it gets a message instead.
void frmContact_Maintenance::cmdCadastro_Click() {
  const ui::ReportRecord* r = selected();
  if (!r) return invalid("Nenhum contato foi selecionado.");
  const std::string linked = r->Item(Col::kLinked).Value().text_or_empty();
  const std::string key = r->Item(Col::kOwnerKey).Value().text_or_empty();
  if (linked == "<CONTATO AVULSO>")
    return invalid("Contatos avulsos não possuem cadastro de origem atrelado a ele.");
  if (linked == "CLIENTE") crm::show_customer_card(key);
  if (linked == "FORNECEDOR") crm::show_supplier_card(key);
}

// Ticked rows take precedence over the selected one. Two ticked rows with addresses A and B give
// "A; B; ", and rows without an address are skipped. If none of the ticked rows has an address the
// result is empty, with no fallback to the selected row.
std::string frmContact_Maintenance::mail_addresses() {
  std::string list;
  if (Verificar_Marcados()) {
    for (int i = 0; i < rptContact.Records().Count(); ++i) {
      const ui::ReportRecord& r = rptContact.Records().Record(i);
      const std::string mail = r.Item(Col::kEmail).Value().text_or_empty();
      if (r.Item(Col::kMark).Checked() && !mail.empty()) list += mail + "; ";
    }
    return list;
  }
  const ui::ReportRecord* r = selected();
  return r ? r->Item(Col::kEmail).Value().text_or_empty() : std::string();
}

void frmContact_Maintenance::cmdEmail_Click() {
  const std::string list = mail_addresses();
  if (list.empty())
    return invalid("Não nenhum contato selecionado ou ele não possui e-mail cadastrado.");
  // The mailto link hands the addresses to the mail program registered in the system.
  mod_General_Trevandolio::ShellStart("mailto:" + list);
}

// In hide mode the form stays loaded, so that pick_contacts can still read the ticks after the
// window closes.
void frmContact_Maintenance::cmdFechar_Click() {
  if (hide_mode_)
    Hide();
  else
    Unload();
}

namespace crm {

// Shows the list for a customer and returns the ticked contacts, or an empty vector if none is
// ticked. With listed set the grid is filled beforehand; otherwise it stays empty until the user
// refreshes.
std::vector<PickedContact> pick_contacts(const std::string& customer_key, bool listed) {
  Forms().unload<frmContact_Maintenance>();
  frmContact_Maintenance& list = Forms().get<frmContact_Maintenance>();
  list.Load();
  // Comes after Load, because Form_Load switches the hide mode off.
  list.Hide_Mode(true);
  list.Forcar_Cust_Pkey(customer_key);
  if (listed) list.cmdRefresh_Click();
  list.ShowModal();
  std::vector<PickedContact> out;
  // The ticks are read from the hidden form, so it must not be unloaded until this loop has copied
  // the cells.
  for (int i = 0; i < list.rptContact.Records().Count(); ++i) {
    const ui::ReportRecord& r = list.rptContact.Records().Record(i);
    if (!r.Item(frmContact_Maintenance::kMark).Checked()) continue;
    auto cell = [&](int c) { return r.Item(c).Value().text_or_empty(); };
    out.push_back({cell(frmContact_Maintenance::kName), cell(frmContact_Maintenance::kEmail),
                   cell(frmContact_Maintenance::kPhone), cell(frmContact_Maintenance::kCity),
                   cell(frmContact_Maintenance::kState)});
  }
  Forms().unload<frmContact_Maintenance>();
  return out;
}

// Shows an owner's contacts without returning a choice. Any table other than the supplier one is
// treated as a customer.
void show_owner_contacts(const std::string& table, const std::string& key) {
  Forms().unload<frmContact_Maintenance>();
  frmContact_Maintenance& list = Forms().get<frmContact_Maintenance>();
  list.Load();
  if (table == kContactSupplier)
    list.Forcar_Dist_Pkey(key);
  else
    list.Forcar_Cust_Pkey(key);
  // Runs after the owner is forced, so that the query already uses the selected kind and owner.
  list.cmdRefresh_Click();
  list.ShowModal();
  Forms().unload<frmContact_Maintenance>();
}

}  // namespace crm
