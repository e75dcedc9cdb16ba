// The statements of the service and recharge products derived from extinguishers and cylinders:
// the source product's facts, the operation's billing, the look-up of a derived product by its
// link columns, its renaming and its price and unit. Every key and value is a parameter.
#pragma once

#include <string>

#include "platform/db/recordset.h"
#include "platform/vb/currency.h"

namespace db {
class Connection;
}

namespace products {

// Holds the extinguisher's grade to the end of the caller's transaction: other workstations
// forming a grade of the same extinguisher wait there.
void lock_extinguisher_grade(db::Connection& conn, const std::string& product_key);
// prod_bar__code, prod_desc and the agent's tage_desc of the extinguisher; no row when unknown.
db::Recordset read_extinguisher(db::Connection& conn, const std::string& product_key);
// oper_servico_prod_fkey and oper_os_extin_gera_produto (0 for NULL) of the operation.
db::Recordset read_operation_billing(db::Connection& conn, const std::string& operation_key);

// The key of the extinguisher's service product for the operation; empty when none.
std::string find_extinguisher_service(db::Connection& conn, const std::string& product_key,
                                      const std::string& operation_key);
// The key of the extinguisher's recharge product; empty when none.
std::string find_extinguisher_recharge(db::Connection& conn, const std::string& product_key);
// The key of the cylinder's service product for the service id; empty when none.
std::string find_cylinder_service(db::Connection& conn, const std::string& product_key,
                                  const std::string& service_id);

// The derived product's code, description (120 characters) and alias (80 characters) from
// `desc`.
void rename_derived_product(db::Connection& conn, const std::string& key, const std::string& code,
                            const std::string& desc);
void write_product_unit(db::Connection& conn, const std::string& key, const std::string& unit);

// Of a derived service product: whether it is a service (0/1), its operation, the operation's
// service product and the extinguisher it derives from; no row when it derives from none.
db::Recordset read_service_price_source(db::Connection& conn, const std::string& service_key);
// The grade's price of the service for the extinguisher (0 when it names none); no row when the
// grade has none.
db::Recordset read_grade_service_price(db::Connection& conn, const db::Value& extinguisher_key,
                                       const db::Value& service_product_key);
// prod_sell_price, as given.
void write_sell_price(db::Connection& conn, const std::string& key, vb::Currency price);

// prod_bar__code and prod_desc; no row when unknown.
db::Recordset read_code_and_desc(db::Connection& conn, const std::string& product_key);
// exsrc_nome, exsrc_sigla and exsrc_unidade of the cylinder service.
db::Recordset read_cylinder_service(db::Connection& conn, const std::string& service_id);

}  // namespace products
