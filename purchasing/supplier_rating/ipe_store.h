// The reads of the delivery-time index window: the supplier types of its filter, the class
// table, and the rows of one run at each of the three levels, with the suppliers, orders and
// products that run holds for the window's combos. Every value enters as a parameter.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace purchasing {

// Columns: trimmed description, dity_pkey; by description.
db::Recordset ipe_supplier_types(db::Connection& conn);
// Columns: ripe_pkey, ripe_classificacao_inicio, ripe_classificacao_fim, ripe_classificacao;
// by class.
db::Recordset ipe_class_rows(db::Connection& conn);

// The suppliers of the run. Columns: "code - description", supplier key; by description.
db::Recordset ipe_run_suppliers(db::Connection& conn, const std::string& run);
// The orders of the run, of one supplier ("" any). Columns: order number, order key; by date.
db::Recordset ipe_run_orders(db::Connection& conn, const std::string& run,
                             const std::string& supplier_key);
// The products of one order in the run. Columns: "bar code - description", product key.
db::Recordset ipe_run_order_products(db::Connection& conn, const std::string& run,
                                     const std::string& order_key);

// Level 3 of the run. Columns: dist_desc, rip3_ipe, rip3_ipe_classificacao, rip3_dist_fkey.
db::Recordset ipe_level_3_rows(db::Connection& conn, const std::string& run);
// Level 2 of the run, of one supplier ("" any). Columns: buyo_docu_numb, prod_bar__code,
// prod_desc, rip2_buoi_qty, delivery date, rip2_ipe, rip2_ipe_ponderado, rip2_dist_fkey,
// rip2_prod_fkey, rip2_buyo_fkey.
db::Recordset ipe_level_2_rows(db::Connection& conn, const std::string& run,
                               const std::string& supplier_key);
// Level 1 of the run, of one supplier, order and product (each "" any). Columns:
// buyo_docu_numb, prod_desc, rip1_buoi_qty, rip1_buoi_deli_date, rip1_fiin_date, rip1_fiit_qty,
// fiin_code, rip1_atraso, rip1_ipe, share in percent, rip1_ipe_ponderado, rip1_dist_fkey,
// rip1_prod_fkey, rip1_buyo_fkey, rip1_fiin_fkey.
db::Recordset ipe_level_1_rows(db::Connection& conn, const std::string& run,
                               const std::string& supplier_key, const std::string& order_key,
                               const std::string& product_key);

}  // namespace purchasing
