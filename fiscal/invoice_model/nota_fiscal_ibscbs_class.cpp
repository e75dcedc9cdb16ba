#include "fiscal/invoice_model/nota_fiscal_ibscbs_class.h"

#include <set>

#include "core/data/recordset_fields.h"
#include "fiscal/invoice_model/nota_fiscal_frame.h"
#include "platform/vb/strings.h"

namespace fiscal::nf {
namespace {

// The keys not read yet, as one parameter: texts joined by the unit separator.
template <class Map>
std::string missing_keys(const Map& cache, const std::vector<std::string>& keys) {
  std::string list;
  std::set<std::string> seen;
  for (const auto& k : keys) {
    if (k.empty() || cache.count(k) || !seen.insert(k).second) continue;
    if (!list.empty()) list += '\x1f';
    list += k;
  }
  return list;
}

// A classification listed again for a new period: the current row (no end date), the latest.
constexpr const char* kClassOrder =
    " ORDER BY cltrib_cClassTrib, (cltrib_dFimVig IS NOT NULL), cltrib_dIniVig DESC, cltrib_id";

ClassTribRow class_row(const db::Recordset& rs) {
  ClassTribRow c;
  c.regular_group = core::flag(rs, "cltrib_ind_gTribRegular");
  c.pRedIBS = CalculationFrame::register_number(rs.Fields("cltrib_pRedIBS").Value());
  c.pRedCBS = CalculationFrame::register_number(rs.Fields("cltrib_pRedCBS").Value());
  return c;
}

std::string switch_text(const db::Recordset& moty, const char* field) {
  return moty.Fields(field).Value().to_bool() ? "True" : "False";
}

}  // namespace

void IbsCbsRegisters::load_products(const std::vector<std::string>& prod_pkeys) {
  if (document_) {
    document_->load_products(prod_pkeys);
    for (const auto& k : prod_pkeys) {
      if (k.empty() || products_.count(k)) continue;
      const DocumentProductRow* row = document_->product_row(k);
      products_.emplace(k,
                        row ? ProductIbsCbs{row->ibscbs_cst, row->ibscbs_class} : ProductIbsCbs{});
    }
    return;
  }
  const std::string list = missing_keys(products_, prod_pkeys);
  if (list.empty()) return;
  ++queries_;
  db::Recordset rs = connection_->open(
      "SELECT prod_pkey, prod_IBSCBS_cstic_id, prod_IBSCBS_cClassTrib FROM Product"
      " WHERE prod_pkey = ANY(string_to_array($1::text, chr(31))::citext[])",
      {db::Value(list)});
  // Keys compare as the table does, without regard to case; a key without a row has no codes.
  std::map<std::string, ProductIbsCbs> found;
  for (; !rs.EOF_(); rs.MoveNext()) {
    found[vb::UCase(core::text_of(rs, 0))] = {core::text_of(rs, 1), core::text_of(rs, 2)};
  }
  for (const auto& k : prod_pkeys) {
    if (k.empty() || products_.count(k)) continue;
    auto it = found.find(vb::UCase(k));
    products_.emplace(k, it == found.end() ? ProductIbsCbs{} : it->second);
  }
}

void IbsCbsRegisters::load_classifications(const std::vector<std::string>& class_tribs) {
  const std::string list = missing_keys(classes_, class_tribs);
  if (list.empty()) return;
  ++queries_;
  db::Recordset rs = connection_->open(
      std::string("SELECT DISTINCT ON (cltrib_cClassTrib) cltrib_cClassTrib,"
                  " cltrib_ind_gTribRegular, cltrib_pRedIBS, cltrib_pRedCBS"
                  " FROM SPED_NFe_cClassTrib_IBS_CBS"
                  " WHERE cltrib_cClassTrib = ANY(string_to_array($1::text, chr(31))::citext[])") +
          kClassOrder,
      {db::Value(list)});
  std::map<std::string, ClassTribRow> found;
  for (; !rs.EOF_(); rs.MoveNext()) found[vb::UCase(core::text_of(rs, 0))] = class_row(rs);
  for (const auto& k : class_tribs) {
    if (k.empty() || classes_.count(k)) continue;
    auto it = found.find(vb::UCase(k));
    classes_.emplace(k, it == found.end() ? ClassTribRow{} : it->second);
  }
}

ProductIbsCbs IbsCbsRegisters::product(const std::string& prod_pkey) {
  if (!products_.count(prod_pkey)) load_products({prod_pkey});
  auto it = products_.find(prod_pkey);
  return it == products_.end() ? ProductIbsCbs{} : it->second;
}

ClassTribRow IbsCbsRegisters::classification(const std::string& class_trib) {
  if (!classes_.count(class_trib)) load_classifications({class_trib});
  auto it = classes_.find(class_trib);
  return it == classes_.end() ? ClassTribRow{} : it->second;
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
