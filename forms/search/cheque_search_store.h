// What the cheque search reads: the condition the filters make and the cheques that meet it,
// each with its custody balance.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace forms::search {

// The filters as the dialog holds them; an empty text, a missing start date or a value not
// above 0 sets no condition.
struct ChequeFilter {
  std::string drawer;                                  // contained in chec_sacado
  std::optional<vb::DateTime> credit_from, credit_to;  // whole days of chec_cred_date
  std::string branch;                                  // contained in chec_agenc
  std::string number;                                  // contained in chec_docu_numb
  double value = 0;                                    // chec_valo, cut to cents
  double tolerance = 0;                                // either side of the value, cut to cents
  std::optional<vb::DateTime> issue_from, issue_to;    // whole days of chec_regi_date
};

// The condition of the filters, its values bound from $1 on; "" when no filter is set.
struct ChequeCondition {
  std::string sql;
  std::vector<db::Value> params;
};
ChequeCondition cheque_condition(const ChequeFilter& filter);

// S, Banco, Agência, N° Cheque, Sacado, Data Crédito, Valor, Saldo Custodia and chec_pkey of
// the cheques that meet the condition, by credit date; `limit` (a row count, or "" or "-1" for
// every row) takes the first ones by credit date.
db::Recordset cheques_with_custody(const ChequeCondition& condition, const std::string& limit);

}  // namespace forms::search
