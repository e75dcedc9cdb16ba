/*
 * Reads events and what surrounds them (participants, history, documents, employees) and decides
 * whether a user may change an event. The document lookups all work from one table, kKinds, which
 * maps a kind to its table and columns; a kind without a table gets an empty answer and no query.
 * lock_for_change reads the few fields the decision needs under a row lock and passes them to
 * change_refusal, so it belongs inside the transaction that makes the change. No method here
 * writes.
 */
#include "crm/events/event_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"

namespace crm {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Where each kind's documents live: table, key and number columns, and the width a typed
// number is zero-filled to on the second try (0: no second try, -1: never looked up).
struct KindTable {
  // The names of table and columns go into the SQL text as they are, so they must remain constants
  // of this table; what the user types is bound as a parameter.
  EntityKind kind;
  const char* text;
  int mode;
  const char* table;
  const char* key;
  const char* number;
  int width;
};

// Free has to stay first, because table_of falls back on the first row. Each mode must appear
// once, or kind_of_mode would find only the first of them.
const KindTable kKinds[] = {
    {EntityKind::Free, "EVENTO LIVRE", 1, nullptr, nullptr, nullptr, -1},
    {EntityKind::Customer, "CLIENTE", 3, "Customer", "cust_pkey", "cust_code", 6},
    {EntityKind::Supplier, "FORNECEDOR", 8, "Distributor", "dist_pkey", "dist_code", 6},
    {EntityKind::Invoice, "NOTA FISCAL", 6, "Fiscal_Document_Out", "fiou_pkey", "fiou_docu_numb",
     10},
    {EntityKind::Budget, "ORÇAMENTO", 5, "Sell_Order_Budget", "sebu_pkey", "sebu_docu_numb", 10},
    {EntityKind::ServiceOrder, "ORDEM DE SERVIÇO", 2, "OS", "oser_pkey", "oser_docu_numb", 10},
    {EntityKind::SellOrder, "PEDIDO DE VENDA", 4, "Sell_Order", "vivi_pkey", "vivi_docu_numb", 10},
    {EntityKind::BuyOrder, "PEDIDO DE COMPRA", 7, "Buy_Order", "buyo_pkey", "buyo_docu_numb", 0},
    {EntityKind::ProductionOrder, "ORDEM DE PRODUÇÃO", 9, "Production_Order", "pror_pkey",
     "pror_docu_numb", 10},
    {EntityKind::Payable, "TÍTULO A PAGAR", 10, "Account_ToPay", "topa_pkey", "topa_docu_numb", -1},
    {EntityKind::Receivable, "TÍTULO A RECEBER", 11, "Account_ToReceive", "tore_pkey",
     "tore_docu_numb", -1},
};

const KindTable& table_of(EntityKind kind) {
  for (const KindTable& t : kKinds)
    if (t.kind == kind) return t;
  return kKinds[0];
}

// Gives no value for a NULL or empty column, so that an event without dates keeps none.
std::optional<vb::DateTime> date_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

}  // namespace

const char* entity_text(EntityKind kind) { return table_of(kind).text; }

EntityKind kind_of_mode(int mode) {
  for (const KindTable& t : kKinds)
    if (t.mode == mode) return t.kind;
  // A mode the table doesn't know is treated as a free event.
  return EntityKind::Free;
}

int mode_of_kind(EntityKind kind) { return table_of(kind).mode; }

// Returns a pointer into this object, through which the caller can also set the key; it is valid
// as long as the object lives. Free has no key and gives null, so test the result before using it.
std::string* BoundKeys::of(EntityKind kind) {
  switch (kind) {
    case EntityKind::Customer:
      return &cust;
    case EntityKind::Supplier:
      return &dist;
    case EntityKind::Invoice:
      return &fiou;
    case EntityKind::Budget:
      return &sebu;
    case EntityKind::ServiceOrder:
      return &oser;
    case EntityKind::SellOrder:
      return &vivi;
    case EntityKind::BuyOrder:
      return &buyo;
    case EntityKind::ProductionOrder:
      return &pror;
    case EntityKind::Payable:
      return &topa;
    case EntityKind::Receivable:
      return &tore;
    case EntityKind::Free:
      break;
  }
  return nullptr;
}

const std::string* BoundKeys::of(EntityKind kind) const {
  // The cast only lets both versions share one switch: the other version changes nothing, and the
  // result is const again.
  return const_cast<BoundKeys*>(this)->of(kind);
}

// Keys are trimmed first, so one made of blanks counts as empty.
bool BoundKeys::any() const {
  for (const std::string* k :
       {&cust, &dist, &oser, &vivi, &sebu, &fiou, &buyo, &pror, &topa, &tore})
    if (!vb::Trim(*k).empty()) return true;
  return false;
}

// The archive test comes first and holds for the owner as well: an archived event is refused to
// everybody. After it, only a `particular` event restricts who may change it.
std::string change_refusal(const StoredEvent& event, const std::string& user_key) {
  if (event.archived) return kArchivedText;
  // Keys are compared without outer blanks and in capitals, so padding or a difference in case
  // doesn't lock owners out of their own event.
  if (event.particular && vb::UCase(vb::Trim(event.owner_key)) != vb::UCase(vb::Trim(user_key))) {
    std::string text = kOwnerOnlyText;
    // kOwnerOnlyText must contain ###: without it find returns npos and replace throws. The three
    // characters give way to the owner's name.
    text.replace(text.find("###"), 3, event.owner_name);
    return text;
  }
  return {};
}

std::optional<StoredEvent> EventStore::load(const std::string& event_key) const {
  // Both users come by LEFT JOIN, so an event loads even when its owner or last updater is gone,
  // with an empty name; the lists, which join the owner strictly, leave such an event out. The
  // aliases keep the two cuse_desc apart.
  db::Recordset rs = conn().open(
      "SELECT f.*, btrim(COALESCE(o.cuse_desc, '')) AS owner_name,"
      " btrim(COALESCE(u.cuse_desc, '')) AS updater_name FROM CRM_Follow_Up f"
      " LEFT JOIN VOQ_User o ON o.cuse_pkey = f.crmf_owner_cuse_fkey"
      " LEFT JOIN VOQ_User u ON u.cuse_pkey = f.crmf_upda_cuse_fkey WHERE f.crmf_pkey = $1",
      {db::Value(event_key)});
  if (rs.EOF_()) return std::nullopt;
  StoredEvent e;
  e.key = core::trimmed(rs, "crmf_pkey");
  e.id = core::trimmed(rs, "crmf_id");
  e.owner_key = core::trimmed(rs, "crmf_owner_cuse_fkey");
  e.owner_name = core::text_of(rs, "owner_name");
  e.updater_name = core::text_of(rs, "updater_name");
  // Filled by position: this order must follow the order in which BoundKeys declares its fields,
  // or a key ends up silently under another kind.
  e.keys = {core::trimmed(rs, "crmf_cust_fkey"), core::trimmed(rs, "crmf_dist_fkey"),
            core::trimmed(rs, "crmf_oser_fkey"), core::trimmed(rs, "crmf_vivi_fkey"),
            core::trimmed(rs, "crmf_sebu_fkey"), core::trimmed(rs, "crmf_fiou_fkey"),
            core::trimmed(rs, "crmf_buyo_fkey"), core::trimmed(rs, "crmf_pror_fkey"),
            core::trimmed(rs, "crmf_topa_fkey"), core::trimmed(rs, "crmf_tore_fkey")};
  e.start = date_of(rs, "crmf_data_inicio");
  e.end = date_of(rs, "crmf_data_termino");
  e.updated = date_of(rs, "crmf_upda_datetime");
  e.subject = core::trimmed(rs, "crmf_assunto");
  e.place = core::trimmed(rs, "crmf_local");
  e.memo = core::trimmed(rs, "crmf_memo");
  e.priority = vb::UCase(core::trimmed(rs, "crmf_prioridade"));
  e.category = core::trimmed(rs, "crmf_crmc_fkey");
  e.responsible = core::trimmed(rs, "crmf_para_empl_fkey");
  const db::Value value = rs.Fields("crmf_valor").Value();
  // A NULL amount becomes a default Currency; converting it directly is avoided.
  e.value = value.is_null() ? vb::Currency() : value.to_currency();
  e.particular = core::flag(rs, "crmf_particular");
  e.personal = core::flag(rs, "crmf_pessoal");
  e.occupation = core::flag(rs, "crmf_gera_ocupacao");
  e.concluded = core::flag(rs, "crmf_concluido");
  e.archived = core::flag(rs, "crmf_arquivo_morto");
  return e;
}

std::vector<Participant> EventStore::participants(const std::string& event_key) const {
  // crmp_mail is used only where crmp_email is NULL; an empty crmp_email stays empty. The order by
  // crmp_pkey keeps the participants in the same sequence at each reading.
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(p.crmp_empl_fkey, '')) AS empl, btrim(COALESCE(e.empl_desc, '')),"
      " btrim(COALESCE(p.crmp_email, p.crmp_mail, '')) FROM CRM_Follow_Up_Participantes p"
      " LEFT JOIN Employee e ON e.empl_pkey = p.crmp_empl_fkey WHERE p.crmp_crmf_fkey = $1"
      " ORDER BY p.crmp_pkey",
      {db::Value(event_key)});
  std::vector<Participant> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string employee = core::text_of(rs, 0);
    out.push_back({employee.empty() ? "??" : core::text_of(rs, 1), core::text_of(rs, 2), employee});
  }
  return out;
}

std::vector<Category> EventStore::offered_categories() const {
  // Visible for either use is enough; a category with neither flag at 1 is not offered.
  db::Recordset rs = conn().open(
      "SELECT crmc_pkey, crmc_desc FROM CRM_Categorias WHERE crmc_visivel_os = 1 OR"
      " crmc_visivel_livre = 1 ORDER BY crmc_desc, crmc_pkey");
  std::vector<Category> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

long EventStore::category_color(const std::string& category_key) const {
  db::Recordset rs = conn().open("SELECT crmc_color FROM CRM_Categorias WHERE crmc_pkey = $1",
                                 {db::Value(category_key)});
  // An unknown category and one without colour both give -1, the value the event centre's list
  // uses too.
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return -1;
  return static_cast<long>(rs.Fields(0).Value().to_long());
}

// Lists the events of one key only, the first that is set in the order below. With a sales order
// and its customer both given, only the sales order's events come back.
std::optional<std::vector<HistoryRow>> EventStore::history(const BoundKeys& keys,
                                                           bool all_of_customer) const {
  // The order runs from documents to parties and then to the remaining kinds. Without
  // all_of_customer, the customer's condition leaves out events tied to a sales order, budget,
  // receivable, invoice or service order, which belong to the history of those documents.
  struct Order {
    const std::string* key;
    const char* condition;
  } const orders[] = {
      {&keys.oser, "crmf_oser_fkey = $1"},
      {&keys.vivi, "crmf_vivi_fkey = $1"},
      {&keys.sebu, "crmf_sebu_fkey = $1"},
      {&keys.fiou, "crmf_fiou_fkey = $1"},
      {&keys.buyo, "crmf_buyo_fkey = $1"},
      {&keys.cust, all_of_customer
                       ? "crmf_cust_fkey = $1"
                       : "crmf_cust_fkey = $1 AND crmf_vivi_fkey IS NULL AND crmf_sebu_fkey IS NULL"
                         " AND crmf_tore_fkey IS NULL AND crmf_fiou_fkey IS NULL AND"
                         " crmf_oser_fkey IS NULL"},
      {&keys.dist, "crmf_dist_fkey = $1"},
      {&keys.pror, "crmf_pror_fkey = $1"},
      {&keys.topa, "crmf_topa_fkey = $1"},
      {&keys.tore, "crmf_tore_fkey = $1"},
  };
  for (const Order& o : orders) {
    const std::string key = vb::Trim(*o.key);
    // Only a blank key passes the turn to the next one; a key that is set but has no events
    // doesn't.
    if (key.empty()) continue;
    db::Recordset rs = conn().open(
        std::string("SELECT crmf_data_inicio, btrim(COALESCE(cuse_desc, '')), crmf_pkey,"
                    " crmf_owner_cuse_fkey FROM CRM_Follow_Up JOIN VOQ_User ON cuse_pkey ="
                    " crmf_owner_cuse_fkey WHERE ") +
            o.condition +
            " ORDER BY crmf_data_inicio, voq_digit_number(btrim(crmf_id::text)), crmf_pkey",
        {db::Value(key)});
    std::vector<HistoryRow> rows;
    for (; !rs.EOF_(); rs.MoveNext()) {
      const db::Value start = rs.Fields(0).Value();
      rows.push_back({start.is_null() ? std::nullopt : std::optional(start.to_date()),
                      core::text_of(rs, 1), core::trimmed(rs, 2), core::trimmed(rs, 3)});
    }
    // Returned even when empty: an empty list means the key has no events, while nullopt below
    // means no key was given.
    return rows;
  }
  return std::nullopt;
}

std::string EventStore::number_of(EntityKind kind, const std::string& key) const {
  const KindTable& t = table_of(kind);
  if (!t.table || vb::Trim(key).empty()) return {};
  // The cast to text lets one query serve number columns of different types. The query matches the
  // key as given; only the test for blank trims it.
  db::Recordset rs = conn().open(std::string("SELECT btrim(COALESCE(") + t.number + "::text, ''))" +
                                     " FROM " + t.table + " WHERE " + t.key + " = $1",
                                 {db::Value(key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::optional<EventStore::Found> EventStore::find_by_number(EntityKind kind,
                                                            const std::string& number) const {
  const KindTable& t = table_of(kind);
  // Free has no table, and width -1 marks the kinds that are not looked up by number; both end
  // here without a query.
  if (!t.table || t.width < 0) return std::nullopt;
  // The number as typed goes first, so an exact match wins over the filled form. For a customer,
  // 123 is tried as 123 and then as 000123; a purchase order, with width 0, gets the first try
  // only.
  std::vector<std::string> tries{number};
  if (t.width > 0) {
    const std::string filled = Voq_Proc::ZeroFill(number, t.width);
    // A number that already has the full width is not searched twice.
    if (filled != number) tries.push_back(filled);
  }
  for (const std::string& n : tries) {
    // If several rows share a number, the one with the lowest key is taken, so the same number
    // always leads to the same document.
    db::Recordset rs = conn().open(std::string("SELECT ") + t.key + " FROM " + t.table + " WHERE " +
                                       t.number + " = $1 ORDER BY " + t.key + " LIMIT 1",
                                   {db::Value(n)});
    // Returns the form that matched, which may be the zero-filled one rather than what was typed.
    if (!rs.EOF_()) return Found{core::trimmed(rs, 0), n};
  }
  return std::nullopt;
}

std::optional<Employee> EventStore::employee(const std::string& key) const {
  db::Recordset rs = conn().open(
      "SELECT empl_pkey, btrim(COALESCE(empl_code, '')), btrim(COALESCE(empl_desc, '')),"
      " btrim(COALESCE(empl_inet_mail, '')) FROM Employee WHERE empl_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Employee{core::trimmed(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                  core::text_of(rs, 3)};
}

std::string EventStore::employee_of_user(const std::string& user_key) const {
  // An unknown user and a user tied to no employee give the same empty answer.
  db::Recordset rs =
      conn().open("SELECT btrim(COALESCE(cuse_empl_fkey, '')) FROM VOQ_User WHERE cuse_pkey = $1",
                  {db::Value(user_key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::string EventStore::user_name(const std::string& user_key) const {
  db::Recordset rs =
      conn().open("SELECT btrim(COALESCE(cuse_desc, '')) FROM VOQ_User WHERE cuse_pkey = $1",
                  {db::Value(user_key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::string EventStore::customer_name(const std::string& cust_pkey) const {
  db::Recordset rs =
      conn().open("SELECT btrim(COALESCE(cust_desc, '')) FROM Customer WHERE cust_pkey = $1",
                  {db::Value(cust_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::pair<std::string, std::string> EventStore::service_order_schedule(
    const std::string& oser_pkey) const {
  // The LEFT JOIN keeps a service order whose customer is missing: the number comes back with an
  // empty alias. Two empty texts mean the order was not found, or has neither.
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(o.oser_docu_numb, '')), btrim(COALESCE(c.cust_alia, '')) FROM OS o"
      " LEFT JOIN Customer c ON c.cust_pkey = o.oser_cust_fkey WHERE o.oser_pkey = $1",
      {db::Value(oser_pkey)});
  if (rs.EOF_()) return {};
  return {core::text_of(rs, 0), core::text_of(rs, 1)};
}

bool EventStore::exists(const std::string& event_key) const {
  return !conn()
              .open("SELECT 1 FROM CRM_Follow_Up WHERE crmf_pkey = $1", {db::Value(event_key)})
              .EOF_();
}

bool EventStore::document_exists(EntityKind kind, const std::string& key) const {
  const KindTable& t = table_of(kind);
  // A blank key answers false without a query. Unlike number_of, the lookup below uses the trimmed
  // key.
  if (!t.table || vb::Trim(key).empty()) return false;
  return !conn()
              .open(std::string("SELECT 1 FROM ") + t.table + " WHERE " + t.key + " = $1",
                    {db::Value(vb::Trim(key))})
              .EOF_();
}

std::string EventStore::lock_for_change(const std::string& event_key,
                                        const std::string& user_key) const {
  // OF f limits the lock to the event: PostgreSQL refuses FOR UPDATE on the nullable side of an
  // outer join, and the owner's user row needs no lock. A second caller waits here until the first
  // one's transaction ends, then reads the flags as they were left.
  db::Recordset rs = conn().open(
      "SELECT f.crmf_owner_cuse_fkey, f.crmf_particular, f.crmf_arquivo_morto,"
      " btrim(COALESCE(o.cuse_desc, '')) FROM CRM_Follow_Up f LEFT JOIN VOQ_User o ON"
      " o.cuse_pkey = f.crmf_owner_cuse_fkey WHERE f.crmf_pkey = $1 FOR UPDATE OF f",
      {db::Value(event_key)});
  // Empty also stands for "no such event", so the caller can't tell it from permission; its own
  // UPDATE or DELETE then simply finds no row.
  if (rs.EOF_()) return {};
  // Filled only with the four fields change_refusal reads. If that function comes to use another
  // one, it must be added to this SELECT too, or it would be judged on its default value.
  StoredEvent e;
  e.owner_key = core::trimmed(rs, 0);
  e.particular = core::flag(rs, 1);
  e.archived = core::flag(rs, 2);
  e.owner_name = core::text_of(rs, 3);
  return change_refusal(e, user_key);
}

}  // namespace crm
