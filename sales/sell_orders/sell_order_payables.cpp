// Payables for the participants of a stored order, made by the financial engine through the
// interface it installs. A participant who already has payables made from the order gets no
// second set, so a repeated call does not pay twice. The Quenda installation has its own rule.
#include <fmt/format.h>

#include <exception>
#include <optional>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "sales/sell_orders/sell_order_services.h"

namespace {

constexpr const char* kSource = "Cls_Sell_Order.Gerar_Financeiro_Participantes()";
constexpr const char* kQuendaSource = "Cls_Sell_Order.Gerar_Financeiro_Participantes_QUENDA()";

bool quenda_installation() { return vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI"; }

// False, with the user told, when the financial engine is not there to make payables.
bool engine_available() {
  if (sales::sell_order_services().add_participant_payable) return true;
  vb::MsgBox("O módulo financeiro não está disponível para gerar os títulos dos participantes.",
             vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  return false;
}

void refuse_payables() {
  vb::MsgBox(
      "Não foi possível gerar os títulos dos participantes do pedido! Contacte o suporte "
      "técnico.",
      vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}

double cut_money(const db::Value& v) { return sales::cut_decimals(sales::number_of(v), 2); }

// What every payable of one call shares: the order (or group of orders) it comes from and
// how it is filed.
struct PayableSource {
  std::string site, number, mofi, vivi, cost_centre, document_prefix, description_prefix;
};

sales::ParticipantPayable payable_of(const PayableSource& from, const std::string& dist,
                                     const vb::DateTime& issued, double days, double amount,
                                     std::string instalment) {
  sales::ParticipantPayable pay;
  pay.site = from.site;
  pay.documento = from.document_prefix + from.number;
  pay.descricao = from.description_prefix + from.number;
  pay.dist_fkey = dist;
  pay.emissao = issued;
  pay.vencimento = vb::DateAdd("d", days, issued);
  pay.valor = vb::Currency::from_double(amount);
  pay.numero_parcela = std::move(instalment);
  pay.observacao = "GERADO AUTOMATICAMENTE PELO PEDIDO DE VENDA NUMERO " + from.number;
  pay.mofi_fkey = from.mofi;
  pay.cash_flow_fkey = Marn_Generic::GetSetting("VIVI_CAFL_PARTICIPANTE_DEF");
  pay.vivi_fkey = from.vivi;
  pay.cost_centre = from.cost_centre;
  return pay;
}

struct DayRow {
  double perc = 0;
  double days = 0;
};

std::vector<DayRow> day_rows(db::Connection& conn, const std::string& condition) {
  db::Recordset rs = conn.open(
      "SELECT tald_perc, tald_days FROM Installmenting_Day WHERE tald_tall_fkey = $1"
      " ORDER BY tald_sequ, tald_days, tald_pkey",
      {db::Value(condition)});
  std::vector<DayRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({sales::number_of(rs.Fields(0).Value()), sales::number_of(rs.Fields(1).Value())});
  }
  return out;
}

}  // namespace

bool Cls_Sell_Order::Gerar_Financeiro_Participantes(const std::string& sVivi_Pkey,
                                                    const std::string& sMemo_Documento,
                                                    const std::string& sMemo_Descricao) {
  if (quenda_installation()) {
    return Gerar_Financeiro_Participantes_QUENDA(sVivi_Pkey, sMemo_Documento, sMemo_Descricao);
  }
  db::Connection& conn = Session().Connection();
  const sales::SellOrderServices& services = sales::sell_order_services();
  db::Recordset order = conn.open(
      "SELECT vivi_pkey, vivi_site, vivi_docu_numb, vivi_mofi_fkey, vivi_valu FROM Sell_Order"
      " WHERE vivi_pkey = $1",
      {db::Value(sVivi_Pkey)});
  if (order.EOF_()) return true;
  db::Recordset participants = conn.open(
      "SELECT sepa_dist_fkey, sepa_comissao, sepa_tall_fkey, sepa_valor FROM"
      " Sell_Order_Participantes WHERE sepa_vivi_fkey = $1 ORDER BY sepa_dist_fkey, sepa_pkey",
      {db::Value(sVivi_Pkey)});
  if (participants.EOF_()) return true;
  if (!engine_available()) return false;
  const std::string number = core::trimmed(order, "vivi_docu_numb");
  db::Recordset account = conn.open(
      "SELECT acco_pkey FROM Account WHERE acco_default = '1' ORDER BY acco_pkey LIMIT 1");
  const std::string cost_centre = account.EOF_() ? std::string() : core::text_of(account, 0);
  const vb::DateTime now = conn.server_now();
  const double order_value = cut_money(order.Fields("vivi_valu").Value());
  const PayableSource from{.site = core::text_of(order, "vivi_site"),
                           .number = number,
                           .mofi = core::text_of(order, "vivi_mofi_fkey"),
                           .vivi = vb::Trim(sVivi_Pkey),
                           .cost_centre = cost_centre,
                           .document_prefix = sMemo_Documento,
                           .description_prefix = sMemo_Descricao};

  Marn_Generic::TransactionScope tx(kSource);
  for (; !participants.EOF_(); participants.MoveNext()) {
    const std::string dist = core::text_of(participants, 0);
    if (services.participant_has_payables &&
        services.participant_has_payables(conn, sVivi_Pkey, dist)) {
      continue;
    }
    const double fixed = cut_money(participants.Fields(3).Value());
    const double base =
        fixed > 0 ? fixed : order_value * sales::number_of(participants.Fields(1).Value()) / 100;
    const std::vector<DayRow> rows = day_rows(conn, core::text_of(participants, 2));
    double remaining = base;
    for (std::size_t p = 0; p < rows.size(); ++p) {
      const double amount =
          p + 1 < rows.size() ? vb::Round(rows[p].perc * base / 100, 2) : remaining;
      remaining -= amount;
      const sales::ParticipantPayable pay =
          payable_of(from, dist, now, rows[p].days, amount, fmt::format("{:04}", p + 1));
      if (!services.add_participant_payable(conn, pay)) {
        tx.rollback();
        refuse_payables();
        return false;
      }
    }
  }
  tx.commit();
  return true;
}

namespace {

// The orders that bear one number, taken as one sale.
struct OrderGroup {
  std::string key, site, number, mofi;  // the greatest of each
  double value = 0;                     // the sum of the orders' values
  vb::DateTime registered;              // the latest registration
};

std::optional<OrderGroup> order_group(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT max(g.vivi_pkey), max(g.vivi_site), max(g.vivi_docu_numb), max(g.vivi_mofi_fkey),"
      " sum(g.vivi_valu), max(g.vivi_regi_date) FROM Sell_Order o JOIN Sell_Order g"
      " ON btrim(g.vivi_docu_numb) = btrim(o.vivi_docu_numb) WHERE o.vivi_pkey = $1"
      " GROUP BY btrim(g.vivi_docu_numb)",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return OrderGroup{.key = core::trimmed(rs, 0),
                    .site = core::text_of(rs, 1),
                    .number = core::trimmed(rs, 2),
                    .mofi = core::text_of(rs, 3),
                    .value = cut_money(rs.Fields(4).Value()),
                    .registered = rs.Fields(5).Value().is_null() ? vb::DateTime()
                                                                 : rs.Fields(5).Value().to_date()};
}

// The payables of one participant by the order's installments: their share of the base and
// the days after the registration each falls due.
struct QuendaPlan {
  double share = 0;
  std::vector<int> days;
};
QuendaPlan quenda_plan(long installments) {
  if (installments <= 0) return {};
  if (installments <= 2) return {100, {7}};
  if (installments <= 5) return {100, {30}};
  return {50, {30, 60}};
}

bool has_row(db::Connection& conn, const std::string& sql, const std::string& key) {
  return !conn.open(sql, {db::Value(key)}).EOF_();
}

// Each payable of the order previewed on its technical-reserve voucher.
void preview_vouchers(db::Connection& conn, const std::string& key) {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  db::Recordset rs =
      conn.open("SELECT topa_pkey FROM Account_ToPay WHERE topa_vivi_fkey = $1 ORDER BY topa_pkey",
                {db::Value(key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    Cls_Crystal report;
    report.WindowTitle("Reserva Técnica - PREVIEW");
    report.WindowState(2);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    report.Report_Filename("Quenda_Reserva_Tecnica.rpt");
    report.SelectionFormula("{account_topay.topa_pkey} = '" + core::trimmed(rs, 0) + "'");
    report.ShowReport(false, false, false);
  }
}

// The technical-reserve receivable settled against the discount payable, in a transaction of
// its own: whatever goes wrong undoes the offset only, without a word, and the payables stay.
void offset_technical_reserve(db::Connection& conn, const std::string& key) {
  const auto& offset = sales::sell_order_services().offset_technical_reserve;
  if (!offset ||
      !has_row(conn,
               "SELECT 1 FROM Account_ToReceive WHERE tore_vivi_fkey = $1 AND tore_acpa_fkey ="
               " '007' LIMIT 1",
               key) ||
      !has_row(conn,
               "SELECT 1 FROM Account_ToPay WHERE topa_vivi_fkey = $1 AND topa_acpa_fkey = '020'"
               " LIMIT 1",
               key)) {
    return;
  }
  Marn_Generic::TransactionScope tx(conn, kQuendaSource,
                                    "BAIXA RECEBER 007-RT X PAGAR 020-DESCONTO");
  try {
    if (offset(conn, key)) {
      tx.commit();
      return;
    }
  } catch (const std::exception&) {
    // A movement the engine refused: the offset is undone below.
  }
  tx.rollback();
}

}  // namespace

bool Cls_Sell_Order::Gerar_Financeiro_Participantes_QUENDA(const std::string& sVivi_Pkey,
                                                           const std::string& sMemo_Documento,
                                                           const std::string& sMemo_Descricao) {
  db::Connection& conn = Session().Connection();
  const sales::SellOrderServices& services = sales::sell_order_services();
  const std::optional<OrderGroup> group = order_group(conn, sVivi_Pkey);
  db::Recordset participants = conn.open(
      "SELECT sepa_dist_fkey, sepa_comissao, sepa_valor FROM Sell_Order_Participantes"
      " WHERE sepa_vivi_fkey = $1 ORDER BY sepa_dist_fkey, sepa_pkey",
      {db::Value(sVivi_Pkey)});
  if (group && !participants.EOF_()) {
    if (!engine_available()) return false;
    const long installments =
        conn.open("SELECT count(*) FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1",
                  {db::Value(sVivi_Pkey)})
            .Fields(0)
            .Value()
            .to_long();
    const QuendaPlan plan = quenda_plan(installments);
    const bool reserve_receivable = has_row(
        conn,
        "SELECT 1 FROM Account_ToReceive WHERE tore_vivi_fkey = $1 AND tore_acpa_fkey = '007'"
        " LIMIT 1",
        sVivi_Pkey);
    db::Recordset site = conn.open(
        "SELECT site_default_acco_fkey FROM site WHERE site_code = $1 ORDER BY site_code LIMIT 1",
        {db::Value(group->site)});
    const std::string cost_centre = site.EOF_() ? std::string() : core::trimmed(site, 0);

    const PayableSource from{.site = group->site,
                             .number = group->number,
                             .mofi = group->mofi,
                             .vivi = group->key,
                             .cost_centre = cost_centre,
                             .document_prefix = sMemo_Documento,
                             .description_prefix = sMemo_Descricao};
    Marn_Generic::TransactionScope tx(conn, kQuendaSource);
    for (; !participants.EOF_(); participants.MoveNext()) {
      const double commission = cut_money(participants.Fields(1).Value());
      if (commission <= 0) continue;
      const std::string dist = core::text_of(participants, 0);
      if (services.participant_has_payables &&
          services.participant_has_payables(conn, group->key, dist)) {
        continue;
      }
      const double fixed = cut_money(participants.Fields(2).Value());
      const double base = fixed > 0 ? fixed : group->value * commission / 100;
      for (int days : plan.days) {
        sales::ParticipantPayable pay =
            payable_of(from, dist, group->registered, days,
                       vb::round_half_away(plan.share / 100 * base, 2), "0001");
        pay.payment_type_fkey = reserve_receivable ? "020" : "010";
        if (!services.add_participant_payable(conn, pay)) {
          tx.rollback();
          refuse_payables();
          return false;
        }
      }
    }
    tx.commit();
    offset_technical_reserve(conn, sVivi_Pkey);
  }
  preview_vouchers(conn, sVivi_Pkey);
  return true;
}
