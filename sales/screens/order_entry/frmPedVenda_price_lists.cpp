// Price lists of the item entry: list 0 is the customer's contract price, 1 to 10 the
// product's own price columns, any other number a named list. Choosing a list prices the
// product being entered; the document save reads each line's list price the same way.
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

namespace {
// Finds the list chosen in cboPreco, selects an entry by list number and prices the product being
// entered. A numbered entry carries its list before the first dash, and the contract entry is
// matched by its exact text. Choosing an entry takes the installation's own price if there is one,
// then the list or contract price, and ends by copying the caption into the sale price and running
// that field's LostFocus handler.
constexpr const char* kContract = "DE CONTRATO";
constexpr const char* kContractFormat = "#,###,##0.00##";
}  // namespace

void frmPedVenda::fill_price_lists() {
  mod_Shared::FillPriceListCombo(cboPreco, true, true, false, site_code());
}

double frmPedVenda::round_by_price_format(double value) const {
  // Rounds by formatting and reading the text back, so the number equals what the form shows:
  // under a two-decimal format 10.456 becomes 10.46. Text that yields no number gives 0.
  const auto text = Marn_Generic::sql_number_text(db::Value(vb::Format(value, sFormatoPreco)), 2,
                                                  Marn_Generic::DecimalsRule::KeepAll);
  return text ? vb::Val(*text) : 0;
}

int frmPedVenda::price_list_number() const {
  const std::string entry = cboPreco.Text();
  if (entry == kContract) return 0;
  const size_t dash = entry.find('-');
  // "3 - #Name" gives 3; an entry without a dash gives 0, the same number as the contract list.
  if (dash == std::string::npos) return 0;
  return static_cast<int>(vb::Val(vb::Trim(entry.substr(0, dash))));
}

double frmPedVenda::Get_List_Price(const std::string& product_key, int list) {
  if (list >= 1 && list <= 10) {
    const oe::ProductPickFacts* picked = picked_product(product_key);
    // Lists count from 1 and the array from 0, so list 1 reads list_prices[0]. The facts already
    // held for the picked product spare a query.
    return list_price_as_shown(
        list, picked ? picked->list_prices[list - 1] : oe::product_list_price(product_key, list));
  }
  return oe::named_list_price(product_key, list);
}

double frmPedVenda::list_price_as_shown(int list, double registered) const {
  return list >= 1 && list <= 10 ? round_by_price_format(registered) : registered;
}

void frmPedVenda::Select_Price_List(int list) {
  // Clearing first means that a list not offered leaves nothing selected instead of the previous
  // choice.
  cboPreco.SetListIndex(-1);
  if (list == 0) {
    for (int i = 0; i < cboPreco.ListCount(); ++i) {
      if (cboPreco.List(i) == kContract) {
        cboPreco.SetListIndex(i);
        return;
      }
    }
    return;
  }
  const std::string wanted = std::to_string(list);
  for (int i = 0; i < cboPreco.ListCount(); ++i) {
    const std::string entry = cboPreco.List(i);
    const size_t dash = entry.find('-');
    if (dash == std::string::npos) continue;
    const std::string number = vb::Trim(entry.substr(0, dash));
    // An entry also matches when the alias of its number equals the wanted one.
    if (number == wanted || oe::named_list_alias(number) == wanted) {
      cboPreco.SetListIndex(i);
      return;
    }
  }
}

void frmPedVenda::cboPreco_Click() {
  // The flag makes the handler ignore a click raised by its own SetListIndex(0) below.
  if (cboPreco.ListIndex() < 0 || bPreco_Em_Selecao) return;
  vb::BusyPointer busy;
  if (perProduto.Description().empty()) {
    if (cboPreco.ListIndex() != 0) {
      bPreco_Em_Selecao = true;
      cboPreco.SetListIndex(0);
      bPreco_Em_Selecao = false;
    }
  } else {
    const std::string product = entry_product_key(vb::Trim(perProduto.Code()));
    if (const std::optional<double> own = installation_entry_list_price(product)) {
      panProd_Price.SetCaption(vb::Format(*own, sFormatoPreco));
    } else if (cboPreco.Text() != kContract) {
      const int list = price_list_number();
      double price = 0;
      if (vb::UCase(Session().Database) == "KRT") {
        // The formed price has two decimals; the price format shows it like any other price.
        price = Get_KRT_List_Price(list, product, customer_key());
      } else {
        // Get_List_Price rounds only lists 1 to 10, so a named list is rounded here. The hook then
        // receives a rounded price, and gives that same price back when it is off or fails.
        price = list >= 1 && list <= 10 ? Get_List_Price(product, list)
                                        : round_by_price_format(Get_List_Price(product, list));
        price = Interceptar_Fluxo_Formacao_Preco(list, price, product);
      }
      panProd_Price.SetCaption(vb::Format(price, sFormatoPreco));
    } else if (chkExportacao.Value() == 1) {
      panProd_Price.SetCaption(vb::Format(0.0, kContractFormat));
    } else {
      panProd_Price.SetCaption(
          vb::Format(oe::contract_price(product, customer_key()), kContractFormat));
    }
  }
  txtProd_SellPrice.SetText(panProd_Price.Caption());
  txtDiscount.SetText("0");
  txtProd_SellPrice_LostFocus();
}

}  // namespace sales
