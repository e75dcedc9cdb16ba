#include "stock/quarantine/quarantine.h"

#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "registers/movement_type/moviment_type_lookups.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {

namespace {

constexpr long kUnsupportedQuestion = 5;  // invalid procedure call

bool given(const std::string& key) { return !vb::Trim(key).empty(); }

double number(db::Recordset rs) {
  if (rs.EOF_()) return 0;
  const db::Value v = rs.Fields(0).Value();
  return v.is_null() ? 0 : v.to_double();
}

// The signed sum of lot movements in quarantine warehouses: entries add; exits subtract only
// when their kardex row is an exit, so a lot exit made by a cancellation row adds nothing.
constexpr const char* kPendingLots =
    "SELECT COALESCE(SUM(CASE WHEN l.klot_tipo = 'E' THEN l.klot_qtde"
    " WHEN k.kard_tipo = 'S' THEN -l.klot_qtde ELSE 0 END), 0)"
    " FROM Kardex_Lote l INNER JOIN Kardex k ON k.kard_pkey = l.klot_kard_fkey"
    " INNER JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey"
    " WHERE COALESCE(a.almx_quarentena, false) AND l.klot_prod_fkey = $1";

bool is_entry_or_exit_type(db::Connection& conn, const std::string& type) {
  const std::string kind = registers::moviment_type_kind(conn, type);
  return kind == "E" || kind == "S";
}

// The first movement type carrying the flag, "" when none does.
std::string quarantine_type(db::Connection& conn, const char* flag) {
  return registers::first_moviment_type_flagged(conn, flag);
}

// An inbound item that may leave quarantine on its own.
struct EligibleItem {
  std::string bar_code, product, kardex, origin, destination, document, item, memo;
  vb::Currency cost;
};

std::vector<EligibleItem> eligible_items(db::Connection& conn, const std::string& document) {
  db::Recordset rs = conn.open(
      "SELECT btrim(i.fiit_prod_bar__code), i.fiit_prod_fkey, k.kard_pkey, k.kard_almx_fkey,"
      " k.kard_custo::text, d.fiin_almx_fkey, d.fiin_code, i.fiit_pkey, s.sitfo_codigo,"
      " s.sitfo_nome FROM Fiscal_Document_In_Item i"
      " INNER JOIN Fiscal_Document_In d ON d.fiin_pkey = i.fiit_fiin_fkey"
      " INNER JOIN Distributor f ON f.dist_pkey = d.fiin_dist_fkey"
      " INNER JOIN Situacao_Fornecimento s ON s.sitfo_id = f.dist_sitfo_id"
      // The item names its kardex row by the row's number as text.
      " INNER JOIN Kardex k ON k.kard_pkey = CASE WHEN btrim(i.fiit_kard_fkey) ~ '^[0-9]{1,18}$'"
      " THEN btrim(i.fiit_kard_fkey)::bigint END"
      " INNER JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey"
      " WHERE i.fiit_fiin_fkey = $1 AND COALESCE(a.almx_quarentena, false)"
      " AND i.fiit_qty = (SELECT SUM(l.klot_qtde) FROM Kardex_Lote l"
      " WHERE l.klot_kard_fkey = k.kard_pkey)"
      " AND NOT EXISTS (SELECT 1 FROM Kardex r INNER JOIN Moviment_Type m"
      " ON m.moty_pkey = r.kard_moty_fkey WHERE r.kard_fiit_fkey = i.fiit_pkey"
      " AND COALESCE(m.moty_quarentena_saida, 0) = 1)"
      " AND COALESCE(s.sitfo_quarentena_livre, 0) = 1 ORDER BY i.fiit_id, i.fiit_pkey",
      {db::Value(document)});
  std::vector<EligibleItem> items;
  for (; !rs.EOF_(); rs.MoveNext())
    items.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                     core::text_of(rs, 3), core::text_of(rs, 5), core::text_of(rs, 6),
                     core::text_of(rs, 7),
                     "Liberação automática, fornecedor qualidade assegurada [Sit. Fornecimento: " +
                         core::text_of(rs, 8) + "-" + core::text_of(rs, 9) + "]",
                     vb::Currency::parse(core::text_of(rs, 4)).value_or(vb::Currency())});
  return items;
}

}  // namespace

double Stock_Quarantine::Get_Saldo_Pendente_Quarentena(const std::string& sProd_Pkey,
                                                       const std::string& sLote_Especifico,
                                                       const std::string& sFiit_Especifica_Pkey,
                                                       const std::string& sProm_Especifica_Pkey) {
  db::Connection& conn = Session().Connection();
  if (!sFiit_Especifica_Pkey.empty())
    return number(conn.open(
        std::string(kPendingLots) + " AND l.klot_lote_numero_fkey = $2 AND l.klot_fiit_fkey = $3",
        {db::Value(sProd_Pkey), db::Value(sLote_Especifico), db::Value(sFiit_Especifica_Pkey)}));
  if (!sProm_Especifica_Pkey.empty()) {
    if (sLote_Especifico.empty())
      return number(conn.open(std::string(kPendingLots) + " AND l.klot_prom_fkey = $2",
                              {db::Value(sProd_Pkey), db::Value(sProm_Especifica_Pkey)}));
    return number(conn.open(
        std::string(kPendingLots) + " AND l.klot_prom_fkey = $2 AND l.klot_lote_numero_fkey = $3",
        {db::Value(sProd_Pkey), db::Value(sProm_Especifica_Pkey), db::Value(sLote_Especifico)}));
  }
  if (!sLote_Especifico.empty())
    throw vb::RuntimeError(kUnsupportedQuestion,
                           "O saldo em quarentena de um lote exige o item da nota de entrada ou a "
                           "movimentação de produção.",
                           "Cls_Stock.Get_Saldo_Pendente_Quarentena()");
  return number(
      conn.open("SELECT COALESCE(SUM(CASE upper(m.moty_tipo) WHEN 'E' THEN k.kard_qtde"
                " WHEN 'S' THEN -k.kard_qtde ELSE 0 END), 0)"
                " FROM Kardex k INNER JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey"
                " LEFT JOIN Moviment_Type m ON m.moty_pkey = k.kard_moty_fkey"
                " WHERE COALESCE(a.almx_quarentena, false) AND k.kard_prod_fkey = $1",
                {db::Value(sProd_Pkey)}));
}

bool Stock_Quarantine::Teve_Quarentena_Liberada(const std::string& sProd_Pkey,
                                                const std::string& sLote_Especifico,
                                                const std::string& sFiit_Especifica_Pkey,
                                                const std::string& sProm_Especifica_Pkey) {
  std::string source;
  std::string key;
  if (given(sFiit_Especifica_Pkey)) {
    source = "l.klot_fiit_fkey";
    key = sFiit_Especifica_Pkey;
  } else if (given(sProm_Especifica_Pkey)) {
    source = "l.klot_prom_fkey";
    key = sProm_Especifica_Pkey;
  } else {
    throw vb::RuntimeError(kUnsupportedQuestion,
                           "A liberação da quarentena de um lote exige o item da nota de entrada "
                           "ou a movimentação de produção.",
                           "Cls_Stock.Teve_Quarentena_Liberada()");
  }
  db::Recordset rs = Session().Connection().open(
      "SELECT count(*) FROM Kardex_Lote l INNER JOIN Kardex k ON k.kard_pkey = l.klot_kard_fkey"
      " INNER JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey"
      " INNER JOIN Moviment_Type m ON m.moty_pkey = k.kard_moty_fkey"
      " WHERE COALESCE(a.almx_quarentena, false) AND l.klot_prod_fkey = $1"
      " AND l.klot_lote_numero_fkey = $2 AND " +
          source + " = $3 AND l.klot_tipo = 'S' AND COALESCE(m.moty_quarentena_saida, 0) = 1",
      {db::Value(sProd_Pkey), db::Value(sLote_Especifico), db::Value(key)});
  return number(rs) > 0;
}

double Stock_Quarantine::Get_Saldo_Quarentena(const std::string& sProd_Pkey) {
  return number(Session().Connection().open(
      "SELECT COALESCE(SUM(COALESCE(s.stoc_lock_qty, 0) + COALESCE(s.stoc_actu_qty, 0)), 0)"
      " FROM Stock s INNER JOIN Almoxarifados a ON a.almx_pkey = s.stoc_almx_fkey"
      " WHERE s.stoc_prod_fkey = $1 AND COALESCE(a.almx_quarentena, false)",
      {db::Value(sProd_Pkey)}));
}

double Stock_Quarantine::Get_Saldo_WIP(const std::string& sProd_Pkey) {
  return number(Session().Connection().open(
      "SELECT COALESCE(SUM(COALESCE(s.stoc_lock_qty, 0) + COALESCE(s.stoc_actu_qty, 0)), 0)"
      " FROM Stock s INNER JOIN Almoxarifados a ON a.almx_pkey = s.stoc_almx_fkey"
      " WHERE s.stoc_prod_fkey = $1 AND COALESCE(a.almx_wip_picking, false)",
      {db::Value(sProd_Pkey)}));
}

bool Stock_Quarantine::Liberar_Quarentena(const QuarantineRelease& r) {
  db::Connection& conn = Session().Connection();
  const std::string pairing = core::text_of(conn.open("SELECT NEWID() AS ID"), 0);
  if (Get_Saldo_Quarentena(r.sProd_Pkey) < r.dQtde_Liberada) return false;
  // A type the posting would refuse is refused here, before the exit is written, so that an
  // entry is never posted without its exit.
  if (!is_entry_or_exit_type(conn, r.sMoty_Saida) || !is_entry_or_exit_type(conn, r.sMoty_Entrada))
    return false;

  Marn_Generic::TransactionScope tx("Cls_Stock.Liberar_Quarentena()");
  const auto post = [&](const std::string& type, const std::string& warehouse) {
    StockMovement m;
    m.dData_Movimento = conn.server_now();
    m.sMovimentType = type;
    m.sProd_Pkey = r.sProd_Pkey;
    m.sPror_Pkey = r.sPror_Pkey;
    m.sProm_Pkey = r.sProm_Pkey;
    m.dQtdeRef = r.dQtde_Liberada;
    m.sDocument_Number = r.sDocumento;
    m.dCusto = r.dCusto;
    m.sKardex_Memo = r.sMemo;
    m.sAlmx_Pkey = warehouse;
    m.sChave_Transferencia_Almoxarifados = pairing;
    m.sFiit_Pkey = r.sFiit_Pkey;
    m.sLote = r.sLote;
    if (!Cls_Stock().Make_Moviment_New(m))
      throw vb::RuntimeError(kUnsupportedQuestion,
                             "A liberação da quarentena do produto " + r.sProd_Pkey +
                                 " não pôde ser lançada no estoque.",
                             "Cls_Stock.Liberar_Quarentena()");
  };
  post(r.sMoty_Saida, r.sAlmx_Origem);
  post(r.sMoty_Entrada, r.sAlmx_Destino);

  const bool by_item = given(r.sFiit_Pkey);
  const bool by_production = !by_item && given(r.sProm_Pkey);
  conn.execute(
      "INSERT INTO Historico_Quarentena (hsqr_pkey, hsqr_datetime, hsqr_fiit_fkey, hsqr_prom_fkey,"
      " hsqr_lote, hsqr_qtde, hsqr_login_cuse_fkey, hsqr_liberacao_cuse_fkey)"
      " VALUES (NEWID(), GETDATE(), $1, $2, $3, $4, $5, $6)",
      {by_item ? db::Value(r.sFiit_Pkey) : db::Value::null(),
       by_production ? db::Value(r.sProm_Pkey) : db::Value::null(), db::Value(r.sLote),
       db::Value(r.dQtde_Liberada), db::Value(Session().UserKey), db::Value(r.sCuse_Pkey)});
  tx.commit();
  return true;
}

}  // namespace stock

namespace stock {

void Stock_Quarantine::Checar_Liberacao_Automatica_Quarentena(const std::string& sFiin_Pkey) {
  db::Connection& conn = Session().Connection();
  const std::string exit_type = quarantine_type(conn, "moty_quarentena_saida");
  const std::string entry_type = quarantine_type(conn, "moty_quarentena_entrada");
  if (exit_type.empty() || entry_type.empty()) return;

  const std::vector<EligibleItem> items = eligible_items(conn, sFiin_Pkey);
  if (items.empty()) {
    Marn_Generic::EndWork();
    return;
  }
  // Every other workstation would wait on this one's open transaction while the question is
  // on the screen.
  if (conn.transaction_depth() > 0)
    throw vb::RuntimeError(vb::kInvalidProcedureCall,
                           "A liberação automática da quarentena não pode ser oferecida com uma "
                           "transação aberta.",
                           "Cls_Stock.Checar_Liberacao_Automatica_Quarentena()");
  if (vb::MsgBox("O fornecedor está qualificado como \"Qualidade Assegurada\", deseja realizar "
                 "liberação automática dos materiais em quarentena?",
                 vb::vbYesNo | vb::vbQuestion, core::kAppTitle) != vb::vbYes) {
    Marn_Generic::EndWork();
    return;
  }

  // Ends the busy state (and closes the wait window) however the release ends.
  Marn_Generic::BusyWork busy("Aguarde...");
  Marn_Generic::WaitProgress work(static_cast<double>(items.size()),
                                  "Processando item [" + items.front().bar_code + "], aguarde...");
  Marn_Generic::TransactionScope tx("Cls_Stock.Checar_Liberacao_Automatica_Quarentena()");
  for (std::size_t n = 0; n < items.size(); ++n) {
    const EligibleItem& item = items[n];
    work.step(static_cast<double>(n + 1));
    vb::DoEvents();
    struct Lot {
      std::string number;
      double qty = 0;
    };
    std::vector<Lot> lots;
    {
      db::Recordset rs = conn.open(
          "SELECT klot_lote_numero_fkey, klot_qtde FROM Kardex_Lote WHERE klot_kard_fkey = "
          "$1::bigint"
          " ORDER BY klot_data, klot_pkey",
          {db::Value(item.kardex)});
      for (; !rs.EOF_(); rs.MoveNext()) {
        const db::Value qty = rs.Fields(1).Value();
        lots.push_back({core::text_of(rs, 0), qty.is_null() ? 0 : qty.to_double()});
      }
    }
    for (const Lot& lot : lots) {
      work.message("Processando item [" + item.bar_code + "] Lote [" + lot.number +
                   "], aguarde...");
      vb::DoEvents();
      QuarantineRelease r;
      r.sMoty_Entrada = entry_type;
      r.sMoty_Saida = exit_type;
      r.sAlmx_Origem = item.origin;
      r.sAlmx_Destino = item.destination;
      r.sDocumento = item.document;
      r.sProd_Pkey = item.product;
      r.dQtde_Liberada = lot.qty;
      r.dCusto = item.cost;
      r.sLote = vb::Trim(lot.number);
      r.sFiit_Pkey = item.item;
      r.sMemo = item.memo;
      r.sCuse_Pkey = "0000000000";
      // A lot refused for want of quarantine stock is left where it is, without a word.
      Stock_Quarantine().Liberar_Quarentena(r);
    }
  }
  tx.commit();
}

}  // namespace stock
