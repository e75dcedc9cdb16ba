// Payables for the participants of a stored order, made by the financial engine through the
// interface it installs. A participant who already has payables made from the order gets no
// second set, so a repeated call does not pay twice.
#include <fmt/format.h>

#include "core/app_title.h"
#include "core/marn_generic_settings.h"
#include "core/marn_generic_transaction.h"
#include "core/recordset_fields.h"
#include "core/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "sales/sell_orders/sell_order_services.h"

namespace {

constexpr const char* kSource = "Cls_Sell_Order.Gerar_Financeiro_Participantes()";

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
  if (!services.add_participant_payable) {
    ui::MsgBox("O módulo financeiro não está disponível para gerar os títulos dos participantes.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  const std::string number = core::trimmed(order, "vivi_docu_numb");
  db::Recordset account = conn.open(
      "SELECT acco_pkey FROM Account WHERE acco_default = '1' ORDER BY acco_pkey LIMIT 1");
  const std::string cost_centre = account.EOF_() ? std::string() : core::text_of(account, 0);
  const vb::DateTime now = conn.server_now();
  const double order_value =
      sales::cut_decimals(sales::number_of(order.Fields("vivi_valu").Value()), 2);

  Marn_Generic::TransactionScope tx(kSource);
  for (; !participants.EOF_(); participants.MoveNext()) {
    const std::string dist = core::text_of(participants, 0);
    if (services.participant_has_payables &&
        services.participant_has_payables(conn, sVivi_Pkey, dist)) {
      continue;
    }
    const double fixed = sales::cut_decimals(sales::number_of(participants.Fields(3).Value()), 2);
    const double base =
        fixed > 0 ? fixed : order_value * sales::number_of(participants.Fields(1).Value()) / 100;
    const std::vector<DayRow> rows = day_rows(conn, core::text_of(participants, 2));
    double remaining = base;
    for (std::size_t p = 0; p < rows.size(); ++p) {
      const double amount =
          p + 1 < rows.size() ? vb::Round(rows[p].perc * base / 100, 2) : remaining;
      remaining -= amount;
      sales::ParticipantPayable pay;
      pay.site = core::text_of(order, "vivi_site");
      pay.documento = sMemo_Documento + number;
      pay.descricao = sMemo_Descricao + number;
      pay.dist_fkey = dist;
      pay.emissao = now;
      pay.vencimento = vb::DateAdd("d", rows[p].days, now);
      pay.valor = vb::Currency::from_double(amount);
      pay.numero_parcela = fmt::format("{:04}", p + 1);
      pay.observacao = "GERADO AUTOMATICAMENTE PELO PEDIDO DE VENDA NUMERO " + number;
      pay.mofi_fkey = core::text_of(order, "vivi_mofi_fkey");
      pay.cash_flow_fkey = Marn_Generic::GetSetting("VIVI_CAFL_PARTICIPANTE_DEF");
      pay.vivi_fkey = vb::Trim(sVivi_Pkey);
      pay.cost_centre = cost_centre;
      if (!services.add_participant_payable(conn, pay)) {
        tx.rollback();
        ui::MsgBox(
            "Não foi possível gerar os títulos dos participantes do pedido! Contacte o suporte "
            "técnico.",
            ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
        return false;
      }
    }
  }
  tx.commit();
  return true;
}
