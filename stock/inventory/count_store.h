// The statements of the count entry: the product look-ups of the count screen, the count
// already registered for a product, and the registration of one counted line into the table
// of its count (1, 2 or 3) with its log row. Only those three counts exist: any other number
// is refused before a statement is built.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace stock::inventory {

// The table of count `count`: "Inventory_Count_1" .. "_3"; std::invalid_argument otherwise.
std::string count_table(int count);

struct CountProduct {
  std::string key, code, description;
  double replacement_cost = 0;
};
// The product of that code, or of that short code (read by bar-code readers) when asked.
std::optional<CountProduct> product_by_code(db::Connection& conn, const std::string& code,
                                            bool short_code);
std::optional<CountProduct> product_by_key(db::Connection& conn, const std::string& key);

struct RegisteredCount {
  std::string login;
  double quantity = 0;
  double cost = 0;
};
std::optional<RegisteredCount> registered_count(db::Connection& conn, const std::string& process,
                                                int count, const std::string& product);

struct CountLine {
  std::string product;
  double quantity = 0;
  std::string quantity_text;  // as listed, for the memo
  double cost = 0;
  std::string type;     // "S" entered or summed, "B" replaced
  bool summed = false;  // `quantity` is added to the count registered, as it stands then
};

// Registers the line in one transaction: the product's one row of the count gets the new
// quantity (or, summed, the registered one plus it), cost, date and user, its memo extended by
// "(login = quantity)". Two workstations registering the same product meet on the one-row
// index: the later one replaces the earlier, or adds to it when summing. The log row is written
// when asked. False when the process is no longer open for counting (nothing written).
bool register_count(db::Connection& conn, const std::string& process, int count,
                    const CountLine& line, vb::DateTime count_date, const std::string& login,
                    bool log);

// Which uncounted products the zeroing takes: all, or those of the chosen product kinds (the
// products without a kind when asked) and of the chosen manufacturers.
struct ZeroFilter {
  bool filtered = false;
  std::vector<std::string> kinds;
  bool without_kind = false;
  std::vector<std::string> manufacturers;
};
// The products with a manufacturer, outside the tinting system and the direct-sale family,
// that have no line in the count, in the order of their code.
std::vector<CountProduct> uncounted_products(db::Connection& conn, const std::string& process,
                                             int count, const ZeroFilter& filter);

// The counted lines of a count beside what the posting recorded, in the order of the
// description: "Código", "Descrição", "Físico Contado", "Custo", "Total", "Data Lancamento",
// "Data Contagem", "Data Kardex", "Saldo Kardex", "Dif Qtde", "Dif Custo", "Tipo Kardex",
// "Observações", "Pkey", "prod_pkey".
db::Recordset count_detail(db::Connection& conn, const std::string& process, int count,
                           bool only_active, bool hide_direct_sale);

// Removes one counted line of an open or finished process with its log row ("E"), in one
// transaction. False when the process was posted or the line is gone (nothing written).
bool remove_counted(db::Connection& conn, const std::string& process, int count,
                    const std::string& line, const std::string& product);

// The login of the user (cuse_alia), "" when unknown.
std::string user_login(db::Connection& conn, const std::string& user);

}  // namespace stock::inventory
