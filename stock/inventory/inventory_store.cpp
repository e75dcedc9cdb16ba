/*
 * Creates, lists, finishes, deletes and posts inventory processes. Posting starts in
 * post_inventory: a lot process first gets its uncounted products entered at zero by
 * add_uncounted, then the pending lines are listed and post_line handles them one by one. For each
 * line the stock balance is taken to zero and the counted quantity is entered, in a transaction of
 * its own. A posted line carries a date that removes it from the pending list, so a run that broke
 * off can be started again for the rest. Only when no pending line remains is the process itself
 * marked as posted.
 */
#include "stock/inventory/inventory_store.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "stock/inventory/inventory_restriction.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"

namespace stock::inventory {
namespace {

constexpr const char* kPostingSource = "frmInventoryUpdate.cmdProcessar_Click()";

// Keeps NULL apart from a real date: an open process has neither a stop nor a posting date, and
// both come out empty.
std::optional<vb::DateTime> date_or_none(const db::Value& v) {
  if (v.is_null()) return std::nullopt;
  return v.to_date();
}

// The lots of the product in the warehouse with their balance at `moment` (entries less
// exits of the lot movements on kardex rows dated up to it), zero and negative ones included.
struct LotBalance {
  std::string lot;
  double balance = 0;
};
// Sums by lot, where type 'E' adds and any other type subtracts: entries of 10 and an exit of 4
// give 6. Movements without a lot number are left out. The kardex row supplies the warehouse and
// the date, since the filter on both goes through it.
std::vector<LotBalance> lot_balances(db::Connection& conn, const std::string& product,
                                     const std::string& warehouse, vb::DateTime moment) {
  db::Recordset rs = conn.open(
      "SELECT l.klot_lote_numero_fkey, SUM(CASE WHEN upper(l.klot_tipo::text) = 'E' THEN"
      " l.klot_qtde ELSE -l.klot_qtde END) FROM Kardex_Lote l JOIN Kardex k ON k.kard_pkey ="
      " l.klot_kard_fkey WHERE l.klot_prod_fkey = $1 AND k.kard_almx_fkey = $2 AND k.kard_data"
      " <= $3 AND COALESCE(l.klot_lote_numero_fkey, '') <> '' GROUP BY"
      " l.klot_lote_numero_fkey ORDER BY l.klot_lote_numero_fkey",
      {db::Value(product), db::Value(warehouse), db::Value(moment)});
  std::vector<LotBalance> lots;
  for (; !rs.EOF_(); rs.MoveNext())
    lots.push_back({core::trimmed(rs, 0), rs.Fields(1).Value().to_double()});
  return lots;
}

struct CountedLot {
  std::string lot;
  double counted = 0;
};
// Reads the lots typed for one first-count line. post_line gives an empty result a meaning of its
// own: no lots were counted for the product.
std::vector<CountedLot> counted_lots(db::Connection& conn, const std::string& line) {
  db::Recordset rs = conn.open(
      "SELECT ivt1l_lote_numero, COALESCE(ivt1l_lote_saldo, 0) FROM Inventory_Count_1_Lotes"
      " WHERE ivt1l_ivt1_pkey = $1 ORDER BY ivt1l_id",
      {db::Value(line)});
  std::vector<CountedLot> lots;
  for (; !rs.EOF_(); rs.MoveNext())
    lots.push_back({core::trimmed(rs, 0), rs.Fields(1).Value().to_double()});
  return lots;
}

// One movement through the stock engine; its kardex key. A refusal raises: the product's
// transaction then rolls back and nothing of it is marked posted.
std::string post_movement(const std::string& type, const std::string& product,
                          const std::string& warehouse, vb::DateTime when, double qty, double cost,
                          const std::string& document, const std::string& memo,
                          const std::string& description) {
  StockMovement m;
  m.dData_Movimento = when;
  m.sMovimentType = type;
  m.sProd_Pkey = product;
  m.dQtdeRef = qty;
  m.sDocument_Number = document;
  m.dCusto = vb::Currency::from_double(cost);
  m.sKardex_Memo = memo;
  m.sAlmx_Pkey = warehouse;
  if (!Cls_Stock().Make_Moviment_New(m))
    throw std::runtime_error("O estoque recusou a movimentação do produto " + description +
                             ": nada deste produto foi atualizado.");
  // The key is read back from the movement after the engine has taken it. Callers allow for an
  // empty key: they post no lots against it and store NULL in the line.
  return m.sKardPkey;
}

// Ties a lot quantity to the kardex row given. Throwing on refusal matters because the product's
// movement is already made by then; the exception leaves post_line before its commit, so the two
// cannot part.
void post_lot(const std::string& product, const std::string& lot, vb::DateTime when, double qty,
              const std::string& kardex) {
  LotMovement m;
  m.sProd_Pkey = product;
  m.sLote = lot;
  m.dData_Registro = when;
  m.dQtde = qty;
  m.sKard_Pkey = kardex;
  if (!Stock_Lots().Make_Moviment_Lote(m))
    throw std::runtime_error("O movimento do lote " + lot + " não pôde ser registrado.");
}

struct Line {
  std::string key, product, description;
};

// Phase 1 of a lot process: products of the restriction that were not counted but hold stock
// at the kardex date enter the first count at zero, with their lots at zero.
int add_uncounted(db::Connection& conn, const PostingRun& run, const Restriction& restriction) {
  // The process has to be in the vector before condition runs, since the statement refers to it as
  // $1 and the restriction's values are numbered from $2.
  std::vector<db::Value> params{db::Value(run.process)};
  const std::string where = restriction.condition(params);
  // The inner joins require a family of both levels, so a product without one is not brought in
  // here, even when the process has no restriction. Services are left out as well.
  db::Recordset rs = conn.open(
      "SELECT p.prod_pkey FROM Product p JOIN FamilyL3 f3 ON f3.fal3_pkey = p.prod_fal3_fkey"
      " JOIN FamilyL2 f2 ON f2.fal2_pkey = f3.fal3_fal2_fkey WHERE COALESCE(p.prod_service, 0)"
      " = 0 AND NOT EXISTS (SELECT 1 FROM Inventory_Count_1 c WHERE c.ivt1_inve_fkey = $1 AND"
      " c.ivt1_prod_fkey = p.prod_pkey)" +
          where + " ORDER BY p.prod_pkey",
      params);
  // The keys are copied out first, so the result is read to its end before the loop opens
  // transactions and runs other statements on the same connection.
  std::vector<std::string> products;
  for (; !rs.EOF_(); rs.MoveNext()) products.push_back(core::trimmed(rs, 0));
  if (products.empty()) return 0;
  // One moment serves all the products of this phase. The day is dereferenced unchecked;
  // post_inventory refuses a run without it before calling.
  const vb::DateTime when = kardex_moment(conn, *run.kardex_day);
  int found = 0;
  int position = 0;
  for (const std::string& product : products) {
    if (run.progress) run.progress(++position, static_cast<int>(products.size()), {});
    Marn_Generic::TransactionScope tx(conn, kPostingSource);
    // The lock comes before the balance is read, as in post_line, so that the balance this
    // decision rests on is not changed by another posting before the commit.
    lock_product_warehouse(product, run.warehouse);
    double average = 0, cost = 0;
    const double balance = Cls_Stock().GetTotal_Qty_Retroative(product, when, run.warehouse, cost,
                                                               average, "", "23:59:59");
    // Nothing in stock means nothing to correct, so the product gets no line. With a balance of 5
    // it is entered at zero, and post_line later takes out 5 and enters 0.
    if (balance <= 0) {
      tx.commit();
      continue;
    }
    db::Recordset added = conn.open(
        "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey, ivt1_data_regi,"
        " ivt1_coun_date, ivt1_coun_qty, ivt1_cuse_fkey, ivt1_memo, ivt1_custo) VALUES ($1, $2,"
        " clock_timestamp(), $3, 0, $4, '', $5) ON CONFLICT DO NOTHING RETURNING ivt1_pkey",
        {db::Value(run.process), db::Value(product), db::Value(when), db::Value(Session().UserKey),
         db::Value(average)});
    // ON CONFLICT DO NOTHING returns no row when the product was counted after the list was read.
    // That count stands: no zero lots are added to it and it is not reported as found.
    if (!added.EOF_()) {
      const std::string line = core::trimmed(added, 0);
      for (const LotBalance& lot : lot_balances(conn, product, run.warehouse, when))
        conn.execute(
            "INSERT INTO Inventory_Count_1_Lotes (ivt1l_ivt1_pkey, ivt1l_lote_numero,"
            " ivt1l_lote_saldo) VALUES ($1, $2, 0)",
            {db::Value(line), db::Value(lot.lot)});
      ++found;
      if (run.found_uncounted) run.found_uncounted(found);
    }
    tx.commit();
  }
  return found;
}

// The lines phase 2 takes: unposted first-count lines of the process within its restriction.
std::string pending_lines_from(const Restriction& restriction, std::vector<db::Value>& params) {
  // The text starts at FROM so that the list of lines and the final NOT EXISTS test apply the same
  // rule. The caller must have put the process in `params` first. The LEFT JOINs keep a product
  // without a family, unless a family restriction applies: its NULL family then matches no key.
  return " FROM Inventory_Count_1 c JOIN Product p ON p.prod_pkey = c.ivt1_prod_fkey LEFT JOIN"
         " FamilyL3 f3 ON f3.fal3_pkey = p.prod_fal3_fkey LEFT JOIN FamilyL2 f2 ON f2.fal2_pkey ="
         " f3.fal3_fal2_fkey WHERE c.ivt1_inve_fkey = $1 AND c.ivt1_upda_date IS NULL" +
         restriction.condition(params);
}

// Posts one line in a transaction of its own. False when another workstation posted it first.
bool post_line(db::Connection& conn, const PostingRun& run, const Line& line, bool lots) {
  Marn_Generic::TransactionScope tx(conn, kPostingSource);
  lock_product_warehouse(line.product, run.warehouse);
  // The line is read again because the list was made outside this transaction. FOR UPDATE makes a
  // second workstation wait here; once the first commits, the date is set and the second finds no
  // row.
  db::Recordset rs = conn.open(
      "SELECT COALESCE(ivt1_coun_qty, 0), COALESCE(ivt1_custo, 0), COALESCE(ivt1_memo, '') FROM"
      " Inventory_Count_1 WHERE ivt1_pkey = $1 AND ivt1_upda_date IS NULL FOR UPDATE",
      {db::Value(line.key)});
  if (rs.EOF_()) {
    tx.commit();
    return false;
  }
  const double counted = rs.Fields(0).Value().to_double();
  const double counted_cost = rs.Fields(1).Value().to_double();
  const std::string memo = vb::Trim(core::text_of(rs, 2));
  // A simulation ends before the first stock movement. It returns true, so the line is included in
  // the number of posted lines.
  if (run.simulation) {
    tx.commit();
    return true;
  }
  // The balance is read under the product's posting lock, so no posting of another
  // workstation slips in between the reading and the reset.
  const vb::DateTime when = kardex_moment(conn, *run.kardex_day);
  double average = 0, cost = 0;
  const double balance = Cls_Stock().GetTotal_Qty_Retroative(line.product, when, run.warehouse,
                                                             cost, average, "", "23:59:59");
  // The movement type carries the direction, so the quantity passed is not negative. A balance of
  // 7 goes out as 7; a balance of -3 comes in as 3. Either way the product stands at zero before
  // the counted quantity is entered. A balance of 0 is posted as an exit of 0.
  const bool reset_out = balance >= 0;
  const std::string reset = post_movement(reset_out ? run.exit_type : run.entry_type, line.product,
                                          run.warehouse, when, reset_out ? balance : -balance,
                                          average, run.document, run.memo, line.description);
  // Stays empty in a process without lots, which makes the lot loop after the final entry do
  // nothing.
  std::vector<CountedLot> counted_list;
  if (lots) {
    counted_list = counted_lots(conn, line.key);
    // A product counted at 5 with no lots listed keeps its lot balances as they are, because there
    // is nothing to replace them with. A count of zero does clear them, since no lot can then hold
    // stock.
    if (!counted_list.empty() || counted == 0) {
      // Lot balances are cleared against an exit row. When the reset was an entry, because the
      // balance was negative, there is none, so a movement of quantity 0 is made for the lots to
      // refer to.
      const std::string exit =
          reset_out ? reset
                    : post_movement(run.exit_type, line.product, run.warehouse, when, 0, average,
                                    "SAÍDA LOTES",
                                    "VoqMarn: Movimento simbólico pra registro de saída de lotes",
                                    line.description);
      if (!exit.empty()) {
        // Covers the lots that have movements up to the moment, counted or not. A negative balance
        // is passed on with its sign.
        for (const LotBalance& lot : lot_balances(conn, line.product, run.warehouse, when)) {
          post_lot(line.product, lot.lot, when, lot.balance, exit);
          const int updated = conn.execute(
              "UPDATE Inventory_Count_1_Lotes SET ivt1l_lote_saldo_kardex = $3 WHERE"
              " ivt1l_ivt1_pkey = $1 AND ivt1l_lote_numero = $2",
              {db::Value(line.key), db::Value(lot.lot), db::Value(lot.balance)});
          // No row updated means that nobody counted this lot although it has movements. It gets a
          // row with 0 counted beside its kardex balance. counted_list was read earlier, so the
          // new row is not posted again below.
          if (updated == 0)
            conn.execute(
                "INSERT INTO Inventory_Count_1_Lotes (ivt1l_ivt1_pkey, ivt1l_lote_numero,"
                " ivt1l_lote_saldo, ivt1l_lote_saldo_kardex) VALUES ($1, $2, 0, $3)",
                {db::Value(line.key), db::Value(lot.lot), db::Value(lot.balance)});
        }
      }
    }
  }
  // Must follow the reset: with a balance of 7 and 5 counted, the exit of 7 and this entry of 5
  // leave 5. The entry uses the cost of the count, whereas the reset used the average cost. A
  // count of 0 is posted as well.
  const std::string set = post_movement(run.entry_type, line.product, run.warehouse, when, counted,
                                        counted_cost, run.document, run.memo, line.description);
  if (!set.empty())
    for (const CountedLot& lot : counted_list)
      post_lot(line.product, lot.lot, when, lot.counted, set);
  // Marks the line in the same transaction as its movements, so a failure undoes both and the line
  // stays pending. ivt1_upda_qty keeps the balance from before the reset, which count_detail sets
  // against the counted quantity, and the reset key leads it to the average cost. The memo grows,
  // for example to "(user1 = 5) - (user2 = ATUALIZAÇÃO!)".
  conn.execute(
      "UPDATE Inventory_Count_1 SET ivt1_upda_moty_fkey = $2, ivt1_upda_date = clock_timestamp(),"
      " ivt1_upda_qty = $3, ivt1_upda_kard_fkey = NULL, ivt1_reset_kard_fkey = NULLIF($4, ''),"
      " ivt1_set_kard_fkey = NULLIF($5, ''), ivt1_memo = $6 WHERE ivt1_pkey = $1",
      {db::Value(line.key), db::Value(run.entry_type), db::Value(balance), db::Value(reset),
       db::Value(set), db::Value(memo + " - (" + run.user_name + " = ATUALIZAÇÃO!)")});
  tx.commit();
  return true;
}

}  // namespace

// Pads to eleven digits: 42 becomes "##00000000042". The equal width makes the text keys sort in
// the order of their numbers.
std::string process_key(long long number) { return fmt::format("##{:011d}", number); }

std::string create_process(db::Connection& conn, const NewProcess& p) {
  Marn_Generic::TransactionScope tx(conn, "frmInventoryNew.cmdSalvar_Click()");
  // The prefix given to the numbering must be the one process_key writes, because the numbers are
  // taken from the existing keys' column.
  const std::string key =
      process_key(core::next_number(conn, {.table = "Inventory",
                                           .column = "inve_pkey",
                                           .kind = core::NumberColumn::DigitText,
                                           .key_prefix = "##"}));
  // inve_seri_date is text made of day, month and year, so day 5 of month 3 begins "0503". An
  // empty memo is stored as NULL. A process created without physical_count gets 0 in
  // inve_contagem_real and does not appear in list_processes.
  conn.execute(
      "INSERT INTO Inventory (inve_pkey, inve_ente, inve_site, inve_seri_date, inve_desc,"
      " inve_star_date, inve_sugerir_custo, inve_almx_fkey, inve_inventario_lote, inve_memo,"
      " inve_contagem_real) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, NULLIF($10, ''), $11)",
      {db::Value(key), db::Value(Session().CompanyCode), db::Value(Session().BranchCode),
       db::Value(fmt::format("{:02d}{:02d}{:04d}", p.start.day(), p.start.month(), p.start.year())),
       db::Value(p.description), db::Value(p.start), db::Value(p.cost_suggestion),
       db::Value(p.warehouse), db::Value(p.lots ? 1 : 0), db::Value(p.memo),
       db::Value(p.physical_count ? 1 : 0)});
  tx.commit();
  return key;
}

std::optional<Process> load_process(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT inve_pkey, COALESCE(inve_desc, ''), inve_star_date, inve_stop_date,"
      " inve_update_date, COALESCE(inve_almx_fkey, ''), COALESCE(inve_sugerir_custo, ''),"
      " COALESCE(inve_inventario_lote, 0) FROM Inventory WHERE inve_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  Process p;
  p.key = core::trimmed(rs, 0);
  p.description = core::trimmed(rs, 1);
  // A missing start becomes a default DateTime, because this field, unlike stop and posted, cannot
  // be empty.
  p.start = rs.Fields(2).Value().is_null() ? vb::DateTime() : rs.Fields(2).Value().to_date();
  p.stop = date_or_none(rs.Fields(3).Value());
  p.posted = date_or_none(rs.Fields(4).Value());
  p.warehouse = core::trimmed(rs, 5);
  p.cost_suggestion = core::trimmed(rs, 6);
  p.lots = rs.Fields(7).Value().to_long() != 0;
  return p;
}

db::Recordset list_processes(db::Connection& conn, ListFilter filter) {
  // Each fragment ends in "AND " because the fixed condition on inve_contagem_real follows it;
  // with All the text stays empty and that condition stands alone.
  std::string where;
  switch (filter) {
    case ListFilter::Open:
      where = "i.inve_stop_date IS NULL AND ";
      break;
    case ListFilter::Finished:
      where = "i.inve_stop_date IS NOT NULL AND i.inve_update_date IS NULL AND ";
      break;
    case ListFilter::Posted:
      where = "i.inve_update_date IS NOT NULL AND ";
      break;
    case ListFilter::All:
      break;
  }
  return conn.open(
      "SELECT i.inve_desc AS \"Descrição\", i.inve_star_date AS \"Início\", i.inve_stop_date AS"
      " \"Término\", i.inve_update_date AS \"Processado Em\", a.almx_desc AS \"Almoxarifado\","
      " i.inve_pkey, i.inve_sugerir_custo FROM Inventory i LEFT JOIN Almoxarifados a ON"
      " a.almx_pkey = i.inve_almx_fkey WHERE " +
      where + "i.inve_contagem_real = 1 ORDER BY i.inve_star_date, i.inve_pkey");
}

bool delete_process(db::Connection& conn, const std::string& key) {
  Marn_Generic::TransactionScope tx(conn, "frmInventoryMaintenance.tbarInv_ButtonClick()");
  // FOR UPDATE conflicts with the share lock of register_count. A line being registered is
  // therefore committed first and deleted below, or its registration waits and then finds no
  // process.
  db::Recordset header = conn.open(
      "SELECT 1 FROM Inventory WHERE inve_pkey = $1 AND inve_update_date IS NULL FOR UPDATE",
      {db::Value(key)});
  if (header.EOF_()) {
    tx.commit();
    return false;
  }
  conn.execute("DELETE FROM Inventory_Count_3 WHERE ivt3_inve_fkey = $1", {db::Value(key)});
  conn.execute("DELETE FROM Inventory_Count_2 WHERE ivt2_inve_fkey = $1", {db::Value(key)});
  // The lots go before the first count because they are found through its rows; in the opposite
  // order the subquery would be empty and the lots would stay behind. The process row goes last.
  conn.execute(
      "DELETE FROM Inventory_Count_1_Lotes WHERE ivt1l_ivt1_pkey IN (SELECT ivt1_pkey FROM"
      " Inventory_Count_1 WHERE ivt1_inve_fkey = $1)",
      {db::Value(key)});
  conn.execute("DELETE FROM Inventory_Count_1 WHERE ivt1_inve_fkey = $1", {db::Value(key)});
  conn.execute("DELETE FROM QIX_Contagem_Inventario_Log WHERE cilog_inve_fkey = $1",
               {db::Value(key)});
  conn.execute("DELETE FROM Inventory WHERE inve_pkey = $1", {db::Value(key)});
  tx.commit();
  return true;
}

// Test and change are one statement, so when two workstations finish the same process, one updates
// the row and the other gets false without moving the date.
bool finish_counting(db::Connection& conn, const std::string& key) {
  return conn.execute(
             "UPDATE Inventory SET inve_stop_date = clock_timestamp() WHERE inve_pkey = $1 AND"
             " inve_stop_date IS NULL",
             {db::Value(key)}) > 0;
}

std::vector<MovementType> inventory_movement_types(db::Connection& conn, const std::string& kind) {
  // `kind` matches in either case, so "e" finds the types stored as "E". A NULL status counts as
  // 0.
  db::Recordset rs = conn.open(
      "SELECT moty_pkey, COALESCE(moty_code, ''), COALESCE(moty_desc, '') FROM Moviment_Type"
      " WHERE COALESCE(moty_stat, 0) = 0 AND moty_inventario = 1 AND upper(moty_tipo::text) = $1"
      " ORDER BY moty_pkey",
      {db::Value(vb::UCase(kind))});
  std::vector<MovementType> types;
  for (; !rs.EOF_(); rs.MoveNext())
    types.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)});
  return types;
}

// For today the movement gets the server's present time, not the workstation's. For another day it
// gets 23:59:58, so it falls after the day's earlier movements and its balance includes them.
vb::DateTime kardex_moment(db::Connection& conn, vb::DateTime day) {
  const vb::DateTime now = Marn_Generic::ServerNow(conn);
  if (now.date_part() == day.date_part())
    return vb::DateTime::from_parts(now.year(), now.month(), now.day(), now.hour(), now.minute(),
                                    now.second());
  return vb::DateTime::from_parts(day.year(), day.month(), day.day(), 23, 59, 58);
}

PostingResult post_inventory(const PostingRun& run) {
  db::Connection& conn = Session().Connection();
  // add_uncounted and post_line dereference the day without a test, so a run lacking it has to
  // stop here.
  if (!run.kardex_day) throw std::logic_error("post_inventory: no kardex day");
  PostingResult result;
  const std::optional<Process> process = load_process(conn, run.process);
  if (!process) throw std::runtime_error("O processo de inventário não existe mais.");
  // Only a lot process applies its stored restriction; for the others the default one adds no
  // condition and all pending lines are taken.
  const Restriction restriction =
      process->lots ? load_restriction(conn, run.process) : Restriction{};
  // Has to come before the lines are listed, so that the products just entered at zero are posted
  // in this same run.
  if (process->lots) result.added = add_uncounted(conn, run, restriction);

  std::vector<db::Value> params{db::Value(run.process)};
  // Called before the query is opened because it also appends to `params`; the text and the values
  // must go together.
  const std::string from = pending_lines_from(restriction, params);
  db::Recordset rs = conn.open("SELECT c.ivt1_pkey, c.ivt1_prod_fkey, COALESCE(p.prod_desc, '')" +
                                   from + " ORDER BY c.ivt1_prod_fkey",
                               params);
  std::vector<Line> lines;
  for (; !rs.EOF_(); rs.MoveNext())
    lines.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)});
  int position = 0;
  for (const Line& line : lines) {
    if (run.progress) run.progress(++position, static_cast<int>(lines.size()), line.description);
    // False means that another workstation posted the line in the meantime. An exception is not
    // caught: it ends the run, the lines already committed stay posted, and the rest remain
    // pending for the next run.
    if (post_line(conn, run, line, process->lots))
      ++result.posted;
    else
      ++result.skipped;
  }
  if (run.simulation || lines.empty()) return result;
  // The process is posted once none of the lines the run takes is left unposted.
  Marn_Generic::TransactionScope tx(conn, kPostingSource);
  // A fresh vector is needed because the condition appends its values again and numbers them from
  // the vector's size.
  std::vector<db::Value> check{db::Value(run.process)};
  const std::string pending = pending_lines_from(restriction, check);
  // A line that became pending during the run keeps the NOT EXISTS false, so the process stays
  // unposted and can be run again. The date test makes a second workstation's update touch no row.
  result.process_posted =
      conn.execute(
          "UPDATE Inventory SET inve_update_date = clock_timestamp() WHERE inve_pkey ="
          " $1 AND inve_update_date IS NULL AND NOT EXISTS (SELECT 1" +
              pending + ")",
          check) > 0;
  tx.commit();
  return result;
}

namespace {

// Collects a two-column result in the order of its query, so the callers' ORDER BY decides the
// order of the list.
std::vector<std::pair<std::string, std::string>> pairs_of(db::Recordset rs) {
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace_back(vb::Trim(rs.Fields(0).Value().text_or_empty()),
                     vb::Trim(rs.Fields(1).Value().text_or_empty()));
  return out;
}

// A key that is not found and an empty description both give "".
std::string first_text(db::Recordset rs) {
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace

// Unlike list_processes, this puts no condition on inve_contagem_real, so processes without a
// physical count are included.
std::vector<std::pair<std::string, std::string>> processes_by_name(db::Connection& conn) {
  return pairs_of(conn.open(
      "SELECT inve_pkey, COALESCE(inve_desc, '') FROM Inventory ORDER BY inve_desc, inve_pkey"));
}

std::string warehouse_description(db::Connection& conn, const std::string& key) {
  return first_text(conn.open(
      "SELECT COALESCE(almx_desc, '') FROM Almoxarifados WHERE almx_pkey = $1", {db::Value(key)}));
}

std::string manufacturer_description(db::Connection& conn, const std::string& key) {
  return first_text(conn.open("SELECT COALESCE(fact_desc, '') FROM Factory WHERE fact_pkey = $1",
                              {db::Value(key)}));
}

std::string manufacturer_code(db::Connection& conn, const std::string& key) {
  return first_text(conn.open("SELECT COALESCE(fact_code, '') FROM Factory WHERE fact_pkey = $1",
                              {db::Value(key)}));
}

std::vector<std::pair<std::string, std::string>> product_types(db::Connection& conn) {
  return pairs_of(conn.open(
      "SELECT tipr_code, COALESCE(tipr_desc, '') FROM Product_Type ORDER BY tipr_desc, tipr_code"));
}

}  // namespace stock::inventory
