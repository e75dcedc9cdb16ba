/*
 * Edits one region of a carrier and its weight bands in memory, then hands everything to store_ in
 * a single save. VoqLoad fills the boxes and bands, Add and Remove change lvwBand and bands_ side
 * by side, and Salvar builds a CarrierRegion from the boxes and bands_. The list carries only
 * formatted text; the saved amounts come from bands_, so both must keep the same length and order.
 */
#include "registers/screens/carrier/frmCarrier_Region.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/db/value.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace registers {

namespace {

// "Standard" shows two decimals, so a band value of 0.1234 reads 0.12 in the list while bands_
// still holds 0.1234.
std::string standard(const vb::Currency& value) { return vb::Format(db::Value(value), "Standard"); }
vb::Currency amount(const ui::NumericEdit& box) { return vb::Currency::from_double(box.Value()); }

}  // namespace

frmCarrier_Region::frmCarrier_Region() : ui::Form("frmCarrier_Region") {
  SetCaption("Região de Destino");
  for (const char* c :
       {"ESPAÇO MORTO PARA ALINHAMENTO DIREITA", "Peso Inicial", "Peso Final", "Valor"}) {
    lvwBand.AddColumn(-1, {}, c, 1440, ui::lvwColumnRight);
  }
  // A Windows list view keeps its first column left-aligned, so that column stays empty with no
  // width and the amounts go into subitems 1 to 3.
  lvwBand.Column(1).SetWidth(0);
  lvwBand.SetFullRowSelect(true);
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement form(*this);
  form.wide(fraRegion).buttons({cmdSalvar, cmdFechar});
  ui::Placement region(fraRegion);
  region.field("Nome da Região", txtName)
      .row()
      .field("Valor Peso Excedente", txtValor_Excedente)
      .field("Valor Mínimo", txtValor_Minimo)
      .row()
      .field("% ADV", txtPerc_ADV)
      .field("Valor Fixo", txtValorFixo)
      .done()
      .wide(lblBands)
      .row()
      .field("Peso Inicial", txtPeso_Inicial)
      .field("Peso Final", txtPeso_Final)
      .field("Valor", txtValor)
      .done()
      .buttons({cmdAdd, cmdRemove})
      .wide(lvwBand);
}

void frmCarrier_Region::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmCarrier_Region::add_band(const CarrierBand& band) {
  ui::ListItem& item = lvwBand.AddItem(-1, {}, "");
  item.SetSubItems(1, standard(band.peso_inicial));
  item.SetSubItems(2, standard(band.peso_final));
  item.SetSubItems(3, standard(band.valor));
  bands_.push_back(band);
}

// Bands are added to those already listed, so this expects a freshly built dialog. The keys are
// kept even when no region is found, because the save needs them.
void frmCarrier_Region::VoqLoad(const std::string& carrier_key, const std::string& region_key) {
  carr_pkey_ = carrier_key;
  region_key_ = region_key;
  std::optional<CarrierRegion> region = store_.load_region(region_key);
  if (!region) return;
  txtName.SetText(region->name);
  txtValor_Excedente.SetValue(region->valor_peso_excedente.to_double());
  txtValor_Minimo.SetValue(region->valor_minimo.to_double());
  txtPerc_ADV.SetValue(region->percentual_adv.to_double());
  txtValorFixo.SetValue(region->valor_fixo.to_double());
  for (const CarrierBand& b : region->bands) add_band(b);
}

void frmCarrier_Region::cmdAdd_Click() {
  add_band({amount(txtPeso_Inicial), amount(txtPeso_Final), amount(txtValor)});
  txtPeso_Inicial.SetValue(0);
  txtPeso_Final.SetValue(0);
  txtValor.SetValue(0);
  Voq_Proc::SafeSetFocus(&txtPeso_Inicial);
}

void frmCarrier_Region::cmdRemove_Click() {
  ui::ListItem* item = lvwBand.SelectedItem();
  if (!item) return;
  const int index = item->Index();
  bands_.erase(bands_.begin() + (index - 1));
  lvwBand.RemoveItem(index);
}

void frmCarrier_Region::cmdSalvar_Click() {
  CarrierRegion region;
  region.name = txtName.Text();
  region.valor_peso_excedente = amount(txtValor_Excedente);
  region.valor_minimo = amount(txtValor_Minimo);
  region.percentual_adv = amount(txtPerc_ADV);
  region.valor_fixo = amount(txtValorFixo);
  region.bands = bands_;
  try {
    ui::BusyPointer busy;
    // The key returned by the save stays readable through region_key() after the dialog closes; if
    // the save throws, the old key remains.
    region_key_ = store_.save_region(carr_pkey_, region_key_, region);
  } catch (...) {
    // Nothing of the region was written; the user is told so and keeps what was typed.
    Marn_Generic::ReportFailedWork("frmCarrier_Region.cmdSalvar_Click()");
    return;
  }
  Unload();
}

void frmCarrier_Region::cmdFechar_Click() { Unload(); }

}  // namespace registers
