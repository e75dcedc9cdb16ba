// The checks before a stored order is invoiced: every problem found becomes a pending
// authorisation (kind 1 releasable by another user, kind 2 not) shown together at the end.
#include <fmt/format.h>

#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_ie.h"
#include "platform/db/connection.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "security/rights/Cls_Security.h"

namespace {

constexpr const char* kFixIt = " Corrija esta informação para que o faturamento seja permitido.";
constexpr const char* kConsumer = "01000000";  // the default consumer customer

struct InvoiceFacts {
  db::Recordset& rs;
  std::string text(const char* f) const { return core::trimmed(rs, f); }
  bool empty(const char* f) const { return text(f).empty(); }
  double number(const char* f) const {
    return sales::cut_decimals(sales::number_of(rs.Fields(f).Value()), 2);
  }
};

void invoicing_days(const InvoiceFacts& f, const vb::DateTime& today, Cls_Security& s) {
  const double first = f.number("cust_faturamento_dia_inicio");
  if (first > 0) {
    const double last = f.number("cust_faturamento_dia_fim");
    if (today.day() < first || today.day() > last) {
      s.AddPendencia("ATENÇÃO! O cliente está configurado para ser faturado entre os dias " +
                         f.text("cust_faturamento_dia_inicio") + " e " +
                         core::text_of(f.rs, "cust_faturamento_dia_fim") + " do mês.",
                     1);
    }
  }
  const double weekday = f.number("cust_faturamento_dia_semana");
  if (weekday > 0 && weekday != today.weekday()) {
    // 2023-01-01 was a Sunday: its n-th day has weekday n.
    const vb::DateTime named = vb::DateTime::from_parts(2023, 1, static_cast<int>(weekday));
    s.AddPendencia("ATENÇÃO! Cliente configurado para faturamento preferencial em: " +
                       vb::UCase(vb::Format(db::Value(named), "dddd")),
                   1);
  }
}

void customer_checks(const InvoiceFacts& f, db::Connection& conn, bool nfe, bool documents,
                     Cls_Security& s) {
  const std::string name = f.text("cust_desc");
  if (nfe && (vb::Len(name) < 2 || vb::Len(name) > 60)) {
    s.AddPendencia(fmt::format("O Nome ou Razão Social do destinatário precisa ter entre 2 e 60 "
                               "caracteres na NF-e. O tamanho atual é de {} caracteres.",
                               vb::Len(name)),
                   2);
  }
  if (!f.empty("cust_cuty_fkey") && !f.rs.Fields("cuty_faturamento").Value().is_null() &&
      !core::flag(f.rs, "cuty_faturamento")) {
    s.AddPendencia("O Tipo de Cliente definido em cadastro proíbe faturamentos para este cliente.",
                   2);
  }
  const std::string status = f.text("cust_status");
  if (status == "10") {
    s.AddPendencia("O cliente encontra-se inativo e não pode ser faturado.", 2);
  } else if (status != "2") {
    db::Recordset d = conn.open(
        "SELECT stde_desc FROM VOQ_StatusDescription WHERE stde_tabl = 'cust' AND stde_stat = $1",
        {db::Value(status)});
    s.AddPendencia("O Cliente selecionado encontra-se com status: " +
                       (d.EOF_() ? std::string() : core::trimmed(d, 0)),
                   1, "LIBERA VENDA CLIENTE BLOQUEADO");
  }
  if (!documents) return;
  const std::string kind = f.text("cust_is___ente");
  const db::Value digits(Marn_Generic::OnlyDigits(f.rs.Fields("cust_docu_01").Value()));
  if (vb::UCase(f.text("cust_pkey")) != kConsumer) {
    if (kind == "0" && !Marn_Generic::IsValidCPF(digits)) {
      s.AddPendencia(std::string("O CPF do cliente é inválido.") + kFixIt, 2);
    } else if (kind == "1" && !Marn_Generic::IsValidCNPJ(digits)) {
      s.AddPendencia(std::string("O CNPJ do cliente é inválido.") + kFixIt, 2);
    }
  }
  if (kind == "1" && !Voq_Proc::ValidateIE(db::Value(vb::Left(core::text_of(f.rs, "cust_stat"), 2)),
                                           db::Value(f.text("cust_docu_02")))) {
    s.AddPendencia("A IE do cliente é inválida para o estado de " +
                       core::text_of(f.rs, "cust_stat") + "." + kFixIt,
                   2);
  }
}

void nfe_address_checks(const InvoiceFacts& f, db::Connection& conn, Cls_Security& s) {
  const bool address_required = core::flag(f.rs, "cuty_obrg_adrr");
  if (address_required && f.empty("cust_neib")) {
    s.AddPendencia(std::string("O bairro do cliente não foi preenchido em seu cadastro.") + kFixIt,
                   2);
  }
  if (address_required && f.empty("cust_numb")) {
    s.AddPendencia(
        std::string("O número do endereço do cliente não foi preenchido em seu cadastro.") + kFixIt,
        2);
  }
  const std::string state = f.text("cust_stat");
  if (state != "EX" && f.text("seri_modelo") != "2D") {
    db::Recordset c = conn.open(
        "SELECT 1 FROM Cities c JOIN State_Province p ON c.city_uf_ibge_code = p.stap_ibge_code"
        " WHERE c.city_desc = $1 AND p.stap_alia = $2 LIMIT 1",
        {db::Value(f.text("cust_city")), db::Value(state)});
    if (c.EOF_()) {
      s.AddPendencia("A cidade do cliente \"" + f.text("cust_city") +
                         "\" não foi encontrada na tabela de municípios do IBGE para a UF \"" +
                         state + "\"." + kFixIt,
                     2);
    }
  }
  db::Recordset country = conn.open("SELECT coun_codigo_bacen FROM Country WHERE coun_desc = $1",
                                    {f.rs.Fields("cust_coun").Value()});
  if (country.EOF_() || core::trimmed(country, 0).empty()) {
    s.AddPendencia("O país comercial \"" + f.text("cust_coun") +
                       "\" deste cliente não consta na relação do Banco Central do Brasil "
                       "(BACEN)." +
                       kFixIt,
                   2);
  }
}

void carrier_checks(const InvoiceFacts& f, Cls_Security& s) {
  if (core::text_of(f.rs, "vivi_carr_fkey").empty()) return;
  const std::string kind = f.text("carr_is___ente");
  if (!f.empty("vivi_carr_docu_01")) {
    const db::Value digits(Marn_Generic::OnlyDigits(f.rs.Fields("vivi_carr_docu_01").Value()));
    if (kind == "0" && !Marn_Generic::IsValidCPF(digits)) {
      s.AddPendencia(std::string("O CPF da transportadora é inválido.") + kFixIt, 2);
    } else if (kind == "1" && !Marn_Generic::IsValidCNPJ(digits)) {
      s.AddPendencia(std::string("O CNPJ da transportadora é inválido.") + kFixIt, 2);
    }
  }
  if (!f.empty("vivi_carr_docu_02") && kind == "1" &&
      !Voq_Proc::ValidateIE(db::Value(f.text("carr_stat")),
                            db::Value(f.text("vivi_carr_docu_02")))) {
    s.AddPendencia("A IE da transportadora é inválida para o estado de " +
                       core::text_of(f.rs, "carr_stat") + "." + kFixIt,
                   2);
  }
}

void pending_vouchers(const InvoiceFacts& f, db::Connection& conn) {
  db::Recordset v = conn.open(
      "SELECT 1 FROM Buyer_Account_Iten i JOIN Buyer_Account a ON a.buac_pkey = i.buai_buac_fkey"
      " WHERE a.buac_cust_fkey = $1 AND COALESCE(i.buai_qty_fechado, 0) +"
      " COALESCE(i.buai_qty_cancelado, 0) < COALESCE(i.buai_qty, 0) LIMIT 1",
      {f.rs.Fields("cust_pkey").Value()});
  if (!v.EOF_()) {
    vb::MsgBox("ATENÇÃO! O cliente deste pedido possui um ou mais vales pendentes de faturamento.",
               vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
  }
}

// One installation checks that each line was saved under the customer's present contributor
// situation and state.
void contributor_situation(const InvoiceFacts& f, db::Connection& conn, const std::string& key,
                           Cls_Security& s) {
  if (Session().DatabaseUpper() != "HALDOR_SUPR" || vb::UCase(f.text("cust_stat")) == "SP") return;
  db::Recordset rs = conn.open(
      "SELECT i.seli_orde, i.seli_prod_bar__code, i.seli_prod_desc, i.seli_pric_list FROM"
      " Sell_Order_Iten i JOIN Sell_Order o ON o.vivi_pkey = i.seli_vivi_fkey JOIN Customer c ON"
      " c.cust_pkey = o.vivi_cust_fkey WHERE o.vivi_pkey = $1 AND (i.seli_cust_nao_contribuinte"
      " IS DISTINCT FROM c.cust_consumidor_final OR i.seli_cust_stat IS DISTINCT FROM c.cust_stat)"
      " ORDER BY i.seli_orde",
      {db::Value(key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    s.AddPendencia(
        "Situação de Contribuinte e/ou UF do cliente diverge entre o existente no "
        "lançamento do item e o atual. ITEM " +
            core::text_of(rs, 0) + " | [" + core::trimmed(rs, 1) + "]-[" + core::text_of(rs, 2) +
            "] | Lista " + core::text_of(rs, 3),
        2);
  }
}

}  // namespace

bool Cls_Sell_Order::Validar_Faturamento(const std::string& sVivi_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT c.*, t.cuty_faturamento, t.cuty_obrg_adrr, ca.carr_is___ente, ca.carr_stat,"
      " sr.seri_modelo, st.site_coun, o.vivi_seri, o.vivi_carr_fkey, o.vivi_carr_docu_01,"
      " o.vivi_carr_docu_02 FROM Sell_Order o JOIN Customer c ON c.cust_pkey = o.vivi_cust_fkey"
      " LEFT JOIN Customer_Type t ON t.cuty_pkey = c.cust_cuty_fkey LEFT JOIN Carrier ca ON"
      " ca.carr_pkey = o.vivi_carr_fkey LEFT JOIN Fiscal_Series sr ON sr.seri_pkey = o.vivi_seri"
      " LEFT JOIN Site st ON st.site_site = o.vivi_site WHERE o.vivi_pkey = $1"
      " ORDER BY st.site_pkey LIMIT 1",
      {db::Value(sVivi_Pkey)});
  if (rs.EOF_()) return false;
  const InvoiceFacts f{rs};
  const vb::DateTime today = conn.server_now();
  const bool nfe = f.text("seri_modelo") == "55";
  const std::string country = vb::UCase(f.text("site_coun"));
  const bool documents = !rs.Fields("site_coun").Value().is_null() &&
                         (country.empty() || country == "BRASIL") && f.text("cust_stat") != "EX" &&
                         f.text("seri_modelo") != "2" && f.text("seri_modelo") != "2D";
  Cls_Security security;
  invoicing_days(f, today, security);
  customer_checks(f, conn, nfe, documents, security);
  if (nfe) {
    nfe_address_checks(f, conn, security);
    carrier_checks(f, security);
  }
  pending_vouchers(f, conn);
  contributor_situation(f, conn, sVivi_Pkey, security);
  if (security.CountPendencias() == 0) return true;
  std::string event;
  return security.VerifyPendencias("", "", "", event);
}
