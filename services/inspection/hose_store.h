// The store of the hose units of a service order: the top-up of their unit rows to the withdrawn
// quantities, the grid's rows, one hose as the panel shows it, its saving under the row's lock,
// the look-up of the same hose's previous inspection and of its last hydrostatic test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace services::inspection {

// How many hose items (code "MG0...", description "MANGUEIRA...") the order withdrew with a
// quantity above 0.
long hose_items(db::Connection& c, const std::string& oser_pkey);
// Adds the unit rows each hose item lacks (its quantity rounded half to even, less the rows it
// has), in one transaction under the items' locks, so two workstations never both add them.
// Returns the rows added.
int top_up_hoses(db::Connection& c, const std::string& oser_pkey);

struct HoseRow {
  std::string code, desc, tipo, patrimonio, aplicacao, resultado;
  std::string osrt_pkey, osrs_pkey, oper_fkey, prod_fkey, oser_fkey, tipo_servico;
  std::optional<bool> aprovado;
};
// The order's units of hose products ("MG0..."), by product description.
std::vector<HoseRow> hose_units(db::Connection& c, const std::string& oser_pkey);

// A hose as the panel shows and saves it; a one-letter result "A", "R" or "" (none).
struct Hose {
  std::string pkey, fact_fkey, tipo_servico, aplicacao, patrimonio, memo;
  int tipo = 0;  // 1..5, 0 none
  double pressao_ensaio = 0, compr_luva = 0, compr_final = 0;
  std::string marcacao, unioes, vedacao, ensaio, novo_ensaio;
  std::optional<bool> aprovado;
  std::optional<bool> reempatacao, subst_unioes, subst_vedacoes, subst_aneis;
  std::optional<vb::DateTime> proxima_manutencao, proximo_teste;
};
std::optional<Hose> load_hose(db::Connection& c, const std::string& osrs_pkey);
// The newest earlier unit (another order of the customer, same product) with the asset number.
std::optional<Hose> previous_hose(db::Connection& c, const std::string& patrimonio,
                                  const std::string& customer, const std::string& prod_pkey,
                                  const std::string& oser_pkey);
// The next maintenance of the hose's last hydrostatic test ("E") at the customer; none when
// there is no such test or it has no date.
std::optional<vb::DateTime> last_hydrostatic_test(db::Connection& c, const std::string& patrimonio,
                                                  const std::string& customer);
// "CODE - description" of the product; "" when there is none.
std::string product_label(db::Connection& c, const std::string& prod_pkey);
double nominal_length(db::Connection& c, const std::string& prod_pkey);

// Writes the hose (marking, couplings and sealing left as stored when "" is given) in one
// transaction under the row's lock; false when the unit is gone.
bool save_hose(db::Connection& c, const Hose& h);

}  // namespace services::inspection
