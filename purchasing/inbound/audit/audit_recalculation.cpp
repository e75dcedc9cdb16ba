/*
 * Recalculates the credited taxes of one grid row from the facts read for its item and the options
 * of the run. recalculate_row picks the CFOP, then hands each chosen tax to its own routine, which
 * decides whether a credit is due, writes base, rate and credit, and settles the CST. Taxes not
 * chosen keep their cells. Codes get value and caption together, but amounts get only their value,
 * so the caller still has to refresh the texts of the credit cells.
 */
#include "purchasing/inbound/audit/audit_recalculation.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/audit_cells.h"
#include "purchasing/inbound/audit/frm_Fiscal_Document_In_SPED.h"

namespace purchasing::audit {

namespace {

void set_code(ui::ReportRecord& record, int column, const std::string& code) {
  record.Item(column).SetValue(vb::Variant(code));
  record.Item(column).SetCaption(code);
}

// Meant for cells that have just been given a number: unlike the reader in the cells module, it
// makes no allowance for empty ones.
double cell(const ui::ReportRecord& record, int column) {
  return record.Item(column).Value().to_double();
}

// Rate, then base; both rounded to cents before the credit is worked out from them.
void write_credit(ui::ReportRecord& record, int base_column, double rate, double base) {
  record.Item(base_column + 1).SetValue(vb::Variant(rate));
  record.Item(base_column).SetValue(vb::Variant(base));
  // The rounding covers base and rate only. A base of 33.333 at 18 becomes 33.33, and the credit
  // is then 5.9994, left unrounded here. Working from the rounded figures keeps the credit equal
  // to what the two visible cells multiply to.
  round_group_cells(record, base_column, 2);
  record.Item(base_column + 2)
      .SetValue(vb::Variant(cell(record, base_column + 1) * cell(record, base_column) / 100));
}

void clear_credit(ui::ReportRecord& record, int base_column) {
  for (int c = base_column; c < base_column + 3; ++c) record.Item(c).SetValue(vb::Variant(0.0));
}

// The movement type's code wins; the product's is used only where the movement type has none.
std::string own_or_product(const std::string& own, const std::string& product) {
  return own.empty() ? product : own;
}

void recalculate_ipi(ui::ReportRecord& record, const RecalcFacts& f) {
  std::string cst = own_or_product(f.moty_ipi, f.prod_ipi);
  // When the movement type does not calculate IPI the amounts go to zero, yet the CST is still
  // written at the end.
  if (!f.calc_ipi) {
    clear_credit(record, kIpiBase);
  } else if (f.ipi_rate > 0) {
    // For 10 units at 12.50 with a rate of 5, the base is 125.00 and the credit 6.25.
    write_credit(record, kIpiBase, f.ipi_rate, f.qty * f.unit_price);
  } else {
    write_credit(record, kIpiBase, f.ipi_rate, 0);
    record.Item(kIpiBase + 2).SetValue(vb::Variant(0.0));
    // Code 00 stands for an entry with recovered credit, which cannot hold at a zero rate, so it
    // becomes 03, an entry not taxed. Other codes stay.
    if (cst == "00") cst = "03";
  }
  set_code(record, kIpiCst, cst);
}

void recalculate_icms(ui::ReportRecord& record, const RecalcFacts& f, const RecalcOptions& o) {
  // This test comes first, so a movement type that does not calculate ICMS gives no credit even
  // for an emitter under the Simples Nacional.
  if (!f.calc_icms) {
    clear_credit(record, kIcmsBase);
    set_code(record, kIcmsCst, own_or_product(f.moty_icms, f.prod_icms));
    return;
  }
  if (o.simples) {
    // An emitter under the Simples Nacional grants only the credit its document states (the
    // rate of its pCredSN, which the import keeps as the item's ICMS rate, on the goods), and
    // none on a line whose situation says the ICMS is not charged: no typed rate is credited
    // beside a CST that says there is no credit.
    set_code(record, kIcmsCst, own_or_product(f.item_icms, f.moty_icms));
    // Both conditions are needed for a credit, and the CST recorded on the document has already
    // been written, so the row shows the supplier's situation even when the amounts are cleared.
    if (!f.item_icms_credit || f.icms_rate <= 0) {
      clear_credit(record, kIcmsBase);
      return;
    }
    write_credit(record, kIcmsBase, f.icms_rate, f.qty * f.unit_price);
    return;
  }
  const double rate = f.icms_rate;
  if (rate > 0) {
    // The IPI joins the base before the reduction is applied. For 10 units at 50.00, an IPI of
    // 50.00 and a reduction of 20, the base is 550 times 0.8, or 440.00, and a rate of 18 gives
    // 79.20. The CST cell is left as it stands in this case.
    const double base =
        (f.qty * f.unit_price + (f.ipi_base_icms ? f.ipi_value : 0)) * (1 - f.icms_reduction / 100);
    write_credit(record, kIcmsBase, rate, base);
    return;
  }
  write_credit(record, kIcmsBase, rate, 0);
  record.Item(kIcmsBase + 2).SetValue(vb::Variant(0.0));
  // With no rate the CST already in the row is the starting point, so it is read before anything
  // replaces it. Comparing the last three characters finds 101 also behind an origin digit.
  const std::string shown = record.Item(kIcmsCst).Value().text_or_empty();
  if (vb::Right(shown, 3) == "101") {
    set_code(record, kIcmsCst, "40");
  } else if (f.item_icms == "51") {
    // A deferred item keeps 51 although it has no rate; the test stands before the credit flag so
    // that 41 cannot replace it.
    set_code(record, kIcmsCst, "51");
  } else if (f.item_icms_credit) {
    set_code(record, kIcmsCst, "41");
  }
}

// PIS and COFINS follow one rule: the CST is written whether or not there is a credit, and the
// three amounts follow it from the next column on.
void recalculate_contribution(ui::ReportRecord& record, int cst_column, bool credited,
                              const std::string& cst, double rate, double base) {
  set_code(record, cst_column, cst);
  if (credited) {
    write_credit(record, cst_column + 1, rate, base);
  } else {
    clear_credit(record, cst_column + 1);
  }
}

}  // namespace

std::map<std::string, RecalcFacts> read_recalc_facts(const std::string& fiin_pkey) {
  std::map<std::string, RecalcFacts> out;
  // Collecting goes through the streaming form, so both read the same columns; should a key come
  // twice, emplace keeps the first.
  read_recalc_facts(fiin_pkey,
                    [&out](const std::string& key, const RecalcFacts& f) { out.emplace(key, f); });
  return out;
}

void read_recalc_facts(const std::string& fiin_pkey,
                       const std::function<void(const std::string&, const RecalcFacts&)>& item) {
  RecalcFacts f;
  std::string key;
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
        int i = 1;
        // Text columns are read in place, without a value made for each.
        const auto text = [&rs, &i] { return vb::Trim(rs.text(i++)); };
        const auto number = [&rs, &i] {
          const db::Value v = rs.value(i++);
          return v.is_null() ? 0.0 : v.to_double();
        };
        const auto flag = [&number] { return number() != 0; };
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
        // The callback gets references to objects the next row overwrites.
        item(key, f);
      });
}

void recalculate_row(ui::ReportRecord& record, const RecalcFacts& f, const RecalcOptions& o) {
  const std::string emitter = vb::UCase(vb::Trim(o.emitter_state));
  std::string cfop = f.cfop_oust;
  // Same choice as cfop_for makes, here from the item's own movement type: the state of the branch
  // first, then "EX", and otherwise, an unknown state included, the CFOP for another state.
  if (!emitter.empty() && emitter == vb::UCase(vb::Trim(o.branch_state))) {
    cfop = f.cfop_code;
  } else if (emitter == "EX") {
    cfop = f.cfop_ouco;
  }
  // The CFOP is rewritten on every call, even when no tax is chosen.
  set_code(record, kCfop, cfop);
  if (o.ipi) recalculate_ipi(record, f);
  // The ICMS takes the IPI amount stored with the item, not the cells just recalculated, so the
  // order of these two calls does not affect the result.
  if (o.icms) recalculate_icms(record, f, o);
  // The contributions are worked out on quantity times price alone, without IPI or the ICMS
  // reduction.
  const double goods = f.qty * f.unit_price;
  if (o.pis)
    recalculate_contribution(record, kPisCst, f.calc_pis, own_or_product(f.moty_pis, f.prod_pis),
                             f.pis_rate, goods);
  if (o.cofins)
    recalculate_contribution(record, kCofinsCst, f.calc_cofins,
                             own_or_product(f.moty_cofins, f.prod_cofins), f.cofins_rate, goods);
}

}  // namespace purchasing::audit
