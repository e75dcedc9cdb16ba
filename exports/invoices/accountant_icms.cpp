/*
 * Computes the ICMS figures of a document in two independent ways. products_icms queries the items
 * of one document and sums them into a row per rate, scaled by a factor that net_factor can
 * supply. Calculate works on items already in memory and sorted by rate, and sums one rate group
 * per call, moving the caller's index forward. Neither keeps state between calls.
 */
#include "exports/invoices/accountant_icms.h"

#include <algorithm>
#include <array>

#include "exports/common/layout_fields.h"
#include "exports/invoices/invoice_export_store.h"
#include "platform/vb/strings.h"

namespace exports::invoices {
namespace {

// Products whose sales bear no PIS, by the start of their stored classification.
bool pis_exempt(const std::string& fisc_clas) {
  // The stored text is compared as it stands, so a classification written with and without its dot
  // needs both spellings here.
  static constexpr std::array<std::string_view, 6> kPrefixes = {"31",      "38.08",  "25",
                                                                "3002.30", "300230", "3808"};
  for (std::string_view p : kPrefixes)
    if (fisc_clas.starts_with(p)) return true;
  return false;
}

}  // namespace

// A discount of 50 on products of 1000 gives 0.95. The test also avoids a division by zero.
double net_factor(double discount, double products) {
  return products > 0 ? 1 - discount / products : 1;
}

ProductsIcms products_icms(db::Connection& conn, const std::string& fiou_pkey, double factor) {
  ProductsIcms out;
  for (db::Recordset rs = invoice_items(conn, fiou_pkey); !rs.EOF_(); rs.MoveNext()) {
    AliqItem it;
    it.desc = layout::text(rs, "fiot_prod_desc");
    it.fisc_clas = layout::text(rs, "prod_fisc_clas");
    it.rate = layout::number(rs, "fiot_tax1_rate");
    it.redu = layout::number(rs, "fiot_tax1_redu");
    it.ipi_rate = layout::number(rs, "fiot_tax2_rate");
    const double v = layout::number(rs, "fiot_qty") * layout::number(rs, "fiot_unit_pric");
    (it.ipi_rate > 0 ? it.base_ipi : it.isento_ipi) = v;
    IcmsRateRow* row = nullptr;
    for (IcmsRateRow& r : out.rows)
      if (r.rate == it.rate) row = &r;
    if (!row) {
      out.rows.push_back({});
      row = &out.rows.back();
      row->rate = it.rate;
    }
    const double kept = 1 - it.redu / 100;
    if (it.rate > 0) row->redu = std::max(row->redu, it.redu);
    // With v 1000, factor 0.95, rate 18 and reduction 20, the total is 950, the base 760, the ICMS
    // 136.80 and the exempt part 190. The IPI and PIS sums below use `v` without the factor.
    row->total_prod += v * factor;
    row->base_icm += v * factor * kept;
    row->valor_icm += v * factor * it.rate / 100 * kept;
    row->isento_icm += v * factor * it.redu / 100;
    row->base_ipi_prod += v * it.ipi_rate / 100 * kept;
    if (pis_exempt(it.fisc_clas)) row->isento_pis += v;
    out.items.push_back(it);
  }
  std::stable_sort(out.items.begin(), out.items.end(),
                   [](const AliqItem& a, const AliqItem& b) { return a.rate < b.rate; });
  std::stable_sort(out.rows.begin(), out.rows.end(),
                   [](const IcmsRateRow& a, const IcmsRateRow& b) {
                     return a.redu != b.redu ? a.redu > b.redu : a.rate < b.rate;
                   });
  return out;
}

GroupFigures Calculate(const std::vector<GroupItem>& items, std::size_t& next,
                       const std::string& cfop, double discount) {
  GroupFigures g;
  // If `next` is already at the end, the loop does not run and all figures stay 0.
  if (next < items.size()) g.rate = items[next].rate;
  const std::string code = vb::Trim(cfop);
  const bool ipi_in_net = code == "5.32" || code == "6.32";
  for (; next < items.size() && items[next].rate == g.rate; ++next) {
    const GroupItem& it = items[next];
    const double net = (1 - discount) * it.gross;
    g.net_with_ipi += it.gross - it.gross * discount;
    // IPI is taken on the gross amount, before discount: 200 gross with a 0.05 discount and 10 %
    // unreduced IPI gives 190 + 20 = 210.
    if (ipi_in_net && it.ipi_redu < 100)
      g.net_with_ipi += (100 - it.ipi_redu) / 100 * it.gross * it.ipi_rate / 100;
    g.total += net;
    // Outside this range the whole net amount counts as exempt; inside it, the item's own exempt
    // amount is added without the discount.
    if (g.rate > 0 && g.rate < 50) {
      g.kept_share = 100 - it.redu;
      g.base += net * g.kept_share / 100;
      g.value += net * g.kept_share / 100 * g.rate / 100;
      g.exempt += it.exempt;
    } else {
      g.exempt += net;
    }
  }
  return g;
}

}  // namespace exports::invoices
