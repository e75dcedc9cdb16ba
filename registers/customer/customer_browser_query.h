// The customer browser's data: the filter panel read into plain values, the condition they
// make (every typed text, pattern, key and date a bound parameter, so no input changes what
// the statement does), the one 61-column grid statement over Customer and its look-up tables,
// and the last issued sale invoice of a set of customers for the calculated columns.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"
#include "registers/common/browser_filters.h"
#include "registers/party/party_store.h"

namespace registers::customer_browser {

using browser_filters::DateFilter;
using browser_filters::Match;
using browser_filters::match_of;
using browser_filters::TextFilter;
using browser_filters::Where;

// The filter panel as values: the shared filters (`keys` the picked customers, `type` the
// customer type, `status` "2", "10", "12" or "8") and the customer browser's own.
struct Filters : browser_filters::PartyFilters {
  std::string seller_1;
  std::string seller_2;
  std::string region;
  std::string carrier;
  std::string payment_term;
  TextFilter mobile;
  std::string cpf_digits;   // digits typed in the CPF box
  std::string cnpj_digits;  // digits typed in the CNPJ box
  std::string ip;
  std::string im;
  std::string abc;
  std::string potential_abc;
  // nullopt: "<TODAS>"; "": "Não Possui"; else "M", "Q", "S" or "D".
  std::optional<std::string> closing_period;
};

// The condition and its parameters ($1, $2, ... in the order they appear).
// The AND-joined conditions of every filter that applies, in the panel's order.
Where make_where(const Filters& filters);

// The 61 columns in result order: the marking box, the key and the trade name where
// party::kMarkColumn ... say, the others as listed.
const std::vector<party::GridColumn>& grid_columns();

// The grid statement: one SELECT of the 61 columns, the joins, "WHERE " and the condition when
// there is one, ordered by the company name. With `limit` above 0 only that many rows.
std::string grid_statement(const std::string& condition, int limit = 0);
// Runs the grid statement on the global connection.
db::Recordset open_grid(const Where& where, int limit = 0);

// The filter panel's lists on the global connection, every column of the table, ordered by
// the text each list shows.
db::Recordset open_customer_types();  // Customer_Type by cuty_desc
db::Recordset open_sellers();         // Seller by sell_alia
db::Recordset open_regions();         // Region by regi_desc
db::Recordset open_carriers();        // Carrier by carr_desc
db::Recordset open_payment_terms();   // Installmenting by tall_desc

// The grid's columns of the last sale, which the browser fills once the rows are in.
constexpr int kLastSaleDateColumn = 55;
constexpr int kLastSaleDaysColumn = 56;
constexpr int kLastSaleNumberColumn = 57;

// The last issued sale of a customer: the sale movement type's issued document with the
// latest date.
struct LastSale {
  vb::DateTime date;
  std::optional<std::string> number;  // trimmed; nullopt when NULL
};
// The last sale of every customer of `keys` that has one, in one statement.
std::map<std::string, LastSale> last_sales(const std::vector<std::string>& keys);

// A text[] literal of the keys, every element quoted, for one bound parameter.
using party::text_array;

}  // namespace registers::customer_browser
