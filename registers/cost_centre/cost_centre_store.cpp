#include "registers/cost_centre/cost_centre_store.h"

#include <unordered_map>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"

namespace registers::cost_centres {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string group_value(const char* column, const std::string& key) {
  if (key.empty()) return {};
  return Marn_Generic::LookupValue(column, "Account_Group", "accg_pkey", db::Value(key))
      .text_or_empty();
}

db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}

// The condition of the rows whose classification is `$n` or lies below it.
std::string subtree_condition(int n) {
  const std::string p = "$" + std::to_string(n) + "::text";
  return "(acco_classificacao = " + p + " OR left(acco_classificacao::text, length(" + p +
         ") + 1) = " + p + " || '.')";
}

// The classified rows that are children of `$n` (the top level when `$n` is empty).
std::string sibling_condition(int n) {
  const std::string p = "$" + std::to_string(n) + "::text";
  return "acco_classificacao IS NOT NULL AND ((" + p +
         " = '' AND position('.' in acco_classificacao::text) = 0) OR (" + p +
         " <> '' AND left(acco_classificacao::text, length(" + p + ") + 1) = " + p +
         " || '.' AND position('.' in substr(acco_classificacao::text, length(" + p +
         ") + 2)) = 0))";
}

// The numeric value of the last level of the classification `c` (its leading digits; 0 for
// none), plus one.
constexpr const char* kNextNumber =
    "COALESCE(NULLIF(substring(regexp_replace(btrim(c), '^.*[.]', '') from '^[0-9]+'), ''),"
    " '0')::numeric + 1";

// The text without the blanks around it.
std::string blank_trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, first);
  return text;
}

}  // namespace

std::string key_prefix() { return Session().CompanyCode + Session().SiteCode; }

std::string filled_code(const std::string& code, int width) {
  return Voq_Proc::ZeroFill(code, width);
}

std::optional<CostCentre> load_centre(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT acco_code, acco_desc, acco_default, acco_accg_fkey FROM Account"
      " WHERE acco_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return CostCentre{core::text_of(rs, 0), core::text_of(rs, 1), core::flag(rs, 2),
                    core::text_of(rs, 3)};
}

bool seed_first_cost_centre(db::Connection& c) {
  if (!c.open("SELECT 1 FROM Account LIMIT 1").EOF_()) return false;
  // Also the root of the cost-centre tree, so the tree shows it.
  c.execute(
      "INSERT INTO Account (acco_pkey, acco_ente, acco_site, acco_code, acco_desc, acco_default,"
      " acco_classificacao, acco_classificacao_ordem, acco_codigo_resumido) VALUES ('01001001',"
      " '01', '001', '001', 'GERAL', 1, '1', 1, '1')");
  return true;
}

std::int64_t insert_centre(const std::string& key, const CostCentre& centre) {
  return conn().execute(
      "INSERT INTO Account (acco_pkey, acco_ente, acco_site, acco_code, acco_desc, acco_default,"
      " acco_accg_fkey) VALUES ($1, $2, $3, $4, $5, $6, $7)",
      {db::Value(key), db::Value(Session().CompanyCode), db::Value(Session().SiteCode),
       db::Value(centre.code), db::Value(centre.desc), db::Value(centre.is_default ? 1 : 0),
       text_or_null(centre.group_key)});
}

std::int64_t update_centre(const std::string& current_key, const std::string& new_key,
                           const CostCentre& centre) {
  return conn().execute(
      "UPDATE Account SET acco_pkey = $2, acco_code = $3, acco_desc = $4, acco_default = $5,"
      " acco_accg_fkey = $6 WHERE acco_pkey = $1",
      {db::Value(current_key), db::Value(new_key), db::Value(centre.code), db::Value(centre.desc),
       db::Value(centre.is_default ? 1 : 0), text_or_null(centre.group_key)});
}

std::int64_t delete_centre(const std::string& key) {
  return conn().execute("DELETE FROM Account WHERE acco_pkey = $1", {db::Value(key)});
}

std::string group_code(const std::string& key) { return group_value("accg_code", key); }
std::string group_desc(const std::string& key) { return group_value("accg_desc", key); }

std::optional<Group> load_group(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT accg_code, accg_desc FROM Account_Group WHERE accg_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Group{core::text_of(rs, 0), core::text_of(rs, 1)};
}

std::int64_t save_group(const std::string& current_key, const std::string& key,
                        const Group& group) {
  if (current_key.empty()) {
    return conn().execute(
        "INSERT INTO Account_Group (accg_pkey, accg_ente, accg_site, accg_code, accg_desc)"
        " VALUES ($1, $2, $3, $4, $5)",
        {db::Value(key), db::Value(Session().CompanyCode), db::Value(Session().SiteCode),
         db::Value(group.code), db::Value(group.desc)});
  }
  return conn().execute(
      "UPDATE Account_Group SET accg_ente = $2, accg_site = $3, accg_code = $4, accg_desc = $5"
      " WHERE accg_pkey = $1",
      {db::Value(current_key), db::Value(Session().CompanyCode), db::Value(Session().SiteCode),
       db::Value(group.code), db::Value(group.desc)});
}

std::int64_t delete_group(const std::string& key) {
  return conn().execute("DELETE FROM Account_Group WHERE accg_pkey = $1", {db::Value(key)});
}

std::vector<TreeRow> load_tree(bool active_only) {
  db::Recordset rs = conn().open(
      "SELECT acco_pkey, acco_classificacao, acco_desc, acco_inativo FROM Account"
      " WHERE acco_classificacao IS NOT NULL"
      " ORDER BY acco_classificacao_ordem NULLS FIRST, acco_pkey");
  std::vector<TreeRow> all;
  all.reserve(static_cast<std::size_t>(rs.RecordCount()));
  // Classification -> the first row holding it. Classifications are digits and dots, so they
  // compare as they are.
  std::unordered_map<std::string, int> first_of;
  first_of.reserve(all.capacity());
  for (; !rs.EOF_(); rs.MoveNext()) {
    TreeRow row{core::text_of(rs, 0), blank_trimmed(core::text_of(rs, 1)),
                blank_trimmed(core::text_of(rs, 2)), core::flag(rs, 3), -1};
    const auto dot = row.classification.rfind('.');
    if (dot != std::string::npos) {
      auto it = first_of.find(row.classification.substr(0, dot));
      if (it != first_of.end()) {
        row.parent = it->second;
        row.inactive = row.inactive || all[static_cast<std::size_t>(it->second)].inactive;
      }
    }
    first_of.emplace(row.classification, static_cast<int>(all.size()));
    all.push_back(std::move(row));
  }
  if (!active_only) return all;

  std::vector<TreeRow> active;
  std::vector<int> new_index(all.size(), -1);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].inactive) continue;
    TreeRow row = all[i];
    row.parent = row.parent < 0 ? -1 : new_index[static_cast<std::size_t>(row.parent)];
    new_index[i] = static_cast<int>(active.size());
    active.push_back(std::move(row));
  }
  return active;
}

std::optional<TreeNode> load_node(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT btrim(acco_classificacao::text), btrim(acco_desc::text),"
      " btrim(acco_codigo_resumido::text), COALESCE(acco_inativo, 0) <> 0 FROM Account"
      " WHERE acco_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return TreeNode{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                  rs.Fields(3).Value().to_bool()};
}

std::string next_classification(const std::string& parent) {
  const std::string p = vb::Trim(parent);
  db::Recordset rs = conn().open(
      std::string("SELECT (") + kNextNumber + ")::text FROM (SELECT COALESCE((SELECT " +
          "acco_classificacao::text FROM Account WHERE " + sibling_condition(1) +
          " ORDER BY acco_classificacao_ordem DESC NULLS LAST, acco_pkey DESC LIMIT 1), '')"
          " AS c) s",
      {db::Value(p)});
  const std::string number = core::text_of(rs, 0);
  return p.empty() ? number : p + "." + number;
}

AddedNode add_node(const std::string& parent, const std::string& name,
                   const std::string& short_code) {
  const std::string p = vb::Trim(parent);
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmAccount_Hierarquico.cmdAdicionar_Click()");
  const std::int64_t number = core::next_number(c, {.table = "Account",
                                                    .column = "acco_code",
                                                    .kind = core::NumberColumn::DigitText,
                                                    .first = 2});
  const std::string code = filled_code(std::to_string(number), 3);
  const std::string key = key_prefix() + code;
  db::Recordset rs = c.open(
      std::string("WITH sib AS (SELECT COALESCE((SELECT acco_classificacao::text FROM Account"
                  " WHERE ") +
          sibling_condition(1) +
          " ORDER BY acco_classificacao_ordem DESC NULLS LAST, acco_pkey DESC LIMIT 1), '')"
          " AS c),"
          " n AS (SELECT (" +
          kNextNumber +
          ")::text AS num FROM sib),"
          " o AS (SELECT COALESCE(MAX(acco_classificacao_ordem), 0) + 1 AS ord FROM Account"
          " WHERE acco_classificacao IS NOT NULL)"
          " INSERT INTO Account (acco_pkey, acco_ente, acco_site, acco_code, acco_desc,"
          " acco_classificacao, acco_classificacao_ordem, acco_codigo_resumido)"
          " SELECT $2, $3, $4, $5, $6, CASE WHEN $1::text = '' THEN n.num"
          " ELSE $1::text || '.' || n.num END, o.ord, $7 FROM n, o"
          " RETURNING btrim(acco_classificacao::text)",
      {db::Value(p), db::Value(key), db::Value(Session().CompanyCode),
       db::Value(Session().SiteCode), db::Value(code), db::Value(vb::Trim(name)),
       db::Value(vb::Trim(short_code))});
  AddedNode added{key, core::text_of(rs, 0)};
  tx.commit();
  return added;
}

std::int64_t update_node(const std::string& key, const std::string& name,
                         const std::string& short_code, bool inactive) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmAccount_Hierarquico.cmdAlterar_Click()");
  db::Recordset rs = c.open(
      "UPDATE Account SET acco_desc = $2, acco_inativo = $3, acco_codigo_resumido = $4"
      " WHERE acco_pkey = $1 RETURNING btrim(acco_classificacao::text)",
      {db::Value(key), db::Value(vb::Trim(name)), db::Value(inactive ? 1 : 0),
       db::Value(vb::Trim(short_code))});
  const std::int64_t changed = rs.RecordCount();
  const std::string classification = changed > 0 ? core::text_of(rs, 0) : std::string();
  if (inactive && !classification.empty()) {
    c.execute(
        "UPDATE Account SET acco_inativo = 1 WHERE left(acco_classificacao::text,"
        " length($1::text) + 1) = $1::text || '.'",
        {db::Value(classification)});
  }
  tx.commit();
  return changed;
}

std::int64_t remove_subtree(const std::string& classification) {
  const std::string c = vb::Trim(classification);
  if (c.empty()) return 0;
  return conn().execute("DELETE FROM Account WHERE " + subtree_condition(1), {db::Value(c)});
}

}  // namespace registers::cost_centres
