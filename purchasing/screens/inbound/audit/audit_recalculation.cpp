/*
 * Works out the audit row's CFOP and credit cells from the stored facts of the item and its
 * movement type. recalculate_row picks the CFOP first, then runs one routine per tax switched on
 * in the options; each writes the CST and passes base and rate to write_credit, or zeroes the
 * group through clear_credit. Cells are addressed by offset from the group's base column: base,
 * rate, credit. Only values and the code captions are written here, so the amounts' shown texts
 * need a separate refresh by the caller.
 */
#include "purchasing/screens/inbound/audit/audit_recalculation.h"

#include "platform/vb/strings.h"
#include "purchasing/screens/inbound/audit/audit_cells.h"
#include "purchasing/screens/inbound/audit/frm_Fiscal_Document_In_SPED.h"

namespace purchasing::audit {

namespace {

// Value and caption are set together so that the grid shows the code that is later read back.
void set_code(ui::ReportRecord& record, int column, const std::string& code) {
  record.Item(column).SetValue(vb::Variant(code));
  record.Item(column).SetCaption(code);
}

double cell(const ui::ReportRecord& record, int column) {
  return record.Item(column).Value().to_double();
}

// Rate, then base; both rounded to cents before the credit is worked out from them.
void write_credit(ui::ReportRecord& record, int base_column, double rate, double base) {
  record.Item(base_column + 1).SetValue(vb::Variant(rate));
  record.Item(base_column).SetValue(vb::Variant(base));
  // The count of 2 rounds base and rate but leaves out the credit, which is stored unrounded: rate
  // 18 on base 10.55 gives 1.899.
  round_group_cells(record, base_column, 2);
  record.Item(base_column + 2)
      .SetValue(vb::Variant(cell(record, base_column + 1) * cell(record, base_column) / 100));
}

void clear_credit(ui::ReportRecord& record, int base_column) {
  for (int c = base_column; c < base_column + 3; ++c) record.Item(c).SetValue(vb::Variant(0.0));
}

std::string own_or_product(const std::string& own, const std::string& product) {
  return own.empty() ? product : own;
}

void recalculate_ipi(ui::ReportRecord& record, const RecalcFacts& f) {
  std::string cst = own_or_product(f.moty_ipi, f.prod_ipi);
  if (!f.calc_ipi) {
    clear_credit(record, kIpiBase);
  } else if (f.ipi_rate > 0) {
    write_credit(record, kIpiBase, f.ipi_rate, f.qty * f.unit_price);
  } else {
    write_credit(record, kIpiBase, f.ipi_rate, 0);
    record.Item(kIpiBase + 2).SetValue(vb::Variant(0.0));
    // Only a credited IPI without a positive rate turns "00" into "03"; any other CST passes
    // through unchanged.
    if (cst == "00") cst = "03";
  }
  set_code(record, kIpiCst, cst);
}

void recalculate_icms(ui::ReportRecord& record, const RecalcFacts& f, const RecalcOptions& o) {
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
    if (!f.item_icms_credit || f.icms_rate <= 0) {
      clear_credit(record, kIcmsBase);
      return;
    }
    write_credit(record, kIcmsBase, f.icms_rate, f.qty * f.unit_price);
    return;
  }
  const double rate = f.icms_rate;
  if (rate > 0) {
    // The IPI joins the goods before the reduction applies: 10 × 5.00 plus 5.00 of IPI, reduced by
    // 10 percent, gives 55 × 0.9 = 49.50. The CST cell is left as it stands on this path.
    const double base =
        (f.qty * f.unit_price + (f.ipi_base_icms ? f.ipi_value : 0)) * (1 - f.icms_reduction / 100);
    write_credit(record, kIcmsBase, rate, base);
    return;
  }
  write_credit(record, kIcmsBase, rate, 0);
  record.Item(kIcmsBase + 2).SetValue(vb::Variant(0.0));
  // Without a rate the CST depends on the code now in the row, so the cell is read before it is
  // replaced. When no case below matches, that code stays.
  const std::string shown = record.Item(kIcmsCst).Value().text_or_empty();
  if (vb::Right(shown, 3) == "101") {
    set_code(record, kIcmsCst, "40");
  } else if (f.item_icms == "51") {
    set_code(record, kIcmsCst, "51");
  } else if (f.item_icms_credit) {
    set_code(record, kIcmsCst, "41");
  }
}

// Relies on base, rate and credit directly following the CST column. The CST is written even when
// nothing is credited.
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

void recalculate_row(ui::ReportRecord& record, const RecalcFacts& f, const RecalcOptions& o) {
  const std::string emitter = vb::UCase(vb::Trim(o.emitter_state));
  std::string cfop = f.cfop_oust;
  // The test for an empty emitter keeps two blank states from counting as the same state; the
  // out-of-state CFOP then stands.
  if (!emitter.empty() && emitter == vb::UCase(vb::Trim(o.branch_state))) {
    cfop = f.cfop_code;
  } else if (emitter == "EX") {
    cfop = f.cfop_ouco;
  }
  set_code(record, kCfop, cfop);
  // The order of the taxes does not matter: ICMS takes the IPI amount from the facts, not from the
  // cells just written.
  if (o.ipi) recalculate_ipi(record, f);
  if (o.icms) recalculate_icms(record, f, o);
  const double goods = f.qty * f.unit_price;
  if (o.pis)
    recalculate_contribution(record, kPisCst, f.calc_pis, own_or_product(f.moty_pis, f.prod_pis),
                             f.pis_rate, goods);
  if (o.cofins)
    recalculate_contribution(record, kCofinsCst, f.calc_cofins,
                             own_or_product(f.moty_cofins, f.prod_cofins), f.cofins_rate, goods);
}

}  // namespace purchasing::audit
