// The store of the gas cylinders of a service order: the grid's rows (the units the separation
// made real), one cylinder with its part number as the panel shows it, its saving with its
// answers in one transaction under the row's lock, the part numbers of a manufacturer, the
// checks of a part number's profile, and the leak detectors with their calibrations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"
#include "services/inspection/unit_store.h"

namespace services::inspection {

struct CylinderRow {
  std::string code, desc, envase, pintura, ensaio, cilindro;
  std::string osrt_pkey, osrs_pkey, prod_fkey, oser_fkey;
  std::optional<bool> aprovado;
};
// The order's units with osrs_previsto 0, by product description and cylinder number.
std::vector<CylinderRow> cylinder_units(db::Connection& c, const std::string& oser_pkey);

// A cylinder as the panel shows and saves it; numbers as the panel read them.
struct Cylinder {
  std::string pkey, epncl_fkey, epncl_code, fact_fkey, cil_fact_fkey, cilindro, mes_ano_fabricacao,
      tage_fkey, nbrt_fkey, obs, ncon_fkey, origem_gas, mes_ano_ultimo_teste;
  std::optional<bool> aprovado;
  double pressao_normal = 0, pressao_teste = 0, qtde_lb = 0, qtde_kg = 0, min_lbs = 0, min_kg = 0,
         max_lbs = 0, max_kg = 0, temperatura = 0, pressao_envase = 0, pressao_corrigida = 0,
         vazio_lbs = 0, vazio_kg = 0, vazio_conexao = 0, cheio_conexao = 0, cheio_sem_lbs = 0,
         cheio_sem_kg = 0;
  std::string envase_un, corrigida_un, normal_un, teste_un;
  // The functional test: written only with a detector.
  std::optional<long> insmd_id;
  std::optional<vb::DateTime> insma_data, teste_data;
  std::optional<bool> teste_aprovado;
  std::string tcpr_fkey;
};
std::optional<Cylinder> load_cylinder(db::Connection& c, const std::string& osrs_pkey);
// Writes the cylinder and replaces its answers in one transaction under the row's lock; a
// unit removed meanwhile or a cylinder number another unit of the order stored first saves
// nothing.
SaveOutcome save_cylinder(db::Connection& c, const Cylinder& cyl,
                          const std::vector<std::string>& answers);

struct PartNumber {
  std::string pkey, nbrt_fkey;
  double min_lbs = 0, min_kg = 0, max_lbs = 0, max_kg = 0, trabalho = 0, ensaio = 0, envase = 0;
  std::string trabalho_un, ensaio_un, envase_un;
  std::optional<long> insmd_id;
};
std::vector<std::string> part_numbers(db::Connection& c, const std::string& fact_pkey);
std::optional<PartNumber> part_number(db::Connection& c, const std::string& fact_pkey,
                                      const std::string& code);
// The cylinder checks, ticked as the part number's profile says (nothing for an empty key).
std::vector<Check> cylinder_checks(db::Connection& c, const std::string& epncl_pkey);

std::vector<Entry> instruments(db::Connection& c);  // "name | model", id
std::vector<Entry> operators(db::Connection& c);
struct Instrument {
  std::string modelo, ponto, serie;
};
std::optional<Instrument> instrument(db::Connection& c, long insmd_id);
struct Calibration {
  vb::DateTime data;
  std::string certificado;
  std::optional<vb::DateTime> validade;
};
// The instrument's calibration of that date, or its latest when no date is given.
std::optional<Calibration> calibration(db::Connection& c, long insmd_id,
                                       const std::optional<vb::DateTime>& date);
// The calibration date the unit stored; none when it has none.
std::optional<vb::DateTime> stored_calibration_date(db::Connection& c,
                                                    const std::string& osrs_pkey);

}  // namespace services::inspection
