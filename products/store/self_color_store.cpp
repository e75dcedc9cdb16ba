#include "products/store/self_color_store.h"

#include <fmt/format.h>

#include <cmath>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "platform/vb/strings.h"
#include "products/pricing/product_keys.h"

namespace products::self_color {

namespace {

std::optional<Colorant> one_product(db::Connection& conn, const char* column,
                                    const std::string& value) {
  db::Recordset rs = conn.open(std::string("SELECT prod_pkey, prod_bar__code, prod_desc FROM "
                                           "Product WHERE ") +
                                   column + " = $1 ORDER BY prod_pkey LIMIT 1",
                               {db::Value(value)});
  if (rs.EOF_()) return std::nullopt;
  return Colorant{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

// The columns a colour takes from the template product, as they stand there.
constexpr const char* kFromTemplate =
    "prod_fal3_fkey, prod_fact_fkey, prod_ente, prod_code, prod_unit, prod_trib_situ,"
    " prod_fisc_clas, prod_defa_tax1, prod_defa_tax2, prod_defa_tax3, prod_defa_tax1_base,"
    " prod_defa_tax2_base, prod_defa_tax3_base, prod_memo, prod_pict, prod_type,"
    " prod_trib_situ_a, prod_aliquota_pis, prod_aliquota_cofins, prod_cstp_fkey, prod_cstc_fkey,"
    " prod_csti_fkey";
// Prices, costs, quantities and accumulators: 0 on a new colour.
constexpr const char* kZeroed =
    "prod_list_pric, prod_list_disc, prod_buy__pric, prod_avge_buy__pric, prod_gain_perc,"
    " prod_disc, prod_sell_price, prod_min__qty, prod_max__qty, prod_actu_qty, prod_acum_qty,"
    " prod_acum_buy, prod_acum_sell";

void add_item(db::Connection& conn, const std::string& sheet, const std::string& product,
              double quantity, int order) {
  conn.execute(
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_size,"
      " prmi_qty, prmi_unit_cust, prmi_memo, prmi_sell_price, prmi_order, prmi_preco_dolar,"
      " prmi_preco_euro) VALUES (NEWID(), $1, $2, 0, $3, 0, '', 0, $4, 0, 0)",
      {db::Value(sheet), db::Value(product), db::Value(quantity), db::Value(order)});
}

}  // namespace

std::vector<Colorant> colorants(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE prod_sc_colorante = 1 AND"
      " prod_type = '2' ORDER BY prod_desc, prod_pkey");
  std::vector<Colorant> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)});
  return out;
}

std::optional<Colorant> product_by_key(db::Connection& conn, const std::string& key) {
  return one_product(conn, "prod_pkey", key);
}

std::optional<Colorant> product_by_code(db::Connection& conn, const std::string& bar_code) {
  return one_product(conn, "prod_bar__code", bar_code);
}

LoadedSheet load_sheet(db::Connection& conn, const std::string& sheet_key) {
  db::Recordset rs = conn.open(
      "SELECT i.prmi_prod_fkey, i.prmi_qty, COALESCE(p.prod_sc_base, 0) = 1,"
      " COALESCE(p.prod_sc_colorante, 0) = 1, p.prod_bar__code, p.prod_desc FROM"
      " Product_Mount_Iten i JOIN Product p ON p.prod_pkey = i.prmi_prod_fkey WHERE"
      " i.prmi_prmo_fkey = $1 ORDER BY COALESCE(p.prod_sc_base, 0), i.prmi_order, i.prmi_pkey",
      {db::Value(sheet_key)});
  LoadedSheet sheet;
  for (; !rs.EOF_(); rs.MoveNext()) {
    if (rs.Fields(3).Value().to_bool()) {
      // Two decimals, as the pulses are shown; a sheet written here gives whole pulses back.
      const double pulses = rs.Fields(1).Value().to_double() / kPulse;
      sheet.colorants.push_back({core::trimmed(rs, 0), core::trimmed(rs, 4), core::trimmed(rs, 5),
                                 std::round(pulses * 100) / 100});
    } else if (rs.Fields(2).Value().to_bool()) {
      sheet.base_code = core::trimmed(rs, 4);
    }
  }
  return sheet;
}

std::optional<std::string> create(db::Connection& conn, const NewColour& colour) {
  Marn_Generic::TransactionScope tx(conn, "frmProduct_SelfColor.cmdSave_Click()");
  db::Recordset tpl = conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_sc_produto = 1 ORDER BY prod_pkey DESC LIMIT 1");
  if (tpl.EOF_()) return std::nullopt;
  const std::string template_key = core::trimmed(tpl, 0);
  const std::string key = next_generated_product_key(conn);
  const std::int64_t code_number = core::next_number(conn, {.table = "Product",
                                                            .column = "prod_bar__code",
                                                            .kind = core::NumberColumn::DigitText,
                                                            .key_prefix = "SCPC"});
  const std::string bar_code = fmt::format("SCPC{:07d}", code_number);
  const std::string description = colour.description;
  conn.execute(
      fmt::format(
          "INSERT INTO Product (prod_pkey, prod_codigo_resumido, prod_bar__code, prod_desc,"
          " prod_alia, prod_regi_date, prod_upda_date, prod_cuse_fkey, {0}, {1}, prod_service,"
          " prod_acabado, prod_materia_prima, prod_sc_base, prod_sc_colorante, prod_sc_produto,"
          " prod_sc_personalizado) SELECT $1, dbo.Fc_VOQ_GetProd_Codigo_Resumido(), $2, $3,"
          " $6, GETDATE(), GETDATE(), $4, {0}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,"
          " 0, 1, 0, 0, 0, 1, 1 FROM Product WHERE prod_pkey = $5",
          kFromTemplate, kZeroed),
      {db::Value(key), db::Value(bar_code), db::Value(description), db::Value(colour.user),
       db::Value(template_key), db::Value(vb::Left(description, 80))});
  const std::string sheet = core::trimmed(conn.open("SELECT NEWID() AS Id"), 0);
  conn.execute(
      "INSERT INTO Product_Mount (prmo_pkey, prmo_memo, prmo_add__cust, prmo_regi_date,"
      " prmo_cuse_fkey, prmo_sell1_comi, prmo_sell2_comi, prmo_use_child) VALUES ($1,"
      " 'Personalização de Cor Suvinil SelfColor', 0, GETDATE(), $2, 0, 0, 0)",
      {db::Value(sheet), db::Value(colour.user)});
  add_item(conn, sheet, colour.base_key, 1, 1);
  conn.execute(
      "INSERT INTO Product_Historicos_Fiscais (prhi_pkey, prhi_prod_fkey, prhi_hifs_id, prhi_uso,"
      " prhi_moty_fkey) SELECT NEWID(), $1, prhi_hifs_id, prhi_uso, prhi_moty_fkey FROM"
      " Product_Historicos_Fiscais WHERE prhi_prod_fkey = $2",
      {db::Value(key), db::Value(colour.base_key)});
  int order = 2;
  for (const ColorantLine& c : colour.colorants)
    add_item(conn, sheet, c.key, static_cast<double>(c.pulses) * kPulse, order++);
  conn.execute("UPDATE Product SET prod_prmo_fkey = $2 WHERE prod_pkey = $1",
               {db::Value(key), db::Value(sheet)});
  tx.commit();
  return key;
}

}  // namespace products::self_color
