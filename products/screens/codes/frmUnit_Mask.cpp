/*
 * Fills the dialog from UnidadeOrigem and CurrentKey, lets the user set one quantity against
 * another, and leaves the answer in CurrentKey and success_. The caller sets both fields before
 * Form_Load runs and reads the result once the form hides. An empty key means a dropped mask when
 * Success() is true and no change when it is false, so Success() has to be tested first.
 */
#include "products/screens/codes/frmUnit_Mask.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "platform/ui/utf8.h"
#include "platform/vb/strings.h"
#include "products/codes/unit_mask_store.h"

namespace products::codes {

frmUnit_Mask::frmUnit_Mask() : ui::Form("frmUnit_Mask") {
  SetCaption("Máscara de Unidades");
  txtQty_Origem.SetFormat("#,###,##0.0000");
  txtQty_Destino.SetFormat("#,###,##0.0000");
  txtQty_Origem.SetAllowNegative(false);
  txtQty_Destino.SetAllowNegative(false);
  cboDestino.Click = [this] { cboDestino_Click(); };
  chkUsarMascara.Click = [this] { chkUsarMascara_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement form(*this);
  form.row().field("Origem:", panOrigem_Sigla).field(panOrigem_Desc);
  form.field("Destino:", cboDestino);
  form.row()
      .field("Proporção:", txtQty_Origem)
      .field(panUnidade_Origem)
      .field(lblIgual)
      .field(txtQty_Destino)
      .field(panUnidade_Destino);
  form.field(chkUsarMascara).buttons({cmdSalvar, cmdFechar});
}

void frmUnit_Mask::Form_Load() {
  Voq_Proc::CenterForm(*this);
  success_ = false;
  cboDestino.Clear();
  // The unit code is later read back from the first two characters of the entry: "CX - CAIXA"
  // gives "CX", and "L - LITRO" gives "L ", which Trim turns into "L".
  for (const Unit& u : units_except(UnidadeOrigem)) cboDestino.AddItem(u.code + " - " + u.desc);
  chkUsarMascara.SetValue(0);
  // Called directly, so the three inputs start disabled whether or not SetValue raises Click.
  chkUsarMascara_Click();
  if (cboDestino.ListCount() > 0) cboDestino.SetListIndex(0);
  panOrigem_Sigla.SetCaption(UnidadeOrigem);
  panUnidade_Origem.SetCaption(UnidadeOrigem);
  panOrigem_Desc.SetCaption(unit_description(UnidadeOrigem));
  if (CurrentKey.empty()) return;
  const std::optional<UnitConversion> c = unit_conversion(CurrentKey);
  // A key that finds no conversion leaves the dialog as for an item without a mask: box unticked,
  // quantities not filled.
  if (!c) return;
  panOrigem_Sigla.SetCaption(c->origin_unit);
  panOrigem_Desc.SetCaption(unit_description(c->origin_unit));
  for (int i = 0; i < cboDestino.ListCount(); ++i) {
    if (vb::Trim(ui::utf8::substr(cboDestino.List(i), 0, 2)) == c->dest_unit) {
      cboDestino.SetListIndex(i);
      break;
    }
  }
  txtQty_Origem.SetValue(c->origin_qty);
  txtQty_Destino.SetValue(c->dest_qty);
  panUnidade_Origem.SetCaption(c->origin_unit);
  panUnidade_Destino.SetCaption(c->dest_unit);
  chkUsarMascara.SetValue(1);
  chkUsarMascara_Click();
}

void frmUnit_Mask::cboDestino_Click() {
  panUnidade_Destino.SetCaption(ui::utf8::substr(cboDestino.Text(), 0, 2));
}

void frmUnit_Mask::chkUsarMascara_Click() {
  const bool on = chkUsarMascara.Value() == 1;
  cboDestino.SetEnabled(on);
  txtQty_Origem.SetEnabled(on);
  txtQty_Destino.SetEnabled(on);
}

void frmUnit_Mask::cmdSalvar_Click() {
  const bool ticked = chkUsarMascara.Value() == 1;
  if (ticked) {
    // A mask always has 1 on one side, and a unit on the other.
    if (txtQty_Origem.Value() != 1 && txtQty_Destino.Value() != 1) return;
    // 1 = 0 passes the test above, as one side is 1, and stops here. A refused input leaves the
    // dialog open without a message.
    if (txtQty_Origem.Value() <= 0 || txtQty_Destino.Value() <= 0) return;
    if (vb::Trim(panUnidade_Destino.Caption()).empty()) return;
    const std::string key =
        conversion_key(vb::Trim(panUnidade_Origem.Caption()), txtQty_Origem.Value(),
                       vb::Trim(panUnidade_Destino.Caption()), txtQty_Destino.Value());
    if (vb::Trim(key).empty()) return;
    CurrentKey = key;
    success_ = true;
    Hide();
    return;
  }
  // Unticked with a key means drop; unticked without one falls through to success_ = false, since
  // nothing changed.
  if (!CurrentKey.empty()) {
    // The item drops its mask: the caller writes the empty key with its document.
    CurrentKey.clear();
    success_ = true;
    Hide();
    return;
  }
  success_ = false;
  Hide();
}

void frmUnit_Mask::cmdFechar_Click() {
  success_ = false;
  CurrentKey.clear();
  Hide();
}

}  // namespace products::codes
