#include "fiscal/nota_fiscal_ibscbs_class.h"

#include "core/recordset_fields.h"
#include "fiscal/nota_fiscal_frame.h"
#include "platform/vb/strings.h"

namespace fiscal::nf {
namespace {

std::string switch_text(const db::Recordset& moty, const char* field) {
  return moty.Fields(field).Value().to_bool() ? "True" : "False";
}

}  // namespace

ProductIbsCbs IbsCbsRegisters::product(const std::string& prod_pkey) {
  auto it = products_.find(prod_pkey);
  if (it != products_.end()) return it->second;
  ProductIbsCbs p;
  ++queries_;
  db::Recordset rs = connection_->open(
      "SELECT prod_IBSCBS_cstic_id, prod_IBSCBS_cClassTrib FROM Product WHERE prod_pkey = $1"
      " ORDER BY prod_pkey LIMIT 1",
      {db::Value(prod_pkey)});
  if (!rs.EOF_()) {
    p.cst = core::text_of(rs, 0);
    p.class_trib = core::text_of(rs, 1);
  }
  return products_.emplace(prod_pkey, p).first->second;
}

ClassTribRow IbsCbsRegisters::classification(const std::string& class_trib) {
  auto it = classes_.find(class_trib);
  if (it != classes_.end()) return it->second;
  ClassTribRow c;
  ++queries_;
  // A classification listed again for a new period: the current row (no end date), the latest.
  db::Recordset rs = connection_->open(
      "SELECT cltrib_ind_gTribRegular, cltrib_pRedIBS, cltrib_pRedCBS"
      " FROM SPED_NFe_cClassTrib_IBS_CBS WHERE cltrib_cClassTrib = $1"
      " ORDER BY (cltrib_dFimVig IS NOT NULL), cltrib_dIniVig DESC, cltrib_id LIMIT 1",
      {db::Value(class_trib)});
  if (!rs.EOF_()) {
    c.regular_group = core::flag(rs, 0);
    c.pRedIBS = CalculationFrame::register_number(rs.Fields(1).Value());
    c.pRedCBS = CalculationFrame::register_number(rs.Fields(2).Value());
  }
  return classes_.emplace(class_trib, c).first->second;
}

MovementIbsCbs MovementIbsCbs::of(const db::Recordset& moty) {
  MovementIbsCbs m;
  m.calc_ibs = switch_text(moty, "moty_calc_ibs");
  m.calc_cbs = switch_text(moty, "moty_calc_cbs");
  m.cst = core::trimmed(moty, "moty_IBSCBS_cst");
  m.class_trib = core::trimmed(moty, "moty_IBSCBS_cClassTrib");
  return m;
}

void classify_ibscbs(Cls_NotaFiscal_Item& item, const MovementIbsCbs& moty,
                     IbsCbsRegisters& registers) {
  item.MOTY_Calcular_IBS(moty.calc_ibs);
  item.MOTY_Calcular_CBS(moty.calc_cbs);
  const bool needs_product = moty.cst.empty() || moty.class_trib.empty();
  ProductIbsCbs product;
  if (needs_product) product = registers.product(item.Prod_Pkey());
  item.IBSCBS_CST(moty.cst.empty() ? product.cst : moty.cst);
  item.IBSCBS_cClassTrib(moty.class_trib.empty() ? product.class_trib : moty.class_trib);
  if (item.IBSCBS_cClassTrib().empty()) return;
  const ClassTribRow row = registers.classification(item.IBSCBS_cClassTrib());
  if (row.regular_group) {
    if (!needs_product) product = registers.product(item.Prod_Pkey());
    item.IBSCBS_gTribRegular_CSTReg(product.cst);
    item.IBSCBS_gTribRegular_cClassTribReg(product.class_trib);
  } else {
    item.IBSCBS_gTribRegular_CSTReg("");
    item.IBSCBS_gTribRegular_cClassTribReg("");
  }
  item.IBSCBS_pRedIBS(row.pRedIBS);
  item.IBSCBS_pRedCBS(row.pRedCBS);
}

}  // namespace fiscal::nf
