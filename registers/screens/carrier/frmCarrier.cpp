/*
 * Fills, checks and saves the carrier card and runs its three child lists. The base form's toolbar
 * actions arrive through the Voq* overrides, which move data between the boxes and CarrierStore;
 * sCurrentKey names the carrier that loading, saving, deleting and the lists work on. Contacts,
 * regions and charges are written at once by their own dialogs or delete calls, apart from the
 * card's save, so they need a carrier key first. The person/company choice sets labels and masks,
 * and therefore has to be settled before the documents are put in their boxes.
 */
#include "registers/screens/carrier/frmCarrier.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/forms/brazilian_states.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/voq_proc_forms_controls.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_ie.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/common/register_messages.h"
#include "registers/screens/carrier/carrier_contact_editor.h"
#include "registers/screens/carrier/frmCarrier_Region.h"
#include "registers/screens/carrier/frmCarrier_Report.h"
#include "registers/screens/carrier/frmCarrier_Tax.h"

namespace registers {

namespace {

// The button handlers and action_of compare these Portuguese keys, so a key renamed here must be
// renamed there too.
void add_sub_toolbar(ui::Toolbar& bar) {
  bar.AddButton(-1, "Novo", "Novo", ui::tbrDefault, "Novo");
  bar.AddButton(-1, "Detalhes", "Detalhes", ui::tbrDefault, "Alterar");
  bar.AddButton(-1, "Excluir", "Excluir", ui::tbrDefault, "Excluir");
}

void add_columns(ui::ListView& list, std::initializer_list<const char*> captions) {
  for (const char* c : captions) list.AddColumn(-1, {}, c);
  list.SetFullRowSelect(true);
}

std::string standard(const vb::Currency& value) { return vb::Format(db::Value(value), "Standard"); }

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

std::string setting(const char* key) { return Marn_Generic::GetSetting(key); }

}  // namespace

frmCarrier::frmCarrier() : forms::MasterForm("frmCarrier") {
  SetCaption("Transportadoras");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(4);
  struct Box {
    ui::TextBox& box;
    int length;
  };
  // Pairs each box with its own length, so one loop can set the shared tag and the limit.
  for (Box b :
       {Box{txtDesc, 100}, Box{txtAlia, 60}, Box{txtAdrr, 40}, Box{txtNumb, 10}, Box{txtComp, 60},
        Box{txtNeib, 20}, Box{txtCity, 40}, Box{txtCoun, 40}, Box{txtPhon, 20}, Box{txtFax, 20},
        Box{txtDocu_03, 20}, Box{txtDocu_04, 20}, Box{txtInet_Addr, 50}, Box{txtInet_Mail, 50},
        Box{txtMail_NFe, 50}, Box{txtPlaca, 7}}) {
    b.box.SetTag("LMRO");
    b.box.SetMaxLength(b.length);
  }
  // Without a mask set up, the documents keep to a formatted CNPJ's and an IE's length.
  mskDocu_01.SetMaxLength(18);
  mskDocu_02.SetMaxLength(20);
  cboStat.SetTag("LMOZ");
  txtMemo.SetTag("MRL");
  txtMemo.SetMultiLine(true);
  mskZip.SetTag("MRO");
  // Set before the Click handlers are attached below, so optPeople_Click does not run here;
  // SetEnvironment applies the company layout when the form loads.
  optPeople_0.SetValue(true);
  tabCarr.SetTabCaption(0, "Geral");
  tabCarr.SetTabCaption(1, "Complementares");
  tabCarr.SetTabCaption(2, "Contatos");
  tabCarr.SetTabCaption(3, "&Cálculo de Fretes");
  add_sub_toolbar(tbrContact);
  add_sub_toolbar(tbrRegion);
  add_sub_toolbar(tbrTax);
  add_columns(lvwContact, {"Nome", "Telefone", "E-Mail", "Pkey"});
  add_columns(lvwRegion, {"Destino", "Valor Excedente", "Valor Mínimo", "% ADV", "care_pkey"});
  add_columns(lvwTax, {"Taxa", "A Cada [Kg]", "Cobrar Valor", "% Sobre Nota", "Com Mínimo de",
                       "catx_pkey"});
  // The last column holds the row's key and is hidden by zero width. Columns count from 1 while
  // SubItems counts from the second column, so the contact key in column 4 is read back as
  // SubItems(3).
  for (ui::ListView* list : {&lvwContact, &lvwRegion, &lvwTax}) {
    list->Column(list->ColumnCount()).SetWidth(0);
  }

  cmdClose.Click = [this] { cmdClose_Click(); };
  optPeople_0.Click = [this] { optPeople_Click(0); };
  optPeople_1.Click = [this] { optPeople_Click(1); };
  tabCarr.TabClick = [this](int) { tabCarr_Click(); };
  tbrContact.ButtonClick = [this](ui::ToolbarButton& b) { tbrContact_ButtonClick(b.Key()); };
  tbrRegion.ButtonClick = [this](ui::ToolbarButton& b) { tbrRegion_ButtonClick(b.Key()); };
  tbrTax.ButtonClick = [this](ui::ToolbarButton& b) { tbrTax_ButtonClick(b.Key()); };
  lvwContact.DblClick = [this] { lvwContact_DblClick(); };
  lvwRegion.DblClick = [this] { lvwRegion_DblClick(); };

  ui::Placement form(*this);
  form.wide(tlbToolBar).row().field("&Código", txtCode).field("&Nome", txtDesc);
  form.wide(tabCarr).buttons({cmdClose});
  ui::Placement geral(tabCarr, 0);
  geral.row().field("F&antasia", txtAlia).field(optPeople_0).field(optPeople_1);
  geral.row().field("&Endereço", txtAdrr).field("Nú&mero", txtNumb);
  geral.row().field("Comp&lemento", txtComp).field("&Bairro", txtNeib);
  geral.row().field("Ci&dade", txtCity).field("&UF", cboStat).field("Ce&p", mskZip);
  geral.row().field("Paí&s", txtCoun).field("F&one", txtPhon).field("Fa&x", txtFax);
  geral.row().field(panDocu_01, mskDocu_02).field(panDocu_02, mskDocu_01);
  geral.row().field("I.&M.", txtDocu_03).field("Doc4", txtDocu_04);
  geral.field("%Frete padrão sobre Total dos Produtos nos Pedidos de Compra:", txtFrete_Perc);
  ui::Placement extra(tabCarr, 1);
  extra.field("&Internet", txtInet_Addr)
      .field("&E-mail", txtInet_Mail)
      .field("E-mail NF-&e", txtMail_NFe)
      .field("Veículo Placa Padrão:", txtPlaca)
      .field("&Observações", txtMemo);
  ui::Placement contacts(tabCarr, 2);
  contacts.wide(tbrContact).wide(lvwContact);
  ui::Placement freight(tabCarr, 3);
  freight.wide(lblRegion).wide(tbrRegion).wide(lvwRegion).wide(lblTax).wide(tbrTax).wide(lvwTax);
}

void frmCarrier::Form_Load() {
  SetEnvironment();
  Marn_Generic::EndWork();
}

// Brings the card back to its empty state on load: no current key, not editing, first tab, company
// layout. The state list and the zip mask then depend on the branch's country.
void frmCarrier::SetEnvironment() {
  ReportForm = &Forms().get<frmCarrier_Report>();
  Voq_Proc::CenterForm(*this);
  sTable = "Carrier";
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = false;
  tabCarr.SetTab(0);
  StartMasterForm();
  bDefaultF3Search = true;
  apply_people(true);
  std::string country;
  try {
    // Upper-cased so that the comparison with "BRASIL" below ignores how the country was typed.
    country = vb::UCase(store_.branch_country());
  } catch (const db::Error&) {
    // Without the branch's country the card takes the layout of a branch abroad.
  }
  cboStat.Clear();
  if (country == "BRASIL") {
    for (const std::string& uf : core::BrazilianStateCodes(core::Abroad::Omitted)) {
      cboStat.AddItem(uf);
    }
  } else {
    // The zip box is declared with the Brazilian mask "#####-###"; other countries' codes would
    // not fit it, so the mask is removed.
    mskZip.SetMask("");
    try {
      for (const std::string& uf : store_.foreign_states()) cboStat.AddItem(uf);
    } catch (const db::Error&) {
      // An empty state list: the card still opens.
    }
  }
  // Starts with no state selected, which ValuesValidation rejects, so the user has to choose one.
  cboStat.SetListIndex(-1);
}

// The labels and masks of the two document boxes for a company or a person.
void frmCarrier::apply_people(bool company) {
  // The numbers cross over: panDocu_02 captions mskDocu_01 and panDocu_01 captions mskDocu_02.
  // Each label therefore takes the setting of the box beside it, not the one matching its own
  // number.
  panDocu_02.SetCaption(setting(company ? "ERP_CULT_DOC01_PJ_LABEL" : "ERP_CULT_DOC01_PF_LABEL"));
  panDocu_01.SetCaption(setting(company ? "ERP_CULT_DOC02_PJ_LABEL" : "ERP_CULT_DOC02_PF_LABEL"));
  mskDocu_01.SetMask(setting(company ? "MASK_DOCU_01_ENTERPRISE" : "MASK_DOCU_01_PERSON"));
  mskDocu_02.SetMask(setting(company ? "MASK_DOCU_02_ENTERPRISE" : "MASK_DOCU_02_PERSON"));
}

// Index 0 is company, 1 is person. Both change labels and masks, but only the switch to company
// puts back the documents kept by the last load, replacing what was typed since.
void frmCarrier::optPeople_Click(int index) {
  apply_people(index == 0);
  if (index == 0) {
    Voq_Proc::SetMaskText(mskDocu_01, sLoadedDocu_01);
    Voq_Proc::SetMaskText(mskDocu_02, sLoadedDocu_02);
  }
}

// An empty key keeps sCurrentKey, so the call then reloads the current carrier.
bool frmCarrier::VoqLoad(const std::string& key) {
  if (!key.empty()) sCurrentKey = key;
  return VoqLoad();
}

// Reads the carrier of sCurrentKey into the boxes and then its lists. Without a record the boxes
// keep their former contents, bIsLoaded turns false and the caller gets false.
bool frmCarrier::VoqLoad() {
  std::optional<CarrierRecord> r;
  try {
    r = store_.load(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCarrier.VoqLoad()");
  }
  if (r) {
    txtCode.SetText(r->code);
    txtDesc.SetText(r->desc);
    txtAlia.SetText(r->alia);
    // The option buttons are touched only when the kind of carrier changes; when it stays the
    // same, labels and masks are applied directly.
    if (r->company != optPeople_0.Value()) {
      (r->company ? optPeople_0 : optPeople_1).SetValue(true);
    } else {
      apply_people(r->company);
    }
    // Has to follow the person/company choice, since that sets the masks, and optPeople_Click can
    // write the previously loaded documents into these boxes.
    Voq_Proc::SetMaskText(mskDocu_01, r->docu_01);
    Voq_Proc::SetMaskText(mskDocu_02, r->docu_02);
    // An empty box stays empty when the person/company switch puts the documents back.
    sLoadedDocu_01 = mskDocu_01.ClipText();
    sLoadedDocu_02 = mskDocu_02.ClipText();
    txtDocu_03.SetText(r->docu_03);
    txtDocu_04.SetText(r->docu_04);
    txtAdrr.SetText(r->adrr);
    txtNumb.SetText(r->numb);
    txtComp.SetText(r->comp);
    Voq_Proc::SetMaskText(mskZip, r->zip);
    txtNeib.SetText(r->neib);
    txtCity.SetText(r->city);
    cboStat.SetListIndex(Voq_Proc::FindListItem(vb::Trim(r->stat), cboStat));
    txtCoun.SetText(r->coun);
    txtPhon.SetText(r->phon);
    txtFax.SetText(r->fax);
    txtInet_Addr.SetText(r->inet_addr);
    txtInet_Mail.SetText(r->inet_mail);
    txtMail_NFe.SetText(r->nfe_mail);
    txtFrete_Perc.SetValue(r->frete_perc.to_double());
    txtPlaca.SetText(r->placa);
    txtMemo.SetText(r->memo);
    // The three lists query by sCurrentKey, not by the record just read, so the key must already
    // be this carrier's.
    LoadContacts();
    LoadRegions();
    LoadTaxes();
  }
  bIsLoaded = r.has_value();
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return bIsLoaded;
}

// Gathers the problems first and turns them into one message, so the user sees them together.
// Code, name, alias and state are required; the documents are checked only when filled in.
std::string frmCarrier::ValuesValidation() {
  std::vector<std::string> invalid;
  if (vb::Trim(txtCode.Text()).empty()) invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  const std::string alias = vb::Trim(txtAlia.Text());
  if (alias.empty()) {
    invalid.push_back("Fantasia");
  } else if (store_.alias_taken(alias, sCurrentKey)) {
    invalid.push_back("Essa Fantasia já existe cadastrada para outro cadastro");
  }
  const std::string docu = mskDocu_01.ClipText();
  const bool company = optPeople_0.Value();
  // The first document may stay blank. A filled one is checked as CNPJ for a company and as CPF
  // for a person.
  if (!docu.empty()) {
    if (company && !Marn_Generic::IsValidCNPJ(db::Value(docu))) invalid.push_back("CNPJ");
    if (!company && !Marn_Generic::IsValidCPF(db::Value(docu))) invalid.push_back("CPF");
  }
  // The rule for the IE depends on the state, so it is checked only once a state is selected, and
  // only for companies that filled it in.
  if (cboStat.ListIndex() < 0) {
    invalid.push_back("UF inválida.");
  } else if (company && !vb::Trim(mskDocu_02.Text()).empty() &&
             !Voq_Proc::ValidateIE(db::Value(cboStat.Text()), db::Value(mskDocu_02.ClipText()))) {
    invalid.push_back("IE inválida para UF " + cboStat.Text() + ".");
  }
  return invalid_fields_message(invalid);
}

// Copies the boxes into a record without validating them. The carrier's key is not part of it;
// VoqSave passes sCurrentKey separately.
CarrierRecord frmCarrier::record_of_card() const {
  CarrierRecord r;
  r.code = txtCode.Text();
  r.desc = txtDesc.Text();
  r.alia = txtAlia.Text();
  r.company = optPeople_0.Value();
  r.docu_01 = mskDocu_01.ClipText();
  r.docu_02 = mskDocu_02.ClipText();
  r.docu_03 = txtDocu_03.Text();
  r.docu_04 = txtDocu_04.Text();
  r.adrr = txtAdrr.Text();
  r.numb = txtNumb.Text();
  r.comp = txtComp.Text();
  // ClipText leaves out the mask's literals, as for both documents above: with the Brazilian mask,
  // 01310-100 is handed over as 01310100.
  r.zip = mskZip.ClipText();
  r.neib = txtNeib.Text();
  r.city = txtCity.Text();
  r.stat = cboStat.Text();
  r.coun = txtCoun.Text();
  r.phon = txtPhon.Text();
  r.fax = txtFax.Text();
  r.inet_addr = txtInet_Addr.Text();
  r.inet_mail = txtInet_Mail.Text();
  r.nfe_mail = txtMail_NFe.Text();
  r.memo = txtMemo.Text();
  r.frete_perc = vb::Currency::from_double(txtFrete_Perc.Value());
  r.placa = txtPlaca.Text();
  return r;
}

bool frmCarrier::VoqSave() {
  CarrierSaveResult result;
  try {
    // The document goes to the store in two forms: without mask literals inside the record, and as
    // displayed in the last argument.
    result = store_.save(sCurrentKey, record_of_card(), mskDocu_01.Text());
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCarrier.VoqSave()");
    return false;
  }
  // Only Saved goes on past the switch. Both duplicate cases explain themselves to the user, while
  // NotFound returns false without a message; in all three the key and the boxes stay untouched.
  switch (result.status) {
    case CarrierSaveResult::Status::DuplicateDocument:
      ui::MsgBox("Este CNPJ pertence ao \r\n" + result.owner_name, ui::vbInformation,
                 core::kAppTitle);
      return false;
    case CarrierSaveResult::Status::DuplicateAlias:
      ui::MsgBox("Essa Fantasia já existe cadastrada para outro cadastro", ui::vbInformation,
                 core::kAppTitle);
      return false;
    case CarrierSaveResult::Status::NotFound:
      return false;
    case CarrierSaveResult::Status::Saved:
      break;
  }
  // The card now shows the saved carrier, so its lists work without loading it again.
  sCurrentKey = result.key;
  // Also makes Esc clear the card first, once editing is over, instead of closing it at once.
  bIsLoaded = true;
  return true;
}

bool frmCarrier::VoqDelete() {
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCarrier.VoqDelete()");
    return false;
  }
}

bool frmCarrier::VoqBeforeAction(const std::string& sAction) {
  // The lists and the freight percentage still belong to the carrier shown before, so they are
  // emptied for the new one.
  if (vb::UCase(sAction) == "BNEW") {
    lvwContact.ClearItems();
    lvwRegion.ClearItems();
    lvwTax.ClearItems();
    txtFrete_Perc.SetValue(0);
  }
  // Form_KeyDown reads this to offer an alias only after New or Edit.
  sLastAction = sAction;
  return true;
}

void frmCarrier::VoqAfterAction(const std::string& sAction) {
  const std::string key = vb::UCase(sAction);
  // The code is locked during editing because carrier_key builds the row's key from it, and a
  // changed code would no longer agree with sCurrentKey. The focus moves to the name first so that
  // it does not sit on a disabled box.
  if (bIsEditing) {
    Voq_Proc::SafeSetFocus(&txtDesc);
    txtCode.SetEnabled(false);
  }
  if (key == "BSAVE") tabCarr.SetTab(0);
  if (key == "BNEW") {
    Voq_Proc::SetMaskText(mskDocu_01);
    Voq_Proc::SetMaskText(mskDocu_02);
    lvwContact.ClearItems();
    // Forgets the previous carrier's documents; otherwise choosing company on the new card would
    // put them back through optPeople_Click.
    sLoadedDocu_01.clear();
    sLoadedDocu_02.clear();
  }
}

// The Find* functions describe one search, that of the code box: it looks through carriers by
// alias and returns the key. For other controls they give empty strings.
std::string frmCarrier::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Carrier" : "";
}
std::string frmCarrier::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "carr_alia" : "";
}
std::string frmCarrier::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "carr_PKey" : "";
}
std::string frmCarrier::FindWhereClause(ui::Control*) { return {}; }
std::string frmCarrier::FindComplement(ui::Control* active) {
  // An SQL expression, not a caption: for document 123 it yields " [ 123 ]", which helps tell
  // apart carriers with similar aliases.
  return active == &txtCode ? " ' [ ' + carr_docu_01 + ' ]'" : "";
}

std::string frmCarrier::NewByCodeKey() { return carrier_key(txtCode.Text()); }

// Answers only while the code box has the focus. sCurrentKey takes the key built from the code
// even when no such carrier is found.
bool frmCarrier::Search(const std::string& sCode) {
  if (ActiveControl() != &txtCode) return false;
  sCurrentKey = carrier_key(sCode);
  return VoqLoad();
}

void frmCarrier::ReportSortFields() {
  // ReportForm may be unset or of another kind; the cast then gives null and there are no lists to
  // fill.
  auto* report = dynamic_cast<PartyListReportForm*>(ReportForm);
  if (!report) return;
  // Three lists are cleared but only two are filled, so the third offers no choice.
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2, &report->cboOrd3}) list->Clear();
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2}) {
    // Each entry carries the caption the user reads, padded to 50, followed by the column name to
    // sort by.
    list->AddItem(Voq_Proc::PadText("Código", 50, 1) + "carr_code");
    list->AddItem(Voq_Proc::PadText("Descrição", 50, 1) + "carr_desc");
  }
}

// Puts the focus where typing starts on the chosen tab: the code box while it is blank, otherwise
// the alias, or the internet address on the second tab. The contact and freight tabs leave the
// focus alone.
void frmCarrier::tabCarr_Click() {
  if (tabCarr.Tab() == 0) {
    Voq_Proc::SafeSetFocus(vb::Trim(txtCode.Text()).empty() ? static_cast<ui::Control*>(&txtCode)
                                                            : &txtAlia);
  } else if (tabCarr.Tab() == 1) {
    Voq_Proc::SafeSetFocus(&txtInet_Addr);
  }
}

void frmCarrier::Form_KeyDown(int& KeyCode, int Shift) {
  ui::Control* active = ActiveControl();
  const std::string name = active ? vb::UCase(active->Name()) : std::string();
  // Enter in Doc4 moves on to the second tab. Zeroing KeyCode uses up the key, and the return
  // keeps the base form from handling it as well.
  if (KeyCode == ui::vbKeyReturn && name == "TXTDOCU_04") {
    tabCarr.SetTab(1);
    tabCarr_Click();
    KeyCode = 0;
    return;
  }
  const std::string last = vb::UCase(sLastAction);
  if (KeyCode == ui::vbKeyReturn && name == "TXTDESC" && (last == "BNEW" || last == "BEDIT") &&
      txtAlia.Text().empty()) {
    const std::string& desc = txtDesc.Text();
    // Offers the first word of the name as alias: "Expresso Sul" gives "Expresso". Without a
    // space, find returns npos and the whole name is taken. An alias already present is not
    // overwritten.
    txtAlia.SetText(desc.substr(0, desc.find(' ')));
  }
  forms::MasterForm::Form_KeyDown(KeyCode, Shift);
}

// Esc works in stages: while editing it steps back one control, or undoes from the name box; with
// a carrier loaded it clears the card; on an empty card it closes the form.
void frmCarrier::HandleEsc() {
  if (bIsEditing) {
    ui::Control* active = ActiveControl();
    if (active == &txtDesc) {
      // Undo goes through the toolbar handler, so it takes the same path as a click on the button.
      // If the toolbar has no such button, only the focus moves.
      if (ui::ToolbarButton* undo = mod_Cadastro::GetToolbarButton(*this, "BUndo")) {
        tlbToolBar_ButtonClick(*undo);
      }
      // Lets pending interface events run before the code box is given the focus.
      core::form_controls::do_events();
      Voq_Proc::SafeSetFocus(&txtCode);
      return;
    }
    // The internet address is the first box of the second tab, so stepping back from it needs the
    // first tab in front before the focus moves.
    if (active == &txtInet_Addr) tabCarr.SetTab(0);
    Marn_Generic::MoveFocus(*this, active, -1, true);
    Voq_Proc::SafeSetFocus(ActiveControl());
    return;
  }
  if (bIsLoaded) {
    Voq_Proc::ClearFields(*this);
    Voq_Proc::SetMaskText(mskDocu_01);
    Voq_Proc::SetMaskText(mskDocu_02);
    lvwContact.ClearItems();
    lvwRegion.ClearItems();
    lvwTax.ClearItems();
    // With the key gone, the list buttons refuse to work until a carrier is loaded or saved again.
    sCurrentKey.clear();
    bIsLoaded = false;
    return;
  }
  Unload();
}

void frmCarrier::cmdClose_Click() { Unload(); }

std::string frmCarrier::selected_key(const ui::ListView& list, int key_column) {
  ui::ListItem* item = list.SelectedItem();
  return item ? item->SubItems(key_column) : std::string();
}

void frmCarrier::LoadContacts() {
  lvwContact.ClearItems();
  for (const CarrierContact& c : store_.contacts(sCurrentKey)) {
    ui::ListItem& item = lvwContact.AddItem(-1, {}, c.desc);
    item.SetSubItems(1, c.fone);
    item.SetSubItems(2, c.emai);
    // Kept in the hidden column; Details and Delete pass it on as the contact's id.
    item.SetSubItems(3, c.id);
  }
}

void frmCarrier::LoadRegions() {
  lvwRegion.ClearItems();
  for (const CarrierRegion& r : store_.regions(sCurrentKey)) {
    ui::ListItem& item = lvwRegion.AddItem(-1, {}, r.name);
    item.SetSubItems(1, standard(r.valor_peso_excedente));
    item.SetSubItems(2, standard(r.valor_minimo));
    item.SetSubItems(3, standard(r.percentual_adv));
    // The position must match the index 4 that tbrRegion_ButtonClick gives to selected_key.
    item.SetSubItems(4, r.key);
  }
}

void frmCarrier::LoadTaxes() {
  lvwTax.ClearItems();
  for (const CarrierTax& t : store_.taxes(sCurrentKey)) {
    ui::ListItem& item = lvwTax.AddItem(-1, {}, t.name);
    item.SetSubItems(1, standard(t.peso_base));
    item.SetSubItems(2, standard(t.valor_base_peso));
    item.SetSubItems(3, standard(t.percentual_total_nota));
    item.SetSubItems(4, standard(t.valor_minimo));
    // The position must match the index 5 that tbrTax_ButtonClick gives to selected_key.
    item.SetSubItems(5, t.key);
  }
}

namespace {

// The rights check of a list button: New needs the insert right, Details the edit right,
// Delete the delete right.
int action_of(const std::string& key) {
  const std::string k = vb::UCase(key);
  if (k == "NOVO") return 0;
  if (k == "DETALHES") return 1;
  if (k == "EXCLUIR") return 3;
  // No known button. The region and charge handlers skip the rights check for a negative value,
  // and no branch of theirs acts on such a key.
  return -1;
}

}  // namespace

void frmCarrier::tbrContact_ButtonClick(const std::string& key) {
  // A contact is stored under its carrier's key, so a card not yet saved has nothing to attach it
  // to.
  if (vb::Trim(sCurrentKey).empty()) {
    warn("Selecione um " + Caption() +
         " antes de adicionar contatos, ou salve o cadastro atual caso o mesmo ainda não esteja "
         "salvo.");
    return;
  }
  ui::ListItem* item = lvwContact.SelectedItem();
  // Past this check `item` can be null, but not for Detalhes or Excluir, the two keys whose
  // branches read it.
  if ((key == "Excluir" || key == "Detalhes") && !item) {
    warn("Selecione um contato primeiro!");
    return;
  }
  if (!mod_Cadastro::CheckFormAccess(*this, action_of(key))) return;
  try {
    if (key == "Novo" || key == "Detalhes") {
      // An empty contact id asks the editor for a new contact.
      edit_carrier_contact(vb::Trim(sTable), vb::Trim(sCurrentKey),
                           key == "Novo" ? std::string() : item->SubItems(3));
    } else if (key == "Excluir") {
      if (ui::MsgBox("Confirma exclusão do contato " + item->Text() + " ?",
                     ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
        return;
      }
      store_.delete_contact(item->SubItems(3));
    }
    // The editor returns no result, so the list is read again whether or not the user saved.
    // Declining the deletion returns earlier and skips this.
    LoadContacts();
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCarrier.tbrContact_ButtonClick()");
  }
}

void frmCarrier::lvwContact_DblClick() {
  if (lvwContact.SelectedItem()) tbrContact_ButtonClick("Detalhes");
}

void frmCarrier::tbrRegion_ButtonClick(const std::string& key) {
  if (vb::Trim(sCurrentKey).empty()) {
    warn("Selecione uma transportadora antes de utilizar este recurso.");
    return;
  }
  const std::string k = vb::UCase(key);
  // Empty when no row is selected; Details and Delete then skip both the rights check and their
  // work, without a warning.
  const std::string region = selected_key(lvwRegion, 4);
  try {
    if ((k == "NOVO" || !region.empty()) && action_of(k) >= 0 &&
        !mod_Cadastro::CheckFormAccess(*this, action_of(k))) {
      return;
    }
    if (k == "NOVO" || (k == "DETALHES" && !region.empty())) {
      frmCarrier_Region dialog;
      dialog.Load();
      // A new region needs only its carrier's key; an existing one is loaded by carrier and region
      // key.
      if (k == "NOVO") {
        dialog.set_Carr_Pkey(sCurrentKey);
      } else {
        dialog.VoqLoad(sCurrentKey, region);
      }
      dialog.ShowModal();
      dialog.Unload();
    } else if (k == "EXCLUIR" && !region.empty()) {
      if (ui::MsgBox("Confirma exclusão?", ui::vbYesNo + ui::vbQuestion, core::kAppTitle) !=
          ui::vbYes) {
        return;
      }
      store_.delete_region(region);
    }
    LoadRegions();
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCarrier.tbrRegion_ButtonClick()");
  }
}

void frmCarrier::lvwRegion_DblClick() {
  if (lvwRegion.SelectedItem()) tbrRegion_ButtonClick("Detalhes");
}

// Works as the region handler does, on the charges: a saved carrier is required, rights are
// checked before anything opens or is deleted, and the list is read again afterwards.
void frmCarrier::tbrTax_ButtonClick(const std::string& key) {
  if (vb::Trim(sCurrentKey).empty()) {
    warn("Selecione uma transportadora antes de utilizar este recurso.");
    return;
  }
  const std::string k = vb::UCase(key);
  const std::string tax = selected_key(lvwTax, 5);
  try {
    if ((k == "NOVO" || !tax.empty()) && action_of(k) >= 0 &&
        !mod_Cadastro::CheckFormAccess(*this, action_of(k))) {
      return;
    }
    if (k == "NOVO" || (k == "DETALHES" && !tax.empty())) {
      frmCarrier_Tax dialog;
      dialog.Load();
      if (k == "NOVO") {
        dialog.set_Carr_Pkey(sCurrentKey);
      } else {
        dialog.VoqLoad(sCurrentKey, tax);
      }
      dialog.ShowModal();
      dialog.Unload();
    } else if (k == "EXCLUIR" && !tax.empty()) {
      if (ui::MsgBox("Confirma exclusão?", ui::vbYesNo + ui::vbQuestion, core::kAppTitle) !=
          ui::vbYes) {
        return;
      }
      // Reached only after a Yes; any other answer returns with the list unchanged.
      store_.delete_tax(tax);
    }
    LoadTaxes();
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCarrier.tbrTax_ButtonClick()");
  }
}

}  // namespace registers
