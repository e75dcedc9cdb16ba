// The order record, its balances, the reservation of its components and its dependencies.
#include "production/orders/Cls_OP.h"

#include <fmt/format.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/numbering/numbering.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "production/lines/Cls_OP_General_Cust.h"
#include "production/lines/Cls_OP_Service.h"
#include "production/orders/op_sql.h"
#include "stock/reservation/reservation.h"

namespace production {

using sql::conn;
using sql::number;

double taken2(double value) {
  return std::strtod(Marn_Generic::SqlNumber(db::Value(value), 2).c_str(), nullptr);
}

namespace {
double number_of(const db::Recordset& rs, int field) { return number(rs, field); }
}  // namespace

Cls_OP::Cls_OP() = default;
Cls_OP::~Cls_OP() = default;

void Cls_OP::Load(const std::string& sProrPkey) {
  db::Recordset rs = conn().open(
      "SELECT pror_prod_fkey, pror_docu_numb, pror_regi_date, pror_prev_date, pror_cuse_fkey,"
      " pror_qty, pror_entrada_moty_fkey, pror_saida_moty_fkey FROM Production_Order"
      " WHERE pror_pkey = $1",
      {db::Value(sProrPkey)});
  if (rs.EOF_()) return;
  pror_pkey_ = sProrPkey;
  prod_pkey_ = core::text_of(rs, 0);
  documento_ = core::text_of(rs, 1);
  const db::Value regi = rs.Fields(2).Value();
  data_emissao_ = regi.is_null() ? vb::DateTime{} : regi.to_date();
  const db::Value prev = rs.Fields(3).Value();
  data_previsao_ = prev.is_null() ? vb::DateTime{} : prev.to_date();
  cuse_pkey_ = core::text_of(rs, 4);
  qtde_solicitada_ = number(rs, 5);
  moty_entrada_ = core::text_of(rs, 6);
  moty_saida_ = core::text_of(rs, 7);
}

bool Cls_OP::refresh_moves_stock(const std::string& sPror_Pkey) {
  movimenta_estoque_ =
      sql::scalar_number(
          "SELECT COALESCE(m.moty_movi_esto, 0) FROM Production_Order p JOIN Moviment_Type m ON"
          " m.moty_pkey = p.pror_saida_moty_fkey WHERE p.pror_pkey = $1",
          {db::Value(sPror_Pkey)}) != 0;
  return movimenta_estoque_;
}

// ---- Balances ----

namespace {

// The pending expression of one order grouped with its schedules.
constexpr const char* kPendingExpression =
    "MAX(pror_qty) - ISNULL(SUM(prom_qty_produzido), 0) - ISNULL((SELECT SUM(rrqd_qtde) FROM RQD"
    " INNER JOIN Production_Order_Moviment m2 ON rrqd_origem_prom_fkey = m2.prom_pkey"
    " WHERE m2.prom_pror_fkey = Production_Order_Principal.pror_pkey"
    " AND rrqd_prod_fkey = MAX(Production_Order_Principal.pror_prod_fkey)"
    " AND rrqd_registro_ocorrencia = 0 GROUP BY m2.prom_pror_fkey), 0)"
    " + ISNULL(SUM(prom_qty_desvio), 0)";

std::string in_production_query(const std::string& warehouse_condition,
                                const std::string& product_condition) {
  return fmt::format(
      "SELECT MAX(pror_prod_fkey) AS pror_prod_fkey, {0} AS qtde_pendente"
      " FROM Production_Order Production_Order_Principal"
      " LEFT JOIN Production_Order_Moviment ON pror_pkey = prom_pror_fkey"
      " INNER JOIN Moviment_Type ON pror_entrada_moty_fkey = moty_pkey"
      " WHERE moty_movi_esto = 1 {1}AND {2}"
      "GROUP BY pror_pkey, pror_docu_numb HAVING {0} > 0",
      kPendingExpression, warehouse_condition, product_condition);
}

std::string quoted(const std::string& text) { return "'" + vb::Replace(text, "'", "''") + "'"; }

}  // namespace

double Cls_OP::Get_Saldo_EmProducao(const std::string& sProd_Pkey, const std::string& sAlmx_PA_Fkey,
                                    double dPercentual_Depreciacao_Producao,
                                    std::string* sRET_SQL_Consulta,
                                    std::string* sRET_SQL_Campo_Pendente) {
  if (sRET_SQL_Consulta != nullptr && !sRET_SQL_Consulta->empty()) {
    // The text for callers that replace the product condition by one of their own.
    const std::string warehouse =
        sAlmx_PA_Fkey.empty() ? "" : "AND pror_pa_almx_fkey = " + quoted(sAlmx_PA_Fkey) + " ";
    *sRET_SQL_Consulta =
        in_production_query(warehouse, "pror_prod_fkey = " + quoted(sProd_Pkey) + " ");
    if (sRET_SQL_Campo_Pendente != nullptr) *sRET_SQL_Campo_Pendente = kPendingExpression;
    return 0;
  }
  const std::string warehouse = sAlmx_PA_Fkey.empty() ? "" : "AND pror_pa_almx_fkey = $2 ";
  const std::string statement = "SELECT COALESCE(SUM(qtde_pendente), 0) FROM (" +
                                in_production_query(warehouse, "pror_prod_fkey = $1 ") +
                                ") open_orders";
  double total =
      sAlmx_PA_Fkey.empty()
          ? sql::scalar_number(statement, {db::Value(sProd_Pkey)})
          : sql::scalar_number(statement, {db::Value(sProd_Pkey), db::Value(sAlmx_PA_Fkey)});
  if (dPercentual_Depreciacao_Producao > 0) total /= 1 + dPercentual_Depreciacao_Producao / 100;
  return total;
}

std::vector<double> Cls_OP::Get_Saldos_EmProducao(const std::vector<std::string>& keys) {
  std::vector<double> out(keys.size(), 0.0);
  if (keys.empty()) return out;
  std::string packed;
  for (std::size_t i = 0; i < keys.size(); ++i) packed += (i ? "\x1f" : "") + keys[i];
  db::Recordset rs = sql::conn().open(
      "SELECT u.n, COALESCE((SELECT SUM(qtde_pendente) FROM (" +
          in_production_query("", "pror_prod_fkey = u.prod ") +
          ") open_orders), 0) FROM unnest(string_to_array($1::text, chr(31))::citext[])"
          " WITH ORDINALITY AS u(prod, n)",
      {db::Value(packed)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto n = static_cast<std::size_t>(rs.Fields(0).Value().as_integer());
    if (n >= 1 && n <= keys.size()) out[n - 1] = rs.Fields(1).Value().to_double();
  }
  return out;
}

double Cls_OP::Get_Requerido_Programado(const std::string& sProd_Pkey, const std::string& sAlmx_WIP,
                                        const std::string& sExcluir_Pror_Pkey) {
  return sql::scalar_number(
      "SELECT COALESCE(SUM((COALESCE(prom_qty, 0) - COALESCE(prom_qty_produzido, 0))"
      " * COALESCE(poit_qty_estrutura, 0)), 0) FROM Production_Order_Moviment_Itens"
      " JOIN Production_Order ON poit_pror_fkey = pror_pkey"
      " JOIN Production_Order_Moviment ON pror_pkey = prom_pror_fkey"
      " WHERE poit_prod_fkey = $1 AND ($2 = '' OR pror_wip_almx_fkey = $2)"
      " AND ($3 = '' OR pror_pkey <> $3)",
      {db::Value(sProd_Pkey), db::Value(sAlmx_WIP), db::Value(sExcluir_Pror_Pkey)});
}

std::vector<double> Cls_OP::Get_Requeridos_Programados(const std::vector<std::string>& keys) {
  std::vector<double> out(keys.size(), 0.0);
  if (keys.empty()) return out;
  std::string packed;
  for (std::size_t i = 0; i < keys.size(); ++i) packed += (i ? "\x1f" : "") + keys[i];
  db::Recordset rs = sql::conn().open(
      "SELECT u.n, COALESCE((SELECT SUM((COALESCE(prom_qty, 0) - COALESCE(prom_qty_produzido,"
      " 0)) * COALESCE(poit_qty_estrutura, 0)) FROM Production_Order_Moviment_Itens JOIN"
      " Production_Order ON poit_pror_fkey = pror_pkey JOIN Production_Order_Moviment ON"
      " pror_pkey = prom_pror_fkey WHERE poit_prod_fkey = u.prod), 0) FROM"
      " unnest(string_to_array($1::text, chr(31))::citext[]) WITH ORDINALITY AS u(prod, n)",
      {db::Value(packed)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto n = static_cast<std::size_t>(rs.Fields(0).Value().as_integer());
    if (n >= 1 && n <= keys.size()) out[n - 1] = rs.Fields(1).Value().to_double();
  }
  return out;
}

double Cls_OP::Get_Saldo_Pendente(const std::string& sPror_Pkey) {
  return sql::scalar_number(
      "SELECT MAX(pror_qty) - ISNULL(SUM(prom_qty_produzido), 0) AS qtde_pendente"
      " FROM Production_Order Production_Order_Principal LEFT JOIN Production_Order_Moviment"
      " ON pror_pkey = prom_pror_fkey WHERE pror_pkey = $1 GROUP BY pror_pkey, pror_docu_numb",
      {db::Value(sPror_Pkey)});
}

double Cls_OP::Get_Saldo_Produzido(const std::string& sPror_Pkey) {
  return sql::scalar_number(
      "SELECT ISNULL(SUM(prom_qty_produzido), 0) AS qtde_produzida"
      " FROM Production_Order Production_Order_Principal LEFT JOIN Production_Order_Moviment"
      " ON pror_pkey = prom_pror_fkey WHERE pror_pkey = $1 GROUP BY pror_pkey, pror_docu_numb",
      {db::Value(sPror_Pkey)});
}

// ---- Reservation ----

void Cls_OP::Ajustar_Empenho(const std::string& sPror_Pkey, const std::string& sPoit_Pkey) {
  const bool moves = sql::scalar_number(
                         "SELECT COALESCE(m.moty_movi_esto, 0) FROM Production_Order p JOIN"
                         " Moviment_Type m ON m.moty_pkey = p.pror_saida_moty_fkey"
                         " WHERE p.pror_pkey = $1",
                         {db::Value(sPror_Pkey)}) != 0;
  adjust_reservations({sPror_Pkey}, sPoit_Pkey, moves);
}

void Cls_OP::adjust_reservations(const std::vector<std::string>& orders,
                                 const std::string& sPoit_Pkey, bool moves) {
  const db::Value keys(core::text_array(orders));
  // The orders' pending lines, order by order, each in the order the function gives them.
  db::Recordset rs = conn().open(
      "SELECT s.poit_pkey, s.poit_prod_fkey, s.pror_mp_almx_fkey, s.pror_wip_almx_fkey,"
      " s.Empenhar_Almx_MP, s.Empenhar_Almx_WIP, s.Utilizado_Romaneio"
      " FROM unnest($1::citext[]) WITH ORDINALITY AS o(k, n) CROSS JOIN LATERAL"
      " sp_clsOrdem_Producao_Item_Levantar_Pendencia(o.k, $2::citext) WITH ORDINALITY AS s"
      " ORDER BY o.n, s.ordinality",
      {keys, sql::key_or_null(sPoit_Pkey)});
  if (!rs.EOF_()) {
    struct Pending {
      std::string line, product, mp_warehouse, wip_warehouse;
      double mp = 0, wip = 0;
    };
    std::vector<Pending> pending;
    for (; !rs.EOF_(); rs.MoveNext()) {
      Pending p{core::trimmed(rs, 0),
                core::trimmed(rs, 1),
                core::trimmed(rs, 2),
                core::trimmed(rs, 3),
                taken2(number(rs, 4)) - taken2(number(rs, 6)),
                taken2(number(rs, 5))};
      if (p.mp < 0) p.mp = 0;
      pending.push_back(std::move(p));
    }
    Marn_Generic::TransactionScope tx("Cls_OP.Ajustar_Empenho()");
    // Every reservation of the same lines goes to zero at once; the rows stay.
    conn().execute(
        "UPDATE Stock_Lock l SET stol_qty = 0 FROM Production_Order_Moviment_Itens i WHERE"
        " i.poit_pror_fkey = ANY($1::citext[]) AND ($2::citext IS NULL OR i.poit_pkey = $2)"
        " AND l.stol_poit_fkey = i.poit_pkey AND l.stol_qty <> 0",
        {keys, sql::key_or_null(sPoit_Pkey)});
    if (moves) {
      // Every reservation of the call in one batch of the stock engine.
      std::vector<stock::LockRequest> requests;
      for (const Pending& p : pending) {
        for (const auto& [qty, warehouse] :
             {std::pair{p.mp, p.mp_warehouse}, std::pair{p.wip, p.wip_warehouse}}) {
          if (qty <= 0) continue;
          stock::LockRequest r;
          r.sProd_Pkey = p.product;
          r.dQtde = qty;
          r.origin.sPoit_Pkey = p.line;
          r.sAlmx_Pkey = warehouse;
          requests.push_back(std::move(r));
        }
      }
      stock::Stock_Reservations().Add_Locks(requests);
      for (const stock::LockRequest& r : requests) {
        if (r.bReserved) continue;
        throw vb::RuntimeError(
            -1,
            fmt::format("Não foi possível empenhar {} do componente {} no almoxarifado {}: o "
                        "estoque do produto não tem registro nesse almoxarifado.",
                        vb::number_text(r.dQtde), r.sProd_Pkey, r.sAlmx_Pkey),
            "Cls_OP.Ajustar_Empenho()");
      }
    }
    tx.commit();
  }
  // Picking complete once an order with an issued or cancelled picking holds no reservation
  // row; the stock audit marks every other order the same way.
  conn().execute(
      "UPDATE Production_Order p SET pror_romaneio_concluido = 1 WHERE p.pror_pkey ="
      " ANY($1::citext[]) AND COALESCE(p.pror_romaneio_concluido, 0) <> 1"
      " AND EXISTS (SELECT 1 FROM Production_Order_Moviment m WHERE m.prom_pror_fkey = p.pror_pkey"
      " AND (m.prom_romaneio_fiou_fkey IS NOT NULL OR m.prom_romaneio_cancelado = 1))"
      " AND NOT EXISTS (SELECT 1 FROM Stock_Lock l JOIN Production_Order_Moviment_Itens i"
      " ON l.stol_poit_fkey = i.poit_pkey WHERE i.poit_pror_fkey = p.pror_pkey)",
      {keys});
}

double Cls_OP::Get_Qtde_Picking(const std::string& sPoit_Pkey) {
  return taken2(
      sql::scalar_number("SELECT SUM(k.pomhp_qtde) FROM Production_Order_Moviment_History_Picking k"
                         " JOIN Production_Order_Moviment_History h ON k.pomhp_prhy_id = h.prhy_id"
                         " WHERE h.prhy_poit_fkey = $1 HAVING SUM(k.pomhp_qtde) <> 0",
                         {db::Value(sPoit_Pkey)}));
}

// ---- Dependencies and classification ----

void Cls_OP::Add_Dependency(const std::string& sPror_Pkey, const std::string& sSeli_Pkey,
                            const std::string& sDep_Pror_Pkey, const std::string& sVivi_Pkey,
                            double dQtde) {
  const std::string item = vb::Trim(sSeli_Pkey);
  const std::string parent = vb::Trim(sDep_Pror_Pkey);
  if (item.empty() == parent.empty())
    throw vb::RuntimeError(-1, "Parâmetros de dependente incorreto", "Cls_OP.Add_Dependency()");
  conn().execute(
      "INSERT INTO Production_Order_Dependency (podp_pkey, podp_pror_fkey, podp_dep_pror_fkey,"
      " podp_seli_fkey, podp_vivi_fkey, podp_qty) VALUES (NEWID(), $1, $2, $3, $4, $5)",
      {db::Value(sPror_Pkey), sql::key_or_null(parent), sql::key_or_null(item),
       sql::key_or_null(sVivi_Pkey), db::Value(dQtde)});
}

std::string new_classification(db::Connection& c, const std::string& number,
                               const std::string& parent, int& position) {
  if (vb::Trim(parent).empty()) {
    const std::string digits = vb::Trim(number);
    if (!vb::IsNumeric(vb::Variant(digits))) return number;
    return vb::Trim(vb::Variant(vb::Val(digits)).to_text());
  }
  // The parent's text enters the patterns literally: "_" and "%" in it match only themselves.
  db::Recordset rs = c.open(
      "SELECT pror_classificacao, pror_classificacao_ordem FROM Production_Order"
      " WHERE pror_classificacao LIKE $1 ESCAPE '\\' AND pror_classificacao NOT LIKE $2 ESCAPE '\\'"
      " AND pror_classificacao_ordem IS NOT NULL"
      " ORDER BY pror_classificacao_ordem DESC, pror_pkey LIMIT 1",
      {db::Value(sql::like_escaped(parent) + ".%"), db::Value(sql::like_escaped(parent) + ".%.%")});
  if (rs.EOF_()) return parent + ".1";
  const double last = vb::Val(mod_Shared::GetLastCodeSegment(core::text_of(rs, 0)));
  position = static_cast<int>(taken2(number_of(rs, 1)) + 1);
  return parent + "." + vb::Trim(vb::Variant(last + 1).to_text());
}

std::string next_order_number(db::Connection& c) {
  return Voq_Proc::ZeroFill(
      std::to_string(core::next_number(c, {.table = "Production_Order",
                                           .column = "pror_docu_numb",
                                           .condition = "pror_docu_numb_auto = 1",
                                           .kind = core::NumberColumn::DigitText})),
      10);
}

void lock_classification(db::Connection& c) {
  core::lock_numbering(c, "production_order_classification");
}

std::string Cls_OP::GetNewClassification(const std::string& sPror_Docu_Numb,
                                         const std::string& sParentClassification,
                                         int& iRET_Ordem) {
  return new_classification(conn(), sPror_Docu_Numb, sParentClassification, iRET_Ordem);
}

bool Cls_OP::Get_Dependente_Final(const std::string& sPror_Pkey, std::string& sRET_Seli_Pkey,
                                  std::string& sRET_Pror_Pkey) {
  sRET_Seli_Pkey.clear();
  sRET_Pror_Pkey.clear();
  std::string current = sPror_Pkey;
  std::set<std::string> visited;
  for (;;) {
    visited.insert(vb::LCase(current));
    db::Recordset rs = conn().open(
        "SELECT d.podp_seli_fkey, d.podp_dep_pror_fkey, v.vivi_pkey FROM"
        " Production_Order_Dependency d LEFT JOIN Sell_Order v ON v.vivi_pkey = d.podp_vivi_fkey"
        " WHERE d.podp_pror_fkey = $1 ORDER BY d.podp_pkey LIMIT 1",
        {db::Value(current)});
    if (rs.EOF_()) {
      if (vb::LCase(current) != vb::LCase(sPror_Pkey)) sRET_Pror_Pkey = current;
      break;
    }
    if (!core::trimmed(rs, 2).empty()) {
      sRET_Seli_Pkey = core::trimmed(rs, 0);
      break;
    }
    const std::string parent = core::trimmed(rs, 1);
    // A chain that comes back to an order already visited ends at the last new one.
    if (parent.empty() || visited.count(vb::LCase(parent)) != 0) {
      sRET_Pror_Pkey = current;
      break;
    }
    current = parent;
  }
  return !sRET_Seli_Pkey.empty() || !sRET_Pror_Pkey.empty();
}

bool Cls_OP::Possui_Programacao_Concluida(const std::string& sPror_Pkey) {
  return sql::scalar_number(
             "SELECT COUNT(*) FROM Production_Order_Moviment WHERE prom_pror_fkey = $1"
             " AND prom_end__date IS NOT NULL",
             {db::Value(sPror_Pkey)}) > 0;
}

bool Cls_OP::Was_Movimented(const std::string& sPror_Pkey) {
  if (sql::scalar_number("SELECT COUNT(*) FROM Production_Order_Moviment WHERE prom_pror_fkey = $1",
                         {db::Value(sPror_Pkey)}) > 0)
    return true;
  return sql::scalar_number("SELECT COUNT(*) FROM Process_Flow_Report WHERE flcr_pror_fkey = $1",
                            {db::Value(sPror_Pkey)}) > 0;
}

}  // namespace production
