/*
 * Lays out three frames of the same shape, each with a reduction percentage and an effective rate,
 * and reports through Success which button closed the dialog. Both buttons hide the form instead
 * of unloading it, so the typed values and the flag can still be read afterwards.
 */
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item_gRed.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"

namespace invoicing {

namespace {

// Shared by the three frames, so a change of wording here reaches the UF, municipal and CBS rows
// alike.
constexpr const char* kReduction = "Percentual da redução de alíquota do cClassTrib:";

}  // namespace

frm_ConsultaNotaFiscal_Item_gRed::frm_ConsultaNotaFiscal_Item_gRed()
    : ui::Form("frm_ConsultaNotaFiscal_Item_gRed") {
  SetCaption(" Grupo de informações da redução da alíquota");
  ui::Placement(fraUF)
      .row()
      .field(kReduction, txtIBS_UF_pRedAliq)
      .field(panTag_UF_pRedAliq)
      .done()
      .row()
      .field(
          "Alíquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo "
          "(em percentual):",
          txtIBS_UF_pAliqEfet)
      .field(panTag_UF_pAliqEfet);
  ui::Placement(fraMUN)
      .row()
      .field(kReduction, txtIBS_MUN_pRedAliq)
      .field(panTag_MUN_pRedAliq)
      .done()
      .row()
      .field(
          "Alíquota Efetiva do IBS de competência do Município que será aplicada a Base de "
          "Cálculo (em percentual):",
          txtIBS_MUN_pAliqEfet)
      .field(panTag_MUN_pAliqEfet);
  ui::Placement(fraCBS)
      .row()
      .field(kReduction, txtIBS_CBS_pRedAliq)
      .field(panTag_CBS_pRedAliq)
      .done()
      .row()
      .field(" Alíquota Efetiva da CBS que será aplicada a Base de Cálculo (em percentual):",
             txtIBS_CBS_pAliqEfet)
      .field(panTag_CBS_pAliqEfet);
  ui::Placement(*this).wide(fraUF).wide(fraMUN).wide(fraCBS).buttons({cmdSalvar, cmdCancelar});
  // Success is set before Hide, so that it already holds the answer when the caller goes on. The
  // fields keep what was typed on either button; the flag alone tells whether to use it.
  cmdSalvar.Click = [this] {
    Success = true;
    Hide();
  };
  cmdCancelar.Click = [this] {
    Success = false;
    Hide();
  };
  cmdCancelar.SetCancel(true);
}

void frm_ConsultaNotaFiscal_Item_gRed::Form_Load() { Voq_Proc::CenterForm(*this); }

}  // namespace invoicing
