// A stored order towards its invoicing: the release of quantities and its withdrawal, the
// value and expense share of what is released, the apportioning of expenses and discount over
// the lines, and the money queries. Each works from the order's key and the database alone.
#include <fmt/format.h>

#include <map>
#include <optional>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/interop/Cls_Interop.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_guard.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "sales/sell_orders/sell_order_services.h"
#include "sales/sell_orders/separation_print.h"

namespace {

db::Connection& session_conn() { return Session().Connection(); }

bool switch_on(const char* key) { return Marn_Generic::GetSetting(key) == "1"; }

// A number read as the shared SQL formatter reads it with two decimals: cut, not rounded.
double cut2(const db::Value& v) {
  return v.is_null() || v.is_empty() ? 0 : sales::cut_decimals(sales::number_of(v), 2);
}

// The release (or its withdrawal) by a user who holds "PERMITE LIBERAR PEDIDO", when the
// company asks for one.
bool release_authorised(const std::string& key, const char* item, const char* first_line) {
  const sales::OrderIdentity o = sales::order_identity(key);
  return sales::guarded_operation_allowed(
      {"RELEASE_VIVI_VALIDATE", item, "PERMITE LIBERAR PEDIDO",
       std::string(first_line) + "\r\nPedido: " + o.number + "\r\nCliente (Fantasia): " + o.alias,
       /*not_check_skill=*/true},
      o, key);
}

void offer_separation_print(const std::string& key) {
  if (!switch_on("ERP_PRINT_LIB_SEPARACAO")) return;
  if (vb::MsgBox("Deseja imprimir o pedido de separação?", vb::vbYesNo | vb::vbQuestion,
                 core::kAppTitle) != vb::vbYes) {
    return;
  }
  sales::PrintSeparationOrder(key);
}

}  // namespace

bool Cls_Sell_Order::Liberate_Sell_Order(const std::string& sVivi_Pkey) {
  if (switch_on("ERP_FAT_BLOCK_LIB_STD")) {
    vb::MsgBox(
        "As configurações atuais bloqueiam a liberação simples de pedido, sendo obrigatório o "
        "uso da Solicitação de Faturamento",
        vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return false;
  }
  if (switch_on("TEMP_ZIROK_LIBERAR_PV")) {
    if (!Liberate_Sell_Order_ZIROK(sVivi_Pkey)) return false;
    offer_separation_print(sVivi_Pkey);
    return true;
  }
  const auto& form = sales::sell_order_services().release_form;
  if (!form) {
    vb::MsgBox("O formulário de liberação para faturamento não está disponível.",
               vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return false;
  }
  const std::optional<std::map<std::string, double>> chosen = form(sVivi_Pkey);
  if (!chosen) return false;
  if (!release_authorised(sVivi_Pkey,
                          "Para liberar o pedido de venda para faturamento é necessário "
                          "autenticar o usuário.",
                          "Solicitação de Liberação de Pedido de Venda para Faturamento")) {
    return false;
  }
  db::Connection& conn = session_conn();
  db::Recordset type = conn.open(
      "SELECT m.moty_conferir_pedido FROM Sell_Order o JOIN moviment_type m ON m.moty_pkey ="
      " o.vivi_moty_fkey WHERE o.vivi_pkey = $1",
      {db::Value(sVivi_Pkey)});
  const bool checked_later = !type.EOF_() && core::flag(type, 0);
  const std::vector<std::string> lines = core::first_column(conn.open(
      "SELECT seli_pkey FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 ORDER BY seli_orde,"
      " seli_pkey",
      {db::Value(sVivi_Pkey)}));
  Marn_Generic::TransactionScope tx("Cls_Sell_Order.Liberate_Sell_Order()");
  for (const std::string& line : lines) {
    auto q = chosen->find(line);
    if (q == chosen->end()) continue;
    // Cut to the four decimals the quantity columns hold, so a fractional quantity is released
    // and invoiced whole.
    const double quantity = sales::cut_decimals(q->second, 4);
    conn.execute(checked_later
                     ? "UPDATE Sell_Order_Iten SET seli_qty_faturar = $1 WHERE seli_pkey = $2"
                     : "UPDATE Sell_Order_Iten SET seli_qty_faturar = $1, seli_qty_conferido = $1"
                       " WHERE seli_pkey = $2",
                 {db::Value(quantity), db::Value(line)});
  }
  conn.execute("UPDATE Sell_Order SET vivi_selected_tag = NULL WHERE vivi_pkey = $1",
               {db::Value(sVivi_Pkey)});
  tx.commit();
  offer_separation_print(sVivi_Pkey);
  return true;
}

bool Cls_Sell_Order::Liberate_Sell_Order_ZIROK(const std::string& sVivi_Pkey) {
  db::Recordset rs = session_conn().open("SELECT vivi_id FROM Sell_Order WHERE vivi_pkey = $1",
                                         {db::Value(sVivi_Pkey)});
  const std::string order_id = rs.EOF_() ? std::string() : core::text_of(rs, 0);
  Cls_Interop interop;
  std::string id, error;
  if (interop.Send_Message(Cls_Interop::kModuloConector, "PV_LIBERAR_PEDIDO", id, "", order_id,
                           error, "", true)) {
    return interop.Get_Simple_Response(id) == "OK";
  }
  if (!vb::Trim(error).empty()) {
    vb::MsgBox("Ocorreu um erro durante a chamada:\r\n\r\n" + error,
               vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  }
  return false;
}

bool Cls_Sell_Order::Cancel_Liberate_Sell_Order(const std::string& sVivi_Pkey) {
  if (!release_authorised(sVivi_Pkey,
                          "Para cancelar a liberação do pedido de venda é necessário autenticar "
                          "o usuário.",
                          "Solicitação de Cancelamento de Liberação de Pedido de Venda para "
                          "Faturamento")) {
    return false;
  }
  session_conn().execute(
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = 0, seli_expo_date = NULL"
      " WHERE seli_vivi_fkey = $1",
      {db::Value(sVivi_Pkey)});
  return true;
}

// --- totals to invoice ---

namespace {

// The line value of the released quantity, by the line's dimensions.
constexpr const char* kReleasedLineValue =
    "i.seli_qty_faturar * CASE WHEN COALESCE(i.seli_comprimento, 0) > 0 THEN i.seli_comprimento"
    " ELSE 1 END * CASE WHEN COALESCE(i.seli_largura, 0) > 0 THEN i.seli_largura ELSE 1 END *"
    " i.seli_unit_pric";

}  // namespace

vb::Currency Cls_Sell_Order::GetTotal_Faturar(const std::string& sVivi_Pkey) {
  db::Recordset rs = session_conn().open(
      fmt::format("SELECT COALESCE(o.vivi_desp_acce, 0), COALESCE(o.vivi_disc_valo, 0),"
                  " COALESCE(i.seli_qty_faturar, 0), COALESCE(i.seli_icms_valor_st, 0),"
                  " COALESCE({}, 0), COALESCE(i.seli_perc_ipi, 0), COALESCE(i.seli_perc_acce, 0),"
                  " COALESCE(i.seli_perc_desconto_rateado, 0) FROM Sell_Order_Iten i JOIN"
                  " Sell_Order o ON o.vivi_pkey = i.seli_vivi_fkey WHERE o.vivi_pkey = $1"
                  " ORDER BY i.seli_orde, i.seli_pkey",
                  kReleasedLineValue),
      {db::Value(sVivi_Pkey)});
  vb::Currency total;
  for (; !rs.EOF_(); rs.MoveNext()) {
    auto num = [&rs](int n) { return sales::number_of(rs.Fields(n).Value()); };
    const double expenses = num(0), discount = num(1), released = num(2);
    const double line = Voq_Proc::RoundValue(num(4), 2);
    total = vb::Currency::from_double(total.to_double() +
                                      Voq_Proc::RoundValue(line * (1 + num(5) / 100), 2));
    total = vb::Currency::from_double(total.to_double() + num(3));
    total = vb::Currency::from_double(total.to_double() + num(6) / 100 * expenses * released);
    total = vb::Currency::from_double(total.to_double() - num(7) / 100 * discount * released);
  }
  return total;
}

vb::Currency Cls_Sell_Order::GetTotal_Faturar_DespAcessoria(const std::string& sVivi_Pkey) {
  db::Connection& conn = session_conn();
  if (Session().CustomizationId == "FORNAVIUM") {
    Rateia_Despesas(sVivi_Pkey);
  } else {
    db::Recordset shares =
        conn.open("SELECT SUM(seli_perc_acce) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                  {db::Value(sVivi_Pkey)});
    if (cut2(shares.Fields(0).Value()) <= 0) Rateia_Despesas(sVivi_Pkey);
  }
  db::Recordset rs = conn.open(
      "SELECT COALESCE(SUM(COALESCE(i.seli_perc_acce, 0) / 100 * COALESCE(o.vivi_desp_acce, 0) *"
      " COALESCE(i.seli_qty_faturar, 0)), 0)::text FROM Sell_Order_Iten i JOIN Sell_Order o ON"
      " o.vivi_pkey = i.seli_vivi_fkey WHERE o.vivi_pkey = $1",
      {db::Value(sVivi_Pkey)});
  return vb::Currency::parse(core::text_of(rs, 0)).value_or(vb::Currency());
}

bool Cls_Sell_Order::Possui_OP_Programada_Romaneio(const std::string& sSeli_Pkey) {
  const auto& programmed = sales::sell_order_services().production_order_programmed;
  return programmed && programmed(session_conn(), sSeli_Pkey);
}

bool Cls_Sell_Order::Possui_Saldo_Fisico_Atendido(const std::vector<std::string>&) { return false; }

bool Cls_Sell_Order::Eh_Encomenda(const std::string& sVivi_Pkey) {
  if (Session().DatabaseUpper() != "QIX_SOVRENA") return false;
  db::Connection& conn = session_conn();
  // Orders a service order is tied to are never encomendas.
  const bool service_orders = !conn.open("SELECT to_regclass('os')").Fields(0).Value().is_null();
  const std::string tied =
      service_orders ? " AND NOT EXISTS (SELECT 1 FROM OS WHERE oser_vivi_fkey = o.vivi_pkey)" : "";
  db::Recordset rs = conn.open(
      "SELECT count(*) FROM Sell_Order_Iten i JOIN Sell_Order o ON o.vivi_pkey = i.seli_vivi_fkey"
      " LEFT JOIN Sell_Order_Iten_Fat_Series f ON f.sift_seli_fkey = i.seli_pkey"
      " WHERE o.vivi_pkey = $1 AND f.sift_lote_numero_fkey IS NULL" +
          tied,
      {db::Value(sVivi_Pkey)});
  return rs.Fields(0).Value().to_long() > 0;
}

// --- apportioning and money queries ---

void Cls_Sell_Order::Rateia_Despesas(const std::string& sVivi_Pkey) {
  db::Connection& conn = session_conn();
  const bool own_invoice_apart = Session().CustomizationId == "FORNAVIUM";
  const std::string apart = own_invoice_apart ? " AND COALESCE(p.prod_nf_isolada, 0) = 0" : "";
  // The header is read once, not once per line.
  db::Recordset rs = conn.open(
      "WITH o AS MATERIALIZED (SELECT vivi_pkey, vivi_desp_acce, vivi_disc_valo FROM Sell_Order"
      " WHERE vivi_pkey = $1) SELECT i.seli_pkey, COALESCE(o.vivi_desp_acce, 0),"
      " COALESCE(o.vivi_disc_valo, 0), COALESCE(i.seli_qty_total, 0),"
      " COALESCE(i.seli_qty_total, 0) * COALESCE(i.seli_unit_pric, 0) FROM o JOIN Sell_Order_Iten i"
      " ON i.seli_vivi_fkey = o.vivi_pkey LEFT JOIN Product p ON p.prod_pkey = i.seli_prod_fkey"
      " WHERE i.seli_vivi_fkey = $1" +
          apart + " ORDER BY i.seli_orde, i.seli_pkey",
      {db::Value(sVivi_Pkey)});
  if (rs.EOF_()) return;
  double base = 0;
  if (own_invoice_apart) {
    db::Recordset t = conn.open(
        "SELECT SUM(i.seli_qty_total * i.seli_unit_pric) FROM Sell_Order_Iten i LEFT JOIN Product"
        " p ON p.prod_pkey = i.seli_prod_fkey WHERE i.seli_vivi_fkey = $1" +
            apart,
        {db::Value(sVivi_Pkey)});
    base = cut2(t.Fields(0).Value());
    conn.execute(
        "UPDATE Sell_Order_Iten i SET seli_perc_acce = 0 FROM Product p WHERE p.prod_pkey ="
        " i.seli_prod_fkey AND i.seli_vivi_fkey = $1 AND p.prod_nf_isolada = 1",
        {db::Value(sVivi_Pkey)});
  } else {
    base = GetTotal_Product(sVivi_Pkey).to_double();
  }
  // Every line's shares in one statement.
  std::vector<std::string> keys, acce, disc;
  for (; !rs.EOF_(); rs.MoveNext()) {
    auto num = [&rs](int n) { return sales::number_of(rs.Fields(n).Value()); };
    const double expenses = num(1), discount = num(2), quantity = num(3), total = num(4);
    double a = 0, b = 0;
    // A line without quantity, or an order without a product total, has no share.
    if (total > 0 && base != 0 && quantity != 0) {
      const double e = vb::Currency::from_double(total * (expenses / base)).to_double();
      const double d = vb::Currency::from_double(total * (discount / base)).to_double();
      a = expenses > 0 ? e / expenses / quantity * 100 : 0;
      b = discount > 0 ? d / discount / quantity * 100 : 0;
    }
    keys.push_back(core::text_of(rs, 0));
    acce.push_back(fmt::format("{}", a));
    disc.push_back(fmt::format("{}", b));
  }
  // The keys compare as the key column does (case-blind), so the lines are found by the
  // order's index instead of a scan of every order's lines.
  conn.execute(
      "WITH v AS MATERIALIZED (SELECT unnest(string_to_array($1, chr(31))::citext[]) AS k,"
      " unnest(string_to_array($2, chr(31)))::float8 AS a, unnest(string_to_array($3,"
      " chr(31)))::float8 AS b) UPDATE Sell_Order_Iten i SET seli_perc_acce = v.a,"
      " seli_perc_desconto_rateado = v.b FROM v WHERE i.seli_pkey = v.k AND i.seli_vivi_fkey = $4",
      {db::Value(sales::key_list(keys)), db::Value(sales::key_list(acce)),
       db::Value(sales::key_list(disc)), db::Value(sVivi_Pkey)});
}

vb::Currency Cls_Sell_Order::GetTotal_Product(const std::string& sVivi_Pkey) {
  db::Recordset rs = session_conn().open(
      "SELECT SUM(seli_qty_total * seli_unit_pric) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
      {db::Value(sVivi_Pkey)});
  return vb::Currency::from_double(cut2(rs.Fields(0).Value()));
}

double Cls_Sell_Order::Pegar_Valor_Sinal(const std::string& sVivi_Pkey) {
  db::Recordset rs = session_conn().open(
      "SELECT SUM(t.tore_valu) FROM Account_ToReceive t WHERE t.tore_vivi_fkey = $1 AND NOT"
      " EXISTS (SELECT 1 FROM Account_ToReceive_Renegotiation r WHERE r.rere_old__tore_fkey ="
      " t.tore_pkey)",
      {db::Value(sVivi_Pkey)});
  return cut2(rs.Fields(0).Value());
}

double Cls_Sell_Order::Pegar_Valor_Retencao_Fonte(const std::string& sVivi_Pkey) {
  db::Connection& conn = session_conn();
  db::Recordset rs = conn.open(
      "SELECT c.cust_retem_issqn, s.site_aliquota_issqn FROM Sell_Order o JOIN Customer c ON"
      " c.cust_pkey = o.vivi_cust_fkey LEFT JOIN Site s ON s.site_site = o.vivi_site"
      " WHERE o.vivi_pkey = $1",
      {db::Value(sVivi_Pkey)});
  if (rs.EOF_() || !core::flag(rs, 0)) return 0;
  const double rate = cut2(rs.Fields(1).Value());
  if (rate <= 0) return 0;
  db::Recordset services = conn.open(
      "SELECT SUM(i.seli_qty * i.seli_unit_pric) FROM Sell_Order_Iten i JOIN Product p ON"
      " p.prod_pkey = i.seli_prod_fkey WHERE i.seli_vivi_fkey = $1 AND p.prod_service = 1",
      {db::Value(sVivi_Pkey)});
  const double s = cut2(services.Fields(0).Value());
  if (s <= 0) return 0;
  return Voq_Proc::RoundValue(rate * s / 100, 2);
}

double Cls_Sell_Order::Pegar_Valor_Troca(const std::string& sVivi_Pkey) {
  db::Recordset rs = session_conn().open(
      "SELECT SUM(f.fiou_valu) FROM Fiscal_Document_Out f JOIN Fiscal_Document_Out_Ex x ON"
      " x.fiex_fiou_fkey = f.fiou_pkey WHERE x.fiex_troca_vivi_fkey = $1",
      {db::Value(sVivi_Pkey)});
  return cut2(rs.Fields(0).Value());
}
