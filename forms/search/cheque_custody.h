// The custody balance of a cheque: its value (cut to two decimals) once for every movement into
// a cheque-only bank account that carries it, less once for every movement out of one; the
// movements of one settlement batch (the receivable batch, else the payable batch) count once.
// A balance that is not above 0 is 0, which means the cheque is not held.
#pragma once

#include <string>
#include <string_view>

namespace forms::search {

// A scalar SQL expression giving the custody balance of the cheque whose key is the column
// `cheque_key` of the enclosing statement: one set-based expression for every listed row.
std::string custody_balance_sql(std::string_view cheque_key);

}  // namespace forms::search
