// The labour and general-cost lines of the order the object holds.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "production/lines/Cls_OP_General_Cust.h"
#include "production/lines/Cls_OP_Service.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"

namespace production {

using sql::conn;

namespace {

// The next sequence of the whole table, under its numbering lock; 16 bits like the field.
int next_sequence(const CostLineTable& t) {
  const std::int64_t next = core::next_number(conn(), {.table = t.table, .column = t.sequence});
  if (next > 32767)
    throw vb::RuntimeError(vb::kOverflow, "Overflow", "Cls_OP.Get_Proxima_Sequencia()");
  return static_cast<int>(next);
}

bool add_line(const CostLineTable& t, const std::string& order, const std::string& text,
              vb::DateTime date, double hours, double value) {
  if (order.empty()) return false;
  Marn_Generic::TransactionScope tx("Cls_OP.Add_Service()");
  const std::string key = sql::new_key();
  const int sequence = next_sequence(t);
  const bool added =
      conn().execute(fmt::format("INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}) VALUES ($1, $2,"
                                 " $3, $4, $5, $6, $7, $8)",
                                 t.table, t.key, t.order, t.sequence, t.text, t.registered, t.date,
                                 t.hours, t.value),
                     {db::Value(key), db::Value(order), db::Value(sequence), db::Value(text),
                      db::Value(vb::Now()), db::Value(date), db::Value(hours), db::Value(value)}) >
      0;
  tx.commit();
  return added;
}

int count_lines(const CostLineTable& t, const std::string& order) {
  if (order.empty()) return 0;
  return static_cast<int>(sql::scalar_number(
      fmt::format("SELECT COUNT(*) FROM {} WHERE {} = $1", t.table, t.order), {db::Value(order)}));
}

std::string line_key(const CostLineTable& t, const std::string& order, int sequence) {
  return sql::scalar_text(fmt::format("SELECT {} FROM {} WHERE {} = $1 AND {} = $2 ORDER BY {}"
                                      " LIMIT 1",
                                      t.key, t.table, t.order, t.sequence, t.key),
                          {db::Value(order), db::Value(sequence)});
}

}  // namespace

bool Cls_OP::Add_Service(const std::string& sTecnico_Pkey, vb::DateTime dtDataExecucao,
                         double dHoraQtde, double dHoraValor) {
  return add_line(kServiceLines, pror_pkey_, sTecnico_Pkey, dtDataExecucao, dHoraQtde, dHoraValor);
}
int Cls_OP::Count_Service() { return count_lines(kServiceLines, pror_pkey_); }
Cls_OP_Service Cls_OP::get_Service(int iItem) {
  Cls_OP_Service line;
  if (!pror_pkey_.empty()) line.Load(line_key(kServiceLines, pror_pkey_, iItem));
  return line;
}
bool Cls_OP::Delete_Service(int iItem) {
  if (pror_pkey_.empty()) return false;
  return Cls_OP_Service().Delete(line_key(kServiceLines, pror_pkey_, iItem));
}

bool Cls_OP::Add_Cust(const std::string& sDescricao, vb::DateTime dtData_Ocorrencia,
                      double dHora_Qtde, double dHora_Valor) {
  return add_line(kGeneralCostLines, pror_pkey_, sDescricao, dtData_Ocorrencia, dHora_Qtde,
                  dHora_Valor);
}
int Cls_OP::Count_Cust() { return count_lines(kGeneralCostLines, pror_pkey_); }
Cls_OP_General_Cust Cls_OP::get_Cust(int iItem) {
  Cls_OP_General_Cust line;
  if (!pror_pkey_.empty()) line.Load(line_key(kGeneralCostLines, pror_pkey_, iItem));
  return line;
}
bool Cls_OP::Delete_Cust(int iItem) {
  if (pror_pkey_.empty()) return false;
  return Cls_OP_General_Cust().Delete(line_key(kGeneralCostLines, pror_pkey_, iItem));
}

}  // namespace production
