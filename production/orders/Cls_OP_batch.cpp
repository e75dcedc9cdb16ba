// Several top-level production orders created together: what Add does for each, in set
// statements over the whole batch, for the requests whose creation needs no step of its own
// (no child orders, no phantom sheets, no installation steps).
#include <fmt/format.h>

#include <map>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "security/rights/Cls_Security.h"

namespace production {

using sql::conn;
using sql::number;

namespace {

// Creates a list of orders with statements that cover them all, leaving to the loops only what
// differs per order. Requests and sheets are checked first, and a false result before the first
// write lets the caller turn to single creation. After that the rows go in with one INSERT, and
// the component lines are queued and flushed together before the reservation. The vectors of
// requests, keys, numbers and queues run in parallel, one index meaning one order. Keys are
// lower-cased before they index a map.
struct SheetLine {
  std::string component, bar_code;
  double qty = 0;
};

}  // namespace

// Every false return comes before the first write and leaves numbers empty, though the member
// flags may have changed. An empty list counts as success. On success numbers[i] belongs to
// requests[i].
bool Cls_OP::Add_Batch(std::vector<OrderRequest>& requests, std::vector<std::string>& numbers) {
  numbers.clear();
  if (requests.empty()) return true;
  const std::string database = Session().DatabaseUpper();
  // These are the two databases for which customer_steps changes a single order after its
  // creation.
  if (database == "RUVO" || database == "GANDREL") return false;
  const std::string exit_type = requests.front().sMoty_Saida;
  for (const OrderRequest& r : requests) {
    // One unsuitable request turns down the whole list. The exit type has to be the same
    // throughout because it is read once and its flags then apply to every order.
    if (!vb::Trim(r.sCustom_Docu_Numb).empty() || !vb::Trim(r.sClassificacao).empty() ||
        r.bForcar_Cascata || r.eValorizacao == 1 || r.sMoty_Saida != exit_type)
      return false;
  }
  Marn_Generic::TransactionScope tx("Cls_OP.Add()");
  {
    db::Recordset rs = conn().open(
        "SELECT COALESCE(moty_op_cascata, 0), COALESCE(moty_movi_esto, 0) FROM Moviment_Type"
        " WHERE moty_pkey = $1",
        {db::Value(exit_type)});
    gera_cascata_ = !rs.EOF_() && number(rs, 0) != 0;
    movimenta_estoque_ = !rs.EOF_() && number(rs, 1) != 0;
  }
  if (gera_cascata_ || Marn_Generic::GetSetting("ERP_WIP_PICKING") == "1") {
    // Only reads have run so far, so the commit merely closes the transaction level.
    tx.commit();
    return false;
  }
  moty_entrada_ = requests.front().sMoty_Entrada;
  moty_saida_ = exit_type;

  // The products and their sheets in two reads; a sheet the batch cannot take leaves it to
  // single creation, before anything is written.
  std::vector<std::string> products;
  for (const OrderRequest& r : requests) products.push_back(r.sProdPkey);
  const db::Value product_keys(core::text_array(products));
  std::map<std::string, NewOrderProduct> info;
  // The database compares these keys as citext, without regard to case, while std::map does not;
  // hence the lower-casing. A product that is not found gets no entry, and its order is later
  // built from an empty NewOrderProduct.
  for (db::Recordset rs = conn().open(
           "SELECT p.prod_pkey, btrim(COALESCE(p.prod_desc_tecn, '')),"
           " btrim(COALESCE(p.prod_memo_producao, '')), (SELECT MAX(m.prmo_post_fkey) FROM"
           " Product_Mount m WHERE m.prmo_pkey = p.prod_prmo_fkey) FROM Product p WHERE"
           " p.prod_pkey = ANY($1::citext[])",
           {product_keys});
       !rs.EOF_(); rs.MoveNext())
    info[vb::LCase(core::trimmed(rs, 0))] = {true, core::text_of(rs, 1), core::text_of(rs, 2),
                                             core::trimmed(rs, 3)};
  std::map<std::string, std::vector<SheetLine>> sheets;
  // DISTINCT matters when two requests name the same product: without it each sheet line would
  // come back twice and double the quantities. A product without a sheet gives no rows.
  for (db::Recordset rs = conn().open(
           "SELECT u.k, i.prmi_prod_fkey, i.prmi_qty, c.prod_bar__code,"
           " COALESCE(m.prmo_use_child, 0) FROM (SELECT DISTINCT k FROM unnest($1::citext[]) k) u"
           " JOIN Product o ON o.prod_pkey = u.k JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey ="
           " o.prod_prmo_fkey JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey"
           " LEFT JOIN Product_Mount m ON m.prmo_pkey = c.prod_prmo_fkey"
           " ORDER BY u.k, i.prmi_order, i.prmi_pkey",
           {product_keys});
       !rs.EOF_(); rs.MoveNext()) {
    const std::string product = vb::LCase(vb::Trim(rs.Fields(0).Value().text_or_empty()));
    const SheetLine l{core::trimmed(rs, 1), vb::UCase(core::trimmed(rs, 3)), number(rs, 2)};
    const bool special =
        movimenta_estoque_ && (l.bar_code == "RUVO-17220" || l.bar_code == "RUVO-389");
    // A single line is enough to turn down the batch: a component whose own sheet has
    // prmo_use_child set, one of the two bar codes while stock moves, or a product listed as its
    // own component.
    if (number(rs, 4) != 0 || special || vb::LCase(l.component) == product) {
      tx.commit();
      return false;
    }
    sheets[product].push_back(l);
  }

  // Keys, numbers (under the numbering lock, one after another) and the moment of the batch.
  std::vector<std::string> keys;
  // One query returns as many new keys as there are requests.
  for (db::Recordset rs = conn().open("SELECT NEWID() FROM generate_series(1, $1)",
                                      {db::Value(static_cast<long long>(requests.size()))});
       !rs.EOF_(); rs.MoveNext()) {
    std::string key = vb::Trim(rs.Fields(0).Value().text_or_empty());
    // Drops the first and last character, so "{ABC}" becomes "ABC".
    if (!key.empty() && key.front() == '{') key = key.substr(1, key.size() - 2);
    keys.push_back(key);
  }
  const std::string first_number = next_order_number(conn());
  // Only the first number is drawn and the rest are counted up here: after 0000000041 come
  // 0000000042 and 0000000043. This holds only while the numbering lock keeps other creators out.
  long long next = std::stoll(first_number);
  lock_classification(conn());
  // Taken once, so all events and lead-time due dates of the batch start from the same moment.
  const vb::DateTime now = Marn_Generic::GetServerDate();

  // The 30 values of add_new_order_values plus classification and position. A value added there
  // has to be counted here, or the placeholders of every order after the first shift.
  constexpr std::size_t kColumns = 32;
  std::vector<db::Value> rows;
  std::string values;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    OrderRequest& r = requests[i];
    const std::string number = Voq_Proc::ZeroFill(std::to_string(next++), 10);
    numbers.push_back(number);
    const auto p = info.find(vb::LCase(vb::Trim(r.sProdPkey)));
    int position = 0;
    // The parent is empty because requests that bring a classification were turned down above.
    const std::string classification = new_classification(conn(), number, "", position);
    add_new_order_values(rows, r, p == info.end() ? NewOrderProduct{} : p->second, keys[i], true,
                         number, false);
    rows.insert(rows.end(), {db::Value(classification), db::Value(position)});
    std::string row = i == 0 ? "(" : ", (";
    for (std::size_t c = 1; c <= kColumns; ++c) {
      // Parameters are numbered across the whole statement: the second order (i = 1) starts at
      // $33, and its due date, $38, is written twice. Each row so fills 33 columns from 32
      // parameters.
      const std::size_t at = i * kColumns + c;
      row += fmt::format("${}{}", at, c == kColumns ? ")" : ", ");
      if (c == 6)
        row += fmt::format("${}, ", at);  // the same due date, also stored as the first forecast
    }
    values += row;
  }
  conn().execute(std::string(kNewOrderColumns) +
                     ", pror_classificacao, pror_classificacao_ordem) VALUES " + values,
                 std::span<const db::Value>(rows));

  // The security events and what each order is made for, as Add writes them.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    OrderRequest& r = requests[i];
    if (!r.sLOG_Mensagem.empty()) {
      std::string event;
      Cls_Security().Add_Evento(event, numbers[i], true, Session().UserKey, Session().UserKey,
                                vb::Trim(r.sDEP_Vivi_Fkey), r.sLOG_Mensagem,
                                now.to_sql_text().substr(0, 10), Session().Computer);
    }
    r.sDEP_Vivi_Fkey = vb::Trim(r.sDEP_Vivi_Fkey);
    r.sDEP_Seli_Fkey = vb::Trim(r.sDEP_Seli_Fkey);
    r.sDEP_Pror_Fkey = vb::Trim(r.sDEP_Pror_Fkey);
    if (!r.sDEP_Vivi_Fkey.empty() || !r.sDEP_Seli_Fkey.empty() || !r.sDEP_Pror_Fkey.empty())
      Add_Dependency(keys[i], r.sDEP_Seli_Fkey, r.sDEP_Pror_Fkey, r.sDEP_Vivi_Fkey, r.dDep_Qtde);
  }

  // Every order's lines in one statement, merged as the explosion merges them.
  std::vector<LineQueue> queues(requests.size());
  // Holds pointers into queues, which is sized beforehand and must not grow while they are in use.
  // Orders without sheet lines stay out.
  std::vector<LineQueue*> filled;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const OrderRequest& r = requests[i];
    LineQueue& q = queues[i];
    q.order = keys[i];
    q.order_qty = r.dQtde;
    const auto sheet = sheets.find(vb::LCase(vb::Trim(r.sProdPkey)));
    if (sheet == sheets.end()) continue;
    // Passes on the quantity per unit and the total: 2.5 per unit in an order for 40 gives 100.
    for (const SheetLine& l : sheet->second)
      queue_line(q, l.component, l.qty, l.qty * r.dQtde, r.eValorizacao, r.sMP_Almx_Fkey);
    filled.push_back(&q);
  }
  flush_queues(filled);
  // Has to follow the flush, which writes the lines that the reservation works on.
  adjust_reservations(keys, "", movimenta_estoque_);

  // The due dates from the lead times, for the orders that ask for them.
  std::vector<std::string> dated, days;
  // dated and days must stay the same length, since the update pairs them by position; index finds
  // that position from an order key.
  std::map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (!requests[i].bPrev_Date_Baseado_Lead_Time) continue;
    index[vb::LCase(keys[i])] = dated.size();
    dated.push_back(keys[i]);
    days.emplace_back("0");
  }
  if (!dated.empty()) {
    // Times marked '+' are added up and of those marked '>' the longest counts: 2 and 3 with '+',
    // 4 and 7 with '>' give 5 and 7, which lead_time_total combines with the product's own time.
    // The LEFT JOINs keep orders that have no lines.
    for (db::Recordset rs = conn().open(
             "SELECT o.pror_pkey, COALESCE(SUM(CASE WHEN p.prod_lead_time_parcial_tipo = '+'"
             " THEN p.prod_lead_time_parcial END), 0), COALESCE(MAX(CASE WHEN"
             " p.prod_lead_time_parcial_tipo = '>' THEN p.prod_lead_time_parcial END), 0),"
             " COALESCE(MAX(t.prod_lead_time), 0) FROM Production_Order o JOIN Product t ON"
             " t.prod_pkey = o.pror_prod_fkey LEFT JOIN Production_Order_Moviment_Itens i ON"
             " i.poit_pror_fkey = o.pror_pkey LEFT JOIN Product p ON p.prod_pkey ="
             " i.poit_prod_fkey WHERE o.pror_pkey = ANY($1::citext[]) GROUP BY o.pror_pkey",
             {db::Value(core::text_array(dated))});
         !rs.EOF_(); rs.MoveNext()) {
      const std::size_t at = index.at(vb::LCase(core::trimmed(rs, 0)));
      days[at] = std::to_string(lead_time_total(number(rs, 1), number(rs, 2), number(rs, 3)));
    }
    // Whole days of 24 hours after the batch's moment, as single creation adds them.
    conn().execute(
        "UPDATE Production_Order o SET pror_prev_date = $3::timestamp + d.n * interval '1 day'"
        " FROM unnest($1::citext[], $2::int[]) AS d(k, n) WHERE o.pror_pkey = d.k",
        {db::Value(core::text_array(dated)), db::Value(core::text_array(days)), db::Value(now)});
  }
  // Unlike Add, the batch loads no order afterwards; the caller learns of the new ones through
  // numbers.
  tx.commit();
  return true;
}

}  // namespace production
