/*
 * Reads and writes a customer's credit rules and works out what the customer still owes against
 * the limit. The functions keep no state between calls: each builds its SQL, runs it on the
 * session's connection and copies the rows into plain structs. The functions for limits, allowed
 * types and criteria treat an empty customer key as the default rules, which are stored with a
 * NULL customer column, while the title functions return nothing for it. Condition text and
 * parameter list are built together, so the order in which parameters are added decides their $n
 * numbers. Saving the criteria and refilling the analysis table each run in a transaction.
 */
#include "finance/credit/credit_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::credit {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Used when writing, as the counterpart of owner(): a default row must be stored with NULL, since
// an empty string would not be found by the IS NULL condition.
db::Value key_or_null(const std::string& customer) {
  return customer.empty() ? db::Value::null() : db::Value(customer);
}

// The condition on a customer column: the customer's rows, or the default rows (NULL).
std::string owner(const std::string& column, const std::string& customer,
                  std::vector<db::Value>& params) {
  // The default case adds no parameter, so statements built on this must not refer to a customer
  // number then. An equality test could not be used here, because in SQL "= NULL" matches no row.
  if (customer.empty()) return column + " IS NULL";
  // The number is taken after the push, so it follows whatever the caller has put in already: with
  // three values in the list, the condition ends in "= $4".
  params.emplace_back(customer);
  return column + " = $" + std::to_string(params.size());
}

std::string text(const db::Recordset& rs, const char* field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}

// A NULL amount becomes a default Currency, so callers cannot tell a missing amount from a zero
// one.
vb::Currency money(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::Currency() : v.to_currency();
}

vb::DateTime date(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::DateTime() : v.to_date();
}

// Table and column names cannot be bound as parameters, so they are concatenated into the SQL.
// They must stay constants of the program and never come from input.
struct TypeTable {
  const char* table;
  const char* key;
  const char* customer;
  const char* type;
  const char* names;      // the type register
  const char* name_key;   // its key
  const char* name;       // its shown column
  const char* condition;  // what a type must be to be offered
};

// The two descriptions are static, so the returned reference stays valid after the call. Payment
// types have no restriction, and their condition is "TRUE" so that type_name() can append it after
// AND for both kinds.
const TypeTable& table_of(TypeKind kind) {
  static constexpr TypeTable kPayment{
      "Customer_Account_Payment_Type", "cupt_pkey", "cupt_cust_fkey", "cupt_acpa_fkey",
      "Account_Payment_Type",          "acpa_pkey", "acpa_nome",      "TRUE"};
  static constexpr TypeTable kMovement{
      "Customer_Moviment_Type", "cutm_pkey", "cutm_cust_fkey", "cutm_moty_fkey",
      "Moviment_Type",          "moty_pkey", "moty_desc",      "moty_venda = 1"};
  return kind == TypeKind::Payment ? kPayment : kMovement;
}

}  // namespace

// Entries of the same date are ordered by key. analyse_credit() sorts by the same two columns in
// reverse and takes the first row, so the last entry here is the limit it uses; the two orders
// must be changed together. The left join keeps entries whose user is no longer registered, with
// an empty name.
std::vector<LimitEntry> limits(const std::string& customer) {
  std::vector<db::Value> p;
  const std::string where = owner("l.cucl_cust_fkey", customer, p);
  std::vector<LimitEntry> out;
  for (db::Recordset rs = conn().open(
           "SELECT l.cucl_date, l.cucl_memo, l.cucl_valu, u.cuse_desc FROM Customer_Credit_Limit"
           " l LEFT JOIN VOQ_User u ON u.cuse_pkey = l.cucl_cuse_fkey WHERE " +
               where + " ORDER BY l.cucl_date, l.cucl_pkey",
           p);
       !rs.EOF_(); rs.MoveNext())
    out.push_back({date(rs, "cucl_date"), text(rs, "cucl_memo"), money(rs, "cucl_valu"),
                   text(rs, "cuse_desc")});
  return out;
}

// Earlier entries are left as they are: a new limit is a further row, and its later date puts it
// in force. The value is stored as given, including zero or a negative one.
void add_limit(const std::string& customer, vb::Currency value, const std::string& memo,
               const std::string& user_key) {
  conn().execute(
      "INSERT INTO Customer_Credit_Limit (cucl_pkey, cucl_cust_fkey, cucl_date, cucl_valu,"
      " cucl_memo, cucl_cuse_fkey) VALUES (NEWID(), $1, GETDATE(), $2, $3, $4)",
      {key_or_null(customer), db::Value(value), db::Value(vb::Trim(memo)), db::Value(user_key)});
}

// Types are listed as stored, without the condition that type_name() applies, so a movement type
// that has stopped being a sale type still appears and can be removed. The left join likewise
// keeps a type missing from the register, with an empty name.
std::vector<AllowedType> allowed_types(TypeKind kind, const std::string& customer) {
  const TypeTable& t = table_of(kind);
  std::vector<db::Value> p;
  const std::string where = owner(std::string("c.") + t.customer, customer, p);
  std::vector<AllowedType> out;
  for (db::Recordset rs = conn().open(
           std::string("SELECT c.") + t.type + " AS type_key, r." + t.name + " AS type_name FROM " +
               t.table + " c LEFT JOIN " + t.names + " r ON r." + t.name_key + " = c." + t.type +
               " WHERE " + where + " ORDER BY c." + t.key,
           p);
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, "type_key"), text(rs, "type_name")});
  return out;
}

bool add_allowed_type(TypeKind kind, const std::string& customer, const std::string& type_key) {
  const TypeTable& t = table_of(kind);
  // The type must go in first, because the statement refers to it as $1 and owner() then makes the
  // customer $2. For the default rows there is no $2, which is why the inserted customer is then
  // written as a literal NULL.
  std::vector<db::Value> p{db::Value(type_key)};
  const std::string where = owner(t.customer, customer, p);
  // The same type is listed once: the test and the insert are one statement.
  return conn().execute(std::string("INSERT INTO ") + t.table + " (" + t.key + ", " + t.customer +
                            ", " + t.type + ") SELECT NEWID(), " +
                            (customer.empty() ? "NULL" : "$2") + ", $1 WHERE NOT EXISTS (SELECT 1" +
                            " FROM " + t.table + " WHERE " + t.type + " = $1 AND " + where + ")",
                        p) > 0;
}

bool remove_allowed_type(TypeKind kind, const std::string& customer, const std::string& type_key) {
  const TypeTable& t = table_of(kind);
  std::vector<db::Value> p{db::Value(type_key)};
  // The condition limits the deletion to one owner: removing a type from a customer leaves the
  // default rows alone, and the other way round.
  const std::string where = owner(t.customer, customer, p);
  return conn().execute(
             std::string("DELETE FROM ") + t.table + " WHERE " + t.type + " = $1 AND " + where, p) >
         0;
}

// Serves to check a type before it is offered: a movement type that exists but is not a sale type
// gives the same empty result as an unknown key.
std::string type_name(TypeKind kind, const std::string& type_key) {
  const TypeTable& t = table_of(kind);
  db::Recordset rs = conn().open(std::string("SELECT ") + t.name + " FROM " + t.names + " WHERE " +
                                     t.name_key + " = $1 AND " + t.condition,
                                 {db::Value(type_key)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

std::optional<Criteria> criteria(const std::string& customer) {
  std::vector<db::Value> p;
  const std::string where = owner("ccrc_cust_fkey", customer, p);
  db::Recordset rs = conn().open(
      "SELECT ccrc_bloquear_atrasados, ccrc_dias_atraso, ccrc_liberar_av FROM"
      " Customer_Credit_Control WHERE " +
          where + " ORDER BY ccrc_pkey LIMIT 1",
      p);
  // No row at all is reported apart from a row with everything switched off, so the caller can
  // tell a customer without criteria from one whose criteria block nothing.
  if (rs.EOF_()) return std::nullopt;
  Criteria c;
  const db::Value block = rs.Fields(0).Value();
  // Once a row exists, the choice is set to true or false, with NULL read as false. It is never
  // returned unset.
  c.block = !block.is_null() && block.to_int() != 0;
  c.days = rs.Fields(1).Value().is_null() ? 0 : static_cast<int>(rs.Fields(1).Value().to_int());
  c.not_at_sight = !rs.Fields(2).Value().is_null() && rs.Fields(2).Value().to_int() != 0;
  return c;
}

void save_criteria(const std::string& customer, const Criteria& c) {
  Marn_Generic::TransactionScope tx("finance::credit::save_criteria");
  conn().lock_table("Customer_Credit_Control");
  // A choice that was not made is saved as 0, so it reads back as an explicit "no". These three
  // values must stay first, as the UPDATE and the INSERT both refer to them as $1 to $3.
  std::vector<db::Value> p{db::Value(c.block.value_or(false) ? 1 : 0), db::Value(c.days),
                           db::Value(c.not_at_sight ? 1 : 0)};
  const std::string where = owner("ccrc_cust_fkey", customer, p);
  const std::int64_t updated = conn().execute(
      "UPDATE Customer_Credit_Control SET ccrc_bloquear_atrasados = $1, ccrc_dias_atraso = $2,"
      " ccrc_liberar_av = $3 WHERE " +
          where,
      p);
  // The INSERT builds its own list because p holds a fourth value only for a named customer, while
  // the INSERT needs $4 in both cases, as NULL for the default rows. Zero updated rows is a
  // reliable sign that the row is missing, since the table was locked before the UPDATE.
  if (updated == 0)
    conn().execute(
        "INSERT INTO Customer_Credit_Control (ccrc_pkey, ccrc_cust_fkey,"
        " ccrc_bloquear_atrasados, ccrc_dias_atraso, ccrc_liberar_av) VALUES (NEWID(), $4, $1,"
        " $2, $3)",
        {p[0], p[1], p[2], key_or_null(customer)});
  tx.commit();
}

std::vector<Status> customer_statuses() {
  std::vector<Status> out;
  for (db::Recordset rs = conn().open(
           "SELECT stde_stat, stde_desc FROM VOQ_StatusDescription WHERE stde_tabl = 'cust'"
           " ORDER BY stde_stat");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, "stde_stat"), text(rs, "stde_desc")});
  return out;
}

std::string customer_status(const std::string& customer) {
  db::Recordset rs =
      conn().open("SELECT cust_status FROM Customer WHERE cust_pkey = $1", {db::Value(customer)});
  // An unknown customer and one without a status both give an empty string.
  return rs.EOF_() ? std::string() : text(rs, "cust_status");
}

void set_customer_status(const std::string& customer, const std::string& status) {
  conn().execute("UPDATE Customer SET cust_status = $2 WHERE cust_pkey = $1",
                 {db::Value(customer), db::Value(status)});
}

std::string customer_alias(const std::string& customer) {
  db::Recordset rs =
      conn().open("SELECT cust_alia FROM Customer WHERE cust_pkey = $1", {db::Value(customer)});
  return rs.EOF_() ? std::string() : text(rs, "cust_alia");
}

Position position(const std::string& customer) {
  Position p;
  // Titles belong to real customers, so the default rules have a position of zero and the
  // receivables are not queried.
  if (customer.empty()) return p;
  Cls_FinanceMoviment_TORE receivables(Session().Connection());
  p.pending = receivables.GetPendent_New(customer, p.discounted);
  return p;
}

std::vector<OpenTitle> open_titles(const std::string& customer) {
  std::vector<OpenTitle> out;
  if (customer.empty()) return out;
  // The first half takes titles with a net value above 0, the second those at exactly 0 that sit
  // in a discount portfolio and have settling movements, so no title appears twice. The second
  // half is grouped by title: two settling movements of 600 and 400 give one row with a pending
  // discount of 1000, and max() merely carries the title's own columns through the grouping. The
  // final order uses column positions, 3 for the due date and 8 for the key.
  for (db::Recordset rs = conn().open(
           "SELECT t.tore_regi_date, t.tore_docu_numb, t.tore_due__date, t.tore_valu,"
           " t.tore_valu_liqu, 0::numeric AS desconto, p.acpo_desc, t.tore_pkey,"
           " t.tore_due__date < GETDATE() AS vencido FROM Account_ToReceive t LEFT JOIN"
           " Account_Position p ON p.acpo_pkey = t.tore_acpo_fkey WHERE t.tore_cust_fkey = $1"
           " AND t.tore_valu_liqu > 0"
           " UNION ALL"
           " SELECT max(t.tore_regi_date), max(t.tore_docu_numb), max(t.tore_due__date),"
           " max(t.tore_valu), max(t.tore_valu_liqu), sum(m.remo_valu), max(p.acpo_desc),"
           " t.tore_pkey, max(t.tore_due__date) < GETDATE() FROM Account_ToReceive_Moviment m"
           " JOIN Account_ToReceive t ON t.tore_pkey = m.remo_tore_fkey JOIN"
           " Moviment_Finance_Type f ON f.mofi_pkey = m.remo_mofi_fkey AND"
           " COALESCE(f.mofi_quit::int, 0) = 1 JOIN Account_Position p ON p.acpo_pkey ="
           " t.tore_acpo_fkey AND p.acpo_desconto_titulo = 1 WHERE t.tore_cust_fkey = $1 AND"
           " t.tore_valu_liqu = 0 GROUP BY t.tore_pkey"
           " ORDER BY 3, 8",
           {db::Value(customer)});
       !rs.EOF_(); rs.MoveNext()) {
    OpenTitle t;
    t.issued = date(rs, "tore_regi_date");
    t.document = text(rs, "tore_docu_numb");
    t.due = date(rs, "tore_due__date");
    t.value = money(rs, "tore_valu");
    t.net = money(rs, "tore_valu_liqu");
    t.discount_pending = money(rs, "desconto");
    // A title without a due date compares as NULL and counts as not overdue.
    t.overdue = !rs.Fields("vencido").Value().is_null() && rs.Fields("vencido").Value().to_bool();
    t.portfolio = text(rs, "acpo_desc");
    t.key = text(rs, "tore_pkey");
    out.push_back(std::move(t));
  }
  return out;
}

int analyse_credit(const std::string& customer,
                   const std::function<void(int position, int count)>& progress) {
  const std::string station = Session().Computer;
  Marn_Generic::TransactionScope tx("finance::credit::analyse_credit");
  // Rows are kept per workstation, so clearing them leaves the analyses of other workstations
  // alone. Clearing and refilling share the transaction, so other sessions do not see the table
  // emptied in between.
  conn().execute("DELETE FROM Report_Credit_Limit WHERE rpcl_comp_name = $1", {db::Value(station)});
  std::vector<db::Value> p{db::Value(station)};
  // Each customer gets the latest limit minus what is pending. Both pending sums are cut to two
  // decimals before they are added: a limit of 1000 with open titles of 250.555 and discounted
  // ones of 100 leaves 1000 - (250.55 + 100) = 649.45. A customer with no limit entry counts as 0,
  // without falling back on the default rows, so 300 pending gives -300.
  std::string which = "TRUE";
  if (!customer.empty()) {
    // The customer becomes $2 only when one is named. The condition and the parameter have to be
    // added together, or the numbers in the statement would not match the list.
    p.emplace_back(customer);
    which = "c.cust_pkey = $2";
  }
  // The figures of Cls_Customer::GetCreditLimit and GetPendent_New (each cut to two decimals)
  // for every customer in one statement.
  const std::int64_t count = conn().execute(
      "INSERT INTO Report_Credit_Limit (rpcl_pkey, rpcl_comp_name, rpcl_cust_fkey,"
      " rpcl_limite_nominal, rpcl_titulos_pendentes, rpcl_limite_atual)"
      " SELECT NEWID(), $1, x.cust_pkey, x.nominal, x.pending, x.nominal - x.pending FROM ("
      "  SELECT c.cust_pkey, COALESCE(trunc((SELECT l.cucl_valu FROM Customer_Credit_Limit l"
      "   WHERE l.cucl_cust_fkey = c.cust_pkey ORDER BY l.cucl_date DESC, l.cucl_pkey DESC"
      "   LIMIT 1), 2), 0) AS nominal,"
      "  COALESCE(trunc((SELECT sum(t.tore_valu_liqu) FROM Account_ToReceive t WHERE"
      "   t.tore_cust_fkey = c.cust_pkey), 2), 0) + COALESCE(trunc((SELECT sum(m.remo_valu)"
      "   FROM Account_ToReceive_Moviment m JOIN Moviment_Finance_Type f ON f.mofi_pkey ="
      "   m.remo_mofi_fkey JOIN Account_ToReceive t ON t.tore_pkey = m.remo_tore_fkey JOIN"
      "   Account_Position ap ON ap.acpo_pkey = t.tore_acpo_fkey WHERE"
      "   COALESCE(f.mofi_quit::int, 0) = 1 AND t.tore_valu_liqu = 0 AND"
      "   ap.acpo_desconto_titulo = 1 AND t.tore_cust_fkey = c.cust_pkey), 2), 0) AS pending"
      "  FROM Customer c WHERE " +
          which + ") x ORDER BY x.cust_pkey",
      p);
  tx.commit();
  // One statement handles all customers, so there are no steps to report: the callback runs once,
  // after the commit, with both arguments equal to the count, which may be 0.
  if (progress) progress(static_cast<int>(count), static_cast<int>(count));
  return static_cast<int>(count);
}

}  // namespace finance::credit
