// The product search's SQL: the direct look-up of a typed product value, the filter condition
// and the result grid's statement of the search dialog, the warehouses a user may pick, the
// balance and lot panes and the lot reservation. Every text that comes from outside (what the
// user typed, a chosen party or warehouse key) is bound as a parameter; the columns, the
// callers' conditions and complements are code written by the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/stock_services.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace forms::search::product {

// The product kinds, in the argument order of SetFilterEnabled and SetFilterDefault.
struct ProductKinds {
  bool Normal = false;
  bool Confeccionado = false;
  bool Serie = false;
  bool VendaDireta = false;
  bool Receituario = false;
  bool Inativo = false;
  bool Montado = false;
};

// A statement and the values bound to its $1, $2 ...
using Statement = core::StockStatement;

// The direct look-up: `field`, prod_prca_fkey, the complement's columns and `return_field` of
// the products whose `field` equals $1 (the value, trimmed), restricted to the accepted kinds
// and to `additional_where`. One row at most, the first by key.
Statement direct_lookup(const std::string& field, const std::string& return_field,
                        const std::string& complement, const ProductKinds& defaults,
                        const std::string& additional_where, const std::string& value);

// The kind condition of the direct look-up, starting " AND ..." ("" for none).
std::string kind_condition(const ProductKinds& defaults);

enum class Natureza { Produto, Servico, Ambos };
enum class Situacao { Ativos, Inativos, Ambos };

// The dialog's filters as the user set them.
struct Filters {
  bool produto_acabado = false;
  bool composto = false;
  bool consumo_proprio = false;
  bool descartavel = false;
  bool importado = false;
  bool materia_prima = false;
  Natureza natureza = Natureza::Ambos;
  Situacao situacao = Situacao::Ativos;
  bool sem_tipo = false;  // "<< SEM TIPO DE PRODUTO DEFINIDO >>"
  std::string tipo_code;  // a product type chosen; "" for "<TODOS>"
  std::string unit_code;  // a unit chosen; "" for "<TODAS>"
  bool ignorar_compostos = false;
  std::string complement;  // the caller's condition, written by the program
};

// The condition the filters make, without a leading WHERE or AND; "" when none applies. The
// type and unit codes enter as quoted literals.
std::string filter_condition(const Filters& filters);

// The search modes' values.
inline constexpr const char* kModeCodigos = "@@codigos";
inline constexpr const char* kModeCriados = "@@criados";
inline constexpr const char* kModeAtualizados = "@@atualizados";

struct GridQuery {
  std::string mode = "prod_desc";  // a column, or one of the @@ modes
  std::string text;                // what the user typed
  long limit = 100;                // rows; -1 for no limit
  std::string warehouse_key;       // "" for the sum over the sale warehouses
  std::string party_key;           // the customer or supplier of a reference mode; "" for any
  std::string condition;           // filter_condition's text
  bool grade_pai = true;           // grade parents may be listed
  bool grade_filho = true;         // grade children may be listed
  std::string user_key;            // the sums count only the warehouses open to this user
};

// The grid's 22 columns (20 and 21 the hidden keys) in a statement ordered as the mode says,
// with every row limit taken after that order.
Statement grid_statement(const GridQuery& query);

// Opens the grid's statement on the session's connection, planned for its own pattern.
db::Recordset open_grid(const Statement& statement);

// The column positions of the grid.
inline constexpr int kColumnKey = 20;
inline constexpr int kColumnComposition = 21;
inline constexpr int kColumnCount = 22;

using Warehouse = core::StockWarehouse;
// The warehouses open to the user (no user list, or one that lists the user) and, when a
// branch is given, serving it (no branch list, or one that lists the branch), by description.
std::vector<Warehouse> user_warehouses(db::Connection& conn, const std::string& user_key,
                                       const std::string& branch = {});

// The balance pane: the product's stock in the warehouses open to the user, largest available
// balance first; $1 the product, $2 the user.
Statement balances_statement(const std::string& product_key, const std::string& user_key);
// The lot pane of one warehouse: reserved lots first (by the holder's login, descending), then
// by lot number.
Statement lots_statement(const std::string& warehouse_key, const std::string& product_key);

// The quotations pane: the product's supplier quotations, suppliers by description and each
// one's newest first; the last column tells the preferential supplier.
Statement quotations_statement(const std::string& product_key);
// The pending purchases pane: purchase order items of the product with a balance still to
// arrive, by expected delivery.
Statement pending_purchases_statement(const std::string& product_key);

// The composition row of a key, and its items (by their key).
Statement composition_statement(const std::string& composition_key);
Statement composition_items_statement(const std::string& composition_key);

// A stored number as an exact amount (four decimals); 0 for Null.
vb::Currency exact(const db::Value& value);
// A figure the composition pane shows, read back as its cost computation reads it: to two
// decimals, the further ones cut off ("1,255" gives 1.25); "N/A" or any other non-number 0.
vb::Currency shown_figure(const std::string& text);
// The base quantity from the shown quantity, width and length: a dimension showing "N/A" is
// left out of the product.
vb::Currency base_quantity(const std::string& quantity, const std::string& width,
                           const std::string& length);

using ReserveOutcome = core::LotReserveOutcome;
using Reservation = core::LotReservation;
// Reserves the lot for the user until voq_lot_reservation_limit of the server's time. The lot's
// row is locked before its holder is read: only a lot that no user with a login holds is
// taken, so of two users reserving together exactly one wins and the other learns the holder.
Reservation reserve_lot(db::Connection& conn, const std::string& product_key,
                        const std::string& lot_number, const std::string& user_key);

// One entry of the unit or product type filter: its code and its description, as stored.
struct CodeEntry {
  std::string code;
  std::string desc;
};
// The units of measure, by description and key.
std::vector<CodeEntry> units();
// The product types, by code.
std::vector<CodeEntry> product_types();

// The product's texts the dialog shows, trimmed ("" for none): its alert message, its memo and
// its technical description.
std::string product_alert_memo(const std::string& product_key);
std::string product_memo(const std::string& product_key);
std::string product_technical_description(const std::string& product_key);

// The product's columns the composition pane shows, trimmed ("" for none).
std::string product_composition_key(const std::string& product_key);
std::string product_bar_code(const std::string& product_key);
std::string product_description(const std::string& product_key);
std::string product_factory_key(const std::string& product_key);
std::string product_unit(const std::string& product_key);
// The product's buying price as stored (Null for none).
db::Value product_buy_price(const std::string& product_key);
// The alias of the factory of that key, trimmed ("" for none).
std::string factory_alias(const std::string& factory_key);

// The panes' rows: composition_statement, composition_items_statement, quotations_statement,
// pending_purchases_statement, balances_statement and lots_statement run on the session's
// connection.
db::Recordset open_composition(const std::string& composition_key);
db::Recordset open_composition_items(const std::string& composition_key);
db::Recordset open_quotations(const std::string& product_key);
db::Recordset open_pending_purchases(const std::string& product_key);
db::Recordset open_balances(const std::string& product_key, const std::string& user_key);
db::Recordset open_lots(const std::string& warehouse_key, const std::string& product_key);

// The code and description of the party of a reference mode, trimmed ("" for none): a
// customer when `customers`, else a supplier.
std::string party_code(bool customers, const std::string& party_key);
std::string party_description(bool customers, const std::string& party_key);

}  // namespace forms::search::product
