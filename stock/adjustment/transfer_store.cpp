#include "stock/adjustment/transfer_store.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace stock::transfer {
namespace {

constexpr const char* kRequests = "Solicitacao_Transferencia_Almoxarifado";

bool negative_allowed(db::Connection& conn, const std::string& type) {
  db::Recordset rs =
      conn.open("SELECT COALESCE(moty_stock_negative, 0) FROM Moviment_Type WHERE moty_pkey = $1",
                {db::Value(type)});
  return !rs.EOF_() && rs.Fields(0).Value().to_long() != 0;
}

std::string new_key(db::Connection& conn) { return core::trimmed(conn.open("SELECT NEWID()"), 0); }

// The exit from the origin, then the entry into the destination, under one transfer key.
void post_pair(const Line& line, const std::string& exit_type, const std::string& entry_type,
               const std::string& key) {
  db::Connection& conn = Session().Connection();
  Cls_Stock stock;
  for (const bool exit : {true, false}) {
    StockMovement m;
    m.dData_Movimento = Marn_Generic::ServerNow(conn);
    m.sMovimentType = exit ? exit_type : entry_type;
    m.sProd_Pkey = line.product;
    m.dQtdeRef = line.quantity;
    m.sDocument_Number = line.document;
    m.dCusto = vb::Currency::from_double(line.cost);
    m.sKardex_Memo = exit ? exit_memo(line) : entry_memo(line);
    m.sAlmx_Pkey = exit ? line.origin : line.destination;
    m.sChave_Transferencia_Almoxarifados = key;
    m.sLote = line.lot;
    if (!stock.Make_Moviment_New(m))
      throw std::runtime_error("O estoque recusou a transferência do produto " + line.description +
                               ": nenhum item foi transferido.");
  }
}

std::string quantity_text(double qty) { return vb::CStr(vb::Variant(qty)); }

}  // namespace

bool user_may_send(db::Connection& conn, const std::string& warehouse, const std::string& user) {
  db::Recordset rs = conn.open(
      "SELECT count(*), count(*) FILTER (WHERE altru_cuse_fkey = $2) FROM"
      " Almoxarifados_Transferencia_Usuario WHERE altru_almx_fkey = $1",
      {db::Value(warehouse), db::Value(user)});
  return rs.Fields(0).Value().to_long() == 0 || rs.Fields(1).Value().to_long() > 0;
}

long overdue_requests(db::Connection& conn, const std::string& warehouse, int days) {
  const vb::DateTime today = Marn_Generic::ServerNow(conn).date_part();
  const vb::DateTime cutoff = vb::DateTime::from_day_number(today.day_number() - days);
  return conn
      .open(fmt::format("SELECT count(*) FROM {} WHERE stral_data_baixa IS NULL AND"
                        " stral_destino_almx_fkey = $1 AND stral_data_emissao < $2",
                        kRequests),
            {db::Value(warehouse), db::Value(cutoff)})
      .Fields(0)
      .Value()
      .to_long();
}

double requested_out(db::Connection& conn, const std::string& product,
                     const std::string& warehouse) {
  return conn
      .open(fmt::format("SELECT COALESCE(sum(stral_quantidade), 0) FROM {} WHERE"
                        " stral_data_baixa IS NULL AND stral_origem_almx_fkey = $1 AND"
                        " stral_prod_fkey = $2",
                        kRequests),
            {db::Value(warehouse), db::Value(product)})
      .Fields(0)
      .Value()
      .to_double();
}

std::string exit_memo(const Line& line) {
  return vb::Trim(line.remark + " [SISTEMA: TRANSFERÊNCIA ENTRE ALMOXARIFADOS. DESTINO:" +
                  line.destination_description + "]");
}

std::string entry_memo(const Line& line) {
  return vb::Trim(line.remark + " [SISTEMA: TRANSFERÊNCIA ENTRE ALMOXARIFADOS. ORIGEM:" +
                  line.origin_description + "]");
}

Result post_transfer(const std::vector<Line>& lines, const Run& run) {
  db::Connection& conn = Session().Connection();
  Result result;
  Marn_Generic::TransactionScope tx("frmTransferencia_Almox.cmdAtualizar_Click()");
  std::vector<ProductWarehouse> pairs;
  for (const Line& l : lines) {
    pairs.push_back({l.product, l.origin});
    pairs.push_back({l.product, l.destination});
  }
  lock_postings(pairs);
  result.negative_allowed = negative_allowed(conn, run.exit_type);
  Cls_Stock stock;
  for (const Line& line : lines) {
    // The exit may take only what is available at the origin, never what orders reserved.
    const double available = stock.GetActual_Qty(line.product, "", line.origin);
    if (!result.negative_allowed && available - line.quantity < 0) {
      ++result.skipped;
      continue;
    }
    if (run.approval) {
      const long long id = core::next_number(conn, {.table = kRequests, .column = "stral_id"});
      if (result.document.empty()) result.document = fmt::format("{:010d}", id);
      conn.execute(
          fmt::format(
              "INSERT INTO {} (stral_id, stral_documento, stral_data_emissao,"
              " stral_entrada_moty_fkey, stral_saida_moty_fkey, stral_prod_fkey,"
              " stral_origem_almx_fkey, stral_destino_almx_fkey, stral_lote_numero,"
              " stral_quantidade, stral_custo, stral_solicitante_cuse_fkey,"
              " stral_solicitante_observacoes, stral_solicitante_observacoes_doc) VALUES ($1, $2,"
              " GETDATE(), $3, $4, $5, $6, $7, NULLIF($8, ''), $9, $10, $11, $12, $13)",
              kRequests),
          {db::Value(id), db::Value(result.document), db::Value(run.entry_type),
           db::Value(run.exit_type), db::Value(line.product), db::Value(line.origin),
           db::Value(line.destination), db::Value(line.lot), db::Value(line.quantity),
           db::Value(line.cost), db::Value(Session().UserKey), db::Value(line.remark),
           db::Value(line.document)});
    } else {
      post_pair(line, run.exit_type, run.entry_type, new_key(conn));
      result.protocol += "PRODUTO: [" + line.code + "] - [" + line.description +
                         "]\r\nORIGEM: " + line.origin_description +
                         "\r\nDESTINO: " + line.destination_description +
                         "\r\nQUANTIDADE: " + quantity_text(line.quantity) + "\r\n\r\n";
    }
    ++result.posted;
  }
  tx.commit();
  return result;
}

bool settle_request(long long id, bool accept, const std::string& remark) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmTransferencia_Almox.settle_request()");
  db::Recordset rs = conn.open(
      fmt::format("SELECT stral_prod_fkey, COALESCE(stral_lote_numero, ''), stral_quantidade,"
                  " COALESCE(stral_custo, 0), stral_origem_almx_fkey, stral_destino_almx_fkey,"
                  " stral_saida_moty_fkey, stral_entrada_moty_fkey,"
                  " COALESCE(stral_solicitante_observacoes_doc, ''),"
                  " COALESCE(stral_solicitante_observacoes, '') FROM {} WHERE stral_id = $1 AND"
                  " stral_data_baixa IS NULL FOR UPDATE",
                  kRequests),
      {db::Value(id)});
  if (rs.EOF_()) {
    tx.commit();
    return false;
  }
  Line line;
  line.product = core::trimmed(rs, 0);
  line.lot = core::trimmed(rs, 1);
  line.quantity = rs.Fields(2).Value().to_double();
  line.cost = rs.Fields(3).Value().to_double();
  line.origin = core::trimmed(rs, 4);
  line.destination = core::trimmed(rs, 5);
  const std::string exit_type = core::trimmed(rs, 6);
  const std::string entry_type = core::trimmed(rs, 7);
  line.document = core::trimmed(rs, 8);
  line.remark = core::trimmed(rs, 9);
  std::string key;
  if (accept) {
    lock_postings({{line.product, line.origin}, {line.product, line.destination}});
    if (!negative_allowed(conn, exit_type) &&
        Cls_Stock().GetActual_Qty(line.product, "", line.origin) - line.quantity < 0) {
      tx.commit();
      return false;
    }
    for (auto [warehouse, description] :
         {std::pair{&line.origin, &line.origin_description},
          std::pair{&line.destination, &line.destination_description}}) {
      db::Recordset d = conn.open(
          "SELECT COALESCE(almx_desc, '') FROM Almoxarifados WHERE"
          " almx_pkey = $1",
          {db::Value(*warehouse)});
      *description = d.EOF_() ? std::string() : core::trimmed(d, 0);
    }
    key = new_key(conn);
    line.description = line.product;
    post_pair(line, exit_type, entry_type, key);
  }
  conn.execute(fmt::format("UPDATE {} SET stral_data_baixa = GETDATE(), stral_baixa_cuse_fkey = $2,"
                           " stral_destinatario_cuse_fkey = $2, stral_destinatario_observacoes ="
                           " NULLIF($3, ''), stral_chave_transferencia = NULLIF($4, '') WHERE"
                           " stral_id = $1",
                           kRequests),
               {db::Value(id), db::Value(Session().UserKey), db::Value(remark), db::Value(key)});
  tx.commit();
  return true;
}

}  // namespace stock::transfer
