#include "registers/seller/seller_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

db::Connection& conn() { return Session().Connection(); }

double number(const db::Recordset& rs, const std::string& field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

db::Value amount(double value) { return db::Value(vb::Currency::from_double(value)); }
db::Value flag(bool value) { return db::Value(value ? 1 : 0); }

// The columns a save writes, in the order of its statements.
constexpr const char* kColumns[] = {"sell_alia",
                                    "sell_rate",
                                    "sell_type",
                                    "sell_max__disc_rate",
                                    "sell_comi_rece",
                                    "sell_inativo",
                                    "sell_free_metas",
                                    "sell_free_orc",
                                    "sell_free_pv",
                                    "sell_free_balcao",
                                    "sell_balcao_venda_livre",
                                    "sell_free_clientes_visita",
                                    "sell_free_fat",
                                    "sell_meta_1",
                                    "sell_meta_2",
                                    "sell_meta_3",
                                    "sell_meta_mes_1",
                                    "sell_meta_mes_2",
                                    "sell_meta_mes_3",
                                    "sell_meta_mes_4",
                                    "sell_meta_mes_5",
                                    "sell_meta_mes_6",
                                    "sell_meta_mes_7",
                                    "sell_meta_mes_8",
                                    "sell_meta_mes_9",
                                    "sell_meta_mes_10",
                                    "sell_meta_mes_11",
                                    "sell_meta_mes_12",
                                    "sell_meta_markup",
                                    "sell_grupo",
                                    "sell_pronto_fone",
                                    "sell_filtro_dias_orc",
                                    "sell_filtro_dias_pv",
                                    "sell_restricao_fluxo_tsql"};

std::vector<db::Value> values_of(const SellerRecord& r) {
  std::vector<db::Value> v{db::Value(vb::Trim(r.alia)),
                           amount(r.rate),
                           db::Value(r.type),
                           amount(r.max_disc_rate),
                           flag(r.comi_rece),
                           flag(r.inativo),
                           flag(r.free_metas),
                           flag(r.free_orc),
                           flag(r.free_pv),
                           flag(r.free_balcao),
                           flag(r.balcao_venda_livre),
                           flag(r.free_clientes_visita),
                           flag(r.free_fat),
                           amount(r.meta[0]),
                           amount(r.meta[1]),
                           amount(r.meta[2])};
  for (const vb::Currency& m : r.meta_mes) v.emplace_back(m);
  v.push_back(amount(r.meta_markup));
  v.emplace_back(r.grupo);
  v.emplace_back(r.pronto_fone);
  v.emplace_back(static_cast<long long>(r.filtro_dias_orc));
  v.emplace_back(static_cast<long long>(r.filtro_dias_pv));
  v.emplace_back(r.restricao_fluxo_tsql);
  return v;
}

std::string insert_statement() {
  std::string columns = "sell_pkey, sell_expo_date";
  std::string values = "$1, NULL";
  int n = 1;
  for (const char* c : kColumns) {
    columns += std::string(", ") + c;
    values += ", $" + std::to_string(++n);
  }
  return "INSERT INTO Seller (" + columns + ") VALUES (" + values + ")";
}

std::string update_statement() {
  std::string sets = "sell_expo_date = NULL";
  int n = 1;
  for (const char* c : kColumns) sets += std::string(", ") + c + " = $" + std::to_string(++n);
  return "UPDATE Seller SET " + sets + " WHERE sell_pkey = $1";
}

}  // namespace

std::optional<SellerRecord> SellerStore::load(const std::string& key) {
  db::Recordset rs = conn().open("SELECT * FROM Seller WHERE sell_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  SellerRecord r;
  r.alia = core::trimmed(rs, "sell_alia");
  r.type = core::trimmed(rs, "sell_type");
  r.grupo = core::trimmed(rs, "sell_grupo");
  r.rate = number(rs, "sell_rate");
  r.max_disc_rate = number(rs, "sell_max__disc_rate");
  r.comi_rece = core::text_of(rs, "sell_comi_rece") == "1";
  r.inativo = core::flag(rs, "sell_inativo");
  r.free_metas = core::flag(rs, "sell_free_metas");
  r.free_orc = core::flag(rs, "sell_free_orc");
  r.free_pv = core::flag(rs, "sell_free_pv");
  r.free_fat = core::flag(rs, "sell_free_fat");
  r.free_balcao = core::flag(rs, "sell_free_balcao");
  r.balcao_venda_livre = core::flag(rs, "sell_balcao_venda_livre");
  r.free_clientes_visita = core::flag(rs, "sell_free_clientes_visita");
  for (int i = 0; i < 3; ++i) r.meta[i] = number(rs, "sell_meta_" + std::to_string(i + 1));
  for (int i = 0; i < 12; ++i) {
    const db::Value v = rs.Fields("sell_meta_mes_" + std::to_string(i + 1)).Value();
    r.meta_mes[i] = v.is_null() ? vb::Currency() : v.to_currency();
  }
  r.meta_markup = number(rs, "sell_meta_markup");
  // A NULL restriction reads as 0 days, as the card always read it.
  r.filtro_dias_orc = static_cast<long>(number(rs, "sell_filtro_dias_orc"));
  r.filtro_dias_pv = static_cast<long>(number(rs, "sell_filtro_dias_pv"));
  r.restricao_fluxo_tsql = core::trimmed(rs, "sell_restricao_fluxo_tsql");
  r.pronto_fone = core::trimmed(rs, "sell_pronto_fone");
  return r;
}

bool SellerStore::save(const std::string& key, const std::string& new_key,
                       const SellerRecord& record, const std::vector<std::string>& lines) {
  Marn_Generic::TransactionScope tx("frmSeller.VoqSave()");
  const bool exists =
      !conn().open("SELECT 1 FROM Seller WHERE sell_pkey = $1", {db::Value(key)}).EOF_();
  std::vector<db::Value> values = values_of(record);
  const std::string owner = exists ? key : new_key;
  values.insert(values.begin(), db::Value(owner));
  const bool written = conn().execute(exists ? update_statement() : insert_statement(), values) > 0;
  conn().execute("DELETE FROM Seller_Ramo WHERE sera_sell_fkey = $1", {db::Value(owner)});
  if (!lines.empty()) {
    // One statement for every line, the keys bound as one array.
    std::string keys = "{";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      keys += i ? ",\"" : "\"";
      for (char c : lines[i]) {
        if (c == '"' || c == '\\') keys += '\\';
        keys += c;
      }
      keys += '"';
    }
    conn().execute(
        "INSERT INTO Seller_Ramo (sera_pkey, sera_sell_fkey, sera_ramo_fkey)"
        " SELECT NEWID(), $1, r.k FROM unnest($2::text[]) WITH ORDINALITY AS r(k, n) ORDER BY r.n",
        {db::Value(owner), db::Value(keys + "}")});
  }
  tx.commit();
  return written;
}

bool SellerStore::remove(const std::string& key) {
  Marn_Generic::TransactionScope tx("frmSeller.VoqDelete()");
  conn().execute("DELETE FROM Seller_Ramo WHERE sera_sell_fkey = $1", {db::Value(key)});
  const bool deleted =
      conn().execute("DELETE FROM Seller WHERE sell_pkey = $1", {db::Value(key)}) > 0;
  tx.commit();
  return deleted;
}

std::vector<SellerLine> SellerStore::lines_of(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT ramo_desc, ramo_pkey FROM Seller_Ramo INNER JOIN Ramos ON sera_ramo_fkey = ramo_pkey"
      " WHERE sera_sell_fkey = $1 ORDER BY ramo_desc, ramo_pkey",
      {db::Value(key)});
  std::vector<SellerLine> list;
  for (; !rs.EOF_(); rs.MoveNext()) list.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  return list;
}

std::vector<SellerLine> SellerStore::all_lines() {
  db::Recordset rs =
      conn().open("SELECT ramo_desc, ramo_pkey FROM Ramos ORDER BY ramo_desc, ramo_pkey");
  std::vector<SellerLine> list;
  for (; !rs.EOF_(); rs.MoveNext()) list.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  return list;
}

std::string SellerStore::line_desc(const std::string& line_key) {
  db::Recordset rs =
      conn().open("SELECT ramo_desc FROM Ramos WHERE ramo_pkey = $1", {db::Value(line_key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::vector<std::string> SellerStore::groups() {
  db::Recordset rs = conn().open(
      "SELECT DISTINCT trim(sell_grupo) FROM Seller WHERE NOT sell_grupo IS NULL AND "
      "trim(sell_grupo) <> '' ORDER BY 1");
  std::vector<std::string> list;
  for (; !rs.EOF_(); rs.MoveNext()) list.push_back(core::text_of(rs, 0));
  return list;
}

std::optional<std::pair<std::string, std::string>> SellerStore::employee(const std::string& key) {
  db::Recordset rs = conn().open("SELECT empl_code, empl_desc FROM Employee WHERE empl_pkey = $1",
                                 {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return std::pair{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

}  // namespace registers
