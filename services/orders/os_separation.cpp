// The order's lines generated from the separation of withdrawn extinguishers and cylinders:
// each run removes what the previous one generated and writes the current separation back,
// in one transaction.
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/orders/os_sql.h"

namespace services {

using os_sql::conn;

namespace {

struct OrderParty {
  std::string customer;
  std::string type;
};

OrderParty party_of(db::Connection& c, const std::string& order) {
  db::Recordset rs = c.open("SELECT oser_cust_fkey, oser_osti_fkey FROM OS WHERE oser_pkey = $1",
                            {db::Value(order)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

// One generated line: real quantity and price, or planned ones.
struct Line {
  std::string product;
  double qty = 0;
  double price = 0;
  bool planned = false;
  bool printed = true;
};

void insert_line(db::Connection& c, const std::string& order, const Line& l) {
  c.execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde, osit_unit_price,"
      " osit_qtde_prev, osit_unit_price_prev, osit_movi_estoque, osit_sai_nota, osit_sai_impresso,"
      " osit_garantia, osit_separacao, osit_separacao_previsto) VALUES (NEWID(), $1, $2, $3, $4,"
      " $5, $6, 0, 0, $7, 0, $8, $9)",
      {db::Value(order), db::Value(l.product), db::Value(l.planned ? 0.0 : l.qty),
       db::Value(l.planned ? 0.0 : l.price), db::Value(l.planned ? l.qty : 0.0),
       db::Value(l.planned ? l.price : 0.0), db::Value(l.printed ? 1 : 0),
       db::Value(l.planned ? 0 : 1), db::Value(l.planned ? 1 : 0)});
}

// The customer's price cut to 2 decimals; the product's sale price when it is 0 or missing.
double price_for(db::Connection& c, const std::string& customer, const std::string& product) {
  db::Recordset rs = c.open(
      "SELECT COALESCE(NULLIF((SELECT trunc(cupr_pric, 2) FROM Customer_Price WHERE"
      " cupr_cust_fkey = $1 AND cupr_prod_fkey = $2 ORDER BY cupr_pkey LIMIT 1), 0),"
      " (SELECT prod_sell_price FROM Product WHERE prod_pkey = $2), 0)",
      {db::Value(customer), db::Value(product)});
  return rs.Fields(0).Value().to_double();
}

// The cylinder service's price for the nominal charge: the customer's row before a row for
// every customer; 0 without one.
double cylinder_price(db::Connection& c, const std::string& service, const std::string& customer,
                      const db::Value& charge) {
  db::Recordset rs = c.open(
      "SELECT trunc(escpr_preco, 2) FROM Extin_Servico_Cilindro_Preco WHERE escpr_exsrc_id ="
      " $1::int AND (escpr_cust_fkey = $2 OR escpr_cust_fkey IS NULL OR escpr_cust_fkey = '')"
      " AND round(COALESCE($3::numeric, 0), 2) BETWEEN escpr_carga_nominal_inicio AND"
      " escpr_carga_nominal_fim ORDER BY CASE WHEN escpr_cust_fkey = $2 THEN 0 ELSE 1 END,"
      " escpr_id LIMIT 1",
      {db::Value(service), db::Value(customer), charge});
  return rs.EOF_() ? 0.0 : rs.Fields(0).Value().to_double();
}

}  // namespace

void Cls_Ordem_Servico::Ajusta_Orcamento_Real(const std::string& sOser_Pkey) {
  db::Connection& c = conn();
  const OrderParty order = party_of(c, sOser_Pkey);
  const bool services_printed = order.type != "003";
  Marn_Generic::TransactionScope tx("Cls_Ordem_Servico.Ajusta_Orcamento_Real()");
  c.execute("DELETE FROM OS_Itens WHERE osit_oser_fkey = $1 AND osit_separacao = 1",
            {db::Value(sOser_Pkey)});
  db::Recordset groups = c.open(
      "SELECT r.osrt_prod_fkey, d.osrs_oper_fkey, count(*) FROM OS_Itens_Retirada_Detail d"
      " JOIN OS_Itens_Retirada r ON r.osrt_pkey = d.osrs_osrt_fkey"
      " JOIN Product p ON p.prod_pkey = r.osrt_prod_fkey"
      " WHERE d.osrs_oser_fkey = $1 AND p.prod_bar__code LIKE 'EX0%'"
      " GROUP BY r.osrt_prod_fkey, d.osrs_oper_fkey ORDER BY r.osrt_prod_fkey, d.osrs_oper_fkey",
      {db::Value(sOser_Pkey)});
  products::Cls_Product product_core;
  for (; !groups.EOF_(); groups.MoveNext()) {
    std::string operation = core::text_of(groups, 1);
    std::string charge, service;
    if (!product_core.Extin_Create_Or_Get_Grade(core::text_of(groups, 0), operation, order.customer,
                                                charge, service))
      continue;
    const double units = groups.Fields(2).Value().to_double();
    if (!charge.empty())
      insert_line(c, sOser_Pkey,
                  {charge, units, price_for(c, order.customer, charge), false, true});
    if (!service.empty())
      insert_line(c, sOser_Pkey,
                  {service, units, price_for(c, order.customer, service), false, services_printed});
  }
  tx.commit();
}

void Cls_Ordem_Servico::Ajusta_Orcamento_Real_Cilindro(const std::string& sOser_Pkey,
                                                       bool bPrevisto) {
  db::Connection& c = conn();
  const OrderParty order = party_of(c, sOser_Pkey);
  Marn_Generic::TransactionScope tx("Cls_Ordem_Servico.Ajusta_Orcamento_Real_Cilindro()");
  c.execute(bPrevisto ? "DELETE FROM OS_Itens WHERE osit_oser_fkey = $1 AND"
                        " osit_separacao_previsto = 1"
                      : "DELETE FROM OS_Itens WHERE osit_oser_fkey = $1 AND osit_separacao = 1",
            {db::Value(sOser_Pkey)});
  db::Recordset groups = c.open(
      "SELECT r.osrt_prod_fkey, s.ordsc_exsrc_id::text, count(*), MAX(p.prod_extin_carga_nominal)"
      " FROM OS_Itens_Retirada_Detail_Servico_Cilindro s"
      " JOIN OS_Itens_Retirada_Detail d ON d.osrs_pkey = s.ordsc_osrs_fkey"
      " JOIN OS_Itens_Retirada r ON r.osrt_pkey = d.osrs_osrt_fkey"
      " JOIN Extin_Servico_Cilindro e ON e.exsrc_id = s.ordsc_exsrc_id"
      " JOIN Product p ON p.prod_pkey = r.osrt_prod_fkey"
      " WHERE d.osrs_oser_fkey = $1 AND p.prod_bar__code LIKE 'CILAL0%'"
      " AND COALESCE(d.osrs_previsto, 0) = $2"
      " GROUP BY r.osrt_prod_fkey, s.ordsc_exsrc_id ORDER BY r.osrt_prod_fkey, s.ordsc_exsrc_id",
      {db::Value(sOser_Pkey), db::Value(bPrevisto ? 1 : 0)});
  products::Cls_Product product_core;
  for (; !groups.EOF_(); groups.MoveNext()) {
    const std::string cylinder_service = core::text_of(groups, 1);
    std::string product;
    if (!product_core.Cilindro_Create_Or_Get_Grade(core::text_of(groups, 0), cylinder_service,
                                                   product) ||
        product.empty())
      continue;
    const double price =
        cylinder_price(c, cylinder_service, order.customer, groups.Fields(3).Value());
    insert_line(
        c, sOser_Pkey,
        {product, groups.Fields(2).Value().to_double(), price, bPrevisto, order.type != "003"});
  }
  tx.commit();
}

}  // namespace services
