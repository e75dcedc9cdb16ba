#include "stock/repair/stock_repair_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "registers/customer/customer_lookup_store.h"
#include "registers/supplier/supplier_store.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {

namespace {

std::vector<std::string> keys(db::Recordset rs) {
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(core::text_of(rs, 0));
  return out;
}

std::string holder_column(bool customer) { return customer ? "almx_cust_fkey" : "almx_dist_fkey"; }

}  // namespace

std::vector<std::string> reservation_keys() {
  return keys(Session().Connection().open("SELECT stol_pkey FROM Stock_Lock ORDER BY stol_pkey"));
}

std::vector<LotKey> lot_keys() {
  std::vector<LotKey> lots;
  db::Recordset rs = Session().Connection().open(
      "SELECT lote_prod_fkey, lote_numero FROM Lote ORDER BY lote_prod_fkey, lote_numero");
  for (; !rs.EOF_(); rs.MoveNext()) lots.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return lots;
}

bool holder_warehouse_exists(bool customer, const std::string& key) {
  return !Session()
              .Connection()
              .open(
                  "SELECT almx_pkey FROM Almoxarifados WHERE " + holder_column(customer) + " = $1",
                  {db::Value(key)})
              .EOF_();
}

std::string new_warehouse_key() {
  return core::text_of(Session().Connection().open("SELECT NEWID() AS Id"), 0);
}

std::string holder_alias(bool customer, const std::string& key) {
  return customer ? registers::customer_lookups::alias(key)
                  : registers::supplier_record::alias(key);
}

bool insert_holder_warehouse(const HolderWarehouse& w) {
  db::Recordset made = Session().Connection().open(
      "INSERT INTO Almoxarifados (almx_pkey, almx_site, almx_docu_numb, almx_desc,"
      " almx_pror_fkey, almx_recebimento, almx_wip, almx_venda, almx_terceiros,"
      " almx_quarentena, almx_exige_quarentena, almx_consumo, " +
          holder_column(w.customer) +
          ", almx_criacao_sessa_id) VALUES ($1, $2, $3, $4, NULL, $5, true, false, $6, false,"
          " false, false, $7, $8) ON CONFLICT DO NOTHING RETURNING almx_pkey",
      {db::Value(w.key), db::Value(w.branch), db::Value(w.document), db::Value(w.desc),
       db::Value(w.customer), db::Value(!w.customer), db::Value(w.holder),
       w.session ? db::Value(w.session) : db::Value::null()});
  return !made.EOF_();
}

void seed_warehouse_balances(const std::string& warehouse) {
  Session().Connection().execute(
      "INSERT INTO Stock (stoc_pkey, stoc_ente, stoc_site, stoc_prod_fkey, stoc_seri_numb,"
      " stoc_in___date, stoc_vali_date, stoc_actu_qty, stoc_lock_qty, stoc_almx_fkey)"
      " SELECT NEWID(), $3, $4, prod_pkey, '0', GETDATE(), NULL, 0, 0, $1"
      " FROM Product WHERE prod_type = '2' AND COALESCE(prod_fal3_fkey, '') <> $2"
      " AND COALESCE(prod_service, 0) = 0 ON CONFLICT DO NOTHING",
      {db::Value(warehouse), db::Value(kDirectSaleFamily), db::Value(Session().CompanyCode),
       db::Value(Session().BranchCode)});
}

std::vector<WarehouseRow> warehouses_by_desc() {
  std::vector<WarehouseRow> out;
  db::Recordset rs = Session().Connection().open(
      "SELECT almx_pkey, almx_desc FROM Almoxarifados ORDER BY almx_desc, almx_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return out;
}

std::vector<std::string> costed_product_keys() {
  return keys(Session().Connection().open(
      "SELECT prod_pkey FROM Product WHERE COALESCE(prod_fal3_fkey, '') <> $1"
      " AND COALESCE(prod_service, 0) = 0 ORDER BY prod_pkey",
      {db::Value(kDirectSaleFamily)}));
}

}  // namespace stock
