// The reads and the one write of the invoicing-release form: the order's header and volume
// data, its items with their pending, requisitioned and physically free quantities, the
// release already held by the order, the volume data written back, and whether the customer is
// a final consumer outside the branch's state; the product the quantity-and-value dialog names.
#pragma once

#include <string>
#include <vector>

namespace invoicing::release {

struct OrderHeader {
  bool found = false;
  std::string docu_numb, regi_date, customer;
  std::string carr_marc, carr_nume, carr_qty, carr_espe, carr_peso_brut, carr_peso_liqu;
  bool requisition_mode = false;     // moty_requisicao_compra
  bool block_without_stock = false;  // moty_bloquear_lib_vivi_sem_saldo_fisico
};

struct ReleaseLine {
  std::string seli_pkey, prod_pkey, code, maker_code, description, unit;
  double pending = 0;      // open quantity, less what requisitions still hold
  double requisition = 0;  // requisitioned and not yet released
  double free_stock = 0;   // physical stock less every order's released quantity, >= 0
  bool service = false;
  bool tinting = false;
};

struct Volumes {
  std::string qty, especie, marca, numeros, peso_bruto, peso_liquido;
};

// A product as the quantity-and-value dialog names it: key, bar code and description, trimmed;
// all empty when there is no such product.
struct ProductName {
  std::string key, code, description;
};
ProductName product_by_key(const std::string& prod_pkey);
ProductName product_by_code(const std::string& bar_code);

OrderHeader read_order(const std::string& vivi_pkey);
// The order's items; with show_settled those without anything open, with show_zero_price those
// of price 0.
std::vector<ReleaseLine> read_lines(const std::string& vivi_pkey, bool requisition_mode,
                                    bool show_settled, bool show_zero_price);
// The quantity the order holds released and not yet invoiced.
double released_total(const std::string& vivi_pkey);
void write_volumes(const std::string& vivi_pkey, const Volumes& v);
bool final_consumer_out_of_state(const std::string& vivi_pkey);

}  // namespace invoicing::release
