// The supplier browser's data: the filter panel read into plain values, the condition they
// make (every typed text, pattern, key and date a bound parameter, so no input changes what
// the statement does) and the one 33-column grid statement over Distributor and its
// look-up tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"
#include "registers/common/browser_filters.h"
#include "registers/party/party_store.h"

namespace registers::supplier_browser {

using browser_filters::DateFilter;
using browser_filters::Match;
using browser_filters::match_of;
using browser_filters::TextFilter;
using browser_filters::Where;

// Which date the second range filters.
enum class ChangedKind { Changed, Certificate };

// The filter panel as values: the shared filters (`keys` the picked suppliers, `type` the
// supplier type, `status` "2" or "10") and the supplier browser's own.
struct Filters : browser_filters::PartyFilters {
  // The CPF and CNPJ boxes without their literals, "_" at every place not typed; a box with
  // nothing typed adds no condition.
  std::string cpf;
  std::string cnpj;
  std::string im;
  ChangedKind changed_kind = ChangedKind::Changed;
  // -1 every criticality, 0 none (NULL or 0), else 1 to 3.
  int criticality = -1;
};

// The condition and its parameters ($1, $2, ... in the order they appear).
// The AND-joined conditions of every filter that applies, in the panel's order.
Where make_where(const Filters& filters);

// The 33 columns in result order: the marking box, the key and the trade name where
// party::kMarkColumn ... say, the others as listed.
const std::vector<party::GridColumn>& grid_columns();

// The grid statement: one SELECT of the 33 columns, the joins, "WHERE " and the condition when
// there is one, ordered by the company name. With `limit` above 0 only that many rows.
std::string grid_statement(const std::string& condition, int limit = 0);
// Runs the grid statement on the global connection.
db::Recordset open_grid(const Where& where, int limit = 0);

// The filter panel's lists on the global connection, every column of the table, ordered by
// the text each list shows and then by key.
db::Recordset open_supplier_types();  // Distributor_Type by dity_desc

// The grid's columns the browser shows in its own way: the criticality by its caption, the
// dates without the placeholder of none.
constexpr int kCriticalityColumn = 27;
constexpr int kBirthDateColumn = 28;
constexpr int kCertificateColumn = 30;

// The caption of a criticality: "1 - " + the caption setting of 1 to 3, else "<INDEFINIDO>".
std::string criticality_caption(int value);
// The caption settings "DIST_CRITICIDADE_1" to "_3" for no branch, defaults "ALTA", "MÉDIA",
// "BAIXA".
std::vector<std::string> criticality_names();

// A text[] literal of the keys, every element quoted, for one bound parameter.
using party::text_array;

}  // namespace registers::supplier_browser
