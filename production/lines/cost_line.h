// One labour or general-cost line of a production order, read from its table: the two kinds
// share the shape (key, order, sequence, one text column, dates, hours and hourly value) and
// differ only in their column names. Deleting a line renumbers the rest of its order 1, 2, 3.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace production {

struct CostLineTable {
  const char* table;
  const char* key;
  const char* order;
  const char* sequence;
  const char* text;  // the technician or the description
  const char* registered;
  const char* date;
  const char* hours;
  const char* value;
};

inline constexpr CostLineTable kServiceLines{
    "production_order_service", "prse_pkey", "prse_pror_fkey", "prse_sequ",     "prse_tecn_fkey",
    "prse_regi_date",           "prse_date", "prse_hour_qty",  "prse_hour_valu"};
inline constexpr CostLineTable kGeneralCostLines{
    "production_general_cust", "prgc_pkey", "prgc_pror_fkey", "prgc_sequ",     "prgc_desc",
    "prgc_regi_date",          "prgc_date", "prgc_hour_qty",  "prgc_hour_valu"};

class CostLine {
 public:
  explicit CostLine(const CostLineTable& table) : table_(&table) {}

  // False, reading nothing, for an empty key or one that names no line.
  bool Load(const std::string& key);
  // Deletes the line and renumbers the rest of its order; false when nothing was deleted.
  bool Delete(const std::string& key);

  int Hora_Qtde() const { return hours_; }  // rounded, halves to even
  double Hora_Valor() const { return value_; }
  int Sequencia() const { return sequence_; }
  vb::DateTime Data_Emissao() const { return registered_; }

 protected:
  const std::string& key() const { return key_; }
  const std::string& text() const { return text_; }
  vb::DateTime date() const { return date_; }

 private:
  const CostLineTable* table_;
  std::string key_, text_;
  vb::DateTime registered_, date_;
  int hours_ = 0;
  double value_ = 0;
  int sequence_ = 0;
};

// The rows of `table` whose `key_column` is `key` numbered 1, 2, 3 ... in `sequence_column`,
// in the order of their current numbers.
void Renumerar_Sequencia(const std::string& sequence_column, const std::string& table,
                         const std::string& key_column, const std::string& key);

}  // namespace production
