// The document totals: sums over the items' current values and the header's amounts.
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"

namespace fiscal {
namespace {

using Money = vb::Currency;
using NfItem = Cls_NotaFiscal_Item;

template <class Items, class Value>
Money sum(const Items& items, Value value) {
  Money total;
  for (const auto& item : items) total += value(*item);
  return total;
}

// Values the items give as doubles of whole cents, summed exactly.
template <class Items, class Value>
double sum_double(const Items& items, Value value) {
  Money total;
  for (const auto& item : items) total += Money::from_double(value(*item));
  return total.to_double();
}

// CST 30 (exempt with substitution): the own ICMS is only the deduction from the ST.
bool own_icms_in_total(const NfItem& item) { return item.Situacao_Tributaria_B() != "30"; }

}  // namespace

Money Cls_NotaFiscal::Total_Produto() const {
  return sum(items_, [](NfItem& i) { return i.Total_Produto(); });
}
Money Cls_NotaFiscal::Total_Servico() const {
  return sum(items_, [](NfItem& i) { return i.Total_Servico(); });
}
Money Cls_NotaFiscal::Total_Produto_CST_00() const {
  return sum(items_, [](NfItem& i) {
    return i.Situacao_Tributaria_B() == "00" ? i.Total_Produto() : Money();
  });
}

double Cls_NotaFiscal::Pegar_Total_Produto_CSOSN_Tans_Credito() const {
  const double total = (Total_Produto() + Total_Servico()).to_double();
  const bool single = items_.Count() == 1;
  // The item's share of a document amount, weighed on its product plus service value.
  auto share = [&](NfItem& item, Money amount) -> Money {
    if (total <= 0 || amount <= Money()) return Money();
    if (single) return amount;
    const double weight = (item.Total_Servico() + item.Total_Produto()).to_double() / total;
    return Money::from_double(Voq_Proc::RoundValue(amount.to_double() * weight, 2));
  };
  double result = 0;
  for (const ItemPtr& item : items_) {
    if (!item->CSOSN_Com_Credito()) continue;
    const Money contribution =
        item->Total_Produto() - share(*item, desconto_nota_) + share(*item, frete_);
    result = (Money::from_double(result) + contribution).to_double();
  }
  return result;
}

Money Cls_NotaFiscal::IPI_Valor() const {
  return sum(items_, [](NfItem& i) { return i.IPI_Valor(); });
}
Money Cls_NotaFiscal::PIS_Valor() const {
  return sum(items_, [](NfItem& i) { return i.PIS_Valor(); });
}
Money Cls_NotaFiscal::COFINS_Valor() const {
  return sum(items_, [](NfItem& i) { return i.COFINS_Valor(); });
}
// The ICMS due: a CST 51 item's operation ICMS less its deferred share.
Money Cls_NotaFiscal::ICMS_Valor() const {
  return sum(items_, [](NfItem& i) { return own_icms_in_total(i) ? i.ICMS_Valor() : Money(); });
}
Money Cls_NotaFiscal::ICMS_Valor_FCP() const {
  return sum(items_, [](NfItem& i) { return Money::from_double(i.ICMS_vFCP()); });
}
Money Cls_NotaFiscal::ICMS_Valor_Credito_SN() const {
  return sum(items_, [](NfItem& i) { return Money::from_double(i.ICMS_vCredICMSSN()); });
}
Money Cls_NotaFiscal::ICMS_Valor_Substituicao() const {
  return sum(items_, [](NfItem& i) { return i.ICMS_Valor_Subst_Tributaria(); });
}
Money Cls_NotaFiscal::ICMS_Valor_FCPST() const {
  return sum(items_, [](NfItem& i) { return Money::from_double(i.ICMS_vFCPST()); });
}

Money Cls_NotaFiscal::ISS_Valor() const {
  const Money total = sum(items_, [](NfItem& i) { return i.ISS_Valor(); });
  if (municipio_origem_ != "CAMPINAS") return total;
  // Campinas takes the ISS cut towards zero (not rounded) to whole cents.
  return Money::from_raw(total.raw() / 100 * 100);
}

Money Cls_NotaFiscal::ISS_Valor_Retido_Fonte() const {
  return sum(items_, [](NfItem& i) { return i.ISS_Valor_Retido_Fonte(); });
}
Money Cls_NotaFiscal::PIS_Valor_Retido_Fonte() const {
  return sum(items_, [](NfItem& i) { return i.PIS_Valor_Retido_Fonte(); });
}
Money Cls_NotaFiscal::COFINS_Valor_Retido_Fonte() const {
  return sum(items_, [](NfItem& i) { return i.COFINS_Valor_Retido_Fonte(); });
}
Money Cls_NotaFiscal::CSLL_Valor_Retido_Fonte() const {
  return sum(items_, [](NfItem& i) { return i.CSLL_Valor_Retido_Fonte(); });
}
Money Cls_NotaFiscal::Base_ICMS_Valor() const {
  return sum(items_,
             [](NfItem& i) { return own_icms_in_total(i) ? i.ICMS_Valor_Base() : Money(); });
}
Money Cls_NotaFiscal::Base_ICMS_Substituicao_Valor() const {
  return sum(items_, [](NfItem& i) { return i.ICMS_Valor_Base_Subst_Tributaria(); });
}
Money Cls_NotaFiscal::Base_IPI_Valor() const {
  return sum(items_, [](NfItem& i) { return i.IPI_Valor_Base(); });
}
Money Cls_NotaFiscal::Base_PIS_Valor() const {
  return sum(items_, [](NfItem& i) { return i.PIS_Valor_Base(); });
}
Money Cls_NotaFiscal::Base_COFINS_Valor() const {
  return sum(items_, [](NfItem& i) { return i.COFINS_Valor_Base(); });
}
Money Cls_NotaFiscal::Base_ISS_Valor() const {
  return sum(items_, [](NfItem& i) { return i.ISS_Valor_Base(); });
}
Money Cls_NotaFiscal::Total_Desconto_ZFM_ICMS() const {
  return zfm_icms_ ? sum(items_, [](NfItem& i) { return i.Desconto_ZFM_ICMS(); }) : Money();
}
Money Cls_NotaFiscal::Total_Desconto_ZFM_PIS() const {
  return zfm_pis_ ? sum(items_, [](NfItem& i) { return i.Desconto_ZFM_PIS(); }) : Money();
}
Money Cls_NotaFiscal::Total_Desconto_ZFM_COFINS() const {
  return zfm_cofins_ ? sum(items_, [](NfItem& i) { return i.Desconto_ZFM_COFINS(); }) : Money();
}
double Cls_NotaFiscal::Total_ICMS_Partilha_vFCPUFDest() const {
  return sum_double(items_, [](NfItem& i) { return i.ICMS_Partilha_vFCPUFDest(); });
}
double Cls_NotaFiscal::Total_ICMS_Partilha_vICMSUFDest() const {
  return sum_double(items_, [](NfItem& i) { return i.ICMS_Partilha_vICMSUFDest(); });
}
double Cls_NotaFiscal::Total_ICMS_Partilha_vICMSUFRemet() const {
  return sum_double(items_, [](NfItem& i) { return i.ICMS_Partilha_vICMSUFRemet(); });
}

Money Cls_NotaFiscal::Total_Nota() const {
  Money total = Total_Produto() + Total_Servico() - desconto_nota_ + frete_ + despesas_ + seguro_ +
                IPI_Valor() + ICMS_Valor_Substituicao() + ICMS_Valor_FCPST();
  if (iss_no_total_) total += ISS_Valor();
  return total - desconto_icms_ - Total_Desconto_ZFM_ICMS();
}

void Cls_NotaFiscal::cache_totals_lookups(const std::string& sFilial) {
  // The facts the items' values look up on first use and no stage has needed yet: the PIS and
  // COFINS base settings, the branch's Simples switch and, for the DIFAL sharing of an item
  // that has it, the destination's method and the server's year. Reading them here, rather
  // than computing the values, leaves every item as the stages left it.
  if (items_.Count() == 0) return;
  ItemTaxDocument& lookups = *Item_Document();
  for (const ItemPtr& item : items_)
    if (item->Calcular_Partilha_Nao_Contribuinte()) {
      lookups.difal_base(estado_destino_);
      lookups.server_year();
      break;
    }
  for (const char* key : {"ERP_ADD_DA_BASE_PIS_COFINS", "ERP_ADD_FCPST_BASE_PIS_COFINS",
                          "ERP_NOT_ICMS_BASE_PIS_COFINS"})
    lookups.setting_on(key);
  lookups.site_icms_simples(sFilial);
}

}  // namespace fiscal
