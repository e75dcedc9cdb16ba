#include "sales/branch_orders/branch_order_store.h"

#include <exception>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace sales::branch_orders {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string digits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string this_branch_digits() {
  db::Recordset rs = conn().open("SELECT site_docu_01 FROM Site WHERE site_site = $1",
                                 {db::Value(Session().SiteCode)});
  return rs.EOF_() ? std::string() : digits(core::text_of(rs, 0));
}

double number(const db::Value& v) { return v.is_null() || v.is_empty() ? 0 : v.to_double(); }

}  // namespace

BranchOrderServices& branch_order_services() { return Session().State<BranchOrderServices>(); }

bool may_decide_branch_orders() {
  return Cls_Security().HasFunctionAcess(kBranchOrderRight, "frmGerar_PV_Interfilial", "", "");
}

std::vector<Database> buyer_databases() {
  std::vector<Database> out;
  const Cls_Trevandolio* session = session_object();
  if (session == nullptr) return out;
  const bool with_current = vb::UCase(vb::Trim(Session().CustomizationId)) == "GDR";
  for (const clsDatabase& d : session->Databases()) {
    if (!with_current && vb::UCase(vb::Trim(d.BancoDados)) == Session().DatabaseUpper()) continue;
    out.push_back({d.Nome, vb::Trim(d.BancoDados)});
  }
  return out;
}

std::unique_ptr<db::Connection> open_buyer(const std::string& database) {
  db::ConnectionParams params = conn().params();
  params.database = database;
  try {
    return std::make_unique<db::Connection>(params);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::vector<Branch> branches(db::Connection& buyer) {
  std::vector<Branch> out;
  for (db::Recordset rs =
           buyer.open("SELECT site_code, site_alia, site_docu_01 FROM Site ORDER BY site_code");
       !rs.EOF_(); rs.MoveNext()) {
    const std::string code = core::text_of(rs, "site_code");
    const std::string shown =
        vb::IsNumeric(vb::Trim(code)) ? vb::CStr(vb::CLng(vb::Trim(code))) : vb::Trim(code);
    out.push_back({shown + " - " + vb::UCase(core::trimmed(rs, "site_alia")) + " [" +
                       mod_Shared::FormatCNPJ(core::text_of(rs, "site_docu_01")) + "]",
                   code});
  }
  return out;
}

db::Recordset purchase_orders(db::Connection& buyer, int state) {
  return buyer.open(
      "SELECT CASE buyo_aprovacao WHEN 0 THEN 'Rejeitado' WHEN 1 THEN 'Aprovado' ELSE"
      " 'Aguardando' END AS \"Aprovação\", buyo_docu_numb AS \"Pedido\", buyo_regi_date AS"
      " \"Emissão\", buyo_tota_valu AS \"Total\", buyo_pkey AS \"Buyo_Pkey\""
      " FROM Buy_Order INNER JOIN Distributor ON buyo_dist_fkey = dist_pkey"
      " WHERE Fc_QIX_Pegar_Numeros(dist_docu_01) = $1 AND $1 <> '' AND COALESCE(buyo_aprovacao,"
      " 2) = $2 AND EXISTS (SELECT 1 FROM Buy_Order_Iten WHERE buoi_buyo_fkey = buyo_pkey AND"
      " COALESCE(buoi_qty, 0) - (COALESCE(buoi_deli_qty, 0) + COALESCE(buoi_canc_qty, 0)) > 0)"
      " ORDER BY buyo_regi_date, buyo_docu_numb, buyo_pkey",
      {db::Value(this_branch_digits()), db::Value(state)});
}

std::vector<Item> items(db::Connection& buyer, const std::string& buyo_pkey) {
  std::vector<Item> out;
  std::vector<std::string> codes;
  for (db::Recordset rs = buyer.open(
           "SELECT btrim(prod_bar__code::text) AS code, prod_unit, buoi_qty, buoi_unit_pric"
           " FROM Buy_Order_Iten INNER JOIN Product ON buoi_prod_fkey = prod_pkey"
           " WHERE buoi_buyo_fkey = $1 ORDER BY buoi_sequ, buoi_prod_fkey",
           {db::Value(buyo_pkey)});
       !rs.EOF_(); rs.MoveNext()) {
    Item i;
    i.buyer_code = core::text_of(rs, "code");
    i.unit = core::trimmed(rs, "prod_unit");
    i.qty = number(rs.Fields("buoi_qty").Value());
    i.price = number(rs.Fields("buoi_unit_pric").Value());
    codes.push_back(i.buyer_code);
    out.push_back(std::move(i));
  }
  // The products of this database, matched by code on the session's connection.
  for (db::Recordset rs = conn().open(
           "SELECT DISTINCT ON (prod_bar__code) btrim(prod_bar__code::text) AS code, prod_desc"
           " FROM Product WHERE btrim(prod_bar__code::text) = ANY($1::text[])"
           " ORDER BY prod_bar__code, prod_pkey",
           {db::Value(core::text_array(codes))});
       !rs.EOF_(); rs.MoveNext()) {
    const std::string code = core::text_of(rs, "code");
    for (Item& i : out)
      if (vb::UCase(i.buyer_code) == vb::UCase(code)) {
        i.local_code = code;
        i.description = core::trimmed(rs, "prod_desc");
      }
  }
  return out;
}

std::optional<int> order_state(db::Connection& buyer, const std::string& buyo_pkey) {
  db::Recordset rs = buyer.open(
      "SELECT COALESCE(buyo_aprovacao, 2) FROM Buy_Order WHERE"
      " buyo_pkey = $1",
      {db::Value(buyo_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return static_cast<int>(rs.Fields(0).Value().to_long());
}

bool already_generated(db::Connection& buyer, const std::string& buyo_pkey) {
  return !buyer
              .open(
                  "SELECT 1 FROM Buy_Order WHERE buyo_pkey = $1 AND buyo_aprovacao = 1 UNION ALL"
                  " SELECT 1 FROM QIX_Pedidos_Compra_Aprovacoes WHERE pcapr_buyo_fkey = $1 AND"
                  " strpos(pcapr_observacoes, $2) = 1 LIMIT 1",
                  {db::Value(buyo_pkey), db::Value(std::string(kGeneratedMemo))})
              .EOF_();
}

OrderClaim::OrderClaim(db::Connection& buyer, const std::string& buyo_pkey)
    : buyer_(buyer), key_("frmGerar_PV_Interfilial:" + buyo_pkey) {
  held_ = buyer_.open("SELECT pg_try_advisory_lock(hashtext($1))", {db::Value(key_)})
              .Fields(0)
              .Value()
              .to_bool();
}

OrderClaim::~OrderClaim() {
  if (!held_) return;
  try {
    buyer_.open("SELECT pg_advisory_unlock(hashtext($1))", {db::Value(key_)});
  } catch (const std::exception&) {
    // A lost connection gives the lock back by itself.
  }
}

Decided decide(db::Connection& buyer, const std::string& buyo_pkey, int decision,
               const std::string& memo) {
  const auto& record = branch_order_services().decide;
  if (!record) throw std::logic_error("A aprovação de pedidos de compra não está disponível.");
  db::Recordset user = conn().open("SELECT cuse_empl_fkey FROM VOQ_User WHERE cuse_pkey = $1",
                                   {db::Value(Session().UserKey)});
  const std::string employee = user.EOF_() ? std::string() : core::trimmed(user, 0);
  Marn_Generic::TransactionScope tx(buyer, "frmGerar_PV_Interfilial.Aprovar_Pedido()");
  db::Recordset rs = buyer.open(
      "SELECT COALESCE(buyo_aprovacao, 2) FROM Buy_Order WHERE buyo_pkey = $1 FOR UPDATE",
      {db::Value(buyo_pkey)});
  if (rs.EOF_()) return Decided::Missing;
  if (decision == 1 && already_generated(buyer, buyo_pkey)) return Decided::AlreadyGenerated;
  record(buyer, buyo_pkey, decision, memo, employee, Session().UserKey);
  tx.commit();
  return Decided::Recorded;
}

}  // namespace sales::branch_orders
