/*
 * Turns one item and the federal rates into a work-table row, with no database access. assess_item
 * first splits the gross into product or service and apportions the document's discount and total
 * difference. IPI comes before ICMS because the ICMS base may include it. The federal taxes
 * follow, for sales and sales returns only, with zero_rated_ncm choosing between base and exempt
 * amount for PIS and COFINS.
 */
#include "exports/assessment/assessment_rows.h"

#include <array>

#include "platform/vb/strings.h"

namespace exports::assessment {
namespace {

using vb::Currency;

Currency money(double value) { return Currency::from_double(value); }

// rate percent of an amount, rounded to the cent's hundredth.
Currency percent_of(Currency amount, double rate) { return money(amount.to_double() * rate / 100); }

std::string digits_of(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace

// Punctuation is dropped first, so "0713.33.19" becomes "07133319" and matches a whole code, while
// "3808.91" matches by its prefix. An empty code matches nothing and is taxed.
bool zero_rated_ncm(std::string_view stored_code) {
  const std::string code = digits_of(vb::Trim(stored_code));
  static constexpr std::array<std::string_view, 7> kPrefixes = {
      "31", "25", "3808", "300230", "100620", "100630", "110620"};
  for (std::string_view p : kPrefixes)
    if (code.starts_with(p)) return true;
  static constexpr std::array<std::string_view, 4> kWhole = {"07133319", "07133329", "07133399",
                                                             "30029099"};
  for (std::string_view w : kWhole)
    if (code == w) return true;
  return false;
}

AssessmentRow assess_item(const AssessmentItem& item, const FederalRates& rates) {
  AssessmentRow r;
  const bool service = item.tax3_rate > 0;
  const Currency product = service ? Currency() : item.gross;
  const Currency service_value = service ? item.gross : Currency();
  r.total_produto = product;
  r.total_servico = service_value;

  // Shares of the document's discount and of its total's difference from the item sum.
  const double item_sum = item.item_sum;
  const double difference = item.doc_total.to_double() - item_sum;
  // A gross of 50 in an item sum of 200 gives a share of 0.25; a document total of 190 then puts
  // -2.50 of the difference on this item. A zero sum gives no share.
  const double share = item_sum != 0 ? (product + service_value).to_double() / item_sum : 0;
  double discount_share = 0;
  Currency difference_share;
  if (item.outgoing) {
    if (item_sum > 0) {
      discount_share = share * item.doc_discount.to_double();
      difference_share = money(share * difference);
    }
  } else {
    // Incoming items take a share only when the sum and the amount have the same sign, so a total
    // below a positive item sum adds nothing here, unlike on the outgoing side.
    if (item_sum * item.doc_discount.to_double() > 0)
      discount_share = share * item.doc_discount.to_double();
    if (item_sum * difference > 0) difference_share = money(share * difference);
  }
  r.desconto_rateado = discount_share;
  r.valu_rateado = product + service_value + difference_share;
  const Currency net_product = product - money(discount_share);

  r.base_icms_perc = 100 - item.tax1_redu;
  if (!service) {
    if (item.tax2_rate > 0) {
      r.base_ipi = net_product;
      r.valor_ipi = percent_of(r.base_ipi, item.tax2_rate);
    } else {
      r.isento_ipi = net_product;
    }
    if (item.tax1_rate > 0) {
      Currency reduced;
      Currency charges;
      // An entry without credit leaves both amounts at zero: the whole net product becomes exempt
      // and the base stays zero. Otherwise a net of 100 reduced by 30 percent gives 70 taxed and
      // 30 exempt, before charges.
      if (!(item.moty_tipo == "E" && !item.icms_credit)) {
        reduced = money(net_product.to_double() * (1 - item.tax1_redu / 100));
        if (!item.freight_out_of_base) charges += item.freight;
        if (!item.financial_out_of_base) charges += item.financial;
        if (!item.insurance_out_of_base) charges += item.insurance;
      }
      r.isento_icms = net_product - reduced;
      r.base_icms = reduced + charges;
      if (item.ipi_in_icms_base && (item.icms_credit || item.moty_tipo == "S"))
        r.base_icms += r.valor_ipi;
    } else {
      r.isento_icms = net_product;
    }
    r.valor_icms = percent_of(r.base_icms, item.tax1_rate);
  }

  if (item.sale || item.sales_return) {
    r.valor_csll = percent_of(r.valu_rateado, rates.csll);
    r.valor_irpj = percent_of(r.valu_rateado, rates.ir);
    // PIS and COFINS leave out the difference share that CSLL and IR include through valu_rateado.
    const Currency taxable = money(item.gross.to_double() - discount_share);
    if (zero_rated_ncm(item.ncm)) {
      r.isento_pis = taxable;
      r.isento_cofins = taxable;
    } else {
      r.base_pis = taxable;
      r.valor_pis = percent_of(taxable, rates.pis);
      r.base_cofins = taxable;
      r.valor_cofins = percent_of(taxable, rates.cofins);
    }
  }

  if (item.moty_tipo == "S") {
    r.natureza = "D";
    r.tipo_nota = "SAÍDA";
    r.cust_fkey = item.cli_for;
  } else if (item.moty_tipo == "E") {
    r.natureza = "C";
    r.tipo_nota = item.purchase ? "ENTRADA" : "DEVOLUÇÃO";
    r.dist_fkey = item.cli_for;
  }
  return r;
}

}  // namespace exports::assessment
