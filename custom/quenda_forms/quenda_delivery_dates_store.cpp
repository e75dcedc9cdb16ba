/*
 * Reads the items of the chosen orders for the delivery date confirmation and writes back the
 * confirmed dates. Every query over the orders shares kOrderChoice and the parameters built by
 * choice, so they all select the same orders. The caller shows what items and header return, then
 * passes the edited items to confirm, which locks the orders, writes the dates, compares the
 * promised days with the suppliers' lead times and, if any item qualifies, queues the e-mail and
 * adds the CRM event before committing.
 */
#include "custom/quenda_forms/quenda_delivery_dates_store.h"

#include <map>
#include <utility>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/mail/email.h"
#include "crm/events/Cls_CRM.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace custom::quenda_delivery_dates {
namespace {

constexpr const char* kConfirmSource = "frmPedVenda_DataEntrega_QUENDA.cmdAlterar_Click()";
// The orders chosen: $1 the number, $2 the key, $3 the site.
constexpr const char* kOrderChoice =
    " WHERE (($1 <> '' AND vivi_docu_numb = $1 AND ($3 = '' OR vivi_site = $3))"
    " OR ($1 = '' AND vivi_pkey = $2))";
// The account whose sender and outgoing box queue the notice.
constexpr long kNoticeAccount = 1;

// The order of the values is that of $1 to $3 in kOrderChoice; a query with further parameters
// must append them after these three, as leads_of does with $4.
std::vector<db::Value> choice(const Orders& o) {
  return {db::Value(o.number), db::Value(o.vivi_pkey), db::Value(o.site)};
}

struct Lead {
  bool notified_product = false;  // registered after the notice's first day
  long days = 0;                  // the supplier's lead time; none is 0
};
// The lead times of the orders' items, by item, in one statement.
std::map<std::string, Lead> leads_of(db::Connection& conn, const Orders& orders) {
  std::vector<db::Value> params = choice(orders);
  params.emplace_back(kNoticeSince);
  // Sorting on IS NULL puts filled lead times first, so a product with several extension rows gets
  // a non-null one if it has any. The outer COALESCE turns a missing row or a null into 0, and a
  // null registration date counts as not notified.
  db::Recordset rs = conn.open(
      std::string("SELECT seli_pkey, COALESCE(prod_regi_date > $4::timestamp, false),"
                  " COALESCE((SELECT trunc(prext_numeric_03) FROM Product_Extensao WHERE"
                  " prext_prod_fkey = prod_pkey ORDER BY prext_numeric_03 IS NULL LIMIT 1), 0)"
                  " FROM Sell_Order_Iten JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
                  " JOIN Product ON seli_prod_fkey = prod_pkey") +
          kOrderChoice,
      params);
  std::map<std::string, Lead> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out[core::text_of(rs, 0)] = {rs.Fields(1).Value().to_bool(), rs.Fields(2).Value().to_long()};
  return out;
}

// Every item's delivery, original and factory date and the flag, in statements of up to
// kBatch items each, the values bound.
void write_dates(db::Connection& conn, const std::vector<DatedItem>& items, bool fixed) {
  constexpr std::size_t kBatch = 500;
  for (std::size_t from = 0; from < items.size(); from += kBatch) {
    std::string rows;
    // The flag is $1 for the whole batch, so the first item takes $2 and $3, the second $4 and $5.
    // A full batch binds 1 + 2 * 500 = 1001 values.
    std::vector<db::Value> params{db::Value(fixed ? 1 : 0)};
    for (std::size_t n = from; n < items.size() && n < from + kBatch; ++n) {
      const DatedItem& i = items[n];
      rows += (n > from ? ", ($" : "($") + std::to_string(params.size() + 1) + ", $" +
              std::to_string(params.size() + 2) + "::timestamp)";
      params.emplace_back(i.seli_pkey);
      // An item without a date is still written: its three date columns become null. The
      // ::timestamp cast gives such a null its type.
      params.push_back(i.delivery ? db::Value(*i.delivery) : db::Value::null());
    }
    conn.execute(
        "UPDATE Sell_Order_Iten SET seli_deli_date = v.d, seli_deli_date_original = v.d,"
        " seli_entrega_fabrica = v.d, seli_joke_numeric_01 = $1 FROM (VALUES " +
            rows + ") AS v(k, d) WHERE seli_pkey = v.k",
        params);
  }
}

}  // namespace

std::vector<DatedItem> items(db::Connection& conn, const Orders& orders, bool budget_terms) {
  // Both variants yield a date and then a number of days, so one reader serves both. A
  // carried-over lead time of 7.9 is cut to 7 and dates the item today plus 7; a null one means
  // today. A stored date already past gives negative days.
  const std::string dated =
      budget_terms ? " GETDATE()::date + trunc(COALESCE(seli_joke_numeric_02, 0))::int,"
                     " trunc(COALESCE(seli_joke_numeric_02, 0))::int,"
                   : " seli_deli_date::date, seli_deli_date::date - GETDATE()::date,";
  db::Recordset rs = conn.open(
      "SELECT btrim(seli_prod_bar__code), seli_prod_desc, seli_prod_unit, COALESCE(seli_qty, 0)," +
          dated + " seli_pkey FROM Sell_Order_Iten JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey" +
          kOrderChoice + " ORDER BY vivi_pkey, seli_orde, seli_pkey",
      choice(orders));
  return sales::order_changes::dated_items_of(std::move(rs));
}

std::optional<Header> header(db::Connection& conn, const Orders& orders) {
  // An order chosen by key alone gets no header, although kOrderChoice could find it.
  if (orders.number.empty()) return std::nullopt;
  // The LEFT JOIN keeps orders that came from no budget; the plain join drops an order without a
  // customer.
  db::Recordset rs =
      conn.open(std::string("SELECT vivi_docu_numb, cust_alia, sebu_docu_numb FROM Sell_Order"
                            " LEFT JOIN Sell_Order_Budget ON vivi_sebu_id = sebu_id"
                            " JOIN Customer ON vivi_cust_fkey = cust_pkey") +
                    kOrderChoice + " ORDER BY vivi_pkey LIMIT 1",
                choice(orders));
  if (rs.EOF_()) return std::nullopt;
  return Header{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

std::string site_of(db::Connection& conn, const std::string& vivi_pkey) {
  db::Recordset rs =
      conn.open("SELECT vivi_site FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(vivi_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

Notice confirm(db::Connection& conn, const Confirmation& c) {
  Notice notice;
  // Leaves before the transaction opens, so nothing is locked or written.
  if (c.items.empty()) return notice;
  Marn_Generic::TransactionScope tx(conn, kConfirmSource);
  // The first order decides the notice and bears its event; the orders stay held until the
  // commit, so a second workstation confirming them waits and then writes its own dates.
  db::Recordset first = conn.open(std::string("SELECT vivi_pkey, vivi_sopo_fkey FROM Sell_Order") +
                                      kOrderChoice + " ORDER BY vivi_pkey FOR UPDATE",
                                  choice(c.orders));
  const std::string first_order = first.EOF_() ? std::string() : core::trimmed(first, 0);
  // When the first order is in another position the dates are still written, but the lead times
  // are not read and no notice is made.
  const bool applies = !first.EOF_() && core::trimmed(first, 1) == kNoticePosition;
  const std::map<std::string, Lead> leads =
      applies ? leads_of(conn, c.orders) : std::map<std::string, Lead>{};
  std::string lines;
  write_dates(conn, c.items, c.fixed);
  for (const DatedItem& i : c.items) {
    if (!applies) break;
    const auto found = leads.find(i.seli_pkey);
    // An item without a lead time row gets the default Lead, whose false flag drops it from the
    // notice just below.
    const Lead lead = found == leads.end() ? Lead{} : found->second;
    if (!lead.notified_product || lead.days < 0) continue;
    // Counted in whole days from the workstation's day, with the time of day cut off on both
    // sides; an item without a date counts as 0 days.
    const long practised =
        i.delivery
            ? static_cast<long>(vb::DateDiff("d", c.today.date_part(), i.delivery->date_part()))
            : 0;
    // With a lead time of 10 days, an item promised in 12 is skipped and one promised in 7 is
    // listed. A lead time of 0 skips nothing here, so such an item is listed whatever its date.
    if (lead.days > 0 && practised >= lead.days) continue;
    lines += "PRAZO PLANILHA FORNECEDOR: " + std::to_string(lead.days) +
             " DIAS | PRATICADO : " + std::to_string(practised) + " DIAS | ITEM: " + i.code +
             " - " + i.description + " | \r\n";
  }
  // One e-mail and one event cover all the listed items; with no lines the notice is returned
  // empty.
  if (!lines.empty()) {
    notice.subject =
        "ALTERAÇÃO DE ENTREGA ORÇAMENTO " + c.budget_number + " PARA PV " + c.order_number;
    notice.body =
        "OS ITENS ABAIXO TIVERAM PRAZO PADRÃO ALTERADO QUANDO O ORÇAMENTO VIROU PEDIDO\r\n" + lines;
    core::QueuedEmail mail;
    mail.origem = core::account_sender(conn, kNoticeAccount);
    mail.destino = c.purchasing_mailbox;
    mail.assunto = notice.subject;
    mail.corpo = notice.body;
    const long box = core::account_mailbox(conn, kNoticeAccount, core::Mailbox::Outgoing);
    // Without a positive outgoing box number, the e-mail keeps its default box.
    if (box > 0) mail.caixa = box;
    mail.conta = kNoticeAccount;
    notice.email_id = core::queue_email(conn, mail);
    Cls_CRM crm(conn);
    crm.Crmf_Vivi_Fkey = first_order;
    // The event's dates come from the server's clock, unlike the promised days above, and run from
    // today to tomorrow.
    const vb::DateTime today = conn.open("SELECT GETDATE()::date").Fields(0).Value().to_date();
    crm.crmf_data_inicio = today;
    crm.crmf_data_termino = vb::DateAdd("d", 1, today);
    crm.Crmf_Assunto = notice.subject;
    crm.Crmf_Prioridade = 1;
    crm.Crmf_Particular = true;
    crm.Crmf_Memo = notice.body;
    notice.event_key = crm.AddEvent("", crm::kSystemUser);
  }
  // The dates, the queued e-mail and the event go through the same connection, so this one commit
  // makes them permanent together.
  tx.commit();
  return notice;
}

}  // namespace custom::quenda_delivery_dates
