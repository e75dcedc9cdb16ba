// The posting of a movement and the kardex row writer of Cls_Stock.
#include <array>
#include <string_view>

#include "core/recordset_fields.h"
#include "core/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "stock/Cls_Stock.h"

namespace stock {
namespace {

db::Connection& conn() { return Session().Connection(); }

bool given(const std::string& text) { return !vb::Trim(text).empty(); }

db::Value text_or_null(const std::string& text) {
  return given(text) ? db::Value(text) : db::Value::null();
}

// The source document a kardex row links to: its column and where its number comes from.
struct SourceLink {
  const std::string KardexMovement::*key;
  const char* column;
  const char* number_sql;
};
const std::array<SourceLink, 7> kSources{{
    {&KardexMovement::sFiou_Pkey, "kard_fiou_fkey",
     "SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = $1::text"},
    {&KardexMovement::sFiin_Pkey, "kard_fiin_fkey",
     "SELECT fiin_code FROM Fiscal_Document_In WHERE fiin_pkey = $1::text"},
    {&KardexMovement::sBuac_Pkey, "kard_buac_fkey",
     "SELECT buac_code FROM Buyer_Account WHERE buac_pkey = $1::text"},
    {&KardexMovement::sPror_Pkey, "kard_pror_fkey",
     "SELECT pror_docu_numb FROM Production_Order WHERE pror_pkey = $1::text"},
    {&KardexMovement::sAcer_Pkey, "kard_acer_fkey",
     "SELECT acer_docu_numb FROM Acerto_Financeiro WHERE acer_pkey = $1::text"},
    {&KardexMovement::sOsit_Pkey, "kard_osit_fkey",
     "SELECT oser_docu_numb FROM OS_Itens INNER JOIN OS ON osit_oser_fkey = oser_pkey"
     " WHERE osit_pkey = $1::text"},
    {&KardexMovement::sOser_Pkey, "kard_oser_fkey",
     "SELECT oser_docu_numb FROM OS WHERE oser_pkey = $1::text"},
}};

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
  lock_product_warehouse(row.sProd_Pkey, row.sAlmx_Pkey);

  std::string link_column;
  db::Value link_key = db::Value::null();
  for (const SourceLink& source : kSources) {
    const std::string& key = row.*(source.key);
    if (!given(key)) continue;
    link_column = source.column;
    link_key = db::Value(key);
    db::Recordset number = conn().open(source.number_sql, {db::Value(key)});
    row.sDocument_Number = number.EOF_() ? "" : core::text_of(number, 0);
    break;
  }
  // Each source column gets the key only when it is the link chosen.
  const auto link = [&](const char* column) {
    return link_column == column ? link_key : db::Value::null();
  };
  const bool production = link_column == "kard_pror_fkey" && given(row.sProm_Pkey);
  const bool customer_holds = given(row.sTerceiros_Cust_Pkey);

  db::Recordset inserted = conn().open(
      "INSERT INTO Kardex (kard_data, kard_regi_date, kard_moty_fkey, kard_moty_desc, kard_tipo,"
      " kard_prod_fkey, kard_qtde, kard_actu_qtde, kard_lock_qtde, kard_fiou_fkey,"
      " kard_fiin_fkey, kard_buac_fkey, kard_pror_fkey, kard_prom_fkey, kard_acer_fkey,"
      " kard_osit_fkey, kard_oser_fkey, kard_fiit_fkey, kard_docu_numb, kard_memo,"
      " kard_cuse_fkey, kard_custo_medio, kard_custo, kard_almx_fkey, kard_transf_almx_chave,"
      " kard_custo_ignorar_recalculo, kard_terceiros_cust_fkey, kard_terceiros_dist_fkey)"
      " SELECT $1::timestamp, GETDATE(), $2::text,"
      " COALESCE((SELECT moty_desc FROM Moviment_Type WHERE moty_pkey = $2::text), ''),"
      " $3::text, $4::text, $5::numeric,"
      " COALESCE((SELECT SUM(stoc_actu_qty) FROM Stock WHERE stoc_prod_fkey = $4::text"
      "   AND stoc_almx_fkey = $6::text), 0),"
      " COALESCE((SELECT SUM(stoc_lock_qty) FROM Stock WHERE stoc_prod_fkey = $4::text"
      "   AND stoc_almx_fkey = $6::text), 0),"
      " $7::text, $8::text, $9::text, $10::text, $11::text, $12::text, $13::text, $14::text,"
      " $15::text, $16::text, $17::text, $18::text, 0, $19::numeric, $6::text, $20::text,"
      " $21::boolean, $22::text, $23::text"
      " RETURNING kard_pkey",
      {db::Value(row.dData_Movimento),
       db::Value(row.sMovimentType),
       db::Value(row.sTipo),
       db::Value(row.sProd_Pkey),
       db::Value(row.dQtde),
       db::Value(row.sAlmx_Pkey),
       link("kard_fiou_fkey"),
       link("kard_fiin_fkey"),
       link("kard_buac_fkey"),
       link("kard_pror_fkey"),
       production ? db::Value(row.sProm_Pkey) : db::Value::null(),
       link("kard_acer_fkey"),
       link("kard_osit_fkey"),
       link("kard_oser_fkey"),
       row.sFiit_Pkey.empty() ? db::Value::null() : db::Value(row.sFiit_Pkey),
       db::Value(row.sDocument_Number),
       db::Value(row.sMemo),
       db::Value(Session().UserKey),
       db::Value(row.dCusto),
       text_or_null(row.sChave_Transferencia_Almoxarifados),
       db::Value(row.bIgnorar_Recalculo_Custo),
       customer_holds ? db::Value(row.sTerceiros_Cust_Pkey) : db::Value::null(),
       !customer_holds && given(row.sTerceiros_Dist_Pkey) ? db::Value(row.sTerceiros_Dist_Pkey)
                                                          : db::Value::null()});
  row.sKardPkey = core::text_of(inserted, 0);

  Recalculate_Kardex(row.sProd_Pkey, row.dData_Movimento, row.sAlmx_Pkey);

  row.sLote = vb::Trim(row.sLote);
  if (!row.sLote.empty()) {
    const auto& poster = Session().State<KardexLotPoster>().post;
    if (!poster)
      throw vb::RuntimeError(vb::kInvalidProcedureCall,
                             "A movimentação de lotes não está disponível: o lote " + row.sLote +
                                 " não pôde ser movimentado.",
                             "Cls_Stock.Make_Kardex_Moviment_New()");
    poster(KardexLotPosting{row.sProd_Pkey, row.sLote, row.sLote_Validade, row.sKardPkey,
                            row.sFiit_Pkey, row.dData_Movimento, row.dQtde, row.dLote_Comprimento,
                            row.dLote_Largura});
  }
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

  db::Recordset product = conn().open(
      "SELECT COALESCE(prod_service, 0) <> 0 AS service, btrim(COALESCE(prod_fal3_fkey, ''))"
      " = $2::text AS direct_sale FROM Product WHERE prod_pkey = $1::text",
      {db::Value(m.sProd_Pkey), db::Value(kDirectSaleFamily)});
  if (!product.EOF_() && (core::flag(product, "service") || core::flag(product, "direct_sale"))) {
    m.sKardPkey = "";
    return true;
  }

  db::Recordset type = conn().open(
      "SELECT upper(btrim(COALESCE(moty_tipo, ''))) AS kind, COALESCE(moty_movi_esto, 0) <> 0"
      " AS moves FROM Moviment_Type WHERE moty_pkey = $1::text",
      {db::Value(m.sMovimentType)});
  const std::string kind = type.EOF_() ? "" : core::text_of(type, "kind");
  const bool moves = !type.EOF_() && core::flag(type, "moves");
  if (kind != "E" && kind != "S") return false;
  if (kind == "E" && !moves) return true;

  m.sSeri_Numb = "0";
  lock_product_warehouse(m.sProd_Pkey, m.sAlmx_Pkey);
  const db::Value product_key(m.sProd_Pkey);
  const db::Value warehouse(m.sAlmx_Pkey);

  // The balance row of the session's company and branch, created when missing.
  const auto ensure_row = [&]() {
    db::Recordset row = conn().open(
        "SELECT 1 FROM Stock WHERE stoc_ente = $1::text AND stoc_site = $2::text"
        " AND stoc_prod_fkey = $3::text AND stoc_almx_fkey = $4::text LIMIT 1",
        {db::Value(Session().CompanyCode), db::Value(Session().BranchCode), product_key,
         warehouse});
    if (row.EOF_()) {
      std::string created;
      Generate_Stock_Record(m.sProd_Pkey, 0, m.sAlmx_Pkey, created);
    }
  };
  const auto post_row = [&]() {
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
    Make_Kardex_Moviment_New(row);
    m.sKardPkey = row.sKardPkey;
    m.sDocument_Number = row.sDocument_Number;
    m.sLote = row.sLote;
  };

  if (kind == "E") {
    ensure_row();
    if (m.dQtdeRef > 0)
      conn().execute(
          "UPDATE Stock SET stoc_actu_qty = COALESCE(stoc_actu_qty, 0) + $5::numeric,"
          " stoc_in___date = GETDATE() WHERE stoc_ente = $1::text AND stoc_site = $2::text"
          " AND stoc_prod_fkey = $3::text AND stoc_almx_fkey = $4::text",
          {db::Value(Session().CompanyCode), db::Value(Session().BranchCode), product_key,
           warehouse, db::Value(m.dQtdeRef)});
    post_row();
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
                    " ON stoc_pkey = stol_stoc_fkey WHERE stoc_prod_fkey = $1::text"
                    " AND stoc_seri_numb = '0' AND stoc_almx_fkey = $2::text AND ") +
            origin->column + " = $3::text ORDER BY stol_pkey LIMIT 1 FOR UPDATE OF Stock_Lock",
        {product_key, warehouse, db::Value(m.*(origin->key))});
  }
  if (origin && !reservation.EOF_()) {
    const db::Value lock_key = reservation.Fields("stol_pkey").Value();
    if (!moves) {
      conn().execute("UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_pkey = $1::text", {lock_key});
      return true;
    }
    // The reservation rule of Stock_Lock moves the quantities of the balance row: raising the
    // reservation to M takes M - L from the free quantity and deleting it consumes M; lowering
    // it to L - M frees M, which the exit then takes.
    const db::Value qty(m.dQtdeRef);
    const long partial = conn().execute(
        "UPDATE Stock_Lock SET stol_qty = stol_qty - $2::numeric"
        " WHERE stol_pkey = $1::text AND stol_qty > $2::numeric",
        {lock_key, qty});
    if (partial > 0) {
      conn().execute(
          "UPDATE Stock SET stoc_actu_qty = COALESCE(stoc_actu_qty, 0) - $2::numeric"
          " WHERE stoc_pkey = $1::text",
          {reservation.Fields("stol_stoc_fkey").Value(), qty});
    } else {
      conn().execute(
          "UPDATE Stock_Lock SET stol_qty = $2::numeric WHERE stol_pkey = $1::text"
          " AND COALESCE(stol_qty, 0) < $2::numeric",
          {lock_key, qty});
      conn().execute("DELETE FROM Stock_Lock WHERE stol_pkey = $1::text", {lock_key});
    }
  } else {
    if (!moves) return true;
    db::Recordset row = conn().open(
        "SELECT 1 FROM Stock WHERE stoc_prod_fkey = $1::text AND stoc_almx_fkey = $2::text"
        " LIMIT 1",
        {product_key, warehouse});
    if (row.EOF_()) {
      std::string created;
      Generate_Stock_Record(m.sProd_Pkey, 0, m.sAlmx_Pkey, created);
    }
    if (m.dQtdeRef != 0)
      conn().execute(
          "UPDATE Stock SET stoc_actu_qty = COALESCE(stoc_actu_qty, 0) - $5::numeric"
          " WHERE stoc_ente = $1::text AND stoc_site = $2::text AND stoc_prod_fkey = $3::text"
          " AND stoc_seri_numb = '0' AND stoc_almx_fkey = $4::text",
          {db::Value(Session().CompanyCode), db::Value(Session().BranchCode), product_key,
           warehouse, db::Value(m.dQtdeRef)});
  }
  post_row();
  return true;
}

}  // namespace stock
