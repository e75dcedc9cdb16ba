/*
 * Puts one line into an unsaved document so that the invoice model yields a product's tax rates,
 * and fills a price dialog's ICMS block from them. show_item_icms reads the sale's data from the
 * order entry store, passes its customer on to notional_item_rates and combines the returned base
 * with the rate in the dialog. quotation_of_the_day is independent of both.
 */
#include "sales/screens/price_formation/notional_item.h"

#include <memory>

#include "core/money/Cls_Monetary.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/price_formation_store.h"

namespace sales::price_formation {

ItemRates notional_item_rates(const NotionalItem& item, const PricingCustomer& customer) {
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(item.movement);
  doc.Estado_Destino(customer.state);
  doc.Pais_Destino(customer.country);
  auto line = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  line->Prod_Pkey(item.product);
  // These starting values equal the defaults of ItemRates, so a rate the calculation leaves alone
  // comes back as 0 and the base as 100.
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

void show_item_icms(const IcmsFields& f, const NotionalItem& item) {
  const order_entry::TolvaSale sale =
      order_entry::tolva_sale(item.customer, item.movement, item.product);
  const PricingCustomer customer{sale.state, sale.country, sale.final_consumer};
  // Without a movement type or branch the model is not called, and the defaults 0, 100 and 0 are
  // used.
  const ItemRates rates = item.movement.empty() || item.site.empty()
                              ? ItemRates{}
                              : notional_item_rates(item, customer);
  const double ipi = Voq_Proc::RoundValue(sale.ipi_in_icms_base ? sale.product_ipi : 0, 2);
  f.ipi_in_base.SetCaption(vb::Format(vb::Variant(ipi), "STANDARD"));
  f.base.SetCaption(vb::Format(vb::Variant(rates.icms_base), "STANDARD"));
  double rate = 0;
  if (vb::UCase(customer.state) != "SP" && customer.final_consumer) {
    // The same state as origin and destination asks for its internal rate. It goes into the
    // effective rate even when the field holds another.
    rate = mod_Fiscal::Get_Aliquota_Interestadual(customer.state, customer.state, "");
    if (f.rate.Value() <= 0) f.rate.SetValue(rate);
  } else {
    // Read back after filling, so a rate already typed above 0 wins over the model's.
    if (f.rate.Value() <= 0) f.rate.SetValue(Voq_Proc::RoundValue(rates.icms, 2));
    rate = f.rate.Value();
  }
  // For example, base 100, IPI 10 and rate 18 give 110 * 18 / 100 = 19.80.
  f.effective.SetValue(Voq_Proc::RoundValue((rates.icms_base + ipi) * rate / 100, 2));
}

double quotation_of_the_day(ui::NumericEdit& field) {
  const double quotation = Cls_Monetary().GetLastQuotation("002", vb::Date()).to_double();
  if (quotation <= 0) return 0;
  field.SetValue(quotation);
  return quotation;
}

}  // namespace sales::price_formation
