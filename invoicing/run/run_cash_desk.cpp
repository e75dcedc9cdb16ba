// Under cash-desk control, before the run's transaction: the orders' total, the down-payment
// mode, and the payments of the first order's installments: the instant installment at the
// screen's cash desk (with the order's card payments when the installation classifies the
// receipt), a term installment that asks for pre-dated cheques through the cheque dialog. The
// cheques registered for a run that does not complete are deleted again.
#include <fmt/format.h>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/run/card_payment.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace invoicing {

// A Boolean setting as a conversion reads it: "1", "True" or a number other than 0 is true,
// "0" and "False" false; anything else stops the run before anything is paid.
bool boolean_setting(const char* key) {
  const std::string value = vb::Trim(Marn_Generic::GetSetting(key));
  const std::string upper = vb::UCase(value);
  if (upper == "TRUE" || upper == "VERDADEIRO") return true;
  if (upper == "FALSE" || upper == "FALSO") return false;
  const std::optional<double> n = vb::parse_number(value);
  if (!n) {
    throw RunStop(fmt::format(
        "A configuração \"{}\" deve ser 0 ou 1 (valor atual: \"{}\"). Nada foi faturado.", key,
        value));
  }
  return *n != 0;
}

namespace {

// The value of the orders' lines to invoice with their taxes, expenses and discounts, plus the
// largest freight of the orders (counted once). Lines of products invoiced apart are the only
// ones the run invoices when there are any, so they alone count then.
vb::Currency orders_total(const RunState& s, db::Connection& conn) {
  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  const std::string isolated =
      "SELECT seli_pkey FROM Sell_Order_Iten INNER JOIN Product ON seli_prod_fkey = prod_pkey"
      " WHERE prod_nf_isolada = 1 AND seli_qty_faturar > 0 AND seli_vivi_fkey IN (" +
      in + ")";
  db::Recordset rs = conn.open(
      "SELECT SUM(ROUND(seli_qty_faturar * seli_unit_pric, 2) + (ROUND(seli_qty_faturar *"
      " seli_unit_pric, 2) * (COALESCE(seli_perc_ipi, 0) / 100.0)) + ((COALESCE(seli_perc_acce,"
      " 0) / 100.0) * COALESCE(vivi_desp_acce, 0) * seli_qty_faturar) -"
      " ((COALESCE(seli_perc_desconto_rateado, 0) / 100) * COALESCE(vivi_disc_valo, 0) *"
      " seli_qty_faturar) + (seli_qty_faturar * (COALESCE(seli_icms_valor_st, 0) /"
      " NULLIF(seli_qty, 0)))) + MAX(COALESCE(vivi_carr_valo, 0)) AS Total FROM Sell_Order_Iten"
      " INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey WHERE seli_vivi_fkey IN (" +
          in + ") AND (NOT EXISTS (" + isolated + ") OR seli_pkey IN (" + isolated + "))",
      std::span<const db::Value>(p));
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return {};
  return rs.Fields(0).Value().to_currency();
}

// Half-even rounding to the cent of a share computed in four decimals.
vb::Currency cents_to_even(vb::Currency value) {
  const std::int64_t raw = value.raw();
  std::int64_t cents = raw / 100;
  const std::int64_t rest = raw % 100;
  if (rest > 50 || rest < -50 || ((rest == 50 || rest == -50) && cents % 2 != 0)) {
    cents += raw >= 0 ? 1 : -1;
  }
  return vb::Currency::from_raw(cents * 100);
}

vb::Currency percent_of(vb::Currency total, const db::Recordset& rs, const char* perc,
                        const char* extra) {
  auto value = [&](const char* f) {
    const db::Value v = rs.Fields(f).Value();
    return v.is_null() ? vb::Currency() : v.to_currency();
  };
  return total * value(perc) / vb::Currency::from_units(100) +
         total * value(extra) / vb::Currency::from_units(100);
}

struct PlanGroup {
  long days = 0;
  bool cheque = false;
  vb::Currency value;
  std::string seto_pkey, acpa_pkey;
  vb::DateTime due;
};

std::vector<PlanGroup> plan_groups(const RunState& s, db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT SUM(seto_perc) AS seto_perc, SUM(seto_perc_acresc) AS seto_perc_acresc,"
      " MAX(seto_pkey::text) AS seto_pkey, MAX(COALESCE(acpa_cheque_pre, 0)) AS acpa_cheque_pre,"
      " MAX(seto_date) AS seto_date, MAX(acpa_pkey) AS acpa_pkey, seto_days FROM"
      " Sell_Order_ToReceive LEFT JOIN Account_Payment_Type ON seto_acpa_fkey = acpa_pkey WHERE"
      " seto_vivi_fkey = $1 GROUP BY seto_days ORDER BY seto_days",
      {db::Value(s.orders.front())});
  std::vector<PlanGroup> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    PlanGroup g;
    const db::Value days = rs.Fields("seto_days").Value();
    g.days = days.is_null() ? 0 : days.to_long();
    g.cheque = core::flag(rs, "acpa_cheque_pre");
    g.value = percent_of(s.orders_total, rs, "seto_perc", "seto_perc_acresc");
    g.seto_pkey = core::trimmed(rs, "seto_pkey");
    g.acpa_pkey = core::trimmed(rs, "acpa_pkey");
    const db::Value due = rs.Fields("seto_date").Value();
    if (!due.is_null()) g.due = due.to_date();
    out.push_back(g);
  }
  return out;
}

// The card payments of the order's instant installments, each for its own share.
void card_payments(RunState& s, db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT seto_pkey, seto_acpa_fkey, seto_perc, seto_perc_acresc FROM Sell_Order_ToReceive"
      " WHERE seto_vivi_fkey = $1 AND NOT seto_acpa_fkey IS NULL AND seto_days = 0 ORDER BY"
      " seto_sequ, seto_pkey",
      {db::Value(s.orders.front())});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::Currency amount =
        cents_to_even(percent_of(s.orders_total, rs, "seto_perc", "seto_perc_acresc"));
    auto card = Criar_Pagamento_Cartao(core::trimmed(rs, "seto_pkey"),
                                       core::trimmed(rs, "seto_acpa_fkey"), amount.to_double());
    if (card) s.payments.push_back(card);
  }
}

void pay_instant(RunState& s, db::Connection& conn, const PlanGroup& g) {
  const bool close_fast = !boolean_setting("SELLER_CLASSIFICAR_RECEBIMENTO");
  if (!close_fast) card_payments(s, conn);
  Marn_Generic::EndWork();
  const bool paid = s.screen->cash_desk(round_cents(g.value), close_fast, s.payments);
  if (!paid) throw RunCancelled{};
  Marn_Generic::ShowWorkForm("Verificando pedido(s)...");
}

void pay_by_cheques(RunState& s, const PlanGroup& g) {
  Marn_Generic::EndWork();
  const std::optional<ChequeEntry> entry = s.screen->cheque_dialog(g.due, round_cents(g.value));
  if (!entry) throw RunStop(kChequeRequiredMessage);
  Marn_Generic::ShowWorkForm("Verificando pedido(s)...");
  for (const std::string& cheque : entry->cheques) {
    auto p = std::make_shared<Cls_CashDesk_Payment>();
    p->Acpa_Pkey = g.acpa_pkey;
    p->Seto_Pkey = g.seto_pkey;
    p->Valor = entry->value.to_double();
    p->Check_Pkey = cheque;
    p->Dias = -1;
    p->A_Vista = false;
    s.payments.push_back(p);
  }
}

}  // namespace

void take_cash_desk_payments(RunState& s) {
  if (!s.screen->cash_desk_control) return;
  db::Connection& conn = Session().Connection();
  s.orders_total = orders_total(s, conn);
  s.down_payment = s.first_text("vivi_tipo_fechamento") == "1";
  // A down payment received once waits for the order's invoicing, which takes its titles; a
  // second receipt would charge the customer twice.
  if (s.down_payment && !conn.open("SELECT 1 FROM Account_ToReceive WHERE tore_vivi_fkey = $1 AND"
                                   " tore_fiou_fkey IS NULL LIMIT 1",
                                   {db::Value(s.orders.front())})
                             .EOF_()) {
    throw RunStop(kDownPaymentTakenMessage);
  }
  if (s.payments_taken) return;
  const std::vector<PlanGroup> plan = plan_groups(s, conn);
  // Every dialog the plan needs is there before any money is taken.
  for (const PlanGroup& g : plan) {
    if (g.days == 0 && !s.screen->cash_desk) throw RunStop(kCashDeskUnavailableMessage);
    if (g.days != 0 && g.cheque && !s.screen->cheque_dialog) {
      throw RunStop(kChequeDialogUnavailableMessage);
    }
  }
  for (const PlanGroup& g : plan) {
    if (g.days == 0) {
      pay_instant(s, conn, g);
    } else if (g.cheque) {
      pay_by_cheques(s, g);
    }
  }
}

void delete_payment_cheques(const RunState& s) {
  db::Connection& conn = Session().Connection();
  for (const auto& p : s.payments) {
    if (vb::Trim(p->Check_Pkey).empty()) continue;
    conn.execute("DELETE FROM Checks WHERE chec_pkey = $1", {db::Value(p->Check_Pkey)});
  }
}

}  // namespace invoicing
