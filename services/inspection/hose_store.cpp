/*
 * Creates, lists, reads and writes the unit rows that stand for single hoses of a service order.
 * Control runs from counting the hose items, to topping up their missing unit rows, to listing
 * those rows, and then to loading and saving one by its key. The two look-ups into other
 * inspections search by asset number and customer instead. Loaded hoses pass through one row
 * mapper, so the names and codes it reads must stay in step with those the save writes. Both
 * writing functions commit at their very end, and an early return leaves nothing written.
 */
#include "services/inspection/hose_store.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"
#include "services/inspection/store_values.h"

namespace services::inspection {

using namespace values;

namespace {

// Shared by the count and the top-up, so both mean the same items. It ends inside the WHERE
// clause: callers may add only AND conditions or an ORDER BY, and $1 must be the order's key. The
// description is compared in upper case, the code prefix as stored.
constexpr const char* kHoseItems =
    " FROM OS_Itens_Retirada INNER JOIN Product ON osrt_prod_fkey = prod_pkey"
    " WHERE osrt_oser_fkey = $1 AND left(btrim(prod_bar__code::text), 3) = 'MG0'"
    " AND upper(left(prod_desc::text, 9)) = 'MANGUEIRA'";

// Fields are read by name, so the query must return every column of the unit row, as the "d.*" of
// the callers does.
Hose hose_of(const db::Recordset& rs) {
  Hose h;
  const auto t = [&](const char* f) { return core::trimmed(rs, f); };
  h.pkey = t("osrs_pkey");
  h.fact_fkey = t("osrs_fact_fkey");
  const std::string tipo = t("osrs_mang_tipo");
  // Only a single digit from 1 to 5 is a type: "3" gives 3, while "", "0", "7" and "12" all give
  // 0, meaning none.
  h.tipo = tipo.size() == 1 && tipo[0] >= '1' && tipo[0] <= '5' ? tipo[0] - '0' : 0;
  // Letter codes are raised to upper case here, so a stored "e" reaches the callers as "E", the
  // form the queries below also compare with.
  h.tipo_servico = vb::UCase(t("osrs_mang_tipo_servico"));
  h.aplicacao = vb::UCase(t("osrs_mang_aplicacao"));
  h.patrimonio = t("osrs_num_patrimonio");
  h.memo = t("osrs_obs_cilindro");
  h.pressao_ensaio = number_of(rs, "osrs_mang_pressao_ensaio");
  h.compr_luva = number_of(rs, "osrs_mang_compr_luva");
  h.compr_final = number_of(rs, "osrs_mang_compr_final");
  h.marcacao = vb::UCase(t("osrs_mang_marcacao"));
  h.unioes = vb::UCase(t("osrs_mang_unioes"));
  h.vedacao = vb::UCase(t("osrs_mang_vedacao"));
  h.ensaio = vb::UCase(t("osrs_mang_ensaio"));
  h.novo_ensaio = vb::UCase(t("osrs_mang_novo_ensaio"));
  // These flags have three states: an unset one means that nothing was answered, which is not the
  // same as a stored 0.
  h.aprovado = bit_of(rs, "osrs_aprovado");
  h.reempatacao = bit_of(rs, "osrs_mang_reempatacao");
  h.subst_unioes = bit_of(rs, "osrs_mang_subst_unioes");
  h.subst_vedacoes = bit_of(rs, "osrs_mang_subst_vedacoes");
  h.subst_aneis = bit_of(rs, "osrs_mang_subst_aneis");
  h.proxima_manutencao = core::date_of(rs, "osrs_proxima_manutencao");
  h.proximo_teste = core::date_of(rs, "osrs_proximo_teste");
  return h;
}

}  // namespace

// Counts items, not hoses: one item with a quantity of 5 counts once. A null quantity fails the ">
// 0" test and is left out.
long hose_items(db::Connection& c, const std::string& oser_pkey) {
  db::Recordset rs =
      c.open(std::string("SELECT count(*)") + kHoseItems + " AND osrt_qtde_retirada > 0",
             {db::Value(oser_pkey)});
  return static_cast<long>(rs.Fields(0).Value().to_long());
}

// Only adds rows. An item that already has as many as its quantity, or more, is passed over and
// none of its rows is removed, so running it again on an unchanged order adds nothing.
int top_up_hoses(db::Connection& c, const std::string& oser_pkey) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Identificacao_Mang.Gerar_Registros_Mangueiras()");
  // The lock covers the item rows but not the products joined to them. Taking the items in key
  // order makes two runs on the same order meet at the same item first, rather than each holding
  // one that the other waits for.
  db::Recordset items = c.open(std::string("SELECT osrt_pkey, osrt_qtde_retirada") + kHoseItems +
                                   " ORDER BY osrt_pkey FOR UPDATE OF OS_Itens_Retirada",
                               {db::Value(oser_pkey)});
  // Each item's rows are counted under its lock: a second workstation waits, then finds them.
  int added = 0;
  for (; !items.EOF_(); items.MoveNext()) {
    const db::Value qty = items.Fields(1).Value();
    if (qty.is_null()) continue;
    const std::string item = core::text_of(items, 0);
    // Counted inside the loop, after the lock is held. Counting in the query that takes the locks
    // could miss rows that another workstation committed while this one waited.
    const long existing =
        static_cast<long>(c.open("SELECT count(*) FROM OS_Itens_Retirada_Detail WHERE"
                                 " osrs_osrt_fkey = $1",
                                 {db::Value(item)})
                              .Fields(0)
                              .Value()
                              .to_long());
    // Half to even, as the withdrawn quantity is made a whole number of volumes.
    const long missing = static_cast<long>(std::nearbyint(qty.to_double() - existing));
    // With 5 withdrawn and 3 rows present, 2 are missing. With 3 withdrawn and 4 present the
    // result is -1, and the item is skipped.
    if (missing < 1) continue;
    // generate_series yields one line per missing unit, so a single statement inserts them all,
    // each with its own key. Only the keys are set; the details come later through save_hose.
    c.execute(
        "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_osrt_fkey)"
        " SELECT NEWID(), $1, $2 FROM generate_series(1, $3::int)",
        {db::Value(oser_pkey), db::Value(item), db::Value(missing)});
    added += static_cast<int>(missing);
  }
  tx.commit();
  return added;
}

// Selects by the code prefix alone, without the description test of kHoseItems, so it can list
// units that top_up_hoses would not create. The columns are read by position: a change in the
// select list must be matched in the indexes 0 to 11 below.
std::vector<HoseRow> hose_units(db::Connection& c, const std::string& oser_pkey) {
  std::vector<HoseRow> out;
  // A missing or zero type shows as "?", and type 3 as "Tipo 3". The last sort keys keep the order
  // of rows stable when descriptions are equal.
  db::Recordset rs = c.open(
      "SELECT btrim(prod_bar__code::text), prod_desc,"
      " CASE WHEN COALESCE(osrs_mang_tipo, 0) = 0 THEN '?' ELSE 'Tipo ' || osrs_mang_tipo END,"
      " osrs_num_patrimonio, CASE upper(btrim(osrs_mang_aplicacao::text)) WHEN 'R' THEN"
      " 'Residencial' WHEN 'I' THEN 'Indústria/Comércio' ELSE '?' END,"
      " osrt_pkey, osrs_pkey, osrs_oper_fkey, osrs_aprovado, osrt_prod_fkey, osrs_oser_fkey,"
      " upper(btrim(osrs_mang_tipo_servico::text)) FROM OS_Itens_Retirada_Detail"
      " INNER JOIN OS_Itens_Retirada ON osrs_osrt_fkey = osrt_pkey"
      " INNER JOIN Product ON osrt_prod_fkey = prod_pkey"
      " WHERE osrs_oser_fkey = $1 AND left(btrim(prod_bar__code::text), 3) = 'MG0'"
      " ORDER BY prod_desc, osrt_ordem, osrs_pkey",
      {db::Value(oser_pkey)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    HoseRow r;
    r.code = core::text_of(rs, 0);
    r.desc = core::text_of(rs, 1);
    r.tipo = core::text_of(rs, 2);
    r.patrimonio = core::text_of(rs, 3);
    r.aplicacao = core::text_of(rs, 4);
    r.osrt_pkey = core::text_of(rs, 5);
    r.osrs_pkey = core::text_of(rs, 6);
    r.oper_fkey = core::text_of(rs, 7);
    const db::Value a = rs.Fields(8).Value();
    // A null result leaves the field unset, so a unit not yet judged can be told from a rejected
    // one.
    if (!a.is_null()) r.aprovado = a.to_long() != 0;
    r.prod_fkey = core::text_of(rs, 9);
    r.oser_fkey = core::text_of(rs, 10);
    r.tipo_servico = core::text_of(rs, 11);
    out.push_back(std::move(r));
  }
  return out;
}

// The join to OS means that a unit whose order no longer exists is reported as not found.
std::optional<Hose> load_hose(db::Connection& c, const std::string& osrs_pkey) {
  db::Recordset rs = c.open(
      "SELECT d.* FROM OS_Itens_Retirada_Detail d INNER JOIN OS ON osrs_oser_fkey = oser_pkey"
      " WHERE osrs_pkey = $1",
      {db::Value(osrs_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return hose_of(rs);
}

// The result describes a unit of another order, its pkey included. A caller that copies it into
// the current hose must keep the current key, or save_hose would overwrite the old inspection.
std::optional<Hose> previous_hose(db::Connection& c, const std::string& patrimonio,
                                  const std::string& customer, const std::string& prod_pkey,
                                  const std::string& oser_pkey) {
  // NULLS LAST is needed because PostgreSQL puts nulls first in a descending sort, which would let
  // an undated order win. A blank asset number matches units stored without one.
  db::Recordset rs = c.open(
      "SELECT d.* FROM OS_Itens_Retirada_Detail d INNER JOIN OS ON osrs_oser_fkey = oser_pkey"
      " INNER JOIN OS_Itens_Retirada ON osrs_osrt_fkey = osrt_pkey"
      " WHERE COALESCE(btrim(osrs_num_patrimonio::text), '') = $1 AND oser_cust_fkey = $2"
      " AND osrt_prod_fkey = $3 AND osrs_oser_fkey <> $4"
      " ORDER BY oser_regi_date DESC NULLS LAST, oser_pkey, osrs_pkey LIMIT 1",
      {db::Value(vb::Trim(patrimonio)), db::Value(customer), db::Value(prod_pkey),
       db::Value(oser_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return hose_of(rs);
}

std::optional<vb::DateTime> last_hydrostatic_test(db::Connection& c, const std::string& patrimonio,
                                                  const std::string& customer) {
  // Only the newest test is looked at. If it has no next maintenance date the result is none, even
  // when an older test has one. Unlike previous_hose, neither the product nor the current order
  // narrows the search.
  db::Recordset rs = c.open(
      "SELECT osrs_proxima_manutencao FROM OS_Itens_Retirada_Detail INNER JOIN OS ON"
      " osrs_oser_fkey = oser_pkey WHERE btrim(osrs_num_patrimonio::text) = $1"
      " AND oser_cust_fkey = $2 AND upper(btrim(osrs_mang_tipo_servico::text)) = 'E'"
      " ORDER BY oser_regi_date DESC NULLS LAST, oser_pkey, osrs_pkey LIMIT 1",
      {db::Value(vb::Trim(patrimonio)), db::Value(customer)});
  if (rs.EOF_()) return std::nullopt;
  return core::date_of(rs, 0);
}

std::string product_label(db::Connection& c, const std::string& prod_pkey) {
  // Without COALESCE a null description would turn the whole concatenated label into null.
  db::Recordset rs = c.open(
      "SELECT btrim(prod_bar__code::text) || ' - ' || COALESCE(prod_desc, '') FROM Product"
      " WHERE prod_pkey = $1",
      {db::Value(prod_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// An unknown product gives 0, so a caller cannot tell it from a product whose nominal length is 0.
double nominal_length(db::Connection& c, const std::string& prod_pkey) {
  db::Recordset rs = c.open("SELECT prod_mang_compr_nominal FROM Product WHERE prod_pkey = $1",
                            {db::Value(prod_pkey)});
  return rs.EOF_() ? 0.0 : number_of(rs, "prod_mang_compr_nominal");
}

bool save_hose(db::Connection& c, const Hose& h) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Identificacao_Mang.Gravar_Identificacao()");
  // The lock comes before the update, so a unit that has gone is reported as false and no
  // statement is run for it.
  if (!lock_unit(c, h.pkey)) return false;
  // A check group left without a choice keeps what was stored.
  const auto kept = [](const std::string& v) {
    return v.empty() ? db::Value::null() : db::Value(v);
  };
  // The values are bound by position, $1 to $22, in the order of the list below. A new column
  // needs its number and its value added at the same place.
  c.execute(
      "UPDATE OS_Itens_Retirada_Detail SET osrs_fact_fkey = $2, osrs_num_patrimonio = $3,"
      " osrs_mang_tipo = $4, osrs_mang_tipo_servico = $5, osrs_mang_aplicacao = $6,"
      " osrs_mang_pressao_ensaio = $7::numeric, osrs_mang_compr_luva = $8::numeric,"
      " osrs_mang_compr_final = $9::numeric, osrs_obs_cilindro = $10,"
      " osrs_mang_marcacao = COALESCE($11, osrs_mang_marcacao),"
      " osrs_mang_unioes = COALESCE($12, osrs_mang_unioes),"
      " osrs_mang_vedacao = COALESCE($13, osrs_mang_vedacao), osrs_mang_ensaio = $14,"
      " osrs_mang_novo_ensaio = $15, osrs_aprovado = $16, osrs_mang_reempatacao = $17,"
      " osrs_mang_subst_unioes = $18, osrs_mang_subst_vedacoes = $19, osrs_mang_subst_aneis = $20,"
      " osrs_proxima_manutencao = $21, osrs_proximo_teste = $22 WHERE osrs_pkey = $1",
      {db::Value(h.pkey),
       text_or_null(h.fact_fkey),
       db::Value(vb::Trim(h.patrimonio)),
       db::Value(h.tipo),
       db::Value(h.tipo_servico),
       db::Value(h.aplicacao),
       number(h.pressao_ensaio),
       number(h.compr_luva),
       number(h.compr_final),
       db::Value(vb::Trim(h.memo)),
       kept(h.marcacao),
       kept(h.unioes),
       kept(h.vedacao),
       text_or_null(h.ensaio),
       text_or_null(h.novo_ensaio),
       h.aprovado ? db::Value(*h.aprovado ? 1 : 0) : db::Value::null(),
       flag(h.reempatacao),
       flag(h.subst_unioes),
       flag(h.subst_vedacoes),
       flag(h.subst_aneis),
       h.proxima_manutencao ? db::Value(*h.proxima_manutencao) : db::Value::null(),
       h.proximo_teste ? db::Value(*h.proximo_teste) : db::Value::null()});
  tx.commit();
  return true;
}

}  // namespace services::inspection
