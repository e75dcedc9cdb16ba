/*
 * Copies the public fields into the store's record and passes it on with the session's connection;
 * the transaction and its rules live in the store.
 */
#include "purchasing/quotations/Cls_Product_Quotation.h"

#include "core/session/session_context.h"
#include "purchasing/quotations/quotation_store.h"

bool Cls_Product_Quotation::Save(std::string& key) {
  purchasing::quotations::store::QuotationFields f;
  f.date = Data_Cotacao;
  f.product = Prod_Pkey;
  f.supplier = Dist_Pkey;
  f.unit_price = Preco_Unitario;
  f.net_price = Preco_NET;
  f.ipi = Perc_IPI;
  f.icms = Perc_ICMS;
  f.discount = Perc_Desconto;
  f.delivery_days = Entrega_Dias;
  f.quantity = Qtde;
  f.preferred = Preferencial;
  // Taken from the session at each save, so an update replaces the stored user too.
  f.user = Session().UserKey;
  return purchasing::quotations::store::save(Session().Connection(), key, f);
}

bool Cls_Product_Quotation::Delete(const std::string& key) {
  return purchasing::quotations::store::remove(Session().Connection(), key);
}
