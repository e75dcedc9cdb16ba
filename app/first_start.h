// What a new database gets at the program's first start, beside its first administrator: the
// rows every first sale and purchase needs and no register of the program would otherwise
// give: the main warehouse, the financial codes with the settings that name them, the
// cash-flow accounts with their settings, a portfolio payment type ("CARTEIRA"), a payment term
// ("À VISTA"), the default cost centre, the banks by their FEBRABAN numbers, the movement types
// of purchases, stock adjustments, production orders, confections and assemblies, and a
// service order type with its statuses. Each stays visible and changeable in its register (the
// warehouse in the stock screens' lists).
#pragma once

#include <optional>
#include <string_view>

#include "platform/db/connection.h"
#include "security/login/first_administrator.h"

namespace app {

// Writes, in one transaction, each seed whose table is still empty.
void seed_first_start(db::Connection& conn);

// A database without users gets its first administrator `login`, with a generated password he
// changes at his first login, and the seeds above. Nothing when the database has users.
std::optional<security::FirstAdministrator> prepare_new_database(db::Connection& conn,
                                                                 std::string_view login);

}  // namespace app
