/*
 * Looks up an invoice by series and number, shows its data in the panels and binds the
 * prescription in Rece_Pkey to it. The caller sets Rece_Pkey and Prod_Pkey before the user
 * searches and saves, and reads Sucess() after the form hides. A search that succeeds leaves the
 * invoice's key in invoice_, which the save requires. Editing the series or the number clears that
 * key, so it does not outlive the values it was found by.
 */
#include "invoicing/screens/prescriptions/frmReceita_NotaFiscal.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "invoicing/prescriptions/prescription_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {
namespace ps = prescriptions;

frmReceita_NotaFiscal::frmReceita_NotaFiscal() : ui::Form("frmReceita_NotaFiscal") {
  SetCaption("Associação de Receita com Nota Fiscal");
  lblAjuda.SetCaption(
      "Esta tela permite associar uma receita emitida manualmente com uma nota fiscal. Para "
      "isso, é necessário que a nota fiscal esteja impressa e não cancelada, bem como deve "
      "possuir em seus itens o produto utilizado na emissão da receita");
  txtDocu_Numb.SetMaxLength(10);
  ui::Placement form(*this);
  form.wide(lblAjuda).wide(fraNota).buttons({cmdSave, cmdCancel});
  ui::Placement nota(fraNota);
  nota.row().field("Série", cboSerie).field("Nº Nota Fiscal", txtDocu_Numb).field(cmdBuscar);
  nota.row().field("Cliente", panCust_Code).field(panCust_Desc);
  nota.row().field("Emissão", panEmissao).field("Total da Nota", panTotal);
  nota.row().field("Movimento", panMoty_Code).field(panMoty_Desc);
  cboSerie.Click = [this] { LimpaDadosNF(); };
  txtDocu_Numb.Change = [this] { LimpaDadosNF(); };
  // Pads the number when the user leaves the box, so 123 is shown as 0000000123.
  txtDocu_Numb.LostFocus = [this] {
    txtDocu_Numb.SetText(Voq_Proc::ZeroFill(txtDocu_Numb.Text(), 10));
  };
  cmdBuscar.Click = [this] { cmdBuscar_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdCancel.Click = [this] {
    sucess_ = false;
    // Hiding instead of unloading lets the caller still read Sucess() from the form.
    Hide();
  };
}

void frmReceita_NotaFiscal::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, "");
  sucess_ = false;
}

// The panels and invoice_ are emptied together, so a key is not kept for an invoice that is no
// longer displayed.
void frmReceita_NotaFiscal::LimpaDadosNF() {
  for (ui::Panel* p :
       {&panCust_Code, &panCust_Desc, &panEmissao, &panTotal, &panMoty_Code, &panMoty_Desc})
    p->SetCaption("");
  invoice_.clear();
}

void frmReceita_NotaFiscal::cmdBuscar_Click() {
  const std::string typed = vb::Trim(txtDocu_Numb.Text());
  if (typed.empty() || !Voq_Proc::IsNumber(db::Value(typed))) {
    ui::MsgBox("O número da nota fiscal é inválido!", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // Only the first character of the series entry is used for the lookup. The number is padded
  // again here, so the search does not depend on the box having lost focus. Prod_Pkey takes part
  // in the lookup, which is why one message covers both a missing invoice and one without the
  // product.
  const std::optional<ps::BindingInvoice> found =
      ps::binding_invoice(vb::Left(cboSerie.Text(), 1), Voq_Proc::ZeroFill(typed, 10), Prod_Pkey);
  if (!found) {
    ui::MsgBox(
        "A nota fiscal não existe ou o produto do receituário não existe na sua relação de itens!",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  panCust_Code.SetCaption(found->customer_code);
  panCust_Desc.SetCaption(found->customer_desc);
  panMoty_Code.SetCaption(found->moty_code);
  panMoty_Desc.SetCaption(found->moty_desc);
  // An invoice without a date leaves this panel blank.
  panEmissao.SetCaption(found->date ? vb::Format(db::Value(*found->date), "dd/mm/yyyy") : "");
  panTotal.SetCaption(vb::Format(found->total, "Currency"));
  invoice_ = found->key;
}

void frmReceita_NotaFiscal::cmdSave_Click() {
  if (vb::Trim(invoice_).empty()) {
    ui::MsgBox("Nenhuma nota fiscal foi selecionada!", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  try {
    ps::bind_invoice(Rece_Pkey, invoice_);
  } catch (const std::exception&) {
    // After an error the form stays open and sucess_ is still false, so the user can try again or
    // cancel.
    Marn_Generic::HandleError(true, true, Name() + ".cmdSave_Click()");
    return;
  }
  sucess_ = true;
  Hide();
}

}  // namespace invoicing
