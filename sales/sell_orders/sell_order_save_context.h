// What one save of a sales order works with from start to end: the connection, the order's
// key, what was read once for the whole save (movement type, customer, products, settings),
// the shortage buffer and the lists the line phases fill. Internal to the order's save.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_lines.h"
#include "sales/sell_orders/sell_order_services.h"

namespace db {
class Connection;
}

namespace sales {

// Columns and values of one INSERT or UPDATE, sent as parameters.
class ColumnValues {
 public:
  void add(std::string_view column, db::Value value);
  // A text column written NULL when the text (trimmed when asked) is empty.
  void add_text_or_null(std::string_view column, const std::string& text, bool trim = false);
  // A date column written NULL for the "no date" date.
  void add_date_or_null(std::string_view column, const vb::DateTime& date);
  // A value passed through an expression of the program's own, "{}" standing for it.
  void add_wrapped(std::string_view column, db::Value value, std::string_view expression);
  // A column whose value is an expression of the program's own ("GETDATE()", "NULL").
  void add_expression(std::string_view column, std::string_view expression);

  std::string insert_sql(std::string_view table) const;
  // One INSERT of several rows of the same columns, the parameters of all rows in turn.
  static std::string insert_rows_sql(std::string_view table, const std::vector<ColumnValues>& rows,
                                     std::vector<db::Value>& params);
  // UPDATE ... WHERE key_column = $n: the key is the parameter added last (add_param).
  std::string update_sql(std::string_view table, std::string_view key_column) const;
  const std::vector<db::Value>& params() const { return params_; }
  void add_param(db::Value value) { params_.push_back(std::move(value)); }

 private:
  std::vector<std::string> columns_;
  std::vector<std::string> values_;  // "$n" or an expression
  std::vector<db::Value> params_;
};

// What the product register says of a line's product.
struct ProductFacts {
  bool found = false;
  std::string type;           // prod_type, trimmed ("4" inactive)
  bool stock_product = true;  // prod_sc_produto = 0
  bool direct_sale = false;   // third-level family "01999999"
  bool service = false;
  db::Value buy_price, net_weight;
  std::string description;
  std::string production_memo;
};

struct SaveContext {
  SaveContext(Cls_Sell_Order& o, db::Connection& c) : order(o), conn(c) {}
  Cls_Sell_Order& order;
  db::Connection& conn;
  bool is_new = false;
  std::string key;  // the saved key
  std::string site;
  std::string number;  // the order's number; read when first needed for a stored order
  std::string default_warehouse;

  bool moves_stock = false;  // moty_movi_esto of the order's movement type
  ShortageRules rules;
  db::Value customer_final_consumer, customer_state;
  std::map<std::string, ProductFacts> products;  // by lower-cased key

  std::vector<ShortageItem> shortage;  // the answered buffer
  // Free stock by (product, warehouse) in lower case, read once inside the transaction for
  // the new lines and lowered by every reservation made since.
  std::map<std::pair<std::string, std::string>, double> free_stock;
  bool free_stock_read = false;
  bool numbered = false;
  std::vector<std::string> pending_production_details;  // lines whose order asks for details
  std::vector<std::string> dropped_lines;               // keys removed by this save
  bool batches_written = false;
  std::string reminder;
  // The new lines' reservations, made by reserve_new_lines once the rest is written.
  std::vector<LineReservation> new_reservations;
  std::vector<std::string> line_keys;      // every line's key, in the order's items' order
  bool remind_without_production = false;  // the installation asks for the reminder

  const ProductFacts& product(const std::string& key) const;
  // True when a new line of this product reserves stock: the type moves stock and the
  // product is neither a service nor sold directly.
  bool reserves(const Cls_Sell_Order_Item& item) const;
  ShortageItem* shortage_of(const std::string& product_key);
  // The order's number; a new order takes it here, under its branch's lock, when first asked.
  const std::string& order_number();
};

// A number column's value; NULL is 0. Never through text, so the regional mark cannot
// change it.
double number_of(const db::Value& v);
// The text cut (not rounded) to `decimals` decimals and read back as a number.
double cut_decimals(double value, int decimals);
// Joins keys for "= ANY(string_to_array($n, chr(31)))".
std::string key_list(const std::vector<std::string>& keys);

// The phases of a save, in the order Save runs them.
void read_save_facts(SaveContext& ctx);
// The refusal message of the first line whose product is inactive; empty when none.
std::string inactive_product_refusal(SaveContext& ctx);
// The stock test of the new lines and the shortage question: false when the user gave none.
bool answer_shortages(SaveContext& ctx);
// The message of a stored order's save refused because another save came in between.
inline constexpr const char* kOrderChangedElsewhere =
    "O pedido foi alterado e salvo em outra estação de trabalho depois de aberto aqui. Nada foi "
    "gravado; abra o pedido novamente para ver as alterações.";
// Locks the stored order's row for the save; false when it is gone or was saved since its
// save count was `stamp`.
bool lock_unchanged_order(SaveContext& ctx, std::int64_t stamp);
// Writes the header; returns the order's save count after this save.
std::int64_t write_header(SaveContext& ctx, const std::string& owner);
// A new order's number, taken at the end of the save so that the branch's lock is held only
// for the last statements of the transaction (or earlier, when a line's work needs it).
void number_new_order(SaveContext& ctx);
void write_export_row(SaveContext& ctx);
// Empty when every dropped line was removed; else the refusal message (nothing may stay).
std::string remove_dropped_lines(SaveContext& ctx);
// Writes the lines; the new lines' reservations are only gathered, for reserve_new_lines.
std::string write_lines(SaveContext& ctx);
void after_lines(SaveContext& ctx);
// The new lines' stock reservations, made last (after the order's number) so that the
// products' posting locks are held only from there to the commit; then the notice of the
// lines left without a production order. Empty when every line was reserved; else the
// refusal message (nothing may stay).
std::string reserve_new_lines(SaveContext& ctx);
void write_installments(SaveContext& ctx);
// After the commit of a new order: the notice the installation set up for it.
void notify_new_order(SaveContext& ctx);
// The installments and card instalments of the object (the old plan already removed).
void write_installment_rows(SaveContext& ctx);

}  // namespace sales
