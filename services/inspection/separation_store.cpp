/*
 * Lists an order's withdrawn items, counts their units per activity and adds units. Each unit is
 * one row of OS_Itens_Retirada_Detail, so counts come from count(*) and separating means inserting
 * rows. Extinguisher units are told apart by their operation key, cylinder units by four flags
 * matched against a fixed table. That table serves both counting and saving, so a unit saved under
 * a code is counted under the same code. Saving locks the item, recounts, and only then inserts.
 */
#include "services/inspection/separation_store.h"

#include "core/data/marn_generic_transaction.h"
#include "services/inspection/store_values.h"
#include "services/inspection/unit_store.h"

namespace services::inspection {

namespace {

// The cylinder combinations: their label, code and the four flags (carga, pintura, ensaio,
// primeiro envase) of their units.
struct Combination {
  const char* label;
  const char* code;
  int carga, pintura, ensaio, envase;
};
// The order here is the order of the activities returned. Flags are matched as a whole, so a unit
// with carga and pintura counts under "C|P" and not under "C" or "P" as well. A unit with all four
// flags at 0 belongs to no row.
constexpr Combination kCombinations[] = {
    {"Carga", "C", 1, 0, 0, 0},
    {"Carga | Pintura", "C|P", 1, 1, 0, 0},
    {"Carga | Pintura | Ensaio Hidrostático", "C|P|E", 1, 1, 1, 0},
    {"Pintura", "P", 0, 1, 0, 0},
    {"Pintura | Ensaio Hidrostático", "P|E", 0, 1, 1, 0},
    {"Ensaio Hidrostático", "E", 0, 0, 1, 0},
    {"1° Envase", "1", 0, 0, 0, 1},
};

// Matches the whole code, case included; nullptr when the table lacks it.
const Combination* combination(const std::string& code) {
  for (const Combination& c : kCombinations)
    if (code == c.code) return &c;
  return nullptr;
}

// Correlated with the outer query, which must therefore have osrt_pkey in scope. It counts units
// whatever their activity or flags.
constexpr const char* kUnitCount =
    "(SELECT count(*) FROM OS_Itens_Retirada_Detail WHERE osrs_osrt_fkey = osrt_pkey)";

}  // namespace

SeparationList separation_items(db::Connection& c, const std::string& oser_pkey,
                                SeparationMode mode) {
  // The mode picks products by the start of their bar code. Both texts are constants, so joining
  // them into the SQL brings in no outside value.
  const char* kind = mode == SeparationMode::Extinguishers
                         ? "left(btrim(prod_bar__code::text), 3) = 'EX0'"
                         : "left(btrim(prod_bar__code::text), 6) IN ('CILAL0', 'CILAP0', 'CILDV0')";
  db::Recordset rs = c.open(
      std::string("SELECT osrt_pkey, btrim(prod_bar__code::text), btrim(prod_desc::text),"
                  " osrt_qtde_retirada, ") +
          kUnitCount +
          ", cust_memo_producao, btrim(oser_cust_fkey::text) FROM OS_Itens_Retirada"
          " INNER JOIN Product ON osrt_prod_fkey = prod_pkey"
          " INNER JOIN OS ON osrt_oser_fkey = oser_pkey"
          " INNER JOIN Customer ON oser_cust_fkey = cust_pkey WHERE osrt_oser_fkey = $1 AND " +
          kind + " ORDER BY prod_desc, osrt_ordem, osrt_pkey",
      {db::Value(oser_pkey)});
  SeparationList list;
  // Each row repeats the notes and customer of the one order, so the first row is enough; without
  // rows both stay empty.
  if (!rs.EOF_()) {
    list.memo = core::trimmed(rs, 5);
    list.customer = core::text_of(rs, 6);
  }
  for (; !rs.EOF_(); rs.MoveNext())
    list.items.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                          values::number_of(rs, 3),
                          static_cast<long>(rs.Fields(4).Value().to_long())});
  return list;
}

// Unlike the list, this takes no mode: the item is found whatever its product's bar code.
std::optional<SeparationItem> separation_item(db::Connection& c, const std::string& osrt_pkey) {
  db::Recordset rs =
      c.open(std::string("SELECT osrt_pkey, btrim(prod_bar__code::text), btrim(prod_desc::text),"
                         " osrt_qtde_retirada, ") +
                 kUnitCount +
                 " FROM OS_Itens_Retirada INNER JOIN Product ON osrt_prod_fkey = prod_pkey"
                 " WHERE osrt_pkey = $1",
             {db::Value(osrt_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return SeparationItem{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                        values::number_of(rs, 3),
                        static_cast<long>(rs.Fields(4).Value().to_long())};
}

std::vector<SeparationActivity> separation_activities(db::Connection& c,
                                                      const std::string& osrt_pkey,
                                                      SeparationMode mode) {
  std::vector<SeparationActivity> out;
  if (mode == SeparationMode::Extinguishers) {
    // Starts from the operations, so those without units are returned too, with 0.
    db::Recordset rs = c.open(
        "SELECT oper_desc, oper_pkey, (SELECT count(*) FROM OS_Itens_Retirada_Detail WHERE"
        " osrs_osrt_fkey = $1 AND osrs_oper_fkey = oper_pkey) FROM Operations_And_Activities"
        " ORDER BY oper_desc, oper_pkey",
        {db::Value(osrt_pkey)});
    for (; !rs.EOF_(); rs.MoveNext())
      out.push_back({core::text_of(rs, 0), core::text_of(rs, 1),
                     static_cast<long>(rs.Fields(2).Value().to_long())});
    return out;
  }
  for (const Combination& k : kCombinations) {
    // One count per combination. COALESCE makes a flag never set equal to 0, so a unit with only
    // carga filled in still matches "C". count(*) gives a row even when nothing matches, hence no
    // EOF check.
    db::Recordset rs = c.open(
        "SELECT count(*) FROM OS_Itens_Retirada_Detail WHERE osrs_osrt_fkey = $1"
        " AND COALESCE(osrs_cilin_carga, 0) = $2 AND COALESCE(osrs_cilin_pintura, 0) = $3"
        " AND COALESCE(osrs_cilin_ensaio_hidr, 0) = $4"
        " AND COALESCE(osrs_cilin_primeiro_envase, 0) = $5",
        {db::Value(osrt_pkey), db::Value(k.carga), db::Value(k.pintura), db::Value(k.ensaio),
         db::Value(k.envase)});
    out.push_back({k.label, k.code, static_cast<long>(rs.Fields(0).Value().to_long())});
  }
  return out;
}

SeparationOutcome save_separation(db::Connection& c, const SeparationSave& save) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Separacao.cmdSalvar_Click()");
  if (c.open("SELECT 1 FROM OS_Itens_Retirada WHERE osrt_pkey = $1 FOR UPDATE",
             {db::Value(save.osrt_pkey)})
          .EOF_())
    return {false, 0, "Este item foi excluído da Ordem de Retirada por outro usuário."};
  // Under the item's lock the units are counted again: what another workstation separated
  // meanwhile is never separated a second time.
  const std::vector<SeparationActivity> now = separation_activities(c, save.osrt_pkey, save.mode);
  // A difference either way refuses the whole save. With held 2 and wanted 5, a recount of 3 stops
  // here, while a recount of 2 goes on to add 3.
  for (const SeparationSave::Target& t : save.targets)
    for (const SeparationActivity& a : now)
      if (activity_key(a.key) == activity_key(t.key) && a.units != t.held)
        return {false, 0,
                "Outro usuário separou este item enquanto a tela estava aberta. Selecione o item "
                "novamente para ver a separação atual."};
  long added = 0;
  for (const SeparationSave::Target& t : save.targets) {
    // Only the gain is written: held 2 and wanted 5 give 3 new rows. A lower wanted value removes
    // nothing.
    const long units = t.wanted - t.held;
    if (units <= 0) continue;
    if (save.mode == SeparationMode::Extinguishers) {
      // generate_series yields one row per unit, so a single statement inserts them all.
      c.execute(
          "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_osrt_fkey,"
          " osrs_oper_fkey) SELECT NEWID(), $1, $2, $3 FROM generate_series(1, $4::int)",
          {db::Value(save.oser_pkey), db::Value(save.osrt_pkey), db::Value(t.key),
           db::Value(units)});
    } else if (const Combination* k = combination(t.key)) {
      // Cylinder units carry no operation. For "C|P" and 2 units this writes two rows with flags
      // 1, 1, 0, 0, which separation_activities then counts under "C|P".
      c.execute(
          "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_osrt_fkey,"
          " osrs_oper_fkey, osrs_cilin_carga, osrs_cilin_pintura, osrs_cilin_ensaio_hidr,"
          " osrs_cilin_primeiro_envase) SELECT NEWID(), $1, $2, NULL, $3, $4, $5, $6"
          " FROM generate_series(1, $7::int)",
          {db::Value(save.oser_pkey), db::Value(save.osrt_pkey), db::Value(k->carga),
           db::Value(k->pintura), db::Value(k->ensaio), db::Value(k->envase), db::Value(units)});
    }
    added += units;
  }
  // An unset memo leaves the notes alone, while a set but empty one clears them.
  if (save.memo && !save.customer.empty())
    c.execute("UPDATE Customer SET cust_memo_producao = $2 WHERE cust_pkey = $1",
              {db::Value(save.customer), db::Value(*save.memo)});
  // Units and notes are committed together; an exception above leaves neither.
  tx.commit();
  return {true, added, {}};
}

}  // namespace services::inspection
