/*
 * Duplicates a product inside the database with an INSERT ... SELECT from its own row. The
 * constructor reads the table's columns from the catalog, and each insert builds its statement
 * from that list, so a column added to the table is copied without a change here. A separate
 * function copies the rows that hang on the product in two other tables.
 */
#include "products/store/product_copy.h"

#include <map>

#include "platform/vb/strings.h"

namespace products {

ProductCopy::ProductCopy(db::Connection& conn) : conn_(conn) {
  db::Recordset rs = conn_.open(
      "SELECT column_name::text, udt_name::text FROM information_schema.columns"
      " WHERE table_schema = current_schema() AND table_name = 'product'"
      " ORDER BY ordinal_position");
  // Both vectors grow together: types_[i] has to stay the type of columns_[i], because insert
  // casts by index.
  for (; !rs.EOF_(); rs.MoveNext()) {
    columns_.push_back(rs.Fields(0).Value().text_or_empty());
    types_.push_back(rs.Fields(1).Value().text_or_empty());
  }
}

// The key column is copied like the others, so the caller has to replace prod_pkey for the copy to
// get a key of its own.
std::int64_t ProductCopy::insert(const std::string& source,
                                 const std::vector<CopiedColumn>& replaced) {
  std::map<std::string, const CopiedColumn*> by_name;
  // Names are lowered to match the catalog's lower-case ones. If a column is given twice the last
  // one counts, and a name the table lacks is ignored.
  for (const CopiedColumn& c : replaced) by_name[vb::LCase(c.column)] = &c;
  std::vector<db::Value> params{db::Value(source)};
  std::string names, values;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const std::string& column = columns_[i];
    if (!names.empty()) {
      names += ", ";
      values += ", ";
    }
    names += column;
    const auto it = by_name.find(column);
    if (it == by_name.end()) {
      values += column;
    } else if (!it->second->expression.empty()) {
      values += it->second->expression;
    } else {
      // Typed as the column (a name from the catalog), so any value fills its column.
      params.push_back(it->second->value);
      // $1 is the source's key, so the first bound value is $2; columns copied or set by an
      // expression use no number.
      values += "$" + std::to_string(params.size()) + "::" + types_[i];
    }
  }
  return conn_.execute(
      "INSERT INTO Product (" + names + ") SELECT " + values + " FROM Product WHERE prod_pkey = $1",
      params);
}

std::string left_chars(const std::string& text, std::size_t n) {
  return vb::Left(text, static_cast<long>(n));
}

void copy_extension_and_supplier_codes(db::Connection& conn, const std::string& source,
                                       const std::string& target) {
  const std::initializer_list<db::Value> keys = {db::Value(source), db::Value(target)};
  conn.execute(
      "INSERT INTO Product_Extensao (prext_prod_fkey, prext_varchar_01, prext_varchar_02)"
      " SELECT $2, prext_varchar_01, prext_varchar_02 FROM Product_Extensao"
      " WHERE prext_prod_fkey = $1",
      keys);
  conn.execute(
      "INSERT INTO Distributor_Product (disp_prod_fkey, disp_dist_fkey, disp_refe,"
      " disp_prod_desc, disp_moty_fkey, disp_fator_conversao) SELECT $2, disp_dist_fkey,"
      " disp_refe, disp_prod_desc, disp_moty_fkey, disp_fator_conversao FROM Distributor_Product"
      " WHERE disp_prod_fkey = $1 ORDER BY disp_seq",
      keys);
}

}  // namespace products
