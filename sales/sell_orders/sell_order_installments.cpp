// The payment plan and the participants of a saved order, written anew at every save, and
// the installments' rebate percentages.
#include <fmt/format.h>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_save_context.h"

namespace sales {
namespace {

std::int64_t day_number(const vb::DateTime& d) {
  return vb::DateTime::day_number_of(d.year(), d.month(), d.day());
}

// The plan an order had: its installments, their card rows and the report picks of them.
void remove_plan(SaveContext& ctx) {
  ctx.conn.execute(
      "DELETE FROM Sell_Order_ToReceive_Detail WHERE sotd_seto_fkey IN"
      " (SELECT seto_pkey FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1)",
      {db::Value(ctx.key)});
  ctx.conn.execute(
      "DELETE FROM Report_Sell_Order_Position_Paym WHERE rsopp_seto_fkey IN"
      " (SELECT seto_pkey FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1)",
      {db::Value(ctx.key)});
  ctx.conn.execute("DELETE FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1",
                   {db::Value(ctx.key)});
}

// Each installment's share of the order's value with its addition, to the cent (halves away
// from zero); the last one takes what the rounded others leave of the plan's whole, so the
// installments add up to it to the cent.
std::vector<vb::Currency> installment_values(const Cls_Sell_Order& o) {
  const double value = o.Valu.to_double();
  std::vector<vb::Currency> out;
  double whole = 0;
  vb::Currency shared;
  for (const auto& a : o.Accounts()) {
    const double exact = a->Perc * value / 100 * (1 + a->Perc_Acres / 100);
    whole += exact;
    out.push_back(vb::round_half_away(vb::Currency::from_double(exact), 2));
    shared += out.back();
  }
  if (!out.empty()) out.back() += vb::round_half_away(vb::Currency::from_double(whole), 2) - shared;
  return out;
}

void write_plan(SaveContext& ctx) {
  Cls_Sell_Order& o = ctx.order;
  if (!ctx.is_new) remove_plan(ctx);
  if (o.Accounts().empty()) return;
  const std::int64_t today = day_number(ctx.conn.server_now());
  const std::vector<vb::Currency> values = installment_values(o);
  for (std::size_t n = 0; n < o.Accounts().size(); ++n) {
    const Cls_Sell_Account& a = *o.Accounts()[n];
    const Cls_CashDesk_Payment* card = o.AccountDetails()[n].get();
    ColumnValues c;
    c.add_expression("seto_pkey", "NEWID()");
    c.add("seto_vivi_fkey", ctx.key);
    c.add("seto_sequ",
          a.Sequ < 10 && a.Sequ >= 0 ? fmt::format("{:02}", a.Sequ) : std::to_string(a.Sequ));
    c.add("seto_date", a.ToDate);
    c.add("seto_days", a.Days);
    c.add("seto_perc", a.Perc);
    c.add("seto_perc_acresc", a.Perc_Acres);
    c.add("seto_type_days", a.Type_Days);
    c.add("seto_valu", values[n]);
    if (!a.Tipo_Paym.empty()) c.add("seto_acpa_fkey", a.Tipo_Paym);
    if (!a.Devedor_Cust_Pkey.empty()) c.add("seto_cust_fkey", a.Devedor_Cust_Pkey);
    if (card != nullptr) {
      if (!card->Crca_Pkey.empty()) c.add("seto_crca_fkey", card->Crca_Pkey);
      c.add("seto_crdmg_id", vb::Trim(card->Crdmg_ID).empty()
                                 ? db::Value::null()
                                 : db::Value(vb::Trim(card->Crdmg_ID)));
      c.add("seto_numero_autorizacao", card->Cartao_Numero_Autorizacao_);
      c.add("seto_sequ_final", card->Cartao_Parcela_Final);
    }
    db::Recordset rs =
        ctx.conn.open(c.insert_sql("Sell_Order_ToReceive") + " RETURNING seto_pkey", c.params());
    if (card == nullptr) continue;
    const std::string installment = core::text_of(rs, 0);
    for (const Cls_CashDesk_Payment_Detail& d : card->Desdobramento) {
      ctx.conn.execute(
          "INSERT INTO Sell_Order_ToReceive_Detail (sotd_seto_fkey, sotd_dias_compensacao,"
          " sotd_percentual, sotd_valor) VALUES ($1, $2, $3, $4)",
          {db::Value(installment), db::Value(day_number(d.Vencimento) - today),
           db::Value(d.Percentual), db::Value(d.Valor)});
    }
  }
}

void write_participants(SaveContext& ctx) {
  if (!ctx.is_new) {
    ctx.conn.execute("DELETE FROM Sell_Order_Participantes WHERE sepa_vivi_fkey = $1",
                     {db::Value(ctx.key)});
  }
  for (const auto& p : ctx.order.Participantes()) {
    ColumnValues c;
    c.add_expression("sepa_pkey", "NEWID()");
    c.add("sepa_vivi_fkey", ctx.key);
    c.add("sepa_dist_fkey", p->Dist_Pkey);
    const std::string condition = vb::Trim(p->Tall_Pkey);
    if (!condition.empty() && condition != Session().CompanyCode) {
      c.add("sepa_tall_fkey", p->Tall_Pkey);
    }
    c.add("sepa_comissao", p->Comissao);
    c.add("sepa_valor", p->Valor);
    ctx.conn.execute(c.insert_sql("Sell_Order_Participantes"), c.params());
  }
}

}  // namespace

void write_installment_rows(SaveContext& ctx) { write_plan(ctx); }

void write_installments(SaveContext& ctx) {
  write_plan(ctx);
  write_participants(ctx);
  ctx.order.Calcular_Rebate_Pedido(ctx.key);
}

}  // namespace sales

void Cls_Sell_Order::Calcular_Rebate_Pedido(const std::string& sVivi_Pkey) {
  const auto& rebate = sales::sell_order_services().rebate_percentage;
  if (!rebate) return;
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT seto_pkey FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1 ORDER BY seto_sequ, "
      "seto_pkey",
      {db::Value(sVivi_Pkey)});
  for (const std::string& key : core::first_column(std::move(rs))) {
    const std::optional<double> percentage = rebate(conn, key);
    if (!percentage) return;  // no restriction rows at all
    conn.execute("UPDATE Sell_Order_ToReceive SET seto_rebate_percentual = $1 WHERE seto_pkey = $2",
                 {db::Value(*percentage), db::Value(key)});
  }
}
