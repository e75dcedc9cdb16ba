// The routing sheet store: what the sheet form reads of routes and sheets, and its changes.
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "production/orders/Cls_OP.h"
#include "production/routings/routing_sheet_store.h"

namespace production::routing_sheet {

using core::text_of;
using core::trimmed;

std::string order_product(db::Connection& conn, const std::string& pror) {
  db::Recordset rs = conn.open("SELECT pror_prod_fkey FROM Production_Order WHERE pror_pkey = $1",
                               {db::Value(pror)});
  return rs.EOF_() ? std::string() : trimmed(rs, 0);
}

std::vector<std::pair<std::string, std::string>> route_products(db::Connection& conn,
                                                                const std::string& pror) {
  // The EXISTS test keeps only products that have at least one Process_Flow row. The two IN tests
  // are joined by OR inside one WHERE, so a product that is both the order's own and on a material
  // line is still listed once. The key closes the ORDER BY, which keeps products with equal
  // descriptions in a fixed order.
  db::Recordset rs = conn.open(
      "SELECT p.prod_pkey, MAX(p.prod_desc) FROM Product p WHERE EXISTS (SELECT 1 FROM"
      " Process_Flow f WHERE f.prfl_child_prod_fkey = p.prod_pkey) AND (p.prod_pkey IN (SELECT"
      " poit_prod_fkey FROM Production_Order_Moviment_Itens WHERE poit_pror_fkey = $1) OR"
      " p.prod_pkey IN (SELECT pror_prod_fkey FROM Production_Order WHERE pror_pkey = $1))"
      " GROUP BY p.prod_pkey ORDER BY MAX(p.prod_desc), p.prod_pkey",
      {db::Value(pror)});
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(trimmed(rs, 0), trimmed(rs, 1));
  return out;
}

std::vector<RouteStep> route_steps(db::Connection& conn, const std::string& product,
                                   const std::optional<std::string>& group) {
  // $2 is a switch: 0 turns the group test off, 1 compares prfl_grupo with $3. A group given as
  // empty text is therefore still a filter, unlike no group at all. The inner join drops steps
  // whose operation no longer exists.
  db::Recordset rs = conn.open(
      "SELECT f.prfl_pkey, f.prfl_oper_fkey, f.prfl_ouqu_fkey, f.prfl_oper_code,"
      " f.prfl_tempo_padrao, o.oper_desc FROM Process_Flow f JOIN Operations_And_Activities o ON"
      " o.oper_pkey = f.prfl_oper_fkey WHERE f.prfl_child_prod_fkey = $1 AND ($2::int = 0 OR"
      " f.prfl_grupo = $3) ORDER BY f.prfl_oper_code, f.prfl_pkey",
      {db::Value(product), db::Value(group ? 1 : 0), db::Value(group ? *group : std::string())});
  std::vector<RouteStep> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    RouteStep s;
    s.step = text_of(rs, 0);
    s.operation = text_of(rs, 1);
    s.equipment = text_of(rs, 2);
    s.product = product;
    s.code = trimmed(rs, 3);
    // A step without a standard time reads as 0, so callers can't tell it from a stored 0.
    s.standard_time = rs.Fields(4).Value().is_null() ? 0 : rs.Fields(4).Value().to_double();
    s.operation_desc = trimmed(rs, 5);
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<SheetRow> sheet(db::Connection& conn, const std::string& prom,
                            const std::string& product) {
  // An empty product turns the product test off. Positions can repeat, for example when add_custom
  // stores a typed number already in use, so the key settles the order of rows that share one.
  db::Recordset rs = conn.open(
      "SELECT f.flcr_pkey, f.flcr_oper_fkey, f.flcr_ouqu_fkey, p.prod_desc, f.flcr_oper_code,"
      " o.oper_desc, e.ouqu_desc, e.ouqu_memo, f.flcr_tempo_padrao, f.flcr_id, f.flcr_prfl_fkey,"
      " COALESCE(o.oper_bloqueio, 0) <> 0, f.flcr_order FROM Process_Flow_Report f JOIN"
      " Operations_And_Activities o ON o.oper_pkey = f.flcr_oper_fkey JOIN Our_Equipments e ON"
      " e.ouqu_pkey = f.flcr_ouqu_fkey JOIN Product p ON p.prod_pkey = f.flcr_prod_fkey WHERE"
      " f.flcr_prom_fkey = $1 AND ($2 = '' OR f.flcr_prod_fkey = $2) ORDER BY f.flcr_order,"
      " f.flcr_pkey",
      {db::Value(prom), db::Value(product)});
  std::vector<SheetRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    SheetRow r;
    r.key = text_of(rs, 0);
    r.operation = text_of(rs, 1);
    r.equipment = text_of(rs, 2);
    r.product_desc = trimmed(rs, 3);
    r.code = trimmed(rs, 4);
    r.operation_desc = trimmed(rs, 5);
    r.equipment_desc = trimmed(rs, 6);
    r.equipment_memo = trimmed(rs, 7);
    r.standard_time = rs.Fields(8).Value().is_null() ? 0 : rs.Fields(8).Value().to_double();
    r.id = trimmed(rs, 9);
    r.step = trimmed(rs, 10);
    r.blocked = rs.Fields(11).Value().to_bool();
    // A Null position reads as 0 here, although PostgreSQL sorts Nulls last in ascending order, so
    // such a row comes at the end of the list and not at its start.
    r.position =
        rs.Fields(12).Value().is_null() ? 0 : static_cast<int>(rs.Fields(12).Value().to_long());
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> sheet_products(db::Connection& conn,
                                                                const std::string& prom) {
  // DISTINCT works on the key and description pair: a sheet of ten activities on two products
  // gives two entries.
  db::Recordset rs = conn.open(
      "SELECT DISTINCT f.flcr_prod_fkey, p.prod_desc FROM Process_Flow_Report f JOIN Product p"
      " ON p.prod_pkey = f.flcr_prod_fkey WHERE f.flcr_prom_fkey = $1 ORDER BY p.prod_desc,"
      " f.flcr_prod_fkey",
      {db::Value(prom)});
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(text_of(rs, 0), trimmed(rs, 1));
  return out;
}

namespace {

// Whether an appointment of the programming carries the id of one of its activities (of that
// one activity when `flcr_pkey` is given): the shop floor's record of the work would lose the
// activity it was made on.
bool appointed(db::Connection& conn, const std::string& prom, const std::string& flcr_pkey) {
  // The link is the display id together with the programming, not the activity's key, so an
  // activity with a Null flcr_id never counts as appointed. One row is enough for the answer,
  // hence LIMIT 1.
  db::Recordset rs = conn.open(
      "SELECT 1 FROM Production_Order_Moviment_Detail d JOIN Process_Flow_Report f ON f.flcr_id"
      " = d.prmd_id AND f.flcr_prom_fkey = d.prmd_prom_fkey WHERE f.flcr_prom_fkey = $1 AND ($2"
      " = '' OR f.flcr_pkey = $2) LIMIT 1",
      {db::Value(prom), db::Value(flcr_pkey)});
  return !rs.EOF_();
}

// Locks the programming's activities in key order, so that two workstations changing one
// sheet take turns.
void lock_sheet(db::Connection& conn, const std::string& prom) {
  // Taking the rows in one fixed order keeps two sessions from each holding a row the other waits
  // for. The locks last until the transaction ends, so the caller must already have one open.
  conn.execute(
      "SELECT 1 FROM Process_Flow_Report WHERE flcr_prom_fkey = $1 ORDER BY flcr_pkey FOR UPDATE",
      {db::Value(prom)});
}

}  // namespace

Change delete_activity(db::Connection& conn, const std::string& flcr_pkey) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_FlowProcess.cmdRemover_Ficha_Click()");
  // FOR UPDATE holds the row from the appointment check to the delete. COALESCE turns the Null
  // programming of an order's own sheet into empty text, which the next test relies on.
  db::Recordset rs = conn.open(
      "SELECT COALESCE(flcr_prom_fkey, '') FROM Process_Flow_Report WHERE flcr_pkey = $1 FOR"
      " UPDATE",
      {db::Value(flcr_pkey)});
  if (rs.EOF_()) return Change::NotFound;
  const std::string prom = text_of(rs, 0);
  // Appointments are matched through the programming, so an activity on an order's own sheet has
  // none to look for and goes straight to the delete.
  if (!prom.empty() && appointed(conn, prom, flcr_pkey)) return Change::HasAppointments;
  // The materials point at the activity by its key, so they go first, while that key still exists.
  conn.execute("DELETE FROM Process_Flow_Report_Item WHERE flcri_flcr_fkey = $1",
               {db::Value(flcr_pkey)});
  // The remaining rows are not renumbered: deleting position 2 of 1, 2, 3 leaves 1 and 3, and move
  // then finds no neighbour between them.
  conn.execute("DELETE FROM Process_Flow_Report WHERE flcr_pkey = $1", {db::Value(flcr_pkey)});
  tx.commit();
  return Change::Done;
}

Change restart(db::Connection& conn, const std::string& prom) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_FlowProcess.cmdRestartFicha_Click()");
  // The lock comes before the appointment check, so the activities checked can't be changed by
  // another session before they are deleted.
  lock_sheet(conn, prom);
  // The empty key widens the check to the whole sheet: a single appointed activity refuses the
  // restart, and nothing is deleted.
  if (appointed(conn, prom, "")) return Change::HasAppointments;
  Cls_OP().Delete_Process_Flow_Report(prom, -1);
  tx.commit();
  return Change::Done;
}

Change move(db::Connection& conn, const std::string& prom, const std::string& flcr_pkey, bool up) {
  Marn_Generic::TransactionScope tx(
      conn, up ? "frmOP_FlowProcess.cmdUp_Click()" : "frmOP_FlowProcess.cmdDown_Click()");
  lock_sheet(conn, prom);
  // s is the activity to move and n the row exactly one position away in the same programming:
  // moving up from 4 looks for 3. If several rows hold that position, the lowest key is taken. An
  // activity that belongs to another programming also ends as NotFound, because s must match both
  // keys.
  db::Recordset rs = conn.open(
      "SELECT n.flcr_pkey FROM Process_Flow_Report s JOIN Process_Flow_Report n ON"
      " n.flcr_prom_fkey = s.flcr_prom_fkey AND n.flcr_order = s.flcr_order + $3 WHERE"
      " s.flcr_pkey = $1 AND s.flcr_prom_fkey = $2 ORDER BY n.flcr_pkey LIMIT 1",
      {db::Value(flcr_pkey), db::Value(prom), db::Value(up ? -1 : 1)});
  if (rs.EOF_()) return Change::NotFound;
  const std::string neighbour = text_of(rs, 0);
  swap_positions(conn, flcr_pkey, neighbour, up);
  tx.commit();
  return Change::Done;
}

// The rows are shifted by one in opposite directions rather than given each other's stored values,
// so this is an exchange only when the two are direct neighbours, as move makes sure. Moving up
// from 4 with the neighbour at 3 turns 4 into 3 and 3 into 4.
void swap_positions(db::Connection& conn, const std::string& flcr_pkey,
                    const std::string& neighbour, bool up) {
  // The right-hand sides of an UPDATE read the old row, so the code has to add the shift itself:
  // position 4 shifted by -1 gets order 3 and code (4 - 1) * 10, \"30\". A code typed through
  // add_custom is replaced by this rule too.
  const auto shift = [&](const std::string& key, int by) {
    conn.execute(
        "UPDATE Process_Flow_Report SET flcr_order = flcr_order + $2, flcr_oper_code ="
        " ((flcr_order + $2) * 10)::text WHERE flcr_pkey = $1",
        {db::Value(key), db::Value(by)});
  };
  // Between the two updates both rows hold the same position, which is why they belong in one
  // transaction.
  shift(flcr_pkey, up ? -1 : 1);
  shift(neighbour, up ? 1 : -1);
}

// Setup time, position and code stay as they were. A key that matches no row changes nothing and
// is not reported.
void set_equipment(db::Connection& conn, const std::string& flcr_pkey, const std::string& ouqu_pkey,
                   double standard_time) {
  conn.execute(
      "UPDATE Process_Flow_Report SET flcr_ouqu_fkey = $2, flcr_tempo_padrao = $3 WHERE"
      " flcr_pkey = $1",
      {db::Value(flcr_pkey), db::Value(ouqu_pkey), db::Value(standard_time)});
}

int number_labels(db::Connection& conn, const std::string& prom, const std::string& session) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_FlowProcess.cmdEtiqueta_Click()");
  lock_sheet(conn, prom);
  // Groups count rows, not positions, so gaps in the numbering don't leave short labels. The
  // division is an integer one: row 9 gives (9 - 1) / 9 + 1 = 1, row 10 gives 2, and twenty
  // activities fill three groups.
  conn.execute(
      "UPDATE Process_Flow_Report f SET flcr_grupo_etiqueta = n.grupo FROM (SELECT flcr_pkey,"
      " (row_number() OVER (ORDER BY flcr_order, flcr_pkey) - 1) / 9 + 1 AS grupo FROM"
      " Process_Flow_Report WHERE flcr_prom_fkey = $1) n WHERE f.flcr_pkey = n.flcr_pkey",
      {db::Value(prom)});
  // Only this session's rows are cleared, so label rows another workstation wrote for the same
  // programming stay.
  conn.execute("DELETE FROM Report_Product_Etiquetas WHERE prom_pkey = $1 AND etiq_session = $2",
               {db::Value(prom), db::Value(session)});
  // The highest group just written sets how many rows are made. For an empty sheet COALESCE gives
  // 0, the series from 1 to 0 is empty, and the method answers 0. RETURNING gives one row for each
  // label inserted, which the loop below counts.
  db::Recordset rs = conn.open(
      "INSERT INTO Report_Product_Etiquetas (etiq_session, prom_pkey, ordem_etiquetas) SELECT $2,"
      " $1, g FROM generate_series(1, (SELECT COALESCE(MAX(flcr_grupo_etiqueta), 0)::int FROM"
      " Process_Flow_Report WHERE flcr_prom_fkey = $1)) g RETURNING 1",
      {db::Value(prom), db::Value(session)});
  int labels = 0;
  for (; !rs.EOF_(); rs.MoveNext()) ++labels;
  tx.commit();
  return labels;
}

std::vector<Alternative> alternatives(db::Connection& conn, const std::string& prfl_pkey) {
  // The VALUES list turns the step's six equipment and time column pairs into rows numbered 0 to
  // 5. The join to Our_Equipments drops unfilled slots without renumbering the rest: with only
  // alternates 1 and 3 filled, the priorities are 0, 1 and 3.
  db::Recordset rs = conn.open(
      "SELECT a.priority, e.ouqu_pkey, CASE WHEN COALESCE(e.ouqu_memo, '') = '' THEN"
      " e.ouqu_desc ELSE e.ouqu_desc || ' [' || e.ouqu_memo || ']' END, a.tempo,"
      " f.prfl_tempo_padrao_setup FROM Process_Flow f CROSS JOIN LATERAL (VALUES (0,"
      " f.prfl_ouqu_fkey, f.prfl_tempo_padrao), (1, f.prfl_ouqu_alter_1_fkey,"
      " f.prfl_tempo_padrao_alter_1), (2, f.prfl_ouqu_alter_2_fkey, f.prfl_tempo_padrao_alter_2),"
      " (3, f.prfl_ouqu_alter_3_fkey, f.prfl_tempo_padrao_alter_3), (4, f.prfl_ouqu_alter_4_fkey,"
      " f.prfl_tempo_padrao_alter_4), (5, f.prfl_ouqu_alter_5_fkey, f.prfl_tempo_padrao_alter_5))"
      " a(priority, equipment, tempo) JOIN Our_Equipments e ON e.ouqu_pkey = a.equipment WHERE"
      " f.prfl_pkey = $1 ORDER BY a.priority",
      {db::Value(prfl_pkey)});
  std::vector<Alternative> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Alternative a;
    a.priority = static_cast<int>(rs.Fields(0).Value().to_long());
    a.equipment = text_of(rs, 1);
    a.text = trimmed(rs, 2);
    a.standard_time = rs.Fields(3).Value().is_null() ? 0 : rs.Fields(3).Value().to_double();
    // The setup time belongs to the step, so all its alternatives carry the same one.
    a.setup_time = rs.Fields(4).Value().is_null() ? 0 : rs.Fields(4).Value().to_double();
    out.push_back(std::move(a));
  }
  return out;
}

AddedActivity add_custom(db::Connection& conn, const CustomActivity& a) {
  Marn_Generic::TransactionScope tx(conn, "frmCritical_Process_Flow_Add_Custom.cmdSalvar_Click()");
  AddedActivity out;
  out.id = next_activity_id(conn);
  // The typed number is cut to a whole one, 12.7 becoming 12, and is used without asking
  // next_position. The code is then \"12\", not ten times the position as in add_activities.
  out.position = static_cast<int>(a.number);
  const bool linked = a.sequence != 0;
  // An empty link is stored as Null even when the activity has a sequence.
  const auto link = [&](const std::string& key) {
    return linked && !key.empty() ? db::Value(key) : db::Value::null();
  };
  // An empty programming must be stored as Null, because next_position finds an order's own sheet
  // by flcr_prom_fkey IS NULL.
  db::Recordset rs = conn.open(
      "INSERT INTO Process_Flow_Report (flcr_pkey, flcr_order, flcr_pror_fkey, flcr_custom_1,"
      " flcr_prod_fkey, flcr_oper_code, flcr_ouqu_fkey, flcr_oper_fkey, flcr_tempo_padrao,"
      " flcr_prom_fkey, flcr_sequencia, flcr_divergente_flcr_fkey, flcr_convergente_flcr_fkey,"
      " flcr_id) VALUES (NEWID(), $1, $2, NULL, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)"
      " RETURNING flcr_pkey",
      {db::Value(out.position), db::Value(a.pror), db::Value(a.product),
       db::Value(std::to_string(out.position)), db::Value(a.equipment), db::Value(a.operation),
       db::Value(a.standard_time), a.prom.empty() ? db::Value::null() : db::Value(a.prom),
       db::Value(a.sequence), link(a.divergent), link(a.convergent), db::Value(out.id)});
  out.key = text_of(rs, 0);
  tx.commit();
  return out;
}

std::vector<PlannedSlot> planned_slots(db::Connection& conn, const std::string& prom) {
  // The equipment comes from the slot, not from the activity, so it can differ from the one on the
  // sheet; the standard time is still the activity's. The brackets are written even when the memo
  // is empty.
  db::Recordset rs = conn.open(
      "SELECT p.ppla_pkey, f.flcr_oper_code, o.oper_desc, trim(COALESCE(e.ouqu_desc, '')) || ' ['"
      " || trim(COALESCE(e.ouqu_memo, '')) || ']', f.flcr_tempo_padrao, p.ppla_date,"
      " p.ppla_start_time, p.ppla_end_time FROM Production_Plan p JOIN Process_Flow_Report f ON"
      " f.flcr_pkey = p.ppla_flcr_fkey JOIN Operations_And_Activities o ON o.oper_pkey ="
      " f.flcr_oper_fkey JOIN Our_Equipments e ON e.ouqu_pkey = p.ppla_ouqu_fkey WHERE"
      " f.flcr_prom_fkey = $1 ORDER BY p.ppla_date, p.ppla_start_time, p.ppla_pkey",
      {db::Value(prom)});
  std::vector<PlannedSlot> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    PlannedSlot s;
    s.key = text_of(rs, 0);
    s.code = trimmed(rs, 1);
    s.operation_desc = trimmed(rs, 2);
    s.equipment = text_of(rs, 3);
    s.standard_time = rs.Fields(4).Value().is_null() ? 0 : rs.Fields(4).Value().to_double();
    // A slot without a date gets the default DateTime instead of being dropped.
    s.day = core::date_of(rs, 5).value_or(vb::DateTime());
    s.start = rs.Fields(6).Value().is_null() ? 0 : static_cast<int>(rs.Fields(6).Value().to_long());
    s.end = rs.Fields(7).Value().is_null() ? 0 : static_cast<int>(rs.Fields(7).Value().to_long());
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace production::routing_sheet
