// Cls_Search_Product: how a form finds a product. ShowSearch opens the product search dialog
// with the caller's initial text, complement and grade switches and gives back the chosen key;
// GetProduct resolves a typed value directly, accepting only the product kinds set by
// SetFilterDefault. Field, ReturnField, AditionalWhereClause and Complement are SQL written by
// the program; the typed value is bound. Reached through Cls_Search::Of<Cls_Search_Product>().
#pragma once

#include <string>

#include "forms/search/product_search_store.h"
#include "platform/ui/lookup_field.h"

class Cls_Search_Product {
 public:
  std::string Field;                 // column compared by GetProduct
  std::string ReturnField;           // column read back as the key
  std::string AditionalWhereClause;  // extra condition of GetProduct's look-up
  std::string Complement;            // the dialog's last filter; GetProduct's extra columns
  std::string InitialText;           // the dialog's first search text

  const std::string& ProductKey() const { return product_key_; }

  // Stored only.
  void SetFilterEnabled(bool Normal, bool Confeccionado, bool Serie, bool VendaDireta,
                        bool Receituario, bool Inativo, bool Montado);
  // The kinds GetProduct accepts.
  void SetFilterDefault(bool Normal, bool Confeccionado, bool Serie, bool VendaDireta,
                        bool Receituario, bool Inativo, bool Montado);

  // The dialog, modally; true when a product was chosen (ProductKey, trimmed).
  bool ShowSearch(bool bSelectSerie, bool bSuvinil_SelfColor, bool bProduto_Grade_Pai,
                  bool bProduto_Grade_Filho);

  // The column sSearchField of the product whose sSearchField equals the value, ProductKey
  // its key; "" and an empty key when none. A blank value returns "" and keeps ProductKey. A
  // value starting "#" is a customer's reference: the search dialog opens on the bar code of
  // the product that reference names, and the key chosen there is the result.
  std::string GetProduct(const std::string& sSearchField, const std::string& sValueToSearch);

  const forms::search::product::ProductKinds& enabled() const { return enabled_; }
  const forms::search::product::ProductKinds& defaults() const { return defaults_; }

 private:
  forms::search::product::ProductKinds enabled_;
  forms::search::product::ProductKinds defaults_;
  std::string product_key_;
};

namespace forms::search {

// Registers the product search as the record forms' Find of product fields (the form's
// condition for the field restricts the products listed) and as the product look-up of the
// core's several-product dialog. Called when a session starts.
void register_product_search();

// Makes a look-up field a product field: a typed code is resolved by its bar code, the search
// button opens the product search with the code typed so far; the field shows the product's
// code and description.
void attach_product_lookup(ui::LookupField& field);

}  // namespace forms::search
