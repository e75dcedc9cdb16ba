/*
 * Checks a budget or an order against the customer, movement type, payment terms and freight
 * rules, and records each finding as a pending item on a security object instead of stopping at
 * the first. The caller fills the public keys and the line and installment lists, or passes a
 * budget key so that they are loaded from the database. Validate then runs the numbered checks in
 * sequence, handing the longer ones a small context with the connection, the security object and
 * the document kind. The checks read the shared lists and keys, so loading has to finish before
 * the first of them. Credit, overdue and cheque figures come from replaceable services, and a
 * check whose service is not set has nothing to compare.
 */
#include "sales/sell_orders/Cls_Sell_Validation.h"

#include <cmath>

#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "registers/customer/Cls_Customer.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "sales/sell_orders/sell_order_services.h"
#include "security/rights/Cls_Security.h"

namespace {

constexpr const char* kSource = "Cls_Sell_Validation.Validate()";

// The setting has to be exactly "1"; a blank or other text counts as off.
bool switch_on(const char* key) { return Marn_Generic::GetSetting(key) == "1"; }

// A value of the first row, or empty when there is none.
db::Value first_value(db::Connection& conn, std::string_view sql, const std::string& key) {
  // Binds the key as the sole parameter, so a statement passed to these helpers may use $1 and no
  // other placeholder.
  db::Recordset rs = conn.open(sql, {db::Value(key)});
  return rs.EOF_() ? db::Value() : rs.Fields(0).Value();
}
// Trimmed so that padded column values compare equal to plain codes, as the customer status test
// needs. No row and a blank column both come back as an empty string.
std::string first_text(db::Connection& conn, std::string_view sql, const std::string& key) {
  return vb::Trim(first_value(conn, sql, key).text_or_empty());
}
// A number read with two decimals (cut); missing or NULL is 0.
double first_number(db::Connection& conn, std::string_view sql, const std::string& key) {
  return sales::cut_decimals(sales::number_of(first_value(conn, sql, key)), 2);
}
// No row, NULL and 0 all read as false, so a key that matches nothing behaves like a flag that is
// switched off.
bool first_flag(db::Connection& conn, std::string_view sql, const std::string& key) {
  const db::Value v = first_value(conn, sql, key);
  return !v.is_null() && !v.is_empty() && v.to_double() != 0;
}

std::string money(double v) {
  return vb::Format(db::Value(vb::Currency::from_double(v)), "Currency");
}
// Used for percentages in messages, which take no currency sign or fixed decimals, unlike money().
std::string plain(double v) { return vb::CStr(db::Value(v)); }

}  // namespace

// Built on the stack by Validate and passed to the private checks. It holds references and owns
// nothing, so it must not outlive that call.
struct Cls_Sell_Validation::Context {
  db::Connection& conn;
  Cls_Security& security;
  int kind;  // 1 budget, 2 order
  bool order() const { return kind == 2; }
  bool sale = false;  // the movement type is a sale
};

// Codes outside the four known ones pass through unchanged, so a value that is already translated
// stays put: "1" becomes "D", and "D" stays "D".
void Cls_Sell_Validation::Tipo_Frete(const std::string& mode) {
  tipo_frete_ = mode == "0"   ? "E"
                : mode == "1" ? "D"
                : mode == "2" ? "T"
                : mode == "9" ? "S"
                              : mode;
}

// The two prices and the quantity feed the average discount, while dDesconto, a percentage, feeds
// the per-line limits. Nothing here reconciles the two, so the caller must pass a matching
// discount.
void Cls_Sell_Validation::AddProduct(vb::Currency cUnitario_Praticado,
                                     vb::Currency cPreco_Venda_Original, double dQtde_Total,
                                     double dDesconto) {
  products_.push_back({cUnitario_Praticado, cPreco_Venda_Original, dQtde_Total, dDesconto});
}

// iDias is the number of days until the installment falls due. An entry above 0 counts as credit
// in the overdue and credit limit checks; 0 counts as cash.
void Cls_Sell_Validation::AddTore(vb::Currency cValor, int iDias) {
  tores_.push_back({cValor.to_double(), iDias});
}

// Extension point called by Validate for budgets, with the customer key read fresh from the budget
// row. With an empty body it adds no finding.
void Cls_Sell_Validation::Custom_Sell_Order_Security(Cls_Security&, const std::string&) {}

// Replaces the header fields but appends to the line and installment lists, which are never
// cleared here. Use a fresh object for each loaded budget, or the totals would include the earlier
// entries. Sell_Pkey, Serie and Referencia_Cliente are not read from the budget, so the caller's
// values stay in force for the checks that use them.
void Cls_Sell_Validation::LoadBudget(const std::string& sSebu_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset b = conn.open(
      "SELECT sebu_cust_fkey, sebu_tall_fkey, sebu_moty_fkey, sebu_carr_fkey, sebu_carr_paid,"
      " sebu_valu, sebu_nome_pgto, sebu_ptran_id, sebu_redespacho_carr_fkey, sebu_site,"
      " sebu_cana_fkey FROM Sell_Order_Budget WHERE sebu_pkey = $1",
      {db::Value(sSebu_Pkey)});
  std::string site;
  // When the key matches no budget, the header fields keep whatever the caller had set. The column
  // numbers below follow the order of the SELECT list, so a column added in the middle shifts them
  // all.
  if (!b.EOF_()) {
    Cust_Pkey = core::text_of(b, 0);
    Tall_Pkey = core::text_of(b, 1);
    Moty_Pkey = core::text_of(b, 2);
    Carr_Pkey = core::text_of(b, 3);
    Tipo_Frete(core::trimmed(b, 4));
    TotalDocumento =
        vb::Currency::from_double(sales::cut_decimals(sales::number_of(b.Fields(5).Value()), 2));
    Nome_Pgto = core::trimmed(b, 6);
    Ptran_Id = core::trimmed(b, 7);
    Redespacho_Carr_Pkey = core::trimmed(b, 8);
    site = core::trimmed(b, 9);
    Cana_Pkey = core::trimmed(b, 10);
  }
  double services = 0;
  db::Recordset items = conn.open(
      "SELECT i.sebi_orig_pric, i.sebi_unit_pric, i.sebi_qty_total, p.prod_service FROM"
      " Sell_Order_Budget_Iten i JOIN Product p ON p.prod_pkey = i.sebi_prod_fkey WHERE"
      " i.sebi_sebu_fkey = $1 ORDER BY i.sebi_pkey",
      {db::Value(sSebu_Pkey)});
  for (; !items.EOF_(); items.MoveNext()) {
    const double unit = sales::number_of(items.Fields(1).Value());
    const double qty = sales::number_of(items.Fields(2).Value());
    // The line discount goes in as 0, so the price difference of a loaded line shows up in the
    // average discount and not in the per-line figure.
    AddProduct(vb::Currency::from_double(unit),
               vb::Currency::from_double(sales::number_of(items.Fields(0).Value())), qty, 0);
    // Adds up the value of service products alone, which is the base for the withheld tax below.
    if (core::flag(items, 3)) services += qty * unit;
  }
  double iss = 0;
  // The customer's withholding flag is looked up only when the budget has services, because &&
  // stops at the first false operand.
  if (services > 0 &&
      first_flag(conn, "SELECT cust_retem_issqn FROM Customer WHERE cust_pkey = $1", Cust_Pkey)) {
    const double rate =
        first_number(conn,
                     "SELECT site_aliquota_issqn FROM Site WHERE site_site = $1 ORDER BY"
                     " site_pkey LIMIT 1",
                     site);
    if (rate > 0) {
      // With a rate of 5 and services of 1000, the tax is 5 * 1000 / 100 = 50.
      iss = vb::Round(rate * services / 100, 2);
      TotalDocumento = TotalDocumento - vb::Currency::from_double(iss);
    }
  }
  const double base = sales::cut_decimals(TotalDocumento.to_double() + iss, 2);
  // The plan is read as percentages, and the query turns them into amounts: 30 percent of a base
  // of 1000 becomes an installment of 300. Days come first in the ordering, and the row key
  // settles ties so that the sequence is stable.
  db::Recordset plan = conn.open(
      "SELECT setb_days, setb_perc / 100.0 * $2::numeric FROM Sell_Order_Budget_ToReceive WHERE"
      " setb_sebu_fkey = $1 ORDER BY setb_days, setb_pkey",
      {db::Value(sSebu_Pkey), db::Value(base)});
  for (; !plan.EOF_(); plan.MoveNext()) {
    AddTore(vb::Currency::from_double(sales::number_of(plan.Fields(1).Value())),
            static_cast<int>(sales::number_of(plan.Fields(0).Value())));
  }
}

// Sums original price times quantity. The quantity is converted to Currency first, so the sum
// stays in that type and avoids binary drift. TotalPraticado must use the same arithmetic, because
// DescontoMedio compares the two.
vb::Currency Cls_Sell_Validation::TotalOriginal() const {
  vb::Currency t;
  for (const Product& p : products_)
    t += p.cPreco_Venda_Original * vb::Currency::from_double(p.dQtde_Total);
  return t;
}

vb::Currency Cls_Sell_Validation::TotalPraticado() const {
  vb::Currency t;
  for (const Product& p : products_)
    t += p.cUnitario_Praticado * vb::Currency::from_double(p.dQtde_Total);
  return t;
}

// Gives the gap between the two totals as a percentage of the larger one. An original total of 200
// sold for 180 gives 100 - 100 * 180 / 200 = 10. Because the smaller is divided by the larger,
// selling above the original also yields a positive figure. The test on the larger total prevents
// a division by zero when there is nothing to compare.
double Cls_Sell_Validation::DescontoMedio() const {
  const double a = TotalOriginal().to_double(), b = TotalPraticado().to_double();
  const double small = std::min(a, b), large = std::max(a, b);
  return large > 0 ? 100 - (100 * small) / large : 0;
}

// The argument errors are thrown before anything is loaded or created, so a rejected call leaves
// the object and objSecurity as they were. The document kind and the budget key are independent:
// kind 2 with a budget key applies the order rules to the budget's data. An order key does not
// load anything and serves the prescription check alone, so an order's fields and lists must come
// from the caller.
void Cls_Sell_Validation::Validate(int TipoDocumento, std::unique_ptr<Cls_Security>& objSecurity,
                                   const std::string& sVivi_Pkey, const std::string& sSebu_Pkey) {
  if (!sVivi_Pkey.empty() && !sSebu_Pkey.empty()) {
    throw vb::RuntimeError(-1, "Não é possível validar um PEDIDO e ORÇAMENTO ao mesmo tempo.",
                           kSource);
  }
  if (TipoDocumento != 1 && TipoDocumento != 2) {
    throw vb::RuntimeError(-1, "Tipo de documento inválido.", kSource);
  }
  // Has to come before the movement type lookup and the checks, since it may replace Moty_Pkey,
  // Cust_Pkey and the lists they read.
  if (!sSebu_Pkey.empty()) LoadBudget(sSebu_Pkey);
  // A new object is stored through the reference, so the caller owns it and can read the findings
  // afterwards. An object passed in is kept, and new findings join those it already holds.
  if (!objSecurity) objSecurity = std::make_unique<Cls_Security>();
  db::Connection& conn = Session().Connection();
  Context c{conn, *objSecurity, TipoDocumento};
  Cls_Security& s = *objSecurity;
  // Read once here because both the overdue and the cheque checks depend on it.
  c.sale = first_flag(conn, "SELECT moty_venda FROM moviment_type WHERE moty_pkey = $1", Moty_Pkey);

  // 5. Customer status.
  if (c.order() || !switch_on("ERP_SEBU_PERMITE_CLI_INATIVO")) {
    const std::string status =
        first_text(conn, "SELECT cust_status FROM Customer WHERE cust_pkey = $1", Cust_Pkey);
    // Status "2" is the one value that passes. A customer that is not found gives an empty status
    // and so is reported as well.
    if (status != "2") {
      const std::string desc = first_text(
          conn,
          "SELECT stde_desc FROM VOQ_StatusDescription WHERE stde_tabl = 'cust' AND stde_stat = $1",
          status);
      s.AddPendencia("O Cliente selecionado encontra-se com status: " + desc, 1,
                     "LIBERA VENDA CLIENTE BLOQUEADO");
    }
  }
  // 6. Movement types allowed for the customer.
  if (c.order()) {
    db::Recordset rs = conn.open(
        "SELECT count(*), count(*) FILTER (WHERE cutm_moty_fkey = $2) FROM Customer_Moviment_Type"
        " WHERE cutm_cust_fkey = $1",
        {db::Value(Cust_Pkey), db::Value(Moty_Pkey)});
    // A customer with no rows in the table is unrestricted. With three permitted types and none
    // equal to Moty_Pkey the counts are 3 and 0, which is reported; with no rows they are 0 and 0,
    // which passes. An aggregate without GROUP BY returns one row, so no EOF test is needed.
    if (rs.Fields(0).Value().to_long() > 0 && rs.Fields(1).Value().to_long() == 0) {
      s.AddPendencia("O Tipo de Movimento utilizado não é permitido para este cliente", 1,
                     "LIBERA VENDA MOVIMENTO NÃO PERMITIDO");
    }
  }
  // 7. Movement type restricted to users.
  {
    db::Recordset rs = conn.open(
        "SELECT count(*), count(*) FILTER (WHERE mtyu_cuse_fkey = $2) FROM Moviment_Type_User"
        " WHERE mtyu_moty_fkey = $1 AND mtyu_pedido = 1",
        {db::Value(Moty_Pkey), db::Value(Session().UserKey)});
    // Same rule as for customers: a type with no user rows is open to everyone, and one listed
    // user closes it to the others. This applies to budgets as well as orders.
    if (rs.Fields(0).Value().to_long() > 0 && rs.Fields(1).Value().to_long() == 0) {
      s.AddPendencia("O Tipo de Movimento utilizado não é permitido para seu usuário.", 2);
    }
  }
  if (!vb::Trim(Tall_Pkey).empty() && !products_.empty()) average_discount(c);  // 8
  if (c.order() && c.sale) overdue_titles(c);                                   // 9
  // 10. Products that need an agronomic prescription.
  if (!sSebu_Pkey.empty() || !sVivi_Pkey.empty()) {
    // Holds 1 or 0, the result of the comparison, and not the count itself. The statement and its
    // key are picked by the same condition; keep the two choices in step, or a budget key would be
    // searched among order lines.
    const long prescribed =
        sales::number_of(first_value(
            conn,
            !sSebu_Pkey.empty()
                ? "SELECT count(*) FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 AND"
                  " sebi_prod_fkey IN (SELECT prre_prod_fkey FROM Product_Receita)"
                : "SELECT count(*) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND"
                  " seli_prod_fkey IN (SELECT prre_prod_fkey FROM Product_Receita)",
            !sSebu_Pkey.empty() ? sSebu_Pkey : sVivi_Pkey)) > 0;
    if (prescribed && !Cls_Customer().Has_Receita_Authorization(Cust_Pkey)) {
      s.AddPendencia(
          "O cliente não atende os requisitos para compra de defensivos (possuir CNPJ ou INS "
          "PRODUTOR).",
          2);
    }
  }
  // 11. Disposable products carried from a budget.
  if (!sSebu_Pkey.empty() && switch_on("SEBU_TO_VIVI_NO_F6")) {
    db::Recordset rs = conn.open(
        "SELECT count(*) FROM Sell_Order_Budget_Iten i JOIN Product p ON p.prod_pkey ="
        " i.sebi_prod_fkey WHERE i.sebi_sebu_fkey = $1 AND p.prod_fal3_fkey = $2",
        {db::Value(sSebu_Pkey), db::Value(Marn_Generic::GetSetting("PROD_DESCARTAVEL_FAL3"))});
    if (rs.Fields(0).Value().to_long() > 0) {
      s.AddPendencia(
          "O Orçamento possui produtos descartáveis e a configuração atual não permite que os "
          "mesmos sejam transportados para Pedido de Venda. Substitua os produtos ou altere a "
          "configuração e tente novamente.",
          2);
    }
  }
  // 12. Payment condition that requires a release.
  if (first_flag(conn, "SELECT tall_security FROM Installmenting WHERE tall_pkey = $1",
                 Tall_Pkey)) {
    s.AddPendencia("A Condição de Pagamento utilizada exige liberação", 1);
  }
  // 13. Carrier.
  if (c.order() && vb::Val(Marn_Generic::GetSetting("SELLER_CARRIER_NOT_OPTIONAL")) == 1 &&
      Carr_Pkey.empty()) {
    s.AddPendencia("Transportadora no Pedido é obrigatória", 2);
  }
  // 14, 15. Channel and customer's reference.
  if (switch_on(c.order() ? "ERP_VENDAS_PV_CANAL_OBRG" : "ERP_VENDAS_ORC_CANAL_OBRG") &&
      Cana_Pkey.empty()) {
    s.AddPendencia(c.order() ? "Canal de Relacionamento no Pedido é obrigatório"
                             : "Canal de Relacionamento no Orçamento é obrigatório",
                   2);
  }
  if (switch_on(c.order() ? "ERP_VENDAS_PV_REFCLI_OBRG" : "ERP_VENDAS_ORC_REFCLI_OBRG") &&
      Referencia_Cliente.empty()) {
    s.AddPendencia(c.order() ? "Referência do Cliente no Pedido é obrigatório"
                             : "Referência do Cliente no Orçamento é obrigatório",
                   2);
  }
  installments(c);                                                 // 16
  if (!Tall_Pkey.empty() && !products_.empty()) item_discount(c);  // 17
  // 18. Customer type.
  {
    const std::string type =
        first_text(conn, "SELECT cust_cuty_fkey FROM Customer WHERE cust_pkey = $1", Cust_Pkey);
    // A customer without a type skips this check. A type that has no row in Customer_Type reads as
    // a flag that is off, so it is reported.
    if (!type.empty() &&
        !first_flag(conn,
                    c.order() ? "SELECT cuty_pedido FROM Customer_Type WHERE cuty_pkey = $1"
                              : "SELECT cuty_orcamento FROM Customer_Type WHERE cuty_pkey = $1",
                    type)) {
      s.AddPendencia(c.order() ? "O cliente está classificado como um Tipo de Cliente que não "
                                 "pode ser utilizado em Pedidos de Venda (Ex: Cliente Potencial, "
                                 "etc.)"
                               : "O cliente está classificado como um Tipo de Cliente que não "
                                 "pode ser utilizado em Orçamento (Ex: Cliente Suspenso, etc.)",
                     2);
    }
  }
  // 19. The customer's order number on every budget line.
  if (!sSebu_Pkey.empty() && switch_on("VIVI_PEDI_CLIE_OBRIG")) {
    db::Recordset rs = conn.open(
        "SELECT MIN(length(btrim(COALESCE(sebi_cust_invo::text, '')))) FROM"
        " Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1",
        {db::Value(sSebu_Pkey)});
    const db::Value shortest = rs.Fields(0).Value();
    // A shortest length of 0 means that at least one line is blank: lengths 6, 0 and 4 give 0.
    // NULL references are turned into empty text first, so they count as blank. A budget without
    // lines gives a NULL minimum and passes.
    if (!shortest.is_null() && shortest.to_long() == 0) {
      s.AddPendencia(
          "É obrigatório informar o Pedido do Cliente em todos os itens da cotação antes de "
          "gerar Pedido.",
          2);
    }
  }
  if (c.order() && c.sale) post_dated_cheques(c);  // 20
  // 21. Freight mode restricted in orders.
  if (c.order() && !vb::Trim(tipo_frete_).empty()) {
    // Looks up the translated letter, so a mode set as "1" is searched as "D". A letter missing
    // from the table is treated as unrestricted.
    db::Recordset rs = conn.open(
        "SELECT stfrt_uso_restrito_pv, stfrt_nome FROM sped_tipo_frete WHERE stfrt_sigla = $1",
        {db::Value(vb::Trim(tipo_frete_))});
    if (!rs.EOF_() && core::flag(rs, 0)) {
      s.AddPendencia("O Tipo de Frete selecionado [" + core::text_of(rs, 1) +
                         "] requer autorização de uso no Pedido de Venda.",
                     1, "DRTV_LIBERAR_RESTRICAO_TIPO_FRETE");
    }
  }
  // 22. The installation's own checks of the budget's customer.
  if (!sSebu_Pkey.empty()) {
    Custom_Sell_Order_Security(
        s, first_text(conn, "SELECT sebu_cust_fkey FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                      sSebu_Pkey));
  }
  // 23. Transport profile.
  if (!Ptran_Id.empty()) {
    // The second carrier is demanded when the profile's own flag asks for it. Without a profile,
    // the branch below makes the profile itself mandatory in databases whose name starts with the
    // given prefix.
    if (first_flag(conn,
                   "SELECT ptran_transp_redesp_obrigatoria FROM Perfil_Transporte WHERE ptran_id"
                   " = $1",
                   Ptran_Id) &&
        Redespacho_Carr_Pkey.empty()) {
      s.AddPendencia("A transportadora de redespacho é obrigatória", 2);
    }
  } else if (vb::Left(Session().DatabaseUpper(), 5) == "DRAVO") {
    s.AddPendencia("O Perfil de Transporte é obrigatório", 2);
  }
  // 24. Order type, in one installation.
  if (vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI" && c.order()) {
    if (!sSebu_Pkey.empty()) {
      // The budget's value replaces the caller's Sopo_Pkey and stays in the object after the call.
      // Without a budget key the caller's value is tested.
      Sopo_Pkey = first_value(conn,
                              "SELECT sebu_sopo_fkey FROM Sell_Order_Budget WHERE"
                              " sebu_pkey = $1",
                              sSebu_Pkey)
                      .text_or_empty();
    }
    if (Sopo_Pkey.empty()) s.AddPendencia("O campo Tipo de Pedido é obrigatório", 2);
  }
  if (vb::UCase(Session().CustomizationId) == "GDR" && !products_.empty()) {
    installation_discount(c);  // 25
  }
}

// --- the amount checks ---

void Cls_Sell_Validation::average_discount(Context& c) {
  db::Recordset rs =
      c.conn.open("SELECT tall_discount, tall_desc FROM Installmenting WHERE tall_pkey = $1",
                  {db::Value(Tall_Pkey)});
  if (rs.EOF_()) return;
  const double limit = sales::cut_decimals(sales::number_of(rs.Fields(0).Value()), 2);
  const double average = DescontoMedio();
  if (limit > 0 && average > limit) {
    c.security.AddPendencia("A média de desconto praticada (" + plain(average) +
                                "%) excede o desconto máximo permitido pela condição de "
                                "pagamento selecionada (" +
                                core::trimmed(rs, 1) + ") que é de " + plain(limit) + "%",
                            1);
  }
}

// Reports overdue titles only if the customer's credit control row turns blocking on and the
// service confirms a delay for the given number of days. Without such a row the sale is not held
// back here.
void Cls_Sell_Validation::overdue_titles(Context& c) {
  db::Recordset rs = c.conn.open(
      "SELECT ccrc_bloquear_atrasados, ccrc_dias_atraso, ccrc_liberar_av FROM"
      " Customer_Credit_Control WHERE ccrc_cust_fkey = $1 ORDER BY ccrc_pkey LIMIT 1",
      {db::Value(Cust_Pkey)});
  if (rs.EOF_() || !core::flag(rs, 0)) return;
  const auto& overdue = sales::sell_order_services().customer_has_overdue;
  const long days = static_cast<long>(vb::Round(sales::number_of(rs.Fields(1).Value()), 0));
  // An unset service ends the check without a finding. The test must stay ahead of the call.
  if (!overdue || !overdue(c.conn, Cust_Pkey, days)) return;
  // Adds up what falls due after day 0. With the release flag set, a sale paid entirely on day 0
  // goes through despite the overdue titles; 100 at 0 days plus 200 at 30 days leaves 200 on
  // credit and is reported.
  double term = 0;
  for (const Tore& t : tores_) {
    if (t.iDias > 0) term += t.value;
  }
  if (core::flag(rs, 2) && term == 0) return;
  c.security.AddPendencia(
      "O Cliente em questão possui Títulos à Receber pendentes em atraso, necessitando de "
      "liberação de crédito.",
      1, "LIBERA VENDA COM TITULO EM ATRASO");
}

// An empty list is settled in the first block, which then returns. The checks after it cover the
// credit limit, the match with the document total and the two minimum amounts, and they can each
// add a finding in the same run.
void Cls_Sell_Validation::installments(Context& c) {
  Cls_Security& s = c.security;
  if (tores_.empty()) {
    // The sources of the rule are tried in order: the movement type, then the general setting,
    // then a question to the user. The dialog waits for an answer, so this path needs someone at
    // the screen, and answering yes accepts the document without installments.
    if (first_flag(c.conn, "SELECT moty_gera_dupl FROM moviment_type WHERE moty_pkey = $1",
                   Moty_Pkey)) {
      s.AddPendencia("Definição de duplicatas é obrigatória segundo o Tipo de Movimento utilizado.",
                     2);
    } else if (switch_on("SELLER_BLOQ_SEM_DUPL")) {
      // An order must have installments here, while a budget may get by with a named form of
      // payment instead.
      if (c.order()) {
        s.AddPendencia("Definição de duplicatas é obrigatória", 2);
      } else if (Nome_Pgto.empty()) {
        s.AddPendencia("Definição de duplicatas ou nomeação de forma de pagamento é obrigatório.",
                       2);
      }
    } else if (vb::MsgBox("ATENÇÃO!! NENHUMA DUPLICATA FOI DEFINIDA! CONFIRMA ESTA POSIÇÃO ?",
                          vb::vbYesNo | vb::vbQuestion, core::kAppTitle) == vb::vbNo) {
      s.AddPendencia("Definição de duplicatas é obrigatória", 2);
    }
    return;
  }
  // Both sums go back through Currency after each addition, so small binary errors do not pile up
  // and upset the comparisons below. The first covers the whole plan, the second just the part due
  // after day 0.
  double sum = 0, term = 0;
  for (const Tore& t : tores_) {
    sum = vb::Currency::from_double(sum + t.value).to_double();
    if (t.iDias > 0) term = vb::Currency::from_double(term + t.value).to_double();
  }
  const double limit = Cls_Customer().GetCreditLimit(Cust_Pkey).to_double();
  const auto& pending_of = sales::sell_order_services().customer_pending;
  const double pending = pending_of ? pending_of(c.conn, Cust_Pkey) : 0;
  // Compares the credit part of an order with what is left of the limit. With a limit of 1000 and
  // 300 pending, a term amount of 800 exceeds 700 and is reported; a cash installment does not
  // count. A limit of 0 turns the check off. When pending titles already exceed the limit, the
  // remainder is negative, so whatever is sold on credit is reported and the message shows a word
  // in place of the amount.
  if (!switch_on("ERP_PV_CRED_LIMITE_DESLG") && limit > 0 && c.order() && term > 0 &&
      term > limit - pending) {
    s.AddPendencia(
        "Esta venda excede o limite de crédito ATUAL do cliente para vendas a prazo: "
        "Limite Nominal: " +
            money(limit) + " - Títulos Pendentes: " + money(pending) + " = Limite Atual: " +
            (limit - pending > 0 ? money(limit - pending) : std::string("BLOQUEADO")) + ".",
        1, "LIBERA VENDA COM CRÉDITO ESTOURADO");
  }
  // For a total of 100.00, sums from 99.98 to 100.02 pass and 99.97 is reported. The bounds are
  // rounded to cents so that the subtraction and addition leave no binary residue at the edges.
  const double total = TotalDocumento.to_double();
  // A cent or two of rounding between the installments and the total passes.
  if (sum < vb::Round(total - 0.02, 2) || sum > vb::Round(total + 0.02, 2)) {
    s.AddPendencia("Total das Duplicats não bate com Total do Documento", 2);
  }
  // A blank setting reads as 0, which disables this minimum.
  const double minimum =
      sales::cut_decimals(vb::Val(Marn_Generic::GetSetting("FATURAMENTO_PARCELA_MINIMA")), 2);
  if (minimum > 0) {
    for (const Tore& t : tores_) {
      if (t.value < minimum) {
        s.AddPendencia("Uma ou mais parcelas estão abaixo do valor mínimo de " + money(minimum), 1,
                       "LIBERA PARCELA ABAIXO MINIMO");
        // One finding covers the plan, however many installments are too small.
        break;
      }
    }
  }
  db::Recordset rs = c.conn.open(
      "SELECT moty_duplicata_valor_minimo, moty_duplicata_valor_minimo_ini_parc FROM"
      " moviment_type WHERE moty_pkey = $1",
      {db::Value(Moty_Pkey)});
  if (rs.EOF_()) return;
  const double type_minimum = sales::cut_decimals(sales::number_of(rs.Fields(0).Value()), 2);
  const double from = sales::cut_decimals(sales::number_of(rs.Fields(1).Value()), 2);
  // The type's minimum starts to apply once the plan has more installments than the configured
  // number: with 2 configured, a plan of 3 is tested and a plan of 2 is not. It is independent of
  // the general minimum, so the same installment can lead to both messages.
  if (type_minimum > 0 && from < static_cast<double>(tores_.size())) {
    for (const Tore& t : tores_) {
      if (t.value < type_minimum) {
        s.AddPendencia("Uma ou mais parcelas estão abaixo do valor mínimo de " +
                           money(type_minimum) + " definido para este tipo de movimento.",
                       1, "LIBERA PARCELA ABAIXO MINIMO");
        break;
      }
    }
  }
}

// Tests each line against the discount allowed for this payment condition and fiscal series,
// taking the lowest when several rows match. If there is no row the limit is 100.
void Cls_Sell_Validation::item_discount(Context& c) {
  db::Recordset rs = c.conn.open(
      "SELECT tase_discount FROM Installmenting_Fiscal_Series WHERE tase_tall_fkey = $1 AND"
      " tase_seri_fkey = $2 ORDER BY tase_discount LIMIT 1",
      {db::Value(Tall_Pkey), db::Value(Serie)});
  const double limit =
      rs.EOF_() ? 100 : sales::cut_decimals(sales::number_of(rs.Fields(0).Value()), 2);
  for (const Product& p : products_) {
    // Half a percentage point is tolerated: with a limit of 10, a line at 10.5 passes and one at
    // 10.6 is reported. The first offending line ends the check, since the message names no
    // particular item.
    if (p.dDesconto > limit + 0.5) {
      c.security.AddPendencia(
          "Um ou mais produtos excede o limite máximo de desconto de " + plain(limit) +
              "% + 0,5% Tolerância",
          1,
          c.order() ? "PEDIDO: LIBERA DESCONTO EXCEDIDO" : "ORÇAMENTO: LIBERA DESCONTO EXCEDIDO");
      return;
    }
  }
}

void Cls_Sell_Validation::post_dated_cheques(Context& c) {
  const double limit = first_number(
      c.conn,
      "SELECT ccrc_limite_cheque_pre FROM Customer_Credit_Control WHERE ccrc_cust_fkey = $1"
      " ORDER BY ccrc_pkey LIMIT 1",
      Cust_Pkey);
  const auto& cheques = sales::sell_order_services().customer_cheques;
  // A limit of 0 or below means no cheque control, and the service is tested before it is called.
  if (limit <= 0 || !cheques) return;
  // The service may return no figure, which is different from a total of 0 and leaves the limit
  // untested.
  const std::optional<double> total = cheques(c.conn, Cust_Pkey);
  if (total && *total > limit) {
    c.security.AddPendencia("O Cliente estourou o limite para cheques pré-datados. Limite: " +
                                money(limit) + " | Atual: " + money(*total),
                            2);
  }
}

// Unlike item_discount, reports every offending line separately and gives its position counted
// from 1, so the numbers follow the order in which the lines were added.
void Cls_Sell_Validation::installation_discount(Context& c) {
  const double customer = sales::number_of(first_value(
      c.conn, "SELECT cust_desconto_padrao_perc FROM Customer WHERE cust_pkey = $1", Cust_Pkey));
  const double seller = sales::number_of(first_value(
      c.conn, "SELECT sell_max__disc_rate FROM seller WHERE sell_pkey = $1", Sell_Pkey));
  // A customer percentage above 0 takes precedence even when it is lower than the seller's:
  // customer 5 and seller 10 give a limit of 5. If neither is set the limit is 0, and a line
  // discount above 0.2 is reported.
  const double limit = customer > 0 ? customer : seller;
  for (std::size_t n = 0; n < products_.size(); ++n) {
    if (products_[n].dDesconto > limit + 0.2) {
      c.security.AddPendencia(
          "O item [" + std::to_string(n + 1) + "] excede o limite máximo de desconto de " +
              plain(limit) + "% + 0,2% Tolerância",
          1,
          c.order() ? "PEDIDO: LIBERA DESCONTO EXCEDIDO" : "ORÇAMENTO: LIBERA DESCONTO EXCEDIDO");
    }
  }
}
