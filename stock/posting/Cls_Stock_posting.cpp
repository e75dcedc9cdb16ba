// The posting of a movement and the kardex row writer of Cls_Stock.
#include <fmt/format.h>

#include <array>
#include <optional>
#include <string_view>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/unit_of_work.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {
namespace {

db::Connection& conn() { return Session().Connection(); }

bool given(const std::string& text) { return !vb::Trim(text).empty(); }

db::Value text_or_null(const std::string& text) {
  return given(text) ? db::Value(text) : db::Value::null();
}

// The reservation origins in the order the posting tries them.
struct Origin {
  const std::string StockMovement::*key;
  const char* column;
};
const std::array<Origin, 5> kOrigins{{
    {&StockMovement::sSeli_Pkey, "stol_seli_fkey"},
    {&StockMovement::sCard_Pkey, "stol_card_fkey"},
    {&StockMovement::sClci_Pkey, "stol_clci_fkey"},
    {&StockMovement::sPoit_Pkey, "stol_poit_fkey"},
    {&StockMovement::sOsit_Pkey, "stol_osit_fkey"},
}};

}  // namespace

void Cls_Stock::Make_Kardex_Moviment_New(KardexMovement& row) {
  if (IsVendaDireta(row.sProd_Pkey)) {
    row.sKardPkey = "NULL";
    return;
  }
  write_kardex_row(row, std::nullopt);
}

void Cls_Stock::write_kardex_row(KardexMovement& row, std::optional<double> free_delta) {
  db::Recordset written = conn().open(
      "SELECT kard_key, document_number FROM voq_kardex_write($1::timestamp, $2::citext,"
      " $3::citext, $4::citext, $5::numeric, $6::citext, $7::citext, $8::citext, $9::citext,"
      " $10::citext, $11::citext, $12::citext, $13::citext, $14::citext, $15::citext,"
      " $16::citext, $17::citext, $18::citext, $19::numeric, $20::citext, $21::boolean,"
      " $22::citext, $23::citext, $24::citext, $25::citext, $26::numeric)",
      {db::Value(row.dData_Movimento),
       db::Value(row.sProd_Pkey),
       db::Value(row.sMovimentType),
       db::Value(row.sTipo),
       db::Value(row.dQtde),
       db::Value(row.sAlmx_Pkey),
       db::Value(row.sFiou_Pkey),
       db::Value(row.sFiin_Pkey),
       db::Value(row.sBuac_Pkey),
       db::Value(row.sPror_Pkey),
       db::Value(row.sProm_Pkey),
       db::Value(row.sAcer_Pkey),
       db::Value(row.sOsit_Pkey),
       db::Value(row.sOser_Pkey),
       db::Value(row.sFiit_Pkey),
       db::Value(row.sDocument_Number),
       db::Value(row.sMemo),
       db::Value(Session().UserKey),
       db::Value(row.dCusto),
       db::Value(row.sChave_Transferencia_Almoxarifados),
       db::Value(row.bIgnorar_Recalculo_Custo),
       db::Value(row.sTerceiros_Cust_Pkey),
       db::Value(row.sTerceiros_Dist_Pkey),
       db::Value(Session().CompanyCode),
       db::Value(Session().BranchCode),
       free_delta ? db::Value(*free_delta) : db::Value::null()});
  row.sKardPkey = core::text_of(written, 0);
  row.sDocument_Number = core::text_of(written, 1);

  row.sLote = vb::Trim(row.sLote);
  if (!row.sLote.empty())
    post_lot(KardexLotPosting{row.sProd_Pkey, row.sLote, row.sLote_Validade, row.sKardPkey,
                              row.sFiit_Pkey, row.dData_Movimento, row.dQtde, row.dLote_Comprimento,
                              row.dLote_Largura});
}

void Cls_Stock::post_lot(const KardexLotPosting& lot) {
  const auto& poster = Session().State<KardexLotPoster>().post;
  if (!poster)
    throw vb::RuntimeError(vb::kInvalidProcedureCall,
                           "A movimentação de lotes não está disponível: o lote " + lot.sLote +
                               " não pôde ser movimentado.",
                           "Cls_Stock.Make_Kardex_Moviment_New()");
  poster(lot);
}

// A movement with no reservation to consume: the whole posting in one call to the server.
bool Cls_Stock::post_without_origin(StockMovement& m) {
  db::Recordset posted = conn().open(
      "SELECT outcome, kard_key, document_number FROM voq_stock_post($1::timestamp, $2::citext,"
      " $3::citext, $4::numeric, $5::citext, $6::citext, $7::citext, $8::citext, $9::citext,"
      " $10::citext, $11::citext, $12::citext, $13::citext, $14::citext, $15::citext,"
      " $16::citext, $17::citext, $18::numeric, $19::citext, $20::boolean, $21::citext,"
      " $22::citext)",
      {db::Value(m.dData_Movimento),
       db::Value(m.sProd_Pkey),
       db::Value(m.sMovimentType),
       db::Value(m.dQtdeRef),
       db::Value(m.sAlmx_Pkey),
       db::Value(m.sFiou_Pkey),
       db::Value(m.sFiin_Pkey),
       db::Value(m.sBuac_Pkey),
       db::Value(m.sPror_Pkey),
       db::Value(m.sProm_Pkey),
       db::Value(m.sAcer_Pkey),
       db::Value(m.sOsit_Pkey),
       db::Value(m.sOser_Pkey),
       db::Value(m.sFiit_Pkey),
       db::Value(m.sDocument_Number),
       db::Value(m.sKardex_Memo),
       db::Value(Session().UserKey),
       db::Value(m.dCusto),
       db::Value(m.sChave_Transferencia_Almoxarifados),
       db::Value(m.bIgnorar_Recalculo_Custo),
       db::Value(Session().CompanyCode),
       db::Value(Session().BranchCode)});
  const std::string outcome = core::text_of(posted, "outcome");
  if (outcome == "still") {
    m.sKardPkey = "";
    return true;
  }
  if (outcome == "refused") return false;
  if (outcome == "nothing") return true;
  m.sSeri_Numb = "0";
  m.sKardPkey = core::text_of(posted, "kard_key");
  m.sDocument_Number = core::text_of(posted, "document_number");
  m.sLote = vb::Trim(m.sLote);
  if (!m.sLote.empty())
    post_lot(KardexLotPosting{m.sProd_Pkey, m.sLote, m.sLote_Validade, m.sKardPkey, m.sFiit_Pkey,
                              m.dData_Movimento, m.dQtdeRef, 0, 0});
  return true;
}

bool Cls_Stock::Make_Moviment_New(StockMovement& m) {
  static constexpr const char* kSource = "Cls_Stock.Make_Moviment()";
  const int first_three = given(m.sSeli_Pkey) + given(m.sCard_Pkey) + given(m.sClci_Pkey);
  if (first_three > 1)
    throw vb::RuntimeError(
        -1, "Foi especificada mais de uma origem para Lock de produtos, o que é impossível.",
        kSource);

  m.sSeri_Numb = vb::Trim(m.sSeri_Numb);
  m.sProd_Pkey = vb::Trim(m.sProd_Pkey);

  bool has_origin = false;
  for (const Origin& o : kOrigins) has_origin = has_origin || given(m.*(o.key));
  if (!has_origin) return post_without_origin(m);

  // A posting through a reservation is several statements: they run in a transaction of their
  // own when the caller has none, so the posting lock holds to the end and a failure or a kill
  // never leaves the reservation consumed without its kardex row.
  Marn_Generic::TransactionScope tx(kSource);
  const bool posted = post_with_origin(m);
  tx.commit();
  return posted;
}

bool Cls_Stock::Make_Moviments_New(std::vector<StockMovement>& movements) {
  // The posting locks of every product go first, in key order, inside one transaction that
  // holds them to its end; at the outermost level the data layer repeats the whole posting
  // when the server still picks it as a deadlock's victim (a caller's earlier rows locked in
  // another order), each attempt from the movements as given.
  const std::vector<StockMovement> given = movements;
  bool all = false;
  db::run_unit_of_work(conn(), [&] {
    movements = given;
    Marn_Generic::TransactionScope tx("Cls_Stock.Make_Moviments_New()");
    all = post_together(movements);
    tx.commit();
  });
  return all;
}

bool Cls_Stock::post_together(std::vector<StockMovement>& movements) {
  bool any_origin = false;
  for (const StockMovement& m : movements)
    for (const Origin& o : kOrigins) any_origin = any_origin || given(m.*(o.key));
  if (any_origin || movements.size() < 2) {
    // One by one, after the posting locks of all of them are taken in key order.
    std::vector<ProductWarehouse> pairs;
    for (const StockMovement& m : movements)
      pairs.push_back({vb::Trim(m.sProd_Pkey), m.sAlmx_Pkey});
    if (pairs.size() > 1) lock_postings(pairs);
    bool all = true;
    for (StockMovement& m : movements) all = Make_Moviment_New(m) && all;
    return all;
  }
  // One array per argument of the single posting, the elements in the movements' order.
  std::vector<std::vector<std::string>> columns(19);
  for (StockMovement& m : movements) {
    m.sSeri_Numb = vb::Trim(m.sSeri_Numb);
    m.sProd_Pkey = vb::Trim(m.sProd_Pkey);
    const std::string* texts[] = {&m.sProd_Pkey, &m.sMovimentType,    nullptr,        &m.sAlmx_Pkey,
                                  &m.sFiou_Pkey, &m.sFiin_Pkey,       &m.sBuac_Pkey,  &m.sPror_Pkey,
                                  &m.sProm_Pkey, &m.sAcer_Pkey,       &m.sOsit_Pkey,  &m.sOser_Pkey,
                                  &m.sFiit_Pkey, &m.sDocument_Number, &m.sKardex_Memo};
    columns[0].push_back(m.dData_Movimento.to_iso());
    for (std::size_t i = 0; i < std::size(texts); ++i)
      columns[i + 1].push_back(texts[i] ? *texts[i] : fmt::format("{}", m.dQtdeRef));
    columns[16].push_back(m.dCusto.to_string());
    columns[17].push_back(m.sChave_Transferencia_Almoxarifados);
    columns[18].push_back(m.bIgnorar_Recalculo_Custo ? "t" : "f");
  }
  static constexpr const char* kTypes[] = {"timestamp", "citext",  "citext", "numeric", "citext",
                                           "citext",    "citext",  "citext", "citext",  "citext",
                                           "citext",    "citext",  "citext", "citext",  "citext",
                                           "citext",    "numeric", "citext", "boolean"};
  std::string args;
  std::vector<db::Value> params;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    params.emplace_back(products::pack_list(columns[i]));
    args += fmt::format("string_to_array(${}::text, chr(31))::{}[], ", i + 1, kTypes[i]);
  }
  params.emplace_back(Session().UserKey);
  params.emplace_back(Session().CompanyCode);
  params.emplace_back(Session().BranchCode);
  db::Recordset posted = conn().open(
      fmt::format("SELECT ord, outcome, kard_key, document_number FROM voq_stock_post_many("
                  "{}$20::citext, $21::citext, $22::citext) ORDER BY ord",
                  args),
      std::span<const db::Value>(params));
  bool all = true;
  std::vector<bool> with_row(movements.size(), false);
  for (; !posted.EOF_(); posted.MoveNext()) {
    const auto n = static_cast<std::size_t>(posted.Fields(0).Value().as_integer()) - 1;
    StockMovement& m = movements.at(n);
    const std::string outcome = core::text_of(posted, "outcome");
    if (outcome == "still") {
      m.sKardPkey = "";
    } else if (outcome == "refused") {
      all = false;
    } else if (outcome == "posted") {
      m.sSeri_Numb = "0";
      m.sKardPkey = core::text_of(posted, "kard_key");
      m.sDocument_Number = core::text_of(posted, "document_number");
      with_row[n] = true;
    }
  }
  for (std::size_t n = 0; n < movements.size(); ++n) {
    StockMovement& m = movements[n];
    if (!with_row[n]) continue;
    m.sLote = vb::Trim(m.sLote);
    if (!m.sLote.empty())
      post_lot(KardexLotPosting{m.sProd_Pkey, m.sLote, m.sLote_Validade, m.sKardPkey, m.sFiit_Pkey,
                                m.dData_Movimento, m.dQtdeRef, 0, 0});
  }
  return all;
}

bool Cls_Stock::post_with_origin(StockMovement& m) {
  // The product's and the type's flags, and the lock of the product in the warehouse, in one
  // round trip; the lock is held to the end of the caller's transaction.
  db::Recordset flags = conn().open(
      "SELECT COALESCE((SELECT prod_service <> 0 OR btrim(COALESCE(prod_fal3_fkey, '')) ="
      " $4::text FROM Product WHERE prod_pkey = $1::citext), false) AS still,"
      " (SELECT upper(btrim(COALESCE(moty_tipo, ''))) FROM Moviment_Type"
      "  WHERE moty_pkey = $3::citext) AS kind,"
      " (SELECT COALESCE(moty_movi_esto, 0) <> 0 FROM Moviment_Type"
      "  WHERE moty_pkey = $3::citext) AS moves,"
      " pg_advisory_xact_lock(hashtextextended(lower($1::text) || chr(1) || lower($2::text), 0))"
      " IS NULL AS locked",
      {db::Value(m.sProd_Pkey), db::Value(m.sAlmx_Pkey), db::Value(m.sMovimentType),
       db::Value(kDirectSaleFamily)});
  if (core::flag(flags, "still")) {
    m.sKardPkey = "";
    return true;
  }
  const std::string kind = core::text_of(flags, "kind");
  const bool moves = core::flag(flags, "moves");
  if (kind != "E" && kind != "S") return false;
  if (kind == "E" && !moves) return true;

  m.sSeri_Numb = "0";
  const db::Value product_key(m.sProd_Pkey);
  const db::Value warehouse(m.sAlmx_Pkey);

  // The kardex row, with the change of the free quantity made before it; an exit through a
  // reservation moved the quantities already.
  const auto post_row = [&](std::optional<double> free_delta) {
    KardexMovement row;
    row.dData_Movimento = m.dData_Movimento;
    row.sProd_Pkey = m.sProd_Pkey;
    row.sMovimentType = m.sMovimentType;
    row.sTipo = kind;
    row.dQtde = m.dQtdeRef;
    row.sFiou_Pkey = m.sFiou_Pkey;
    row.sFiin_Pkey = m.sFiin_Pkey;
    row.sBuac_Pkey = m.sBuac_Pkey;
    row.sPror_Pkey = m.sPror_Pkey;
    row.sProm_Pkey = m.sProm_Pkey;
    row.sDocument_Number = m.sDocument_Number;
    row.dCusto = m.dCusto;
    row.sMemo = m.sKardex_Memo;
    row.sAlmx_Pkey = m.sAlmx_Pkey;
    row.sChave_Transferencia_Almoxarifados = m.sChave_Transferencia_Almoxarifados;
    row.sAcer_Pkey = m.sAcer_Pkey;
    row.sFiit_Pkey = m.sFiit_Pkey;
    row.sOsit_Pkey = m.sOsit_Pkey;
    row.sLote = m.sLote;
    row.sLote_Validade = m.sLote_Validade;
    row.sOser_Pkey = m.sOser_Pkey;
    row.bIgnorar_Recalculo_Custo = m.bIgnorar_Recalculo_Custo;
    write_kardex_row(row, free_delta);
    m.sKardPkey = row.sKardPkey;
    m.sDocument_Number = row.sDocument_Number;
    m.sLote = row.sLote;
  };

  if (kind == "E") {
    post_row(m.dQtdeRef > 0 ? m.dQtdeRef : 0);
    return true;
  }

  // Exit: the reservation of the movement's one origin, locked so that it cannot go between
  // reading and consuming it.
  const Origin* origin = nullptr;
  for (const Origin& o : kOrigins)
    if (given(m.*(o.key))) {
      origin = &o;
      break;
    }
  db::Recordset reservation;
  if (origin) {
    reservation = conn().open(
        std::string("SELECT stol_pkey, stol_qty, stol_stoc_fkey FROM Stock INNER JOIN Stock_Lock"
                    " ON stoc_pkey = stol_stoc_fkey WHERE stoc_prod_fkey = $1::citext"
                    " AND stoc_seri_numb = '0' AND stoc_almx_fkey = $2::citext AND ") +
            origin->column + " = $3::citext ORDER BY stol_pkey LIMIT 1 FOR UPDATE OF Stock_Lock",
        {product_key, warehouse, db::Value(m.*(origin->key))});
  }
  if (origin && !reservation.EOF_()) {
    const db::Value lock_key = reservation.Fields("stol_pkey").Value();
    if (!moves) {
      conn().execute("UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_pkey = $1::citext", {lock_key});
      return true;
    }
    // The reservation rule of Stock_Lock moves the quantities of the balance row: raising the
    // reservation to M takes M - L from the free quantity and deleting it consumes M; lowering
    // it to L - M frees M, which the exit then takes.
    const db::Value qty(m.dQtdeRef);
    const long partial = conn().execute(
        "UPDATE Stock_Lock SET stol_qty = stol_qty - $2::numeric"
        " WHERE stol_pkey = $1::citext AND stol_qty > $2::numeric",
        {lock_key, qty});
    if (partial > 0) {
      conn().execute(
          "UPDATE Stock SET stoc_actu_qty = COALESCE(stoc_actu_qty, 0) - $2::numeric"
          " WHERE stoc_pkey = $1::citext",
          {reservation.Fields("stol_stoc_fkey").Value(), qty});
    } else {
      conn().execute(
          "UPDATE Stock_Lock SET stol_qty = $2::numeric WHERE stol_pkey = $1::citext"
          " AND COALESCE(stol_qty, 0) < $2::numeric",
          {lock_key, qty});
      conn().execute("DELETE FROM Stock_Lock WHERE stol_pkey = $1::citext", {lock_key});
    }
  } else {
    if (!moves) return true;
    post_row(-m.dQtdeRef);
    return true;
  }
  post_row(std::nullopt);
  return true;
}

}  // namespace stock
