// The store of the unit identification record (OS_Itens_Retirada_Detail and its ticked checks):
// the extinguisher units of a service order as the identification grid lists them, one unit
// with its design code and answers, the registers its panel chooses from, the checks and the
// default ticks of a profile in one query, the uniqueness of seals, cylinder and asset numbers,
// and the saving of a unit with its answers in one transaction. Every value is a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace services::inspection {

// Activities whose key decides a rule of the panel (compared upper-cased).
inline constexpr const char* kActivityPressureTest = "{59DDA85F-B99D-4239-AD3F-93018644FDF7}";
inline constexpr const char* kActivityWarrantyCarried = "{AD903609-9DB6-4999-8F2C-CC47585F60D7}";
inline constexpr const char* kActivityRecentTestA = "{1C439DCA-80E4-4920-B352-6BFE2AD8C9CE}";
inline constexpr const char* kActivityRecentTestB = "{95E5AAC6-23EE-44F8-83D6-B48C4DB15364}";

// The activity key as the rules compare it: upper-cased, in braces.
std::string activity_key(const std::string& key);

// One unit of the extinguisher grid.
struct UnitRow {
  std::string code, equipment, activity_desc, patrimonio, cilindro, vivi;
  std::string osrt_pkey, osrs_pkey, oper_fkey, prod_fkey, oser_fkey;
  std::optional<bool> aprovado;  // none while no result was recorded
};
// The units of the order that have an activity, by product, then activity description.
std::vector<UnitRow> extinguisher_units(db::Connection& c, const std::string& oser_pkey);

struct OrderDates {
  std::string customer;
  std::optional<vb::DateTime> previsao;  // oser_previsao_atendimento
  std::optional<vb::DateTime> registro;  // oser_regi_date
};
// The order's customer and dates; none when there is no such order.
std::optional<OrderDates> order_dates(db::Connection& c, const std::string& oser_pkey);

// An entry of a register list: its shown text and its key (or code).
struct Entry {
  std::string text, key;
};
std::vector<Entry> factories(db::Connection& c);
std::vector<Entry> nonconformities(db::Connection& c);  // text "code - description"
std::vector<Entry> agents(db::Connection& c);
std::vector<Entry> norms(db::Connection& c);
// The agent's unit of measure, trimmed; "" when none.
std::string agent_unit(db::Connection& c, const std::string& tage_pkey);

// The project codes offered for a manufacturer: its own codes and, with a leading "*", the codes
// of no manufacturer, in the order of their texts; nothing without a manufacturer.
std::vector<std::string> project_codes(db::Connection& c, const std::string& fact_pkey);
struct ProjectCode {
  std::string pkey, tage_fkey, nbrt_fkey, capacidade, carga_nominal;
  double pressao_normal = 0, pressao_teste = 0;
};
// The code an entry of the list designates: "*CODE" a code of no manufacturer, any other text
// a code of the manufacturer.
std::optional<ProjectCode> project_code(db::Connection& c, const std::string& entry,
                                        const std::string& fact_pkey);

struct ProductFacts {
  std::string desc, tage_fkey;
  double carga_nominal = 0;
};
ProductFacts product_facts(db::Connection& c, const std::string& prod_pkey);

// One check of the list, ticked when the profile of (agent, activity, result) ticks it; with
// an empty agent or activity nothing is ticked.
struct Check {
  std::string key, desc;
  bool ticked = false;
};
std::vector<Check> extinguisher_checks(db::Connection& c, const std::string& tage_pkey,
                                       const std::string& oper_pkey, bool aprovado);
// The checks stored for the unit.
std::vector<std::string> unit_answers(db::Connection& c, const std::string& osrs_pkey);

// A unit as the extinguisher panel shows it.
struct Unit {
  std::string pkey, oser_fkey, fact_fkey, ecpj_fkey, ecpj_code, tage_fkey, nbrt_fkey, ncon_fkey;
  bool ecpj_generic = false;  // the code belongs to no manufacturer
  std::string patrimonio, cilindro, mes_ano_fabricacao, vivi, capacidade, rastreabilidade,
      componentes, obs_cilindro, faixa_temp, ultimo_teste, ultimo_teste_mes;
  double tara = 0, tara_aferida = 0, peso_vazio = 0, peso_cheio = 0, perda_massa = 0, volume = 0,
         capacidade_max = 0, pressao_normal = 0, pressao_teste = 0, exp_total = 0, exp_perm = 0,
         perc_deform = 0, exp_elast = 0;
  std::optional<bool> aprovado;
  bool sem_vivi = false;
  std::optional<vb::DateTime> proxima_manutencao, proximo_teste;
};
std::optional<Unit> load_unit(db::Connection& c, const std::string& osrs_pkey);

// The newest earlier unit of the customer and product (by asset number, else by cylinder
// number, else any), other than `current_unit`, as the look-up copies it into a panel.
struct PreviousUnit {
  std::string patrimonio, cilindro, fact_fkey, cil_fact_fkey, ecpj_code, epncl_code,
      mes_ano_fabricacao, mes_ano_ultimo_teste, oper_fkey, ultimo_teste, ultimo_teste_mes,
      capacidade, rastreabilidade, nbrt_fkey, obs;
  double tara = 0, peso_vazio = 0, peso_cheio = 0, qtde_lb = 0, qtde_kg = 0;
  std::optional<bool> aprovado;
  int order_year = 0;  // the year its order was closed, or registered while open
};
std::optional<PreviousUnit> previous_unit(db::Connection& c, const std::string& customer,
                                          const std::string& prod_pkey,
                                          const std::string& patrimonio,
                                          const std::string& cilindro,
                                          const std::string& current_unit);

// True when a unit other than `current_unit` carries the seal (in any order).
bool seal_taken(db::Connection& c, const std::string& seal, const std::string& current_unit);
enum class NumberKind { CylinderNumber, AssetNumber, CylinderScreenNumber, HoseIdentification };
// True when another unit of the order has the number, counted as the kind says.
bool number_taken(db::Connection& c, NumberKind kind, const std::string& oser_pkey,
                  const std::string& value, const std::string& current_unit);

// What the saving writes; numbers as the panel read them, keys empty for none.
struct UnitSave {
  Unit unit;
  std::vector<std::string> answers;  // the ticked checks
};
struct SaveOutcome {
  bool saved = false;
  std::string message;  // why nothing was saved
};
// Writes the unit's row and replaces its answers in one transaction under the row's lock; a
// unit removed meanwhile, or a seal or number another workstation stored first, saves nothing.
SaveOutcome save_extinguisher(db::Connection& c, const UnitSave& save);

// Removes the unit with its answers (and, for a cylinder, its services) and lowers its item's
// withdrawn quantity by one, never below 0, in one transaction; false when the unit was
// already gone (nothing is changed then).
enum class UnitKind { Extinguisher, Hose, Cylinder };
bool remove_unit(db::Connection& c, UnitKind kind, const std::string& osrs_pkey,
                 const std::string& source);

// Writes the warranty base date of every unit with an activity of the order (order key), or
// of the one unit (unit key), in one transaction.
void update_warranty_base(db::Connection& c, const std::string& oser_pkey,
                          const std::string& osrs_pkey);

}  // namespace services::inspection
