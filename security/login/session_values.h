// The session values that follow from the session's user, company and branch, set alike by the
// login and by a run without one (the batch jobs): the user's employee, the company's
// customisation id and settings, the branch's state and default warehouse.
#pragma once

namespace security {

// The warehouse of a branch that names none.
inline constexpr const char* kNoWarehouseKey = "11111111-1111-1111-1111-111111111111";

// From Session().UserKey, CompanyCode and SiteCode: the employee key, the system user, the
// Simples Nacional flag, the serial-number stock mode, the customisation id, the two trace
// flags and the server process of the session's connection.
void fill_user_session_values();
// From Session().CompanyCode, SiteCode and BranchCode: the branch's state (empty when the site
// has none) and its default warehouse without braces (the no-warehouse key when none).
void fill_branch_session_values();

}  // namespace security
