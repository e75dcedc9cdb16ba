/*
 * Gathers the issue date, series, payment condition and seller for budgets. Each lookup field runs
 * a callback that turns a searched or typed code into a record key and shows that record's
 * description. Saving relies on those descriptions as proof that a record was found, then sets
 * success_ and hides the form. The caller reads the choices through the key methods, which build
 * their result from the fields at the time of the call.
 */
#include "sales/screens/customer_prices/frmCustomer_Price_Orcamento.h"

#include "core/data/marn_generic_data.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace sales {

namespace {

// Used both to fill the series list and to build the seller key, so the two choices belong to the
// same branch.
constexpr const char* kCompanySite = "001";

// Trims the value found; a missing one comes back as an empty string, which the callbacks below
// treat as not found.
std::string lookup(const char* field, const char* table, const char* key_field,
                   const std::string& key) {
  return vb::Trim(
      Marn_Generic::LookupValue(field, table, key_field, db::Value(key)).text_or_empty());
}

// The key the user chose in the generic search of the table; empty when he chose none.
std::string searched(const char* table, const char* shown, const char* returned) {
  Cls_Search_Generic search;
  search.Table = table;
  search.SearchField = shown;
  search.ReturnField = returned;
  search.ShowSearch("", false);
  return vb::Trim(search.GenericPkey());
}

void warn(const char* text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmCustomer_Price_Orcamento::frmCustomer_Price_Orcamento()
    : ui::Form("frmCustomer_Price_Orcamento") {
  SetCaption("Geração de Orçamento");
  perInstallmenting.SetCodeWidth(3);
  perInstallmenting.SetZeroFill(true);
  perSeller_1.SetCodeWidth(7);
  perSeller_1.SetZeroFill(true);
  // In search mode the user picks a record and its code is copied back into the field; in the
  // other modes the key is built from the code already there. Both paths end by reading the
  // description, which decides `found`. A cancelled search leaves the code as it was but clears
  // the description, so saving is then refused.
  perInstallmenting.Search = [this](std::string& key, bool& found, int mode) {
    key = mode == ui::kLookupSearch ? searched("installmenting", "tall_desc", "tall_pkey")
                                    : installmenting_key();
    if (mode == ui::kLookupSearch && !key.empty())
      perInstallmenting.SetCode(lookup("tall_code", "Installmenting", "tall_pkey", key));
    perInstallmenting.SetDescription(lookup("tall_desc", "Installmenting", "tall_pkey", key));
    found = !perInstallmenting.Description().empty();
  };
  perSeller_1.Search = [this](std::string& key, bool& found, int mode) {
    key = mode == ui::kLookupSearch ? searched("seller", "sell_alia", "sell_pkey") : seller_key();
    // A seller's code is the last seven characters of its key.
    if (mode == ui::kLookupSearch && !key.empty()) perSeller_1.SetCode(vb::Right(key, 7));
    perSeller_1.SetDescription(lookup("sell_alia", "Seller", "sell_pkey", key));
    found = !perSeller_1.Description().empty();
  };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  ui::Placement(*this)
      .field("Emissão:", dtpEmissao)
      .field("Série:", cboSerie)
      .field("Condição de Pagto:", perInstallmenting)
      .field("Vendedor:", perSeller_1)
      .buttons({cmdSave, cmdCancelar});
}

// The date starts on today because cmdSave_Click does not ask for one.
void frmCustomer_Price_Orcamento::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpEmissao.SetValue(vb::Date());
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, kCompanySite);
}

// The entry's key is its last ten characters: series keys of any length come out whole.
std::string frmCustomer_Price_Orcamento::series() const {
  if (cboSerie.ListIndex() < 0) return {};
  return vb::Trim(vb::Right(cboSerie.List(cboSerie.ListIndex()), 10));
}

std::string frmCustomer_Price_Orcamento::installmenting_key() const {
  return Session().CompanyCode + vb::Trim(perInstallmenting.Code());
}

// Company code, branch and seller code joined without separators: code 0000012 gives the company
// code followed by 0010000012. The last seven characters are the code again, which the seller
// callback uses after a search.
std::string frmCustomer_Price_Orcamento::seller_key() const {
  return Session().CompanyCode + kCompanySite + vb::Trim(perSeller_1.Code());
}

void frmCustomer_Price_Orcamento::cmdSave_Click() {
  // The first missing choice stops the save with its own message and leaves the form open.
  if (cboSerie.ListIndex() < 0) return warn("Selecione a série.");
  if (perInstallmenting.Description().empty()) return warn("Selecione a condição de pagamento.");
  if (perSeller_1.Description().empty()) return warn("Selecione o vendedor.");
  success_ = true;
  Hide();
}

void frmCustomer_Price_Orcamento::cmdCancelar_Click() {
  success_ = false;
  Hide();
}

}  // namespace sales
