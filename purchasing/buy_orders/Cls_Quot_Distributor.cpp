/*
 * Numbers, loads, saves, deletes and prints quotation requests together with their items. GetCode
 * reserves a number to show, and Save_Quotation later keeps that number if it is still free or
 * draws another through next_number. Saving runs in one transaction: the header row first, then a
 * check that no other request serves the same supplier quotations, then the items, whose prices
 * and tax rates are copied back to those quotations. An empty Pkey is what marks a request or an
 * item as new, so that field decides between insert and update throughout. Deleting goes through
 * delete_request, which refuses a request that purchase orders already answer.
 */
#include "purchasing/buy_orders/Cls_Quot_Distributor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/mod_shared_text.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/buy_order_rights.h"

namespace purchasing::quotation_requests {

namespace {

using core::trimmed;

// Text of blanks alone becomes NULL, so an optional reference left blank is stored as no
// reference. Any other text is passed on untrimmed.
db::Value text_or_null(const std::string& s) {
  return vb::Trim(s).empty() ? db::Value::null() : db::Value(s);
}

// Load_Quotation does the reverse and leaves the optional empty on NULL, so a missing delivery
// date survives a load and a save.
db::Value date_or_null(const std::optional<vb::DateTime>& d) {
  return d ? db::Value(*d) : db::Value::null();
}

// NULL and Empty both read as zero. After a load the two can't be told from a stored zero, and the
// next save writes 0 in their place.
vb::Currency money_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

// A number is taken when a stored request of the site begins with it, not only when one equals it:
// with SC05032412 stored, SC0503241 is refused as well. It is also taken while the allocation
// table holds a reservation for it. With own_counts true, a reservation by the same user on the
// same workstation doesn't block, which lets the holder store the number it was shown; with false
// every reservation blocks.
bool number_free(db::Connection& conn, const std::string& site, const std::string& number,
                 const Marn_Generic::CodeHolder& who, bool own_counts) {
  if (!conn.open("SELECT 1 FROM Quotation_Distributor WHERE qudi_site = $1 AND"
                 " left(qudi_docu_numb::text, length($2::text)) = $2::text LIMIT 1",
                 {db::Value(site), db::Value(number)})
           .EOF_())
    return false;
  return conn
      .open(
          "SELECT 1 FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_code = $2"
          " AND NOT ($5 AND coda_cuse_fkey = $3 AND coda_comp_name = $4)",
          {db::Value(kNumberTable), db::Value(number), db::Value(who.user_key),
           db::Value(who.workstation), db::Value(own_counts)})
      .EOF_();
}

}  // namespace

// Builds SC, the day and a counter: on 5 March 2024 with two requests already registered that day
// at the site, the first candidate is SC0503243. With reserve false nothing holds the returned
// number, so the caller must keep others from storing it meanwhile, as Save_Quotation does with
// its table lock.
std::string next_number(const Marn_Generic::CodeHolder& who, const std::string& site,
                        bool reserve) {
  db::Connection& conn = who.conn();
  const vb::DateTime today = vb::Date();
  const std::string prefix = "SC" + vb::Format(db::Value(today), "ddmmyy");
  // The count is only a starting point. If three requests were stored today and the first was then
  // deleted, it gives 3, which is still in use, and the loop below moves on to 4. The range runs
  // from midnight up to but not including the next midnight, so times within the day count too.
  std::int64_t count =
      conn.open(
              "SELECT count(*) FROM Quotation_Distributor WHERE qudi_site = $1 AND"
              " qudi_regi_date >= $2::timestamp AND qudi_regi_date < $2::timestamp +"
              " interval '1 day'",
              {db::Value(site), db::Value(today)})
          .Fields(0)
          .Value()
          .as_integer() +
      1;
  for (;; ++count) {
    const std::string candidate = prefix + std::to_string(count);
    if (!number_free(conn, site, candidate, who, true)) continue;
    // Another workstation can reserve the candidate between the test above and this call. A failed
    // reservation therefore isn't an error: the loop goes on with the next count.
    if (!reserve || Marn_Generic::try_reserve_code(kNumberTable, candidate, who)) return candidate;
  }
}

// Removes the row at once and by itself, outside any save. Save_Quotation deletes no item rows, so
// dropping an item from the list doesn't remove what is stored for it.
bool delete_item(db::Connection& conn, const std::string& item_key) {
  return conn.execute("DELETE FROM Quotation_Distributor_Iten WHERE qdit_pkey = $1",
                      {db::Value(item_key)}) > 0;
}

// The right is checked before any statement runs. The header row is then locked, so a save of the
// same request waits until this transaction ends. Every outcome other than Deleted returns before
// the commit.
Deletion delete_request(const std::string& key) {
  if (!buy_orders::may_change_requests(buy_orders::OrderRight::Delete)) return Deletion::NoRight;
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx(conn, "Cls_Quot_Distributor.Delete_Quotation()");
  db::Recordset head =
      conn.open("SELECT qudi_docu_numb FROM Quotation_Distributor WHERE qudi_pkey = $1 FOR UPDATE",
                {db::Value(key)});
  if (head.EOF_()) return Deletion::NotFound;
  const std::string number = trimmed(head, "qudi_docu_numb");
  // A request without a number skips this test, because a blank would match order items whose own
  // request number is blank and wrongly count as answered.
  if (!number.empty() && !conn.open("SELECT 1 FROM Buy_Order_Iten WHERE buoi_sc_atendida = $1"
                                    " LIMIT 1",
                                    {db::Value(number)})
                              .EOF_())
    return Deletion::Answered;
  // Items go before their header, so no step leaves items whose request is already gone.
  conn.execute("DELETE FROM Quotation_Distributor_Iten WHERE qdit_qudi_fkey = $1",
               {db::Value(key)});
  if (conn.execute("DELETE FROM Quotation_Distributor WHERE qudi_pkey = $1", {db::Value(key)}) == 0)
    return Deletion::NotFound;
  tx.commit();
  return Deletion::Deleted;
}

// What the report preview needs besides the key: the request's number and the supplier's mail
// address.
struct PrintFacts {
  std::string number, mail;
};

// The left join keeps a request whose supplier isn't found, so its number still comes back. The
// supplier key is trimmed in the join because stored keys may carry padding. An unknown request
// gives two empty texts.
PrintFacts print_facts(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT qudi_docu_numb, dist_inet_mail FROM Quotation_Distributor LEFT JOIN Distributor ON"
      " dist_pkey = trim(qudi_dist_fkey) WHERE qudi_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return {};
  return {trimmed(rs, "qudi_docu_numb"), trimmed(rs, "dist_inet_mail")};
}

// Ids are compared as text, so a value that isn't a number finds nothing instead of failing a
// cast. Save_Quotation passes its own key as except_request, since otherwise saving a stored
// request again would collide with its own items.
bool quotation_served_by_request(db::Connection& conn, const std::string& id,
                                 const std::string& except_request) {
  return !conn.open(
                  "SELECT 1 FROM Quotation_Distributor_Iten WHERE qdit_proq_id_atendido::text ="
                  " $1 AND ($2 = '' OR qdit_qudi_fkey <> $2) LIMIT 1",
                  {db::Value(vb::Trim(id)), db::Value(except_request)})
              .EOF_();
}

}  // namespace purchasing::quotation_requests

namespace qr = purchasing::quotation_requests;
using core::trimmed;
using qr::date_or_null;
using qr::money_of;
using qr::text_or_null;

// An empty branch means the session's site. The reservation made here is what keeps other
// workstations off the number until the request is saved.
void Cls_Quot_Distributor::GetCode(std::string& number, std::string& code,
                                   const std::string& branch) {
  const auto who = Marn_Generic::CodeHolder::of_session();
  number = qr::next_number(who, branch.empty() ? Session().SiteCode : branch, true);
  code.clear();  // the code is taken when the request is stored
}

// Copies the header into the fields and appends one object per item row to items_, so it expects
// an object that holds no items yet. An unknown key returns false before any field is changed.
bool Cls_Quot_Distributor::Load_Quotation(const std::string& key) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs =
      conn.open("SELECT * FROM Quotation_Distributor WHERE qudi_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return false;
  const auto t = [&rs](const char* f) { return trimmed(rs, f); };
  Pkey = t("qudi_pkey");
  Code = t("qudi_code");
  Filial = t("qudi_site");
  Docu_numb = t("qudi_docu_numb");
  Dist_Fkey = t("qudi_dist_fkey");
  Buye_Empl_Fkey = t("qudi_buye_empl_fkey");
  const db::Value regi = rs.Fields("qudi_regi_date").Value();
  // A NULL date becomes a default-constructed DateTime, not today's date.
  Regi_Date = regi.is_null() ? vb::DateTime() : regi.to_date();
  Cont_Name = t("qudi_cont_name");
  Tota_Valu = money_of(rs, "qudi_tota_valu");
  Memo = core::text_of(rs, "qudi_memo");
  Tall_Fkey = t("qudi_tall_fkey");
  Cond_Paym = t("qudi_cond_paym");
  Carr_Fkey = t("qudi_carr_fkey");
  Carr_Desc = t("qudi_carr_desc");
  const db::Value tran = rs.Fields("qudi_tran").Value();
  // NULL and values outside 0 to 2 all load as 2, the "other" transport: a stored 7 or -1 shows as
  // 2. The class default -1 therefore never comes out of a load.
  const long tran_value = tran.is_null() ? 2 : tran.to_long();
  Transporte = tran_value >= 0 && tran_value <= 2 ? static_cast<int>(tran_value) : 2;
  Tran_Desc = t("qudi_tran_desc");
  Import = core::flag(rs, "qudi_impo") || rs.Fields("qudi_impo").Value().to_bool();
  Impo_Mone_Fkey = t("qudi_impo_mone_fkey");
  Impo_Agen = t("qudi_impo_agen");
  Impo_Phon = t("qudi_impo_phon");
  Impo_Fax = t("qudi_impo_fax");
  Impo_Mail = t("qudi_impo_mail");
  Impo_Carr = t("qudi_impo_carr");
  Cafl_Fkey = t("qudi_cafl_fkey");
  Moty_Pkey = t("qudi_moty_fkey");
  Referente = t("qudi_referente");
  Deli_Addr = t("qudi_deli_addr");
  Deli_Numb = t("qudi_deli_numb");
  Deli_Comp = t("qudi_deli_comp");
  Deli_Zip = t("qudi_deli_zip");
  Deli_Neib = t("qudi_deli_neib");
  Deli_City = t("qudi_deli_city");
  Deli_Stat = t("qudi_deli_stat");
  Deli_Coun = t("qudi_deli_coun");
  Almx_Pkey = t("qudi_almx_fkey");
  // What purchase orders serving this request bought of each product since.
  db::Recordset items = conn.open(
      std::string("SELECT Quotation_Distributor_Iten.*, b.bought FROM Quotation_Distributor_Iten"
                  " INNER JOIN Quotation_Distributor ON qdit_qudi_fkey = qudi_pkey") +
          qr::kBoughtJoin + " WHERE qdit_qudi_fkey = $1 ORDER BY qdit_sequ, qdit_pkey",
      {db::Value(key)});
  // Rows arrive in qdit_sequ order, which Save_Quotation writes from the list position, so the
  // items keep the order they were saved in. The join to the header supplies the number and site
  // that kBoughtJoin compares with.
  for (; !items.EOF_(); items.MoveNext()) {
    auto i = std::make_shared<Cls_Quot_Distributor_Iten>();
    const auto it = [&items](const char* f) { return trimmed(items, f); };
    const auto m = [&items](const char* f) { return money_of(items, f); };
    i->Pkey = it("qdit_pkey");
    i->Prod_Fkey = it("qdit_prod_fkey");
    i->Produto = it("qdit_prod_desc");
    i->Qtde = m("qdit_qty");
    // Calculated at load time and never written by Save_Quotation. Order items of 10 with 4
    // cancelled and of 5 with nothing cancelled give 11; without any orders it is 0.
    i->Qtde_Convertida = m("bought");
    i->Preco_Unitario = m("qdit_unit_pric");
    i->Subtotal = m("qdit_subtotal");
    i->Porcentagem_Desconto = m("qdit_disc_rate");
    i->Valor_Desconto = m("qdit_disc_valu");
    i->Porcentagem_ICMS = m("qdit_tax1_rate");
    i->Tax1_Redu = m("qdit_tax1_redu");
    i->Porcentagem_IPI = m("qdit_tax2_rate");
    i->Total_IPI = m("qdit_tota_tax2");
    const db::Value d = items.Fields("qdit_deli_date").Value();
    if (!d.is_null()) i->Data_Entrega = d.to_date();
    i->Tipo = it("qdit_type");
    i->Pedido_Venda = it("qdit_sell_code");
    i->Numero_Parte = it("qdit_part_numb");
    i->Pumc_Fkey = it("qdit_pumc_fkey");
    i->Memo = core::text_of(items, "qdit_memo");
    i->Peso_liquido_unitario = m("qdit_peso_liquido_unitario");
    i->Perc_IVA = m("qdit_perc_iva");
    i->Icms_valor_base_subst_trib = m("qdit_icms_valor_base_subst_trib");
    i->Icms_valor_subst_trib = m("qdit_icms_valor_subst_trib");
    i->ID_atendido = it("qdit_proq_id_atendido");
    items_.push_back(std::move(i));
  }
  return true;
}

// Every failure it detects rolls the transaction back and, for a new request, clears Pkey again,
// so that the next attempt inserts instead of updating a row that doesn't exist. Rows of items no
// longer in items_ stay stored; delete_item is what removes them.
bool Cls_Quot_Distributor::Save_Quotation() {
  db::Connection& conn = Session().Connection();
  const auto who = Marn_Generic::CodeHolder::of_session();
  // Must come before numbering, because both the code and the request number are counted per site.
  if (vb::Trim(Filial).empty()) Filial = Session().SiteCode;
  Marn_Generic::TransactionScope tx(conn, "Cls_Quot_Distributor.Save_Quotation()");
  const bool is_new = Pkey.empty();
  if (is_new) {
    // Numbers are taken under the table's lock: two workstations never store the same one.
    conn.lock_table("Quotation_Distributor");
    // The highest code of this company and site plus one, padded to six digits: after 41 comes
    // 000042, and the first request gets 000001. The lock keeps the maximum valid until the
    // insert.
    Code = fmt::format(
        "{:06d}",
        conn.open("SELECT (COALESCE(max(voq_digit_number(qudi_code::text)), 0) + 1)::bigint FROM"
                  " Quotation_Distributor WHERE qudi_ente = $1 AND qudi_site = $2",
                  {db::Value(who.company), db::Value(Filial)})
            .Fields(0)
            .Value()
            .as_integer());
    const std::string shown = vb::Trim(Docu_numb);
    // The number on screen is kept if nobody else took it, with this user's own reservation on
    // this workstation ignored. Otherwise a new one is drawn without reserving it, since the table
    // lock already shuts out other writers. Docu_numb may thus differ from what GetCode returned.
    if (shown.empty() || !qr::number_free(conn, Filial, shown, who, true))
      Docu_numb = qr::next_number(who, Filial, false);
    Pkey = conn.open("SELECT NEWID()::text").Fields(0).Value().to_text();
    // Only the identity columns go in here; the update below fills the rest for new and stored
    // requests alike. That update leaves site, code and number out, so those three stay fixed once
    // a request is stored.
    conn.execute(
        "INSERT INTO Quotation_Distributor (qudi_pkey, qudi_ente, qudi_site, qudi_code,"
        " qudi_docu_numb) VALUES ($1, $2, $3, $4, $5)",
        {db::Value(Pkey), db::Value(who.company), db::Value(Filial), db::Value(Code),
         db::Value(Docu_numb)});
  }
  // A negative Transporte is stored as 2. The description follows the mode: 0 writes CIF and 1
  // writes FOB whatever Tran_Desc holds, and Tran_Desc itself is used only for the others. The
  // values must stay in the order of $1 to $32. Any initial delivery date on the row is cleared at
  // each save.
  const std::int64_t changed = conn.execute(
      "UPDATE Quotation_Distributor SET qudi_regi_date = $2, qudi_dist_fkey = $3,"
      " qudi_buye_empl_fkey = $4, qudi_init_deli_date = NULL, qudi_cont_name = $5,"
      " qudi_tota_valu = $6, qudi_memo = $7, qudi_tall_fkey = $8, qudi_cond_paym = $9,"
      " qudi_carr_fkey = $10, qudi_carr_desc = $11, qudi_tran = $12, qudi_tran_desc = $13,"
      " qudi_impo = $14, qudi_impo_mone_fkey = $15, qudi_impo_agen = $16, qudi_impo_phon = $17,"
      " qudi_impo_fax = $18, qudi_impo_mail = $19, qudi_impo_carr = $20, qudi_cafl_fkey = $21,"
      " qudi_moty_fkey = $22, qudi_referente = $23, qudi_deli_addr = $24, qudi_deli_numb = $25,"
      " qudi_deli_comp = $26, qudi_deli_zip = $27, qudi_deli_neib = $28, qudi_deli_city = $29,"
      " qudi_deli_stat = $30, qudi_deli_coun = $31, qudi_almx_fkey = $32 WHERE qudi_pkey = $1",
      {db::Value(Pkey),
       db::Value(Regi_Date),
       db::Value(Dist_Fkey),
       db::Value(Buye_Empl_Fkey),
       db::Value(Cont_Name),
       db::Value(Tota_Valu),
       db::Value(Memo),
       text_or_null(Tall_Fkey),
       db::Value(Cond_Paym),
       text_or_null(Carr_Fkey),
       db::Value(Carr_Desc),
       db::Value(Transporte < 0 ? 2 : Transporte),
       db::Value(Transporte == 0   ? std::string("CIF")
                 : Transporte == 1 ? std::string("FOB")
                                   : Tran_Desc),
       db::Value(Import),
       text_or_null(Impo_Mone_Fkey),
       db::Value(Impo_Agen),
       db::Value(Impo_Phon),
       db::Value(Impo_Fax),
       db::Value(Impo_Mail),
       db::Value(Impo_Carr),
       text_or_null(Cafl_Fkey),
       text_or_null(Moty_Pkey),
       db::Value(Referente),
       db::Value(Deli_Addr),
       db::Value(Deli_Numb),
       db::Value(Deli_Comp),
       db::Value(Deli_Zip),
       db::Value(Deli_Neib),
       db::Value(Deli_City),
       db::Value(Deli_Stat),
       db::Value(Deli_Coun),
       text_or_null(Almx_Pkey)});
  // No row changed means that a stored request was deleted after it was loaded.
  if (changed == 0) {
    tx.rollback();
    if (is_new) Pkey.clear();
    return false;
  }
  // The supplier quotations the items serve are locked, in key order, before they are checked:
  // two workstations saving requests that serve one quotation at once keep only the first.
  std::vector<std::string> served;
  for (const auto& item : items_) {
    const std::string id = vb::Trim(item->ID_atendido);
    // An id counts only when all its characters are digits. Anything else is left out of the check
    // here and is stored as NULL with the item further down.
    if (!id.empty() && std::all_of(id.begin(), id.end(), ::isdigit)) served.push_back(id);
  }
  // The rows read here aren't used; the statement is run for its locks. The fixed order keeps two
  // saves with overlapping quotations from each waiting for the other.
  if (!served.empty()) {
    conn.open(
        "SELECT proq_id FROM Product_Quotation WHERE proq_id::text = ANY($1::text[]) ORDER BY"
        " proq_id FOR UPDATE",
        {db::Value(core::text_array(served))});
    for (const std::string& id : served) {
      // Only other requests count, so saving again passes, and so do two items of this request
      // that name the same quotation.
      if (!qr::quotation_served_by_request(conn, id, Pkey)) continue;
      // The rollback comes before the message so that no locks are held while the dialog waits for
      // the user.
      tx.rollback();
      if (is_new) Pkey.clear();
      vb::MsgBox(qr::kQuotationServedText, vb::vbExclamation | vb::vbOKOnly, core::kAppTitle);
      return false;
    }
  }
  int position = 0;
  for (const auto& item : items_) {
    // Positions start at 1 and are written anew at each save, so the order of the list is the
    // stored order.
    ++position;
    Cls_Quot_Distributor_Iten& i = *item;
    const bool new_item = i.Pkey.empty();
    const std::string key =
        new_item ? conn.open("SELECT NEWID()::text").Fields(0).Value().to_text() : i.Pkey;
    const std::string id = vb::Trim(i.ID_atendido);
    const bool has_id = !id.empty() && std::all_of(id.begin(), id.end(), ::isdigit);
    // The entries match $1 to $25 of the statement below by position, so a new column needs a
    // change in both places. The sequence is padded to three digits, 7 becoming 007, which makes
    // text order agree with list order up to 999.
    const std::vector<db::Value> values = {db::Value(key),
                                           db::Value(Pkey),
                                           db::Value(fmt::format("{:03d}", position)),
                                           db::Value(i.Prod_Fkey),
                                           db::Value(i.Qtde),
                                           db::Value(i.Preco_Unitario),
                                           db::Value(i.Subtotal),
                                           db::Value(i.Porcentagem_Desconto),
                                           db::Value(i.Valor_Desconto),
                                           db::Value(i.Porcentagem_ICMS),
                                           db::Value(i.Tax1_Redu),
                                           db::Value(i.Porcentagem_IPI),
                                           db::Value(i.Total_IPI),
                                           date_or_null(i.Data_Entrega),
                                           db::Value(i.Tipo),
                                           db::Value(i.Pedido_Venda),
                                           db::Value(i.Produto),
                                           db::Value(i.Numero_Parte),
                                           text_or_null(i.Pumc_Fkey),
                                           db::Value(i.Memo),
                                           db::Value(i.Peso_liquido_unitario),
                                           db::Value(i.Perc_IVA),
                                           db::Value(i.Icms_valor_base_subst_trib),
                                           db::Value(i.Icms_valor_subst_trib),
                                           has_id ? db::Value(std::stoi(id)) : db::Value::null()};
    const std::string sets =
        "qdit_qudi_fkey = $2, qdit_sequ = $3, qdit_prod_fkey = $4, qdit_qty = $5,"
        " qdit_tamanho = 0, qdit_unit_pric = $6, qdit_subtotal = $7, qdit_disc_rate = $8,"
        " qdit_disc_valu = $9, qdit_tax1_rate = $10, qdit_tax1_redu = $11, qdit_tax2_rate = $12,"
        " qdit_tota_tax2 = $13, qdit_deli_date = $14, qdit_type = $15, qdit_sell_code = $16,"
        " qdit_prod_desc = $17, qdit_part_numb = $18, qdit_pumc_fkey = $19, qdit_memo = $20,"
        " qdit_peso_liquido_unitario = $21, qdit_perc_iva = $22,"
        " qdit_icms_valor_base_subst_trib = $23, qdit_icms_valor_subst_trib = $24,"
        " qdit_proq_id_atendido = $25";
    // A new item gets a bare row first, so that the same update serves both cases and the column
    // list exists once.
    if (new_item)
      conn.execute("INSERT INTO Quotation_Distributor_Iten (qdit_pkey) VALUES ($1)",
                   {db::Value(key)});
    // For a stored item, zero rows means that it was deleted since it was loaded. The whole save
    // is given up, header included.
    if (conn.execute("UPDATE Quotation_Distributor_Iten SET " + sets + " WHERE qdit_pkey = $1",
                     std::span<const db::Value>(values.data(), values.size())) == 0) {
      tx.rollback();
      if (is_new) Pkey.clear();
      vb::MsgBox("Problemas ao incluir um item da cotação. A operação foi cancelada!",
                 vb::vbCritical | vb::vbOKOnly, core::kAppTitle);
      return false;
    }
    // The request's price and tax rates overwrite those of the quotation it serves. The cost
    // without tax takes ICMS off the price after cutting the rate to two decimals: a price of 200
    // at 12.345 uses 12.34 and gives 175.32.
    if (has_id)
      conn.execute(
          "UPDATE Product_Quotation SET proq_unit_pric = $2, proq_ipi = $3, proq_icms = $4,"
          " proq_cust_sem_imposto = $2 * (100 - trunc($4::numeric, 2)) / 100 WHERE proq_id = $1",
          {db::Value(std::stoi(id)), db::Value(i.Preco_Unitario), db::Value(i.Porcentagem_IPI),
           db::Value(i.Porcentagem_ICMS)});
    i.Pkey = key;
  }
  // The stored row now makes number_free refuse the number, so the reservation has done its work.
  // A stored request keeps its number and needs no release.
  if (is_new) Marn_Generic::ReleaseCode(qr::kNumberTable, "", who);
  tx.commit();
  return true;
}

// Reduces the outcome to yes or no. A caller that has to tell the user why nothing was deleted
// calls delete_request itself.
bool Cls_Quot_Distributor::Delete_Quotation(const std::string& key) {
  return qr::delete_request(key) == qr::Deletion::Deleted;
}

// The number and address are read before the report is set up, because they go into its mail
// settings. For an unknown key both are empty.
void Cls_Quot_Distributor::Print_Quotation(const std::string& key) {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  const qr::PrintFacts facts = qr::print_facts(key);
  // The key may be stored with braces or without: the selection takes either.
  const std::string quoted = vb::Replace(key, "'", "''");
  // Made from the text whose quotes are already doubled, so neither form can end the formula's
  // literal early. A key given as {A1} selects a row stored as {A1} or as A1.
  const std::string bare = vb::Replace(vb::Replace(quoted, "{", ""), "}", "");
  Cls_Crystal report;
  report.SelectionFormula("({Quotation_Distributor.qudi_pkey} = '" + quoted +
                          "' OR {Quotation_Distributor.qudi_pkey} = '" + bare + "')");
  report.Mail_FileName(facts.number);
  report.EMail(facts.mail);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Product_Quotation.rpt");
  report.WindowState(2);
  report.WindowTitle("Solicitação de Cotação - PREVIEW");
  report.ShowReport(false, false, false);
}

// Adds no conversion rule of its own; kQuotationRequestItem is what marks the call as one for a
// request item.
double Cls_Quot_Distributor::GetMaskUnit_Value(const std::string& unit, double quantity,
                                               const std::string& item_key) {
  return mod_Shared::GetUnitConversionFactor(unit, quantity, item_key,
                                             mod_Shared::kQuotationRequestItem);
}
