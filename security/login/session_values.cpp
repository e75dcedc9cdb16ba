#include "security/login/session_values.h"

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"
#include "security/login/session_store.h"
#include "security/users/user_store.h"

namespace security {
namespace {

bool setting_is_one(const char* key) { return vb::Trim(Marn_Generic::GetSetting(key)) == "1"; }

}  // namespace

void fill_user_session_values() {
  SessionContext& s = Session();
  s.EmployeeKey = vb::Trim(employee_of(s.UserKey));
  s.SystemUserKey = "0000000000";
  s.SimplesNacional = site_is_simples_nacional(s.CompanyCode + s.SiteCode);
  s.SerialNumberStockMode = setting_is_one("ESTOQUE_MODO_NUM_SERIE");
  s.CustomizationId = vb::UCase(vb::Trim(customization_id(s.CompanyCode)));
  s.TransactionTrace = setting_is_one("ERP_TRACELOG_TRANSACTION");
  s.StatementTrace = setting_is_one("ERP_TRACELOG_TSQL");
  s.ServerProcessId = s.Connection().server_process_id();
}

void fill_branch_session_values() {
  SessionContext& s = Session();
  s.BranchState = site_state(s.CompanyCode + s.SiteCode);
  std::string warehouse = vb::Trim(site_default_warehouse(s.CompanyCode + s.BranchCode));
  warehouse = vb::Replace(vb::Replace(warehouse, "{", ""), "}", "");
  s.BranchWarehouseKey = warehouse.empty() ? kNoWarehouseKey : warehouse;
}

}  // namespace security
