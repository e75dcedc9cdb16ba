#include "forms/screens/search/Cls_Search_Product.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Persistencia_Combo_Produto.h"
#include "forms/masterdata/record_searches.h"
#include "forms/screens/search/frmSearch_Product.h"
#include "platform/vb/strings.h"

void Cls_Search_Product::SetFilterEnabled(bool Normal, bool Confeccionado, bool Serie,
                                          bool VendaDireta, bool Receituario, bool Inativo,
                                          bool Montado) {
  enabled_ = {Normal, Confeccionado, Serie, VendaDireta, Receituario, Inativo, Montado};
}

void Cls_Search_Product::SetFilterDefault(bool Normal, bool Confeccionado, bool Serie,
                                          bool VendaDireta, bool Receituario, bool Inativo,
                                          bool Montado) {
  defaults_ = {Normal, Confeccionado, Serie, VendaDireta, Receituario, Inativo, Montado};
}

bool Cls_Search_Product::ShowSearch(bool bSelectSerie, bool bSuvinil_SelfColor,
                                    bool bProduto_Grade_Pai, bool bProduto_Grade_Filho) {
  (void)bSelectSerie;
  frmSearch_Product form;
  if (!bSuvinil_SelfColor) {
    form.Produto_Grade_Pai = bProduto_Grade_Pai;
    form.Produto_Grade_Filho = bProduto_Grade_Filho;
    form.Complement = Complement;
  }
  form.Load();
  form.txtBusca.SetText(InitialText);
  Marn_Generic::EndWork();
  form.ShowModal();
  product_key_ = vb::Trim(form.Prod_Pkey);
  if (form.loaded()) form.Unload();
  return !product_key_.empty();
}

std::string Cls_Search_Product::GetProduct(const std::string& sSearchField,
                                           const std::string& sValueToSearch) {
  Field = sSearchField;
  ReturnField = "prod_pkey";
  InitialText = sValueToSearch;
  const std::string value = vb::Trim(sValueToSearch);
  if (!value.empty() && value.front() == '#') {
    // A customer's reference: the dialog opens on the bar code of the product it names.
    InitialText =
        vb::Trim(Marn_Generic::LookupValue("prod_bar__code",
                                           "Customer_Product INNER JOIN Product ON prod_pkey = "
                                           "cusp_prod_fkey",
                                           "cusp_refe", db::Value(vb::Trim(value.substr(1))))
                     .text_or_empty());
    if (!ShowSearch(false, false, true, true)) return {};
    return vb::Trim(
        Marn_Generic::LookupValue(Field, "Product", "prod_pkey", db::Value(product_key_))
            .text_or_empty());
  }
  if (value.empty()) return {};
  const forms::search::product::Statement st = forms::search::product::direct_lookup(
      Field, ReturnField, Complement, defaults_, AditionalWhereClause, value);
  db::Recordset rs = Marn_Generic::ExecuteSQL(st.sql, st.params);
  if (rs.EOF_()) {
    product_key_.clear();
    return {};
  }
  product_key_ = rs.Fields(ReturnField).Value().text_or_empty();
  return rs.Fields(0).Value().text_or_empty();
}

namespace forms::search {

void register_product_search() {
  record_searches().product = [](const ProductSearchRequest& request) {
    Cls_Search_Product search;
    search.InitialText = request.initial_text;
    search.Complement = request.additional_where;
    return search.ShowSearch(false, false, true, true) ? search.ProductKey() : std::string();
  };
  register_product_lookup(&attach_product_lookup);
}

void attach_product_lookup(ui::LookupField& field) {
  field.Search = [&field](std::string& Key, bool& Found, int Mode) {
    Cls_Search_Product search;
    if (Mode == ui::kLookupSearch) {
      search.InitialText = vb::Trim(field.Code());
      if (!search.ShowSearch(false, false, true, true)) return;
    } else {
      search.GetProduct("prod_bar__code", field.Code());
    }
    Key = search.ProductKey();
    Found = !Key.empty();
    auto column = [&Key](const char* name) {
      return vb::Trim(
          Marn_Generic::LookupValue(name, "Product", "prod_pkey", db::Value(Key)).text_or_empty());
    };
    if (Found) field.SetCode(column("prod_bar__code"));
    field.SetDescription(Found ? column("prod_desc") : std::string());
  };
}

}  // namespace forms::search
