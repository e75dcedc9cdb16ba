// The KRT installation's default price of the product being entered: its latest quotation's
// cost raised by the purchase IPI, grossed up by the installation's tax, expense and margin
// rates and, for a final consumer, by the DIFAL. The inputs stay in the entry's spare values
// (extension numbers 1 to 16 of the line added): once a cost is found for the entry, a further
// list changes only the margin.
#include "core/marn_generic_settings.h"
#include "core/marn_generic_sql.h"
#include "core/session_context.h"
#include "core/voq_proc_text.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "platform/vb/convert.h"
#include "sales/order_entry/frmPedVenda.h"
#include "sales/order_entry/pricing/Cls_Formar_Preco_KRT.h"
#include "sales/order_entry/store/price_formation_store.h"

namespace sales {

namespace oe = order_entry;

namespace {

// A number read with two decimals, as the formation reads every input.
double read2(double value) { return vb::Val(Marn_Generic::SqlNumber(db::Value(value), 2)); }

double setting_rate(const char* key, const std::string& site = {}) {
  return frmPedVenda::read_number(Marn_Generic::GetSetting(key, nullptr, site));
}

// The installation's default rates and the extension number (1 to 20) each goes into.
struct DefaultRate {
  int spare;
  const char* setting;
};
constexpr DefaultRate kDefaultRates[] = {
    {5, "ERP_KRT_FP_PADRAO_IRPJ"},       {6, "ERP_KRT_FP_PADRAO_CSLL"},
    {7, "ERP_KRT_FP_PADRAO_PIS"},        {8, "ERP_KRT_FP_PADRAO_COFINS"},
    {10, "ERP_KRT_FP_PADRAO_CPP"},       {11, "ERP_KRT_FP_PADRAO_IPI"},
    {12, "ERP_KRT_FP_PADRAO_COMISSOES"}, {13, "ERP_KRT_FP_PADRAO_FINANCEIRO"},
    {14, "ERP_KRT_FP_PADRAO_FRETE"},     {15, "ERP_KRT_FP_PADRAO_DESP_ADM"}};

}  // namespace

double frmPedVenda::Get_KRT_List_Price(int list, const std::string& product_key,
                                       const std::string& customer_key) {
  double* v = dJoke_Numeric - 1;  // v[n] is extension number n
  v[1] = Cls_Formar_Preco_KRT_Item::Pegar_Percentual_Margem(list);
  if (v[2] == 0) {
    if (const auto quoted = oe::latest_quotation(product_key)) {
      v[2] = read2(quoted->unit_price);
      v[3] = read2(quoted->ipi);
    } else {
      v[2] = 0;
    }
    if (v[3] == 0) v[3] = read2(oe::extension_purchase_ipi(product_key));
    v[4] = 0;
    for (const DefaultRate& r : kDefaultRates) v[r.spare] = setting_rate(r.setting);
    const oe::PricingParty customer = oe::pricing_customer(customer_key);
    const std::string site = site_code();
    const std::string site_state = oe::site_state(site);
    const double internal =
        mod_Fiscal::Get_Aliquota_Interestadual(customer.state, customer.state, "");
    if (customer.state != site_state) {
      const double interstate =
          mod_Fiscal::Get_Aliquota_Interestadual(site_state, customer.state, "");
      v[16] = Cls_Formar_Preco_KRT::Pegar_DIFAL_Aliquota_Especifica(
          site, product_key, movement_key(), customer.state, customer.final_consumer);
      if (v[16] == 0) v[16] = internal - interstate;
      v[9] = setting_rate("ERP_KRT_FP_PADRAO_ICMS", site);
    } else {
      v[16] = 0;
      v[9] = internal;
    }
  }
  Cls_Formar_Preco_KRT formation;
  formation.Entrada_Quantidade = 1;
  const double cost = v[2];
  formation.Entrada_Custo_Total = cost + cost * v[3] / 100 + cost * v[4] / 100;
  formation.Entrada_Aliquota_IRPJ = v[5];
  formation.Entrada_Aliquota_CSLL = v[6];
  formation.Entrada_Aliquota_PIS = v[7];
  formation.Entrada_Aliquota_COFINS = v[8];
  formation.Entrada_Aliquota_ICMS = v[9];
  formation.Entrada_Aliquota_CPP = v[10];
  formation.Entrada_Aliquota_IPI = v[11];
  formation.Entrada_Aliquota_Comissoes = v[12];
  formation.Entrada_Aliquota_Financeiro = v[13];
  formation.Entrada_Aliquota_Frete = v[14];
  formation.Entrada_Aliquota_Desp_Adm = v[15];
  formation.Entrada_Aliquota_Margem_Liquida = v[1];
  formation.Entrada_Aliquota_DIFAL = v[16];
  formation.Calcular();
  const bool final_consumer = oe::pricing_customer(customer_key).final_consumer;
  return Voq_Proc::RoundValue(final_consumer ? formation.Saida_Valor_Unitario_Com_DIFAL()
                                             : formation.Saida_Valor_Unitario_Sem_DIFAL(),
                              2);
}

}  // namespace sales
