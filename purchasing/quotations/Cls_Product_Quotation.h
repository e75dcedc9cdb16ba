// Cls_Product_Quotation: one supplier quotation of a product, written whole. Set the fields,
// then Save (a new quotation for an empty key, which receives the new key) or Delete. A
// preferred quotation becomes the product's only preferred one in the same transaction; the
// quotation number and the sequence of the product and supplier are taken under the table's
// numbering lock, so workstations saving at once never share them.
#pragma once

#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

class Cls_Product_Quotation {
 public:
  vb::DateTime Data_Cotacao;
  std::string Prod_Pkey, Dist_Pkey;
  vb::Currency Preco_Unitario, Preco_NET;
  int Entrega_Dias = 0;
  double Perc_IPI = 0, Perc_ICMS = 0, Perc_Desconto = 0;
  bool Preferencial = false;
  double Qtde = 0;  // 0 or below is stored as 1

  // False, with nothing changed, when `key` names a quotation that is no longer stored.
  bool Save(std::string& key);
  // True when the quotation was stored and is now deleted with its requisition links.
  bool Delete(const std::string& key);
};
