/*
 * Converts a quantity and unit price between two units while the total stays fixed. The setters
 * store the origin values and show_origin derives the total; activation and each edit of the
 * focused field then run Recalculate, which derives the other field and the new price. Set the
 * origin before showing the form, because the setters leave the destination alone. Both buttons
 * just set the flag and hide the form, so the results can still be read.
 */
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_Unidade.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"

namespace purchasing::xml_import {

frm_Fiscal_Document_In_Unidade::frm_Fiscal_Document_In_Unidade()
    : ui::Form("frm_Fiscal_Document_In_Unidade") {
  SetCaption("Conversão de Unidade de Medida");
  for (ui::NumericEdit* e : {&txtProporcao, &txtDestino_Qtde}) {
    e->SetFormat("#,###,##0.00########");
    e->SetAllowNegative(false);
  }
  txtProporcao.SetValue(1);
  // The focus test lets only the field being typed in recalculate; without it a value written by
  // Recalculate into the other field could start a calculation back.
  txtProporcao.Change = [this] {
    if (ActiveControl() == &txtProporcao) Recalculate(txtProporcao);
  };
  txtDestino_Qtde.Change = [this] {
    if (ActiveControl() == &txtDestino_Qtde) Recalculate(txtDestino_Qtde);
  };
  cmdMascarar.Click = [this] { cmdMascarar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };

  ui::Placement form(*this);
  form.wide(fraOrigem).wide(fraDestino).buttons({cmdMascarar, cmdFechar});
  ui::Placement origin(fraOrigem);
  origin.row()
      .field("Qtde da Nota:", panOrigem_Qtde)
      .field("Unidade:", panOrigem_UN)
      .row()
      .field("Preço Unitário da Nota:", panOrigem_Unitario)
      .field("TOTAL do Item", panOrigem_Total);
  ui::Placement target(fraDestino);
  target.row()
      .field("Fator de Conversão:", txtProporcao)
      .row()
      .field("Qtde de Entrada:", txtDestino_Qtde)
      .field("Unidade:", panDestino_UN)
      .row()
      .field("Unitário de Entrada:", panDestino_Unitario);
}

void frm_Fiscal_Document_In_Unidade::Form_Load() { Voq_Proc::CenterForm(*this); }

void frm_Fiscal_Document_In_Unidade::Form_Activate() {
  cmdFechar.SetFocus();
  Recalculate(txtProporcao);
}

void frm_Fiscal_Document_In_Unidade::show_origin() {
  // Each setter comes through here, so the total is right once both have run: quantity 10 alone
  // gives 0, then price 6 gives 60.
  total_ = quantity_ * unit_price_;
  panOrigem_Qtde.SetCaption(vb::Format(vb::Variant(quantity_)));
  panOrigem_Unitario.SetCaption(vb::Format(vb::Variant(unit_price_)));
  panOrigem_Total.SetCaption(vb::Format(vb::Variant(total_), "Currency"));
}

void frm_Fiscal_Document_In_Unidade::set_Origem_Qtde(double quantity) {
  quantity_ = quantity;
  show_origin();
}

void frm_Fiscal_Document_In_Unidade::set_Origem_Unitario(double price) {
  unit_price_ = price;
  show_origin();
}

// For 10 at 6.00 the total is 60: proportion 12 gives 120 at 0.50, and typing 120 gives back 120 /
// 10 = 12.
void frm_Fiscal_Document_In_Unidade::Recalculate(const ui::Control& changed) {
  double destination = txtDestino_Qtde.Value();
  if (&changed == &txtProporcao) {
    destination = vb::Round(txtProporcao.Value() * quantity_, 6);
    txtDestino_Qtde.SetValue(destination);
  } else {
    // A zero origin quantity cannot be divided by, so the proportion falls back to 1.
    txtProporcao.SetValue(quantity_ > 0 ? destination / quantity_ : 1);
  }
  price_ = destination > 0 ? Voq_Proc::RoundValue(total_ / destination, 6) : 0;
  panDestino_Unitario.SetCaption(vb::Format(vb::Variant(price_), "#,###,##0.0000##"));
}

void frm_Fiscal_Document_In_Unidade::cmdMascarar_Click() {
  // A destination quantity typed as 0 is caught here too, since it makes the proportion 0 when the
  // origin quantity is positive.
  if (txtProporcao.Value() == 0) {
    ui::MsgBox("Proporção inválida.", ui::vbExclamation + ui::vbOKOnly, core::kAppTitle);
    return;
  }
  success_ = true;
  Hide();
}

void frm_Fiscal_Document_In_Unidade::cmdFechar_Click() {
  // Clears a success left by an earlier showing of the same instance.
  success_ = false;
  Hide();
}

}  // namespace purchasing::xml_import
