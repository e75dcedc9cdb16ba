/*
 * Works out an order's assembly minutes and shares pending materials among the rows of its flow
 * sheet, both by fixed operation keys. The minutes come from one query whose column depends on the
 * operation. The sharing ranks the sheet rows, then clears and refills them one at a time, reading
 * the pending list again for each so that what earlier rows took is already subtracted. It runs in
 * one transaction on the caller's connection. Two separate tests tell whether the session belongs
 * to the installation these rules serve.
 */
#include "production/routings/routing_ruvo.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace production::routing_ruvo {

namespace {

using core::text_of;
using core::trimmed;

// Operation keys as the installation's data holds them, compared without braces and case.
std::string bare_key(const std::string& key) {
  std::string k = vb::UCase(vb::Trim(key));
  // Braces go only as a pair; a key with just one keeps it and matches nothing. The keys in the
  // lists below must stay in upper case and without braces, since only the other side of the
  // comparison is normalised.
  if (k.size() >= 2 && k.front() == '{' && k.back() == '}') k = k.substr(1, k.size() - 2);
  return k;
}

// Ties an operation to the column with its time per product. The column name is joined into the
// SQL text, so it may come only from the constant table below.
struct Stage {
  const char* operation;
  const char* column;
};
constexpr std::array<Stage, 5> kStages{{
    {"C47568BC-4843-4A9F-9AEA-B2AE8298E4DE", "ruvomnt_tempo_mont"},
    {"61A2D06D-1D0E-455F-B2DE-AD179E8D0D27", "ruvomnt_tempo_mont_final"},
    {"56034C47-91DA-4F94-81CA-6E19B9DFBBC7", "ruvomnt_tempo_prep_montagem"},
    {"C011CC0C-7739-4753-92AA-B80900D20F3D", "ruvomnt_tempo_tipar_corrida"},
    {"A2BC3C0F-0A63-435D-907A-4FCC526064DA", "ruvomnt_tempo_teste_mont_hidrost"},
}};

constexpr std::array<const char*, 3> kKitOperations{"FA83B277-A320-4509-AD8E-04E4365021DC",
                                                    "C47568BC-4843-4A9F-9AEA-B2AE8298E4DE",
                                                    "AAD14C60-20BC-43ED-ACBE-40E304E535A4"};
constexpr std::array<const char*, 6> kCodedPartOperations{
    "FC6C0711-CAB8-4053-AFC4-007A00AD5375", "9936A1EF-9B9C-49CC-BFB5-6E40BD930F53",
    "92DCBD95-CC41-4AC0-9549-864D4A1A7EEA", "DC3D4AF2-D507-462E-A937-BB525C16C91C",
    "2A3151FC-8242-49D2-B579-CA5D26AD586F", "C5021668-8D48-499A-B39D-E0B21853E822"};
constexpr const char* kBodyOperation = "98FB1F8D-EB89-4D7F-ADB1-F207E91A0421";
constexpr const char* kAccessoryOperation = "61A2D06D-1D0E-455F-B2DE-AD179E8D0D27";
constexpr const char* kRemainderOperation = "56034C47-91DA-4F94-81CA-6E19B9DFBBC7";

// The trailing space makes a prefix match whole words only. Accented and plain spellings are
// listed separately because the comparison treats them as different, and entries must be in upper
// case because only the description is converted.
constexpr std::array<const char*, 15> kAccessoryPrefixes{"REDUTOR ",           "ATUADOR ",
                                                         "ALAVANCA ",          "MONITOR ",
                                                         "SILENCIADOR ",       "FILTRO ",
                                                         "SISTEMA QUANTUM ",   "SOLENÓIDE ",
                                                         "SOLENOIDE ",         "VÁLVULA SOLENÓIDE ",
                                                         "VÁLVULA SOLENOIDE ", "VALVULA SOLENÓIDE ",
                                                         "VALVULA SOLENOIDE ", "SENSOR ",
                                                         "POSICIONADOR "};
constexpr std::array<const char*, 1> kBodyPrefixes{"CORPO "};

template <std::size_t N>
bool one_of(const std::string& key, const std::array<const char*, N>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// A description begins with one of the prefixes, as written or after a "*".
template <std::size_t N>
bool begins_with(const std::string& description, const std::array<const char*, N>& prefixes) {
  const std::string d = vb::UCase(description);
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) {
    const std::string_view prefix(p);
    // "*Corpo 2" becomes "*CORPO 2" and matches "CORPO " once the star is skipped; "* Corpo 2"
    // does not, as the space after the star stays.
    return d.starts_with(prefix) || (d.starts_with('*') && d.substr(1).starts_with(prefix));
  });
}

struct Row {
  std::string key, operation;
  bool picking = false;
  std::string order_type;
  // Place in the handing-out order, lowest first; it does not decide which materials the row
  // takes.
  int rank = 0;
};

struct PendingMaterial {
  std::string product, code, desc;
  double pending = 0;
};

// The scope's sheet rows as the sequence store selects them ($1 programming, $2 order).
constexpr const char* kScope =
    "(CASE WHEN NULLIF($1::text, '') IS NOT NULL THEN f.flcr_prom_fkey = $1 ELSE"
    " f.flcr_pror_fkey = $2 AND f.flcr_prom_fkey IS NULL END)";

// Subtracts what the scope's sheet rows already hold of a product from its total: 10 required and
// 4 given leave 6, and nothing is listed at zero or below. A filled programming key reads the
// allocated balances of the history, an empty one the order's requested quantities; the NULLIF
// tests let only one half of the union yield rows.
std::vector<PendingMaterial> pending_now(db::Connection& conn, const routing_sequence::Scope& s) {
  db::Recordset rs = conn.open(
      "WITH src AS (SELECT prhy_prod_fkey AS prod, COALESCE(prhy_saldo_alocado, 0) AS total,"
      " prhy_pkey::text AS line FROM Production_Order_Moviment_History WHERE NULLIF($1::text,"
      " '') IS NOT NULL AND prhy_prom_fkey = $1 UNION ALL SELECT poit_prod_fkey,"
      " COALESCE(poit_qty_requisitado, 0), poit_pkey::text FROM Production_Order_Moviment_Itens"
      " WHERE NULLIF($1::text, '') IS NULL AND poit_pror_fkey = $2), given AS (SELECT"
      " i.flcri_prod_fkey AS prod, SUM(i.flcri_qtde) AS q FROM Process_Flow_Report_Item i JOIN"
      " Process_Flow_Report f ON f.flcr_pkey = i.flcri_flcr_fkey WHERE " +
          std::string(kScope) +
          " GROUP BY i.flcri_prod_fkey) SELECT s.prod, trim(p.prod_bar__code::text),"
          " p.prod_desc, s.total - COALESCE(g.q, 0) FROM src s JOIN Product p ON p.prod_pkey ="
          " s.prod LEFT JOIN given g ON g.prod = s.prod WHERE s.total - COALESCE(g.q, 0) > 0"
          " ORDER BY s.line",
      {db::Value(s.prom), db::Value(s.pror)});
  std::vector<PendingMaterial> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {text_of(rs, 0), trimmed(rs, 1), text_of(rs, 2), rs.Fields(3).Value().to_double()});
  return out;
}

}  // namespace

// Tests the customisation id, while by_database tests the session's database; the two can differ,
// so one cannot replace the other.
bool by_customisation() { return vb::UCase(vb::Trim(Session().CustomizationId)) == "RUVO"; }
bool by_database() { return Session().DatabaseUpper() == "RUVO"; }

// Sums stage time multiplied by structure quantity over the order's items. An operation outside
// kStages gives 0, as does an order whose products have no recorded times.
double assembly_minutes(db::Connection& conn, const std::string& pror,
                        const std::string& operation) {
  const std::string key = bare_key(operation);
  for (const Stage& stage : kStages) {
    if (key != stage.operation) continue;
    db::Recordset rs = conn.open(
        std::string("SELECT COALESCE(SUM(t.") + stage.column +
            " * COALESCE(i.poit_qty_estrutura, 0)), 0) FROM Production_Order_Moviment_Itens i"
            " JOIN Ruvo_Produto_Tempo_Montagem t ON t.ruvomnt_prod_fkey = i.poit_prod_fkey"
            " WHERE i.poit_pror_fkey = $1",
        {db::Value(pror)});
    // Cut, not rounded: 3 pieces at 1.115 minutes make 3.345 and return 3.34.
    return vb::truncate_to(rs.Fields(0).Value().to_double(), 2);
  }
  return 0;
}

void distribute_materials(db::Connection& conn, const routing_sequence::Scope& scope) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_FlowProcess_Sequ.DistributeMaterials()");
  // The row locks last until the transaction ends, so a second run over the same sheet waits here.
  // Only f is locked, as PostgreSQL refuses to lock the optional side of a LEFT JOIN; that join
  // keeps rows without an order, whose type then reads as empty.
  db::Recordset rs = conn.open(
      "SELECT f.flcr_pkey, o.oper_pkey, COALESCE(o.oper_auto_picking, 0), trim(COALESCE("
      "p.pror_poty_fkey::text, '')) FROM Process_Flow_Report f JOIN Operations_And_Activities o"
      " ON o.oper_pkey = f.flcr_oper_fkey LEFT JOIN Production_Order p ON p.pror_pkey ="
      " f.flcr_pror_fkey WHERE " +
          std::string(kScope) + " ORDER BY f.flcr_order, f.flcr_pkey FOR UPDATE OF f",
      {db::Value(scope.prom), db::Value(scope.pror)});
  std::vector<Row> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Row r{text_of(rs, 0), bare_key(text_of(rs, 1)), rs.Fields(2).Value().to_long() == 1,
          text_of(rs, 3)};
    // Auto-picking rows come first whatever their operation. Without that flag only the body,
    // accessory and remainder operations stay; a kit or coded-part row is dropped here and keeps
    // the items it holds.
    if (r.picking)
      r.rank = 0;
    else if (r.operation == kBodyOperation)
      r.rank = 1;
    else if (r.operation == kAccessoryOperation)
      r.rank = 2;
    else if (r.operation == kRemainderOperation)
      r.rank = 3;
    else
      continue;
    rows.push_back(std::move(r));
  }
  // The remainder operation takes anything pending, so unless flagged for picking it must follow
  // the body and accessory rows. A stable sort keeps the sheet's order within a rank.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.rank < b.rank; });
  for (const Row& row : rows) {
    std::function<bool(const PendingMaterial&)> takes;
    // The first matching rule wins. A kit row without an order type matches none and is skipped
    // before the delete below, so its items stay.
    if (!row.order_type.empty() && one_of(row.operation, kKitOperations))
      takes = [](const PendingMaterial&) { return true; };
    else if (one_of(row.operation, kCodedPartOperations))
      takes = [](const PendingMaterial& m) {
        const std::string code = vb::UCase(m.code);
        return code == "RUVO-390" || code == "RUVO-389";
      };
    else if (row.operation == kBodyOperation)
      takes = [](const PendingMaterial& m) { return begins_with(m.desc, kBodyPrefixes); };
    else if (row.operation == kAccessoryOperation)
      takes = [](const PendingMaterial& m) { return begins_with(m.desc, kAccessoryPrefixes); };
    else if (row.operation == kRemainderOperation)
      takes = [](const PendingMaterial&) { return true; };
    else
      continue;
    // What the row held is pending again before it takes its share.
    conn.execute("DELETE FROM Process_Flow_Report_Item WHERE flcri_flcr_fkey = $1",
                 {db::Value(row.key)});
    // Must be read after the delete and on the same connection, to see this row's items released
    // and the earlier rows' inserts.
    for (const PendingMaterial& m : pending_now(conn, scope)) {
      // Quantities go in cut to cents; what is left below a cent is no material to hand out.
      const double quantity = vb::truncate_to(m.pending, 2);
      // A pending 12.349 goes in as 12.34; the 0.009 left is cut to 0 for a later row and skipped.
      if (!takes(m) || quantity <= 0) continue;
      conn.execute(
          "INSERT INTO Process_Flow_Report_Item (flcri_flcr_fkey, flcri_prod_fkey, flcri_qtde)"
          " VALUES ($1, $2, $3)",
          {db::Value(row.key), db::Value(m.product), db::Value(quantity)});
    }
  }
  // Single commit after the last row, so the cleared and refilled shares take effect together.
  tx.commit();
}

}  // namespace production::routing_ruvo
