/*
 * Keeps a customer's delivery places in step between a grid, a set of entry fields and the store.
 * The caller gives the customer key first, then VoqLoad reads that customer's places into the
 * grid. Two values link the handlers: the branch's country, which decides the postcode mask, the
 * state list and whether the district is required, and the id of the place being changed, where 0
 * means the next save inserts. A save or removal checks the input or asks the user, then checks
 * the right, writes, and reloads the grid from the store.
 */
#include "registers/screens/customer/frmCustomer_Enderecos.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "forms/screens/search/Cls_Search_City.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_address_store.h"
#include "registers/customer/customer_card_store.h"
#include "registers/customer/customer_check_store.h"
#include "security/rights/Cls_Security.h"

namespace registers {

namespace {

// The low byte is red and the high one blue: 0xC0 = 192 is the blue part.
constexpr ui::Color kRequiredColor = 0xC0FFFF;  // RGB 255, 255, 192
// The high bit marks a Windows system colour index, here 5, so the field follows the user's colour
// scheme.
constexpr ui::Color kWindowBackground = 0x80000005;
// Position of the hidden id cell. VoqLoad adds six texts (0 to 5) and then the id, so a new column
// before it must move this number too, or selected_id would read another cell.
constexpr int kIdColumn = 6;

}  // namespace

frmCustomer_Enderecos::frmCustomer_Enderecos() : ui::Form("frmCustomer_Enderecos") {
  SetCaption("Endereços e Locais Adicionais");
  // The yellow fields match the ones cmdAdicionar_Click insists on. The district starts yellow and
  // loses the colour in Form_Load when the branch is outside Brazil, where it becomes optional.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &txtNome_Endereco, &txtEntrega_Endereco, &txtEntrega_Numero, &txtEntrega_Bairro,
           &txtEntrega_Cidade, &cboEntrega_UF, &txtEntrega_Pais})
    c->SetBackColor(kRequiredColor);
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  cmdSearch_City.Click = [this] { cmdSearch_City_Click(); };
  cboEntrega_UF.Click = [this] { cboEntrega_UF_Click(); };

  ui::Placement form(*this);
  form.field("Nome do Local / Identificação do Endereço:", txtNome_Endereco)
      .field("CNPJ / CPF / DOC EX do Local:", txtEntrega_Documento)
      .row()
      .field("Endereço:", txtEntrega_Endereco)
      .field("Nº:", txtEntrega_Numero)
      .row()
      .field("Complemento:", txtEntrega_Complemento)
      .field("Bairro:", txtEntrega_Bairro)
      .row()
      .field("CEP:", txtEntrega_CEP)
      .field("Cidade:", txtEntrega_Cidade)
      .field(cmdSearch_City)
      .row()
      .field("UF:", cboEntrega_UF)
      .field("País:", txtEntrega_Pais)
      .done()
      .buttons({cmdAdicionar, cmdAlterar, cmdRemover})
      .wide(rptEndereco)
      .buttons({cmdSair});
}

// Sets up the fields that depend on the branch's country. A failed read is reported and the form
// still opens.
void frmCustomer_Enderecos::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboEntrega_UF.Clear();
  try {
    db::Connection& conn = Session().Connection();
    branch_country_ = customer_branch_country(conn, Session().BranchCode);
    if (branch_country_ != "BRASIL") {
      txtEntrega_Pais.SetText(branch_country_);
      txtEntrega_Bairro.SetBackColor(kWindowBackground);
      // No mask, so that foreign postcodes of any shape can be typed; cmdAdicionar_Click looks at
      // the empty mask to know how to read the field.
      txtEntrega_CEP.SetMask("");
      for (const std::string& alias : foreign_state_aliases(conn)) cboEntrega_UF.AddItem(alias);
      // cboEntrega_UF_Click tests for this entry to let the user type another country.
      cboEntrega_UF.AddItem("EX");
    } else {
      txtEntrega_CEP.SetMask("#####-###");
      for (const std::string& s : customer_card::brazilian_states()) cboEntrega_UF.AddItem(s);
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Enderecos.Form_Load()");
  }
  // No state is preselected, so cmdAdicionar_Click refuses to save until the user has chosen one.
  cboEntrega_UF.SetListIndex(-1);
}

// Reads the places into a local list before it touches the grid, so that a failed read leaves the
// rows already shown. It also serves as the refresh after a save or removal.
void frmCustomer_Enderecos::VoqLoad() {
  Load();
  std::vector<DeliveryPlace> places;
  try {
    places = customer_delivery_places(Session().Connection(), cust_pkey_);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Enderecos.VoqLoad()");
    return;
  }
  // Columns go as well as rows, because the loop below adds all seven again on each call.
  rptEndereco.Records().DeleteAll();
  rptEndereco.Columns().DeleteAll();
  const struct {
    const char* caption;
    int width;
  } columns[] = {{"Nome do Local", 20}, {"CNPJ/CPF/DOC EX", 14}, {"Endereço", 28},
                 {"Numero", 9},         {"Cidade", 20},          {"UF", 9},
                 {"clend_id", 0}};
  int i = 0;
  for (const auto& c : columns) {
    ui::ReportColumn& column = rptEndereco.Columns().Add(i, c.caption, c.width);
    // Width 0 marks a column to hide: only clend_id, whose cell still carries the id for
    // selected_id.
    column.SetVisible(c.width > 0);
    if (i == 5) {
      column.SetAlignment(ui::vbRightJustify);
      column.SetHeaderAlignment(ui::vbRightJustify);
    }
    ++i;
  }
  for (const DeliveryPlace& p : places) {
    ui::ReportRecord& record = rptEndereco.Records().Add();
    // The cells must follow the order of the columns above, since they are matched by position
    // alone.
    for (const std::string& text : {p.name, p.document, p.street, p.number, p.city, p.state})
      record.AddItem(text);
    record.AddItem(std::to_string(p.id));
  }
  rptEndereco.Populate();
}

// For a Brazilian state or a foreign branch's alias the country is the branch's own and is locked;
// for "EX" it is emptied and unlocked, and the user must type it before saving. If the read fails,
// the country read earlier is used.
void frmCustomer_Enderecos::cboEntrega_UF_Click() {
  if (vb::Left(cboEntrega_UF.Text(), 2) != "EX") {
    try {
      branch_country_ = customer_branch_country(Session().Connection(), Session().BranchCode);
    } catch (const std::exception&) {
      Marn_Generic::HandleError(true, false, "frmCustomer_Enderecos.cboEntrega_UF_Click()");
    }
    txtEntrega_Pais.SetText(branch_country_);
    txtEntrega_Pais.SetLocked(true);
  } else {
    txtEntrega_Pais.SetText("");
    txtEntrega_Pais.SetLocked(false);
  }
}

void frmCustomer_Enderecos::cmdSearch_City_Click() {
  Cls_Search_City search;
  // Only the two-letter state goes to the search; with no state chosen this is an empty text.
  search.WHERE_UF = vb::Left(cboEntrega_UF.Text(), 2);
  if (search.ShowSearch()) txtEntrega_Cidade.SetText(search.CityName());
}

// Asks for the right afresh at each call, under the name of the customer card and not of this
// form. It shows the refusal itself, so callers just return.
bool frmCustomer_Enderecos::may_write() {
  const security::FormRights r = Cls_Security().rights_on_form("frmCustomer", Session().UserKey);
  if (r.Edicao) return true;
  ui::MsgBox(
      "Acesso Negado.\r\nVocê não tem Privilégios para Executar esta Operação!\r\n\r\n"
      "Solicite ao administrador do sistema a liberação necessária para essa função.",
      ui::vbExclamation, "Acesso Negado!");
  return false;
}

void frmCustomer_Enderecos::clear_fields() {
  for (ui::TextBox* t :
       {&txtNome_Endereco, &txtEntrega_Documento, &txtEntrega_Endereco, &txtEntrega_Numero,
        &txtEntrega_Complemento, &txtEntrega_Bairro, &txtEntrega_Cidade, &txtEntrega_Pais})
    t->SetText("");
  // The postcode is a masked edit and not a text box, so it cannot join the loop above.
  txtEntrega_CEP.SetText("");
  cboEntrega_UF.SetListIndex(-1);
  // A foreign branch gets its country back as in Form_Load; in a Brazilian one the field stays
  // empty until a state is clicked.
  if (branch_country_ != "BRASIL") txtEntrega_Pais.SetText(branch_country_);
  editing_id_ = 0;
}

// Checks the input first, then the right, and writes last; each refusal returns with the typed
// text still in the fields.
void frmCustomer_Enderecos::cmdAdicionar_Click() {
  const auto t = [](const ui::TextBox& box) { return vb::Trim(box.Text()); };
  // Under a mask, Text can hold the mask's own characters, such as the hyphen, with nothing typed.
  // ClipText tells whether there is real input; if not, an empty postcode is stored. Without a
  // mask, Text is taken as it is.
  const std::string zip =
      txtEntrega_CEP.Mask().empty() || !vb::Trim(txtEntrega_CEP.ClipText()).empty()
          ? vb::Trim(txtEntrega_CEP.Text())
          : std::string();
  if (t(txtNome_Endereco).empty() || t(txtEntrega_Endereco).empty() ||
      t(txtEntrega_Numero).empty() || t(txtEntrega_Cidade).empty() ||
      (branch_country_ == "BRASIL" && t(txtEntrega_Bairro).empty()) ||
      cboEntrega_UF.ListIndex() < 0 || t(txtEntrega_Pais).empty()) {
    ui::MsgBox("Os campos destacados em amarelo são de preenchimento obrigatório.",
               ui::vbExclamation, kTitle);
    return;
  }
  // The length picks the check: "12.345.678/0001-95" gives 14 digits and is tested as a CNPJ, 11
  // digits are tested as a CPF, and other lengths, an empty field included, are not tested. The
  // digits alone are what is stored.
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(txtEntrega_Documento.Text()));
  if (digits.size() == 14 && !Marn_Generic::IsValidCNPJ(db::Value(digits))) {
    ui::MsgBox("Local de Entrega: O CNPJ informado é inválido.", ui::vbExclamation, kTitle);
    return;
  }
  if (digits.size() == 11 && !Marn_Generic::IsValidCPF(db::Value(digits))) {
    ui::MsgBox("Local de Entrega: O CPF informado é inválido.", ui::vbExclamation, kTitle);
    return;
  }
  if (!may_write()) return;
  DeliveryPlace place;
  place.id = editing_id_;
  place.name = t(txtNome_Endereco);
  place.street = t(txtEntrega_Endereco);
  place.number = t(txtEntrega_Numero);
  place.complement = t(txtEntrega_Complemento);
  place.zip = zip;
  place.district = t(txtEntrega_Bairro);
  place.city = t(txtEntrega_Cidade);
  // The state is kept as the first two characters of the list entry; cmdAlterar_Click finds the
  // entry again from them.
  place.state = vb::Left(cboEntrega_UF.Text(), 2);
  place.country = t(txtEntrega_Pais);
  place.document = digits;
  // A failed write returns before clear_fields, so the typed text and editing_id_ remain for
  // another try.
  try {
    // A place taken back by "Alterar" is rewritten under its own id; one removed meanwhile
    // is stored again as a new place.
    if (place.id == 0 || !update_delivery_place(place)) add_delivery_place(cust_pkey_, place);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Enderecos.cmdAdicionar_Click()");
    return;
  }
  clear_fields();
  VoqLoad();
}

// Gives the id of the first selected row, or 0 when there is no selection, no record behind the
// row or no id in it. Callers take 0 as "nothing to do". The cell holds the number VoqLoad wrote
// as text, which std::stol turns back.
long frmCustomer_Enderecos::selected_id() {
  if (rptEndereco.SelectedRows().Count() == 0) return 0;
  const ui::ReportRecord* record = rptEndereco.SelectedRows().Row(0).Record();
  if (!record) return 0;
  const ui::ReportRecordItem* item = record->find_item(kIdColumn);
  if (!item) return 0;
  const std::string id = vb::Trim(item->Value().text_or_empty());
  return id.empty() ? 0 : std::stol(id);
}

void frmCustomer_Enderecos::cmdAlterar_Click() {
  const long id = selected_id();
  if (id == 0 || !may_write()) return;
  std::optional<DeliveryPlace> p;
  try {
    // Read from the store because the grid lacks the complement, postcode, district and country.
    p = read_delivery_place(Session().Connection(), id);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Enderecos.cmdAlterar_Click()");
    return;
  }
  // The place was removed meanwhile: the fields and editing_id_ stay as they were.
  if (!p) return;
  txtNome_Endereco.SetText(p->name);
  txtEntrega_Endereco.SetText(p->street);
  txtEntrega_Numero.SetText(p->number);
  txtEntrega_Complemento.SetText(p->complement);
  // A stored postcode that the mask rejects raises an error, for example letters under
  // "#####-###". The mask is then dropped and the text set again, so the value is not lost.
  try {
    txtEntrega_CEP.SetText(p->zip);
  } catch (const std::exception&) {
    txtEntrega_CEP.SetMask("");
    txtEntrega_CEP.SetText(p->zip);
  }
  txtEntrega_Bairro.SetText(p->district);
  txtEntrega_Cidade.SetText(p->city);
  // Cleared first, so that a stored state missing from the list leaves no choice instead of the
  // previous one.
  cboEntrega_UF.SetListIndex(-1);
  for (int i = 0; i < cboEntrega_UF.ListCount(); ++i) {
    // Three characters are cut and trimmed, so "SP" and an entry that goes on after "SP " both
    // give "SP", while a longer code does not match by its first two letters.
    if (vb::UCase(vb::Trim(vb::Left(cboEntrega_UF.List(i), 3))) == vb::UCase(p->state)) {
      cboEntrega_UF.SetListIndex(i);
      break;
    }
  }
  // Comes after the state is chosen, because cboEntrega_UF_Click writes the country too and must
  // not have the last word over the stored one.
  txtEntrega_Pais.SetText(p->country);
  txtEntrega_Documento.SetText(p->document);
  // The place stays stored until "Adicionar" rewrites it; closing the window loses nothing.
  editing_id_ = id;
}

void frmCustomer_Enderecos::cmdRemover_Click() {
  const long id = selected_id();
  if (id == 0) return;
  if (ui::MsgBox("Confirma exclusão desse endereço?", ui::vbYesNo + ui::vbQuestion, kTitle) !=
      ui::vbYes)
    return;
  if (!may_write()) return;
  try {
    remove_delivery_place(Session().Connection(), id);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Enderecos.cmdRemover_Click()");
    return;
  }
  // The fields may still show the place just deleted; with the id back at 0, the next save stores
  // them as a new place.
  if (editing_id_ == id) editing_id_ = 0;
  VoqLoad();
}

void frmCustomer_Enderecos::cmdSair_Click() { Unload(); }

}  // namespace registers
