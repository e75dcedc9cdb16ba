// Cls_Product: the service and recharge products of extinguishers and the service products of
// cylinders, found by their link columns or created as copies of the source product.
#include <array>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/pricing/product_keys.h"
#include "products/store/product_copy.h"
#include "products/store/product_service_store.h"

namespace products {

namespace {

struct MaintenanceLevel {
  const char* setting;
  const char* suffix;
  const char* prefix;
};
// Tried in this order; the first whose setting names the operation applies.
constexpr std::array<MaintenanceLevel, 6> kLevels{{
    {"EXTIN_N1", "-SRV-N1", "Assistência Técnica/Manut. Nivel 1 - "},
    {"EXTIN_N2X", "-SRV-N2P", "Assistência Técnica/Pintura - "},
    {"EXTIN_N3", "-SRV-N3", "Assistência Técnica/Pintura/Teste - "},
    {"EXTIN_N1_IT", "-SRV-INSP", "Inspeção Técnica - "},
    {"EXTIN_N2_GRT", "-SRV-N2G", "Garantia N2 - "},
    {"EXTIN_N2", "", ""},
}};

std::string text(const db::Recordset& rs, int field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}

std::string normalised_operation(const std::string& key) {
  std::string out;
  for (char c : vb::UCase(key))
    if (c != '{' && c != '}') out += c;
  return out;
}

// A derived product: a copy of `source` under `key`, or under the next generated key when
// `key` is empty.
std::string create_copy(db::Connection& conn, const std::string& source,
                        std::vector<CopiedColumn> columns, std::string key = {}) {
  // The key is taken and the row inserted in one transaction, so no one else takes it.
  Marn_Generic::TransactionScope tx("Cls_Product.Create_Derived_Product()");
  if (key.empty()) key = next_generated_product_key(conn);
  columns.push_back({"prod_pkey", db::Value(key)});
  for (const char* column : {"prod_prmo_fkey", "prod_prco_fkey"})
    columns.push_back({column, {}, "NULL"});
  columns.push_back({"prod_regi_date", {}, "GETDATE()"});
  columns.push_back({"prod_upda_date", {}, "GETDATE()"});
  columns.push_back({"prod_codigo_resumido", {}, "dbo.Fc_VOQ_GetProd_Codigo_Resumido()"});
  ProductCopy(conn).insert(source, columns);
  tx.commit();
  return key;
}

}  // namespace

std::string Cls_Product::Create_Made_To_Order_Copy(const std::string& sProd_Pkey,
                                                   const std::function<std::string()>& next_code,
                                                   const std::string& sFamily,
                                                   std::string& sRET_Code) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Cls_Product.Create_Made_To_Order_Copy()");
  // The key is taken first: its numbering lock, held to the commit, makes a second workstation
  // wait before it reads the next code of the pattern.
  const std::string key = next_generated_product_key(conn);
  sRET_Code = vb::Trim(next_code());
  create_copy(conn, sProd_Pkey,
              {{"prod_bar__code", db::Value(sRET_Code)},
               {"prod_fal3_fkey", sFamily.empty() ? db::Value::null() : db::Value(sFamily)},
               {"prod_cuse_fkey", db::Value(Session().UserKey)}},
              key);
  copy_extension_and_supplier_codes(conn, sProd_Pkey, key);
  tx.commit();
  return key;
}

bool Cls_Product::Extin_Create_Or_Get_Grade(const std::string& sProd_Pkey, std::string& sOper_Pkey,
                                            const std::string& /*sCust_Pkey_Specific*/,
                                            std::string& sRET_Prod_Pkey,
                                            std::string& sRET_Service_Pkey) {
  sOper_Pkey = normalised_operation(sOper_Pkey);
  sRET_Prod_Pkey.clear();
  sRET_Service_Pkey.clear();
  const MaintenanceLevel* level = nullptr;
  for (const MaintenanceLevel& l : kLevels) {
    const std::string named = vb::UCase(vb::Trim(Marn_Generic::GetSetting(l.setting)));
    if (!named.empty() && named == sOper_Pkey) {
      level = &l;
      break;
    }
  }
  if (level == nullptr) return false;

  db::Connection& conn = Session().Connection();
  // One workstation at a time finds or makes an extinguisher's grade products, so two forming
  // the same grade at once never make it twice.
  Marn_Generic::TransactionScope tx("Cls_Product.Extin_Create_Or_Get_Grade()");
  lock_extinguisher_grade(conn, sProd_Pkey);
  db::Recordset rs = read_extinguisher(conn, sProd_Pkey);
  if (rs.EOF_()) return false;
  const std::string code = text(rs, 0), desc = text(rs, 1);
  const std::string agent = text(rs, 2).empty() ? "[AGENTE ??]" : text(rs, 2);
  rs = read_operation_billing(conn, sOper_Pkey);
  if (rs.EOF_()) return false;
  const bool bills_service = !text(rs, 0).empty();
  const bool bills_recharge = rs.Fields(1).Value().to_double() != 0;

  if (bills_service) {
    const std::string service_code = code + level->suffix;
    const std::string service_desc = level->prefix + desc;
    std::string key = find_extinguisher_service(conn, sProd_Pkey, sOper_Pkey);
    if (key.empty()) {
      key = create_copy(conn, sProd_Pkey,
                        {{"prod_extin_grade_prod_fkey", db::Value(sProd_Pkey)},
                         {"prod_extin_grade_oper_fkey", db::Value(sOper_Pkey)},
                         {"prod_bar__code", db::Value(service_code)},
                         {"prod_desc", db::Value(left_chars(service_desc, 120))},
                         {"prod_alia", db::Value(left_chars(service_desc, 80))},
                         {"prod_unit", db::Value("SV")},
                         {"prod_service", db::Value(1)}});
      Update_Extin_Service_Price(key);
    } else {
      Update_Extin_Service_Price(key);
      rename_derived_product(conn, key, service_code, service_desc);
    }
    sRET_Service_Pkey = key;
  }
  if (bills_recharge) {
    const std::string recharge_code = code + "-CARGA";
    const std::string recharge_desc = "CARGA " + agent + " - " + desc;
    std::string key = find_extinguisher_recharge(conn, sProd_Pkey);
    if (key.empty()) {
      key = create_copy(conn, sProd_Pkey,
                        {{"prod_extin_grade_prod_fkey", db::Value(sProd_Pkey)},
                         {"prod_extin_grade_oper_fkey", {}, "NULL"},
                         {"prod_bar__code", db::Value(recharge_code)},
                         {"prod_desc", db::Value(left_chars(recharge_desc, 120))},
                         {"prod_alia", db::Value(left_chars(recharge_desc, 80))},
                         {"prod_service", db::Value(0)}});
    } else {
      rename_derived_product(conn, key, recharge_code, recharge_desc);
    }
    sRET_Prod_Pkey = key;
  }
  tx.commit();
  return bills_service || bills_recharge;
}

void Cls_Product::Update_Extin_Service_Price(const std::string& sProd_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = read_service_price_source(conn, sProd_Pkey);
  if (rs.EOF_() || rs.Fields(0).Value().to_double() == 0 || rs.Fields(1).Value().is_null()) return;
  db::Recordset price = read_grade_service_price(conn, rs.Fields(3).Value(), rs.Fields(2).Value());
  const vb::Currency value = price.EOF_() ? vb::Currency() : price.Fields(0).Value().to_currency();
  if (value < vb::Currency()) return;
  write_sell_price(conn, sProd_Pkey, cut_to_mils(value));
}

bool Cls_Product::Cilindro_Create_Or_Get_Grade(const std::string& sProd_Pkey,
                                               const std::string& sExsrc_id,
                                               std::string& sRET_Service_Pkey) {
  sRET_Service_Pkey.clear();
  db::Connection& conn = Session().Connection();
  db::Recordset rs = read_code_and_desc(conn, sProd_Pkey);
  if (rs.EOF_()) return false;
  const std::string code = text(rs, 0), desc = text(rs, 1);
  rs = read_cylinder_service(conn, sExsrc_id);
  const std::string name = rs.EOF_() ? "" : text(rs, 0);
  const std::string abbreviation = rs.EOF_() ? "" : text(rs, 1);
  std::string unit = rs.EOF_() ? "" : text(rs, 2);
  if (unit.empty()) unit = "SV";
  const std::string service_code = code + "-" + abbreviation;
  const std::string service_desc = name + " - " + desc;

  std::string key = find_cylinder_service(conn, sProd_Pkey, sExsrc_id);
  if (key.empty()) {
    key = create_copy(conn, sProd_Pkey,
                      {{"prod_cilin_grade_prod_fkey", db::Value(sProd_Pkey)},
                       {"prod_cilin_exsrc_id", db::Value(sExsrc_id)},
                       {"prod_bar__code", db::Value(service_code)},
                       {"prod_desc", db::Value(left_chars(service_desc, 120))},
                       {"prod_alia", db::Value(left_chars(service_desc, 80))},
                       {"prod_unit", db::Value(unit)},
                       {"prod_service", db::Value(1)}});
  } else {
    rename_derived_product(conn, key, service_code, service_desc);
    write_product_unit(conn, key, unit);
  }
  sRET_Service_Pkey = key;
  return true;
}

}  // namespace products
