#include "sales/price_formation/item_price_formation.h"

#include <memory>

#include "core/app_title.h"
#include "core/session_context.h"
#include "platform/ui/desktop.h"
#include "sales/price_formation/frmFormar_Preco_Venda_Brunholt.h"
#include "sales/price_formation/frmFormar_Preco_Venda_Brunholt_SV.h"
#include "sales/price_formation/frmFormar_Preco_Venda_Dalvor.h"
#include "sales/price_formation/frmFormar_Preco_Venda_Morvil.h"
#include "sales/price_formation/price_formation_store.h"

namespace sales::price_formation {

namespace {

template <class Dialog>
void set_branch(Dialog& d, const std::string& branch) {
  d.Filial = branch;
}
void set_branch(frmFormar_Preco_Venda_Morvil& d, const std::string& branch) { d.Filial(branch); }
void set_branch(frmFormar_Preco_Venda_Dalvor&, const std::string&) {}

// Fills the dialog, shows it and reads its price back; nothing when the user cancelled.
template <class Dialog>
std::optional<double> shown(const ItemFormation& item, const std::string& product_key) {
  auto dialog = std::make_unique<Dialog>();
  dialog->Load();
  dialog->Prod_Pkey(product_key);
  dialog->Cust_Pkey(item.customer_key);
  dialog->Moty_Pkey(item.movement_key);
  set_branch(*dialog, item.branch);
  dialog->ShowModal();
  std::optional<double> price;
  if (dialog->Success()) price = dialog->Preco();
  dialog->Unload();
  return price;
}

}  // namespace

std::optional<double> form_item_price(const ItemFormation& item) {
  const std::string database = Session().DatabaseUpper();
  const FormationProduct product = formation_product(item.product_code);
  if (database == "BRUNHOLT")
    return product.service ? shown<frmFormar_Preco_Venda_Brunholt_SV>(item, product.key)
                           : shown<frmFormar_Preco_Venda_Brunholt>(item, product.key);
  if (database == "ONDREL_BR") return shown<frmFormar_Preco_Venda_Morvil>(item, product.key);
  if (database == "TRESKFIRE") return shown<frmFormar_Preco_Venda_Dalvor>(item, product.key);
  if (database == "TOLVAFIRE") {
    ui::MsgBox("A formação de preço de venda desta instalação não está disponível.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
  return std::nullopt;
}

}  // namespace sales::price_formation
