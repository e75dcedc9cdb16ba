/*
 * Edits one additional charge of a carrier through a single record that is loaded into the boxes
 * and rebuilt from them on saving. VoqLoad must come before Salvar when an existing charge is
 * edited, since it supplies tax_key_ as well as the values. Closing without Salvar writes nothing.
 */
#include "registers/screens/carrier/frmCarrier_Tax.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/placement.h"

namespace registers {

namespace {
vb::Currency amount(const ui::NumericEdit& box) { return vb::Currency::from_double(box.Value()); }
}  // namespace

frmCarrier_Tax::frmCarrier_Tax() : ui::Form("frmCarrier_Tax") {
  SetCaption("Taxas e Custos Adicionais");
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement form(*this);
  form.wide(fraTax).buttons({cmdSalvar, cmdFechar});
  ui::Placement tax(fraTax);
  // The rows read as sentences: 100 in the first box and 5 in the second mean an amount of 5 for
  // each 100 kg.
  tax.field("Nome da Taxa", txtName)
      .row()
      .field("Cobrar a cada [KG]", txtPeso_Base)
      .field("o Valor de", txtValor_Cobrado)
      .row()
      .field("Aplicar percentual de", txtPerc_Total_Nota)
      .field("com o Valor Mínimo de", txtValor_Minimo);
}

void frmCarrier_Tax::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmCarrier_Tax::VoqLoad(const std::string& carrier_key, const std::string& tax_key) {
  carr_pkey_ = carrier_key;
  tax_key_ = tax_key;
  std::optional<CarrierTax> tax = store_.load_tax(tax_key);
  // With no such charge the boxes stay as they were, but both keys are already set for the save.
  if (!tax) return;
  txtName.SetText(tax->name);
  txtValor_Cobrado.SetValue(tax->valor_base_peso.to_double());
  txtPeso_Base.SetValue(tax->peso_base.to_double());
  txtValor_Minimo.SetValue(tax->valor_minimo.to_double());
  txtPerc_Total_Nota.SetValue(tax->percentual_total_nota.to_double());
}

void frmCarrier_Tax::cmdSalvar_Click() {
  CarrierTax tax;
  tax.name = txtName.Text();
  tax.valor_base_peso = amount(txtValor_Cobrado);
  tax.peso_base = amount(txtPeso_Base);
  tax.valor_minimo = amount(txtValor_Minimo);
  tax.percentual_total_nota = amount(txtPerc_Total_Nota);
  try {
    // The busy pointer lives only inside the try block, so it has ended before the failure is
    // reported.
    ui::BusyPointer busy;
    store_.save_tax(carr_pkey_, tax_key_, tax);
  } catch (...) {
    Marn_Generic::ReportFailedWork("frmCarrier_Tax.cmdSalvar_Click()");
    return;
  }
  Unload();
}

void frmCarrier_Tax::cmdFechar_Click() { Unload(); }

}  // namespace registers
