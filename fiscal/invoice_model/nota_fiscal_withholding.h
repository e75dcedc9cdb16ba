// The other taxes a movement type withholds at source on an outgoing document: up to four rows
// of the Tax register, each applied to the document's service and product totals with its
// threshold, minimum and monthly or quarterly remainder. The rows are read once per calculation;
// the rule itself is a plain function of a row and the two totals.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/vb/currency.h"

namespace fiscal::nf {

// One Tax row as the other-tax rule reads it.
struct TaxRegisterRow {
  std::string pkey;
  std::string name;     // trimmed
  std::string hifs_id;  // fiscal history of the memo entry, trimmed; "" for none
  bool incide_servico = false;
  bool incide_produto = false;
  double fonte_perc = 0;
  double mes_perc = 0;
  double trimestre_perc = 0;
  std::optional<vb::Currency> valor_acumulado;  // NULL: the threshold is never reached
  std::optional<vb::Currency> valor_minimo;     // NULL: no value is dropped
};

// The Tax rows whose keys are among `keys` (the movement type's four slots; a Null or empty
// slot does not count), in key order, one row per key. No query when no slot counts. A Null
// name or rate raises Invalid use of Null (94), as a register that cannot be read as numbers.
std::vector<TaxRegisterRow> read_other_tax_rows(db::Connection& connection,
                                                std::span<const db::Value> keys);

// The record of one tax on a document: base = services total (when it falls on services) plus
// products total (when it falls on products); the value withheld is base x rate / 100 when the
// rate is above 0 and the base reaches the threshold, and 0 when it is at or below the minimum;
// the monthly remainder (or else the quarterly one) is base x its rate / 100 less the value
// withheld. Amounts are exact, converted to four decimals with halves to even.
Cls_NotaFiscal_Taxes other_tax(const TaxRegisterRow& row, vb::Currency total_servico,
                               vb::Currency total_produto);

}  // namespace fiscal::nf
