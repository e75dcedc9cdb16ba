// Lines by packaging: the units of a product spread over its packagings, or packaging kits
// given a number, each becoming the lines of the structure explosion.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/packaging_store.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Embalagens.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Embalagens_Mod2.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

// Turns the rows of a modal dialog whose quantity is above zero into item lines, handing each one
// to Explode_Product_Mount with the server's date. One installation is sent to the kit dialog,
// whose rows are always exploded with list 1. The others get a dialog that must know the site and
// the products already on the document before it is shown, and that supplies the price list.
// Nothing is added unless the dialog reports success.
void frmPedVenda::Add_Packaging_Items() {
  frmPedVenda_Embalagens_Mod2 dialog;
  dialog.ShowModal();
  if (!dialog.Success()) return;
  Marn_Generic::BusyWork busy("Aguarde...");
  for (int i = 0; i < dialog.rptItens.Records().Count(); ++i) {
    const ui::ReportRecord& r = dialog.rptItens.Records().Record(i);
    const double kits = number(r, kit_col::Quantidade);
    if (kits <= 0) continue;
    Explode_Product_Mount(-1, text(r, kit_col::ProdKey), 1, kits, Marn_Generic::GetServerDate(),
                          false, 0);
  }
}

void frmPedVenda::cmdEmbalagens_Click() {
  if (vb::UCase(vb::Trim(Session().CustomizationId)) == "FORNAVIUM") {
    Add_Packaging_Items();
    return;
  }
  frmPedVenda_Embalagens dialog;
  dialog.Filial = site_code();
  dialog.Load();
  for (ui::ReportRecord* r : item_rows_in_order()) {
    // Each line gives its own product and, when it came from a kit, the parent's key, so the
    // dialog knows both levels already present.
    dialog.objCol_Itens_Existentes_Item.push_back(vb::Trim(text(*r, item_col::ProdKey)));
    const std::string parent = vb::Trim(text(*r, item_col::KitPai));
    if (!parent.empty()) dialog.objCol_Itens_Existentes_Pai.push_back(parent);
  }
  dialog.ShowModal();
  if (!dialog.Success()) return;
  Marn_Generic::BusyWork busy("Aguarde...");
  const int list = dialog.price_list();
  const bool by_child = dialog.Baseado_Em() == "FILHO";
  for (int i = 0; i < dialog.rptItens.Records().Count(); ++i) {
    const ui::ReportRecord& r = dialog.rptItens.Records().Record(i);
    const double packages = number(r, packaging_col::Quantidade);
    if (packages <= 0) continue;
    const std::string product = text(r, packaging_col::ProdKey);
    const oe::PackagingFlags flags = oe::packaging_flags(product);
    // Mode 1 is passed only when the dialog is not based on the child and the product is not
    // flagged explode_auto; either condition alone gives 0.
    const int mode = by_child || flags.explode_auto ? 0 : 1;
    Explode_Product_Mount(-1, product, list, packages, Marn_Generic::GetServerDate(),
                          flags.price_from_parent, mode);
  }
}

}  // namespace sales
