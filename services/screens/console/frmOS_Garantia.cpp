/*
 * Edits a product's warranty details in a modal dialog and hands them back through a WarrantyData.
 * edit_warranty drives the form: it loads a new instance, fills the fields, waits for the user,
 * then copies the fields back only if success_ was set. The buttons hide the form instead of
 * unloading it, which keeps the fields readable until edit_warranty has finished with them.
 */
#include "services/screens/console/frmOS_Garantia.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace services {

namespace {

vb::DateTime no_date() { return vb::DateTime::from_parts(1900, 1, 1); }

// Compares the date parts only, so a time of day on 1900-01-01 still counts as no date.
bool is_no_date(const vb::DateTime& d) {
  return d.year() == 1900 && d.month() == 1 && d.day() == 1;
}

}  // namespace

frmOS_Garantia::frmOS_Garantia() : ui::Form("frmOS_Garantia") {
  SetCaption("Detalhes da Garantia");
  SetKeyPreview(true);
  dtpData_Compra.SetCheckBox(true);
  for (ui::TextBox* t : {&txtOS, &txtNota}) t->SetMaxLength(20);
  for (ui::TextBox* t : {&txtLocal_Compra, &txtMarca, &txtModelo}) t->SetMaxLength(50);
  txtSituacao.SetMaxLength(200);
  ui::Placement(fraGarantia)
      .field("N° OS:", txtOS)
      .field("N° Nota Fiscal:", txtNota)
      .field("Data da Compra:", dtpData_Compra)
      .field("Local da Compra / CNPJ:", txtLocal_Compra)
      .field("Marca:", txtMarca)
      .field("Modelo:", txtModelo)
      .field("Situação do Produto (avarias, limpeza, marcas, faltando peça. etc.)", txtSituacao);
  ui::Placement(*this).wide(fraGarantia).buttons({cmdSalvar, cmdSair});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

void frmOS_Garantia::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Empty at first; ticking the box offers today's date.
  dtpData_Compra.SetValue(vb::Date());
  dtpData_Compra.SetValue(std::nullopt);
}

// Enter moves to the next control and Escape to the previous one, so Escape does not close the
// dialog. The form sees these keys first because the constructor turns on key preview.
void frmOS_Garantia::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn || KeyAscii == ui::vbKeyEscape) {
    const int direction =
        KeyAscii == ui::vbKeyReturn ? Marn_Generic::kFocusNext : Marn_Generic::kFocusPrevious;
    Marn_Generic::MoveFocus(*this, ActiveControl(), direction);
  }
}

void frmOS_Garantia::cmdSalvar_Click() {
  success_ = true;
  Hide();
}

void frmOS_Garantia::cmdSair_Click() {
  success_ = false;
  Hide();
}

bool edit_warranty(WarrantyData& data) {
  // An instance left from an earlier call would bring its old texts and success_ along, so it is
  // dropped first.
  Forms().unload<frmOS_Garantia>();
  frmOS_Garantia& f = Forms().get<frmOS_Garantia>();
  // Loading has to come before the fields are filled, since Form_Load empties the purchase date.
  f.Load();
  f.txtOS.SetText(data.os);
  f.txtNota.SetText(data.nota);
  if (is_no_date(data.data_compra))
    f.dtpData_Compra.SetValue(std::nullopt);
  else
    f.dtpData_Compra.SetValue(data.data_compra);
  f.txtLocal_Compra.SetText(data.local_compra);
  f.txtMarca.SetText(data.marca);
  f.txtModelo.SetText(data.modelo);
  f.txtSituacao.SetText(data.situacao);
  f.ShowModal();
  // Closed by its window button the dialog is gone, which leaves the data as it was.
  frmOS_Garantia* shown = Forms().find<frmOS_Garantia>();
  const bool saved = shown != nullptr && shown->Success();
  if (saved) {
    data.os = vb::Trim(shown->txtOS.Text());
    data.nota = vb::Trim(shown->txtNota.Text());
    // An unticked date box has no value and goes back as 1900-01-01, the reverse of the test made
    // when filling.
    data.data_compra = shown->dtpData_Compra.Value().value_or(no_date());
    data.local_compra = vb::Trim(shown->txtLocal_Compra.Text());
    data.marca = vb::Trim(shown->txtMarca.Text());
    data.modelo = vb::Trim(shown->txtModelo.Text());
    data.situacao = vb::Trim(shown->txtSituacao.Text());
  }
  // The form goes only after the copying, because shown points into it.
  Forms().unload<frmOS_Garantia>();
  return saved;
}

}  // namespace services
