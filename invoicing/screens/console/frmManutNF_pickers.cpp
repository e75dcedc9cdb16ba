// The console's record pickers: a typed code resolved to its record's key and name, the search
// dialog of each register, and the seller groups that fill the seller picker at once.
#include "core/data/marn_generic_data.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "invoicing/console/console_form_store.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

// Reduces a lookup to plain text, empty when there is no value. The pickers below rely on that: an
// empty description or key is how they tell that a code matched nothing.
std::string look_up(std::string_view field, std::string_view table, std::string_view key_field,
                    const std::string& key) {
  return Marn_Generic::LookupValue(field, table, key_field, db::Value(key)).text_or_empty();
}

// Column names go straight into the lookup as the field to read, so `code_field` may also be an
// SQL expression. The seller and carrier registers use this to cut the code out of the key with
// substring. The members are bare pointers, so they must point at text that outlives the call,
// such as the literals used here.
struct Register {
  const char* table;
  const char* key_field;
  const char* code_field;
  const char* desc_field;
};

// A typed code or a generic search of one register into the picker: `key_of_code` builds the
// key from the code box (after `zero_fill` characters of zeros, when not 0).
void resolve(ui::LookupField& picker, const Register& r, std::string& key, bool& found, int mode,
             int zero_fill, const std::function<std::string(const std::string&)>& key_of_code,
             const Cls_Search_Generic& search_setup, const std::string& caption) {
  // Every mode other than the search is handled as a typed code.
  if (mode != ui::kLookupSearch) {
    // The padded code is written back to the box before the key is built, so what the user sees
    // and what is looked up agree. With a width of 7, a typed 42 becomes 0000042.
    if (zero_fill > 0) picker.SetCode(Voq_Proc::ZeroFill(vb::Trim(picker.Code()), zero_fill));
    key = key_of_code(vb::Trim(picker.Code()));
    // The key is assigned even when no record has it; the description read here is what shows
    // whether it exists.
    picker.SetDescription(vb::Trim(look_up(r.desc_field, r.table, r.key_field, key)));
  } else {
    // The search runs on a copy because the setup arrives as const and showing the dialog changes
    // the object's state.
    Cls_Search_Generic search = search_setup;
    // A cancelled search, or one that returns no key, leaves the key, code and description as they
    // were.
    if (search.ShowSearch(caption, false) && !search.GenericPkey().empty()) {
      key = search.GenericPkey();
      picker.SetCode(vb::Trim(look_up(r.code_field, r.table, r.key_field, key)));
      picker.SetDescription(vb::Trim(look_up(r.desc_field, r.table, r.key_field, key)));
    }
  }
  // Both paths end on this test, so a record whose name is blank counts as not found, and a
  // cancelled search still reports found when the picker already held a description.
  found = !picker.Description().empty();
}

Cls_Search_Generic generic(const char* table, const char* search_field, const char* return_field) {
  Cls_Search_Generic s;
  s.Table = table;
  s.SearchField = search_field;
  s.ReturnField = return_field;
  return s;
}

}  // namespace

// Searches customers or distributors depending on which option is marked; with neither marked,
// `key` and `found` are left untouched. The typed code is joined to the company code without zero
// filling.
void frmManutNF::perDestinatario_Search(std::string& key, bool& found, int mode) {
  const std::string company = Session().CompanyCode;
  if (optCliente.Value()) {
    const Register r{"customer", "cust_pkey", "cust_code", "cust_desc"};
    if (mode != ui::kLookupSearch) {
      key = company + vb::Trim(perDestinatario.Code());
      perDestinatario.SetDescription(look_up(r.desc_field, r.table, r.key_field, key));
      found = !perDestinatario.Description().empty();
      return;
    }
    // `search` is a reference obtained from `holder`, so `holder` has to stay in scope until the
    // last read of the search's results.
    Cls_Search holder;
    Cls_Search_Customer& search = holder.Of<Cls_Search_Customer>();
    search.ShowSearch(true);
    const std::vector<std::string> chosen = search.Colecao_CustomerPkey();
    // With two or more customers chosen, the picker's entries are replaced by the whole selection
    // and `key` is not assigned, so the caller must read the entries instead. These entries show
    // the cust_alia column, while a single choice shows cust_desc.
    if (chosen.size() > 1) {
      perDestinatario.RemoveAll();
      for (const std::string& k : chosen)
        perDestinatario.AddEntry(k, vb::Trim(look_up("cust_alia", "customer", "cust_pkey", k)));
      found = true;
      return;
    }
    // Leaving without a customer does not touch `found`, so the caller keeps whatever value it
    // passed in.
    if (vb::Trim(search.CustomerKey()).empty()) return;
    key = search.CustomerKey();
    perDestinatario.SetCode(look_up(r.code_field, r.table, r.key_field, key));
    perDestinatario.SetDescription(look_up(r.desc_field, r.table, r.key_field, key));
    found = !perDestinatario.Description().empty();
  } else if (optFornecedor.Value()) {
    const Register r{"distributor", "dist_pkey", "dist_code", "dist_desc"};
    if (mode != ui::kLookupSearch) {
      key = company + vb::Trim(perDestinatario.Code());
      perDestinatario.SetDescription(look_up(r.desc_field, r.table, r.key_field, key));
    } else {
      Cls_Search_Distributor search;
      if (search.ShowSearch() && !search.DistributorKey().empty()) {
        key = search.DistributorKey();
        perDestinatario.SetCode(look_up(r.code_field, r.table, r.key_field, key));
        perDestinatario.SetDescription(look_up(r.desc_field, r.table, r.key_field, key));
      }
    }
    found = !perDestinatario.Description().empty();
  }
}

void frmManutNF::perVendedor_Search(std::string& key, bool& found, int mode) {
  // A seller key is two characters of company, three fixed here as 001, and the seven of the code,
  // which is why the code is read back from position 6. Company 01 and a typed 42 give
  // 010010000042.
  const std::string prefix = Session().CompanyCode + "001";
  resolve(
      perVendedor, {"seller", "sell_pkey", "substring(sell_pkey,6,7)", "sell_alia"}, key, found,
      mode, 7, [&](const std::string& code) { return prefix + code; },
      generic("seller", "sell_alia", "sell_pkey"), "");
}

// Works apart from `resolve` because a cancelled search here reports not found, whatever the
// picker already shows. Modes other than search and typed code change nothing.
void frmManutNF::perFabricante_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search = generic("Factory", "fact_desc", "fact_pkey");
    found = false;
    if (!search.ShowSearch("Fabricantes", false) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    perFabricante.SetCode(vb::Trim(look_up("fact_code", "factory", "fact_pkey", key)));
    perFabricante.SetDescription(vb::Trim(look_up("fact_desc", "factory", "fact_pkey", key)));
    found = true;
    return;
  }
  if (mode != ui::kLookupCode) return;
  const std::string built = Session().CompanyCode + vb::Trim(perFabricante.Code());
  // The key is read back from the table rather than taken from `built`, so an unknown code leaves
  // the caller with an empty key instead of one that matches no record.
  key = vb::Trim(look_up("fact_pkey", "factory", "fact_pkey", built));
  perFabricante.SetDescription(vb::Trim(look_up("fact_desc", "factory", "fact_pkey", built)));
  found = !perFabricante.Description().empty();
}

void frmManutNF::perTransportadora_Search(std::string& key, bool& found, int mode) {
  const std::string company = Session().CompanyCode;
  // The carrier's code starts at position 3 of its key, after the two characters of the company.
  // The typed code is padded to the picker's own width before the company is put in front.
  resolve(
      perTransportadora, {"carrier", "carr_pkey", "substring(carr_pkey,3,4)", "carr_desc"}, key,
      found, mode, perTransportadora.CodeWidth(),
      [&](const std::string& code) { return company + code; },
      generic("carrier", "carr_desc", "carr_pkey"), "");
}

// A vehicle's key is its code.
void frmManutNF::perNossoVeiculo_Search(std::string& key, bool& found, int mode) {
  resolve(
      perNossoVeiculo, {"veiculos", "veic_pkey", "veic_pkey", "veic_desc"}, key, found, mode,
      perNossoVeiculo.CodeWidth(), [](const std::string& code) { return code; },
      generic("veiculos", "veic_desc", "veic_pkey"), "");
}

void frmManutNF::perCFOP_Search(std::string& key, bool& found, int mode) {
  Cls_Search_Generic search = generic("fiscal_classification", "clas_desc", "clas_pkey");
  // The dialog lists key and description joined in one column. The alias keeps the name clas_desc,
  // the same name given as the search field.
  search.SearchField_Custom = "clas_pkey || ' - ' || clas_desc AS clas_desc";
  resolve(
      perCFOP, {"fiscal_classification", "clas_pkey", "clas_code", "clas_desc"}, key, found, mode,
      0, [](const std::string& code) { return code; }, search, "");
}

// The picker's code is the product's bar code, which is not part of the key, so a typed code needs
// a query to find the key instead of a concatenation.
void frmManutNF::perProdutos_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    found = false;
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, true, true, true, true);
    search.SetFilterEnabled(true, true, true, true, true, true, true);
    if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
    key = search.ProductKey();
    perProdutos.SetCode(vb::Trim(look_up("prod_bar__code", "product", "prod_pkey", key)));
    found = true;
  } else if (mode == ui::kLookupCode) {
    key = vb::Trim(look_up("prod_pkey", "product", "prod_bar__code", perProdutos.Code()));
    found = !key.empty();
  } else {
    // Any other mode leaves here, before the key and description below are overwritten.
    return;
  }
  // For a typed code that matched nothing, `key` is empty at this point, and setting it removes
  // the key of the product picked before.
  perProdutos.SetKey(key);
  perProdutos.SetDescription(vb::Trim(look_up("prod_desc", "product", "prod_pkey", key)));
  // A typed code also needs a non-blank description to count as found, while a product picked in
  // the dialog is accepted without one.
  if (mode == ui::kLookupCode) found = !perProdutos.Description().empty();
}

void frmManutNF::cmdGrupos_Click() {
  // Unloading first discards an instance left from an earlier use, so the groups are added to a
  // fresh list and not after the old ones.
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
  dialog.panMessage.SetCaption("Selecione um grupo de vendedores para filtrar todos de uma só vez");
  dialog.SetCaption("Grupo de Vendedores");
  for (const std::string& group : console_form::seller_groups()) dialog.cboGeneric.AddItem(group);
  dialog.ShowModal();
  // The answer and the chosen group are copied out before the unload, because `dialog` must not be
  // used after it.
  const bool confirmed = dialog.Sucess();
  const std::string group = dialog.cboGeneric.Text();
  Forms().unload<frmGeneric_Combo>();
  if (!confirmed) return;
  // The picker is emptied only after confirmation, so cancelling keeps the current sellers. A
  // group without sellers leaves it empty.
  perVendedor.RemoveAll();
  for (const console_form::Entry& s : console_form::sellers_of_group(group))
    perVendedor.AddEntry(s.key, s.caption);
}

}  // namespace invoicing
