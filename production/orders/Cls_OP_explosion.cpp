// The technical sheet of an order's product turned into its component lines: phantoms are
// exploded in place, manufactured components that stock and production do not cover get child
// orders, and a sheet that reaches a product already being exploded is refused.
#include <fmt/format.h>

#include <algorithm>

#include "core/clock/marn_generic_server_date.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "stock/posting/Cls_Stock.h"

namespace production {

using sql::conn;
using sql::number;

namespace {

// Raises when the product is on the path of sheets being exploded: its sheet contains itself.
void refuse_cycle(const std::vector<std::string>& path, const std::string& product) {
  // The path holds keys trimmed and in lower case, so the product is brought to the same form;
  // without this " Ab1" would slip past an entry "ab1" and the explosion would go round again.
  const std::string key = vb::LCase(vb::Trim(product));
  if (std::find(path.begin(), path.end(), key) == path.end()) return;
  // The message shows the bar code, which users can recognise, or the trimmed key when there is
  // none.
  const std::string code = sql::scalar_text(
      "SELECT prod_bar__code FROM Product WHERE prod_pkey = $1", {db::Value(product)});
  throw vb::RuntimeError(
      -1,
      fmt::format("A ficha técnica do produto {} contém o próprio produto, diretamente ou "
                  "através dos seus componentes. Corrija a ficha técnica antes de gerar a "
                  "ordem de produção.",
                  code.empty() ? vb::Trim(product) : code),
      "Cls_OP.Add_Itens_Recursive()");
}

// The product marked as being exploded for the length of a block.
class PathEntry {
 public:
  // The check comes before the push. If it raises, the object was never built, its destructor does
  // not run, and the path is left as it was.
  PathEntry(std::vector<std::string>& path, const std::string& product) : path_(path) {
    refuse_cycle(path, product);
    path.push_back(vb::LCase(vb::Trim(product)));
  }
  // Runs on an exception as well, so a refused sheet does not leave products on the path. Entries
  // live in nested blocks, so the last element is the one this object added.
  ~PathEntry() { path_.pop_back(); }
  // A copy would remove a second element from the path when it is destroyed.
  PathEntry(const PathEntry&) = delete;
  PathEntry& operator=(const PathEntry&) = delete;

 private:
  // A reference to the caller's path, which must outlive this object.
  std::vector<std::string>& path_;
};

// One line of a technical sheet with what the explosion needs to know of its component. An empty
// own_sheet means that the component is not manufactured, and offline names the sheet to explode
// in place of a phantom's own one.
struct SheetLine {
  std::string component, offline, bar_code, family, own_sheet;
  double qty = 0, lead_time = 0;
  bool phantom = false;
};

// Reads one level of a sheet fully into memory, so the recursion in explode_level keeps no
// recordset open on the levels above. An offline sheet named in the request wins over the
// product's own sheet. Components without a sheet stay in the list, with phantom false.
std::vector<SheetLine> sheet_lines(const ExplosionRequest& r) {
  const bool offline = !vb::Trim(r.sPrmi_offline_prmo_fkey).empty();
  db::Recordset rs = conn().open(
      std::string("SELECT i.prmi_prod_fkey, i.prmi_qty, i.prmi_offline_prmo_fkey,"
                  " c.prod_bar__code, c.prod_fal3_fkey, COALESCE(m.prmo_use_child, 0),"
                  " c.prod_prmo_fkey, c.prod_lead_time FROM Product_Mount_Iten i"
                  " JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey"
                  " LEFT JOIN Product_Mount m ON m.prmo_pkey = c.prod_prmo_fkey WHERE ") +
          (offline
               ? "i.prmi_prmo_fkey = $1"
               : "i.prmi_prmo_fkey = (SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = $1)") +
          " ORDER BY i.prmi_order, i.prmi_pkey",
      {db::Value(offline ? r.sPrmi_offline_prmo_fkey : r.sProd_Pkey)});
  std::vector<SheetLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({.component = core::trimmed(rs, 0),
                   .offline = core::trimmed(rs, 2),
                   .bar_code = vb::UCase(core::trimmed(rs, 3)),
                   .family = core::trimmed(rs, 4),
                   .own_sheet = core::trimmed(rs, 6),
                   .qty = number(rs, 1),
                   .lead_time = number(rs, 7),
                   .phantom = number(rs, 5) != 0});
  }
  return out;
}

}  // namespace

// Writes one component line straight to the table, or merges it into the line the order already
// has for that product. queue_line calls it when the table already holds the product; flush_queues
// writes new lines in bulk by the same rules, so a change here has to be made there too.
void Cls_OP::Add_Itens_New(const std::string& sPror_Pkey, const std::string& sProm_Pkey,
                           const std::string& sProd_Pkey, double dQty_Estrutura,
                           double dQty_Requisitado, const std::string& /*sWIP_Almx_Pkey*/,
                           long ePCP_Valorizacao, const std::string& sMP_Almx_Pkey) {
  // The order's line of the product, its quantity, whether its exit type moves stock, whether
  // it has open schedules and the product's purchase price, in one round trip.
  db::Recordset rs = conn().open(
      "SELECT (SELECT i.poit_pkey FROM Production_Order_Moviment_Itens i WHERE i.poit_prod_fkey ="
      " $1 AND i.poit_pror_fkey = p.pror_pkey ORDER BY i.poit_pkey LIMIT 1),"
      " (SELECT COALESCE(i.poit_qty_requisitado, 0) FROM Production_Order_Moviment_Itens i WHERE"
      " i.poit_prod_fkey = $1 AND i.poit_pror_fkey = p.pror_pkey ORDER BY i.poit_pkey LIMIT 1),"
      " COALESCE(p.pror_qty, 0), COALESCE(m.moty_movi_esto, 0),"
      " EXISTS (SELECT 1 FROM Production_Order_Moviment s WHERE s.prom_pror_fkey = p.pror_pkey"
      " AND s.prom_end__date IS NULL),"
      " (SELECT prod_buy__pric FROM Product WHERE prod_pkey = $1)"
      " FROM (SELECT $2::citext AS key) k LEFT JOIN Production_Order p ON p.pror_pkey = k.key"
      " LEFT JOIN Moviment_Type m ON m.moty_pkey = p.pror_saida_moty_fkey",
      {db::Value(sProd_Pkey), db::Value(sPror_Pkey)});
  // A lasting side effect: explode_level reads this member later. The query starts from a one-row
  // key, so there is a row to read even when the order is not found, and the flag then becomes
  // false.
  movimenta_estoque_ = number(rs, 3) != 0;
  const std::string existing = core::trimmed(rs, 0);
  if (!existing.empty()) {
    // Merged: the requirement adds up; the quantity per unit follows it unless the order's
    // quantity is 0, when it keeps what it was (there is no unit to divide by).
    const double before = number(rs, 1);
    const double order_qty = number(rs, 2);
    // An order of 10 units whose line requires 20 and receives 5 more ends with a requirement of
    // 25 and 2.5 per unit.
    conn().execute(
        "UPDATE Production_Order_Moviment_Itens SET poit_qty_requisitado ="
        " COALESCE(poit_qty_requisitado, 0) + $2::numeric, poit_qty_estrutura = CASE WHEN"
        " $3::numeric <> 0 THEN $4::numeric / $3::numeric ELSE poit_qty_estrutura END"
        " WHERE poit_pkey = $1",
        {db::Value(existing), db::Value(taken2(dQty_Requisitado)), db::Value(order_qty),
         db::Value(before + dQty_Requisitado)});
    return;
  }
  const bool open_schedules = core::flag(rs, 4);
  // Valuation 1 takes the cost from stock in the materials warehouse and 2 takes the purchase
  // price; other values leave it at 0.
  double cost = 0;
  if (ePCP_Valorizacao == 1) {
    double last = 0;
    stock::Cls_Stock().GetCusto(sProd_Pkey, sMP_Almx_Pkey, cost, last);
  } else if (ePCP_Valorizacao == 2) {
    cost = number(rs, 5);
  }
  // The same cost fills both the current and the planned column. RETURNING gives the new key at
  // once, and the allocation rows below need it as their link.
  db::Recordset inserted = conn().open(
      "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prom_fkey,"
      " poit_prod_fkey, poit_qty_estrutura, poit_qty_requisitado, poit_custo_unitario,"
      " poit_custo_unitario_previsto, poit_almx_fkey, poit_tipo_produto) VALUES (NEWID(), $1, $2,"
      " $3, $4, $5, $6, $6, $7, (SELECT COALESCE(btrim(t.tipr_desc), '') FROM Product p LEFT JOIN"
      " Product_Type t ON t.tipr_code = p.prod_tipr_fkey WHERE p.prod_pkey = $3))"
      " RETURNING poit_pkey",
      {db::Value(sPror_Pkey), sql::key_or_null(sProm_Pkey), db::Value(sProd_Pkey),
       db::Value(dQty_Estrutura), db::Value(dQty_Requisitado), db::Value(cost),
       db::Value(sMP_Almx_Pkey)});
  // The allocation rows are only for schedules without an end date. A schedule of 50 units with
  // 2.5 per unit is allocated 125.
  if (!open_schedules) return;
  // One allocation row per open schedule of the order.
  conn().execute(
      "INSERT INTO Production_Order_Moviment_History (prhy_pkey, prhy_prom_fkey, prhy_prod_fkey,"
      " prhy_saldo_alocado, prhy_saldo_utilizado, prhy_saldo_desvio, prhy_baixa_kard_fkey,"
      " prhy_chave_trans_almx, prhy_tipo_valorizacao, prhy_poit_fkey)"
      " SELECT NEWID(), m.prom_pkey, $2, COALESCE(m.prom_qty, 0) * $3, 0, 0, NULL, NULL,"
      " COALESCE(p.pror_custo_sugerido, ''), $4 FROM Production_Order_Moviment m"
      " JOIN Production_Order p ON p.pror_pkey = m.prom_pror_fkey"
      " WHERE m.prom_pror_fkey = $1 AND m.prom_end__date IS NULL ORDER BY m.prom_pkey",
      {db::Value(sPror_Pkey), db::Value(sProd_Pkey), db::Value(dQty_Estrutura),
       db::Value(core::text_of(inserted, 0))});
}

// Entry point of an explosion: loads what the order already holds, walks the sheet level by level
// while lines gather in the queue, then writes what is left. Lines are written earlier only when a
// child order has to be judged against them.
bool Cls_OP::Add_Itens_Recursive(const ExplosionRequest& r) {
  refresh_moves_stock(r.sProrPkey);
  LineQueue queue;
  queue.order = r.sProrPkey;
  {
    db::Recordset rs = conn().open(
        "SELECT COALESCE((SELECT pror_qty FROM Production_Order WHERE pror_pkey = $1), 0),"
        " (SELECT string_agg(DISTINCT lower(poit_prod_fkey::text), chr(31)) FROM"
        " Production_Order_Moviment_Itens WHERE poit_pror_fkey = $1)",
        {db::Value(r.sProrPkey)});
    queue.order_qty = number(rs, 0);
    const std::string stored = core::text_of(rs, 1);
    // The products already in the table arrive as one text joined by character 31, in lower case
    // to match the keys that queue_line builds. No text means no lines, and the list stays empty.
    if (!stored.empty()) queue.stored = vb::Split(stored, std::string(1, '\x1f'));
  }
  const bool done = explode_level(r, queue);
  // Lines queued after the last flush inside the explosion are still only in memory and would be
  // lost without this.
  flush_lines(queue);
  // Tells the code that follows whether the ABC classes were written with the lines or still have
  // to be worked out.
  lines_classified_ = queue.classified;
  return done;
}

// Handles one level of a sheet: a phantom is replaced by its own components through recursion,
// other components become lines and may lead to a child order. dMultiplicador carries the quantity
// per unit of the order and dQtde the total quantity, and both grow on the way down.
bool Cls_OP::explode_level(const ExplosionRequest& r, LineQueue& queue) {
  // Stays on the path until this level returns, including while child orders are being created
  // from it.
  PathEntry exploding(explosion_path_, r.sProd_Pkey);
  const bool ruvo = Session().DatabaseUpper() == "RUVO";
  for (const SheetLine& l : sheet_lines(r)) {
    if (l.phantom) {
      // The inner level marks the phantom on the path and refuses a loop back to it.
      const double q = taken2(l.qty);
      // Both quantities are scaled by the phantom's quantity. In an order of 10, a phantom used
      // twice passes down 20 and 2; a component used 3 times in it then gets 60 in total and 6 per
      // unit.
      ExplosionRequest inner = r;
      inner.sProd_Pkey = l.component;
      inner.sPrmi_offline_prmo_fkey = l.offline;
      inner.dQtde = r.dQtde * q;
      inner.dMultiplicador = r.dMultiplicador * q;
      if (!explode_level(inner, queue)) return false;
      // The phantom gets no line of its own, only its components do.
      continue;
    }
    // An ordinary component that is the product of a level being exploded: the sheet
    // contains itself (a child order of it would explode the same sheet again).
    refuse_cycle(explosion_path_, l.component);
    std::string c = l.component;
    // Two components have a fixed substitute, used only when the stock available in the materials
    // warehouse is short of the whole need. With 10 needed, 8 available switches and 10 available
    // does not. The check is skipped when the order does not move stock.
    if (movimenta_estoque_ && (l.bar_code == "RUVO-17220" || l.bar_code == "RUVO-389")) {
      const double free = taken2(stock::Cls_Stock().GetActual_Qty(c, "", r.sMP_Almx_Pkey));
      if (free < l.qty * r.dQtde)
        c = l.bar_code == "RUVO-17220" ? "0163010100010002" : "##00000000115902";
    }
    // The family tested is that of the component on the sheet, even after a substitution. A match
    // gets neither a line nor a child order.
    if (ruvo && l.family == "01930101") continue;
    queue_line(queue, c, l.qty * r.dMultiplicador, l.qty * r.dQtde, r.eValorizacao,
               r.sMP_Almx_Pkey);
    // A substitute has a sheet of its own, or none, so it is looked up again; the one read with
    // the line belongs to the replaced component.
    const std::string sheet =
        c == l.component
            ? l.own_sheet
            : sql::scalar_text("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = $1",
                               {db::Value(c)});
    // A child order needs all three: an order that moves stock, cascading switched on, and a
    // component with a sheet.
    if (!movimenta_estoque_ || !gera_cascata_ || sheet.empty()) continue;
    // The reservation and the balances below read the lines: they are written first.
    flush_lines(queue);
    Ajustar_Empenho(r.sProrPkey, "");
    const double required = l.qty * r.dQtde;
    // The order's own requirement is added back to the available balance, and running production
    // is added. Available -6, required 10 and 2 in production give a cover of 6, so 4 are left to
    // make. With a full cascade the cover is 0 and the whole requirement is ordered.
    const double cover = cascata_integral_
                             ? 0
                             : taken2(stock::Cls_Stock().GetActual_Qty(c, "", r.sWIP_Almx_Pkey)) +
                                   required + Get_Saldo_EmProducao(c);
    double p = required;
    // Cover of zero or less leaves p at the full requirement, so a deep shortage caused by other
    // orders does not enlarge this child order.
    if (cover > 0) p = cover >= required ? 0 : required - cover;
    if (p > 0) cascade_child(r, c, p);
  }
  return true;
}

// Keeps one line for each product in an order, however many branches of the sheet lead to it. The
// product may already be in the table, may be waiting in the queue, or may be new, and these cases
// are tried in that order.
void Cls_OP::queue_line(LineQueue& queue, const std::string& product, double estrutura,
                        double requisitado, long valorizacao, const std::string& mp_warehouse) {
  const std::string key = vb::LCase(vb::Trim(product));
  // Growing a stored line changes the order's total cost, so classes written by an earlier flush
  // no longer hold; clearing the classified flag records that.
  if (std::find(queue.stored.begin(), queue.stored.end(), key) != queue.stored.end()) {
    // Merged into a line the table already holds.
    queue.classified = false;
    Add_Itens_New(queue.order, "", product, estrutura, requisitado, "", valorizacao, mp_warehouse);
    return;
  }
  for (QueuedLine& line : queue.lines) {
    if (vb::LCase(vb::Trim(line.product)) != key) continue;
    // As Add_Itens_New merges: the requirement adds up; the quantity per unit follows it
    // unless the order's quantity is 0 (there is no unit to divide by).
    const double before = line.requisitado;
    // With an order quantity of 4, a queued 8 joined by 4 more becomes a requirement of 12 and 3
    // per unit. The line keeps the cost and warehouse it was first queued with.
    line.requisitado += taken2(requisitado);
    if (queue.order_qty != 0) line.estrutura = (before + requisitado) / queue.order_qty;
    return;
  }
  QueuedLine line{.product = product,
                  .warehouse = mp_warehouse,
                  .estrutura = estrutura,
                  .requisitado = requisitado};
  // The stock cost is read once, when the product is first queued. For valuation 2 only a flag is
  // set, and the insert in flush_queues reads the purchase price itself; other values leave the
  // cost as it was initialised.
  if (valorizacao == 1) {
    double last = 0;
    stock::Cls_Stock().GetCusto(product, mp_warehouse, line.cost, last);
  } else {
    line.cost_is_price = valorizacao == 2;
  }
  queue.lines.push_back(std::move(line));
}

// The queued lines in one statement, each with one allocation row per open schedule of the
// order, as Add_Itens_New writes them one by one. When they are every line of the order they
// get their ABC classes too.
void Cls_OP::flush_lines(LineQueue& queue) { flush_queues({&queue}); }

// The queued lines of several orders in one statement, each order's ABC classes from its own
// total; the queues all hold every line of their orders, or none does.
void Cls_OP::flush_queues(const std::vector<LineQueue*>& queues) {
  // Queues with nothing waiting are left out, so their classified flag stays as it was and an
  // empty flush sends no statement.
  std::vector<LineQueue*> filled;
  for (LineQueue* q : queues)
    if (!q->lines.empty()) filled.push_back(q);
  if (filled.empty()) return;
  // Classes can be given only when nothing was stored before, since the queue then holds the
  // order's full cost. The first queue answers for all, which is why they must be alike. A second
  // flush of the same order finds stored products and clears the flag.
  const bool classified = filled.front()->stored.empty();
  for (LineQueue* q : filled) q->classified = classified;
  const sql::AbcLimits limits = classified ? sql::abc_limits() : sql::AbcLimits{};
  const std::string sep(1, '\x1f');
  // Seven lists run in parallel, one entry for each line, and the statement joins the entries at
  // the same position into a row. Each loop pass must therefore add to all seven, and no value may
  // contain the separator.
  std::string orders, products, warehouses, estrutura, requisitado, costs, prices;
  bool first = true;
  for (LineQueue* q : filled) {
    for (const QueuedLine& l : q->lines) {
      // The lists span all the queues, so only the very first line of the first queue goes without
      // a separator.
      const std::string s = first ? "" : sep;
      first = false;
      orders += s + q->order;
      products += s + l.product;
      warehouses += s + l.warehouse;
      // fmt writes the shortest text that gives the same double back, with a point whatever the
      // locale, as the cast to numeric needs.
      estrutura += s + fmt::format("{}", l.estrutura);
      requisitado += s + fmt::format("{}", l.requisitado);
      costs += s + fmt::format("{}", l.cost);
      prices += s + (l.cost_is_price ? "1" : "0");
    }
  }
  // Works in stages: u unpacks the lists, v fixes decimals and costs, w adds the total of each
  // order, lines inserts, and the last part creates allocations from the returned rows. The casts
  // in v come before the multiplication, so classes rest on the figures that are stored. Lines
  // costing 60, 30 and 10 are each compared with 100. The positions 9 and 10 given to abc_class
  // must follow the limits if parameters are added.
  conn().execute(
      "WITH u AS (SELECT * FROM unnest(string_to_array($1, chr(31))::citext[],"
      " string_to_array($2, chr(31))::citext[],"
      " string_to_array($3, chr(31))::citext[], string_to_array($4, chr(31))::numeric[],"
      " string_to_array($5, chr(31))::numeric[], string_to_array($6, chr(31))::numeric[],"
      " string_to_array($7, chr(31))::int[]) WITH ORDINALITY AS u(ord, prod, almx, estr, req,"
      " cost, price, n)),"
      " v AS (SELECT u.ord, u.prod, u.almx, u.n, u.estr::numeric(28,10) AS estr,"
      " u.req::numeric(28,10) AS req, (CASE WHEN u.price = 1 THEN COALESCE(p.prod_buy__pric, 0)"
      " ELSE u.cost END)::numeric(19,4) AS cost, COALESCE(btrim(t.tipr_desc), '') AS tipo"
      " FROM u LEFT JOIN Product p ON p.prod_pkey = u.prod"
      " LEFT JOIN Product_Type t ON t.tipr_code = p.prod_tipr_fkey),"
      " w AS (SELECT v.*, v.req * v.cost AS line_cost, SUM(v.req * v.cost) OVER (PARTITION BY"
      " v.ord) AS total FROM v),"
      " lines AS (INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey,"
      " poit_prom_fkey, poit_prod_fkey, poit_qty_estrutura, poit_qty_requisitado,"
      " poit_custo_unitario, poit_custo_unitario_previsto, poit_almx_fkey, poit_tipo_produto,"
      " poit_curva_abc) SELECT NEWID(), ord, NULL, prod, estr, req, cost, cost, almx, tipo,"
      " CASE WHEN $8::int = 1 THEN " +
          sql::abc_class("line_cost", "total", 9, 10) +
          " END FROM w ORDER BY n RETURNING poit_pkey, poit_pror_fkey, poit_prod_fkey,"
          " poit_qty_estrutura)"
          " INSERT INTO Production_Order_Moviment_History (prhy_pkey, prhy_prom_fkey,"
          " prhy_prod_fkey, prhy_saldo_alocado, prhy_saldo_utilizado, prhy_saldo_desvio,"
          " prhy_baixa_kard_fkey, prhy_chave_trans_almx, prhy_tipo_valorizacao, prhy_poit_fkey)"
          " SELECT NEWID(), m.prom_pkey, l.poit_prod_fkey, COALESCE(m.prom_qty, 0) *"
          " l.poit_qty_estrutura, 0, 0, NULL, NULL, COALESCE(o.pror_custo_sugerido, ''),"
          " l.poit_pkey FROM lines l JOIN Production_Order_Moviment m ON m.prom_pror_fkey ="
          " l.poit_pror_fkey AND m.prom_end__date IS NULL JOIN Production_Order o ON o.pror_pkey"
          " = m.prom_pror_fkey",
      {db::Value(orders), db::Value(products), db::Value(warehouses), db::Value(estrutura),
       db::Value(requisitado), db::Value(costs), db::Value(prices), db::Value(classified ? 1 : 0),
       db::Value(limits.a), db::Value(limits.b)});
  // Only after the insert succeeds do the products move to the stored list, so a later line for
  // one of them goes to Add_Itens_New. Clearing the queue keeps them from being inserted twice.
  for (LineQueue* q : filled) {
    for (const QueuedLine& l : q->lines) q->stored.push_back(vb::LCase(vb::Trim(l.product)));
    q->lines.clear();
  }
}

// A child order of the order being exploded for a manufactured component.
void Cls_OP::cascade_child(const ExplosionRequest& r, const std::string& component, double p) {
  // Fetches the parent's due date and the component's lead time together; the two subqueries stand
  // alone, so one row comes back whatever they find.
  db::Recordset rs = conn().open(
      "SELECT (SELECT pror_prev_date FROM Production_Order WHERE pror_pkey = $1),"
      " (SELECT COALESCE(prod_lead_time, 0) FROM Product WHERE prod_pkey = $2)",
      {db::Value(r.sProrPkey), db::Value(component)});
  const db::Value due = rs.Fields(0).Value();
  const double lead = number(rs, 1);
  const vb::DateTime parent_due = due.is_null() ? vb::DateTime{} : due.to_date();
  OrderRequest child;
  child.sProdPkey = component;
  child.dQtde = p;
  // Counts back from the parent's due date in microseconds, which keeps part days: a lead time of
  // 2.5 days means 60 hours earlier.
  child.dtData_Prevista = vb::DateTime::from_micros(
      parent_due.micros() - static_cast<std::int64_t>(lead * vb::DateTime::kMicrosPerDay));
  child.sMoty_Entrada = moty_entrada_;
  child.sMoty_Saida = moty_saida_;
  child.sDEP_Vivi_Fkey = r.sOP_Cascata_DEP_Vivi_Fkey;
  child.sDEP_Pror_Fkey = r.sProrPkey;
  // The quantity the parent depends on equals the quantity ordered, because the child is made only
  // for this shortage.
  child.dDep_Qtde = p;
  child.dEmissao = Marn_Generic::GetServerDate();
  child.sMP_Almx_Fkey = r.sMP_Almx_Pkey;
  child.sPA_Almx_Fkey = r.sPA_Almx_Pkey;
  child.sWIP_Almx_Fkey = r.sWIP_Almx_Pkey;
  // The valuation comes from the request being exploded, whereas Add_Cascata sets a fixed 1.
  child.eValorizacao = r.eValorizacao;
  child.sPoty_Pkey = r.sPoty_Pkey;
  child.sPost_Pkey = r.sPost_Pkey;
  child.sClassificacao = r.sNew_Classificacao;
  child.bPrev_Date_Baseado_Lead_Time = r.bPrev_Date_Baseado_Lead_Time;
  child.bIgnorar_Quarentena = r.bIgnorar_Quarentena;
  child.bForcar_Cascata = true;
  child.sProjeto_ID = r.sProjeto_ID;
  child.sLOG_Mensagem = r.sLOG_Mensagem;
  // Runs on this same object, so an explosion started by the child finds the parent's products
  // still on explosion_path_ and is refused if it reaches one of them.
  Add(child);
}

}  // namespace production
