/*
 * Sets up a window with a notice, a four-column list and a close button, then shows the price
 * conflicts a caller hands to Fill, one row each. The constructor makes the columns once; Fill
 * writes cells by position, so it depends on their order, and it replaces the rows of an earlier
 * call.
 */
#include "sales/screens/vouchers/frmBuyer_Account_Unit_Pric.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace sales::vouchers {

frmBuyer_Account_Unit_Pric::frmBuyer_Account_Unit_Pric() : ui::Form("frmBuyer_Account_Unit_Pric") {
  SetCaption("Conflito de Preço Unitário");
  lblAviso.SetCaption(
      "Os produtos abaixo possuem preços unitários diferentes entre os vales selecionados. "
      "Fature estes vales separadamente ou sem juntar os produtos iguais.");
  lvwBuyer.SetView(3);
  lvwBuyer.SetFullRowSelect(true);
  lvwBuyer.AddColumn(-1, "vale", "Vale", 1400);
  lvwBuyer.AddColumn(-1, "produto", "Produto", 3600);
  lvwBuyer.AddColumn(-1, "qtde", "Quantidade", 1400, ui::lvwColumnRight);
  lvwBuyer.AddColumn(-1, "unitario", "Unitário", 1400, ui::lvwColumnRight);
  ui::Placement(*this).wide(lblAviso).wide(lvwBuyer).buttons({cmdSair});
  cmdSair.SetCancel(true);
  cmdSair.Click = [this] { Unload(); };
}

void frmBuyer_Account_Unit_Pric::Fill(const std::vector<PriceConflict>& conflicts) {
  lvwBuyer.ClearItems();
  for (const PriceConflict& c : conflicts) {
    // The code goes in the first column; sub-items count from 1 after it, so 3 is Unitário.
    ui::ListItem& item = lvwBuyer.AddItem(-1, {}, c.code);
    item.SetSubItems(1, c.alias);
    item.SetSubItems(2, vb::Format(c.qty, "Standard"));
    item.SetSubItems(3, vb::Format(c.unit_price, "Standard"));
  }
}

}  // namespace sales::vouchers
