// The product card's look-up fields: each Search handler answers the key and fills the field's
// code and description, from the search dialog (mode 0) or from the code in the field (mode 1).
#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/store/product_tab_store.h"

namespace products {
namespace {

// Reads one field of the record with the given key. The handlers below take a blank description as
// a sign that the record was not found.
std::string lookup_text(std::string_view field, std::string_view table, std::string_view key_field,
                        const std::string& key) {
  return Marn_Generic::LookupValue(field, table, key_field, db::Value(key)).text_or_empty();
}

// The customer and supplier fields: the key is the company code and the code; a record is
// found only with a trade name.
void party_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode,
                  bool customer) {
  const std::string company = Session().CompanyCode;
  const char* table = customer ? "Customer" : "Distributor";
  const char* key_field = customer ? "cust_pkey" : "dist_pkey";
  const char* code_field = customer ? "cust_code" : "dist_code";
  const char* alias_field = customer ? "cust_alia" : "dist_alia";
  if (Mode == ui::kLookupSearch) {
    Cls_Search search;
    std::string chosen;
    if (customer ? search.Customer.ShowSearch(false) : search.Distributor.ShowSearch())
      chosen = customer ? search.Customer.CustomerKey() : search.Distributor.DistributorKey();
    // The key stays blank when the dialog is cancelled, which leads to the branch that keeps the
    // current record.
    if (!vb::Trim(chosen).empty()) {
      field.SetCode(lookup_text(code_field, table, key_field, chosen));
      field.SetDescription(lookup_text(alias_field, table, key_field, chosen));
      Key = chosen;
    } else {
      Key = field.Key();  // a cancelled dialog keeps the record shown
    }
    // Judged by the description in the field, so a cancelled dialog over a filled field still
    // reports a found record.
    Found = !field.Description().empty();
    return;
  }
  // Company "01" and code "00123" give "0100123". Key is set even when no record matches, so
  // callers must look at Found first.
  Key = company + field.Code();
  field.SetDescription(lookup_text(alias_field, table, key_field, Key));
  Found = !field.Description().empty();
}

}  // namespace

void frmProduct_New::perCliente_Search(std::string& Key, bool& Found, int Mode) {
  party_search(perCliente, Key, Found, Mode, true);
}

// The two mask texts go with the chosen customer, so they are emptied together with the field.
void frmProduct_New::perCliente_Clear() {
  txtMascara_Cliente_Codigo.SetText("");
  txtMascara_Cliente_Descricao.SetText("");
}

void frmProduct_New::perFornecedor_Search(std::string& Key, bool& Found, int Mode) {
  party_search(perFornecedor, Key, Found, Mode, false);
}

void frmProduct_New::perFornecedor_Clear() {
  txtMascara_Fornecedor_Codigo.SetText("");
  txtMascara_Fornecedor_Descricao.SetText("");
}

// A cancelled dialog only sets Found to false, leaving Key and the field untouched. Both modes
// then share the description look-up, and an unknown code blanks the description and Key.
void frmProduct_New::perFabricante_Search(std::string& Key, bool& Found, int Mode) {
  std::string key;
  if (Mode == ui::kLookupSearch) {
    Cls_Search search;
    search.Generic.Table = "Factory";
    search.Generic.SearchField = "fact_desc";
    search.Generic.ReturnField = "fact_pkey";
    if (!search.Generic.ShowSearch("Fabricantes", false)) {
      Found = false;
      return;
    }
    key = search.Generic.GenericPkey();
    if (key.empty()) {
      Found = false;
      return;
    }
    // The code is read from the record, not cut out of the key as the family handler does.
    perFabricante.SetCode(vb::Trim(lookup_text("fact_code", "Factory", "fact_pkey", key)));
  } else {
    key = Session().CompanyCode + perFabricante.Code();
  }
  const std::string description = vb::Trim(lookup_text("fact_desc", "Factory", "fact_pkey", key));
  perFabricante.SetDescription(description);
  Found = !description.empty();
  Key = Found ? vb::Trim(key) : std::string();
}

// Works on the third family level: its own name decides whether the family exists, and the full
// path is then shown in its place.
void frmProduct_New::perFamily_Search(std::string& Key, bool& Found, int Mode) {
  std::string key;
  if (Mode == ui::kLookupSearch) {
    Cls_Search search;
    auto& families = search.Of<Cls_Search_Family>();
    if (!families.ShowSearch(3) || vb::Trim(families.FamilyKey()).empty()) {
      Found = false;
      return;
    }
    key = vb::Trim(families.FamilyKey());
    // Drops the two-character company code: "010203" gives "0203". Typing that code later rebuilds
    // the same key below, which holds only while company codes have two characters.
    perFamily.SetCode(vb::Mid(key, 3));
  } else {
    key = Session().CompanyCode + perFamily.Code();
  }
  std::string description = vb::Trim(lookup_text("fal3_desc", "FamilyL3", "fal3_pkey", key));
  Found = !description.empty();
  Key = Found ? key : std::string();
  if (Found) {
    db::Recordset rs = products::read_family_path(Session().Connection(), key);
    if (!rs.EOF_()) {
      description = vb::Trim(rs.Fields(0).Value().text_or_empty()) + " \\ " +
                    vb::Trim(rs.Fields(1).Value().text_or_empty()) + " \\ " +
                    vb::Trim(rs.Fields(2).Value().text_or_empty());
    }
  }
  perFamily.SetDescription(description);
}

// Service entries are not kept per company: the key has no company code in front and serves as the
// code shown. Key returns the typed code even when Found is false.
void frmProduct_New::perLista_Servico_Search(std::string& Key, bool& Found, int Mode) {
  std::string key;
  if (Mode == ui::kLookupSearch) {
    Cls_Search search;
    search.Generic.Table = "Lista_Servicos";
    search.Generic.SearchField = "lisv_descricao";
    search.Generic.ReturnField = "lisv_pkey";
    if (!search.Generic.ShowSearch("Lista de Serviços", false) ||
        search.Generic.GenericPkey().empty()) {
      Found = false;
      return;
    }
    key = search.Generic.GenericPkey();
    perLista_Servico.SetCode(key);
  } else {
    key = perLista_Servico.Code();
  }
  const std::string description =
      vb::Trim(lookup_text("lisv_descricao", "Lista_Servicos", "lisv_pkey", key));
  perLista_Servico.SetDescription(description);
  Found = !description.empty();
  Key = key;
}

// The field shows the bar code while the record is known by its product key, so each mode has to
// look up the one it lacks.
void frmProduct_New::perProduto_Similar_Search(std::string& Key, bool& Found, int Mode) {
  std::string key;
  if (Mode == ui::kLookupSearch) {
    Cls_Search search;
    auto& products = search.Of<Cls_Search_Product>();
    if (!products.ShowSearch(false, false, true, true) || products.ProductKey().empty()) {
      Found = false;
      return;
    }
    key = products.ProductKey();
    perProduto_Similar.SetCode(
        vb::Trim(lookup_text("prod_bar__code", "Product", "prod_pkey", key)));
  } else {
    key =
        vb::Trim(lookup_text("prod_pkey", "Product", "prod_bar__code", perProduto_Similar.Code()));
  }
  // An unknown bar code gives an empty key; the second look-up is then skipped and the description
  // is blanked.
  const std::string description =
      key.empty() ? std::string() : vb::Trim(lookup_text("prod_desc", "Product", "prod_pkey", key));
  perProduto_Similar.SetDescription(description);
  // The key cannot be rebuilt from company and code here, so the field is given it directly, and
  // an empty one replaces that of an earlier product.
  perProduto_Similar.SetKey(key);
  Found = !description.empty();
  Key = key;
}

}  // namespace products
