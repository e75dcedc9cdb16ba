#include "registers/customer/customer_type_store.h"

#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace registers {

namespace {

std::string switch_list() {
  std::string list;
  for (const char* column : kCustomerTypeSwitches) list += std::string(", ") + column;
  return list;
}

}  // namespace

std::string customer_type_key(const std::string& code) { return Voq_Proc::ZeroFill(code, 3); }

std::optional<CustomerType> CustomerTypeStore::load(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT cuty_code, cuty_desc" + switch_list() + " FROM Customer_Type WHERE cuty_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  CustomerType t;
  t.code = core::text_of(rs, "cuty_code");
  t.desc = core::text_of(rs, "cuty_desc");
  for (std::size_t i = 0; i < kCustomerTypeSwitches.size(); ++i) {
    t.switches[i] = core::flag(rs, kCustomerTypeSwitches[i]);
  }
  return t;
}

bool CustomerTypeStore::exists(const std::string& key) {
  return !Session()
              .Connection()
              .open("SELECT 1 FROM Customer_Type WHERE cuty_pkey = $1", {db::Value(key)})
              .EOF_();
}

std::string CustomerTypeStore::save(const std::string& key, const CustomerType& type) {
  std::vector<db::Value> params;
  std::string sql;
  const std::string written = key.empty() ? customer_type_key(type.code) : key;
  if (key.empty()) {
    sql = "INSERT INTO Customer_Type (cuty_pkey, cuty_code, cuty_desc" + switch_list() +
          ") VALUES ($1, $1, $2";
    params = {db::Value(written), db::Value(vb::Trim(type.desc))};
    for (bool on : type.switches) {
      params.emplace_back(on ? 1 : 0);
      sql += ", $" + std::to_string(params.size()) + "::smallint";
    }
    sql += ")";
  } else {
    params = {db::Value(written), db::Value(vb::Trim(type.desc))};
    sql = "UPDATE Customer_Type SET cuty_desc = $2";
    for (std::size_t i = 0; i < kCustomerTypeSwitches.size(); ++i) {
      params.emplace_back(type.switches[i] ? 1 : 0);
      sql += std::string(", ") + kCustomerTypeSwitches[i] + " = $" + std::to_string(params.size()) +
             "::smallint";
    }
    sql += " WHERE cuty_pkey = $1";
  }
  return Session().Connection().execute(sql, std::span<const db::Value>(params)) > 0 ? written : "";
}

bool CustomerTypeStore::remove(const std::string& key) {
  if (refuse_delete_when_referenced(key, {{"Customer", "cust_cuty_fkey", "Clientes"}})) {
    return false;
  }
  return Session().Connection().execute("DELETE FROM Customer_Type WHERE cuty_pkey = $1",
                                        {db::Value(key)}) > 0;
}

}  // namespace registers
