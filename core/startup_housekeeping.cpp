#include "core/startup_housekeeping.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "core/marn_generic_codes.h"
#include "core/marn_generic_data.h"
#include "platform/vb/strings.h"

namespace mod_Shared {
namespace {

void run(const std::string& statement, std::initializer_list<db::Value> params = {}) {
  Marn_Generic::ExecuteSQL(statement, params, nullptr, Marn_Generic::adExecuteNoRecords);
}

struct Column {
  const char* name;
  std::string expression;  // SQL over the branch row `s`, or a quoted constant
};

// Inserts the register row of key "01000000" when it is missing, taking the branch's address
// where asked.
void insert_register(const char* table, const char* key_column, const std::vector<Column>& cols) {
  std::string names, values;
  for (const Column& c : cols) {
    if (!names.empty()) {
      names += ", ";
      values += ", ";
    }
    names += c.name;
    values += c.expression;
  }
  run("INSERT INTO " + std::string(table) + " (" + names + ") SELECT " + values +
      " FROM (SELECT 1) one LEFT JOIN Site s ON s.site_pkey = '01001' WHERE NOT EXISTS "
      "(SELECT 1 FROM " +
      table + " WHERE " + key_column + " = '01000000')");
}

// The user's reservations left by an earlier run at this workstation, and any a day old; the
// same user signed in at another workstation keeps what it holds there.
void release_code_reservations() { Marn_Generic::release_code_reservations_at_startup(); }

void delete_old_messages() {
  run("DELETE FROM VOQ_Interop_Messages "
      "WHERE itms_datetime < DATEADD('day', -7, GETDATE())");
  run("DELETE FROM Interceptacao_Fluxo_Eventos "
      "WHERE ifevt_data < DATEADD('day', -7, GETDATE())");
  run("DELETE FROM Fiscal_Document_In_Item_Draft "
      "WHERE fitdr_data_registro < DATEADD('month', -1, GETDATE())");
}

// Staged NF-e older than a day, child rows first, each table through its parent chain.
void delete_staged_nfe() {
  const std::string ides =
      "(SELECT ide_id FROM NFE_IDE WHERE ide_regi_date <= DATEADD('day', -1, GETDATE()))";
  const std::string items = "(SELECT prod_id FROM NFE_Prod WHERE prod_ide_id IN " + ides + ")";
  const std::string decls = "(SELECT di_id FROM NFE_DI WHERE di_prod_id IN " + items + ")";
  struct Step {
    const char* table;
    const char* column;
    std::string parents;
  };
  const Step steps[] = {
      {"NFE_ISSQNTOT", "isstot_ide_id", ides}, {"NFE_II", "ii_prod_id", items},
      {"NFE_IPI", "ipi_prod_id", items},       {"NFE_PIS", "pis_prod_id", items},
      {"NFE_COFINS", "cofins_prod_id", items}, {"NFE_ICMS", "icms_prod_id", items},
      {"NFE_IBSCBS", "ibscbs_prod_id", items}, {"NFE_ADI", "adi_di_id", decls},
      {"NFE_DI", "di_prod_id", items},         {"NFE_ISSQN", "issqn_prod_id", items},
      {"NFE_Prod", "prod_ide_id", ides},       {"NFE_Total", "total_ide_id", ides},
      {"NFE_TRANSP", "transp_ide_id", ides},   {"NFE_NFREF", "nfref_ide_id", ides},
      {"NFE_REFNF", "refnf_ide_id", ides},     {"NFE_Dest", "dest_ide_id", ides},
      {"NFE_Emit", "emit_ide_id", ides},
  };
  for (const Step& s : steps) {
    run("DELETE FROM " + std::string(s.table) + " WHERE " + s.column + " IN " + s.parents);
  }
  run("DELETE FROM NFE_IDE WHERE ide_regi_date <= DATEADD('day', -1, GETDATE())");
}

void create_default_registers() {
  auto from_site = [](const char* column) { return "COALESCE(s." + std::string(column) + ", '')"; };
  insert_register("Customer", "cust_pkey",
                  {{"cust_pkey", "'01000000'"},
                   {"cust_ente", "'01'"},
                   {"cust_code", "'000000'"},
                   {"cust_desc", "'CONSUMIDOR'"},
                   {"cust_alia", "'CONSUMIDOR'"},
                   {"cust_docu_01", "'00000000000'"},
                   {"cust_docu_02", "'000000000'"},
                   {"cust_adrr", from_site("site_addr")},
                   {"cust_numb", from_site("site_numb")},
                   {"cust_comp", from_site("site_comp")},
                   {"cust_zip", from_site("site_zip")},
                   {"cust_neib", from_site("site_neib")},
                   {"cust_city", from_site("site_city")},
                   {"cust_coun", from_site("site_coun")},
                   {"cust_stat", from_site("site_stat")}});
  insert_register("Distributor", "dist_pkey",
                  {{"dist_pkey", "'01000000'"},
                   {"dist_ente", "'01'"},
                   {"dist_code", "'000000'"},
                   {"dist_desc", "'CLIENTE EMITENTE'"},
                   {"dist_alia", "'CLIENTE EMITENTE'"},
                   {"dist_is___ente", "0"},
                   {"dist_docu_01", "''"},
                   {"dist_docu_02", "''"},
                   {"dist_adrr", "''"},
                   {"dist_numb", "''"},
                   {"dist_comp", "''"},
                   {"dist_zip", "''"},
                   {"dist_neib", "''"},
                   {"dist_city", "''"},
                   {"dist_stat", "''"}});
}

}  // namespace

void StartupHousekeeping() {
  release_code_reservations();
  delete_old_messages();
  delete_staged_nfe();
  create_default_registers();
}

}  // namespace mod_Shared
