// The header of the new document: its key (company, branch, year, series and an 8-digit code
// from the core's code service), the check that the orders still have items, the CFOP chosen
// by the destination and checked against the register, dates and initial values, the
// recipient and addresses, memos and references, sellers, transport and document flags, and
// its extension row. The document number stays NULL: numbering comes with the NF-e.
#include <fmt/format.h>

#include <map>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/item_tax/item_tax_decimal.h"
#include "invoicing/run/row_insert.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace invoicing {

namespace {

std::string upper_trim(const std::string& s) { return vb::UCase(vb::Trim(s)); }

// The login branch's state, as the CFOP choice compares it.
std::string login_branch_state(db::Connection& conn) {
  std::string state = vb::Trim(Session().BranchState);
  if (state.empty()) {
    db::Recordset rs = conn.open("SELECT site_stat FROM Site WHERE site_site = $1 LIMIT 1",
                                 {db::Value(Session().BranchCode)});
    if (!rs.EOF_()) state = core::trimmed(rs, 0);
  }
  return state;
}

void read_preliminaries(RunState& s, db::Connection& conn) {
  db::Recordset site = conn.open(
      "SELECT site_aliquota_issqn FROM Site WHERE site_site = $1 ORDER BY site_pkey LIMIT 1",
      {db::Value(s.billing_branch)});
  s.iss_rate = site.EOF_() || site.Fields(0).Value().is_null()
                   ? 0.0
                   : cut_cents(site.Fields(0).Value().to_currency()).to_double();
  s.terms_recalc = core::flag(s.first_order, "vivi_tall_reca");
  s.series = s.first_text("vivi_seri");
  db::Recordset series = conn.open("SELECT seri_modelo FROM Fiscal_Series WHERE seri_pkey = $1",
                                   {db::Value(s.series)});
  s.series_model = series.EOF_() ? "" : core::trimmed(series, 0);
}

void check_items(RunState& s, db::Connection& conn) {
  std::vector<db::Value> p;
  const std::string in = key_params(p, s.orders);
  db::Recordset rs = conn.open(
      "SELECT COUNT(DISTINCT seli_prod_fkey) FROM Sell_Order_Iten WHERE seli_vivi_fkey IN (" + in +
          ")",
      std::span<const db::Value>(p));
  if (rs.Fields(0).Value().to_long() == 0) throw RunStop(kNoItemsMessage);
}

std::string choose_cfop(const RunState& s, const db::Recordset& customer, db::Connection& conn) {
  std::string state = upper_trim(core::text_of(customer, "cust_stat"));
  const std::string country = upper_trim(core::text_of(customer, "cust_coun"));
  const std::string login_state = login_branch_state(conn);
  if (state.empty()) state = login_state;
  const char* column = state == login_state  ? "moty_cfop_code"
                       : country != "BRASIL" ? "moty_cfop_ouco"
                                             : "moty_cfop_oust";
  return vb::Trim(s.moty_text(column));
}

// The orders' memo, number and customer's reference, once per order in the order list's order.
struct OrderTexts {
  std::string memo, number, reference;
};
std::vector<OrderTexts> order_texts(const RunState& s, db::Connection& conn) {
  db::Recordset rs = open_with_keys(
      conn, s.orders,
      "SELECT lower(vivi_pkey::text), vivi_memo, vivi_docu_numb, vivi_pedi_refe FROM Sell_Order"
      " WHERE vivi_pkey IN (",
      ")");
  std::map<std::string, OrderTexts> by_key;
  for (; !rs.EOF_(); rs.MoveNext()) {
    by_key[core::text_of(rs, 0)] = {core::text_of(rs, 1), core::trimmed(rs, 2),
                                    core::trimmed(rs, 3)};
  }
  std::vector<OrderTexts> out;
  for (const std::string& key : s.orders) {
    const auto found = by_key.find(vb::LCase(key));
    if (found == by_key.end()) continue;
    out.push_back(found->second);
    by_key.erase(found);  // an order listed twice counts once
  }
  return out;
}

// The orders' memos, each followed by "-", the last "-" dropped and the text trimmed.
std::string joined_memos(const std::vector<OrderTexts>& orders) {
  std::string memos;
  for (const OrderTexts& o : orders) memos += o.memo + "-";
  if (!memos.empty()) memos.pop_back();
  return vb::Trim(memos);
}

// The orders' numbers joined by "/" (our reference; a blank number still takes its separator)
// and the customers' references, or else the items' purchase-order numbers (theirs).
std::pair<std::string, std::string> references(const RunState& s, db::Connection& conn,
                                               const std::vector<OrderTexts>& orders) {
  std::string ours, theirs;
  const auto append = [](std::string& text, const std::string& value) {
    if (!value.empty()) text += (text.empty() ? "" : "/") + value;
  };
  for (const OrderTexts& o : orders) {
    if (!ours.empty()) ours += "/";
    ours += o.number;
    append(theirs, o.reference);
  }
  if (theirs.empty()) {
    db::Recordset items = open_with_keys(
        conn, s.orders,
        "SELECT DISTINCT seli_cust_invo FROM Sell_Order_Iten WHERE seli_vivi_fkey IN (",
        ") ORDER BY seli_cust_invo");
    for (; !items.EOF_(); items.MoveNext()) append(theirs, core::trimmed(items, 0));
  }
  return {vb::Left(ours, 120), vb::Left(theirs, 120)};
}

void transport_columns(RowInsert& row, const RunState& s, db::Connection& conn) {
  static constexpr std::pair<const char*, const char*> kTrimmed[] = {
      {"fiou_carr_adrr", "vivi_carr_adrr"},       {"fiou_carr_numb", "vivi_carr_numb"},
      {"fiou_carr_comp", "vivi_carr_comp"},       {"fiou_carr_zip", "vivi_carr_zip"},
      {"fiou_carr_neib", "vivi_carr_neib"},       {"fiou_carr_city", "vivi_carr_city"},
      {"fiou_carr_docu_01", "vivi_carr_docu_01"}, {"fiou_carr_docu_02", "vivi_carr_docu_02"},
  };
  static constexpr std::pair<const char*, const char*> kAsStored[] = {
      {"fiou_carr_placa", "vivi_carr_placa"}, {"fiou_carr_placa_uf", "vivi_carr_placa_uf"},
      {"fiou_carr_marc", "vivi_carr_marc"},   {"fiou_carr_nume", "vivi_carr_nume"},
      {"fiou_carr_espe", "vivi_carr_espe"},
  };
  for (const auto& [column, field] : kTrimmed) row.set(column, vb::Trim(s.first_text(field)));
  for (const auto& [column, field] : kAsStored) row.set(column, s.first_text(field));
  std::string state = vb::Trim(s.first_text("vivi_carr_stat"));
  if (state.empty()) {
    db::Recordset carrier = conn.open("SELECT carr_stat FROM Carrier WHERE carr_pkey = $1",
                                      {db::Value(s.first_text("vivi_carr_fkey"))});
    if (!carrier.EOF_()) state = core::trimmed(carrier, 0);
  }
  row.set("fiou_carr_stat", state);

  if (s.orders.size() < 2) {
    row.set("fiou_carr_qty", s.first_number("vivi_carr_qty"))
        .set("fiou_carr_peso_brut", s.first_number("vivi_carr_peso_brut"))
        .set("fiou_carr_peso_liqu", s.first_number("vivi_carr_peso_liqu"));
    return;
  }
  db::Recordset sums = open_with_keys(
      conn, s.orders,
      "SELECT COALESCE(SUM(vivi_carr_qty), 0), COALESCE(SUM(vivi_carr_peso_brut), 0),"
      " COALESCE(SUM(vivi_carr_peso_liqu), 0) FROM Sell_Order WHERE vivi_pkey IN (",
      ")");
  row.set("fiou_carr_qty", sums.Fields(0).Value())
      .set("fiou_carr_peso_brut", sums.Fields(1).Value())
      .set("fiou_carr_peso_liqu", sums.Fields(2).Value());
}

void recipient_columns(RowInsert& row, const db::Recordset& c) {
  static constexpr std::pair<const char*, const char*> kCopied[] = {
      {"fiou_cust_desc", "cust_desc"},       {"fiou_cust_docu_01", "cust_docu_01"},
      {"fiou_cust_docu_02", "cust_docu_02"}, {"fiou_cust_docu_03", "cust_docu_03"},
      {"fiou_cust_suframa", "cust_suframa"}, {"fiou_cust_phon", "cust_phon"},
      {"fiou_bill_adrr", "cust_bill_adrr"},  {"fiou_bill_numb", "cust_bill_numb"},
      {"fiou_bill_comp", "cust_bill_comp"},  {"fiou_bill_zip", "cust_bill_zip"},
      {"fiou_bill_neib", "cust_bill_neib"},  {"fiou_bill_city", "cust_bill_city"},
      {"fiou_bill_stat", "cust_bill_stat"},  {"fiou_bill_coun", "cust_bill_coun"},
      {"fiou_deli_adrr", "cust_adrr"},       {"fiou_deli_numb", "cust_numb"},
      {"fiou_deli_comp", "cust_comp"},       {"fiou_deli_zip", "cust_zip"},
      {"fiou_deli_neib", "cust_neib"},       {"fiou_deli_city", "cust_city"},
      {"fiou_deli_stat", "cust_stat"},       {"fiou_deli_coun", "cust_coun"},
  };
  for (const auto& [column, field] : kCopied) row.set(column, core::trimmed(c, field));
}

}  // namespace

void check_orders_for_down_payment(RunState& s) {
  db::Connection& conn = Session().Connection();
  read_preliminaries(s, conn);
  check_items(s, conn);
}

void write_document_header(RunState& s) {
  db::Connection& conn = Session().Connection();
  const SessionContext& session = Session();
  read_preliminaries(s, conn);

  vb::DateTime now = Marn_Generic::GetServerDate();
  s.year = fmt::format("{:04d}", now.year());
  s.key_prefix = session.CompanyCode + s.billing_branch + s.year + s.series;
  s.sequence =
      Voq_Proc::ZeroFill(vb::Trim(Marn_Generic::NextCode("fiscal_document_out", s.key_prefix)), 8);
  s.document_key = s.key_prefix + s.sequence;

  check_items(s, conn);
  db::Recordset customer =
      conn.open("SELECT * FROM Customer WHERE cust_pkey = $1", {db::Value(s.customer)});
  if (customer.EOF_()) {
    throw RunStop(fmt::format("O cliente \"{}\" do pedido não está cadastrado. Nada foi faturado.",
                              s.customer));
  }

  s.cfop = choose_cfop(s, customer, conn);
  if (s.cfop.empty() ||
      conn.open("SELECT 1 FROM Fiscal_Classification WHERE clas_pkey = $1", {db::Value(s.cfop)})
          .EOF_()) {
    throw RunStop(cfop_not_registered_message(s.cfop));
  }

  // Each order bills its accessory expenses to the cent: the per-unit shares the order keeps
  // have six decimals, and a document amount of 3.2101 would leave its total a fraction of a
  // cent off the items, titles and XML. The items take their shares of this amount, the last
  // one what their rounding leaves.
  vb::Currency expenses;
  Cls_Sell_Order order;
  for (const std::string& key : s.orders)
    expenses +=
        fiscal::TaxDecimal(order.GetTotal_Faturar_DespAcessoria(key)).round2().to_currency();

  RowInsert row("Fiscal_Document_Out");
  row.set("fiou_pkey", s.document_key)
      .set("fiou_ente", session.CompanyCode)
      .set("fiou_site", s.billing_branch)
      .set("fiou_year", s.year)
      .key("fiou_seri", s.series)
      .set("fiou_sequ", s.sequence)
      .set("fiou_cust_fkey", s.customer)
      .set("fiou_moty_fkey", s.moty_key)
      .set("fiou_clas_fkey", s.cfop)
      .set("fiou_clas_desc", vb::Trim(s.moty_text("moty_cfop_desc")))
      .set("fiou_date", now)
      .expression("fiou_out__date", Marn_Generic::GetSetting("NF_DATA_SAIDA_AUTOMATICO") == "1"
                                        ? "GETDATE()"
                                        : "NULL")
      .set("fiou_prod_valu", vb::Currency())
      .set("fiou_serv_valu", vb::Currency())
      .set("fiou_insu_valu", s.first_number("vivi_seguro_valo"))
      .set("fiou_tran_valu", s.first_number("vivi_carr_valo"))
      .set("fiou_disc_valu", s.first_number("vivi_disc_valo"))
      .set("fiou_valu", vb::Currency())
      .set("fiou_desp_acce", expenses);
  recipient_columns(row, customer);

  const std::vector<OrderTexts> orders = order_texts(s, conn);
  const auto [ours, theirs] = references(s, conn, orders);
  // The movement type's switches copy the orders' memos; with release requests the first
  // memo and the internal one come from the requests later in the run.
  const bool no_requests = s.release_requests->empty();
  row.set("fiou_memo",
          s.moty_flag("moty_vivi_to_memo1") && no_requests ? joined_memos(orders) : std::string())
      .set("fiou_memo2", s.moty_flag("moty_vivi_to_memo2") ? joined_memos(orders) : std::string())
      .set("fiou_memo_interno", s.moty_flag("moty_vivi_to_memo_interno") && no_requests
                                    ? vb::Trim(s.first_text("vivi_memo"))
                                    : std::string())
      .set("fiou_pedido_cliente", theirs)
      .set("fiou_pedido_nosso", ours)
      .set("fiou_jo21", std::string())
      .set("fiou_stat", "2")
      .expression("fiou_docu_numb", "NULL")
      .expression("fiou_jo22", "NULL")
      .key("fiou_sell_fkey", s.first_text("vivi_sell_fkey"))
      .key("fiou_sell2_fkey", s.first_text("vivi_sell2_fkey"))
      .key("fiou_sell_fkey_efet", s.first_text("vivi_sell_efet_fkey"))
      .key("fiou_carr_fkey", s.first_text("vivi_carr_fkey"))
      .key("fiou_carr_paid", s.first_text("vivi_carr_paid"));
  transport_columns(row, s, conn);
  row.key("fiou_cuse_fkey", session.UserKey)
      .key("fiou_tall_fkey", s.first_text("vivi_tall_fkey"))
      .key("fiou_pobe_fkey", vb::Trim(s.first_text("vivi_pobe_fkey")))
      .key("fiou_sopo_fkey", vb::Trim(s.first_text("vivi_sopo_fkey")))
      .set("fiou_nfe_finalidade", 1)
      .set("fiou_nfe_tipo_emissao", std::to_string(s.screen->emission_type));
  // The state of Santa Catarina numbers its documents' NSU; the number is taken inside this
  // transaction under the sequence's lock, so two runs never share one.
  if (login_branch_state(conn) == "SC") {
    row.set("fiou_nsu", fiscal::Cls_NotaFiscal::GetNSU()).expression("fiou_nsu_date", "GETDATE()");
  }
  row.execute(conn);
}

}  // namespace invoicing
