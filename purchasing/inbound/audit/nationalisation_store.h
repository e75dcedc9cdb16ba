// The reads of the nationalisation screen: the open items of import purchase orders with their
// unit masks, the unit-mask agreement of repeated products, the orders' supplier, the lists the
// screen offers (inbound movement types, product types, PIS and COFINS tax situations) and the
// tax-situation codes its cells and column edit accept, and what the hand-over takes of the
// movement type and the products. Nothing is written here; every key is a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace purchasing::nationalisation {

// One open purchase-order item, with what its row shows.
struct OpenItem {
  std::string order, item, product;  // buyo_pkey, buoi_pkey, prod_pkey
  std::string order_number, bar_code, description, unit;
  double open_qty = 0;  // buoi_qty − buoi_deli_qty
  double unit_price = 0;
  std::string mask;  // buoi_pumc_fkey, trimmed ("" without one)
  std::string mask_unit;
  double mask_orig = 0, mask_dest = 0;  // 0 when the mask's row is missing
};

// The product-type filter: all products, those without a type, or one type's code.
struct TypeFilter {
  enum Kind { All, Untyped, Type } kind = All;
  std::string code;
};

// The items of the orders whose ordered quantity is above delivered plus cancelled, by product
// key (then item key).
std::vector<OpenItem> open_items(const std::vector<std::string>& orders, const TypeFilter& filter);
// True when no product of the orders carries two different unit masks (a missing one counts as
// an empty mask).
bool masks_agree(const std::vector<std::string>& orders);
// `buyo_dist_fkey` of the order, trimmed; "" when there is no such order.
std::string order_supplier(const std::string& order);

// "<moty_code> - <moty_desc>" of the inbound types that issue a document, by code.
std::vector<std::string> inbound_note_types();
// "<tipr_code> - <tipr_desc>" of every product type, by code.
std::vector<std::string> product_types();
struct CodeEntry {
  long number = 0;
  std::string caption;
};
// The PIS or COFINS tax situations as "<code> - <description>", by code.
std::vector<CodeEntry> pis_situations();
std::vector<CodeEntry> cofins_situations();

// The code tables a cell or a column edit checks a code against.
enum class CodeTable { Origin, Icms, Ipi, Pis, Cofins };
bool code_exists(CodeTable table, const std::string& code);

// The CFOP of the movement type for the supplier: within the state when the supplier's state is
// the branch's, abroad (`moty_cfop_ouco`) for "EX", with another state otherwise; "" when there
// is no such type.
std::string movement_cfop(const std::string& moty_pkey, const std::string& supplier,
                          const std::string& branch_state);
// The NCM and technical sheet of a product; empty texts when there is no such product.
struct ProductFiscal {
  std::string ncm, sheet;
};
ProductFiscal product_fiscal(const std::string& prod_pkey);

}  // namespace purchasing::nationalisation
