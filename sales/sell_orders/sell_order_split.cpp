// One installation's split of an order whose lines name different second sellers: one order
// per (second seller, percentage), all under the source's number, each with its own lines and
// a copy of the participants and export data. The payment plan is divided among them by their
// values (card instalments too), so the orders of one sale still add up to what was sold.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_save_context.h"

namespace {

constexpr const char* kSource = "Cls_Sell_Order.QUENDA_Separar_Pedidos()";

struct Group {
  std::string seller;
  double perc = 0;
};

std::string seller_branch(db::Connection& conn, const std::string& seller) {
  if (seller.empty()) return {};
  db::Recordset rs = conn.open(
      "SELECT cuse_filial_default FROM VOQ_User WHERE cuse_empl_fkey = $1 ORDER BY cuse_pkey"
      " LIMIT 1",
      {db::Value(seller)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// Every column of Sell_Order but its identity, in the table's order.
std::vector<std::string> order_columns(db::Connection& conn) {
  return core::first_column(conn.open(
      "SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema()"
      " AND table_name = 'sell_order' AND column_name <> 'vivi_id' ORDER BY ordinal_position"));
}

std::string new_key(db::Connection& conn) {
  return conn.open("SELECT NEWID()").Fields(0).Value().text_or_empty();
}

// The header copied for one group: the new key, the group's seller and percentages.
void copy_header(db::Connection& conn, const std::string& source, const std::string& key,
                 const Group& g, std::size_t groups) {
  db::Recordset src =
      conn.open("SELECT vivi_site, vivi_sell2_fkey FROM Sell_Order WHERE vivi_pkey = $1",
                {db::Value(source)});
  std::string branch;
  if (!g.seller.empty()) {
    branch = seller_branch(conn, g.seller);
  } else if (!src.EOF_()) {
    const std::string second = core::trimmed(src, 1);
    branch = second.empty() ? core::text_of(src, 0) : seller_branch(conn, second);
  }
  std::vector<db::Value> params{db::Value(source)};
  auto param = [&params](db::Value v, const char* type) {
    params.push_back(std::move(v));
    return fmt::format("${}::{}", params.size(), type);
  };
  std::string names, values;
  for (const std::string& c : order_columns(conn)) {
    names += (names.empty() ? "" : ", ") + c;
    std::string v = c;
    if (c == "vivi_pkey") {
      v = param(db::Value(key), "text");
    } else if (c == "vivi_grupo_max") {
      v = param(db::Value(static_cast<long>(groups)), "integer");
    } else if (!g.seller.empty() && c == "vivi_sell_1_participacao_perc") {
      const std::string p = param(db::Value(sales::cut_decimals(g.perc, 2)), "numeric");
      v = fmt::format(
          "CASE WHEN COALESCE(vivi_emitente_comissao_percentual, 0) = 0 THEN 100 - {0} ELSE"
          " vivi_emitente_comissao_percentual * (100 - {0} / (vivi_emitente_comissao_percentual /"
          " 100)) / 100 END",
          p);
    } else if (!g.seller.empty() && c == "vivi_sell_2_participacao_perc") {
      v = param(db::Value(sales::cut_decimals(g.perc, 2)), "numeric");
    } else if (c == "vivi_site_2") {
      v = param(db::Value(branch), "text");
    } else if (c == "vivi_sell2_fkey") {
      v = g.seller.empty() ? "NULLIF(btrim(vivi_sell2_fkey::text), '')"
                           : param(db::Value(g.seller), "text");
    }
    values += (values.empty() ? "" : ", ") + v;
  }
  conn.execute(fmt::format("INSERT INTO Sell_Order ({}) SELECT {} FROM Sell_Order WHERE"
                           " vivi_pkey = $1",
                           names, values),
               std::span<const db::Value>(params));
}

void copy_order_rows(db::Connection& conn, const std::string& source, const std::string& key,
                     const Group& g) {
  const db::Value s(source), k(key);
  conn.execute(
      "UPDATE Sell_Order_Iten SET seli_vivi_fkey = $2 WHERE seli_vivi_fkey = $1 AND"
      " COALESCE(btrim(seli_sell2_fkey::text), '') = $3 AND seli_sell_2_participacao_perc = $4",
      {s, k, db::Value(g.seller), db::Value(sales::cut_decimals(g.perc, 2))});
  conn.execute(
      "INSERT INTO Sell_Order_Exportacao (seloe_vivi_fkey, seloe_tipo_transporte,"
      " seloe_tipo_transporte_nome, seloe_data_partida, seloe_data_chegada, seloe_aviso_embarque,"
      " seloe_embarque_origem, seloe_embarque_destino, seloe_embarque_navio, seloe_data_invoice,"
      " seloe_obs_condicoes_adicionais, seloe_obs_condicoes_pagamento,"
      " seloe_obs_politica_reclamacao, seloe_obs_transf_pagamento) SELECT $2,"
      " seloe_tipo_transporte, seloe_tipo_transporte_nome, seloe_data_partida, seloe_data_chegada,"
      " seloe_aviso_embarque, seloe_embarque_origem, seloe_embarque_destino, seloe_embarque_navio,"
      " seloe_data_invoice, seloe_obs_condicoes_adicionais, seloe_obs_condicoes_pagamento,"
      " seloe_obs_politica_reclamacao, seloe_obs_transf_pagamento FROM Sell_Order_Exportacao"
      " WHERE seloe_vivi_fkey = $1",
      {s, k});
  conn.execute(
      "INSERT INTO Sell_Order_Participantes (sepa_pkey, sepa_vivi_fkey, sepa_dist_fkey,"
      " sepa_comissao, sepa_tall_fkey, sepa_valor) SELECT NEWID(), $2, sepa_dist_fkey,"
      " sepa_comissao, sepa_tall_fkey, sepa_valor FROM Sell_Order_Participantes WHERE"
      " sepa_vivi_fkey = $1",
      {s, k});
  conn.execute(
      "INSERT INTO QUENDA_Terceiros_Parcelas (que3p_vivi_fkey, que3p_dias, que3p_perc,"
      " que3p_acpa_fkey) SELECT $2, que3p_dias, que3p_perc, que3p_acpa_fkey FROM"
      " QUENDA_Terceiros_Parcelas WHERE que3p_vivi_fkey = $1 ORDER BY que3p_id",
      {s, k});
  conn.execute(
      "UPDATE Sell_Order SET vivi_valu = (SELECT COALESCE(SUM(seli_qty * seli_unit_pric), 0) FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey = $1) WHERE vivi_pkey = $1",
      {k});
}

// The source's installments and card instalments, each value divided by the share of the new
// order's value in the sale; the last order takes what rounding left, so the parts add up.
void divide_plan(db::Connection& conn, const std::string& source, const std::string& key,
                 double share, bool last) {
  const db::Value s(source), k(key), sh(share);
  const std::string value =
      last ? "t.seto_valu - COALESCE((SELECT SUM(o.seto_valu) FROM Sell_Order_ToReceive o WHERE"
             " o.seto_split_fkey = t.seto_pkey), 0)"
           : "round(t.seto_valu * $3::numeric, 4)";
  conn.execute(
      "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_sequ, seto_date, "
      "seto_perc,"
      " seto_days, seto_perc_acresc, seto_type_days, seto_acpa_fkey, seto_expo_date, seto_valu,"
      " seto_comprovante_entrega, seto_crca_fkey, seto_numero_autorizacao, seto_sequ_final,"
      " seto_rebate_percentual, seto_crdmg_id, seto_cust_fkey, seto_split_fkey) SELECT NEWID(), $2,"
      " t.seto_sequ, t.seto_date, t.seto_perc, t.seto_days, t.seto_perc_acresc, t.seto_type_days,"
      " t.seto_acpa_fkey, t.seto_expo_date, " +
          value +
          ", t.seto_comprovante_entrega, t.seto_crca_fkey, t.seto_numero_autorizacao,"
          " t.seto_sequ_final, t.seto_rebate_percentual, t.seto_crdmg_id, t.seto_cust_fkey,"
          " t.seto_pkey FROM Sell_Order_ToReceive t WHERE t.seto_vivi_fkey = $1 ORDER BY"
          " t.seto_sequ",
      last ? std::vector<db::Value>{s, k} : std::vector<db::Value>{s, k, sh});
  const std::string detail =
      last ? "d.sotd_valor - COALESCE((SELECT SUM(x.sotd_valor) FROM Sell_Order_ToReceive_Detail x"
             " JOIN Sell_Order_ToReceive y ON y.seto_pkey = x.sotd_seto_fkey WHERE"
             " y.seto_split_fkey = t.seto_pkey AND y.seto_vivi_fkey <> $2 AND"
             " x.sotd_dias_compensacao = d.sotd_dias_compensacao), 0)"
           : "round(d.sotd_valor * $3::numeric, 4)";
  conn.execute(
      "INSERT INTO Sell_Order_ToReceive_Detail (sotd_seto_fkey, sotd_dias_compensacao,"
      " sotd_percentual, sotd_valor) SELECT n.seto_pkey, d.sotd_dias_compensacao,"
      " d.sotd_percentual, " +
          detail +
          " FROM Sell_Order_ToReceive_Detail d JOIN Sell_Order_ToReceive t ON t.seto_pkey ="
          " d.sotd_seto_fkey JOIN Sell_Order_ToReceive n ON n.seto_split_fkey = t.seto_pkey AND"
          " n.seto_vivi_fkey = $2 WHERE t.seto_vivi_fkey = $1",
      last ? std::vector<db::Value>{s, k} : std::vector<db::Value>{s, k, sh});
}

}  // namespace

void Cls_Sell_Order::QUENDA_Transferir_Pagtos_Terceiros(const std::string& sVivi_Pkey,
                                                        const std::string& sSebu_Pkey) {
  Session().Connection().execute(
      "INSERT INTO QUENDA_Terceiros_Parcelas (que3p_sebu_fkey, que3p_vivi_fkey, que3p_dias,"
      " que3p_perc, que3p_acpa_fkey) SELECT NULL, $2, trunc(que3p_dias, 2), trunc(que3p_perc, 2),"
      " NULLIF(que3p_acpa_fkey, '') FROM QUENDA_Terceiros_Parcelas WHERE que3p_sebu_fkey = $1"
      " ORDER BY que3p_id",
      {db::Value(sSebu_Pkey), db::Value(sVivi_Pkey)});
}

void Cls_Sell_Order::QUENDA_Separar_Pedidos(const std::string& sVivi_Pkey) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx(kSource);
  std::vector<Group> groups;
  {
    db::Recordset rs = conn.open(
        "SELECT COALESCE(btrim(seli_sell2_fkey::text), ''), COALESCE(seli_sell_2_participacao_perc,"
        " 0) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 GROUP BY 1, 2 ORDER BY 1, 2",
        {db::Value(sVivi_Pkey)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      groups.push_back({core::text_of(rs, 0), sales::number_of(rs.Fields(1).Value())});
    }
  }
  if (groups.size() == 1) {
    const Group& g = groups.front();
    if (!g.seller.empty()) {
      const double p = sales::cut_decimals(g.perc, 2);
      conn.execute(
          "UPDATE Sell_Order SET vivi_sell2_fkey = $2, vivi_sell_2_participacao_perc = $3,"
          " vivi_sell_1_participacao_perc = $4, vivi_site_2 = $5 WHERE vivi_pkey = $1",
          {db::Value(sVivi_Pkey), db::Value(g.seller), db::Value(p), db::Value(100 - p),
           db::Value(seller_branch(conn, g.seller))});
    }
  } else if (groups.size() > 1) {
    db::Recordset total = conn.open(
        "SELECT COALESCE(SUM(seli_qty * seli_unit_pric), 0) FROM Sell_Order_Iten WHERE"
        " seli_vivi_fkey = $1",
        {db::Value(sVivi_Pkey)});
    const double sale = sales::number_of(total.Fields(0).Value());
    for (std::size_t n = 0; n < groups.size(); ++n) {
      const std::string key = new_key(conn);
      copy_header(conn, sVivi_Pkey, key, groups[n], groups.size());
      copy_order_rows(conn, sVivi_Pkey, key, groups[n]);
      db::Recordset value =
          conn.open("SELECT vivi_valu FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(key)});
      const double share =
          sale == 0 ? 1.0 / groups.size() : sales::number_of(value.Fields(0).Value()) / sale;
      divide_plan(conn, sVivi_Pkey, key, share, n + 1 == groups.size());
    }
    const db::Value s(sVivi_Pkey);
    const char* const drop[] = {
        "UPDATE Sell_Order_ToReceive SET seto_split_fkey = NULL WHERE seto_split_fkey IN (SELECT"
        " seto_pkey FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1)",
        "DELETE FROM Sell_Order_Participantes WHERE sepa_vivi_fkey = $1",
        "DELETE FROM Sell_Order_ToReceive_Detail WHERE sotd_seto_fkey IN (SELECT seto_pkey FROM"
        " Sell_Order_ToReceive WHERE seto_vivi_fkey = $1)",
        "DELETE FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1",
        "DELETE FROM QUENDA_Terceiros_Parcelas WHERE que3p_vivi_fkey = $1",
        "DELETE FROM Sell_Order_Exportacao WHERE seloe_vivi_fkey = $1",
        "DELETE FROM Sell_Order WHERE vivi_pkey = $1",
    };
    for (const char* sql : drop) conn.execute(sql, {s});
  }
  tx.commit();
}
