// The KRT installation's default price of the product being entered: its latest quotation's
// cost raised by the purchase IPI, grossed up by the installation's tax, expense and margin
// rates and, for a final consumer, by the DIFAL. The inputs stay in the entry's spare values
// (extension numbers 1 to 16 of the line added): once a cost is found for the entry, a further
// list changes only the margin.
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "sales/order_entry/pricing/Cls_Formar_Preco_KRT.h"
#include "sales/order_entry/pricing/krt_inputs.h"
#include "sales/order_entry/store/price_formation_store.h"
#include "sales/price_formation/gross_up.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

double frmPedVenda::Get_KRT_List_Price(int list, const std::string& product_key,
                                       const std::string& customer_key) {
  double* v = dJoke_Numeric - 1;  // v[n] is extension number n
  v[1] = Cls_Formar_Preco_KRT_Item::Pegar_Percentual_Margem(list);
  if (v[2] == 0) {
    krt::read_quoted_cost(product_key, v);
    krt::read_default_rates(v);
    const oe::PricingParty customer = oe::pricing_customer(customer_key);
    const std::string site = site_code();
    const std::string site_state = oe::site_state(site);
    v[16] = krt::difal_rate(site, site_state, product_key, movement_key(), customer.state,
                            customer.final_consumer);
    v[9] = customer.state != site_state
               ? krt::default_icms(site)
               : mod_Fiscal::Get_Aliquota_Interestadual(customer.state, customer.state, "");
  }
  Cls_Formar_Preco_KRT formation = krt::one_unit(v);
  if (!formation.Calcular()) {
    // The price shown stays.
    price_formation::refuse_price(formation.refusal());
    return read_number(panProd_Price.Caption());
  }
  const bool final_consumer = oe::pricing_customer(customer_key).final_consumer;
  return Voq_Proc::RoundValue(final_consumer ? formation.Saida_Valor_Unitario_Com_DIFAL()
                                             : formation.Saida_Valor_Unitario_Sem_DIFAL(),
                              2);
}

}  // namespace sales
