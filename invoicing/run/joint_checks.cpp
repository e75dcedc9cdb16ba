// Whether the orders may be invoiced together on one document (same series, customer, movement
// type, payment condition and installments; no voucher), and the items of products that go on
// a document of their own. The other items of such orders are withheld for this run inside its
// transaction and given back before its commit, so a failure or a crash never leaves them
// without their released quantity; the next run invoices them on a second document.
#include "invoicing/run/joint_checks.h"

#include <fmt/format.h>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

long total_of(db::Connection& conn, const std::string& sql, const std::vector<db::Value>& p) {
  return conn.open(sql, std::span<const db::Value>(p)).Fields(0).Value().to_long();
}

struct PlannedInstallment {
  std::string perc, acpa;
  long days = 0;
};

std::vector<PlannedInstallment> planned(db::Connection& conn, const std::string& order) {
  db::Recordset rs = conn.open(
      "SELECT seto_perc, seto_days, seto_acpa_fkey FROM Sell_Order_ToReceive WHERE"
      " seto_vivi_fkey = $1 ORDER BY seto_sequ, seto_pkey",
      {db::Value(order)});
  std::vector<PlannedInstallment> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value perc = rs.Fields(0).Value();
    out.push_back({fmt::format("{:.4f}", perc.is_null() ? 0.0 : perc.to_double()),
                   core::text_of(rs, 2),
                   rs.Fields(1).Value().is_null() ? 0 : rs.Fields(1).Value().to_long()});
  }
  return out;
}

// The refusal of the planned installments, "" when every order's plan matches the first's.
std::string installments_refusal(db::Connection& conn, const std::vector<std::string>& orders,
                                 bool custom_plan) {
  const std::vector<PlannedInstallment> first = planned(conn, orders.front());
  for (std::size_t o = 1; o < orders.size(); ++o) {
    const std::vector<PlannedInstallment> other = planned(conn, orders[o]);
    if (other.size() != first.size())
      return "Os pedidos selecionados não possuem o mesmo Número de Parcelas! Faturamento "
             "cancelado.";
    for (std::size_t i = 0; i < first.size(); ++i) {
      if (custom_plan && first[i].perc != other[i].perc)
        return "Os pedidos selecionados não possuem a mesma Divisão de Parcelas! Faturamento "
               "cancelado.";
      if (first[i].days != other[i].days)
        return "Os pedidos selecionados não possuem o mesmo Prazo de Vencimento! Faturamento "
               "cancelado.";
      if (first[i].acpa != other[i].acpa)
        return "Os pedidos selecionados não possuem o mesmo Tipo de Pagamento! Faturamento "
               "cancelado.";
    }
  }
  return {};
}

std::string quoted_key_list(const std::vector<std::string>& orders) {
  std::string out;
  for (const std::string& k : orders) {
    if (!out.empty()) out += ", ";
    out += "'" + vb::Replace(k, "'", "''") + "'";
  }
  return out;
}

}  // namespace

std::string joint_invoicing_refusal(const std::vector<std::string>& orders,
                                    const std::function<std::optional<std::string>()>& choose,
                                    std::string& recipient, std::string& key_list) {
  recipient.clear();
  key_list = quoted_key_list(orders);
  if (orders.size() < 2) return {};
  db::Connection& conn = Session().Connection();
  std::vector<db::Value> p;
  const std::string in = key_params(p, orders);
  if (total_of(conn,
               "SELECT COUNT(0) FROM Sell_Order INNER JOIN Moviment_Type ON vivi_moty_fkey ="
               " moty_pkey WHERE vivi_pkey IN (" +
                   in + ") AND moty_vale = 1",
               p) > 0) {
    return "Um ou mais pedidos selecionados são de VALE, o que impede que sejam processados em "
           "conjunto. Selecione individualmente cada pedido e tente novamente.";
  }
  db::Recordset series = conn.open(
      "SELECT COUNT(DISTINCT vivi_seri), MAX(vivi_seri) FROM Sell_Order WHERE vivi_pkey IN (" + in +
          ")",
      std::span<const db::Value>(p));
  if (series.Fields(0).Value().to_long() > 1)
    return "Os pedidos selecionados não possuem a mesma série! Faturamento cancelado.";
  db::Recordset model = conn.open("SELECT seri_modelo FROM Fiscal_Series WHERE seri_pkey = $1",
                                  {series.Fields(1).Value()});
  const bool consumer = !model.EOF_() && core::trimmed(model, 0) == "2";
  if (total_of(
          conn,
          "SELECT COUNT(DISTINCT vivi_cust_fkey) FROM Sell_Order WHERE vivi_pkey IN (" + in + ")",
          p) > 1) {
    if (!consumer)
      return "Os pedidos selecionados não pertencem ao mesmo cliente! Faturamento cancelado.";
    const std::optional<std::string> chosen = choose ? choose() : std::nullopt;
    if (!chosen || vb::Trim(*chosen).empty()) {
      return "Os pedidos selecionados não pertencem ao mesmo cliente e nenhum foi selecionado. "
             "Faturamento cancelado.";
    }
    recipient = Session().CompanyCode + vb::Trim(*chosen);
  }
  if (total_of(
          conn,
          "SELECT COUNT(DISTINCT vivi_moty_fkey) FROM Sell_Order WHERE vivi_pkey IN (" + in + ")",
          p) > 1) {
    return "Os pedidos selecionados não possuem o mesmo Tipo de Movimento! Faturamento cancelado.";
  }
  if (consumer) return {};
  db::Recordset terms = conn.open(
      "SELECT DISTINCT COALESCE(vivi_tall_fkey::text, '') FROM Sell_Order WHERE vivi_pkey IN (" +
          in + ")",
      std::span<const db::Value>(p));
  if (terms.RecordCount() > 1) {
    return "Os pedidos selecionados não possuem a mesma Condição de Pagamento! Faturamento "
           "cancelado.";
  }
  return installments_refusal(conn, orders, vb::Trim(core::text_of(terms, 0)).empty());
}

bool Validar_Pedidos_Selecionados(const std::vector<std::string>& orders, std::string& recipient,
                                  std::string& key_list,
                                  const std::function<std::optional<std::string>()>& choose) {
  const std::string refusal = joint_invoicing_refusal(orders, choose, recipient, key_list);
  if (refusal.empty()) return true;
  Marn_Generic::EndWork();
  vb::MsgBox(refusal, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  return false;
}

void check_joint_invoicing(RunState& s) {
  std::string key_list;
  const std::string refusal =
      joint_invoicing_refusal(s.orders, s.screen->choose_recipient, s.recipient, key_list);
  if (!refusal.empty()) throw RunStop(refusal);
}

void withhold_other_items(RunState& s) {
  db::Connection& conn = Session().Connection();
  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  const std::string flagged =
      "SELECT seli_pkey FROM Sell_Order_Iten INNER JOIN Product ON seli_prod_fkey = prod_pkey"
      " WHERE prod_nf_isolada = 1 AND seli_qty_faturar > 0 AND seli_vivi_fkey IN (" +
      in + ")";
  if (conn.open(flagged + " LIMIT 1", std::span<const db::Value>(p)).EOF_()) return;
  db::Recordset rs = conn.open(
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = 0 FROM (SELECT seli_pkey AS k,"
      " seli_qty_faturar AS q FROM Sell_Order_Iten WHERE seli_pkey NOT IN (" +
          flagged + ") AND seli_qty_faturar > 0 AND seli_vivi_fkey IN (" + in +
          ") FOR UPDATE) w WHERE seli_pkey = w.k RETURNING w.k, w.q",
      std::span<const db::Value>(p));
  for (; !rs.EOF_(); rs.MoveNext()) {
    s.withheld.push_back({core::text_of(rs, 0), rs.Fields(1).Value()});
  }
}

void give_back_withheld(RunState& s) {
  db::Connection& conn = Session().Connection();
  for (const auto& [key, qty] : s.withheld) {
    conn.execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = $1 WHERE seli_pkey = $2",
                 {qty, db::Value(key)});
  }
  s.more_to_invoice = !s.withheld.empty();
}

}  // namespace invoicing
