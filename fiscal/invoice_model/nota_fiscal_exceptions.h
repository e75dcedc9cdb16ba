// The exception map of the outgoing document's calculation: for each item, the most specific
// exception of the movement type that fits it (ranked by registers::best_exception) and the
// values its fiscal history gives the item.
#pragma once

#include <optional>
#include <string>

#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"

namespace fiscal::nf {

// What one fiscal history gives an item when its exception wins.
struct ExceptionHistory {
  Cls_NotaFiscal_Item_Ex ex;
  bool st_padrao = false, st_ignorar_iva_ajustado = false, st_diferencial = false,
       st_especial[4] = {}, st_ignorar_reducao = false;
  double st_base_icms = 0, difal_aliquota = 0;
  std::string formula_diferencial, formula_st, formula_ipi, formula_pis, formula_cofins;
  std::optional<vb::Currency> iva;  // none when hifs_iva is NULL: the product's own IVA
};

// A history rate as the exception record holds it: cut to two decimals, plain decimal text
// without trailing zeros ("18", "7.12", "0"); NULL gives "" (the exception sets no value).
std::string exception_number_text(const db::Value& value);

// The values of the history row the recordset stands on.
ExceptionHistory exception_history(const db::Recordset& hifs);

// Writes the history into the item, marking it as given an exception.
void apply_exception(Cls_NotaFiscal_Item& item, const ExceptionHistory& history,
                     vb::Currency product_iva);

}  // namespace fiscal::nf
