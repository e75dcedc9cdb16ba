/*
 * Chooses the price dialog that belongs to the current database, fills it from an item and returns
 * the price with the formation values to remember. The dialogs share no common interface for their
 * fields, so overloads map each one to a nine-place array, and the templates for filling, showing
 * and reading work through that array. A place without a field is null: it is skipped when filling
 * and keeps the item's value when reading. Cancelling and a database without a dialog both give an
 * empty result.
 */
#include "sales/screens/price_formation/item_price_formation.h"

#include <memory>

#include "core/session/session_context.h"
#include "platform/ui/numeric_edit.h"
#include "sales/price_formation/price_formation_store.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Brunholt.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Brunholt_SV.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Dalvor.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Morvil.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Tolva.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Tolva_Ex.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Tresk_Ex.h"

namespace sales::price_formation {

namespace {

// The dialog's field of each formation value, in the order of FormationValues; none where the
// dialog has no such field. Fields 5 to 8 are also where the sellers' commissions go.
using Fields = std::array<ui::NumericEdit*, 9>;
// The places are fixed positions in the remembered values, so moving one would put stored values
// into the wrong fields. The pointers are good only while the dialog lives.
Fields fields(frmFormar_Preco_Venda_Dalvor& d) {
  return {&d.txtMC_Custo_NET,
          &d.txtMC_Fator_Importacao,
          &d.txtMC_Markup,
          &d.txtMC_Cotacao,
          &d.txtMC_Negociacao,
          &d.txtComissao_1,
          &d.txtComissao_2,
          nullptr,
          nullptr};
}
Fields fields(frmFormar_Preco_Venda_Tolva& d) {
  return {&d.txtMC_Custo_NET, &d.txtMC_Fator_Importacao, &d.txtMC_Markup,
          &d.txtMC_Cotacao,   &d.txtMC_Negociacao,       &d.txtComissao_1,
          &d.txtComissao_2,   &d.txtComissao_3,          &d.txtComissao_4};
}
// The Brunholt dialogs keep their markup in the import factor's place.
template <class Brunholt>
Fields brunholt_fields(Brunholt& d) {
  return {&d.txtMC_Custo_NET,
          &d.txtMC_Markup,
          nullptr,
          nullptr,
          nullptr,
          nullptr,
          nullptr,
          nullptr,
          nullptr};
}
Fields fields(frmFormar_Preco_Venda_Brunholt& d) { return brunholt_fields(d); }
Fields fields(frmFormar_Preco_Venda_Brunholt_SV& d) { return brunholt_fields(d); }
Fields fields(frmFormar_Preco_Venda_Morvil& d) {
  return {&d.txtMC_Custo_NET,
          &d.txtMC_Fator_Importacao,
          &d.txtMC_Markup,
          &d.txtMC_Cotacao,
          nullptr,
          &d.txtComissao_1,
          nullptr,
          nullptr,
          nullptr};
}
// The gaps keep markup at place 2 and the commissions from place 5, as in the domestic dialogs
// that have those fields.
Fields fields(frmFormar_Preco_Venda_Tresk_Ex& d) {
  return {&d.txtMC_Custo_NET, nullptr,          &d.txtMC_Markup, nullptr, nullptr,
          &d.txtComissao_1,   &d.txtComissao_2, nullptr,         nullptr};
}
Fields fields(frmFormar_Preco_Venda_Tolva_Ex& d) {
  return {&d.txtMC_Custo_NET,  nullptr,          &d.txtMC_Markup,  nullptr,
          &d.txtMC_Negociacao, &d.txtComissao_1, &d.txtComissao_2, &d.txtComissao_3,
          &d.txtComissao_4};
}

// The export dialogs have no customer or movement type. Their plain overloads are preferred to
// this template, which would not compile for them.
template <class Dialog>
void set_parties(Dialog& d, const ItemFormation& item) {
  d.Cust_Pkey(item.customer_key);
  d.Moty_Pkey(item.movement_key);
}
void set_parties(frmFormar_Preco_Venda_Tresk_Ex&, const ItemFormation&) {}
void set_parties(frmFormar_Preco_Venda_Tolva_Ex&, const ItemFormation&) {}

// Dialogs without an overload below ignore the item's branch.
template <class Dialog>
void set_branch(Dialog&, const std::string&) {}
void set_branch(frmFormar_Preco_Venda_Brunholt& d, const std::string& b) { d.Filial = b; }
void set_branch(frmFormar_Preco_Venda_Brunholt_SV& d, const std::string& b) { d.Filial = b; }
void set_branch(frmFormar_Preco_Venda_Morvil& d, const std::string& b) { d.Filial(b); }

// A fresh dialog for the product and the item's parties, with the sellers' commissions and,
// when a net cost was remembered, the item's formation values.
template <class Dialog>
std::unique_ptr<Dialog> filled(const ItemFormation& item, const std::string& product_key) {
  auto dialog = std::make_unique<Dialog>();
  // Loading comes first because it sets locks and the quotation, which Prod_Pkey may then change.
  dialog->Load();
  dialog->Prod_Pkey(product_key);
  set_parties(*dialog, item);
  const Fields f = fields(*dialog);
  // The four commissions go to places 5 to 8; those for which the dialog has no field are dropped.
  for (int n = 0; n < 4; ++n)
    if (f[5 + n] != nullptr) f[5 + n]->SetValue(item.commissions[n]);
  // Place 0 is the net cost, and 0 there means nothing was remembered. Otherwise the remembered
  // values replace the product's and also the commissions just set, zeros included.
  if (item.remembered[0] > 0)
    for (size_t n = 0; n < f.size(); ++n)
      if (f[n] != nullptr) f[n]->SetValue(item.remembered[n]);
  set_branch(*dialog, item.branch);
  return dialog;
}

// The dialog's price and its formation values (the item's where the dialog has no field).
template <class Dialog>
FormedPrice formed(Dialog& dialog, const ItemFormation& item) {
  // Starting from the item's values keeps what this dialog cannot show, such as a second
  // commission in the Morvil dialog.
  FormedPrice result{dialog.Preco(), item.remembered};
  const Fields f = fields(dialog);
  for (size_t n = 0; n < f.size(); ++n)
    if (f[n] != nullptr) result.values[n] = f[n]->Value();
  return result;
}

// Fills the dialog, shows it and reads its price and formation values back; nothing when the
// user cancelled.
template <class Dialog>
std::optional<FormedPrice> shown(const ItemFormation& item, const std::string& product_key) {
  std::unique_ptr<Dialog> dialog = filled<Dialog>(item, product_key);
  dialog->ShowModal();
  std::optional<FormedPrice> result;
  // Price and fields are read before Unload, while the dialog still holds them. On cancel the
  // result stays empty.
  if (dialog->Success()) result = formed(*dialog, item);
  dialog->Unload();
  return result;
}

}  // namespace

std::optional<FormedPrice> form_item_price(const ItemFormation& item) {
  const std::string database = Session().DatabaseUpper();
  const FormationProduct product = formation_product(item.product_code);
  // This is the one database where the product decides too: a service gets a dialog of its own.
  if (database == "BRUNHOLT")
    return product.service ? shown<frmFormar_Preco_Venda_Brunholt_SV>(item, product.key)
                           : shown<frmFormar_Preco_Venda_Brunholt>(item, product.key);
  if (database == "ONDREL_BR") return shown<frmFormar_Preco_Venda_Morvil>(item, product.key);
  if (database == "TRESKFIRE") return shown<frmFormar_Preco_Venda_Dalvor>(item, product.key);
  if (database == "TOLVAFIRE") return shown<frmFormar_Preco_Venda_Tolva>(item, product.key);
  return std::nullopt;
}

std::optional<FormedPrice> form_item_price_ex(const ItemFormation& item) {
  const std::string database = Session().DatabaseUpper();
  // Other databases leave before the product is looked up.
  if (database != "TRESKFIRE" && database != "TOLVAFIRE") return std::nullopt;
  const std::string key = formation_product(item.product_code).key;
  return database == "TRESKFIRE" ? shown<frmFormar_Preco_Venda_Tresk_Ex>(item, key)
                                 : shown<frmFormar_Preco_Venda_Tolva_Ex>(item, key);
}

// Prices a product with the Morvil dialog without showing it. The result is returned whether or
// not a price came out: a refused markup leaves the new dialog's price at 0.
FormedPrice morvil_price(const std::string& product_key, const ItemFormation& item) {
  ItemFormation line = item;
  // Clearing the remembered values makes the product's own cost, factor and markup count, since a
  // remembered net cost would overwrite them.
  line.remembered = {};
  // The dialog has one commission field, so the others are zeroed and come back as 0 in the
  // result.
  line.commissions = {item.commissions[0], 0, 0, 0};
  std::unique_ptr<frmFormar_Preco_Venda_Morvil> dialog =
      filled<frmFormar_Preco_Venda_Morvil>(line, product_key);
  // Called directly because the calculation otherwise waits for an activation or a field losing
  // focus.
  dialog->Calcular_Valores();
  FormedPrice result = formed(*dialog, line);
  dialog->Unload();
  return result;
}

// Prices from the product's costs and the given ICMS rate alone: no parties, commissions or
// remembered values go in, and the price comes back without formation values.
std::optional<double> form_quenda_item_price(const std::string& product_code, double icms_rate) {
  const ProductCosts costs = product_costs(product_code);
  auto dialog = std::make_unique<frmFormar_Preco_Venda>();
  dialog->Load();
  dialog->Custo_Moeda_Estrangeira(costs.foreign);
  dialog->Custo(costs.purchase);
  dialog->Aliquota_ICMS(icms_rate);
  dialog->ShowModal();
  std::optional<double> price;
  // The price is taken only after acceptance and before Unload; a cancelled dialog returns
  // nothing.
  if (dialog->Success()) price = dialog->Preco();
  dialog->Unload();
  return price;
}

}  // namespace sales::price_formation
