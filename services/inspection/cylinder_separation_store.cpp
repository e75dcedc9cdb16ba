/*
 * Splits an order's withdrawn cylinder items into unit rows and records which services each unit
 * gets, for planned or real quantities. A caller lists the items, opens one so that its missing
 * unit rows are created and read back with their services, then sends both the services it was
 * shown and those now chosen. The save compares the shown set with the stored rows to detect a
 * change made meanwhile. Creating and saving both lock the item row first, so they take turns on
 * the same item.
 */
#include "services/inspection/cylinder_separation_store.h"

#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "services/inspection/store_values.h"

namespace services::inspection {

namespace {

// Compares the first six characters, so CILAL0123 is a cylinder and CILAL1 is not. The column is
// unqualified: a query using it has to join Product.
constexpr const char* kCylinderCode =
    "left(btrim(prod_bar__code::text), 6) IN ('CILAL0', 'CILAP0', 'CILDV0')";

db::Value mode_of(bool planned) { return db::Value(planned ? 1 : 0); }

// Reads by position from kItemColumns: 3 is osrt_qtde_retirada for the real mode, 4 is osrt_qtde
// for the planned one, 5 the unit count.
CylinderItem item_of(const db::Recordset& rs, bool planned) {
  return {core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
          values::number_of(rs, planned ? 4 : 3),
          static_cast<long>(rs.Fields(5).Value().to_long())};
}

// Callers bind the mode as $2, keep $1 for their own WHERE, and may append columns from index 6
// on. A unit whose osrs_previsto is null counts as real.
constexpr const char* kItemColumns =
    "SELECT osrt_pkey, btrim(prod_bar__code::text), btrim(prod_desc::text),"
    " osrt_qtde_retirada, osrt_qtde, (SELECT count(*) FROM OS_Itens_Retirada_Detail"
    " WHERE osrs_osrt_fkey = osrt_pkey AND COALESCE(osrs_previsto, 0) = $2)";

std::vector<int> stored_services(db::Connection& c, const std::string& osrs_pkey) {
  std::vector<int> out;
  for (db::Recordset rs = c.open(
           "SELECT ordsc_exsrc_id FROM OS_Itens_Retirada_Detail_Servico_Cilindro"
           " WHERE ordsc_osrs_fkey = $1 AND ordsc_exsrc_id IS NOT NULL ORDER BY ordsc_exsrc_id",
           {db::Value(osrs_pkey)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(static_cast<int>(rs.Fields(0).Value().to_long()));
  return out;
}

std::vector<int> sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

bool has(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

}  // namespace

CylinderItemList cylinder_items(db::Connection& c, const std::string& oser_pkey, bool planned) {
  db::Recordset rs = c.open(
      std::string(kItemColumns) +
          ", cust_memo_producao, btrim(oser_cust_fkey::text) FROM OS_Itens_Retirada"
          " INNER JOIN Product ON osrt_prod_fkey = prod_pkey"
          " INNER JOIN OS ON osrt_oser_fkey = oser_pkey"
          " INNER JOIN Customer ON oser_cust_fkey = cust_pkey WHERE osrt_oser_fkey = $1 AND " +
          kCylinderCode + " ORDER BY prod_desc, osrt_pkey",
      {db::Value(oser_pkey), mode_of(planned)});
  CylinderItemList list;
  // The rows belong to one order and so repeat the same customer and memo; both are taken from the
  // first row before the loop moves on.
  if (!rs.EOF_()) {
    list.memo = core::trimmed(rs, 6);
    list.customer = core::text_of(rs, 7);
  }
  for (; !rs.EOF_(); rs.MoveNext()) list.items.push_back(item_of(rs, planned));
  return list;
}

// Rereads one item by key without the kCylinderCode test, so the key of another product's item is
// answered as well.
std::optional<CylinderItem> cylinder_item(db::Connection& c, const std::string& osrt_pkey,
                                          bool planned) {
  db::Recordset rs = c.open(std::string(kItemColumns) +
                                " FROM OS_Itens_Retirada INNER JOIN Product ON osrt_prod_fkey ="
                                " prod_pkey WHERE osrt_pkey = $1",
                            {db::Value(osrt_pkey), mode_of(planned)});
  if (rs.EOF_()) return std::nullopt;
  return item_of(rs, planned);
}

std::vector<CylinderUnit> cylinder_units(db::Connection& c, const std::string& oser_pkey,
                                         const std::string& osrt_pkey, bool planned, long wanted) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Separacao_Cilindro.Load_Cilindros()");
  std::vector<CylinderUnit> out;
  // Holds the item row until the transaction ends. The insert below adds the shortfall: with 5
  // wanted and 3 present, generate_series(1, 2) adds two rows; with 7 present the upper bound is
  // -2 and none is added.
  if (c.open("SELECT 1 FROM OS_Itens_Retirada WHERE osrt_pkey = $1 FOR UPDATE",
             {db::Value(osrt_pkey)})
          .EOF_())
    return out;
  // Counted under the item's lock: a second workstation sees the units the first created.
  c.execute(
      "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_osrt_fkey,"
      " osrs_oper_fkey, osrs_previsto) SELECT NEWID(), $1, $2, NULL, $3"
      " FROM generate_series(1, $4::int - (SELECT count(*) FROM OS_Itens_Retirada_Detail"
      " WHERE osrs_osrt_fkey = $2 AND COALESCE(osrs_previsto, 0) = $3)::int)",
      {db::Value(oser_pkey), db::Value(osrt_pkey), mode_of(planned), db::Value(wanted)});
  // Units just created have a null number and therefore come first.
  db::Recordset rs = c.open(
      "SELECT osrs_pkey, btrim(prod_desc::text), COALESCE(osrs_num_cilindro, '')::text,"
      " ARRAY(SELECT ordsc_exsrc_id FROM OS_Itens_Retirada_Detail_Servico_Cilindro"
      " WHERE ordsc_osrs_fkey = osrs_pkey AND ordsc_exsrc_id IS NOT NULL ORDER BY"
      " ordsc_exsrc_id)::text FROM OS_Itens_Retirada_Detail"
      " INNER JOIN OS_Itens_Retirada ON osrs_osrt_fkey = osrt_pkey"
      " INNER JOIN Product ON osrt_prod_fkey = prod_pkey"
      " WHERE osrs_osrt_fkey = $1 AND COALESCE(osrs_previsto, 0) = $2"
      " ORDER BY osrs_num_cilindro NULLS FIRST, osrs_pkey",
      {db::Value(osrt_pkey), mode_of(planned)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    CylinderUnit u{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2), {}};
    // The array as text: "{1,6,7}".
    std::string ids = core::text_of(rs, 3);
    ids = ids.size() >= 2 ? ids.substr(1, ids.size() - 2) : std::string();
    // Walks "1,6,7" with at = 0, 2, 4. After the last comma find returns npos, min cuts it to the
    // length 5, and at becomes 6, which ends the loop. The query filters out null ids because
    // std::stoi would throw on the text NULL.
    for (size_t at = 0; at < ids.size();) {
      const size_t comma = std::min(ids.find(',', at), ids.size());
      u.services.push_back(std::stoi(ids.substr(at, comma - at)));
      at = comma + 1;
    }
    out.push_back(std::move(u));
  }
  tx.commit();
  return out;
}

std::string set_cylinder_number(db::Connection& c, const std::string& osrs_pkey,
                                const std::string& number) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Separacao_Cilindro.rptProdutos_ValueChanged()");
  if (!values::lock_unit(c, osrs_pkey))
    return "Este volume foi excluído por outro usuário. Selecione o item novamente.";
  const std::string refusal = values::update_unless_duplicate(
      c, "UPDATE OS_Itens_Retirada_Detail SET osrs_num_cilindro = $2 WHERE osrs_pkey = $1",
      {db::Value(osrs_pkey), db::Value(number)});
  if (!refusal.empty()) return refusal;
  tx.commit();
  return {};
}

// An unknown unit and one without a number both give "".
std::string stored_cylinder_number(db::Connection& c, const std::string& osrs_pkey) {
  db::Recordset rs = c.open(
      "SELECT COALESCE(osrs_num_cilindro, '')::text FROM OS_Itens_Retirada_Detail"
      " WHERE osrs_pkey = $1",
      {db::Value(osrs_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

CylinderSeparationOutcome save_cylinder_separation(db::Connection& c,
                                                   const CylinderSeparationSave& save) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Separacao_Cilindro.cmdSalvar_Click()");
  if (c.open("SELECT 1 FROM OS_Itens_Retirada WHERE osrt_pkey = $1 FOR UPDATE",
             {db::Value(save.osrt_pkey)})
          .EOF_())
    return {false, "Este item foi excluído da Ordem de Retirada por outro usuário."};
  for (const CylinderSeparationSave::Unit& u : save.units) {
    // Sorted copies make the comparison ignore order: loaded {1,6} and chosen {6,1} count as
    // unchanged.
    const std::vector<int> wanted = sorted(u.services);
    if (wanted == sorted(u.loaded)) continue;  // as listed: its rows and flags stay
    if (!values::lock_unit(c, u.osrs_pkey))
      return {false,
              "Um volume deste item foi excluído por outro usuário. Selecione o item "
              "novamente para ver a separação atual."};
    // If the unit was listed with {1} but {1,6} is stored now, the whole save is refused,
    // including units already rewritten in this loop, because the commit is not reached.
    if (sorted(stored_services(c, u.osrs_pkey)) != sorted(u.loaded))
      return {false,
              "Outro usuário alterou os serviços deste item enquanto a tela estava aberta. "
              "Selecione o item novamente para ver a separação atual."};
    c.execute("DELETE FROM OS_Itens_Retirada_Detail_Servico_Cilindro WHERE ordsc_osrs_fkey = $1",
              {db::Value(u.osrs_pkey)});
    // Services {1,7} leave two rows and then set charge 1, test 0, painting 1; a service with
    // another id gets its row but no flag.
    for (const int id : u.services)
      c.execute(
          "INSERT INTO OS_Itens_Retirada_Detail_Servico_Cilindro (ordsc_osrs_fkey,"
          " ordsc_exsrc_id) VALUES ($1, $2)",
          {db::Value(u.osrs_pkey), db::Value(id)});
    // Service 1 is the charge, 6 the hydrostatic test, 7 the painting.
    c.execute(
        "UPDATE OS_Itens_Retirada_Detail SET osrs_cilin_carga = $2, osrs_cilin_ensaio_hidr = $3,"
        " osrs_cilin_pintura = $4 WHERE osrs_pkey = $1",
        {db::Value(u.osrs_pkey), db::Value(has(u.services, 1) ? 1 : 0),
         db::Value(has(u.services, 6) ? 1 : 0), db::Value(has(u.services, 7) ? 1 : 0)});
  }
  // Without a memo the customer's notes stay as they are, while an empty string is written over
  // them. They sit on the Customer row, so cylinder_items shows them for that customer's other
  // orders too.
  if (save.memo && !save.customer.empty())
    c.execute("UPDATE Customer SET cust_memo_producao = $2 WHERE cust_pkey = $1",
              {db::Value(save.customer), db::Value(*save.memo)});
  tx.commit();
  return {true, {}};
}

}  // namespace services::inspection
