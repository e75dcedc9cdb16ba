/*
 * Reads and writes industrialization groups and processes with SQL on the connection the caller
 * passes. save_group, delete_group and save share one path: test the session user's right, open a
 * TransactionScope, lock and check against the database, write, and commit last, so a return
 * before the commit carries a refusal. load hands out a Process with its version number, which
 * save compares with the stored one before it replaces the header and the items. Codes of new rows
 * come from next_code inside the same transaction. The look-ups at the end only read, and save
 * uses one of them to confirm the supplier.
 */
#include "production/industrialization/industrialization_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/services/installed_service.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "production/industrialization/industrialization_services.h"
#include "security/rights/Cls_Security.h"

namespace production::industrialization {

namespace {

using core::money_of;
using core::text_of;
using core::trimmed;

enum class Change { Insert, Edit, Delete };

// The user's right on the console for the change; the refusal's text, or empty.
std::string refused(const char* form, Change change) {
  // Rights are read for the session's user at each call, so a changing function asks again every
  // time it runs.
  const security::FormRights r = Cls_Security().rights_on_form(form, Session().UserKey);
  switch (change) {
    case Change::Insert:
      return r.Inclusao ? "" : "Você não possui permissão para incluir registros nesta tela.";
    case Change::Edit:
      return r.Edicao ? "" : "Você não possui permissão para alterar registros nesta tela.";
    case Change::Delete:
      return r.Exclusao ? "" : "Você não possui permissão para excluir registros nesta tela.";
  }
  return {};
}

// The next code of a column of digits, zero-filled to `width`, under the numbering lock that
// the caller's transaction holds until it ends.
std::string next_code(db::Connection& conn, const char* table, const char* column, int width) {
  const std::int64_t n = core::next_number(
      conn, {.table = table, .column = column, .kind = core::NumberColumn::DigitText});
  // The width is a minimum: at width 4 the number 42 becomes "0042", while 12345 keeps its five
  // digits.
  return fmt::format("{:0{}d}", n, width);
}

// Key and number stay empty. The text must not be, because Outcome::ok() takes an empty error for
// success.
Outcome refusal(std::string text) { return Outcome{std::move(text), {}, {}}; }

// A missing date is stored as NULL, which load and list read back as an empty optional.
db::Value date_value(const std::optional<vb::DateTime>& d) {
  return d ? db::Value(*d) : db::Value::null();
}

// Numbers the items from 1 in vector order, so three items get 1, 2 and 3; load sorts by that
// number and gives them back in the same order. Runs inside the transaction of save, after the
// header row exists and its key is known.
void insert_items(db::Connection& conn, const std::string& key, const std::vector<Item>& items) {
  int seq = 0;
  for (const Item& i : items) {
    conn.execute(
        "INSERT INTO Industrialization_Item (init_pkey, init_indu_fkey, init_seq, init_prod_fkey,"
        " init_qtde, init_unit_cust) VALUES (NEWID(), $1, $2, $3, $4, $5)",
        {db::Value(key), db::Value(++seq), db::Value(i.product), db::Value(i.quantity),
         db::Value(i.unit_cost)});
  }
}

}  // namespace

// --- Groups ---

std::vector<Group> groups(db::Connection& conn, const std::string& text) {
  // The trimmed text is bound once and used three times; when it is empty the first condition
  // holds for every row, so no separate statement is needed for the full list.
  db::Recordset rs = conn.open(
      "SELECT ingr_pkey, ingr_code, ingr_desc FROM Industrialization_Group WHERE $1 = '' OR"
      " ingr_code LIKE '%' || $1 || '%' OR ingr_desc LIKE '%' || $1 || '%' ORDER BY ingr_code",
      {db::Value(vb::Trim(text))});
  std::vector<Group> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({text_of(rs, 0), trimmed(rs, 1), trimmed(rs, 2)});
  return out;
}

Outcome save_group(db::Connection& conn, const std::string& key, const std::string& description) {
  const std::string desc = vb::Trim(description);
  // Tested on the trimmed text, so a description of spaces alone is refused before the rights are
  // read or a transaction opens.
  if (desc.empty()) return refusal("Informe a descrição do grupo.");
  // An empty key means a new group and asks for the inclusion right; any other key asks for the
  // edit right.
  if (std::string no = refused(kGroupForm, key.empty() ? Change::Insert : Change::Edit);
      !no.empty())
    return refusal(no);
  Marn_Generic::TransactionScope tx(conn, "frmIndustrialization_Group_Main.Salvar()");
  // The description is unique (an index keeps it so); taken under the numbering lock, so two
  // workstations creating the same group see each other's row.
  core::lock_numbering(conn, "Industrialization_Group");
  // The group's own row is left out by its key, so saving a group with its description unchanged
  // is not taken for a duplicate. With the empty key of a new group the exclusion spares no
  // existing group.
  if (!conn.open("SELECT 1 FROM Industrialization_Group WHERE ingr_desc = $1 AND ingr_pkey <> $2",
                 {db::Value(desc), db::Value(key)})
           .EOF_())
    return refusal("Já existe um grupo de industrialização com esta descrição.");
  Outcome out;
  if (key.empty()) {
    // The code is drawn only after the duplicate test has passed, and it never changes later: the
    // edit branch updates the description alone.
    out.number = next_code(conn, "Industrialization_Group", "ingr_code", 4);
    db::Recordset rs = conn.open(
        "INSERT INTO Industrialization_Group (ingr_pkey, ingr_code, ingr_desc) VALUES (NEWID(),"
        " $1, $2) RETURNING ingr_pkey",
        {db::Value(out.number), db::Value(desc)});
    out.key = text_of(rs, 0);
  } else {
    // RETURNING serves two ends: it gives the code for the Outcome, and the absence of a row shows
    // that the group no longer exists, without a separate look-up.
    db::Recordset rs = conn.open(
        "UPDATE Industrialization_Group SET ingr_desc = $2 WHERE ingr_pkey = $1 RETURNING"
        " ingr_code",
        {db::Value(key), db::Value(desc)});
    if (rs.EOF_()) return refusal("Este grupo foi excluído por outra estação.");
    out.key = key;
    out.number = trimmed(rs, 0);
  }
  tx.commit();
  return out;
}

Outcome delete_group(db::Connection& conn, const std::string& key) {
  if (std::string no = refused(kGroupForm, Change::Delete); !no.empty()) return refusal(no);
  Marn_Generic::TransactionScope tx(conn, "frmIndustrialization_Group_Main.Excluir()");
  // The lock keeps a process from taking the group while it is checked and deleted.
  if (conn.open("SELECT 1 FROM Industrialization_Group WHERE ingr_pkey = $1 FOR UPDATE",
                {db::Value(key)})
          .EOF_())
    return refusal("Este grupo foi excluído por outra estação.");
  // Must come after the row lock. A save that names this group holds it FOR KEY SHARE, which makes
  // the lock above wait; tested earlier, this query could miss the process being saved.
  if (!conn.open("SELECT 1 FROM Industrialization WHERE indu_ingr_fkey = $1 LIMIT 1",
                 {db::Value(key)})
           .EOF_())
    return refusal("Este grupo não pode ser excluído: há industrializações que o utilizam.");
  conn.execute("DELETE FROM Industrialization_Group WHERE ingr_pkey = $1", {db::Value(key)});
  tx.commit();
  return Outcome{{}, key, {}};
}

// --- Processes ---

const char* status_text(Status s) {
  switch (s) {
    case Status::Open:
      return "Em aberto";
    case Status::Sent:
      return "Enviada";
    case Status::Returned:
      return "Retornada";
    case Status::Cancelled:
      return "Cancelada";
  }
  // Reached only by a number outside the four statuses, which is possible because load and list
  // cast the stored column without a range check.
  return "";
}

// Adds quantity times unit cost of the items in memory: 2 at 10.00 and 3 at 5.00 give 35.00, and
// no items give zero. The list does not use it; there the database does the sum.
vb::Currency Process::total() const {
  vb::Currency sum;
  for (const Item& i : items) sum += i.total();
  return sum;
}

std::optional<Process> load(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT indu_pkey, indu_docu_numb, indu_dist_fkey, COALESCE(indu_ingr_fkey, ''),"
      " indu_data_envio, indu_data_retorno, indu_status, COALESCE(indu_obs, ''), indu_versao FROM"
      " Industrialization WHERE indu_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  Process p;
  p.key = text_of(rs, 0);
  p.number = trimmed(rs, 1);
  p.supplier = text_of(rs, 2);
  p.group = text_of(rs, 3);
  p.sent = core::date_of(rs, 4);
  p.returned = core::date_of(rs, 5);
  p.status = static_cast<Status>(rs.Fields(6).Value().to_long());
  p.notes = text_of(rs, 7);
  // Must travel unchanged back to save, which accepts the edit only while the row still holds this
  // number.
  p.version = static_cast<int>(rs.Fields(8).Value().to_long());
  // The LEFT JOIN keeps an item whose product row is gone; it then shows an empty code and
  // description instead of dropping out, which matters because save rewrites the items from this
  // list.
  db::Recordset items = conn.open(
      "SELECT i.init_prod_fkey, COALESCE(p.prod_bar__code, ''), COALESCE(p.prod_desc, ''),"
      " i.init_qtde, i.init_unit_cust FROM Industrialization_Item i LEFT JOIN Product p ON"
      " p.prod_pkey = i.init_prod_fkey WHERE i.init_indu_fkey = $1 ORDER BY i.init_seq",
      {db::Value(key)});
  for (; !items.EOF_(); items.MoveNext())
    p.items.push_back({text_of(items, 0), trimmed(items, 1), trimmed(items, 2), money_of(items, 3),
                       money_of(items, 4)});
  return p;
}

std::vector<Listed> list(db::Connection& conn, const Filter& f) {
  // The upper bound is the day after `to`, exclusive: with `to` on 10 March, a process registered
  // that day at 23:50 is listed and one at midnight of the 11th is not. A status of -1 or an empty
  // supplier switches its condition off; -1 is free for this because the statuses start at 0. The
  // subquery gives 0 for a process without items.
  db::Recordset rs = conn.open(
      "SELECT i.indu_pkey, i.indu_docu_numb, btrim(COALESCE(d.dist_code, '')) || ' - ' ||"
      " COALESCE(btrim(d.dist_desc), ''), COALESCE(btrim(g.ingr_desc), ''), i.indu_regi_date,"
      " i.indu_data_envio, i.indu_data_retorno, i.indu_status, COALESCE((SELECT"
      " SUM(t.init_qtde * t.init_unit_cust) FROM Industrialization_Item t WHERE t.init_indu_fkey ="
      " i.indu_pkey), 0) FROM Industrialization i LEFT JOIN Distributor d ON d.dist_pkey ="
      " i.indu_dist_fkey LEFT JOIN Industrialization_Group g ON g.ingr_pkey = i.indu_ingr_fkey"
      " WHERE i.indu_regi_date >= $1::date AND i.indu_regi_date < $2::date + 1 AND ($3 < 0 OR"
      " i.indu_status = $3) AND ($4 = '' OR i.indu_dist_fkey = $4) ORDER BY i.indu_regi_date"
      " DESC, i.indu_docu_numb DESC",
      {db::Value(f.from), db::Value(f.to), db::Value(f.status ? static_cast<int>(*f.status) : -1),
       db::Value(f.supplier)});
  std::vector<Listed> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Listed l;
    l.key = text_of(rs, 0);
    l.number = trimmed(rs, 1);
    l.supplier = text_of(rs, 2);
    l.group = text_of(rs, 3);
    // Read without a null test: a row with no registration date fails the range condition and
    // never gets here.
    l.registered = rs.Fields(4).Value().to_date();
    l.sent = core::date_of(rs, 5);
    l.returned = core::date_of(rs, 6);
    l.status = static_cast<Status>(rs.Fields(7).Value().to_long());
    l.total = money_of(rs, 8);
    out.push_back(std::move(l));
  }
  return out;
}

// Looks only at the values in `p`, without the database, and stops at the first problem. Whether
// the supplier and the group exist is left to save.
std::string check(const Process& p) {
  if (p.supplier.empty()) return "Informe o fornecedor que fará a industrialização.";
  // Open and cancelled processes may lack both dates; a returned one needs the sending date as
  // well as the return date.
  if ((p.status == Status::Sent || p.status == Status::Returned) && !p.sent)
    return "Informe a data de envio.";
  if (p.status == Status::Returned && !p.returned) return "Informe a data de retorno.";
  // Compared by day, so goods sent at 15:00 and returned with a time of 09:00 on the same date
  // pass.
  if (p.sent && p.returned && p.returned->date_part() < p.sent->date_part())
    return "A data de retorno não pode ser anterior à data de envio.";
  if (p.items.empty()) return "Inclua ao menos um item na industrialização.";
  for (const Item& i : p.items) {
    if (i.product.empty()) return "Há um item sem produto.";
    // Zero is refused for the quantity but accepted for the unit cost below, the value
    // starting_unit_cost gives when it finds no entry.
    if (i.quantity <= vb::Currency()) return "Quantidade inválida!";
    if (i.unit_cost < vb::Currency()) return "Custo inválido!";
  }
  return {};
}

Outcome save(db::Connection& conn, const Process& p) {
  if (std::string bad = check(p); !bad.empty()) return refusal(bad);
  if (std::string no = refused(kProcessForm, p.key.empty() ? Change::Insert : Change::Edit);
      !no.empty())
    return refusal(no);
  Marn_Generic::TransactionScope tx(conn, "frmIndustrialization.Salvar()");
  if (!supplier_by_key(conn, p.supplier)) return refusal("O fornecedor informado não existe.");
  // The group must still be there: locked against a delete until this save ends.
  if (!p.group.empty() &&
      conn.open("SELECT 1 FROM Industrialization_Group WHERE ingr_pkey = $1 FOR KEY SHARE",
                {db::Value(p.group)})
          .EOF_())
    return refusal("O grupo de industrialização escolhido foi excluído por outra estação.");
  Outcome out;
  // No group is stored as NULL, not as an empty key; load turns the NULL back into an empty
  // string.
  const db::Value group = p.group.empty() ? db::Value::null() : db::Value(p.group);
  if (p.key.empty()) {
    out.number = next_code(conn, "Industrialization", "indu_docu_numb", 10);
    db::Recordset rs = conn.open(
        "INSERT INTO Industrialization (indu_pkey, indu_docu_numb, indu_site, indu_dist_fkey,"
        " indu_ingr_fkey, indu_data_envio, indu_data_retorno, indu_status, indu_obs,"
        " indu_regi_date, indu_regi_empl_fkey) VALUES (NEWID(), $1, $2, $3, $4, $5, $6, $7, $8,"
        " GETDATE(), $9) RETURNING indu_pkey",
        {db::Value(out.number), db::Value(Session().BranchCode), db::Value(p.supplier), group,
         date_value(p.sent), date_value(p.returned), db::Value(static_cast<int>(p.status)),
         db::Value(p.notes), db::Value(Session().UserKey)});
    out.key = text_of(rs, 0);
  } else {
    db::Recordset rs = conn.open(
        "SELECT indu_versao, indu_docu_numb FROM Industrialization WHERE indu_pkey = $1 FOR UPDATE",
        {db::Value(p.key)});
    if (rs.EOF_()) return refusal("Esta industrialização foi excluída por outra estação.");
    // Read under FOR UPDATE, so no other save can slip in between this test and the update. If two
    // stations load version 3, the first save makes it 4 and the second, still holding 3, is
    // refused.
    if (rs.Fields(0).Value().to_long() != p.version)
      return refusal(
          "Esta industrialização foi alterada em outra estação depois de aberta. Feche-a e "
          "abra-a novamente para ver as alterações.");
    out.key = p.key;
    out.number = trimmed(rs, 1);
    // Number, branch, registration date and registering user are left as the insert wrote them.
    // Raising indu_versao here is what makes copies loaded earlier out of date.
    conn.execute(
        "UPDATE Industrialization SET indu_dist_fkey = $2, indu_ingr_fkey = $3, indu_data_envio ="
        " $4, indu_data_retorno = $5, indu_status = $6, indu_obs = $7, indu_versao = indu_versao"
        " + 1 WHERE indu_pkey = $1",
        {db::Value(p.key), db::Value(p.supplier), group, date_value(p.sent), date_value(p.returned),
         db::Value(static_cast<int>(p.status)), db::Value(p.notes)});
    // The items are replaced as a whole, not compared one by one, so each save gives them new keys
    // and numbers. A new process has none to remove.
    conn.execute("DELETE FROM Industrialization_Item WHERE init_indu_fkey = $1",
                 {db::Value(p.key)});
  }
  // Shared by both branches, since out.key is by now either the key just generated or the existing
  // one.
  insert_items(conn, out.key, p.items);
  tx.commit();
  return out;
}

// --- Look-ups ---

std::optional<Party> supplier_by_code(db::Connection& conn, const std::string& code) {
  const std::string typed = vb::Trim(code);
  if (typed.empty()) return std::nullopt;
  // The key is built, not searched for: with company "01", a typed "42" becomes "01000042". An
  // empty code returned above, since zero-filling it would look up a supplier nobody typed.
  return supplier_by_key(conn, Session().CompanyCode + Voq_Proc::ZeroFill(typed, 6));
}

std::optional<Party> supplier_by_key(db::Connection& conn, const std::string& key) {
  if (key.empty()) return std::nullopt;
  db::Recordset rs =
      conn.open("SELECT dist_pkey, dist_code, dist_desc FROM Distributor WHERE dist_pkey = $1",
                {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Party{text_of(rs, 0), trimmed(rs, 1), trimmed(rs, 2)};
}

std::optional<Party> product(db::Connection& conn, const std::string& key) {
  db::Recordset rs =
      conn.open("SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Party{text_of(rs, 0), trimmed(rs, 1), trimmed(rs, 2)};
}

vb::Currency starting_unit_cost(db::Connection& conn, const std::string& product) {
  const std::string database = Session().DatabaseUpper();
  // In these two databases the installed routine decides alone and the query below is not run. The
  // empty second argument asks for any warehouse.
  if (database == "TROSKANE" || database == "VELMORUSK") {
    const auto& cost = core::require_installed(
        industrialization_services().last_kardex_cost, "O último custo do kardex",
        "a rotina da instalação não foi instalada", "frmIndustrialization_Item");
    return cost(product, "");
  }
  const std::string returned_type = vb::Trim(Marn_Generic::GetSetting("INDU_IN_MOTY_FKEY"));
  // The comparison with '' keeps an unset setting from matching anything, which leaves purchases
  // only. NULLS LAST is needed because PostgreSQL puts NULLs first in a descending sort, so an
  // undated entry would otherwise count as the newest. The entry's order and then its key settle
  // ties on the same date, so the same row is chosen each time.
  db::Recordset rs = conn.open(
      "SELECT k.kard_custo FROM Kardex k LEFT JOIN Moviment_Type m ON m.moty_pkey ="
      " k.kard_moty_fkey WHERE k.kard_prod_fkey = $1 AND k.kard_tipo = 'E' AND (m.moty_compra ="
      " 1 OR ($2 <> '' AND k.kard_moty_fkey = $2)) ORDER BY k.kard_data DESC NULLS LAST,"
      " k.kard_orde DESC NULLS LAST, k.kard_pkey DESC LIMIT 1",
      {db::Value(product), db::Value(returned_type)});
  return rs.EOF_() ? vb::Currency() : money_of(rs, 0);
}

}  // namespace production::industrialization
