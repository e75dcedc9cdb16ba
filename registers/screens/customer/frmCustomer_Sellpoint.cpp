/*
 * Lets a user find a customer by name, phone or address, or view, create and edit one on a short
 * record page, and hands the chosen key back to the caller. Choose runs the dialog modally and
 * reads the key once it closes. The two tab pages share current_key_: VoqLoad sets it, VoqNew
 * clears it, and an empty key means the record shown is not saved yet. Saving passes through the
 * right check, Validate_Customer and Save_Customer in that order, and a successful save reloads
 * the record from the database. The form must be loaded before its fields are filled, since
 * Form_Load resets masks and lists.
 */
#include "registers/screens/customer/frmCustomer_Sellpoint.h"

#include <exception>
#include <memory>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/records_found.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/edit_mask.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_card_store.h"
#include "registers/customer/customer_lookup.h"
#include "registers/customer/customer_quick_store.h"
#include "registers/screens/customer/frmCustomer.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/rights/refusal_focus.h"

namespace registers {

namespace {

// The masks carry the punctuation, so callers pass bare digits. The phone mask has 11 places, the
// postal code 8, the CPF 11 and the CNPJ 14.
constexpr const char* kPhoneMask = "(##)#####-####";
constexpr const char* kPostalCodeMask = "#####-###";
constexpr const char* kCpfMask = "###.###.###-##";
constexpr const char* kCnpjMask = "##.###.###/####-##";
// Rights are looked up under the full customer card's name, so whoever may insert or edit there
// may do the same here.
constexpr const char* kCardForm = "frmCustomer";
constexpr int kInsertRight = 0;
constexpr int kEditRight = 1;
// The bytes run blue, green, red: 0xC0 is blue 192 and the two 0xFF are green and red 255.
constexpr ui::Color kRequiredColor = 0xC0FFFF;  // RGB 255, 255, 192
// Put before a phone number typed without an area code, and the starting text of Telefone 1 on a
// new record.
constexpr const char* kAreaCode = "19";
// Task-dialog buttons and icons.

struct GridColumn {
  const char* caption;
  int width;
  int alignment;
};
// The grid's columns in order; the last one, the key, is always hidden.
constexpr GridColumn kGridColumns[kQuickSearchColumns] = {
    {"Código", 7, ui::vbCenter},
    {"Razão Social/Nome", 45, ui::vbLeftJustify},
    {"Fantasia/Apelido", 50, ui::vbLeftJustify},
    {"Endereço", 25, ui::vbLeftJustify},
    {"CNPJ/CPF", 15, ui::vbCenter},
    {"IE/RG", 15, ui::vbCenter},
    {"Ramo", 10, ui::vbLeftJustify},
    {"Cidade", 15, ui::vbLeftJustify},
    {"UF", 5, ui::vbCenter},
    {"Telefone", 15, ui::vbLeftJustify},
    {"Celular", 10, ui::vbLeftJustify},
    {"Pessoa", 10, ui::vbCenter},
    {"Situação", 10, ui::vbCenter},
    {"Tipo de Cliente", 10, ui::vbLeftJustify},
    {"Observações", 20, ui::vbLeftJustify},
    {"cust_pkey", 0, ui::vbLeftJustify}};

// Puts a text under the field's mask; a text the mask cannot hold is kept unmasked.
void set_masked(ui::MaskedEdit& field, const std::string& mask, const std::string& text) {
  // The mask goes in before the text so that the text is fitted to it. If SetText throws, the mask
  // is dropped and the text set again, so stored data that does not fit is still shown.
  field.SetMask(mask);
  try {
    field.SetText(text);
  } catch (const std::exception&) {
    field.SetMask("");
    field.SetText(text);
  }
}

// What a masked field holds as text: empty when nothing was typed into its mask.
std::string masked_text(const ui::MaskedEdit& field) {
  // ClipText leaves out the mask's own punctuation, which is why it decides emptiness; Text of an
  // untouched mask could still hold brackets and dashes. A filled field is returned with its
  // punctuation.
  return vb::Trim(field.ClipText()).empty() ? std::string() : field.Text();
}

void select_entry(ui::ComboBox& combo, int index) {
  combo.SetListIndex(index < combo.ListCount() ? index : -1);
}

}  // namespace

frmCustomer_Sellpoint::frmCustomer_Sellpoint() : ui::Form("frmCustomer_Sellpoint") {
  SetCaption("Ficha Cadastral e Localização Simplificada de Clientes");
  // Lets the form see keys before the focused control does, which the function keys in Form_KeyUp
  // depend on.
  SetKeyPreview(true);
  tabCustomer_Sellpoint.SetTabCaption(kSearchPage, "F3 - Localizar");
  tabCustomer_Sellpoint.SetTabCaption(kRecordPage, "F2 - Ficha Cadastral");
  txtDescricao.SetMaxLength(100);
  txtFantasia.SetMaxLength(60);
  for (ui::TextBox* t : {&txtDocu_02, &txtDocu_03, &txtDocu_04}) t->SetMaxLength(20);
  txtEndereco.SetMaxLength(120);
  txtNumero.SetMaxLength(10);
  txtComplemento.SetMaxLength(30);
  txtBairro.SetMaxLength(60);
  txtCidade.SetMaxLength(40);
  txtEmail.SetMaxLength(50);
  txtMemo.SetMultiLine(true);
  txtDocu_03.SetToolTipText("Inscrição do Produtor");
  txtDocu_04.SetToolTipText("Inscrição Municipal");
  for (ui::Control* c :
       {static_cast<ui::Control*>(&txtDescricao), static_cast<ui::Control*>(&txtFantasia),
        static_cast<ui::Control*>(&txtPais)})
    c->SetBackColor(kRequiredColor);
  dtpNascimento.SetCheckBox(true);
  // These five columns start ticked. The Click handlers are attached only afterwards in
  // wire_events, so setting the values here cannot run Show_Columns.
  for (ui::CheckBox* c : {&chkColuna_Codigo, &chkColuna_Fantasia, &chkColuna_Endereco,
                          &chkColuna_Docu01, &chkColuna_Telefone})
    c->SetValue(ui::vbChecked);
  lay_out();
  wire_events();
}

// The position in this array is the grid column number, so the order must match kGridColumns. Its
// 16th column, the key, has no switch here and therefore cannot be shown by the user.
std::array<ui::CheckBox*, 15> frmCustomer_Sellpoint::column_switches() {
  return {&chkColuna_Codigo,   &chkColuna_Razao,    &chkColuna_Fantasia, &chkColuna_Endereco,
          &chkColuna_Docu01,   &chkColuna_Docu02,   &chkColuna_Ramo,     &chkColuna_Cidade,
          &chkColuna_UF,       &chkColuna_Telefone, &chkColuna_Celular,  &chkColuna_Pessoa,
          &chkColuna_Situacao, &chkColuna_Tipo,     &chkColuna_Memo};
}

void frmCustomer_Sellpoint::lay_out() {
  ui::Placement form(*this);
  form.wide(tabCustomer_Sellpoint);

  ui::Placement search(tabCustomer_Sellpoint, kSearchPage);
  search.row()
      .field("Nome (Fantasia):", txtSearch_Nome)
      .field("Telefone Fixo ou Celular:", txtSearch_Fone)
      .done()
      .field("Endereço:", txtSearch_Endereco);
  // Three rows of five switches: from = 5 places switches 5 to 9, which are Docu02, Ramo, Cidade,
  // UF and Telefone minus the first row's 0 to 4.
  for (int from : {0, 5, 10}) {
    auto switches = search.row();
    for (int i = from; i < from + 5; ++i) switches.field(*column_switches()[i]);
  }
  search.wide(rptSearch).field(lblRegistro).field(lblHelp);

  ui::Placement record(tabCustomer_Sellpoint, kRecordPage);
  record.row()
      .field("Código:", txtCodigo)
      .field(cmdSearch_Code)
      .row()
      .field("Tipo de Cliente", cboTipoCliente)
      .field("Situação", cboSituacao)
      .done()
      .field(lblRazao, txtDescricao)
      .field("Fantasia (Apelido):", txtFantasia)
      .wide(fraPessoa)
      .row()
      .field(lblDocu_01, txtDocu_01)
      .field(lblDocu_02, txtDocu_02)
      .row()
      .field("IP:", txtDocu_03)
      .field("IM:", txtDocu_04)
      .done()
      .row()
      .field("Endereço:", txtEndereco)
      .field("Nº:", txtNumero)
      .row()
      .field("Complemento:", txtComplemento)
      .field("CEP:", txtCEP)
      .field(cmdConsultar_CEP)
      .row()
      .field("Bairro:", txtBairro)
      .field("Cidade:", txtCidade)
      .row()
      .field("UF:", cboUF)
      .field("País:", txtPais)
      .row()
      .field("Telefone 1:", txtTelefone_1)
      .field("Celular:", txtCelular)
      .row()
      .field("Nascimento:", dtpNascimento)
      .field("E-Mail:", txtEmail)
      .done()
      .field("Observações", txtMemo)
      .buttons({cmdCadastro, cmdNovo, cmdSelecionar, cmdSalvar, cmdFechar});
  ui::Placement person(fraPessoa);
  person.row().field(optPessoa_Fisica).field(optPessoa_Juridica);
}

void frmCustomer_Sellpoint::wire_events() {
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdSelecionar.Click = [this] { cmdSelecionar_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdCadastro.Click = [this] { cmdCadastro_Click(); };
  cmdSearch_Code.Click = [this] { cmdSearch_Code_Click(); };
  cmdConsultar_CEP.Click = [this] { cmdConsultar_CEP_Click(); };
  optPessoa_Fisica.Click = [this] { optPessoa_Fisica_Click(); };
  optPessoa_Juridica.Click = [this] { optPessoa_Juridica_Click(); };
  // The trade name follows the name, cut to the 60 characters its field accepts. Each later change
  // of the name replaces what the trade name held.
  txtDescricao.Change = [this] { txtFantasia.SetText(vb::Left(txtDescricao.Text(), 60)); };
  for (ui::CheckBox* c : column_switches()) c->Click = [this] { Show_Columns(); };
  // The page number passed in is ignored because Focus_Search asks the tab control itself and does
  // nothing on the record page.
  tabCustomer_Sellpoint.TabClick = [this](int) { Focus_Search(); };
  for (ui::TextBox* t : {&txtSearch_Nome, &txtSearch_Fone, &txtSearch_Endereco})
    t->KeyDown = [this](int& KeyCode, int) { search_field_key(KeyCode); };
  // Return loads the row before hiding the dialog, because Choose reads the key as soon as the
  // modal call ends. A double click, by contrast, loads the row and leaves the dialog open on the
  // record page.
  rptSearch.KeyDown = [this](int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) {
      Load_Selected_Row();
      cmdSelecionar_Click();
    } else if (KeyCode == ui::vbKeyEscape) {
      Voq_Proc::SafeSetFocus(&txtSearch_Nome);
    }
  };
  rptSearch.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) {
    if (Load_Selected_Row()) tabCustomer_Sellpoint.SetTab(kRecordPage);
  };
}

void frmCustomer_Sellpoint::search_field_key(int& KeyCode) {
  if (KeyCode == ui::vbKeyReturn) {
    // Remembers which search field started the search, so Search_Customers can give it the focus
    // back once the grid is rebuilt.
    search_focus_ = ActiveControl();
    Search_Customers();
  } else if (KeyCode == ui::vbKeyDown) {
    Voq_Proc::SafeSetFocus(&rptSearch);
  } else if (KeyCode == ui::vbKeyEscape) {
    tabCustomer_Sellpoint.SetTab(kRecordPage);
  }
}

// ---- Loading ----

void frmCustomer_Sellpoint::Form_Load() {
  ui::BusyPointer busy;
  Voq_Proc::CenterForm(*this);
  // A natural person is the starting kind. apply_person_kind is called directly so that labels and
  // document mask are right whether or not SetValue raises Click.
  optPessoa_Fisica.SetValue(true);
  apply_person_kind();
  set_masked(txtCEP, kPostalCodeMask, "");
  set_masked(txtTelefone_1, kPhoneMask, "");
  set_masked(txtCelular, kPhoneMask, "");
  lblRegistro.SetCaption("0 registros encontrados...");
  dtpNascimento.SetValue(std::nullopt);
  tabCustomer_Sellpoint.SetTab(kRecordPage);
  // A failure while reading the lists is reported and the dialog still opens, with whatever
  // entries were added before the error.
  try {
    fill_lists();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Sellpoint.Form_Load()");
  }
  mark_required();
}

// Each status and type entry carries its database code as key. VoqLoad finds entries by that key
// and Save_Customer writes it, so captions can change without touching stored data.
void frmCustomer_Sellpoint::fill_lists() {
  cboSituacao.Clear();
  for (const auto& [caption, code] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Ativo", "2"}, {"Inativo", "10"}, {"Em Débito", "12"}, {"Em Protesto", "8"}})
    ui::add_keyed(cboSituacao, caption, code);
  // Entry 0 is "Ativo", the status a new record gets and the fallback for an unknown stored
  // status.
  cboSituacao.SetListIndex(0);
  cboTipoCliente.Clear();
  for (db::Recordset rs = open_quick_customer_types(Session().Connection()); !rs.EOF_();
       rs.MoveNext())
    ui::add_keyed(cboTipoCliente, rs.Fields("cuty_desc").Value().text_or_empty(),
                  vb::Trim(rs.Fields("cuty_pkey").Value().text_or_empty()));
  cboUF.Clear();
  // The blank entry takes index 0, so a real state has an index above 0; Validate_Customer and
  // Save_Customer test for exactly that.
  cboUF.AddItem("");
  for (const std::string& s : customer_card::brazilian_states()) cboUF.AddItem(s);
  cboUF.SetListIndex(-1);
}

// The installation-specific mandatory fields, each marked by a Tag beginning with "|".
void frmCustomer_Sellpoint::mark_required() {
  // The marks depend on the connected database; with any other one this method leaves tags and
  // colours untouched.
  if (Session().DatabaseUpper() != "QIX_SOVRENA") return;
  const std::pair<ui::Control*, const char*> marks[] = {{&txtEndereco, "|ENDEREÇO"},
                                                        {&txtNumero, "|NÚMERO DO ENDEREÇO"},
                                                        {&txtBairro, "|BAIRRO"},
                                                        {&txtCidade, "|CIDADE"},
                                                        {&cboUF, "|UF"}};
  // Validate_Customer looks for the leading bar and uses the rest of the tag as the field's label,
  // so "|UF" is reported as "UF".
  for (const auto& [control, tag] : marks) {
    control->SetTag(tag);
    control->SetBackColor(kRequiredColor);
  }
  // Site 008 must give an e-mail and may omit the birth date; at the other sites of this database
  // it is the other way round. An empty tag takes the field out of the check.
  if (Session().SiteCode == "008") {
    txtEmail.SetTag("|E-MAIL");
    txtEmail.SetBackColor(kRequiredColor);
    dtpNascimento.SetTag("");
  } else {
    txtEmail.SetTag("");
    dtpNascimento.SetTag("|DATA DE NASCIMENTO");
  }
}

void frmCustomer_Sellpoint::Form_Activate() { Focus_Search(); }

// ---- Search page ----

void frmCustomer_Sellpoint::Focus_Search() {
  // Form activation and every tab click call this, so it must leave the record page alone.
  if (tabCustomer_Sellpoint.Tab() != kSearchPage) return;
  // The phone search starts empty each time the page is entered; the name and address criteria are
  // kept.
  txtSearch_Fone.SetText("");
  Voq_Proc::SafeSetFocus(&txtSearch_Fone);
}

void frmCustomer_Sellpoint::cmdSearch_Code_Click() {
  Load();
  if (tabCustomer_Sellpoint.Tab() != kSearchPage) tabCustomer_Sellpoint.SetTab(kSearchPage);
  Focus_Search();
}

// The query runs first and its rows are held locally, so the old grid is cleared only once new
// results exist. Columns and records are then rebuilt from nothing.
void frmCustomer_Sellpoint::Search_Customers() {
  ui::BusyPointer busy;
  std::vector<QuickSearchRow> rows;
  try {
    rows = search_quick_customers(
        Session().Connection(),
        {txtSearch_Nome.Text(), txtSearch_Fone.Text(), txtSearch_Endereco.Text()});
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Sellpoint.Search_Customers()");
    return;  // the grid stays as it was
  }
  rptSearch.Records().DeleteAll();
  rptSearch.Columns().DeleteAll();
  for (int i = 0; i < kQuickSearchColumns; ++i) {
    ui::ReportColumn& c =
        rptSearch.Columns().Add(i, kGridColumns[i].caption, kGridColumns[i].width);
    c.SetAlignment(kGridColumns[i].alignment);
    c.SetHeaderAlignment(kGridColumns[i].alignment);
    // The last column stays hidden but its value remains in the record, where Load_Selected_Row
    // reads the customer key.
    c.SetVisible(i < kQuickSearchColumns - 1);
  }
  for (const QuickSearchRow& row : rows) {
    ui::ReportRecord& record = rptSearch.Records().Add();
    for (const std::string& value : row) record.AddItem(value);
  }
  // The new columns were all made visible above except the key, so the user's ticks have to be
  // applied again after every search.
  Show_Columns();
  rptSearch.Populate();
  // Null until Return has been pressed in a search field, hence the test.
  if (search_focus_) Voq_Proc::SafeSetFocus(search_focus_);
  // Counted after Populate, which turns the records into the rows shown.
  lblRegistro.SetCaption(Voq_Proc::RecordsFoundText(rptSearch.Rows().Count()));
}

// Applies the ticks to columns 0 to 14. Before the first search the grid has no columns of ours,
// so Find may return null and the tick simply takes effect at the next search.
void frmCustomer_Sellpoint::Show_Columns() {
  const auto switches = column_switches();
  for (int i = 0; i < 15; ++i) {
    ui::ReportColumn* column = rptSearch.Columns().Find(i);
    if (column) column->SetVisible(switches[i]->Value() == ui::vbChecked);
  }
}

// Loads the first selected row. False means there was no selection, no record behind the row or no
// key in it; true means a key was passed to VoqLoad, not that the customer was found.
bool frmCustomer_Sellpoint::Load_Selected_Row() {
  if (rptSearch.SelectedRows().Count() == 0) return false;
  const ui::ReportRecord* record = rptSearch.SelectedRows().Row(0).Record();
  if (!record) return false;
  const ui::ReportRecordItem* item = record->find_item(kQuickSearchColumns - 1);
  const std::string key = item ? vb::Trim(item->Value().text_or_empty()) : std::string();
  if (key.empty()) return false;
  VoqLoad(key);
  return true;
}

void frmCustomer_Sellpoint::new_from_phone() {
  const std::string typed = txtSearch_Fone.Text();
  tabCustomer_Sellpoint.SetTab(kRecordPage);
  if (!has_right(kInsertRight)) return;  // refused: the record shown keeps what it held
  // Must come before the phone is filled in, because Clear_Fields resets both phone fields.
  VoqNew();
  const auto starts = [&typed](const char* prefix) {
    return vb::Left(typed, std::string(prefix).size()) == prefix;
  };
  // The order of tests matters, as "199" also begins with "19". "987654321" becomes mobile
  // 19987654321, "19987654321" goes to the mobile unchanged, "1932345678" to Telefone 1 unchanged,
  // and "32345678" to Telefone 1 as 1932345678. An empty search text leaves just the area code.
  if (starts("9"))
    set_masked(txtCelular, kPhoneMask, kAreaCode + typed);
  else if (starts("199") || starts("119"))
    set_masked(txtCelular, kPhoneMask, typed);
  else if (starts("19"))
    set_masked(txtTelefone_1, kPhoneMask, typed);
  else
    set_masked(txtTelefone_1, kPhoneMask, kAreaCode + typed);
}

void frmCustomer_Sellpoint::Form_KeyUp(int& KeyCode, int /*Shift*/) {
  const bool search_page = tabCustomer_Sellpoint.Tab() == kSearchPage;
  switch (KeyCode) {
    case ui::vbKeyF2:
      // F2 depends on the page: on the record page it starts a new customer; on the search page it
      // opens the selected row or, with none to load, starts a customer from the phone number
      // typed.
      if (!search_page) {
        cmdNovo_Click();
      } else if (!Load_Selected_Row()) {
        new_from_phone();
      } else {
        tabCustomer_Sellpoint.SetTab(kRecordPage);
      }
      break;
    case ui::vbKeyF3:
      // With the focus in the city or country field this handler leaves F3 alone, so the page does
      // not change under the user.
      if (ActiveControl() != &txtCidade && ActiveControl() != &txtPais) cmdSearch_Code_Click();
      break;
    case ui::vbKeyF5:
      cmdSelecionar_Click();
      break;
    case ui::vbKeyF9:
      cmdSalvar_Click();
      break;
    case ui::vbKeyF12:
      cmdFechar_Click();
      break;
    default:
      break;
  }
}

// Hiding ends the modal call and keeps current_key_, so the customer shown becomes the result of
// Choose.
void frmCustomer_Sellpoint::cmdSelecionar_Click() { Hide(); }

// ---- Record page ----

bool frmCustomer_Sellpoint::has_right(int action) {
  const security::FormRights r = Cls_Security().rights_on_form(kCardForm, Session().UserKey);
  // The action must match the right held; a number other than these two is refused. The message is
  // shown here, so callers only need to return.
  if ((action == kInsertRight && r.Inclusao) || (action == kEditRight && r.Edicao)) return true;
  ui::MsgBox(
      "Acesso Negado.\r\nVocê não tem Privilégios para Executar esta Operação!\r\n\r\n"
      "Solicite ao administrador do sistema a liberação necessária para essa função.",
      ui::vbExclamation, "Acesso Negado!");
  return false;
}

void frmCustomer_Sellpoint::VoqLoad(const std::string& key) {
  // Loading comes first because Form_Load would otherwise clear the fields after they were filled.
  Load();
  ui::BusyPointer busy;
  std::optional<QuickCustomer> c;
  try {
    c = load_quick_customer(Session().Connection(), key);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Sellpoint.VoqLoad()");
    return;
  }
  // An unknown key, like a failed read above, leaves the fields and current_key_ as they were.
  if (!c) return;
  current_key_ = key;
  tabCustomer_Sellpoint.SetTab(kRecordPage);
  txtCodigo.SetText(c->code);
  txtDescricao.SetText(c->desc);
  // Set after the name on purpose: if setting the name raises its Change handler, the copy made
  // there is overwritten by the stored trade name.
  txtFantasia.SetText(c->alia);
  txtEndereco.SetText(c->adrr);
  txtNumero.SetText(c->numb);
  txtComplemento.SetText(c->comp);
  set_masked(txtCEP, kPostalCodeMask, Marn_Generic::OnlyDigits(db::Value(c->zip)));
  // A postal code without digits, say "ABC", leaves the masked field empty and is shown unmasked
  // instead of vanishing.
  if (vb::Trim(txtCEP.ClipText()).empty() && !c->zip.empty()) set_masked(txtCEP, "", c->zip);
  txtBairro.SetText(c->neib);
  txtCidade.SetText(c->city);
  // The state must be chosen before apply_person_kind runs below, since an entry beginning with
  // "EX" switches the document to its foreign form.
  cboUF.SetListIndex(state_entry_index(std::vector<std::string>([this] {
                                         std::vector<std::string> v;
                                         for (int i = 0; i < cboUF.ListCount(); ++i)
                                           v.push_back(cboUF.List(i));
                                         return v;
                                       }()),
                                       c->stat));
  txtPais.SetText(c->coun);
  if (c->person_kind == "0") optPessoa_Fisica.SetValue(true);
  if (c->person_kind == "1") optPessoa_Juridica.SetValue(true);
  // Sets the document's mask for this person kind and state; the lines below then decide from that
  // mask how the stored document is shown.
  apply_person_kind();
  // Under a CPF or CNPJ mask the stored digits; a foreign document as stored.
  if (txtDocu_01.Mask().empty())
    txtDocu_01.SetText(c->docu_01);
  else
    set_masked(txtDocu_01, txtDocu_01.Mask(), Marn_Generic::OnlyDigits(db::Value(c->docu_01)));
  txtDocu_02.SetText(c->docu_02);
  txtDocu_03.SetText(c->docu_03);
  txtDocu_04.SetText(c->docu_04);
  set_masked(txtTelefone_1, kPhoneMask, Marn_Generic::OnlyDigits(db::Value(c->phon)));
  set_masked(txtCelular, kPhoneMask, Marn_Generic::OnlyDigits(db::Value(c->celu)));
  const int status = ui::find_key(cboSituacao, c->status);
  // A status code that is not in the list is shown as the first entry, "Ativo".
  cboSituacao.SetListIndex(status >= 0 ? status : 0);
  txtMemo.SetText(c->memo);
  cboTipoCliente.SetListIndex(ui::find_key(cboTipoCliente, c->type_key));
  dtpNascimento.SetValue(c->birth);
  txtEmail.SetText(c->email);
}

// Opens a private instance and returns the chosen key, or an empty text if the user closed it.
// With known set, the code is prefixed with the company code to form the key to load.
std::string frmCustomer_Sellpoint::Choose(const std::string& code, bool known, bool search) {
  auto form = std::make_unique<frmCustomer_Sellpoint>();
  form->Load();
  if (known) {
    // Written before loading so the code asked for stays visible if no such customer exists.
    form->txtCodigo.SetText(code);
    form->VoqLoad(Session().CompanyCode + code);
    if (search)
      form->cmdSearch_Code_Click();
    else if (code == "000000")
      form->cmdNovo_Click();
  } else if (search) {
    form->cmdSearch_Code_Click();
  }
  form->ShowModal();
  std::string chosen = form->CurrentKey();
  // cmdCadastro_Click may already have unloaded the form, so it is unloaded here only if still
  // loaded.
  if (form->loaded()) form->Unload();
  return chosen;
}

void frmCustomer_Sellpoint::cmdNovo_Click() {
  Load();
  if (!has_right(kInsertRight)) return;
  VoqNew();
}

// Prepares an empty record with defaults from the branch and settings. It checks no right itself;
// cmdNovo_Click and new_from_phone do that before calling it.
void frmCustomer_Sellpoint::VoqNew() {
  Load();
  tabCustomer_Sellpoint.SetTab(kRecordPage);
  Clear_Fields();
  txtEmail.SetText("");
  dtpNascimento.SetValue(std::nullopt);
  cboTipoCliente.SetListIndex(-1);
  try {
    const std::string state = vb::UCase(Session().BranchState);
    // Starts at 1 to skip the blank entry and compares only the first two letters, ignoring case.
    // Without a branch state the blank entry set by Clear_Fields stays.
    for (int i = 1; i < cboUF.ListCount(); ++i)
      if (!state.empty() && vb::UCase(vb::Left(cboUF.List(i), 2)) == state) cboUF.SetListIndex(i);
    const std::optional<std::string> city =
        site_city(Session().Connection(), Session().CompanyCode + Session().BranchCode);
    if (city) txtCidade.SetText(*city);
    const std::string type = vb::Trim(Marn_Generic::GetSetting("SELLPOINT_DEFAULT_CUTY"));
    if (!type.empty()) {
      const int index = ui::find_key(cboTipoCliente, type);
      if (index >= 0) cboTipoCliente.SetListIndex(index);
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Sellpoint.VoqNew()");
  }
  // This is what makes the record new: cmdSalvar_Click then asks for the insert right. It is done
  // even when reading the defaults failed.
  current_key_.clear();
  cboSituacao.SetListIndex(0);
  Voq_Proc::SafeSetFocus(&cboTipoCliente);
}

void frmCustomer_Sellpoint::Clear_Fields() {
  for (ui::TextBox* t :
       {&txtCodigo, &txtDescricao, &txtFantasia, &txtEndereco, &txtNumero, &txtBairro,
        &txtComplemento, &txtCidade, &txtDocu_02, &txtDocu_03, &txtDocu_04, &txtMemo})
    t->SetText("");
  cboSituacao.SetListIndex(-1);
  set_masked(txtCEP, kPostalCodeMask, "");
  // Index 0 is the blank state; -1 applies when the list was never filled.
  cboUF.SetListIndex(cboUF.ListCount() > 0 ? 0 : -1);
  txtPais.SetText("Brasil");
  txtDocu_01.SetText("");
  set_masked(txtTelefone_1, kPhoneMask, kAreaCode);
  set_masked(txtCelular, kPhoneMask, "");
  // Runs after the state and document are cleared, so a foreign document's free text field gets
  // its CPF or CNPJ mask back. The person kind chosen earlier is kept.
  apply_person_kind();
}

void frmCustomer_Sellpoint::optPessoa_Fisica_Click() { apply_person_kind(); }
void frmCustomer_Sellpoint::optPessoa_Juridica_Click() { apply_person_kind(); }

// Matches labels, tips and document mask to the person kind and state, carrying over what was
// typed. It reads the state combo, so the state has to be set first.
void frmCustomer_Sellpoint::apply_person_kind() {
  const bool legal = optPessoa_Juridica.Value();
  const bool foreign = vb::UCase(vb::Left(cboUF.Text(), 2)) == "EX";
  lblRazao.SetCaption(legal ? "Razão Social" : "Nome");
  // Taken before the mask changes, so punctuation of the old mask does not end up in the new one.
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(txtDocu_01.ClipText()));
  if (foreign) {
    lblDocu_01.SetCaption("DOC");
    // A field already without mask keeps its text, letters included. Coming from a mask only the
    // digits stay: 123.456.789-09 becomes 12345678909.
    set_masked(txtDocu_01, "", txtDocu_01.Mask().empty() ? txtDocu_01.Text() : digits);
    txtDocu_01.SetToolTipText(legal ? "Documento Estrangeiro Similar ao CNPJ"
                                    : "Documento Estrangeiro Similar ao CPF");
  } else {
    lblDocu_01.SetCaption(legal ? "CNPJ" : "CPF");
    // Switching from CNPJ to CPF can leave 14 digits for 11 places; if the field rejects them,
    // set_masked shows them without a mask.
    set_masked(txtDocu_01, legal ? kCnpjMask : kCpfMask, digits);
    txtDocu_01.SetToolTipText(legal ? "Cadastro Nacional de Pessoa Jurídica"
                                    : "Cadastro de Pessoa Física");
  }
  lblDocu_02.SetCaption(legal ? "IE" : "RG");
  txtDocu_02.SetToolTipText(legal ? "Inscrição Estadual" : "Registro Geral");
}

void frmCustomer_Sellpoint::cmdConsultar_CEP_Click() {
  AddressLookup found;
  try {
    found = look_up_postal_code(txtCEP.Text(), false);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Sellpoint.cmdConsultar_CEP_Click()");
    return;
  }
  if (found.outcome != LookupOutcome::Found) {
    // A lookup that found nothing and gives no message ends silently, with the address unchanged.
    if (!found.message.empty()) ui::MsgBox(found.message, ui::vbExclamation, kTitle);
    return;
  }
  // Cut to the limits the constructor sets on these fields. Number and complement are left as
  // typed.
  txtEndereco.SetText(vb::Left(found.street, 120));
  txtCidade.SetText(vb::Left(found.city, 40));
  txtBairro.SetText(vb::Left(found.district, 60));
  std::vector<std::string> entries;
  for (int i = 0; i < cboUF.ListCount(); ++i) entries.push_back(cboUF.List(i));
  cboUF.SetListIndex(state_entry_index(entries, found.state));
}

// ---- Checks and saving ----

bool frmCustomer_Sellpoint::Validate_Customer() {
  QuickCheckValues v;
  v.current_key = current_key_;
  v.type_chosen = cboTipoCliente.ListIndex() >= 0;
  v.status_chosen = cboSituacao.ListIndex() >= 0;
  v.name_label = lblRazao.Caption();
  v.name = txtDescricao.Text();
  v.trade_name = txtFantasia.Text();
  v.country = txtPais.Text();
  for (ui::Control* c : Controls()) {
    // Finds the mandatory fields by the tags mark_required set, so a newly tagged control is
    // checked without changing this loop.
    if (vb::Left(c->Tag(), 1) != "|") continue;
    // Stays false for a tagged control of a kind not handled below, which then counts as unfilled.
    bool filled = false;
    if (auto* combo = dynamic_cast<ui::ComboBox*>(c))
      filled = combo->ListIndex() >= 0 && !vb::Trim(combo->Text()).empty();
    else if (auto* date = dynamic_cast<ui::DatePicker*>(c))
      filled = date->Value().has_value();
    else if (auto* text = dynamic_cast<ui::TextBox*>(c))
      filled = customer_text_filled(text->Text());
    else if (auto* masked = dynamic_cast<ui::MaskedEdit*>(c))
      filled = !vb::Trim(masked->ClipText()).empty();
    // Mid counts from 1, so starting at 2 drops the bar: "|BAIRRO" becomes "BAIRRO".
    v.marked.push_back({vb::Mid(c->Tag(), 2), filled});
  }
  v.natural_person = optPessoa_Fisica.Value();
  v.legal_entity = optPessoa_Juridica.Value();
  v.document_1 = txtDocu_01.Text();
  v.document_2 = txtDocu_02.Text();
  v.state_entry = cboUF.ListIndex() > 0 ? cboUF.Text() : std::string();
  v.city = txtCidade.Text();
  std::vector<Pendencia> items;
  try {
    items = quick_check_items(Session().Connection(), v, Session().CompanyCode);
  } catch (const std::exception&) {
    // If the checks cannot be run, the customer counts as not valid and nothing is saved.
    Marn_Generic::HandleError(true, false, "frmCustomer_Sellpoint.Validate_Customer()");
    return false;
  }
  if (items.empty()) return true;
  // Findings do not block at once: they go to the authorisation step, and the save goes ahead if
  // that returns true.
  Cls_Security security;
  for (const Pendencia& p : items) security.AddPendencia(p.Descricao, p.Especie, "");
  std::string event_key;
  if (security.VerifyPendencias("", "", "", event_key)) return true;
  // The user goes straight to the field the first refusal is about, on its page.
  (void)security::focus_first_refusal(*this, items);
  return false;
}

bool frmCustomer_Sellpoint::Save_Customer() {
  QuickSaveValues v;
  v.type_key = ui::selected_key(cboTipoCliente);
  v.desc = txtDescricao.Text();
  v.alia = txtFantasia.Text();
  if (optPessoa_Fisica.Value()) v.person = 0;
  if (optPessoa_Juridica.Value()) v.person = 1;
  const bool masked_document = !txtDocu_01.Mask().empty();
  // A CPF or CNPJ is stored as bare digits, a foreign document as typed apart from outer spaces.
  // The mask tells which case applies.
  v.docu_01 = masked_document ? Marn_Generic::OnlyDigits(db::Value(txtDocu_01.ClipText()))
                              : vb::Trim(txtDocu_01.Text());
  v.docu_02 = vb::Trim(txtDocu_02.Text());
  v.docu_03 = vb::Trim(txtDocu_03.Text());
  v.docu_04 = vb::Trim(txtDocu_04.Text());
  v.adrr = vb::Trim(txtEndereco.Text());
  v.numb = vb::Trim(txtNumero.Text());
  v.comp = vb::Trim(txtComplemento.Text());
  // Unlike the document, postal code and phones are stored with their punctuation, for example
  // 13010-000. VoqLoad reduces them to digits again before masking.
  v.zip = vb::Trim(masked_text(txtCEP));
  v.neib = vb::Trim(txtBairro.Text());
  v.city = vb::Trim(txtCidade.Text());
  v.stat = cboUF.ListIndex() > 0 ? vb::Trim(vb::Left(cboUF.Text(), 2)) : std::string();
  v.coun = txtPais.Text();
  v.phon = masked_text(txtTelefone_1);
  v.celu = vb::Trim(masked_text(txtCelular));
  v.status = ui::selected_key(cboSituacao);
  v.memo = vb::Trim(txtMemo.Text());
  v.birth = dtpNascimento.Value();
  v.email = vb::Trim(txtEmail.Text());
  const CustomerSaveResult result = save_quick_customer(current_key_, v);
  if (result.outcome != CustomerSaveOutcome::Saved) return false;
  // Reading the record back shows what was stored and sets current_key_, so saving a new customer
  // twice makes the second save a change.
  VoqLoad(result.key);
  return true;
}

void frmCustomer_Sellpoint::cmdSalvar_Click() {
  // A new customer needs the insert right, a change the edit right.
  if (!has_right(current_key_.empty() ? kInsertRight : kEditRight)) return;
  if (!Validate_Customer()) return;
  if (Save_Customer())
    ui::MsgBox("O cliente foi salvo com sucesso.", ui::vbInformation, kTitle);
  else
    ui::MsgBox("Falha ao salvar! O cliente NÃO foi salvo.", ui::vbExclamation, kTitle);
}

void frmCustomer_Sellpoint::cmdFechar_Click() {
  // Clearing the key before hiding makes Choose return an empty text, which is how closing differs
  // from selecting.
  current_key_.clear();
  Hide();
}

void frmCustomer_Sellpoint::cmdCadastro_Click() {
  if (current_key_.empty()) {
    const int answer = Voq_Proc::ShowTaskDialog(
        nullptr, "Salvar Cliente",
        "O cliente atual não está salvo, deseja salvar antes de abrir o cadastro completo?", "",
        kTitle, "", Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning, 0);
    // Only Yes together with the insert right leads to a save, and a failed check or save stops
    // here. Otherwise the full card opens without a customer loaded.
    if (answer == Voq_Proc::kTaskYes && has_right(kInsertRight)) {
      if (!Validate_Customer()) return;
      if (!Save_Customer()) {
        Voq_Proc::ShowTaskDialog(nullptr, "Falha ao Salvar!", "O cliente NÃO foi salvo.", "",
                                 kTitle, "", Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError, 0);
        return;
      }
    }
  }
  // The key is held across Unload and put back, so that Choose can still return it after the full
  // card closes.
  const std::string key = current_key_;
  Unload();
  current_key_ = key;
  frmCustomer card;
  card.Load();
  // The full card is modal and local to this call; with an empty key it opens without loading
  // anyone.
  if (!key.empty()) card.VoqLoad(key);
  card.ShowModal();
  card.Unload();
}

}  // namespace registers
