// Smaller services around a stored order: its position with the history of changes, the copy
// of production steps between budgets and orders, its commission and average-discount
// figures, the NCM summary of its lines, and the notice of a new order of one customer.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "sales/sell_orders/sell_order_services.h"

namespace {

db::Value id_or_null(const std::string& id) {
  return vb::Trim(id).empty() ? db::Value::null() : db::Value(vb::Trim(id));
}

std::string current_position(db::Connection& conn, const std::string& key) {
  db::Recordset rs =
      conn.open("SELECT vivi_poped_id FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

}  // namespace

std::string Cls_Sell_Order::AddPosition(const std::string& sVivi_PKey, const std::string&,
                                        const std::string&, bool) {
  db::Connection& conn = Session().Connection();
  const auto& picker = sales::sell_order_services().position_picker;
  const std::optional<sales::PositionChoice> choice =
      picker ? picker(current_position(conn, sVivi_PKey)) : std::nullopt;
  if (choice) {
    Marn_Generic::TransactionScope tx("Cls_Sell_Order.AddPosition()");
    // Numbered under the table's lock, so two users never make the same number.
    const std::int64_t id =
        core::next_number(conn, {.table = "QIX_Pedido_Historico_Posicao", .column = "pedhp_id"});
    conn.execute(
        "INSERT INTO QIX_Pedido_Historico_Posicao (pedhp_id, pedhp_vivi_fkey,"
        " pedhp_origem_poped_id, pedhp_destino_poped_id, pedhp_regi_date, pedhp_memo,"
        " pedhp_cuse_fkey) VALUES ($1, $2, $3, $4, GETDATE(), $5, $6)",
        {db::Value(id), db::Value(sVivi_PKey), id_or_null(current_position(conn, sVivi_PKey)),
         id_or_null(choice->poped_id), db::Value(choice->memo), db::Value(Session().UserKey)});
    conn.execute("UPDATE Sell_Order SET vivi_poped_id = $1 WHERE vivi_pkey = $2",
                 {id_or_null(choice->poped_id), db::Value(sVivi_PKey)});
    tx.commit();
  }
  return "True";
}

void Cls_Sell_Order::CopyStep(int eFROM_Type, const std::string& sFROM_Pkey, int eTO_Type,
                              const std::string& sTO_Pkey) {
  db::Connection& conn = Session().Connection();
  const char* from = eFROM_Type == 1   ? "step_sebu_fkey"
                     : eFROM_Type == 2 ? "step_vivi_fkey"
                                       : nullptr;
  if (from == nullptr) {
    throw vb::RuntimeError(-1, "Tipo de documento inválido.", "Cls_Sell_Order.CopyStep()");
  }
  const db::Value to_order = eTO_Type == 2 ? db::Value(sTO_Pkey) : db::Value::null();
  const db::Value to_budget = eTO_Type == 1 ? db::Value(sTO_Pkey) : db::Value::null();
  db::Recordset steps =
      conn.open(fmt::format("SELECT step_pkey FROM Steps WHERE {} = $1 ORDER BY step_pkey", from),
                {db::Value(sFROM_Pkey)});
  for (const std::string& step : core::first_column(std::move(steps))) {
    db::Recordset copied = conn.open(
        "INSERT INTO Steps (step_pkey, step_name, step_regi_date, step_cuse_fkey, step_category,"
        " step_vivi_fkey, step_sebu_fkey, step_prod_fkey) SELECT NEWID(), step_name,"
        " step_regi_date, step_cuse_fkey, step_category, $2, $3, step_prod_fkey FROM Steps"
        " WHERE step_pkey = $1 RETURNING step_pkey",
        {db::Value(step), to_order, to_budget});
    conn.execute(
        "INSERT INTO Step_Detail (stdt_pkey, stdt_step_fkey, stdt_name, stdt_description,"
        " stdt_regi_date, stdt_prev_days, stdt_prev_date, stdt_real_date, stdt_responsavel,"
        " stdt_classification) SELECT NEWID(), $2, stdt_name, stdt_description, stdt_regi_date,"
        " stdt_prev_days, stdt_prev_date, stdt_real_date, stdt_responsavel, stdt_classification"
        " FROM Step_Detail WHERE stdt_step_fkey = $1 ORDER BY stdt_pkey",
        {db::Value(step), copied.Fields(0).Value()});
  }
}

void Cls_Sell_Order::VoqLoad(const std::string& sVivi_PKey) {
  Pkey = sVivi_PKey;
  db::Connection& conn = Session().Connection();
  db::Recordset head = conn.open(
      "SELECT vivi_cust_comissao_base_perc, vivi_cust_comissao_base_perc_v2 FROM Sell_Order"
      " WHERE vivi_pkey = $1",
      {db::Value(sVivi_PKey)});
  if (head.EOF_()) return;
  commission_base_ = sales::number_of(head.Fields(0).Value());
  commission_base_v2_ = sales::number_of(head.Fields(1).Value());
  db::Recordset rs = conn.open(
      "SELECT seli_unit_pric, seli_fator_liquidez, seli_qty, seli_prod_sell_price FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey = $1 ORDER BY seli_orde, seli_pkey",
      {db::Value(sVivi_PKey)});
  auto cy = [](double x) { return vb::Currency::from_double(x).to_double(); };
  double liquid = 0, list = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    auto num = [&rs](int n) { return sales::number_of(rs.Fields(n).Value()); };
    const double factor = num(1) == 0 ? 1 : num(1);
    const double price = cy(num(0) / factor);
    liquid = liquid + cy(num(2) * price);
    list = cy(list + num(2) * num(3));
  }
  average_discount_ = 100 - cy(100 * liquid) / (list == 0 ? 1 : list);
}

std::string Cls_Sell_Order::Get_Class_Fiscal_Resume(const std::string& sVivi_PKey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT p.prod_fisc_clas, i.seli_orde FROM Sell_Order_Iten i JOIN Product p ON p.prod_pkey"
      " = i.seli_prod_fkey WHERE i.seli_vivi_fkey = $1 ORDER BY p.prod_fisc_clas NULLS FIRST,"
      " i.seli_orde",
      {db::Value(sVivi_PKey)});
  std::string text, last;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value ncm = rs.Fields(0).Value();
    const std::string code = core::trimmed(rs, 0);
    if (!ncm.is_null() && code != last) {
      if (!text.empty() && text.back() == ',') text.pop_back();
      text += " - " + code + " Itens ";
      last = code;
    }
    text += core::text_of(rs, 1) + ",";
  }
  if (vb::Left(text, 3) == " - ") text = text.substr(3);
  if (!text.empty() && text.back() == ',') text.pop_back();
  return vb::Trim(text);
}

namespace sales {

// The notice the installation set up for new orders of one customer under given movement
// types: a CRM event with alerts for its employees. The keys are settings (their defaults
// those the notice was made with).
void notify_new_order(SaveContext& ctx) {
  auto setting = [](const char* key, const char* fallback) {
    return Marn_Generic::GetSetting(key, nullptr, {}, fallback);
  };
  const Cls_Sell_Order& o = ctx.order;
  if (Session().DatabaseUpper() != setting("VIVI_AVISO_NOVO_PEDIDO_BANCO", "RUVO")) return;
  if (o.Cust_Fkey != setting("VIVI_AVISO_NOVO_PEDIDO_CLIENTE", "01000307")) return;
  const std::string types = setting("VIVI_AVISO_NOVO_PEDIDO_MOTY", "010123,010119");
  bool type_listed = false;
  for (const std::string& t : vb::Split(types, ",")) type_listed |= vb::Trim(t) == o.Moty_Fkey;
  const auto& add = sell_order_services().add_crm_event;
  if (!type_listed || !add) return;
  const vb::DateTime today = ctx.conn.server_now();
  CrmEvent e;
  e.vivi_pkey = ctx.key;
  e.start = today.date_part();
  e.end = vb::DateAdd("d", 1, today.date_part());
  const vb::DateTime now = vb::Now();
  e.subject = "VOQMARN 5.0: ATENÇÃO! Novo Pedido MARVOSK - " + ctx.order_number() + " - " +
              fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", now.day(), now.month(), now.year(),
                          now.hour(), now.minute(), now.second());
  e.memo =
      "Um novo pedido de venda para o cliente 000307 - MARVOSK AG acabou de ser inserido.\r\n\r\n"
      "** MENSAGEM GERADA AUTOMATICAMENTE PELO SISTEMA **";
  e.employee_key = setting("VIVI_AVISO_NOVO_PEDIDO_EMPL", "010011000471");
  for (const std::string& p : vb::Split(
           setting("VIVI_AVISO_NOVO_PEDIDO_PARTICIPANTES", "010010000003,010011000789"), ",")) {
    if (!vb::Trim(p).empty()) e.participant_employees.push_back(vb::Trim(p));
  }
  e.owner_key = Session().SystemUserKey;
  e.alert = true;
  add(ctx.conn, e);
}

}  // namespace sales
