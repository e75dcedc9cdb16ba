#include "sales/order_entry/pricing/krt_inputs.h"

#include "core/data/marn_generic_sql.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "platform/vb/convert.h"
#include "sales/order_entry/store/price_formation_store.h"

namespace sales::krt {

namespace {

// A number read with two decimals, as the formation reads every input.
double read2(const db::Value& value) { return vb::Val(Marn_Generic::SqlNumber(value, 2)); }

double setting_rate(const char* key, const std::string& site = {}) {
  return read2(db::Value(Marn_Generic::GetSetting(key, nullptr, site)));
}

struct DefaultRate {
  int slot;
  const char* setting;
};
constexpr DefaultRate kDefaultRates[] = {
    {5, "ERP_KRT_FP_PADRAO_IRPJ"},       {6, "ERP_KRT_FP_PADRAO_CSLL"},
    {7, "ERP_KRT_FP_PADRAO_PIS"},        {8, "ERP_KRT_FP_PADRAO_COFINS"},
    {10, "ERP_KRT_FP_PADRAO_CPP"},       {11, "ERP_KRT_FP_PADRAO_IPI"},
    {12, "ERP_KRT_FP_PADRAO_COMISSOES"}, {13, "ERP_KRT_FP_PADRAO_FINANCEIRO"},
    {14, "ERP_KRT_FP_PADRAO_FRETE"},     {15, "ERP_KRT_FP_PADRAO_DESP_ADM"}};

}  // namespace

void read_quoted_cost(const std::string& product_key, double* v) {
  if (const auto quoted = order_entry::latest_quotation(product_key)) {
    v[2] = read2(db::Value(quoted->unit_price));
    v[3] = read2(db::Value(quoted->ipi));
  } else {
    v[2] = 0;
  }
  if (v[3] == 0) v[3] = read2(db::Value(order_entry::extension_purchase_ipi(product_key)));
  v[4] = 0;
}

void read_default_rates(double* v) {
  for (const DefaultRate& r : kDefaultRates) v[r.slot] = setting_rate(r.setting);
}

double default_icms(const std::string& site) {
  return setting_rate("ERP_KRT_FP_PADRAO_ICMS", site);
}

double difal_rate(const std::string& site, const std::string& site_state,
                  const std::string& product_key, const std::string& movement_key,
                  const std::string& state, bool non_contributor) {
  if (state == site_state) return 0;
  const double specific = Cls_Formar_Preco_KRT::Pegar_DIFAL_Aliquota_Especifica(
      site, product_key, movement_key, state, non_contributor);
  if (specific != 0) return specific;
  return mod_Fiscal::Get_Aliquota_Interestadual(state, state, "") -
         mod_Fiscal::Get_Aliquota_Interestadual(site_state, state, "");
}

Cls_Formar_Preco_KRT one_unit(const double* v) {
  Cls_Formar_Preco_KRT f;
  f.Entrada_Quantidade = 1;
  f.Entrada_Custo_Total = v[2] + v[2] * v[3] / 100 + v[2] * v[4] / 100;
  f.Entrada_Aliquota_IRPJ = v[5];
  f.Entrada_Aliquota_CSLL = v[6];
  f.Entrada_Aliquota_PIS = v[7];
  f.Entrada_Aliquota_COFINS = v[8];
  f.Entrada_Aliquota_ICMS = v[9];
  f.Entrada_Aliquota_CPP = v[10];
  f.Entrada_Aliquota_IPI = v[11];
  f.Entrada_Aliquota_Comissoes = v[12];
  f.Entrada_Aliquota_Financeiro = v[13];
  f.Entrada_Aliquota_Frete = v[14];
  f.Entrada_Aliquota_Desp_Adm = v[15];
  f.Entrada_Aliquota_Margem_Liquida = v[1];
  f.Entrada_Aliquota_DIFAL = v[16];
  return f;
}

}  // namespace sales::krt
