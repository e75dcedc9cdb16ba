/*
 * Reads what the credit recalculation needs of a document's items with one query, so no further
 * lookup is made per item. One form passes each row to a callback as it arrives; the other is
 * built on it and collects the rows into a map by item key.
 */
#include "purchasing/inbound/audit/audit_recalc_facts.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/strings.h"

namespace purchasing::audit {

std::map<std::string, RecalcFacts> read_recalc_facts(const std::string& fiin_pkey) {
  std::map<std::string, RecalcFacts> out;
  // The map stores a copy of the facts, which it must, because the reader reuses one object for
  // all rows.
  read_recalc_facts(fiin_pkey,
                    [&out](const std::string& key, const RecalcFacts& f) { out.emplace(key, f); });
  return out;
}

void read_recalc_facts(const std::string& fiin_pkey,
                       const std::function<void(const std::string&, const RecalcFacts&)>& item) {
  // Both objects live across the rows and are overwritten by each one: a callback that keeps
  // anything past its return has to copy it.
  RecalcFacts f;
  std::string key;
  // The situation is joined with LEFT JOIN, so an item whose CST is not in that table still
  // arrives, with its credit flag false through the COALESCE.
  Session().Connection().each_row(
      "SELECT fiit_pkey, moty_cfop_code, moty_cfop_oust, moty_cfop_ouco, moty_calc_icms,"
      " moty_calc_ipi, moty_calc_pis, moty_calc_cofins, moty_ipi_base_icms, moty_sitr_fkey,"
      " moty_csti_fkey, moty_cstp_fkey, moty_cstc_fkey, prod_trib_situ, prod_csti_fkey,"
      " prod_cstp_fkey, prod_cstc_fkey, fiit_prod_trib_situ, COALESCE(sitr_credito, 0),"
      " fiit_qty, fiit_unit_pric, fiit_tax1_rate, fiit_tax1_redu, fiit_tax2_rate,"
      " fiit_ipi_valor, fiit_pis_aliquota, fiit_cofins_aliquota"
      " FROM Fiscal_Document_In_Item INNER JOIN Moviment_Type ON fiit_moty_fkey = moty_pkey"
      " INNER JOIN Product ON fiit_prod_fkey = prod_pkey"
      " LEFT JOIN Situacao_Tributaria ON sitr_pkey = btrim(fiit_prod_trib_situ)"
      " WHERE fiit_fiin_fkey = $1",
      {db::Value(fiin_pkey)}, [&](const db::Recordset& rs) {
        // Counting starts at 1 because column 0 is the item key, read at the end.
        int i = 1;
        // Text columns are read in place, without a value made for each.
        const auto text = [&rs, &i] { return vb::Trim(rs.text(i++)); };
        // A null number counts as 0, so a missing rate later reads as no rate.
        const auto number = [&rs, &i] {
          const db::Value v = rs.value(i++);
          return v.is_null() ? 0.0 : v.to_double();
        };
        const auto flag = [&number] { return number() != 0; };
        // Each call takes the next column, so these assignments must keep the exact order of the
        // SELECT list; a column added or moved there has to be added or moved here too.
        f.cfop_code = text();
        f.cfop_oust = text();
        f.cfop_ouco = text();
        f.calc_icms = flag();
        f.calc_ipi = flag();
        f.calc_pis = flag();
        f.calc_cofins = flag();
        f.ipi_base_icms = flag();
        f.moty_icms = text();
        f.moty_ipi = text();
        f.moty_pis = text();
        f.moty_cofins = text();
        f.prod_icms = text();
        f.prod_ipi = text();
        f.prod_pis = text();
        f.prod_cofins = text();
        f.item_icms = text();
        f.item_icms_credit = flag();
        f.qty = number();
        f.unit_price = number();
        f.icms_rate = number();
        f.icms_reduction = number();
        f.ipi_rate = number();
        f.ipi_value = number();
        f.pis_rate = number();
        f.cofins_rate = number();
        key = vb::Trim(rs.text(0));
        item(key, f);
      });
}

}  // namespace purchasing::audit
