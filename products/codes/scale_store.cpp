/*
 * Stores each product's scale parameters and the tare, nutrition and extra-information records
 * they point to. Single records go through save_record, which takes a new key or updates a given
 * one; parameters go through one upsert text shared by the single save and the batch import. Both
 * imports first claim the product's row with an insert that yields to an existing one, then write
 * the nutrition and extra records, and fill the claimed row with their keys. Column lists and
 * value lists are matched by position throughout, so a new column must be added to both in the
 * same place.
 */
#include "products/codes/scale_store.h"

#include <map>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace products::codes {
namespace {

db::Connection& conn() { return Session().Connection(); }

// An absent link is written as SQL NULL, so saving parameters without a tare, for example, clears
// the link stored before.
db::Value key_or_null(const std::optional<int>& key) {
  return key ? db::Value(*key) : db::Value::null();
}

// The reverse of key_or_null: NULL comes back as an absent link and not as key 0.
std::optional<int> key_of(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return static_cast<int>(v.to_long());
}

// NULL reads as 0. The whole-number nutrition fields pass through here too and are cast to int
// afterwards, which drops any fraction.
double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

// Inserts under a new key taken in the same transaction, or updates the key's row.
int save_record(const char* table, const char* key_column, std::optional<int> id,
                const std::string& columns, const std::string& placeholders,
                const std::string& sets, std::vector<db::Value> values) {
  // The scope covers both the numbering and the insert, so a new key is committed with its row.
  Marn_Generic::TransactionScope tx(std::string(table) + ".Save()");
  const int key =
      id ? *id
         : static_cast<int>(core::next_number(conn(), {.table = table, .column = key_column}));
  // The key goes in front and becomes $1 in both statements, which is why callers number their own
  // placeholders from $2.
  values.insert(values.begin(), db::Value(key));
  if (id) {
    // Table and column names cannot be bound as parameters, so they are joined into the text and
    // must come from constants; the values are bound. An update returns the id it was given,
    // whether or not a row matched.
    conn().execute(
        std::string("UPDATE ") + table + " SET " + sets + " WHERE " + key_column + " = $1", values);
  } else {
    conn().execute(std::string("INSERT INTO ") + table + " (" + key_column + ", " + columns +
                       ") VALUES ($1, " + placeholders + ")",
                   values);
  }
  tx.commit();
  return key;
}

}  // namespace

// Returns nullopt when the product has no row, which differs from a row whose links are empty. The
// fields below are read by their position in this SELECT.
std::optional<ScaleParameters> scale_parameters(const std::string& product) {
  db::Recordset rs = conn().open(
      "SELECT prdto_departamento, prdto_tipo_venda, COALESCE(prdto_dias_validade, 0),"
      " COALESCE(prdto_imprimir_data_embalagem, false), COALESCE(prdto_imprimir_data_validade,"
      " false), prdto_descritivo_1, prdto_descritivo_2, prdto_descritivo_3, prdto_descritivo_4,"
      " prdto_bttar_id, prdto_btinu_id, prdto_btce1_id FROM Produto_Balanca_Toledo"
      " WHERE prdto_prod_fkey = $1",
      {db::Value(product)});
  if (rs.EOF_()) return std::nullopt;
  ScaleParameters p;
  p.department = core::text_of(rs, 0);
  // Read without trimming, because the sale type is a digit followed by a blank and the blank
  // belongs to the value.
  p.sale_type = core::text_of(rs, 1);
  p.shelf_days = static_cast<int>(rs.Fields(2).Value().to_long());
  p.print_packing = rs.Fields(3).Value().to_bool();
  p.print_validity = rs.Fields(4).Value().to_bool();
  // The four lines are fields 5 to 8, so the link keys start at 9.
  for (int i = 0; i < 4; ++i) p.lines[static_cast<std::size_t>(i)] = core::trimmed(rs, 5 + i);
  p.tare = key_of(rs, 9);
  p.nutrition = key_of(rs, 10);
  p.extra = key_of(rs, 11);
  return p;
}

namespace {

// Must equal both the number of columns listed in parameters_sql and the number of values
// add_parameter_values appends, now 13.
constexpr std::size_t kParameterColumns = 13;

// The parameters of `rows` products written, each replacing what its product had.
std::string parameters_sql(std::size_t rows) {
  // Two rows take 26 bound values, 13 for each product in column order. A product may appear once
  // per statement, since PostgreSQL refuses to let ON CONFLICT DO UPDATE change the same row
  // twice.
  return "INSERT INTO Produto_Balanca_Toledo (prdto_prod_fkey, prdto_departamento,"
         " prdto_tipo_venda, prdto_dias_validade, prdto_imprimir_data_embalagem,"
         " prdto_imprimir_data_validade, prdto_descritivo_1, prdto_descritivo_2,"
         " prdto_descritivo_3, prdto_descritivo_4, prdto_bttar_id, prdto_btinu_id, prdto_btce1_id)"
         " VALUES " +
         core::value_rows(rows, kParameterColumns) +
         " ON CONFLICT (prdto_prod_fkey) DO UPDATE SET"
         " prdto_departamento = EXCLUDED.prdto_departamento,"
         " prdto_tipo_venda = EXCLUDED.prdto_tipo_venda,"
         " prdto_dias_validade = EXCLUDED.prdto_dias_validade,"
         " prdto_imprimir_data_embalagem = EXCLUDED.prdto_imprimir_data_embalagem,"
         " prdto_imprimir_data_validade = EXCLUDED.prdto_imprimir_data_validade,"
         " prdto_descritivo_1 = EXCLUDED.prdto_descritivo_1,"
         " prdto_descritivo_2 = EXCLUDED.prdto_descritivo_2,"
         " prdto_descritivo_3 = EXCLUDED.prdto_descritivo_3,"
         " prdto_descritivo_4 = EXCLUDED.prdto_descritivo_4,"
         " prdto_bttar_id = EXCLUDED.prdto_bttar_id, prdto_btinu_id = EXCLUDED.prdto_btinu_id,"
         " prdto_btce1_id = EXCLUDED.prdto_btce1_id";
}

// Appends one row's values in the column order of parameters_sql. It adds to what is already
// there, so repeated calls build the flat list for a statement of several rows.
void add_parameter_values(std::vector<db::Value>& out, const std::string& product,
                          const ScaleParameters& p) {
  out.insert(out.end(),
             {db::Value(product), db::Value(p.department), db::Value(p.sale_type),
              db::Value(p.shelf_days), db::Value(p.print_packing), db::Value(p.print_validity),
              db::Value(vb::Trim(p.lines[0])), db::Value(vb::Trim(p.lines[1])),
              db::Value(vb::Trim(p.lines[2])), db::Value(vb::Trim(p.lines[3])), key_or_null(p.tare),
              key_or_null(p.nutrition), key_or_null(p.extra)});
}

}  // namespace

// Replaces the whole row of the product or creates it, so fields left at their defaults overwrite
// what was stored.
void save_scale_parameters(const std::string& product, const ScaleParameters& p) {
  std::vector<db::Value> values;
  add_parameter_values(values, product, p);
  conn().execute(parameters_sql(1), values);
}

bool add_first_scale_parameters(const std::string& product, ScaleParameters p,
                                const Nutrition& nutrition, const std::optional<ExtraInfo>& extra) {
  Marn_Generic::TransactionScope tx("Produto_Balanca_Toledo.Import()");
  // The parameters' row is claimed first, through its key: a product that has parameters (or
  // that another workstation is importing) keeps them, and nothing else is written for it.
  if (conn()
          .open("INSERT INTO Produto_Balanca_Toledo (prdto_prod_fkey) VALUES ($1)"
                " ON CONFLICT (prdto_prod_fkey) DO NOTHING RETURNING 1",
                {db::Value(product)})
          .EOF_()) {
    tx.commit();  // nothing was written; a caller's transaction goes on
    return false;
  }
  // The links the caller set in p for nutrition and extra information are replaced by the new
  // records' keys; the tare link is kept as given.
  p.nutrition = save_nutrition(std::nullopt, nutrition);
  p.extra = extra ? std::optional<int>(save_extra_info(std::nullopt, *extra)) : std::nullopt;
  // The upsert meets the row claimed above and fills it in.
  save_scale_parameters(product, p);
  tx.commit();
  return true;
}

// Removes only the product's own row; the statement does not touch the tare, nutrition and extra
// records, which other products may share.
void delete_scale_parameters(const std::string& product) {
  conn().execute("DELETE FROM Produto_Balanca_Toledo WHERE prdto_prod_fkey = $1",
                 {db::Value(product)});
}

std::vector<int> register_keys(ScaleRegister r) {
  // Extra is the last branch, so a register added to the enum would read the extra-information
  // keys until it gets its own case.
  const char* sql = r == ScaleRegister::Tare ? "SELECT bttar_id FROM Balanca_Toledo_Tara ORDER BY 1"
                    : r == ScaleRegister::Nutrition
                        ? "SELECT btinu_id FROM Balanca_Toledo_Info_Nutricional ORDER BY 1"
                        : "SELECT btce1_id FROM Balanca_Toledo_Campo_Info_Extra ORDER BY 1";
  std::vector<int> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back(static_cast<int>(rs.Fields(0).Value().to_long()));
  return out;
}

std::optional<Tare> tare(int id) {
  db::Recordset rs = conn().open(
      "SELECT bttar_valor_tara, bttar_tipo_tara, bttar_descricao FROM Balanca_Toledo_Tara"
      " WHERE bttar_id = $1",
      {db::Value(id)});
  if (rs.EOF_()) return std::nullopt;
  return Tare{number(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

std::optional<Nutrition> nutrition(int id) {
  db::Recordset rs = conn().open(
      "SELECT btinu_quantidade_porcao, btinu_unidade_porcao, btinu_parte_inteira_medida_caseira,"
      " btinu_parte_decimal_medida_caseira, btinu_medida_caseira, btinu_valor_energetico,"
      " btinu_carboidratos, btinu_proteinas, btinu_gorduras_totais, btinu_gorduras_saturadas,"
      " btinu_gorduras_trans, btinu_fibra_alimentar, btinu_sodio"
      " FROM Balanca_Toledo_Info_Nutricional WHERE btinu_id = $1",
      {db::Value(id)});
  if (rs.EOF_()) return std::nullopt;
  Nutrition n;
  // The pointers follow the first five columns of the SELECT, and the eight nutrients follow as
  // fields 5 to 12, in the order of the array.
  int* whole[] = {&n.portion, &n.portion_unit, &n.measure_whole, &n.measure_fraction, &n.measure};
  for (int i = 0; i < 5; ++i) *whole[i] = static_cast<int>(number(rs, i));
  for (int i = 0; i < 8; ++i) n.nutrients[static_cast<std::size_t>(i)] = number(rs, 5 + i);
  return n;
}

std::optional<ExtraInfo> extra_info(int id) {
  db::Recordset rs = conn().open(
      "SELECT btce1_observacoes, btce1_info_extra FROM Balanca_Toledo_Campo_Info_Extra"
      " WHERE btce1_id = $1",
      {db::Value(id)});
  if (rs.EOF_()) return std::nullopt;
  return ExtraInfo{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

int save_tare(std::optional<int> id, const Tare& t) {
  return save_record("Balanca_Toledo_Tara", "bttar_id", id,
                     "bttar_valor_tara, bttar_tipo_tara, bttar_descricao", "$2, $3, $4",
                     "bttar_valor_tara = $2, bttar_tipo_tara = $3, bttar_descricao = $4",
                     {db::Value(t.weight), db::Value(t.type), db::Value(vb::Trim(t.desc))});
}

namespace {

// The order must match nutrition_values, because save_nutrition and the batch import pair names
// and values by position.
constexpr const char* kNutritionColumns[] = {"btinu_quantidade_porcao",
                                             "btinu_unidade_porcao",
                                             "btinu_parte_inteira_medida_caseira",
                                             "btinu_parte_decimal_medida_caseira",
                                             "btinu_medida_caseira",
                                             "btinu_valor_energetico",
                                             "btinu_carboidratos",
                                             "btinu_proteinas",
                                             "btinu_gorduras_totais",
                                             "btinu_gorduras_saturadas",
                                             "btinu_gorduras_trans",
                                             "btinu_fibra_alimentar",
                                             "btinu_sodio"};

// Five portion and measure fields, then the eight nutrients: 13 values, one for each entry of
// kNutritionColumns.
std::vector<db::Value> nutrition_values(const Nutrition& n) {
  std::vector<db::Value> values{db::Value(n.portion), db::Value(n.portion_unit),
                                db::Value(n.measure_whole), db::Value(n.measure_fraction),
                                db::Value(n.measure)};
  for (double v : n.nutrients) values.emplace_back(v);
  return values;
}

// Shared by the single save and the batch import, so both store the texts trimmed alike.
std::vector<db::Value> extra_values(const ExtraInfo& e) {
  return {db::Value(vb::Trim(e.notes)), db::Value(vb::Trim(e.text))};
}

}  // namespace

int save_nutrition(std::optional<int> id, const Nutrition& n) {
  std::string columns, placeholders, sets;
  // Builds the three lists in step. The first column gets $2 and the last $14, as $1 is the key;
  // the update part begins "btinu_quantidade_porcao = $2".
  for (int i = 0; i < 13; ++i) {
    const std::string p = "$" + std::to_string(i + 2);
    columns += std::string(i ? ", " : "") + kNutritionColumns[i];
    placeholders += std::string(i ? ", " : "") + p;
    sets += std::string(i ? ", " : "") + kNutritionColumns[i] + " = " + p;
  }
  const std::vector<db::Value> values = nutrition_values(n);
  return save_record("Balanca_Toledo_Info_Nutricional", "btinu_id", id, columns, placeholders, sets,
                     values);
}

int save_extra_info(std::optional<int> id, const ExtraInfo& e) {
  return save_record("Balanca_Toledo_Campo_Info_Extra", "btce1_id", id,
                     "btce1_observacoes, btce1_info_extra", "$2, $3",
                     "btce1_observacoes = $2, btce1_info_extra = $3", extra_values(e));
}

// The result has one flag per batch entry, at the same index. Flags are set by the claim below,
// and the later steps skip entries whose flag stayed false.
std::vector<bool> add_first_scale_parameters(const std::vector<FirstScaleParameters>& batch) {
  std::vector<bool> written(batch.size(), false);
  if (batch.empty()) return written;
  Marn_Generic::TransactionScope tx("Produto_Balanca_Toledo.Import()");
  // Each product once, at its first entry; its row claimed through its key as one by one.
  std::vector<std::string> keys;
  std::map<std::string, std::size_t> first;
  // Keys are compared in upper case to match the citext comparison in the database. With "ab1" at
  // index 0 and "AB1" at index 3, only index 0 is kept, so entry 3 stays false.
  for (std::size_t i = 0; i < batch.size(); ++i)
    if (first.emplace(vb::UCase(batch[i].product), i).second) keys.push_back(batch[i].product);
  // RETURNING yields just the rows really inserted, so products that already had parameters keep
  // their false flag. The returned key is upper-cased again to find its entry in the map.
  for (db::Recordset rs =
           conn().open("INSERT INTO Produto_Balanca_Toledo (prdto_prod_fkey) SELECT u.k FROM"
                       " unnest($1::citext[]) WITH ORDINALITY u(k, i) ORDER BY u.i"
                       " ON CONFLICT (prdto_prod_fkey) DO NOTHING RETURNING prdto_prod_fkey",
                       {db::Value(core::text_array(keys))});
       !rs.EOF_(); rs.MoveNext())
    written[first.at(vb::UCase(rs.Fields(0).Value().text_or_empty()))] = true;
  // The records' keys follow one another under the numbering locks held to the end, in the
  // batch's order, as one by one.
  std::size_t nutritions = 0, extras = 0;
  // Each written product needs one nutrition record, but an extra record only when it has one.
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (!written[i]) continue;
    ++nutritions;
    if (batch[i].extra) ++extras;
  }
  if (nutritions == 0) {
    tx.commit();
    return written;
  }
  // One number is taken per register and counted up locally: with 41 as the next key, three
  // written products get 41, 42 and 43.
  std::int64_t nutrition_key =
      core::next_number(conn(), {.table = "Balanca_Toledo_Info_Nutricional", .column = "btinu_id"});
  // With no extras the register is not asked for a number, and the 0 is never used as a key.
  std::int64_t extra_key =
      extras == 0 ? 0
                  : core::next_number(
                        conn(), {.table = "Balanca_Toledo_Campo_Info_Extra", .column = "btce1_id"});
  // Statements of up to 200 rows, so the server keeps a few texts and libpq can describe them.
  constexpr std::size_t kRows = 200;
  // Each vector holds the bound values of its rows end to end, so the row count is kept apart; a
  // nutrition row alone adds 14 values.
  std::vector<db::Value> nutrition_rows, extra_rows, parameter_rows;
  std::size_t nutrition_count = 0, extra_count = 0, parameter_count = 0;
  std::string columns;
  for (const char* c : kNutritionColumns) columns += std::string(", ") + c;
  // Runs after each product, and a count grows by at most one in between, so testing for equality
  // with kRows is enough. With 450 written products, the parameters go out in statements of 200,
  // 200 and 50 rows.
  const auto flush = [&](bool all) {
    if (nutrition_count > 0 && (all || nutrition_count == kRows)) {
      // The 14 is the key plus the 13 nutrition columns; the 3 further down is the key plus notes
      // and text.
      conn().execute("INSERT INTO Balanca_Toledo_Info_Nutricional (btinu_id" + columns +
                         ") VALUES " + core::value_rows(nutrition_count, 14),
                     nutrition_rows);
      nutrition_rows.clear();
      nutrition_count = 0;
    }
    if (extra_count > 0 && (all || extra_count == kRows)) {
      conn().execute(
          "INSERT INTO Balanca_Toledo_Campo_Info_Extra (btce1_id, btce1_observacoes,"
          " btce1_info_extra) VALUES " +
              core::value_rows(extra_count, 3),
          extra_rows);
      extra_rows.clear();
      extra_count = 0;
    }
    if (parameter_count > 0 && (all || parameter_count == kRows)) {
      conn().execute(parameters_sql(parameter_count), parameter_rows);
      parameter_rows.clear();
      parameter_count = 0;
    }
  };
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (!written[i]) continue;
    const FirstScaleParameters& b = batch[i];
    // A copy, because the batch is const and the links have to be replaced by the new keys.
    ScaleParameters p = b.parameters;
    p.nutrition = static_cast<int>(nutrition_key++);
    nutrition_rows.emplace_back(*p.nutrition);
    for (db::Value& v : nutrition_values(b.nutrition)) nutrition_rows.push_back(std::move(v));
    ++nutrition_count;
    // Drops a link the caller may have set, so a product without extra information ends with NULL,
    // as in the single import.
    p.extra = std::nullopt;
    if (b.extra) {
      p.extra = static_cast<int>(extra_key++);
      extra_rows.emplace_back(*p.extra);
      for (db::Value& v : extra_values(*b.extra)) extra_rows.push_back(std::move(v));
      ++extra_count;
    }
    // Uses the entry's own product key, so the upsert lands on the row claimed for it.
    add_parameter_values(parameter_rows, b.product, p);
    ++parameter_count;
    flush(false);
  }
  // Writes the remaining rows below kRows. Without it a batch of 50 products would commit bare
  // claimed rows with no parameters.
  flush(true);
  tx.commit();
  return written;
}

}  // namespace products::codes
