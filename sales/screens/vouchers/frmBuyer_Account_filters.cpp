// The filters of the voucher screen: the seller list, the customer and product look-ups, the
// filter the list query takes, and their clearing.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_data.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "sales/screens/vouchers/frmBuyer_Account.h"

namespace sales::vouchers {
namespace {

// Trimmed, with a null value read as empty: the searches below take an empty result as not found.
std::string look_up(std::string_view field, std::string_view table, std::string_view key_field,
                    const std::string& key) {
  return vb::Trim(
      Marn_Generic::LookupValue(field, table, key_field, db::Value(key)).text_or_empty());
}

// Entries of the seller combo carry the seller's key at their right end, out of sight.
constexpr int kKeySpacing = 200;
// Montar_Filtro cuts this many characters from the right and trims them: key "15" comes back as 18
// spaces plus "15". A longer key would lose its left end, and kKeySpacing must stay at least this
// wide to keep the alias out of the cut.
constexpr int kSellerKeyWidth = 20;

}  // namespace

void frmBuyer_Account::fill_sellers() {
  cboVendedor.Clear();
  cboVendedor.AddItem(mod_Shared::kAllBranches);
  for (const auto& [key, alias] : voucher_sellers(Session().Connection()))
    cboVendedor.AddItem(alias + vb::Space(kKeySpacing) + key);
  cboVendedor.SetListIndex(0);
}

VoucherFilter frmBuyer_Account::Montar_Filtro() const {
  VoucherFilter f;
  // A list of one or two entries sets no branch, even with the second one selected.
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    f.branch = mod_Shared::BranchCodeOf(cboFilial);
  // Without a start date both ends stay unset, whatever the end date holds; a start date alone
  // means that single day.
  if (dtrPeriodo.StartDate()) {
    f.from = dtrPeriodo.StartDate();
    f.to = dtrPeriodo.EndDate() ? dtrPeriodo.EndDate() : dtrPeriodo.StartDate();
  }
  for (const ui::PersistEntry& e : perCustomer.entries()) f.customers.push_back(e.key);
  f.partly_billed = chkParcial.Value() == 1;
  f.wholly_billed = chkTotalEntregue.Value() == 1;
  f.wholly_pending = chkTotalPendente.Value() == 1;
  f.order_number = vb::Trim(txtNumeroPedido.Text());
  f.code = vb::Trim(txtVale.Text());
  if (cboVendedor.ListIndex() > 0)
    f.seller = vb::Trim(vb::Right(cboVendedor.List(cboVendedor.ListIndex()), kSellerKeyWidth));
  // A typed code that matched no product leaves the description empty, so it does not filter.
  if (!perProdutos.Description().empty()) f.product = perProdutos.Key();
  return f;
}

// Returns to today by the server's clock, not to an open period, and leaves the branch choice as
// it was.
void frmBuyer_Account::cmdLimpar_Click() {
  perCustomer.RemoveAll();
  for (ui::CheckBox* box : {&chkTotalEntregue, &chkTotalPendente, &chkParcial}) box->SetValue(0);
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtrPeriodo.SetStartDate(today);
  dtrPeriodo.SetEndDate(today);
  perProdutos.ClearField();
  txtNumeroPedido.SetText("");
  txtVale.SetText("");
  if (cboVendedor.ListCount() > 0) cboVendedor.SetListIndex(0);
}

// Giving up the search dialog leaves key untouched and found false.
void frmBuyer_Account::perCustomer_Search(std::string& key, bool& found, int mode) {
  found = false;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    if (!search.ShowSearch(false) || vb::Trim(search.CustomerKey()).empty()) return;
    key = vb::Trim(search.CustomerKey());
    // The code shown is the key without the company's two digits.
    perCustomer.SetCode(vb::Mid(key, 3));
  } else {
    // With company "01", a typed "123" becomes "000123" and is looked up as "01000123"; reading
    // the key back by itself proves the customer exists.
    perCustomer.SetCode(Voq_Proc::ZeroFill(vb::Trim(perCustomer.Code()), 6));
    key = look_up("cust_pkey", "customer", "cust_pkey", Session().CompanyCode + perCustomer.Code());
  }
  perCustomer.SetDescription(key.empty() ? std::string()
                                         : look_up("cust_desc", "customer", "cust_pkey", key));
  found = !perCustomer.Description().empty();
}

void frmBuyer_Account::perProdutos_Search(std::string& key, bool& found, int mode) {
  found = false;
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, true, true, true, true);
    search.SetFilterEnabled(true, true, true, true, true, true, true);
    if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
    key = search.ProductKey();
    perProdutos.SetCode(look_up("prod_bar__code", "product", "prod_pkey", key));
  } else {
    // A typed code is matched as it stands against the bar code, with no zero filling, to get the
    // product's key.
    key = look_up("prod_pkey", "product", "prod_bar__code", vb::Trim(perProdutos.Code()));
  }
  perProdutos.SetDescription(key.empty() ? std::string()
                                         : look_up("prod_desc", "product", "prod_pkey", key));
  found = !perProdutos.Description().empty();
  // A product with a blank description counts as not found, so its key must not go back.
  if (!found) key.clear();
}

namespace {

// Unloading first drops the filters of an open screen; loading before returning lets the caller
// set its filter after the form's own start-up.
frmBuyer_Account& fresh_screen() {
  Forms().unload<frmBuyer_Account>();
  frmBuyer_Account& screen = Forms().get<frmBuyer_Account>();
  screen.Load();
  return screen;
}

void show_all_dates(frmBuyer_Account& screen) {
  // Clearing the start is enough, as Montar_Filtro then ignores the end date. The filters must be
  // in place before the refresh reads them.
  screen.dtrPeriodo.SetStartDate(std::nullopt);
  screen.Show();
  screen.cmdRefreshGrid_Click();
}

}  // namespace

void show_vouchers_of_customer(const std::string& cust_pkey, const std::string& description) {
  frmBuyer_Account& screen = fresh_screen();
  screen.perCustomer.AddEntry(cust_pkey, description);
  show_all_dates(screen);
}

void show_vouchers_of_product(const std::string& product_code) {
  frmBuyer_Account& screen = fresh_screen();
  screen.perProdutos.SetCode(product_code);
  // SetCode alone brings no description, and Montar_Filtro skips a product without one, so the
  // look-up has to run before the list is refreshed.
  screen.perProdutos.RaiseLookup(ui::kLookupCode);
  show_all_dates(screen);
}

}  // namespace sales::vouchers
