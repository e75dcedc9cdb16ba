// The NF-e the connector staged, as the manual document's fill from an XML reads it: the items
// in their order with their tax rows, the product each is linked to, their import declarations
// and the totals. One statement per staging table, the id bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "invoicing/manual_document/item_columns.h"

namespace invoicing::manual {

struct StagedItem {
  std::string prod_id, product, code, description, unit, ncm, spcei, xprod;
  bool linked = false;  // the staged product key names a product
  std::string cfop;
  double qty = 0, unit_price = 0, sell_price = 0;
  std::string orig, cst, csosn, cst_ipi, cst_pis, cst_cofins, ibscbs_cst, ibscbs_class;
  double icms_vbc = 0, icms_p = 0, icms_v = 0, icms_red = 0, mva = 0, st_base = 0, st = 0,
         deson = 0;
  double ipi_vbc = 0, ipi_p = 0, ipi_v = 0, pis_vbc = 0, pis_p = 0, pis_v = 0, cofins_vbc = 0,
         cofins_p = 0, cofins_v = 0;
  double ii_vbc = 0, ii_da = 0, ii_iof = 0, ii_v = 0;
  double ibs_vbc = 0, ibs_puf = 0, ibs_vuf = 0, ibs_pmun = 0, ibs_vmun = 0, cbs_p = 0, cbs_v = 0;
  std::shared_ptr<Cls_DI> di;
};

struct StagedTotals {
  double freight = 0, insurance = 0, other = 0, discount = 0, total = 0;
};

struct StagedNfe {
  std::vector<StagedItem> items;
  std::optional<StagedTotals> totals;
};

// Nullopt when the id is not a number or no NF-e of that id is staged.
std::optional<StagedNfe> read_staged_nfe(const std::string& ide_id);

// The default tax codes of a movement type; empty when it has no row.
struct MovementTaxCodes {
  std::string sitr, cson, csti, cstp, cstc;
};
MovementTaxCodes movement_tax_codes(const std::string& moty_key);

}  // namespace invoicing::manual
