// The matrix-printer order print of six installations (CORVESA, FORNAVIUM, QUIRNA, DROSVANI,
// FENWA, JQV): every item with its value in the session's database and in the installation's
// sister catalog (the second database holding the same items: "with invoice") and the
// difference ("without invoice"), the Virnoc pallet on a line of its own, ten numbered lines,
// the totals and the header. FORNAVIUM adds weights, the exploded items' pallets and one summed
// pallet line.
#pragma once

#include <string>

namespace custom::Mod_Specific_Customer {

// The print models: the order and its separation copy.
inline constexpr int kMatrixOrder = 1;
inline constexpr int kMatrixSeparation = 2;

// Whether the database (upper-cased) is one of the six.
bool matrix_installation(const std::string& database);
// The sister catalog's database for the session: the setting "PEDIDO_MATRICIAL_BANCO_BB" when
// set, else the connected database's name by the installation's rule (CORVESA's "BB", the
// others' name with "_BB").
std::string sister_database();

// The chooser: the member of the session's installation with the order model; nothing
// elsewhere.
void Imprimir_Pedido_Matricial(const std::string& order_key);
// The print of the five installations alike, and FORNAVIUM's own.
void Imprimir_Pedido_Matricial_Padrao(const std::string& order_key, int model);
void Imprimir_Pedido_Matricial_Fornavium(const std::string& order_key, int model);
// The member of the session's installation; nothing elsewhere.
void Imprimir_Pedido_Matricial_Instalacao(const std::string& order_key, int model);

}  // namespace custom::Mod_Specific_Customer
