#include "sales/price_formation/notional_item.h"

#include <memory>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"

namespace sales::price_formation {

ItemRates notional_item_rates(const NotionalItem& item, const PricingCustomer& customer) {
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(item.movement);
  doc.Estado_Destino(customer.state);
  doc.Pais_Destino(customer.country);
  auto line = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  line->Prod_Pkey(item.product);
  line->ICMS_Aliquota(vb::Currency());
  line->ICMS_BaseCalculo_Aliquota(vb::Currency::from_units(100));
  line->IPI_Aliquota(vb::Currency());
  line->ISS_Aliquota(vb::Currency());
  line->Quantidade(vb::Currency::from_units(1));
  line->Unitario(100);
  line->Situacao_Tributaria_A(item.origin);
  line->Situacao_Tributaria_B("00");
  doc.Add_Item(line);
  doc.CalculateBuffer(true, customer.final_consumer, item.customer, {}, true, item.site);
  const auto& calculated = doc.Item(1);
  return {calculated->ICMS_Aliquota().to_double(),
          calculated->ICMS_BaseCalculo_Aliquota().to_double(),
          calculated->IPI_Aliquota().to_double()};
}

}  // namespace sales::price_formation
