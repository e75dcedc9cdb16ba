// The search events of the screen's filter pickers: a typed code resolved to its record, or the
// record chosen in the register's search; and the family level options, each emptying the
// family picker.
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/vb/strings.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"

namespace sales {

namespace {

// Shows what was found; `found` tells whether the picker now holds a record.
void show(ui::PersistCombo& picker, const flow::PickedRecord& r, bool& found) {
  // The description decides, not the typed code: a code whose record has no description leaves the
  // picker marked as not found.
  picker.SetDescription(r.description);
  found = !picker.Description().empty();
}

// The code is trimmed before it is filled, so typed spaces do not count towards the width.
std::string padded(const ui::PersistCombo& picker, int width) {
  return Voq_Proc::ZeroFill(vb::Trim(picker.Code()), width);
}

// The level of the family options, asked in the order given; 0 when none is on.
int family_level(const frmFluxoVendas_New& f, bool from_top) {
  // The direction matters only if more than one option is on: with the first and third on,
  // from_top gives 3 and the other order gives 1.
  const ui::OptionButton* order[] = {&f.optFam1, &f.optFam2, &f.optFam3};
  for (int n = 0; n < 3; ++n) {
    const int i = from_top ? 2 - n : n;
    if (order[i]->Value()) return i + 1;
  }
  return 0;
}

}  // namespace

// Every mode but the search is treated as a typed code here. The beneficiary's key is the filled
// code itself, without the company code that manufacturers and customers carry in front.
void frmFluxoVendas_New::perBeneficiario_Search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch) {
    const std::string code = padded(perBeneficiario, 5);
    perBeneficiario.SetCode(code);
    show(perBeneficiario, flow::beneficiary(code), found);
    key = code;
    return;
  }
  Cls_Search search;
  search.Generic.Table = "Pontuacao_Beneficiarios";
  search.Generic.SearchField = "pobe_nome";
  search.Generic.ReturnField = "pobe_pkey";
  search.Generic.ShowSearch("", false);
  // When the search is left without a choice, key and picker stay as they were, and found then
  // tells whether the picker still shows an earlier record.
  if (const std::string chosen = vb::Trim(search.Generic.GenericPkey()); !chosen.empty()) {
    const flow::PickedRecord r = flow::beneficiary(chosen);
    perBeneficiario.SetCode(chosen);
    perBeneficiario.SetDescription(r.description);
    key = chosen;
  }
  found = !perBeneficiario.Description().empty();
}

void frmFluxoVendas_New::perFabricante_Search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch) {
    const std::string code = padded(perFabricante, perFabricante.CodeWidth());
    perFabricante.SetCode(code);
    // The picker shows the code alone, while the key is the company code followed by that code.
    // Both must be built from the same filled text or the lookup would miss.
    key = Session().CompanyCode + code;
    show(perFabricante, flow::manufacturer(key), found);
    return;
  }
  Cls_Search search;
  search.Generic.Table = "Factory";
  search.Generic.ReturnField = "fact_pkey";
  search.Generic.SearchField = "fact_desc";
  search.Generic.ShowSearch("", false);
  if (const std::string chosen = vb::Trim(search.Generic.GenericPkey()); !chosen.empty()) {
    // The search returns the full key, so it is looked up as it stands and the picker's code is
    // taken from the record.
    const flow::PickedRecord r = flow::manufacturer(chosen);
    perFabricante.SetCode(r.code);
    perFabricante.SetDescription(r.description);
    key = chosen;
  }
  found = !perFabricante.Description().empty();
}

// Index 0 is the budgets' picker, 1 the orders' and any other the goals'; wire_tools passes 2 for
// the last. Modes other than typed code and search change nothing.
void frmFluxoVendas_New::perCustomer_Search(int index, std::string& key, bool& found, int mode) {
  ui::PersistCombo& picker = index == 0   ? orc.perCustomer
                             : index == 1 ? ped.perCustomer
                                          : perCustomer_Meta;
  if (mode == ui::kLookupCode) {
    const std::string code = padded(picker, picker.CodeWidth());
    picker.SetCode(code);
    key = Session().CompanyCode + code;
    show(picker, flow::customer(key), found);
    return;
  }
  if (mode != ui::kLookupSearch) return;
  Cls_Search search;
  search.Customer.ShowSearch(true);
  if (vb::Trim(search.Customer.CustomerKey()).empty()) return;
  const std::vector<std::string>& chosen = search.Customer.Colecao_CustomerPkey();
  // Several customers replace the picker's content with one entry each, key and alias. The key
  // parameter is left as it came in, so callers must read the choice from the picker's entries.
  if (chosen.size() > 1) {
    picker.RemoveAll();
    for (const std::string& k : chosen) picker.AddEntry(k, flow::customer_alias(k));
    found = true;
    return;
  }
  const flow::PickedRecord r = flow::customer(vb::Trim(search.Customer.CustomerKey()));
  picker.SetCode(r.code);
  picker.SetDescription(r.description);
  key = vb::Trim(search.Customer.CustomerKey());
  found = !picker.Description().empty();
}

void frmFluxoVendas_New::perFamily_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupCode) {
    // A family code means something only within a level. With no level option on, the typed code
    // is not looked up, and found reflects the description already shown.
    const int level = family_level(*this, true);
    if (level == 0) {
      found = !perFamily.Description().empty();
      return;
    }
    const flow::PickedRecord r =
        flow::family(level, Session().CompanyCode + vb::Trim(perFamily.Code()));
    key = r.key;
    show(perFamily, r, found);
    return;
  }
  if (mode != ui::kLookupSearch) return;
  const int level = family_level(*this, false);
  if (level == 0) return;
  Cls_Search_Family search;
  search.ShowSearch(level);
  const std::string chosen = vb::Trim(search.FamilyKey());
  if (chosen.empty()) {
    found = false;
    return;
  }
  // The first two characters of the key are dropped for display: "01123" shows as "123", and a key
  // of two characters or fewer shows an empty code.
  perFamily.SetCode(chosen.size() > 2 ? chosen.substr(2) : std::string());
  // The level is read again after the search has closed, and without one the old description
  // stays. The key is accepted in either case.
  if (const int after = family_level(*this, false); after > 0)
    perFamily.SetDescription(flow::family(after, chosen).description);
  key = chosen;
  found = true;
}

// Index 0 is the budgets' picker, any other the orders'. A typed code goes to the lookup unfilled
// and without the company code, and the key comes from the record found.
void frmFluxoVendas_New::perProduto_Search(int index, std::string& key, bool& found, int mode) {
  ui::PersistCombo& picker = index == 0 ? orc.perProduto : ped.perProduto;
  if (mode == ui::kLookupCode) {
    const flow::PickedRecord r = flow::product_by_code(vb::Trim(picker.Code()));
    key = r.key;
    show(picker, r, found);
    return;
  }
  if (mode != ui::kLookupSearch) return;
  Cls_Search holder;
  Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
  search.Field = "prod_desc";
  search.ReturnField = "prod_pkey";
  search.SetFilterDefault(true, true, true, false, true, false, true);
  search.SetFilterEnabled(true, true, true, true, true, true, true);
  if (!search.ShowSearch(false, false, true, true)) {
    found = false;
    return;
  }
  const flow::PickedRecord r = flow::product(search.ProductKey());
  picker.SetCode(r.code);
  picker.SetDescription(r.description);
  // If the record brings no key, the one chosen in the search is kept. Found is true after any
  // confirmed search, even when the description is empty.
  key = r.key.empty() ? search.ProductKey() : r.key;
  found = true;
}

// Families are looked up by level, so an entry picked under the former level must not stay behind
// when the level changes.
void frmFluxoVendas_New::optFam_Click() { perFamily.RemoveAll(); }

}  // namespace sales
