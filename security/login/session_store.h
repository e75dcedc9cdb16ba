// The look-ups the login makes for the session values outside the users' own rows: a site's
// Simples Nacional flag, state and default warehouse, the company's customisation id, and
// whether an employee is both a cash-desk operator and a seller. Errors reach the caller.
#pragma once

#include <string>
#include <string_view>

namespace security {

bool site_is_simples_nacional(std::string_view site_pkey);
// `site_stat` of the site, trimmed; empty when it names none or the site has no row.
std::string site_state(std::string_view site_pkey);
// `site_almx_padrao` of the site, trimmed; empty when it names none.
std::string site_default_warehouse(std::string_view site_pkey);
// `ente_id_customizacao` of the company, as stored.
std::string customization_id(std::string_view company_pkey);
// Whether the employee has a cashier row and a seller row.
bool is_cashier_and_seller(std::string_view employee_key);

}  // namespace security
