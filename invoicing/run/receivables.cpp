// The document's receivable titles: the titles the order already has are linked to it, or one
// title per installment of the order's plan (installments of the same days merged, in day
// order), optionally after a separate title for the ICMS-ST amount. Each share is the
// installment's percentage of the total rounded to the cent (halves away from zero); only an
// excess over the total is taken back from the last title. Titles go through the finance
// engine's title builder inside the run's transaction.
#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "invoicing/run/installment_split.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace invoicing {

namespace {

// The share of an installment: perc % of the total, rounded to the cent.
vb::Currency share(vb::Currency perc, vb::Currency total) {
  // Both carry four decimals: their product over 1e8 is the share in cents.
  const __int128 x = static_cast<__int128>(total.raw()) * perc.raw();
  const __int128 half = x >= 0 ? 50'000'000 : -50'000'000;
  const __int128 cents = (x + half) / 100'000'000;
  return vb::Currency::from_raw(static_cast<std::int64_t>(cents * 100));
}

constexpr const char* kNoInstallment = "00000000-0000-0000-0000-000000000000";

// The titles of the first order that no document holds yet: linked when the order is invoiced
// alone, and then no plan is made. True when linked.
bool link_order_titles(RunState& s, db::Connection& conn) {
  if (s.down_payment) return false;  // no document to link to
  const std::string db_name = Session().DatabaseUpper();
  const db::Value order(s.orders.front());
  const bool found = !conn.open(
                              "SELECT 1 FROM Account_ToReceive WHERE tore_vivi_fkey = $1 AND"
                              " tore_fiou_fkey IS NULL LIMIT 1",
                              {order})
                          .EOF_();
  if (!found || s.orders.size() != 1 || db_name == "PALUNDOREX") return false;
  conn.execute(
      "UPDATE Account_ToReceive SET tore_fiou_fkey = $1 WHERE tore_vivi_fkey = $2 AND"
      " tore_fiou_fkey IS NULL",
      {db::Value(s.document_key), order});
  return db_name != "QIX_SOVRENA";
}

std::vector<PlanRow> read_plan(RunState& s, db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT SUM(seto_perc) AS seto_perc, MAX(seto_pkey::text) AS seto_pkey,"
      " MAX(seto_date) AS seto_date, MAX(seto_acpa_fkey) AS seto_acpa_fkey, seto_days"
      " FROM Sell_Order_ToReceive LEFT JOIN Account_Payment_Type ON seto_acpa_fkey = acpa_pkey"
      " WHERE seto_vivi_fkey = $1 GROUP BY seto_days ORDER BY seto_days",
      {db::Value(vb::Trim(s.orders.front()))});
  std::vector<PlanRow> plan;
  for (; !rs.EOF_(); rs.MoveNext()) {
    PlanRow r;
    const db::Value perc = rs.Fields("seto_perc").Value();
    r.perc = perc.is_null() ? vb::Currency() : perc.to_currency();
    r.seto_pkey = core::trimmed(rs, "seto_pkey");
    r.acpa_fkey = core::trimmed(rs, "seto_acpa_fkey");
    r.days =
        rs.Fields("seto_days").Value().is_null() ? 0 : rs.Fields("seto_days").Value().to_long();
    plan.push_back(r);
  }
  return plan;
}

// The fields every title of the run shares.
void common_fields(RunState& s, finance::Cls_FinanceMoviment_TORE& t, vb::DateTime now) {
  const std::string bank =
      s.screen->bank_desc.empty() ? std::string() : Session().CompanyCode + s.screen->bank_code;
  t.BancoPortador_Fkey = bank;
  t.Baixa_Bank_Fkey = bank;
  t.CentroCusto_Fkey = s.first_text("vivi_acco_fkey");
  t.Cust_Fkey = s.customer;
  t.DataEmissao = title_date(now);
  t.DataImpressao = title_date(now);
  t.Descricao = Marn_Generic::GetSetting("SELLER_DESC_DEFAULT_TOPA");
  t.Documento = "0000000000";
  // An order saved while the issue code setting was still empty carries none: the titles take
  // the setting's code now rather than fail.
  t.Mofi_Fkey = s.first_text("vivi_mofi_fkey");
  if (t.Mofi_Fkey.empty())
    t.Mofi_Fkey = vb::Trim(Marn_Generic::GetSetting("SELLER_CODFIN_EMISSAO"));
  t.Nota_Fkey = s.document_key;
  t.PlanoContas_Fkey = s.first_text("vivi_foac_fkey");
  t.Tyde_Fkey = "2";
  t.Filial(s.billing_branch);
  t.Vivi_Fkey = s.orders.front();
}

std::string add_title(RunState& s, finance::Cls_FinanceMoviment_TORE& t) {
  std::string key;
  if (!t.Add(false, key)) throw RunStop(kTitlesFailedMessage);
  s.titles.push_back(key);
  return key;
}

// The separate title of the document's ICMS-ST amount; the total the installments share is
// reduced by it.
void icms_st_title(RunState& s, db::Connection& conn, finance::Cls_FinanceMoviment_TORE& t,
                   vb::DateTime now) {
  if (s.down_payment || Marn_Generic::GetSetting("FATURAMENTO_ISOLAR_ST") != "S") return;
  db::Recordset rs = conn.open(
      "SELECT COALESCE(fiou_valor_icms_subst_trib, 0) FROM Fiscal_Document_Out WHERE"
      " fiou_pkey = $1",
      {db::Value(s.document_key)});
  const vb::Currency st = rs.EOF_() ? vb::Currency() : rs.Fields(0).Value().to_currency();
  if (st <= vb::Currency()) return;
  const std::string days_text =
      vb::Trim(Marn_Generic::GetSetting("FATURAMENTO_ISOLAR_ST_DIAS_VENCTO"));
  const std::optional<double> days = vb::parse_number(days_text);
  if (!days) {
    throw RunStop(fmt::format(
        "A configuração \"FATURAMENTO_ISOLAR_ST_DIAS_VENCTO\" deve ser um número de dias (valor "
        "atual: \"{}\"). Nada foi faturado.",
        days_text));
  }
  s.total -= st;
  t.ValorEmissao = st;
  t.DataVencimento = title_date(vb::DateAdd("d", *days, now));
  t.NumeroParcela = "0000";
  t.Payment_Type_Fkey.clear();
  t.Cash_Flow_Fkey = Marn_Generic::GetSetting("FATURAMENTO_ISOLAR_ST_CAFL_PKEY");
  t.Observacao = "TÍTULO GERADO AUTOMATICAMENTE ISOLANDO ICMS ST";
  t.Stde_Fkey = "2";
  t.Sequencia_Final = 1;
  add_title(s, t);
}

}  // namespace

vb::Currency card_fee(vb::Currency value, vb::Currency rate) {
  const __int128 x = static_cast<__int128>(value.raw()) * rate.raw();  // cents times 1e8
  const __int128 unit = 100'000'000;
  __int128 cents = x / unit;
  const __int128 rest = x % unit;
  const __int128 twice = rest * 2;
  if (twice > unit || twice < -unit || ((twice == unit || twice == -unit) && cents % 2 != 0)) {
    cents += x >= 0 ? 1 : -1;
  }
  return vb::Currency::from_raw(static_cast<std::int64_t>(cents * 100));
}

std::vector<vb::Currency> installment_values(const std::vector<vb::Currency>& percentages,
                                             vb::Currency total) {
  std::vector<vb::Currency> out;
  vb::Currency running;
  for (std::size_t i = 0; i < percentages.size(); ++i) {
    vb::Currency value = share(percentages[i], total);
    running += value;
    if (i + 1 == percentages.size() && cut_cents(running) > cut_cents(total)) {
      const vb::Currency excess = round_cents(running - total);
      if (value - excess > vb::Currency()) value -= excess;
    }
    out.push_back(value);
  }
  return out;
}

void make_receivables(RunState& s) {
  db::Connection& conn = Session().Connection();
  if (link_order_titles(s, conn)) return;
  const std::vector<PlanRow> plan = read_plan(s, conn);
  if (plan.empty()) return;
  if (s.down_payment) s.total = s.orders_total;

  const vb::DateTime now = Marn_Generic::GetServerDate();
  finance::Cls_FinanceMoviment_TORE t(conn);
  common_fields(s, t, now);
  icms_st_title(s, conn, t, now);

  Cls_Sell_Order order;
  std::string vivi_cafl = s.first_text("vivi_cafl_fkey");
  if (vivi_cafl.empty()) vivi_cafl = vb::Trim(Marn_Generic::GetSetting("CASH_FLOW_DEFAULT"));
  std::vector<vb::Currency> percentages;
  for (const PlanRow& row : plan) percentages.push_back(row.perc);
  const std::vector<vb::Currency> values = installment_values(percentages, s.total);
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const PlanRow& row = plan[i];
    const vb::Currency value = values[i];
    vb::DateTime due = row.seto_pkey != kNoInstallment && !row.seto_pkey.empty()
                           ? order.GetDueDate(row.seto_pkey, s.terms_recalc)
                           : vb::DateAdd("d", static_cast<double>(row.days), now);
    const bool instant = due.date_part() == now.date_part();

    t.Payment_Type_Fkey.clear();
    t.Cash_Flow_Fkey = vivi_cafl;
    std::string fee_type;
    vb::Currency fee_rate;
    if (!(instant && s.screen->cash_desk_control) && !row.acpa_fkey.empty()) {
      db::Recordset pt = conn.open("SELECT * FROM Account_Payment_Type WHERE acpa_pkey = $1",
                                   {db::Value(row.acpa_fkey)});
      if (!pt.EOF_()) {
        if (core::flag(pt, "acpa_embute_compensacao")) {
          const db::Value d = pt.Fields("acpa_dias_compensacao").Value();
          due = vb::DateAdd("d", d.is_null() ? 0.0 : d.to_double(), due);
        }
        fee_type = core::trimmed(pt, "acpa_taxa_mofi_fkey");
        const db::Value rate = pt.Fields("acpa_taxa_percentual").Value();
        fee_rate = rate.is_null() ? vb::Currency() : cut_cents(rate.to_currency());
        const std::string cafl = core::trimmed(pt, "acpa_cafl_fkey");
        if (!cafl.empty()) t.Cash_Flow_Fkey = cafl;
      }
      t.Payment_Type_Fkey = row.acpa_fkey;
    }
    t.ValorEmissao = value;
    t.DataVencimento = title_date(due);
    t.NumeroParcela = fmt::format("{:04d}", i + 1);
    t.Observacao.clear();
    t.Stde_Fkey = s.settle_instant ? "42" : "2";
    t.Crca_Fkey.clear();
    t.Crdmg_ID.clear();
    t.Cartao_Autorizacao.clear();
    t.Sequencia_Final = 1;
    InstallmentTitle made;
    made.key = add_title(s, t);
    made.value = value;
    made.instant = instant;
    made.fee_type = fee_type;
    made.fee_rate = fee_rate;
    made.seto_pkey = row.seto_pkey;
    settle_installment(s, t, made);
  }
  order.Calcular_Rebate_Pedido(s.orders.front());
}

}  // namespace invoicing
