// The customer card's modes and field locking, the closing prompt, the code mode, the walk
// through the customers by code and by name, the customer, city and country searches, and the
// vehicle buttons.
#include <string>

#include "core/data/ibge_cities.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_City.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/generic_search.h"
#include "platform/db/connection.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/numeric_edit.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_card_store.h"
#include "registers/customer/customer_form_store.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/customer/frmCustomer_form_state.h"
#include "shell/commands/command_catalog.h"

namespace registers {
namespace {

constexpr ui::Color kTypedCodeColor = ui::RGB(192, 255, 192);
constexpr ui::Color kButtonFaceColor = 0x8000000F;
constexpr ui::Color kPostalLookupOnlyColor = ui::RGB(191, 219, 255);

// The question asked before the card closes while a customer is edited or created.
constexpr const char* kClosingDetails =
    "Você está no meio de uma edição ou criação de cadastro. Se você fechar a tela antes de "
    "salvar, perderá todos os dados que foram incluidos ou modificados.";
constexpr const char* kEditingQuestion =
    "As alterações ainda não foram salvas. Confirma cancelamento? Clique em \"Mostrar "
    "Detalhes\" para mais informações.";
constexpr const char* kNewQuestion =
    "O novo cliente ainda não foi salvo. Confirma cancelamento? Clique em \"Mostrar Detalhes\" "
    "para mais informações.";

}  // namespace

// Sets the whole card for a mode. A number outside kModeNone to kModeNew is only stored, and no
// control changes.
void frmCustomer::SetFormMode(int mode) {
  if (mode < kModeNone || mode > kModeNew) {
    mode_ = mode;
    return;
  }
  // The general lock comes first because the steps below make exceptions to it: the code box, the
  // two code options and the contract buttons get their final state after it.
  Lock_Fields(mode == kModeNone || mode == kModeShown);

  if (mode == kModeShown || mode == kModeEditing) {
    // The code of an existing customer is not chosen again, so both options are cleared and
    // disabled, even though unlocking for editing has just enabled them.
    for (ui::OptionButton* o : {&optCodigo_Manual, &optCodigo_Sequencial}) {
      o->SetValue(false);
      o->SetEnabled(false);
    }
  } else if (mode == kModeNew) {
    for (ui::OptionButton* o : {&optCodigo_Manual, &optCodigo_Sequencial}) o->SetEnabled(true);
    // A new customer starts with the sequential code; its handler empties and disables the code
    // box until the manual option is clicked.
    select_quietly(optCodigo_Sequencial);
    optCodigo_Sequencial_Click();
  }
  if (mode == kModeNone || mode == kModeShown) {
    // While browsing, the code box stays open although the other text boxes are locked, because a
    // code typed there and Enter load a customer.
    txtCodigo.SetLocked(false);
    txtCodigo.SetEnabled(true);
  } else if (mode == kModeEditing) {
    // The box may hold a code typed for a search but never loaded. The Tag, from which the walk by
    // code also starts, replaces it before the box is locked.
    txtCodigo.SetText(txtCodigo.Tag());
    txtCodigo.SetLocked(true);
  }

  const bool browsing = mode == kModeNone || mode == kModeShown;
  cmdNovo.SetEnabled(browsing);
  cmdEditar.SetEnabled(mode == kModeShown);
  cmdExcluir.SetEnabled(mode == kModeShown);
  cmdSalvar.SetEnabled(!browsing);
  cmdDesfazer.SetEnabled(!browsing);
  // The search buttons work only while browsing, as loading another customer would overwrite an
  // unsaved edit.
  for (auto& b : cmdSearch_Codigo) b.SetEnabled(browsing);
  for (auto& b : cmdSearch_Descricao) b.SetEnabled(browsing);
  cmdSearch_Code.SetEnabled(browsing);
  const bool customer_known = mode == kModeShown || mode == kModeEditing;
  for (ui::CommandButton* b : {&cmdContatos, &cmdCRM, &cmdCRM_Perfil, &cmdMaisEnderecos,
                               &cmdLimiteCredito, &cmdCadastro_Fornecedor})
    b->SetEnabled(customer_known);
  // Contracts and vehicles need the key of a saved customer: only while one is edited.
  for (ui::CommandButton* b : {&cmdContrato_Adicionar, &cmdContrato_Remover, &cmdContrato_Detalhes,
                               &cmdVeiculo_Adicionar, &cmdVeiculo_Remover, &cmdVeiculo_Detalhar})
    b->SetEnabled(mode == kModeEditing);
  if (mode == kModeNew) tabCustomer.SetTab(0);

  // The mode is stored last, so code that runs during the switch still finds the previous one in
  // mode_.
  mode_ = mode;
}

// Locks or unlocks the card by control kind, then restores the exceptions. SetFormMode calls it
// first and refines the result, so a change here has to be checked against the lines that follow
// that call.
void frmCustomer::Lock_Fields(bool locked) {
  // These options choose which history is shown, so they stay usable on a locked card.
  const auto in_history = [this](const ui::Control* c) {
    return c == &optHistorico_NF_Venda || c == &optHistorico_PV || c == &optHistorico_Orc ||
           c == &optHistorico_Preco_Contrato || c == &optHistorico_Vales ||
           c == &optHistorico_Duplicatas || c == &optHistorico_Financeiro;
  };
  for (ui::Control* c : Controls()) {
    switch (c->kind()) {
      case ui::ControlKind::TextBox:
        // Text boxes, lists and numeric fields are locked rather than disabled. Options, check
        // boxes, dates and masked fields are disabled instead.
        static_cast<ui::TextBox*>(c)->SetLocked(locked);
        break;
      case ui::ControlKind::ComboBox:
        static_cast<ui::ComboBox*>(c)->SetLocked(locked);
        break;
      case ui::ControlKind::NumericEdit:
        static_cast<ui::NumericEdit*>(c)->SetReadOnly(locked);
        break;
      case ui::ControlKind::CodeDescription:
        static_cast<ui::CodeDescription*>(c)->SetLocked(locked);
        break;
      case ui::ControlKind::OptionButton:
        if (!in_history(c)) c->SetEnabled(!locked);
        break;
      case ui::ControlKind::CheckBox:
      case ui::ControlKind::DatePicker:
      case ui::ControlKind::MaskedEdit:
        c->SetEnabled(!locked);
        break;
      default:
        break;
    }
  }
  for (auto& b : cmdSearch_City) b.SetEnabled(!locked);
  // This is not the last word on these buttons: for a new customer they are enabled here, and
  // SetFormMode then disables them, since it allows them only in kModeEditing.
  for (ui::CommandButton* b : {&cmdContrato_Adicionar, &cmdContrato_Remover, &cmdContrato_Detalhes})
    b->SetEnabled(!locked);
  // The histories stay usable in every mode.
  chkMoty_Venda.SetEnabled(true);
  // The loop above locked this list with all the others, so it has to be released after the loop.
  cboTop.SetLocked(false);

  // With the setting at "1", street, district and state stay locked even while editing. This has
  // to follow the loop, which would otherwise unlock them again.
  if (setting("ERP_CAD_CLI_BUSCA_CEP_OBRG") == "1") {
    for (ui::TextBox* t : {&txtEndereco, &txtBairro, &txtEntrega_Endereco, &txtEntrega_Bairro,
                           &txtCobranca_Endereco, &txtCobranca_Bairro}) {
      t->SetLocked(true);
      t->SetBackColor(kPostalLookupOnlyColor);
    }
    for (ui::ComboBox* c : {&cboUF, &cboEntrega_UF, &cboCobranca_UF}) {
      c->SetLocked(true);
      c->SetBackColor(kPostalLookupOnlyColor);
    }
  }
}

void frmCustomer::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  // Outside editing and creation there is nothing to lose, so the question stays null and the card
  // closes without asking.
  const char* question = mode_ == kModeEditing ? kEditingQuestion
                         : mode_ == kModeNew   ? kNewQuestion
                                               : nullptr;
  if (!question) return;
  const std::string text = std::string("Atenção! ") + question + "\r\n\r\n" + kClosingDetails;
  // A value other than 0 in Cancel keeps the card open; only the answer No sets it.
  if (ui::MsgBox(text, ui::vbQuestion | ui::vbYesNo, kTitle) == ui::vbNo) Cancel = 1;
}

void frmCustomer::optCodigo_Manual_Click() {
  txtCodigo.SetEnabled(true);
  txtCodigo.SetLocked(false);
  txtCodigo.SetBackColor(kTypedCodeColor);
}

// The box is emptied as well as disabled, so a code typed under the manual option does not stay
// behind.
void frmCustomer::optCodigo_Sequencial_Click() {
  txtCodigo.SetEnabled(false);
  txtCodigo.SetBackColor(kButtonFaceColor);
  txtCodigo.SetText("");
}

std::string frmCustomer::Navigate_Customer(int direction, const std::string& column,
                                           const std::string& value) {
  // The column name is compared without regard to case, and any name other than "cust_desc" walks
  // by code.
  const auto by = vb::LCase(column) == "cust_desc" ? customer_card::NavigateBy::Name
                                                   : customer_card::NavigateBy::Code;
  return customer_card::navigate(direction, by, value);
}

namespace {

// Without a value to start from, first and next give the first customer, last and previous
// the last one.
int direction_from_nothing(int index) { return index == 0 || index == 3 ? 0 : 1; }

}  // namespace

void frmCustomer::cmdSearch_Codigo_Click(int index) {
  std::string key;
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    // The walk starts from the Tag, not from the visible text, so a half-typed code does not move
    // the starting point. With an empty Tag, index 3 becomes direction 0 and index 2 becomes
    // direction 1.
    const std::string value = txtCodigo.Tag();
    key = Navigate_Customer(value.empty() ? direction_from_nothing(index) : index, "cust_code",
                            value);
  }
  // An empty key means no customer was found that way, and the card stays as it is. The block
  // above has ended, so its busy pointer is gone before the load starts.
  if (!key.empty()) VoqLoad(key);
}

void frmCustomer::cmdSearch_Descricao_Click(int index) {
  std::string key;
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    // Unlike the walk by code, this one starts from the name now in the box, so a typed name can
    // serve as the starting point.
    const std::string value = vb::Trim(txtDescricao.Text());
    key = Navigate_Customer(value.empty() ? direction_from_nothing(index) : index, "cust_desc",
                            value);
  }
  if (!key.empty()) VoqLoad(key);
}

void frmCustomer::cmdSearch_Code_Click() {
  Cls_Search_Customer search;
  search.ShowSearch(false);
  const std::string key = vb::Trim(search.CustomerKey());
  if (!key.empty()) VoqLoad(key);
}

void frmCustomer::cmdSearch_City_Click(int index) {
  // Both arrays follow the order of the button index: 0 main address, 1 delivery, 2 billing. They
  // must stay in step, or a city would land in another address.
  ui::ComboBox* states[] = {&cboUF, &cboEntrega_UF, &cboCobranca_UF};
  ui::TextBox* cities[] = {&txtCidade, &txtEntrega_Cidade, &txtCobranca_Cidade};
  if (index < 0 || index > 2) return;
  Cls_Search_City search;
  // The search is given the two-letter code from the start of the entry; "EX - Foreign", for
  // instance, gives "EX". With no state chosen it is given an empty text.
  search.WHERE_UF = vb::Left(states[index]->Text(), 2);
  if (!search.ShowSearch()) return;
  cities[index]->SetText(search.CityName());
  // The city chosen brings its state.
  if (!search.CityUF_Sigla().empty()) select_state(*states[index], search.CityUF_Sigla());
}

void frmCustomer::city_left(int index) {
  ui::ComboBox* states[] = {&cboUF, &cboEntrega_UF, &cboCobranca_UF};
  ui::TextBox* cities[] = {&txtCidade, &txtEntrega_Cidade, &txtCobranca_Cidade};
  // The index is tested before the arrays are read, and a field the user cannot change is left
  // alone.
  if (index < 0 || index > 2 || cities[index]->Locked() || !cities[index]->Enabled()) return;
  const std::string state = vb::Trim(vb::Left(states[index]->Text(), 2));
  // Foreign cities are not looked up in the IBGE list, so their spelling stays as typed.
  if (state == "EX") return;
  // A city typed is written as the IBGE list spells it ("Sao Paulo" becomes "SÃO PAULO"), and
  // brings its state when none was chosen; one the list does not know is left for the save's
  // check to refuse.
  const std::optional<core::IbgeCity> city = core::ibge_city(cities[index]->Text(), state);
  if (!city) return;
  // Text that already matches is not written again, which spares the field a needless change.
  if (cities[index]->Text() != city->name) cities[index]->SetText(city->name);
  if (state.empty()) select_state(*states[index], city->uf);
}

void frmCustomer::cmdSearch_Country_Click(int index) {
  ui::TextBox* countries[] = {&txtPais, &txtEntrega_Pais, &txtCobranca_Pais};
  if (index < 0 || index > 2) return;
  forms::search::GenericSearch search;
  // The search and return fields are the same column, so the country's name comes back, ready for
  // the text box, and not a key.
  search.table = "country";
  search.search_field = "coun_desc";
  search.return_field = "coun_desc";
  const std::string chosen = forms::search::show(search);
  if (!chosen.empty()) countries[index]->SetText(chosen);
}

namespace {

// The vehicle key of the first selected row of the vehicle grid (its hidden sixth column);
// empty when no row is selected.
std::string selected_vehicle(ui::ReportControl& grid) {
  ui::ReportRow* row = grid.SelectedRows().Count() > 0 ? &grid.SelectedRows().Row(0) : nullptr;
  if (!row || !row->Record()) return {};
  ui::ReportRecord& record = *row->Record();
  // Load_Vehicles puts the vehicle key at index 5, so a record needs at least six items before it
  // can be read.
  if (record.ItemCount() < 6) return {};
  return vb::Trim(record.Item(5).Value().text_or_empty());
}

}  // namespace

void frmCustomer::cmdVeiculo_Adicionar_Click() {
  const CompanionHook* hook = customer_companion(CustomerCompanion::Vehicle);
  if (!hook) {
    ui::MsgBox(shell::not_available_text("Veículos"), ui::vbInformation, kTitle);
    return;
  }
  // The vehicle key is empty here, where the details button passes the selected one. The grid is
  // read again only when the hook returns true.
  if ((*hook)({CustomerCompanion::Vehicle, current_key_, "", false})) Load_Vehicles();
}

void frmCustomer::cmdVeiculo_Detalhar_Click() {
  const std::string vehicle = selected_vehicle(rptVeiculos);
  // Without a selected vehicle the click does nothing, and the notice about an unavailable window
  // does not appear either.
  if (vehicle.empty()) return;
  const CompanionHook* hook = customer_companion(CustomerCompanion::Vehicle);
  if (!hook) {
    ui::MsgBox(shell::not_available_text("Veículos"), ui::vbInformation, kTitle);
    return;
  }
  if ((*hook)({CustomerCompanion::Vehicle, current_key_, vehicle, false})) Load_Vehicles();
}

void frmCustomer::cmdVeiculo_Remover_Click() {
  const std::string vehicle = selected_vehicle(rptVeiculos);
  if (vehicle.empty()) return;
  // Any answer but Yes leaves the link in place.
  if (ui::MsgBox("Confirma a exclusão do veículo?", ui::vbQuestion | ui::vbYesNo, kTitle) !=
      ui::vbYes)
    return;
  // Only the link goes; the vehicle itself stays registered.
  unlink_customer_vehicle(static_cast<long>(std::stol(vehicle)), current_key_);
  Load_Vehicles();
}

}  // namespace registers
