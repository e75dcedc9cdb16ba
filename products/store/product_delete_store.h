// The statements of a product's deletion: the lock of its row, the documents and sheets that
// keep it, and its dependants deleted before it. Only the tables and columns installed are read,
// so a database without an area's tables still deletes. Everything joins the caller's
// transaction.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace products {

// One product's deletion, on the tables installed when it was made.
class ProductDeletion {
 public:
  ProductDeletion(db::Connection& conn, std::string product_key);

  // Locks the product's row, so no document can take it while it is checked.
  void lock();
  // What the first row that keeps the product is ("notas fiscais de entrada", "lotes" ...);
  // nothing when none does.
  std::optional<std::string> kept_by();
  // Deletes the product's dependants in order and then the product; `delete_stock` deletes its
  // reservations, stock rows and kardex at their place in that order.
  void delete_rows(const std::function<void()>& delete_stock);

 private:
  db::Connection& conn_;
  std::string key_;
  std::vector<std::string> columns_;  // "table.column" of the tables a deletion reads
};

}  // namespace products
