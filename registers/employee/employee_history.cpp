#include "registers/employee/employee_history.h"

#include <functional>

#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace registers::employee_history {
namespace {

db::Value date_value(const OptionalDate& d) {
  return d ? db::Value(d->date_part()) : db::Value::null();
}

OptionalDate date_of(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

std::string text_of(const db::Recordset& rs, int field) {
  return rs.Fields(field).Value().text_or_empty();
}

vb::Currency money_of(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

// One history table: its name, key and employee columns, data columns in order, and how a row
// of the table is read.
struct Table {
  const char* name;
  const char* prefix;  // the column prefix ("emsl")
  std::vector<const char*> columns;
  const char* order;  // the ORDER BY column
};

const Table kSalarios{"Employee_Salarios",
                      "emsl",
                      {"emsl_data", "emsl_valor", "emsl_periodo"},
                      "emsl_data, emsl_pkey"};
const Table kFerias{"Employee_Ferias",
                    "emfr",
                    {"emfr_inicio", "emfr_fim", "emfr_referente_inicio", "emfr_referente_fim"},
                    "emfr_inicio, emfr_pkey"};
const Table kSindicato{"Employee_Contr_Sindical",
                       "emcs",
                       {"emcs_num_guia", "emcs_data", "emcs_valor", "emcs_nome_sindicato"},
                       "emcs_data, emcs_pkey"};
const Table kAfastamentos{"Employee_Afastamentos",
                          "emaf",
                          {"emaf_data_saida", "emaf_data_retorno", "emaf_motivo"},
                          "emaf_data_saida, emaf_pkey"};
const Table kBeneficiarios{"Employee_Beneficiarios",
                           "embn",
                           {"embn_nome", "embn_nascimento", "embn_parentesco"},
                           "embn_pkey"};

std::string column_list(const Table& t) {
  std::string out;
  for (const char* c : t.columns) out += std::string(out.empty() ? "" : ", ") + c;
  return out;
}

db::Recordset read(const Table& t, const std::string& key) {
  return Session().Connection().open("SELECT " + column_list(t) + " FROM " + t.name + " WHERE " +
                                         t.prefix + "_empl_fkey = $1 ORDER BY " + t.order,
                                     {db::Value(key)});
}

template <class Entry>
std::vector<Entry> read_all(const Table& t, const std::string& key,
                            const std::function<Entry(const db::Recordset&)>& row) {
  std::vector<Entry> out;
  for (db::Recordset rs = read(t, key); !rs.EOF_(); rs.MoveNext()) out.push_back(row(rs));
  return out;
}

void delete_rows(const Table& t, const std::string& key) {
  Session().Connection().execute(
      "DELETE FROM " + std::string(t.name) + " WHERE " + t.prefix + "_empl_fkey = $1",
      {db::Value(key)});
}

// Inserts the rows in one statement: each row's values follow the employee key as parameters.
void insert_rows(const Table& t, const std::string& key,
                 const std::vector<std::vector<db::Value>>& rows) {
  if (rows.empty()) return;
  std::string sql = "INSERT INTO " + std::string(t.name) + " (" + t.prefix + "_pkey, " + t.prefix +
                    "_empl_fkey, " + column_list(t) + ") VALUES ";
  std::vector<db::Value> params{db::Value(key)};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    sql += std::string(r ? ", " : "") + "(NEWID(), $1";
    for (const db::Value& v : rows[r]) {
      params.push_back(v);
      sql += ", $" + std::to_string(params.size());
    }
    sql += ")";
  }
  Session().Connection().execute(sql, params);
}

template <class Entry>
void replace(const Table& t, const std::string& key, const std::vector<Entry>& entries,
             const std::function<std::vector<db::Value>(const Entry&)>& values) {
  delete_rows(t, key);
  std::vector<std::vector<db::Value>> rows;
  rows.reserve(entries.size());
  for (const Entry& e : entries) rows.push_back(values(e));
  insert_rows(t, key, rows);
}

}  // namespace

EmployeeHistories load(const std::string& key) {
  EmployeeHistories h;
  h.salarios = read_all<SalaryEntry>(kSalarios, key, [](const db::Recordset& rs) {
    return SalaryEntry{date_of(rs, 0), money_of(rs, 1), text_of(rs, 2)};
  });
  h.ferias = read_all<HolidayEntry>(kFerias, key, [](const db::Recordset& rs) {
    return HolidayEntry{date_of(rs, 0), date_of(rs, 1), date_of(rs, 2), date_of(rs, 3)};
  });
  h.sindicato = read_all<UnionFeeEntry>(kSindicato, key, [](const db::Recordset& rs) {
    return UnionFeeEntry{text_of(rs, 0), date_of(rs, 1), money_of(rs, 2), text_of(rs, 3)};
  });
  h.afastamentos = read_all<LeaveEntry>(kAfastamentos, key, [](const db::Recordset& rs) {
    return LeaveEntry{date_of(rs, 0), date_of(rs, 1), text_of(rs, 2)};
  });
  h.beneficiarios = read_all<BeneficiaryEntry>(kBeneficiarios, key, [](const db::Recordset& rs) {
    return BeneficiaryEntry{text_of(rs, 0), date_of(rs, 1), text_of(rs, 2)};
  });
  return h;
}

void save(const std::string& key, const EmployeeHistories& h) {
  replace<SalaryEntry>(kSalarios, key, h.salarios, [](const SalaryEntry& e) {
    return std::vector<db::Value>{date_value(e.data), db::Value(e.valor), db::Value(e.periodo)};
  });
  replace<BeneficiaryEntry>(kBeneficiarios, key, h.beneficiarios, [](const BeneficiaryEntry& e) {
    return std::vector<db::Value>{db::Value(e.nome), date_value(e.nascimento),
                                  db::Value(e.parentesco)};
  });
  replace<LeaveEntry>(kAfastamentos, key, h.afastamentos, [](const LeaveEntry& e) {
    return std::vector<db::Value>{date_value(e.saida), date_value(e.retorno), db::Value(e.motivo)};
  });
  replace<UnionFeeEntry>(kSindicato, key, h.sindicato, [](const UnionFeeEntry& e) {
    return std::vector<db::Value>{db::Value(e.num_guia), date_value(e.data), db::Value(e.valor),
                                  db::Value(e.nome_sindicato)};
  });
  replace<HolidayEntry>(kFerias, key, h.ferias, [](const HolidayEntry& e) {
    return std::vector<db::Value>{date_value(e.inicio), date_value(e.fim),
                                  date_value(e.referente_inicio), date_value(e.referente_fim)};
  });
}

void remove(const std::string& key) {
  for (const Table* t : {&kBeneficiarios, &kSalarios, &kAfastamentos, &kFerias, &kSindicato})
    delete_rows(*t, key);
}

}  // namespace registers::employee_history
