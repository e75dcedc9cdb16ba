/*
 * Lets the user edit a `VehicleDetails` in a modal dialog and copies the fields back only when the
 * user saved. `edit_vehicle_details` does both copies; the form itself only lays out the fields
 * and records in `success_` which button closed it. Both buttons hide the form instead of
 * unloading it, since the fields and the flag are read after the modal call returns.
 */
#include "services/screens/setup/frmOS_Detalhe_Veiculo.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/currency.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace services {

frmOS_Detalhe_Veiculo::frmOS_Detalhe_Veiculo() : ui::Form("frmOS_Detalhe_Veiculo") {
  SetCaption("Veículo - Dados Adicionais");
  txtTacografo.SetMaxLength(20);
  for (ui::TextBox* t : {&txtMarca, &txtModelo, &txtK, &txtPneu}) t->SetMaxLength(60);
  // The loop bounds here and in `edit_vehicle_details` must match the arrays in `plastico` and
  // `adesivo` as well as those in `VehicleDetails`: four and six.
  for (int i = 0; i < 4; ++i) plastico(i)->SetMaxLength(20);
  for (int i = 0; i < 6; ++i) adesivo(i)->SetMaxLength(20);
  txtGRU.SetMaxLength(20);
  txtGRU_Selagem.SetMaxLength(20);
  txtNome_Proprietario.SetMaxLength(120);
  ui::Placement(fraTacografo)
      .row()
      .field("Número:", txtTacografo)
      .field("Km:", txtKM)
      .row()
      .field("Marca:", txtMarca)
      .field("Modelo:", txtModelo)
      .row()
      .field("K:", txtK)
      .field("Pneu:", txtPneu);
  ui::Placement(fraSelagem)
      .row()
      .field("Vivi Plástico Nº 01:", txtVivi_Plastico_01)
      .field("Nº 02:", txtVivi_Plastico_02)
      .row()
      .field("Vivi Plástico Nº 03:", txtVivi_Plastico_03)
      .field("Nº 04:", txtVivi_Plastico_04)
      .row()
      .field("Vivi Adesivo Nº 01:", txtVivi_Adesivo_01)
      .field("Nº 02:", txtVivi_Adesivo_02)
      .row()
      .field("Vivi Adesivo Nº 03:", txtVivi_Adesivo_03)
      .field("Nº 04:", txtVivi_Adesivo_04)
      .row()
      .field("Vivi Adesivo Nº 05:", txtVivi_Adesivo_05)
      .field("Nº 06:", txtVivi_Adesivo_06)
      .row()
      .field("GRU Ensaio:", txtGRU)
      .field("GRU Selagem:", txtGRU_Selagem);
  ui::Placement(*this)
      .wide(fraTacografo)
      .wide(fraSelagem)
      .field("Nome do Proprietário (conforme documento do veículo na data da OS):",
             txtNome_Proprietario)
      .field(chkRelacracao_Cambio)
      .buttons({cmdSalvar, cmdSair});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

// Maps an index to the numbered box, counting from zero: `plastico(0)` is `txtVivi_Plastico_01`
// and `plastico(3)` is `txtVivi_Plastico_04`. The index is not checked, so the caller must stay
// within 0 to 3.
ui::TextBox* frmOS_Detalhe_Veiculo::plastico(int i) {
  ui::TextBox* boxes[] = {&txtVivi_Plastico_01, &txtVivi_Plastico_02, &txtVivi_Plastico_03,
                          &txtVivi_Plastico_04};
  return boxes[i];
}

// Works like `plastico` for six boxes, so the index must stay within 0 to 5.
ui::TextBox* frmOS_Detalhe_Veiculo::adesivo(int i) {
  ui::TextBox* boxes[] = {&txtVivi_Adesivo_01, &txtVivi_Adesivo_02, &txtVivi_Adesivo_03,
                          &txtVivi_Adesivo_04, &txtVivi_Adesivo_05, &txtVivi_Adesivo_06};
  return boxes[i];
}

void frmOS_Detalhe_Veiculo::Form_Load() { Voq_Proc::CenterForm(*this); }

// Nothing is validated or stored here; the flag tells `edit_vehicle_details` to take the fields
// over.
void frmOS_Detalhe_Veiculo::cmdSalvar_Click() {
  success_ = true;
  Hide();
}

void frmOS_Detalhe_Veiculo::cmdSair_Click() {
  success_ = false;
  Hide();
}

// A field added to the dialog needs a line in both halves, filling before `ShowModal` and reading
// after it, or its edits are lost. The km is cut before it is rounded, which matters near a half:
// 1234.509 becomes 1234.50 and then the even 1234, where rounding directly would give 1235. By the
// same rule 1235.5 gives 1236.
bool edit_vehicle_details(VehicleDetails& d) {
  // A leftover instance would bring its old `success_` along, so it is dropped and `get` starts a
  // new one.
  Forms().unload<frmOS_Detalhe_Veiculo>();
  frmOS_Detalhe_Veiculo& f = Forms().get<frmOS_Detalhe_Veiculo>();
  f.Load();
  f.txtMarca.SetText(d.marca);
  f.txtModelo.SetText(d.modelo);
  f.txtK.SetText(d.k);
  f.txtKM.SetValue(static_cast<double>(d.km));
  f.txtTacografo.SetText(d.tacografo);
  f.txtPneu.SetText(d.pneu);
  for (int i = 0; i < 4; ++i) f.plastico(i)->SetText(d.plastico[i]);
  for (int i = 0; i < 6; ++i) f.adesivo(i)->SetText(d.adesivo[i]);
  f.txtGRU.SetText(d.gru);
  f.txtGRU_Selagem.SetText(d.gru_selagem);
  f.txtNome_Proprietario.SetText(d.nome_proprietario);
  f.chkRelacracao_Cambio.SetValue(d.relacracao_cambio ? ui::vbChecked : ui::vbUnchecked);
  f.ShowModal();
  // Closed by its window button the dialog is gone, which leaves the details as they were.
  frmOS_Detalhe_Veiculo* shown = Forms().find<frmOS_Detalhe_Veiculo>();
  // `shown` is null when the form no longer exists, and is tested first so that `Success()` is not
  // called on it. From here on the fields are read through `shown`, not through `f`, which would
  // then refer to a destroyed form.
  const bool saved = shown != nullptr && shown->Success();
  if (saved) {
    d.marca = vb::Trim(shown->txtMarca.Text());
    d.modelo = vb::Trim(shown->txtModelo.Text());
    d.k = vb::Trim(shown->txtK.Text());
    // The km cut to two decimals, then to the whole number nearest, halves to the even one.
    d.km = static_cast<long>(
        vb::Round(vb::truncate_to(vb::Currency::from_double(shown->txtKM.Value()), 2), 0)
            .to_double());
    d.tacografo = vb::Trim(shown->txtTacografo.Text());
    d.pneu = vb::Trim(shown->txtPneu.Text());
    for (int i = 0; i < 4; ++i) d.plastico[i] = vb::Trim(shown->plastico(i)->Text());
    for (int i = 0; i < 6; ++i) d.adesivo[i] = vb::Trim(shown->adesivo(i)->Text());
    d.gru = vb::Trim(shown->txtGRU.Text());
    d.gru_selagem = vb::Trim(shown->txtGRU_Selagem.Text());
    d.nome_proprietario = vb::Trim(shown->txtNome_Proprietario.Text());
    d.relacracao_cambio = shown->chkRelacracao_Cambio.Value() == ui::vbChecked;
  }
  // This comes after the last read, because `shown` points at the form being unloaded.
  Forms().unload<frmOS_Detalhe_Veiculo>();
  return saved;
}

}  // namespace services
