/*
 * Keeps an inventory that is counted by serial number: product lines in Inventory_Count_1 and,
 * under them, the counted numbers in Inventory_Count_1_Lotes. A process starts without a reading
 * type; choose_type stores one together with the restriction, and later queries put that
 * restriction into their SQL through load_restriction. Numbers come in one at a time through
 * register_number or in bulk through auto_count, and leave through remove_number. These writers
 * first lock the Inventory row while it is still unposted, and afterwards recompute the line
 * quantity from its numbers. Stock is judged at the end of the day before the start date, which
 * base_date gives to auto_count, check_number and differences.
 */
#include "stock/inventory/serial_count_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/literal.h"
#include "platform/vb/format.h"
#include "stock/posting/Cls_Stock.h"

namespace stock::inventory::serial {
namespace {

// Written as the user of the lines auto_count inserts, whereas register_number writes the
// session's user.
constexpr const char* kAutoUser = "0000000000";

// The families of the restriction's level joined from Product (alias p) as f3 and f2; left
// joins, so that an unrestricted count also takes products without a family.
constexpr const char* kFamilies =
    " LEFT JOIN FamilyL3 f3 ON f3.fal3_pkey = p.prod_fal3_fkey"
    " LEFT JOIN FamilyL2 f2 ON f2.fal2_pkey = f3.fal3_fal2_fkey";

// Locks the inventory row for one change of its count; false when it was posted meanwhile.
bool lock_open(db::Connection& conn, const std::string& key) {
  // FOR UPDATE makes a second workstation wait here until the first one's transaction ends, so the
  // count cannot be posted or changed between this test and the caller's writes. The lock lasts
  // only as long as the transaction, hence callers open their TransactionScope first.
  db::Recordset rs = conn.open(
      "SELECT 1 FROM Inventory WHERE inve_pkey = $1 AND inve_update_date IS NULL FOR UPDATE",
      {db::Value(key)});
  return !rs.EOF_();
}

// Packs several keys into one text column, separated by a bar: "01" and "02" become "01|02", and
// no keys give an empty text.
std::string joined(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& k : keys) text += (text.empty() ? "" : "|") + k;
  return text;
}

// Sets the quantity to the sum of the line's numbers instead of adding or subtracting, so it
// agrees with the rows whatever was inserted or deleted before. A line left without numbers gets 0
// through COALESCE, as sum() over no rows is NULL. `where` must name the line by the alias c, and
// its placeholders start at $1.
void rewrite_quantities(db::Connection& conn, const std::string& where,
                        const std::vector<db::Value>& params) {
  conn.execute(
      "UPDATE Inventory_Count_1 c SET ivt1_coun_qty = COALESCE((SELECT sum(l.ivt1l_lote_saldo)"
      " FROM Inventory_Count_1_Lotes l WHERE l.ivt1l_ivt1_pkey = c.ivt1_pkey), 0) WHERE " +
          where,
      params);
}

// The stored family level and keys: the first level that holds keys.
std::pair<int, std::vector<std::string>> stored_families(const Restriction& r) {
  // choose_type fills the column of one level and blanks the other two, so normally one list at
  // most has keys. Level 0 stands for no family restriction, and callers must test for it before
  // they build a condition.
  if (!r.families_1.empty()) return {1, r.families_1};
  if (!r.families_2.empty()) return {2, r.families_2};
  if (!r.families_3.empty()) return {3, r.families_3};
  return {0, {}};
}

// Writes the keys as SQL literals because the result becomes part of a condition kept or passed on
// as plain text, without parameters. The list must not be empty: "()" is not valid after IN, and
// callers come here only with a level above 0.
std::string in_list(const std::vector<std::string>& keys) {
  std::string list;
  for (const std::string& k : keys)
    list += (list.empty() ? "" : ",") + db::sql_literal(db::Value(k));
  return "(" + list + ")";
}

}  // namespace

// Reads the header by column position, so the SELECT list and the indexes below must change
// together. No row gives nullopt; a process counts as posted once inve_update_date is filled.
std::optional<SerialProcess> load(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT i.inve_pkey, COALESCE(i.inve_almx_fkey, ''), COALESCE(a.almx_desc, ''),"
      " COALESCE(i.inve_sugerir_custo, ''), COALESCE(i.inve_inventario_lote_tipo, 0),"
      " i.inve_star_date, i.inve_update_date IS NOT NULL FROM Inventory i LEFT JOIN"
      " Almoxarifados a ON a.almx_pkey = i.inve_almx_fkey WHERE i.inve_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  SerialProcess p;
  p.key = core::trimmed(rs, 0);
  p.warehouse = core::trimmed(rs, 1);
  p.warehouse_description = core::trimmed(rs, 2);
  p.cost_suggestion = core::trimmed(rs, 3);
  // 0 means that no type was chosen yet, also for a NULL column; choose_type relies on the same
  // reading.
  p.reading_type = static_cast<int>(rs.Fields(4).Value().to_double());
  if (!rs.Fields(5).Value().is_null()) p.start = rs.Fields(5).Value().to_date();
  p.posted = rs.Fields(6).Value().to_bool();
  return p;
}

// Gives 23:59:59 of the day before the start, whatever the start's own time: a count started on 10
// March at 14:30 has 9 March 23:59:59 as its base. Movements made on the starting day therefore
// fall after the base date.
vb::DateTime base_date(vb::DateTime start) {
  constexpr std::int64_t kLastSecond = (23LL * 3600 + 59 * 60 + 59) * 1000000;
  return vb::DateTime::from_day_number(start.day_number() - 1, kLastSecond);
}

// The type and restriction can be set once: the UPDATE matches only while the stored type is 0 or
// NULL, so a second choice changes no row and returns false. With level 2 and families 10 and 11,
// inve_restricao_familia_2 becomes "10|11" and the other two are emptied; a level outside 1 to 3
// stores no families.
bool choose_type(db::Connection& conn, const std::string& key, int type,
                 const RestrictionChoice& choice) {
  Marn_Generic::TransactionScope tx(conn, "frmInventario_Contagem_Serie.cboTipo_Leitura_Click()");
  const std::string families = joined(choice.families);
  // The lock is taken first, and && skips the UPDATE when the process is already posted or does
  // not exist.
  const bool chosen =
      lock_open(conn, key) &&
      conn.execute(
          "UPDATE Inventory SET inve_restricao_codigo_inicio = $2, inve_restricao_codigo_fim ="
          " $3, inve_restricao_familia_1 = $4, inve_restricao_familia_2 = $5,"
          " inve_restricao_familia_3 = $6, inve_restricao_fabricante = $7,"
          " inve_inventario_lote_tipo = $8 WHERE inve_pkey = $1 AND"
          " COALESCE(inve_inventario_lote_tipo, 0) = 0",
          {db::Value(key), db::Value(choice.code_from), db::Value(choice.code_to),
           db::Value(choice.level == 1 ? families : ""),
           db::Value(choice.level == 2 ? families : ""),
           db::Value(choice.level == 3 ? families : ""), db::Value(joined(choice.manufacturers)),
           db::Value(type)}) > 0;
  tx.commit();
  return chosen;
}

// Besides returning the caption, this writes the family condition to inve_restricao_where. Level 2
// with 10 and 11 stores fal3_fal2_fkey IN ('10','11') and returns "Família Nível 2: 10|11";
// without families it stores an empty text and returns "N/A".
std::string show_restriction(db::Connection& conn, const std::string& key) {
  const auto [level, keys] = stored_families(load_restriction(conn, key));
  // Indexed by level: a family of level 1 is tested on its link in FamilyL2, one of level 2 on its
  // link in FamilyL3, and one of level 3 on the product itself. Entry 0 only fills the place of
  // "no level".
  static constexpr const char* kColumns[] = {"", "fal2_fal1_fkey", "fal3_fal2_fkey",
                                             "prod_fal3_fkey"};
  const std::string where = level ? std::string(kColumns[level]) + " IN " + in_list(keys) : "";
  conn.execute("UPDATE Inventory SET inve_restricao_where = $2 WHERE inve_pkey = $1",
               {db::Value(key), db::Value(where)});
  return level ? fmt::format("Família Nível {}: {}", level, joined(keys)) : "N/A";
}

long long serials_in_restriction(db::Connection& conn, const std::string& key) {
  const auto process = load(conn, key);
  if (!process) return 0;
  // The warehouse goes in first because the fixed text uses it as $1; condition() is then given
  // the same list that the query runs with.
  std::vector<db::Value> params{db::Value(process->warehouse)};
  const std::string restricted = load_restriction(conn, key).condition(params);
  db::Recordset rs = conn.open(
      std::string("SELECT count(*) FROM Lote_Almoxarifado la JOIN Product p ON p.prod_pkey ="
                  " la.loax_prod_fkey") +
          kFamilies + " WHERE la.loax_almx_fkey = $1" + restricted,
      params);
  return static_cast<long long>(rs.Fields(0).Value().to_double());
}

// Adds the numbers that were in the warehouse at the base date but have left since, and so can no
// longer be read from the shelf. Returns how many numbers were added, 0 for a missing or posted
// process. Running it again adds none twice, since numbers already counted in this inventory are
// left out.
int auto_count(db::Connection& conn, const std::string& key) {
  const auto process = load(conn, key);
  if (!process || process->posted) return 0;
  Marn_Generic::TransactionScope tx(
      conn, "frmInventario_Contagem_Serie.Adicionar_Itens_Movimentados_Apos()");
  // The posted flag read above may be out of date by now, so it is tested again under the lock.
  if (!lock_open(conn, key)) {
    tx.commit();
    return 0;
  }
  // The order is fixed by the text below: $1 the inventory, $2 the warehouse, $3 the base date.
  // The restriction comes after them.
  std::vector<db::Value> params{db::Value(key), db::Value(process->warehouse),
                                db::Value(base_date(process->start))};
  const std::string restricted = load_restriction(conn, key).condition(params);
  // The first movement of each number in the warehouse after the base date; the numbers whose
  // first movement is an exit were there at the base date and have left.
  const std::string eligible = fmt::format(
      "WITH firsts AS (SELECT DISTINCT ON (kl.klot_lote_numero_fkey) kl.klot_lote_numero_fkey"
      " AS numero, kl.klot_tipo AS tipo, k.kard_pkey, k.kard_prod_fkey AS prod FROM Kardex_Lote"
      " kl JOIN Kardex k ON k.kard_pkey = kl.klot_kard_fkey WHERE k.kard_almx_fkey = $2 AND"
      " k.kard_data > $3 ORDER BY kl.klot_lote_numero_fkey, k.kard_data, k.kard_orde,"
      " k.kard_pkey), eligible AS (SELECT f.prod, f.numero, f.kard_pkey FROM firsts f JOIN"
      " Product p ON p.prod_pkey = f.prod{} WHERE f.tipo = 'S' AND NOT EXISTS (SELECT 1 FROM"
      " Inventory_Count_1_Lotes l JOIN Inventory_Count_1 c ON c.ivt1_pkey = l.ivt1l_ivt1_pkey"
      " WHERE c.ivt1_inve_fkey = $1 AND l.ivt1l_lote_numero = f.numero){}) ",
      kFamilies, restricted);
  // Planned for this call's base date and warehouse: a plan made once for any values would
  // read every lot movement of every warehouse.
  conn.open_planned(eligible +
                        "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey,"
                        " ivt1_data_regi, ivt1_coun_date, ivt1_coun_qty, ivt1_cuse_fkey, ivt1_memo,"
                        " ivt1_custo, ivt1_saldo_empenhado) SELECT DISTINCT $1, e.prod,"
                        " clock_timestamp(), clock_timestamp(), 0, '" +
                        kAutoUser +
                        "', '', COALESCE(p.prod_buy__pric, 0), 0 FROM eligible e JOIN Product p ON"
                        " p.prod_pkey = e.prod ON CONFLICT (ivt1_inve_fkey, ivt1_prod_fkey) DO"
                        " NOTHING RETURNING 1",
                    params);
  // The product lines must exist before this runs, because each number finds its line through the
  // join on product. The first INSERT adds no numbers, so `eligible` yields the same ones again.
  // Each goes in with a quantity of 1 and a link to its exit movement, from which counted_items
  // builds the observation.
  const long added =
      conn.open_planned(eligible +
                            "INSERT INTO Inventory_Count_1_Lotes (ivt1l_ivt1_pkey,"
                            " ivt1l_lote_numero, ivt1l_lote_saldo, ivt1l_lote_validade,"
                            " ivt1l_lote_saldo_kardex, ivt1l_automatico_kard_fkey) SELECT"
                            " c.ivt1_pkey, e.numero, 1, NULL, 0, e.kard_pkey FROM eligible e JOIN"
                            " Inventory_Count_1 c ON c.ivt1_inve_fkey = $1 AND c.ivt1_prod_fkey ="
                            " e.prod RETURNING 1",
                        params)
          .RecordCount();
  // The lines were inserted with quantity 0 and existing lines may have gained numbers, so the
  // whole inventory is recomputed.
  rewrite_quantities(conn, "c.ivt1_inve_fkey = $1", {db::Value(key)});
  tx.commit();
  return static_cast<int>(added);
}

// Both forms return eight columns with the quantity fifth and the line key last; only the fourth
// differs, the number itself or how many there are. The left join to the numbers keeps a line that
// has none, shown with quantity 0.
db::Recordset counted_items(db::Connection& conn, const std::string& key, bool by_lot) {
  constexpr const char* kFrom =
      " FROM Inventory_Count_1 c JOIN Product p ON p.prod_pkey = c.ivt1_prod_fkey LEFT JOIN"
      " Inventory_Count_1_Lotes l ON l.ivt1l_ivt1_pkey = c.ivt1_pkey LEFT JOIN FamilyL3 f3 ON"
      " f3.fal3_pkey = p.prod_fal3_fkey LEFT JOIN FamilyL2 f2 ON f2.fal2_pkey ="
      " f3.fal3_fal2_fkey LEFT JOIN FamilyL1 f1 ON f1.fal1_pkey = f2.fal2_fal1_fkey";
  // concat_ws skips NULLs, so a product without a family gets an empty path rather than a NULL
  // one.
  constexpr const char* kFamily =
      "concat_ws('\\', btrim(f1.fal1_desc), btrim(f2.fal2_desc), btrim(f3.fal3_desc))";
  // One row per number, largest quantity first, then by code and number. The observation is filled
  // only for numbers that carry a movement link, with the movement's description and user.
  if (by_lot)
    return conn.open(
        fmt::format("SELECT btrim(p.prod_bar__code) AS \"Código\", p.prod_desc AS \"Produto\","
                    " p.prod_unit AS \"UN\", COALESCE(l.ivt1l_lote_numero, '') AS \"Lote\","
                    " COALESCE(l.ivt1l_lote_saldo, 0) AS \"Qtde\", {1} AS \"Familia\", CASE WHEN"
                    " k.kard_pkey IS NULL THEN '' ELSE COALESCE(btrim(k.kard_moty_desc), '') ||"
                    " ' | ' || COALESCE(btrim(u.cuse_desc), '') END AS \"Observações\","
                    " c.ivt1_pkey AS \"ivt1_pkey\"{0} LEFT JOIN Kardex k ON k.kard_pkey ="
                    " l.ivt1l_automatico_kard_fkey LEFT JOIN VOQ_User u ON u.cuse_pkey ="
                    " k.kard_cuse_fkey WHERE c.ivt1_inve_fkey = $1 ORDER BY 5 DESC, 1, 4",
                    kFrom, kFamily),
        {db::Value(key)});
  // One row per product line. Counting ivt1l_id instead of rows gives 0 for a line without
  // numbers, because the left join leaves that column NULL.
  return conn.open(
      fmt::format("SELECT btrim(p.prod_bar__code) AS \"Código\", p.prod_desc AS \"Produto\","
                  " p.prod_unit AS \"UN\", count(l.ivt1l_id) AS \"N° Lotes\","
                  " COALESCE(sum(l.ivt1l_lote_saldo), 0) AS \"Qtde\", {1} AS \"Familia\", ''"
                  " AS \"Observações\", c.ivt1_pkey AS \"ivt1_pkey\"{0} WHERE c.ivt1_inve_fkey ="
                  " $1 GROUP BY c.ivt1_pkey, p.prod_pkey, f1.fal1_desc, f2.fal2_desc,"
                  " f3.fal3_desc ORDER BY 1, 8",
                  kFrom, kFamily),
      {db::Value(key)});
}

// Takes a number off a line and drops the line when that was its last one: with A and B counted,
// removing A leaves B's quantity, and removing B deletes the line. False means only that the
// process was not open; a number that was not found still gives true.
bool remove_number(db::Connection& conn, const std::string& key, const std::string& line,
                   const std::string& number) {
  Marn_Generic::TransactionScope tx(conn, "frmInventario_Contagem_Serie.cmdRemover_Click()");
  if (!lock_open(conn, key)) {
    tx.commit();
    return false;
  }
  conn.execute(
      "DELETE FROM Inventory_Count_1_Lotes WHERE ivt1l_ivt1_pkey = $1 AND ivt1l_lote_numero = $2",
      {db::Value(line), db::Value(number)});
  rewrite_quantities(conn, "c.ivt1_pkey = $1 AND c.ivt1_inve_fkey = $2",
                     {db::Value(line), db::Value(key)});
  conn.execute(
      "DELETE FROM Inventory_Count_1 c WHERE c.ivt1_pkey = $1 AND c.ivt1_inve_fkey = $2 AND NOT"
      " EXISTS (SELECT 1 FROM Inventory_Count_1_Lotes l WHERE l.ivt1l_ivt1_pkey = c.ivt1_pkey)",
      {db::Value(line), db::Value(key)});
  tx.commit();
  return true;
}

// The same number can exist under several products, so the result is a list, limited to products
// within the restriction and empty when none fits.
std::vector<LotOwner> lot_owners(db::Connection& conn, const std::string& key,
                                 const std::string& number) {
  std::vector<db::Value> params{db::Value(number)};
  const std::string restricted = load_restriction(conn, key).condition(params);
  db::Recordset rs =
      conn.open(std::string("SELECT DISTINCT l.lote_prod_fkey, COALESCE(p.prod_bar__code, ''),"
                            " COALESCE(p.prod_desc, '') FROM Lote l JOIN Product p ON p.prod_pkey ="
                            " l.lote_prod_fkey") +
                    kFamilies + " WHERE l.lote_numero = $1" + restricted + " ORDER BY 1",
                params);
  std::vector<LotOwner> owners;
  for (; !rs.EOF_(); rs.MoveNext())
    owners.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)});
  return owners;
}

// Searches every line of the inventory, not just one product's, so a number can be counted once
// per inventory. The COALESCE calls matter because || with a NULL would make the whole text NULL.
std::optional<std::string> counted_under(db::Connection& conn, const std::string& key,
                                         const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(p.prod_bar__code, '')) || ' - ' || COALESCE(p.prod_desc, '') FROM"
      " Inventory_Count_1_Lotes l JOIN Inventory_Count_1 c ON c.ivt1_pkey = l.ivt1l_ivt1_pkey"
      " JOIN Product p ON p.prod_pkey = c.ivt1_prod_fkey WHERE c.ivt1_inve_fkey = $1 AND"
      " l.ivt1l_lote_numero = $2 LIMIT 1",
      {db::Value(key), db::Value(number)});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, 0);
}

// Returns an empty text when the number may be counted, else the message to show. A number without
// movements in this warehouse passes both date tests. Nothing is written or locked here.
std::string check_number(db::Connection& conn, const SerialProcess& process,
                         const std::string& number) {
  db::Recordset elsewhere = conn.open(
      "SELECT COALESCE(a.almx_desc, '') FROM Lote_Almoxarifado la LEFT JOIN Almoxarifados a ON"
      " a.almx_pkey = la.loax_almx_fkey WHERE la.loax_numero = $1 AND la.loax_almx_fkey <> $2"
      " ORDER BY la.loax_almx_fkey LIMIT 1",
      {db::Value(number), db::Value(process.warehouse)});
  if (!elsewhere.EOF_())
    return "O número de série informado está registrado em outro almoxarifado e não pode ser "
           "inserido.\r\n\r\n" +
           core::trimmed(elsewhere, 0);
  const db::Value base(base_date(process.start));
  // The movement of the number in the warehouse next to the base date, on one side of it.
  auto movement = [&](bool after) {
    // Takes the nearest movement on one side of the base date: the earliest after it, or the
    // latest up to and including it. All three sort keys turn round together, so movements with
    // the same date are also taken from the right end.
    return conn.open(
        fmt::format("SELECT kl.klot_tipo, COALESCE(m.moty_desc, ''), k.kard_data FROM"
                    " Kardex_Lote kl JOIN Kardex k ON k.kard_pkey = kl.klot_kard_fkey LEFT JOIN"
                    " Moviment_Type m ON m.moty_pkey = k.kard_moty_fkey WHERE"
                    " kl.klot_lote_numero_fkey = $1 AND k.kard_almx_fkey = $2 AND k.kard_data {0}"
                    " $3 ORDER BY k.kard_data {1}, k.kard_orde {1}, k.kard_pkey {1} LIMIT 1",
                    after ? ">" : "<=", after ? "ASC" : "DESC"),
        {db::Value(number), db::Value(process.warehouse), base});
  };
  auto lines = [](const db::Recordset& rs) {
    return "\r\n\r\nData da Inserção: " + vb::Format(rs.Fields(2).Value(), "dd/mm/yyyy hh:nn:ss") +
           "\r\nMovimento: " + core::trimmed(rs, 1);
  };
  // An entry as the first movement after the base date means the number was not there yet. With a
  // start on 10 March, an entry that day at 08:00 is refused, while an exit at that time goes on
  // to the next test.
  db::Recordset next = movement(true);
  if (!next.EOF_() && core::trimmed(next, 0) == "E")
    return "Este número de série ENTROU APÓS a data do inventário e não pode ser inserido." +
           lines(next);
  // An exit as the last movement up to the base date means the number had already gone.
  db::Recordset last = movement(false);
  if (!last.EOF_() && core::trimmed(last, 0) == "S")
    return "Este número de série JÁ SAIU ANTES da data do inventário e não pode ser inserido." +
           lines(last);
  return {};
}

// With "M" the cost is the average GetCusto fills in for the product and warehouse; otherwise it
// is the product's prod_buy__pric, 0 when that is NULL or the product is missing.
double unit_cost(db::Connection& conn, const SerialProcess& process, const std::string& product) {
  if (process.cost_suggestion == "M") {
    double average = 0, last = 0;
    Cls_Stock().GetCusto(product, process.warehouse, average, last);
    return average;
  }
  db::Recordset rs = conn.open(
      "SELECT COALESCE(prod_buy__pric, 0) FROM Product WHERE prod_pkey = $1", {db::Value(product)});
  return rs.EOF_() ? 0 : rs.Fields(0).Value().to_double();
}

// Counts one number under a product, creating the product's line when needed. The tests of
// check_number are not repeated here.
Registered register_number(db::Connection& conn, const std::string& key, const std::string& product,
                           const std::string& number, double quantity,
                           std::optional<vb::DateTime> validity, double cost) {
  Marn_Generic::TransactionScope tx(conn, "frmInventario_Contagem_Serie.Registrar()");
  if (!lock_open(conn, key)) {
    tx.commit();
    return Registered::Posted;
  }
  // Tested after the lock, so two workstations reading the same number cannot both find it
  // uncounted.
  if (counted_under(conn, key, number)) {
    tx.commit();
    return Registered::Duplicate;
  }
  // A line already there stays as it is, so the cost and user of the product's first number remain
  // and `cost` is ignored for later ones.
  conn.execute(
      "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey, ivt1_data_regi,"
      " ivt1_coun_date, ivt1_coun_qty, ivt1_cuse_fkey, ivt1_memo, ivt1_custo) VALUES ($1, $2,"
      " clock_timestamp(), clock_timestamp(), 0, $3, '', $4) ON CONFLICT (ivt1_inve_fkey,"
      " ivt1_prod_fkey) DO NOTHING",
      {db::Value(key), db::Value(product), db::Value(Session().UserKey), db::Value(cost)});
  // Finds the line by inventory and product, which works whether it was just inserted or existed
  // before.
  conn.execute(
      "INSERT INTO Inventory_Count_1_Lotes (ivt1l_ivt1_pkey, ivt1l_lote_numero, ivt1l_lote_saldo,"
      " ivt1l_lote_validade) SELECT ivt1_pkey, $3, $4, $5 FROM Inventory_Count_1 WHERE"
      " ivt1_inve_fkey = $1 AND ivt1_prod_fkey = $2",
      {db::Value(key), db::Value(product), db::Value(number), db::Value(quantity),
       validity ? db::Value(*validity) : db::Value()});
  rewrite_quantities(conn, "c.ivt1_inve_fkey = $1 AND c.ivt1_prod_fkey = $2",
                     {db::Value(key), db::Value(product)});
  tx.commit();
  return Registered::Done;
}

// Compares counted with stock per number. A posted process uses the stock figure stored on its
// number rows; an open one works the balance out from the movements up to the base date. An
// unknown key gives a recordset without rows.
db::Recordset differences(db::Connection& conn, const std::string& key, bool only_different) {
  const auto process = load(conn, key);
  if (!process) return conn.open("SELECT NULL WHERE false");
  // A subquery with LIMIT 1 takes one supplier reference, so a product with several does not
  // repeat its rows.
  constexpr const char* kReference =
      "COALESCE((SELECT d.disp_refe FROM Distributor_Product d WHERE d.disp_prod_fkey = {} ORDER"
      " BY d.disp_pkey LIMIT 1), '')";
  if (process->posted)
    return conn.open(
        fmt::format("SELECT btrim(p.prod_bar__code) AS \"Código\", {} AS \"Ref. Forn\","
                    " p.prod_desc AS \"Produto\", l.ivt1l_lote_numero AS \"Lote\","
                    " COALESCE(l.ivt1l_lote_saldo, 0) AS \"Contado\","
                    " COALESCE(l.ivt1l_lote_saldo_kardex, 0) AS \"Em Estoque\","
                    " COALESCE(l.ivt1l_lote_saldo, 0) - COALESCE(l.ivt1l_lote_saldo_kardex, 0) AS"
                    " \"Diferença\" FROM Inventory_Count_1_Lotes l JOIN Inventory_Count_1 c ON"
                    " c.ivt1_pkey = l.ivt1l_ivt1_pkey JOIN Product p ON p.prod_pkey ="
                    " c.ivt1_prod_fkey WHERE c.ivt1_inve_fkey = $1{} ORDER BY 1, 4",
                    fmt::format(fmt::runtime(kReference), "p.prod_pkey"),
                    only_different ? " AND COALESCE(l.ivt1l_lote_saldo, 0) <>"
                                     " COALESCE(l.ivt1l_lote_saldo_kardex, 0)"
                                   : ""),
        {db::Value(key)});
  std::vector<db::Value> params{db::Value(key), db::Value(process->warehouse),
                                db::Value(base_date(process->start))};
  // The restriction is tested on the row's product, of the stock side or else the counted one.
  const std::string condition = only_different
                                    ? " WHERE COALESCE(i.qtde, 0) <> COALESCE(e.saldo, 0)" +
                                          load_restriction(conn, key).condition(params)
                                    : "";
  // The full join keeps numbers found on one side only: in stock but not counted shows 0, 1 and
  // -1, counted but not in stock shows 1, 0 and 1. Entries add and exits subtract, and numbers
  // whose balance is not above zero are left out of the stock side.
  return conn.open(
      fmt::format(
          "WITH e AS (SELECT kl.klot_prod_fkey AS prod, kl.klot_lote_numero_fkey AS numero,"
          " sum(CASE kl.klot_tipo WHEN 'E' THEN kl.klot_qtde WHEN 'S' THEN -kl.klot_qtde ELSE 0"
          " END) AS saldo FROM Kardex_Lote kl JOIN Kardex k ON k.kard_pkey = kl.klot_kard_fkey"
          " WHERE k.kard_almx_fkey = $2 AND kl.klot_data <= $3 GROUP BY 1, 2 HAVING"
          " sum(CASE kl.klot_tipo WHEN 'E' THEN kl.klot_qtde WHEN 'S' THEN -kl.klot_qtde ELSE 0"
          " END) > 0), i AS (SELECT c.ivt1_prod_fkey AS prod, l.ivt1l_lote_numero AS numero,"
          " l.ivt1l_lote_saldo AS qtde FROM Inventory_Count_1_Lotes l JOIN Inventory_Count_1 c"
          " ON c.ivt1_pkey = l.ivt1l_ivt1_pkey WHERE c.ivt1_inve_fkey = $1) SELECT"
          " btrim(p.prod_bar__code) AS \"Código\", {} AS \"Ref. Forn\", p.prod_desc AS"
          " \"Produto\", COALESCE(e.numero, i.numero) AS \"Lote\", COALESCE(i.qtde, 0) AS"
          " \"Contado\", COALESCE(e.saldo, 0) AS \"Em Estoque\", COALESCE(i.qtde, 0) -"
          " COALESCE(e.saldo, 0) AS \"Diferença\" FROM e FULL OUTER JOIN i ON i.prod = e.prod"
          " AND i.numero = e.numero JOIN Product p ON p.prod_pkey = COALESCE(e.prod, i.prod){}{}",
          fmt::format(fmt::runtime(kReference), "p.prod_pkey"), kFamilies, condition),
      params);
}

// The level picks the table, and the check comes before the lookup because level - 1 is used as an
// index. A bad level, an empty key and an unknown family all give an empty text.
std::string family_description(db::Connection& conn, int level, const std::string& key) {
  static constexpr const char* kLookups[] = {"SELECT fal1_desc FROM FamilyL1 WHERE fal1_pkey = $1",
                                             "SELECT fal2_desc FROM FamilyL2 WHERE fal2_pkey = $1",
                                             "SELECT fal3_desc FROM FamilyL3 WHERE fal3_pkey = $1"};
  if (level < 1 || level > 3 || key.empty()) return {};
  db::Recordset rs = conn.open(kLookups[level - 1], {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Turns the stored families into a condition on prod_fal3_fkey alone, walking down from level 1 or
// 2 with subqueries, so the search using it needs no family joins, unlike the text
// show_restriction stores. Only families are covered, not the code range or manufacturers; without
// families it is empty.
std::string product_search_condition(db::Connection& conn, const std::string& key) {
  const auto [level, keys] = stored_families(load_restriction(conn, key));
  switch (level) {
    case 1:
      return "prod_fal3_fkey IN (SELECT fal3_pkey FROM FamilyL3 JOIN FamilyL2 ON fal2_pkey ="
             " fal3_fal2_fkey WHERE fal2_fal1_fkey IN " +
             in_list(keys) + ")";
    case 2:
      return "prod_fal3_fkey IN (SELECT fal3_pkey FROM FamilyL3 WHERE fal3_fal2_fkey IN " +
             in_list(keys) + ")";
    case 3:
      return "prod_fal3_fkey IN " + in_list(keys);
    default:
      return {};
  }
}

}  // namespace stock::inventory::serial
