#include "invoicing/run/card_payment.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/dates.h"

namespace invoicing {

namespace {

double percentage(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return 0;
  return cut_cents(vb::Currency::from_double(v.to_double())).to_double();
}

long whole(const db::Value& v) { return v.is_null() || v.is_empty() ? 0 : v.to_long(); }

vb::DateTime due_in(long days) {
  return vb::DateAdd("d", static_cast<double>(days), Marn_Generic::GetServerDate());
}

}  // namespace

std::shared_ptr<Cls_CashDesk_Payment> Criar_Pagamento_Cartao(const std::string& seto_pkey,
                                                             const std::string& acpa_pkey,
                                                             double amount) {
  db::Connection& conn = Session().Connection();
  auto payment = std::make_shared<Cls_CashDesk_Payment>();
  payment->A_Vista = true;
  payment->Acpa_Pkey = acpa_pkey;
  payment->Valor = amount;

  // The instalment's own split, as the order recorded it (the rows have no key: in the order
  // they were written).
  db::Recordset own = conn.open(
      "SELECT t.seto_crca_fkey, t.seto_crdmg_id, t.seto_numero_autorizacao, t.seto_sequ_final,"
      " d.sotd_dias_compensacao, d.sotd_percentual, d.sotd_valor FROM Sell_Order_ToReceive_Detail"
      " d INNER JOIN Sell_Order_ToReceive t ON t.seto_pkey = d.sotd_seto_fkey WHERE"
      " d.sotd_seto_fkey = $1 ORDER BY d.ctid",
      {db::Value(seto_pkey)});
  if (!own.EOF_()) {
    payment->Crca_Pkey = core::trimmed(own, 0);
    payment->Crdmg_ID = core::trimmed(own, 1);
    payment->Cartao_Numero_Autorizacao_ = core::trimmed(own, 2);
    payment->Cartao_Parcela_Final = static_cast<int>(whole(own.Fields(3).Value()));
    for (; !own.EOF_(); own.MoveNext()) {
      const db::Value v = own.Fields(6).Value();
      payment->Adicionar_Desdobramento(
          due_in(whole(own.Fields(4).Value())), percentage(own.Fields(5).Value()),
          v.is_null() || v.is_empty() ? 0 : cut_cents(v.to_currency()).to_double());
    }
    return payment;
  }

  db::Recordset split = conn.open(
      "SELECT a.acpa_crca_fkey, d.aptd_perc, d.aptd_dias_compensacao FROM"
      " Account_Payment_Type_Detail d INNER JOIN Account_Payment_Type a ON a.acpa_pkey ="
      " d.aptd_acpa_fkey WHERE d.aptd_acpa_fkey = $1 ORDER BY d.aptd_sequ, d.aptd_pkey",
      {db::Value(acpa_pkey)});
  std::vector<std::pair<double, long>> rows;
  std::string brand;
  for (; !split.EOF_(); split.MoveNext()) {
    brand = core::trimmed(split, 0);
    rows.emplace_back(percentage(split.Fields(1).Value()), whole(split.Fields(2).Value()));
  }
  if (rows.empty()) {
    db::Recordset type =
        conn.open("SELECT acpa_dias_compensacao FROM Account_Payment_Type WHERE acpa_pkey = $1",
                  {db::Value(acpa_pkey)});
    payment->Dias = type.EOF_() ? 0 : static_cast<int>(whole(type.Fields(0).Value()));
    payment->Cartao_Parcela_Final = 1;
    return payment;
  }
  payment->Crca_Pkey = brand;
  payment->Cartao_Parcela_Final = static_cast<int>(rows.size());
  // Every card instalment but the last takes its share unrounded; the last takes the rest.
  double rest = amount;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto [perc, days] = rows[i];
    double value = rest;
    if (i + 1 < rows.size()) {
      value = perc * amount / 100;
      rest -= value;
    }
    payment->Adicionar_Desdobramento(due_in(days), perc, value);
  }
  return payment;
}

}  // namespace invoicing
