/*
 * Shows one customer vehicle in a modal dialog and saves it through the vehicle store together
 * with the key of the customer it belongs to. `edit_customer_vehicle` drives the cycle: it loads a
 * fresh form, hands over the customer, optionally loads a stored vehicle, and reads the result
 * once the dialog is hidden. `id_` decides how the handlers behave: at 0 the plate is typed
 * freely, while a stored vehicle has its plate box locked and gets a new plate through prompts.
 * `loading_` is raised while code sets the 0 KM box, so that its click handler does not take that
 * for a user's click.
 */
#include "services/screens/setup/frmCustomer_Veiculo.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "services/setup/customer_vehicle_store.h"

namespace services {

namespace {

db::Connection& conn() { return Session().Connection(); }

void exclaim(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// The inverse of `set_year`: a picker without a value gives no year, and of a date only the year
// is kept.
std::optional<int> year_of(const ui::DatePicker& d) {
  const std::optional<vb::DateTime> v = d.Value();
  return v ? std::optional<int>(v->year()) : std::nullopt;
}

// January 1 is only a filler, as the picker shows and `year_of` reads nothing but the year: 2015
// becomes 2015-01-01 and comes back as 2015. No year leaves the picker without a value.
void set_year(ui::DatePicker& d, const std::optional<int>& y) {
  if (y)
    d.SetValue(vb::DateTime::from_parts(*y, 1, 1));
  else
    d.SetValue(std::nullopt);
}

}  // namespace

frmCustomer_Veiculo::frmCustomer_Veiculo() : ui::Form("frmCustomer_Veiculo") {
  SetCaption("Veículo de Terceiro");
  txtPlaca.SetMaxLength(7);
  txtRenavan.SetMaxLength(20);
  txtChassi.SetMaxLength(60);
  txtModelo.SetMaxLength(60);
  txtCor.SetMaxLength(30);
  txtTacografo.SetMaxLength(20);
  for (ui::TextBox* t : {&txtTacografo_Marca, &txtTacografo_Modelo, &txtK, &txtPneu})
    t->SetMaxLength(60);
  // The check box lets a picker hold no value, which is how an unknown year is shown and saved.
  for (ui::DatePicker* d : {&dtpAno_Modelo, &dtpAno_Fabricacao}) {
    d->SetCheckBox(true);
    d->SetFormat(ui::dtpCustom);
    d->SetCustomFormat("yyyy");
  }
  ui::Placement(fraTacografo)
      .row()
      .field("Número:", txtTacografo)
      .field("Marca:", txtTacografo_Marca)
      .row()
      .field("Modelo:", txtTacografo_Modelo)
      .field("K:", txtK);
  ui::Placement(*this)
      .row()
      .field("Placa:", txtPlaca)
      .field(chkZero_KM)
      .field(cmdAlterar)
      .row()
      .field("Renavan:", txtRenavan)
      .field("Chassi:", txtChassi)
      .row()
      .field("Marca:", cboMarca)
      .field("Modelo:", txtModelo)
      .row()
      .field("Combustível:", cboCombustivel)
      .field("Cor:", txtCor)
      .row()
      .field("Ano Modelo:", dtpAno_Modelo)
      .field("Ano Fabricação:", dtpAno_Fabricacao)
      .field("Pneu:", txtPneu)
      .done()
      .wide(fraTacografo)
      .buttons({cmdSave, cmdClose});
  chkZero_KM.Click = [this] { chkZero_KM_Click(); };
  txtPlaca.LostFocus = [this] { txtPlaca_LostFocus(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
}

// Brings the form to its empty state. It has to run before a vehicle is loaded, because it clears
// both years and refills both lists, which would wipe the loaded values.
void frmCustomer_Veiculo::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpAno_Modelo.SetValue(std::nullopt);
  dtpAno_Fabricacao.SetValue(std::nullopt);
  cboCombustivel.Clear();
  for (const char* fuel :
       {"", "Etanol", "Gasolina", "Gasolina/Etanol", "Diesel", "GNV", "Elétrico"})
    cboCombustivel.AddItem(fuel);
  // The first fuel is blank, so fuel may stay unspecified. The brand list below starts with
  // nothing selected instead, and `cmdSave_Click` refuses to save until a brand is chosen.
  cboCombustivel.SetListIndex(0);
  cboMarca.Clear();
  for (const auto& [name, id] : setup::truck_brands(conn()))
    ui::add_keyed(cboMarca, name, std::to_string(id));
  cboMarca.SetListIndex(-1);
  // Correcting a plate needs a stored vehicle, so the button stays hidden until `load` shows one
  // that has a plate.
  cmdAlterar.SetVisible(false);
}

// Takes the id as text and ignores whatever is not purely digits after trimming: " 12 " loads
// vehicle 12, while "", "-3" and "12a" leave the form as it is.
void frmCustomer_Veiculo::VoqLoad(const std::string& id) {
  const std::string digits = vb::Trim(id);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return;
  load(std::stol(digits));
}

void frmCustomer_Veiculo::load(long id) {
  const std::optional<setup::Vehicle> v = setup::vehicle_by_id(conn(), id);
  // An id that is not found returns before anything changes, so a new vehicle stays new with `id_`
  // at 0.
  if (!v) return;
  // Ticking the box below can run `chkZero_KM_Click`, which for a stored vehicle may prompt for a
  // plate. The flag makes that handler return at once.
  loading_ = true;
  id_ = id;
  txtPlaca.SetText(v->placa);
  txtPlaca.SetEnabled(false);
  // A vehicle without a plate carries the `kZeroKm` marker in the plate field. The 0 KM box and
  // the correction button are therefore never both visible after a load: the first gives a plate,
  // the second replaces one.
  const bool zero_km = vb::UCase(v->placa) == setup::kZeroKm;
  chkZero_KM.SetVisible(zero_km);
  chkZero_KM.SetValue(zero_km ? ui::vbChecked : ui::vbUnchecked);
  cmdAlterar.SetVisible(!zero_km);
  txtRenavan.SetText(v->renavan);
  txtChassi.SetText(v->chassi);
  txtModelo.SetText(v->modelo);
  txtTacografo.SetText(v->tacografo);
  txtCor.SetText(v->cor);
  txtTacografo_Marca.SetText(v->tacografo_marca);
  txtTacografo_Modelo.SetText(v->tacografo_modelo);
  txtK.SetText(v->tacografo_k);
  txtPneu.SetText(v->pneu);
  cboCombustivel.SetText(v->combustivel);
  // The brand is selected by its key, the same text form of the id that `Form_Load` stored with
  // each entry.
  cboMarca.SetListIndex(ui::find_key(cboMarca, std::to_string(v->brand)));
  set_year(dtpAno_Modelo, v->ano_modelo);
  set_year(dtpAno_Fabricacao, v->ano_fabricacao);
  loading_ = false;
}

void frmCustomer_Veiculo::chkZero_KM_Click() {
  if (loading_) return;
  const bool ticked = chkZero_KM.Value() == ui::vbChecked;
  // On a new vehicle the tick only switches the plate box between the locked marker and an empty
  // field open for typing.
  if (id_ == 0) {
    txtPlaca.SetText(ticked ? setup::kZeroKm : "");
    txtPlaca.SetEnabled(!ticked);
    return;
  }
  if (ticked) return;
  // A stored vehicle without plate gets its plate.
  const auto tick_again = [this] {
    // The box was already unticked by the click, so each refusal puts the tick back, with
    // `loading_` raised to keep this handler from acting on it.
    loading_ = true;
    chkZero_KM.SetValue(ui::vbChecked);
    loading_ = false;
  };
  const std::string plate =
      vb::Trim(ui::InputBox("Informe a placa no formato AAA1111:", "Especificar Placa"));
  if (plate.empty()) return tick_again();
  if (vb::Len(plate) != 7) {
    exclaim("Placa inválida.");
    return tick_again();
  }
  // A result of 0 means no vehicle has the plate; any other value is the id of the one that does.
  if (setup::vehicle_with_plate(conn(), plate) != 0) {
    exclaim("Essa placa já foi utilizada em outro veículo.");
    return tick_again();
  }
  // The plate is only placed in the box here and reaches the store with `cmdSave_Click`. With the
  // tick gone, saving checks it like any other plate.
  txtPlaca.SetText(plate);
  chkZero_KM.SetVisible(false);
}

// Looks up a complete plate on a new vehicle only. When a vehicle already has it, `load` sets
// `id_`, so the later save updates that vehicle and links it to this customer. Partial plates and
// the 0 KM marker are not looked up.
void frmCustomer_Veiculo::txtPlaca_LostFocus() {
  if (id_ != 0) return;
  const std::string plate = vb::Trim(txtPlaca.Text());
  if (vb::Len(plate) != 7 || vb::UCase(plate) == setup::kZeroKm) return;
  if (const long found = setup::vehicle_with_plate(conn(), plate); found != 0) load(found);
}

// Replaces the plate of the stored vehicle at once, without waiting for `cmdSave_Click`. After
// success the vehicle is read again, so every field shows its stored value.
void frmCustomer_Veiculo::cmdAlterar_Click() {
  const std::string plate =
      vb::Trim(ui::InputBox("Informe a nova placa no formato AAA1111:", "Alterar Placa"));
  if (plate.empty()) return exclaim("A placa é de preenchimento obrigatório.");
  if (vb::Len(plate) != 7) return exclaim("Placa inválida.");
  if (ui::MsgBox(
          "Confirma alteração da placa de " + vb::Trim(txtPlaca.Text()) + " para " + plate + "?",
          ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  const setup::SaveOutcome out = setup::correct_plate(conn(), id_, plate);
  if (!out.saved) return exclaim(out.message);
  load(id_);
}

void frmCustomer_Veiculo::cmdSave_Click() {
  const std::string plate = vb::Trim(txtPlaca.Text());
  if (chkZero_KM.Value() != ui::vbChecked) {
    if (plate.empty()) return exclaim("A placa é de preenchimento obrigatório.");
    if (vb::Len(plate) != 7) return exclaim("Placa inválida.");
  }
  const std::string brand = ui::selected_key(cboMarca);
  if (brand.empty()) return exclaim("A marca é de preenchimento obrigatório.");
  if (vb::Trim(txtModelo.Text()).empty())
    return exclaim("O modelo é de preenchimento obrigatório.");
  setup::Vehicle v;
  v.id = id_;
  // The marker is filled in only when the box is ticked and the plate is blank; otherwise the text
  // goes as it stands, which for a loaded 0 KM vehicle is already the marker.
  v.placa = chkZero_KM.Value() == ui::vbChecked && plate.empty() ? setup::kZeroKm : plate;
  v.renavan = txtRenavan.Text();
  v.chassi = txtChassi.Text();
  v.brand = std::stol(brand);
  v.modelo = txtModelo.Text();
  v.tacografo = txtTacografo.Text();
  v.combustivel = cboCombustivel.Text();
  v.cor = txtCor.Text();
  v.ano_modelo = year_of(dtpAno_Modelo);
  v.ano_fabricacao = year_of(dtpAno_Fabricacao);
  v.tacografo_marca = txtTacografo_Marca.Text();
  v.tacografo_modelo = txtTacografo_Modelo.Text();
  v.tacografo_k = txtK.Text();
  v.pneu = txtPneu.Text();
  const setup::SaveOutcome out = setup::save_vehicle(conn(), v, customer_);
  if (!out.saved) return exclaim(out.message);
  // A refused save returned above with the dialog still open. On success the form is hidden rather
  // than unloaded, so that `edit_customer_vehicle` can still read `Success()`.
  id_ = out.id;
  success_ = true;
  Hide();
}

void frmCustomer_Veiculo::cmdClose_Click() {
  success_ = false;
  Hide();
}

bool edit_customer_vehicle(const std::string& customer_key, const std::string& id) {
  // Unloading first discards any earlier instance, so no `id_`, customer or result is carried over
  // from a previous use.
  Forms().unload<frmCustomer_Veiculo>();
  frmCustomer_Veiculo& f = Forms().get<frmCustomer_Veiculo>();
  f.Load();
  f.SetCust_Pkey(customer_key);
  if (!id.empty()) f.VoqLoad(id);
  f.ShowModal();
  // The form is looked up again because it may no longer exist after the modal call; then nothing
  // counts as saved. `Success()` must be read before the unload below.
  frmCustomer_Veiculo* shown = Forms().find<frmCustomer_Veiculo>();
  const bool saved = shown != nullptr && shown->Success();
  Forms().unload<frmCustomer_Veiculo>();
  return saved;
}

}  // namespace services
