/*
 * Reads and writes the rows of Contact, and checks related tables, through the session's
 * connection; the store keeps no state between calls. A contact's owner sits in one of three
 * tables: cont_tabl says which and cont_fkey holds its key, so the list joins all three and CASE
 * expressions pick the one that applies. The form's path is load, edit the ContactRecord, then
 * save, which inserts or updates according to the id. The list's filter goes by a field number
 * that indexes both the labels shown and the SQL expressions matched, so these two must stay in
 * step.
 */
#include "crm/contacts/contact_store.h"

#include <array>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace crm {
namespace {

// Asked for at each call instead of being kept, so a statement runs on whatever connection the
// session holds at that moment.
db::Connection& conn() { return Session().Connection(); }

db::Value text(const std::string& s) { return db::Value(s); }

// A pattern for values that begin with the text, its own "%", "_" and "\" taken literally.
std::string begins_with(const std::string& t) {
  // The text "50%_a" becomes "50\%\_a%": only the last "%" is a wildcard. This relies on the
  // backslash being LIKE's escape character, as it is by default in PostgreSQL. An empty text
  // would give "%", which fits every non-null value, so list() leaves the filter out in that case.
  std::string out;
  for (char c : t) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out + "%";
}

// The aliases c, ca, cu and di are those of the joins in list(); renaming one there breaks these
// expressions. A contact of no listed kind yields 'XX' instead of null.
constexpr const char* kOwnerName =
    "CASE c.cont_tabl WHEN 'Carrier' THEN ca.carr_desc WHEN 'Customer' THEN cu.cust_desc WHEN"
    " 'Distributor' THEN di.dist_desc ELSE 'XX' END";
constexpr const char* kOwnerCity =
    "CASE c.cont_tabl WHEN 'Carrier' THEN ca.carr_city WHEN 'Customer' THEN cu.cust_city WHEN"
    " 'Distributor' THEN di.dist_city ELSE 'XX' END";
constexpr const char* kOwnerCountry =
    "CASE c.cont_tabl WHEN 'Carrier' THEN ca.carr_coun WHEN 'Customer' THEN cu.cust_coun WHEN"
    " 'Distributor' THEN di.dist_coun ELSE 'XX' END";

// What each filter field matches, by its position.
const std::array<const char*, 12> kFilterExpressions = {
    "c.cont_desc", "c.cont_posi", "c.cont_city", "c.cont_coun", "c.cont_dept", "c.cont_emai",
    "c.cont_adrr", "c.cont_memo", "c.cont_fone", kOwnerName,    kOwnerCity,    kOwnerCountry};

// Null and empty are caught before the conversion, so a missing date stays apart from a real one.
// In list() this also covers the last budget date, which is null for a contact that is not a
// customer.
std::optional<vb::DateTime> date_of(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

}  // namespace

// The position of a label is the value of ContactFilter::field and the index into
// kFilterExpressions: 3 is the contact's country, 9 the owner's name. Moving or inserting a label
// without the same change there would make the list filter on another column.
std::vector<std::string> contact_filter_fields() {
  return {"Contato > Nome:",
          "Contato > Cargo:",
          "Contato > Cidade:",
          "Contato > País:",
          "Contato > Depto:",
          "Contato > E-Mail:",
          "Contato > Endereço:",
          "Contato > Obs:",
          "Contato > Telefone:",
          "Cadastro Atrelado > Razão Social ou Nome:",
          "Cadastro Atrelado > Cidade:",
          "Cadastro Atrelado > País:"};
}

// The form's id is cont_id, not the primary key cont_pkey. Should several rows share an id, the
// order by cont_pkey makes each load pick the same one.
std::optional<ContactRecord> ContactStore::load(const std::string& id) const {
  db::Recordset rs = conn().open(
      "SELECT * FROM Contact WHERE cont_id = $1 ORDER BY cont_pkey LIMIT 1", {text(vb::Trim(id))});
  if (rs.EOF_()) return std::nullopt;
  ContactRecord c;
  c.id = core::trimmed(rs, "cont_id");
  c.table = core::trimmed(rs, "cont_tabl");
  c.owner_key = core::trimmed(rs, "cont_fkey");
  // Each pair ties a member of c to its column, and the loop below fills them all. A new text
  // field needs an entry here and one in both lists of save().
  const std::pair<std::string*, const char*> fields[] = {
      {&c.name, "cont_desc"},
      {&c.dept, "cont_dept"},
      {&c.dept_complement, "cont_dept_complemento"},
      {&c.position, "cont_posi"},
      {&c.phone, "cont_fone"},
      {&c.phone_ext, "cont_fone_rama"},
      {&c.fax, "cont_fax"},
      {&c.fax_ext, "cont_fax_rama"},
      {&c.mobile, "cont_celu"},
      {&c.email, "cont_emai"},
      {&c.memo, "cont_memo"},
      {&c.address, "cont_adrr"},
      {&c.number, "cont_numb"},
      {&c.complement, "cont_comp"},
      {&c.district, "cont_neib"},
      {&c.zip, "cont_zip"},
      {&c.city, "cont_city"},
      {&c.state, "cont_stat"},
      {&c.country, "cont_coun"},
      {&c.msn, "cont_msn"},
      {&c.skype, "cont_skype"},
      {&c.site, "cont_site"}};
  for (const auto& [field, column] : fields) *field = core::trimmed(rs, column);
  c.birth = date_of(rs.Fields("cont_data_nasc").Value());
  return c;
}

// One list of values and one list of column names serve both statements; the insert and the update
// differ only in what they append to them.
std::string ContactStore::save(const ContactRecord& c) const {
  // Without a session id the audit columns get null. An id that is not a number makes stoll throw
  // here, before any statement has run.
  const db::Value session =
      Session().SessionId.empty()
          ? db::Value::null()
          : db::Value(static_cast<long long>(std::stoll(Session().SessionId)));
  // Values and names are matched by position alone, so this order must equal that of the columns
  // string below. The postal code comes before the district here, the reverse of load(). The state
  // is cut to its first two characters: "SPX" is stored as "SP".
  std::vector<db::Value> v = {text(vb::Trim(c.name)),
                              text(vb::Trim(c.dept)),
                              text(vb::Trim(c.dept_complement)),
                              text(vb::Trim(c.position)),
                              text(vb::Trim(c.phone)),
                              text(vb::Trim(c.phone_ext)),
                              text(vb::Trim(c.fax)),
                              text(vb::Trim(c.fax_ext)),
                              text(vb::Trim(c.mobile)),
                              text(vb::Trim(c.email)),
                              text(vb::Trim(c.memo)),
                              text(c.address),
                              text(c.number),
                              text(c.complement),
                              text(c.zip),
                              text(c.district),
                              text(c.city),
                              text(vb::Left(c.state, 2)),
                              text(c.country),
                              text(c.msn),
                              text(c.skype),
                              text(vb::Trim(c.site)),
                              session};
  const char* columns =
      "cont_desc, cont_dept, cont_dept_complemento, cont_posi, cont_fone, cont_fone_rama,"
      " cont_fax, cont_fax_rama, cont_celu, cont_emai, cont_memo, cont_adrr, cont_numb,"
      " cont_comp, cont_zip, cont_neib, cont_city, cont_stat, cont_coun, cont_msn, cont_skype,"
      " cont_site, cont_alteracao_sessa_id";
  // Without a birth date the column is left out of both statements, so an update keeps the date
  // already stored. When present, it comes last in the names and in the values, which keeps the
  // two aligned.
  const std::string birth = c.birth ? ", cont_data_nasc" : "";
  if (c.birth) v.emplace_back(*c.birth);
  std::string places;
  // Gives "$1, $2, ... $23", or up to $24 with a birth date. It must be built before the branches
  // below append values of their own, because those get their numbers separately.
  for (std::size_t i = 1; i <= v.size(); ++i) places += (i > 1 ? ", $" : "$") + std::to_string(i);
  if (vb::Trim(c.id).empty()) {
    // The first of three values only the insert has: creating session, owner kind and owner key.
    // With 23 shared values they become $24, $25 and $26, written as n - 2, n - 1 and n; another
    // value pushed here shifts all three.
    v.push_back(session);
    v.push_back(text(c.table.empty() ? kContactFree : c.table));
    // A contact without owner gets a null key, not an empty text.
    v.push_back(vb::Trim(c.owner_key).empty() ? db::Value::null() : text(vb::Trim(c.owner_key)));
    const std::size_t n = v.size();
    // The database makes both keys, and RETURNING hands back the new cont_id, which the caller
    // needs to load or save this contact again.
    db::Recordset rs = conn().open(
        std::string("INSERT INTO Contact (") + columns + birth +
            ", cont_criacao_sessa_id, cont_tabl, cont_fkey, cont_pkey, cont_id, cont_sequ,"
            " cont_expo_date) VALUES (" +
            places + ", $" + std::to_string(n - 2) + ", $" + std::to_string(n - 1) + ", $" +
            std::to_string(n) + ", NEWID(), NEWID(), '00', NULL) RETURNING cont_id",
        v);
    return core::trimmed(rs, 0);
  }
  // Turns the column list into assignments by splitting it at the commas: "cont_desc, cont_dept"
  // gives "cont_desc = $1, cont_dept = $2, ". The counter follows the order of v, and the list
  // must hold bare names, since an expression with a comma would be split in two.
  std::string sets;
  const std::string all = std::string(columns) + birth;
  std::size_t i = 0, start = 0;
  while (start <= all.size()) {
    std::size_t comma = all.find(',', start);
    if (comma == std::string::npos) comma = all.size();
    sets += vb::Trim(all.substr(start, comma - start)) + " = $" + std::to_string(++i) + ", ";
    // After the last name comma equals the length of the list, so start passes it and the loop
    // ends.
    start = comma + 1;
  }
  // The id goes in last, as $24 or $25, so the numbers given to the columns stay valid.
  v.push_back(text(vb::Trim(c.id)));
  // The assignments end in ", ", which the fixed cont_expo_date completes. That column is set to
  // null by each save, insert or update. The owner columns are absent, so changes to table or
  // owner_key in the record are not written here.
  conn().execute("UPDATE Contact SET " + sets + "cont_expo_date = NULL WHERE cont_id = $" +
                     std::to_string(v.size()),
                 v);
  return vb::Trim(c.id);
}

// True when at least one row went; an unknown id gives false.
bool ContactStore::remove(const std::string& id) const {
  return conn().execute("DELETE FROM Contact WHERE cont_id = $1", {text(vb::Trim(id))}) > 0;
}

std::vector<ContactRow> ContactStore::list(const ContactFilter& f) const {
  std::vector<db::Value> values;
  std::vector<std::string> parts;
  // Stores a value and returns its placeholder, so numbers follow the order in which conditions
  // are added. With no table but an owner key and a prefix, the owner key is $1 and the prefix $2.
  auto param = [&](db::Value v) {
    values.push_back(std::move(v));
    return "$" + std::to_string(values.size());
  };
  if (!f.table.empty()) parts.push_back("c.cont_tabl = " + param(text(f.table)));
  if (!f.owner_key.empty()) parts.push_back("c.cont_fkey = " + param(text(f.owner_key)));
  const std::string prefix = vb::Trim(f.prefix);
  // The range check protects the array access; a field number outside 0 to 11 drops the condition,
  // as a blank prefix does. The expression comes from the fixed array, and only the prefix is user
  // text, sent as a parameter.
  if (!prefix.empty() && f.field >= 0 && f.field < static_cast<int>(kFilterExpressions.size()))
    parts.push_back(std::string(kFilterExpressions[f.field]) + " LIKE " +
                    param(text(begins_with(prefix))));
  // Free contacts and those of carriers have no row in cu or di, so their status is null. COALESCE
  // keeps them in the list; a bare comparison with null would drop them.
  if (f.hide_inactive)
    parts.emplace_back(
        "COALESCE(cu.cust_status::text, '') <> '10' AND COALESCE(di.dist_status::text, '') <>"
        " '10'");
  std::string where;
  for (const std::string& p : parts) where += (where.empty() ? " WHERE " : " AND ") + p;
  // Each owner join also tests cont_tabl, so a key is looked up only in the table of its own kind.
  // The lateral max() yields exactly one row per contact, with null when there is no budget, and
  // so neither removes nor repeats contacts. The id in the ordering settles equal names.
  db::Recordset rs = conn().open(
      std::string(
          "SELECT c.cont_id, c.cont_fkey, c.cont_tabl, c.cont_desc, c.cont_emai,"
          " c.cont_fone, c.cont_celu, CASE c.cont_tabl WHEN 'Carrier' THEN"
          " 'TRANSPORTADORA' WHEN 'Customer' THEN 'CLIENTE' WHEN 'Distributor' THEN"
          " 'FORNECEDOR' ELSE '<CONTATO AVULSO>' END AS ligado, CASE c.cont_tabl WHEN"
          " 'Carrier' THEN ca.carr_code || ' - ' || btrim(COALESCE(ca.carr_desc, '')) WHEN"
          " 'Customer' THEN cu.cust_code || ' - ' || btrim(COALESCE(cu.cust_desc, '')) WHEN"
          " 'Distributor' THEN di.dist_code || ' - ' || btrim(COALESCE(di.dist_desc, ''))"
          " ELSE '' END AS razao, c.cont_data_nasc, c.cont_dept, c.cont_posi,"
          " c.cont_fone_rama, c.cont_fax, c.cont_fax_rama, c.cont_adrr, c.cont_numb,"
          " c.cont_comp, c.cont_zip, c.cont_neib, c.cont_city, c.cont_stat, c.cont_coun,"
          " COALESCE(ct.cuty_desc, '') AS tipo, c.cont_site, c.cont_skype, b.ultimo"
          " FROM Contact c"
          " LEFT JOIN Customer cu ON cu.cust_pkey = c.cont_fkey AND c.cont_tabl = 'Customer'"
          " LEFT JOIN Customer_Type ct ON ct.cuty_pkey = cu.cust_cuty_fkey"
          " LEFT JOIN Distributor di ON di.dist_pkey = c.cont_fkey AND c.cont_tabl ="
          " 'Distributor'"
          " LEFT JOIN Carrier ca ON ca.carr_pkey = c.cont_fkey AND c.cont_tabl = 'Carrier'"
          " LEFT JOIN LATERAL (SELECT max(sebu_regi_date) AS ultimo FROM Sell_Order_Budget"
          " WHERE c.cont_tabl = 'Customer' AND sebu_cust_fkey = c.cont_fkey) b ON true") +
          where + " ORDER BY c.cont_desc, c.cont_id",
      values);
  std::vector<ContactRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ContactRow r;
    r.id = core::trimmed(rs, "cont_id");
    r.owner_key = core::trimmed(rs, "cont_fkey");
    r.table = core::trimmed(rs, "cont_tabl");
    // The pointers aim into this pass's r, so they must be used before r is moved into the result.
    const std::pair<std::string*, const char*> fields[] = {
        {&r.name, "cont_desc"},     {&r.email, "cont_emai"},       {&r.phone, "cont_fone"},
        {&r.mobile, "cont_celu"},   {&r.linked, "ligado"},         {&r.owner, "razao"},
        {&r.dept, "cont_dept"},     {&r.position, "cont_posi"},    {&r.phone_ext, "cont_fone_rama"},
        {&r.fax, "cont_fax"},       {&r.fax_ext, "cont_fax_rama"}, {&r.address, "cont_adrr"},
        {&r.number, "cont_numb"},   {&r.complement, "cont_comp"},  {&r.zip, "cont_zip"},
        {&r.district, "cont_neib"}, {&r.city, "cont_city"},        {&r.state, "cont_stat"},
        {&r.country, "cont_coun"},  {&r.customer_type, "tipo"},    {&r.site, "cont_site"},
        {&r.skype, "cont_skype"}};
    for (const auto& [field, column] : fields) *field = core::trimmed(rs, column);
    r.birth = date_of(rs.Fields("cont_data_nasc").Value());
    r.last_budget = date_of(rs.Fields("ultimo").Value());
    out.push_back(std::move(r));
  }
  return out;
}

// The e-mail is compared exactly as given, while the id to leave out is trimmed. An empty id turns
// the exclusion off, which suits a contact not saved yet. COALESCE keeps rows with a null id among
// the matches.
std::vector<std::pair<std::string, std::string>> ContactStore::same_email(
    const std::string& email, const std::string& except_id) const {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(cont_desc, '')), btrim(COALESCE(cont_emai, '')) FROM Contact WHERE"
      " cont_emai = $1 AND ($2 = '' OR COALESCE(cont_id, '') <> $2) ORDER BY cont_desc, cont_id"
      " LIMIT 10",
      {text(email), text(vb::Trim(except_id))});
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(core::text_of(rs, 0), core::text_of(rs, 1));
  return out;
}

// Trimming comes before DISTINCT, so "Vendas" and "Vendas " give one entry; blank and null
// departments are left out.
std::vector<std::string> ContactStore::departments() const {
  return core::first_column(conn().open(
      "SELECT DISTINCT btrim(cont_dept::text) AS d FROM Contact WHERE btrim(COALESCE(cont_dept,"
      " '')) <> '' ORDER BY d"));
}

std::vector<std::string> ContactStore::positions() const {
  return core::first_column(conn().open(
      "SELECT DISTINCT btrim(cont_posi::text) AS p FROM Contact WHERE btrim(COALESCE(cont_posi,"
      " '')) <> '' ORDER BY p"));
}

// The kind only selects one of three fixed statements and never becomes part of the SQL. A free
// contact, or an unknown kind, returns nothing without a query.
std::optional<std::pair<std::string, std::string>> ContactStore::owner(
    const std::string& table, const std::string& key) const {
  const char* sql = nullptr;
  if (table == kContactCustomer)
    sql = "SELECT cust_code, btrim(COALESCE(cust_desc, '')) FROM Customer WHERE cust_pkey = $1";
  else if (table == kContactSupplier)
    sql = "SELECT dist_code, btrim(COALESCE(dist_desc, '')) FROM Distributor WHERE dist_pkey = $1";
  else if (table == kContactCarrier)
    sql = "SELECT carr_code, btrim(COALESCE(carr_desc, '')) FROM Carrier WHERE carr_pkey = $1";
  if (!sql) return std::nullopt;
  db::Recordset rs = conn().open(sql, {text(key)});
  if (rs.EOF_()) return std::nullopt;
  return std::make_pair(core::trimmed(rs, 0), core::text_of(rs, 1));
}

// City and state must match on the same joined row, so a city that exists only in another state
// gives false. The state is compared with its abbreviation column, stap_alia.
bool ContactStore::city_in_state(const std::string& city, const std::string& state) const {
  return !conn()
              .open(
                  "SELECT 1 FROM Cities c JOIN State_Province p ON c.city_uf_ibge_code ="
                  " p.stap_ibge_code WHERE c.city_desc = $1 AND p.stap_alia = $2 LIMIT 1",
                  {text(city), text(state)})
              .EOF_();
}

// A country that exists but has a blank or null code counts as not listed.
bool ContactStore::country_in_bacen_list(const std::string& country) const {
  return !conn()
              .open(
                  "SELECT 1 FROM country WHERE coun_desc = $1 AND"
                  " btrim(COALESCE(coun_codigo_bacen::text, '')) <> '' LIMIT 1",
                  {text(country)})
              .EOF_();
}

}  // namespace crm
