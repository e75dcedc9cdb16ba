/*
 * Moves a product's extension fields between a Values struct and the numbered columns of its row.
 * Column names are built from the field's index by three small functions that reading and saving
 * share, so both sides agree on them. The values read when the form opens are meant to come back
 * to save, which compares them with the new ones to decide what an existing row gets.
 */
#include "products/store/product_extension_store.h"

#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace products::extension {

namespace {

// The index counts from 0 and the columns from 1: 0 gives "01", 8 gives "09" and 9 gives "10".
std::string two_digits(int index) { return (index < 9 ? "0" : "") + std::to_string(index + 1); }

// A stored number as the form shows it, to four decimals; NULL reads as 0.
vb::Currency number_of(const db::Value& v) {
  return v.is_null() ? vb::Currency() : v.to_currency();
}

// The time is dropped, so two moments of the same day compare as equal in save; no date gives an
// empty text.
std::string date_text(const std::optional<vb::DateTime>& d) {
  return d ? d->date_part().to_sql_text() : std::string();
}

}  // namespace

std::string text_column(int index) { return "prext_varchar_" + two_digits(index); }
std::string number_column(int index) { return "prext_numeric_" + two_digits(index); }
std::string date_column(int index) { return "prext_datetime_" + two_digits(index); }

std::optional<ProductHeader> product_header(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open("SELECT prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                               {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return ProductHeader{core::trimmed(rs, 0), core::text_of(rs, 1)};
}

namespace {

// Fields are read by name because load and open return the row with different columns ahead of it.
Values values_of(db::Recordset& rs) {
  Values v;
  for (int i = 0; i < kFields; ++i) {
    v.texts[i] = core::trimmed(rs, text_column(i).c_str());
    v.numbers[i] = number_of(rs.Fields(number_column(i).c_str()).Value());
    const db::Value d = rs.Fields(date_column(i).c_str()).Value();
    if (!d.is_null()) v.dates[i] = d.to_date();
  }
  return v;
}

}  // namespace

std::optional<Values> load(db::Connection& conn, const std::string& product) {
  db::Recordset rs =
      conn.open("SELECT * FROM Product_Extensao WHERE prext_prod_fkey = $1", {db::Value(product)});
  if (rs.EOF_()) return std::nullopt;
  return values_of(rs);
}

Opened open(db::Connection& conn, const std::string& product) {
  // The names ride on the one row as "column<US>name<RS>..." (the dictionary is small), and a
  // missing product still gives the row of names.
  db::Recordset rs = conn.open(
      "SELECT p.prod_pkey IS NOT NULL AS has_product, p.prod_bar__code, p.prod_desc,"
      " e.prext_prod_fkey IS NOT NULL AS has_row, e.*, (SELECT "
      "string_agg(lower(d.prexd_campo::text)"
      " || chr(31) || COALESCE(btrim(d.prexd_campo_nome::text), ''), chr(30)) FROM"
      " Product_Extensao_Dicionario d) AS field_names FROM (SELECT 1) one LEFT JOIN Product p ON"
      " p.prod_pkey = $1 LEFT JOIN Product_Extensao e ON e.prext_prod_fkey = p.prod_pkey",
      {db::Value(product)});
  Opened out;
  if (rs.EOF_()) return out;
  if (rs.Fields("has_product").Value().to_bool())
    out.header = ProductHeader{core::trimmed(rs, "prod_bar__code"), core::text_of(rs, "prod_desc")};
  // The flag tells a missing row from one whose fields are all NULL, since the left join gives
  // NULLs in both cases.
  if (rs.Fields("has_row").Value().to_bool()) out.values = values_of(rs);
  for (const std::string& entry : vb::Split(core::text_of(rs, "field_names"), "\x1e")) {
    const std::size_t cut = entry.find('\x1f');
    // A piece without the separator, such as an empty text, adds no name. A field with a blank
    // label is kept with an empty name.
    if (cut != std::string::npos) out.names[entry.substr(0, cut)] = entry.substr(cut + 1);
  }
  return out;
}

void save(db::Connection& conn, const std::string& product, const Values& values,
          const std::optional<Values>& read) {
  std::vector<db::Value> params{db::Value(product)};
  std::string columns, selected, updates;
  // Every field joins the INSERT, but only a changed one joins the UPDATE. The product is $1, so
  // the first text, number and date are $2, $3 and $4, and the last date is $49.
  auto add = [&](const std::string& column, db::Value value, const char* cast, bool changed) {
    params.push_back(std::move(value));
    columns += ", " + column;
    selected += ", $" + std::to_string(params.size()) + cast;
    if (changed)
      updates += std::string(updates.empty() ? "" : ", ") + column + " = EXCLUDED." + column;
  };
  for (int i = 0; i < kFields; ++i) {
    // Both sides are trimmed, so a difference in outer blanks alone is not a change.
    add(text_column(i), db::Value(vb::Trim(values.texts[i])), "::text",
        !read || vb::Trim(read->texts[i]) != vb::Trim(values.texts[i]));
    add(number_column(i), db::Value(values.numbers[i].to_string()), "::numeric",
        !read || read->numbers[i] != values.numbers[i]);
    const std::string date = date_text(values.dates[i]);
    // An empty date is sent as NULL, so clearing a stored date counts as a change and erases it.
    add(date_column(i), date.empty() ? db::Value() : db::Value(date), "::timestamp",
        !read || date_text(read->dates[i]) != date);
  }
  std::string sql = "INSERT INTO Product_Extensao (prext_pkey, prext_prod_fkey" + columns +
                    ") VALUES (NEWID(), $1" + selected + ") ON CONFLICT (prext_prod_fkey) DO ";
  // With no change an existing row is left alone, yet a row deleted since the read is inserted
  // again in full. ON CONFLICT needs a unique index on prext_prod_fkey.
  sql += updates.empty() ? "NOTHING" : "UPDATE SET " + updates;
  conn.execute(sql, params);
}

}  // namespace products::extension
