// The five personnel histories of an employee (salaries, holidays, union contributions, leaves,
// beneficiaries), as the card's grids hold them and their tables store them. A save replaces
// all of an employee's rows of each table with new keys, inside the caller's transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace registers {

using OptionalDate = std::optional<vb::DateTime>;

struct SalaryEntry {
  OptionalDate data;
  vb::Currency valor;
  std::string periodo;
};
struct HolidayEntry {
  OptionalDate inicio, fim, referente_inicio, referente_fim;
};
struct UnionFeeEntry {
  std::string num_guia;
  OptionalDate data;
  vb::Currency valor;
  std::string nome_sindicato;
};
struct LeaveEntry {
  OptionalDate saida, retorno;
  std::string motivo;
};
struct BeneficiaryEntry {
  std::string nome;
  OptionalDate nascimento;
  std::string parentesco;
};

struct EmployeeHistories {
  std::vector<SalaryEntry> salarios;
  std::vector<HolidayEntry> ferias;
  std::vector<UnionFeeEntry> sindicato;
  std::vector<LeaveEntry> afastamentos;
  std::vector<BeneficiaryEntry> beneficiarios;
};

namespace employee_history {

// The employee's rows of the five tables: salaries, holidays, contributions and leaves by their
// date, beneficiaries by their key.
EmployeeHistories load(const std::string& employee_key);
// Replaces the employee's rows of the five tables by `histories`; runs inside the caller's
// transaction. Dates are stored at midnight.
void save(const std::string& employee_key, const EmployeeHistories& histories);
// Deletes the employee's rows of the five tables.
void remove(const std::string& employee_key);

}  // namespace employee_history

}  // namespace registers
