#include "products/store/product_grid_edit_store.h"

#include <utility>

#include "core/data/marn_generic_transaction.h"
#include "products/store/price_logs.h"

namespace products {

namespace {

constexpr std::pair<int, GridEditField> kFields[] = {
    {18, {"prod_sell_price", 1, false}},   {19, {"prod_sell_pric2", 2, false}},
    {20, {"prod_sell_pric3", 3, false}},   {21, {"prod_sell_pric4", 4, false}},
    {83, {"prod_sell_pric5", 5, false}},   {84, {"prod_sell_pric6", 6, false}},
    {85, {"prod_sell_pric7", 7, false}},   {86, {"prod_sell_pric8", 8, false}},
    {87, {"prod_sell_pric9", 9, false}},   {88, {"prod_sell_pric10", 10, false}},
    {58, {"prod_list_pric", 0, false}},    {22, {"prod_min__qty", 0, false}},
    {23, {"prod_max__qty", 0, false}},     {29, {"prod_peso_bruto", 0, false}},
    {30, {"prod_peso_liquido", 0, false}}, {64, {"prod_lote_minimo", 0, false}},
    {65, {"prod_lead_time", 0, false}},    {72, {"prod_codigo_gtin", 0, true}}};

constexpr const char* kSource = "frmProduct_Maintenance.rptProd_ValueChanged()";

}  // namespace

const GridEditField* grid_edit_field(int position) {
  for (const auto& [p, field] : kFields)
    if (p == position) return &field;
  return nullptr;
}

GridWrite write_grid_field(db::Connection& conn, const std::string& key, const GridEditField& field,
                           const std::string& before, const std::string& value,
                           const std::string& user) {
  // The column comes from the fixed table above; every value is bound.
  const std::string column = field.column;
  const std::string set = field.text ? "$1" : "$1::numeric";
  const std::string unchanged =
      field.text ? "COALESCE(" + column + ", '') = $4"
                 : "COALESCE(" + column + ", 0) = COALESCE(NULLIF($4, '')::numeric, 0)";
  Marn_Generic::TransactionScope scope(conn, kSource);
  const std::int64_t rows =
      conn.execute("UPDATE Product SET " + column + " = " + set +
                       ", prod_expo_date = NULL, prod_cuse_fkey = $2, prod_upda_date = GETDATE()"
                       " WHERE prod_pkey = $3 AND " +
                       unchanged,
                   {db::Value(value), db::Value(user), db::Value(key), db::Value(before)});
  if (rows == 0) {
    const bool exists =
        !conn.open("SELECT 1 FROM Product WHERE prod_pkey = $1", {db::Value(key)}).EOF_();
    return exists ? GridWrite::Changed : GridWrite::Missing;
  }
  if (field.price_list > 0) {
    const std::optional<vb::Currency> price = vb::Currency::parse(value);
    write_price_logs(conn, {{key, price.value_or(vb::Currency()), field.price_list}},
                     log_source("Manutenção de Produtos e Serviços"),
                     "frmProduct_Maintenance.rptProd_ValueChanged()");
  }
  scope.commit();
  return GridWrite::Written;
}

}  // namespace products
