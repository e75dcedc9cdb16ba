#include "production/confection/intelligent_sheet_store.h"

#include <algorithm>

#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace production::confection::intelligent {

namespace {

double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

ValueInfo value_info(const db::Recordset& rs) {
  ValueInfo v;
  v.key = core::trimmed(rs, 0);
  v.definition = core::trimmed(rs, 1);
  v.code = core::trimmed(rs, 2);
  v.name = core::trimmed(rs, 3);
  v.desc_pt = core::trimmed(rs, 4);
  v.desc_en = core::trimmed(rs, 5);
  v.desc_es = core::trimmed(rs, 6);
  v.desc_short = core::trimmed(rs, 7);
  return v;
}

constexpr const char* kValueColumns =
    "v.padv_pkey, v.padv_patd_fkey, v.padv_code, v.padv_value_name, v.padv_prod_desc,"
    " v.padv_prod_desc_en, v.padv_prod_desc_es, v.padv_prod_desc_short";

constexpr const char* kComponentColumns =
    "p.prod_pkey, p.prod_bar__code, p.prod_desc, p.prod_buy__pric, p.prod_sell_price,"
    " btrim(COALESCE(p.prod_memo_alerta, '')) <> '', COALESCE(p.prod_service, 0) <> 0,"
    " btrim(COALESCE(p.prod_type, '')) = '4', COALESCE((SELECT max(l.prclg_data) FROM"
    " Produto_Custo_Log l WHERE l.prclg_prod_fkey = p.prod_pkey), '1900-01-01')";

ComponentInfo component_info(const db::Recordset& rs, int first = 0) {
  ComponentInfo c;
  c.key = core::trimmed(rs, first);
  c.code = core::trimmed(rs, first + 1);
  c.description = core::trimmed(rs, first + 2);
  c.buy_price = core::money_of(rs, first + 3);
  c.sell_price = core::money_of(rs, first + 4);
  c.inactive = core::flag(rs, first + 7);
  c.alert = core::flag(rs, first + 5) || c.inactive;
  c.service = core::flag(rs, first + 6);
  c.last_cost = core::date_of(rs, first + 8).value_or(vb::DateTime::from_parts(1900, 1, 1));
  return c;
}

vb::Currency cost_of(db::Connection& conn, const std::string& product, double qty,
                     std::vector<std::string>& path) {
  if (std::find(path.begin(), path.end(), vb::UCase(product)) != path.end()) return {};
  db::Recordset rs = conn.open(
      "SELECT COALESCE(p.prod_buy__pric, 0), COALESCE(m.prmo_use_child, 0), m.prmo_pkey FROM"
      " Product p LEFT JOIN Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey WHERE p.prod_pkey ="
      " $1",
      {db::Value(product)});
  if (rs.EOF_()) return {};
  if (rs.Fields(1).Value().to_long() == 0)
    return vb::Currency::from_double(core::money_of(rs, 0).to_double() * qty);
  const std::string sheet = core::trimmed(rs, 2);
  std::vector<std::pair<std::string, double>> items;
  for (db::Recordset i = conn.open(
           "SELECT prmi_prod_fkey, round(COALESCE(prmi_qty, 0), 2) FROM Product_Mount_Iten WHERE"
           " prmi_prmo_fkey = $1 ORDER BY prmi_order NULLS LAST, prmi_pkey",
           {db::Value(sheet)});
       !i.EOF_(); i.MoveNext())
    items.push_back({core::trimmed(i, 0), number(i, 1)});
  path.push_back(vb::UCase(product));
  vb::Currency total;
  for (const auto& [item, item_qty] : items) total = total + cost_of(conn, item, item_qty, path);
  path.pop_back();
  return vb::Currency::from_double(total.to_double() * qty);
}

}  // namespace

std::vector<AttributeRow> attribute_rows(db::Connection& conn) {
  std::vector<AttributeRow> out;
  for (db::Recordset rs = conn.open(
           "SELECT g.patg_pkey, g.patg_nome, d.patd_pkey, d.patd_atribute_name,"
           " d.patd_atribute_name_en, d.patd_atribute_name_es, d.patd_code_size FROM"
           " Product_Attribute_Group g JOIN Product_Attribute_Group_Definition gd ON"
           " gd.pagd_patg_fkey = g.patg_pkey JOIN Product_Attribute_Definition d ON d.patd_pkey ="
           " gd.pagd_patd_fkey ORDER BY g.patg_order, g.patg_pkey, gd.pagd_order, d.patd_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   core::trimmed(rs, 3), core::trimmed(rs, 4), core::trimmed(rs, 5),
                   static_cast<int>(number(rs, 6))});
  return out;
}

std::vector<std::string> group_keys(db::Connection& conn) {
  return core::first_column(
      conn.open("SELECT patg_pkey FROM Product_Attribute_Group ORDER BY patg_order, patg_pkey"));
}

std::vector<ValueInfo> stored_values(db::Connection& conn, const std::string& product) {
  std::vector<ValueInfo> out;
  for (db::Recordset rs = conn.open(
           std::string("SELECT ") + kValueColumns +
               " FROM Product_Mount_Attributes_Used u JOIN Product_Attribute_Definition_Values v"
               " ON v.padv_pkey = u.pmat_padv_fkey WHERE u.pmat_prod_fkey = $1 ORDER BY"
               " u.pmat_pkey",
           {db::Value(product)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(value_info(rs));
  return out;
}

std::vector<ValueInfo> values_of(db::Connection& conn, const std::string& definition) {
  std::vector<ValueInfo> out;
  for (db::Recordset rs = conn.open(std::string("SELECT ") + kValueColumns +
                                        " FROM Product_Attribute_Definition_Values v WHERE"
                                        " v.padv_patd_fkey = $1 AND v.padv_inativo = 0 ORDER BY"
                                        " v.padv_code, v.padv_pkey",
                                    {db::Value(definition)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(value_info(rs));
  return out;
}

std::optional<ValueInfo> value(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(std::string("SELECT ") + kValueColumns +
                                   " FROM Product_Attribute_Definition_Values v WHERE"
                                   " v.padv_pkey = $1",
                               {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return value_info(rs);
}

std::vector<std::pair<std::string, std::string>> restricted_attributes(db::Connection& conn,
                                                                       const Triple& v) {
  std::vector<std::pair<std::string, std::string>> out;
  for (db::Recordset rs = conn.open(
           "SELECT DISTINCT btrim(padvr_permite_patg_fkey), btrim(padvr_permite_patd_fkey) FROM"
           " Product_Attribute_Definition_Values_Restriction WHERE padvr_patg_fkey = $1 AND"
           " padvr_patd_fkey = $2 AND padvr_padv_fkey = $3 ORDER BY 1, 2",
           {db::Value(v.group), db::Value(v.definition), db::Value(v.value)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return out;
}

bool permitted(db::Connection& conn, const Triple& v, const Triple& c) {
  return !conn.open(
                  "SELECT 1 FROM Product_Attribute_Definition_Values_Restriction WHERE"
                  " padvr_patg_fkey = $1 AND padvr_patd_fkey = $2 AND padvr_padv_fkey = $3 AND"
                  " padvr_permite_patg_fkey = $4 AND padvr_permite_patd_fkey = $5 AND"
                  " padvr_permite_padv_fkey = $6 LIMIT 1",
                  {db::Value(v.group), db::Value(v.definition), db::Value(v.value),
                   db::Value(c.group), db::Value(c.definition), db::Value(c.value)})
              .EOF_();
}

std::vector<Triple> switches(db::Connection& conn, const Triple& v) {
  std::vector<Triple> out;
  for (db::Recordset rs = conn.open(
           "SELECT btrim(pdvrx_desliga_patg_fkey), btrim(pdvrx_desliga_patd_fkey),"
           " btrim(pdvrx_desliga_padv_fkey) FROM Product_Attribute_Definition_Values_Restriction_Ex"
           " WHERE pdvrx_patg_fkey = $1 AND pdvrx_patd_fkey = $2 AND pdvrx_padv_fkey = $3 ORDER BY"
           " pdvrx_pkey",
           {db::Value(v.group), db::Value(v.definition), db::Value(v.value)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  return out;
}

std::vector<ComponentInfo> matching_products(
    db::Connection& conn, const std::vector<std::pair<std::string, std::string>>& chosen) {
  std::vector<ComponentInfo> out;
  if (chosen.empty()) return out;
  std::string definitions, values;
  for (const auto& [d, v] : chosen) {
    definitions += (definitions.empty() ? "" : "\x1f") + d;
    values += (values.empty() ? "" : "\x1f") + v;
  }
  // The products that carry every pair: as many matching pairs as pairs asked for.
  for (db::Recordset rs = conn.open(
           std::string("SELECT ") + kComponentColumns +
               " FROM Product p WHERE p.prod_pkey IN (SELECT a.prat_prod_fkey FROM"
               " Product_Attributes a JOIN unnest(string_to_array($1, chr(31)),"
               " string_to_array($2, chr(31))) AS c(d, v) ON a.prat_patd_fkey = c.d AND"
               " a.prat_padv_fkey = c.v GROUP BY a.prat_prod_fkey HAVING count(DISTINCT"
               " (a.prat_patd_fkey, a.prat_padv_fkey)) = (SELECT count(DISTINCT (d, v)) FROM"
               " unnest(string_to_array($1, chr(31)), string_to_array($2, chr(31))) AS x(d, v)))"
               " ORDER BY p.prod_bar__code, p.prod_pkey",
           {db::Value(definitions), db::Value(values)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(component_info(rs));
  return out;
}

std::optional<ComponentInfo> component(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      std::string("SELECT ") + kComponentColumns + " FROM Product p WHERE p.prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return component_info(rs);
}

vb::Currency component_cost(db::Connection& conn, const std::string& product, double qty) {
  std::vector<std::string> path;
  return cost_of(conn, product, qty, path);
}

std::vector<SheetLine> sheet_lines(db::Connection& conn, const std::string& sheet) {
  std::vector<SheetLine> out;
  for (db::Recordset rs = conn.open(
           std::string("SELECT ") + kComponentColumns +
               ", i.prmi_qty, i.prmi_unit_cust, i.prmi_sell_price, i.prmi_memo FROM Product p"
               " JOIN Product_Mount_Iten i ON i.prmi_prod_fkey = p.prod_pkey WHERE"
               " i.prmi_prmo_fkey = $1 ORDER BY i.prmi_order NULLS LAST, i.prmi_pkey",
           {db::Value(sheet)});
       !rs.EOF_(); rs.MoveNext()) {
    SheetLine l;
    l.product = component_info(rs);
    l.qty = number(rs, 9);
    l.unit_cost = core::money_of(rs, 10);
    l.sell_price = core::money_of(rs, 11);
    l.memo = core::trimmed(rs, 12);
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<OrderedDefinition> ordered_definitions(db::Connection& conn, Order order) {
  static constexpr const char* kColumns[] = {"patd_prod_desc_order", "patd_prod_desc_short_order",
                                             "patd_prod_bar__code_order"};
  const std::string column = kColumns[static_cast<int>(order)];
  std::vector<OrderedDefinition> out;
  for (db::Recordset rs = conn.open("SELECT patd_pkey, COALESCE(patd_show_name, 0) FROM"
                                    " Product_Attribute_Definition WHERE " +
                                    column + " IS NOT NULL ORDER BY " + column + ", patd_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::flag(rs, 1)});
  return out;
}

std::optional<FiscalDefaults> fiscal_defaults(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT padv_fal3_fkey, padv_class_fiscal, padv_trib_situ, padv_trib_situ_a,"
      " padv_cstp_fkey, padv_cstc_fkey, padv_csti_fkey, padv_lisv_fkey, padv_aliquota_pis,"
      " padv_aliquota_cofins, padv_icms, padv_base_icms, padv_ipi, padv_iss FROM"
      " Product_Attribute_Definition_Values WHERE padv_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  FiscalDefaults f;
  f.family = core::trimmed(rs, 0);
  f.fiscal_class = core::trimmed(rs, 1);
  f.trib_situ = core::trimmed(rs, 2);
  f.trib_situ_a = core::trimmed(rs, 3);
  f.pis = core::trimmed(rs, 4);
  f.cofins = core::trimmed(rs, 5);
  f.ipi = core::trimmed(rs, 6);
  f.service_list = core::trimmed(rs, 7);
  f.aliquota_pis = number(rs, 8);
  f.aliquota_cofins = number(rs, 9);
  f.icms = number(rs, 10);
  f.base_icms = number(rs, 11);
  f.ipi_rate = number(rs, 12);
  f.iss = number(rs, 13);
  return f;
}

std::string sheet_product(db::Connection& conn, const std::string& sheet) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_prmo_fkey = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(sheet)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace production::confection::intelligent
