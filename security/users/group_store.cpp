#include "security/users/group_store.h"

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"

namespace security {
namespace {

std::vector<KeyedName> keyed_names(db::Recordset rs, const char* key, const char* name) {
  std::vector<KeyedName> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, key), core::text_of(rs, name)});
  return out;
}

void run(std::string_view statement, std::initializer_list<db::Value> params) {
  Marn_Generic::ExecuteSQL(statement, params, nullptr, Marn_Generic::adExecuteNoRecords);
}

}  // namespace

std::optional<GroupRecord> load_group(std::string_view group_key) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT cgrp_pkey, cgrp_name, cgrp_desc, cgrp_inativo, cgrp_mural FROM VOQ_Groups"
      " WHERE cgrp_pkey = $1",
      {db::Value(group_key)});
  if (rs.EOF_()) return std::nullopt;
  return GroupRecord{core::text_of(rs, "cgrp_pkey"), core::trimmed(rs, "cgrp_name"),
                     core::trimmed(rs, "cgrp_desc"), core::flag(rs, "cgrp_inativo"),
                     core::trimmed(rs, "cgrp_mural")};
}

std::string new_group_key() {
  db::Recordset id = Marn_Generic::ExecuteSQL("SELECT NewID() AS ID");
  return core::text_of(id, "Id");
}

void write_group(const GroupRecord& group, bool is_new) {
  Cls_Record rec;
  if (is_new) {
    rec.AddNew("VOQ_Groups");
    rec.Fd("cgrp_pkey", db::Value(group.key), Cls_Record::kText);
  } else {
    rec.Edit("VOQ_Groups", {{"cgrp_pkey", db::Value(group.key)}});
  }
  rec.Fd("cgrp_name", db::Value(group.name), Cls_Record::kText);
  rec.Fd("cgrp_desc", db::Value(group.description), Cls_Record::kText);
  rec.Fd("cgrp_upda_date", db::Value("GETDATE()"), Cls_Record::kRawSql);
  rec.Fd("cgrp_inativo", db::Value(group.inactive ? 1 : 0), Cls_Record::kSmallInt);
  rec.Fd("cgrp_mural", db::Value(group.mural), Cls_Record::kText);
  rec.CreateSQL();
  Marn_Generic::ExecuteSQL(rec.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
}

bool group_name_taken(std::string_view name, std::string_view except_key) {
  db::Recordset same =
      except_key.empty()
          ? Marn_Generic::ExecuteSQL("SELECT COUNT(*) FROM VOQ_Groups WHERE cgrp_name = $1",
                                     {db::Value(name)})
          : Marn_Generic::ExecuteSQL(
                "SELECT COUNT(*) FROM VOQ_Groups WHERE cgrp_name = $1 AND cgrp_pkey <> $2",
                {db::Value(name), db::Value(except_key)});
  return same.Fields(0).Value().to_long() > 0;
}

std::vector<KeyedName> groups_by_name() {
  return keyed_names(Marn_Generic::ExecuteSQL("SELECT cgrp_pkey, cgrp_name FROM VOQ_Groups"
                                              " ORDER BY cgrp_name, cgrp_pkey"),
                     "cgrp_pkey", "cgrp_name");
}

std::vector<KeyedName> group_members(std::string_view group_key) {
  return keyed_names(
      Marn_Generic::ExecuteSQL("SELECT cuse_desc, cuse_pkey FROM VOQ_Users_Groups"
                               " INNER JOIN VOQ_User ON cusg_cuse_fkey = cuse_pkey"
                               " WHERE cusg_cgrp_fkey = $1 ORDER BY cuse_desc, cuse_pkey",
                               {db::Value(group_key)}),
      "cuse_pkey", "cuse_desc");
}

std::vector<KeyedName> groups_of_user(std::string_view user_key) {
  return keyed_names(
      Marn_Generic::ExecuteSQL("SELECT cgrp_name, cgrp_pkey FROM VOQ_Users_Groups"
                               " INNER JOIN VOQ_Groups ON cusg_cgrp_fkey = cgrp_pkey"
                               " WHERE cusg_cuse_fkey = $1 ORDER BY cgrp_name, cgrp_pkey",
                               {db::Value(user_key)}),
      "cgrp_pkey", "cgrp_name");
}

void add_member(std::string_view group_key, std::string_view user_key) {
  run("INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ($1, $2)",
      {db::Value(group_key), db::Value(user_key)});
}

void remove_member(std::string_view group_key, std::string_view user_key) {
  run("DELETE FROM VOQ_Users_Groups WHERE cusg_cgrp_fkey = $1 AND cusg_cuse_fkey = $2",
      {db::Value(group_key), db::Value(user_key)});
}

void set_group_inactive(std::string_view group_key, bool inactive) {
  Cls_Record r;
  r.Edit("VOQ_Groups", {{"cgrp_pkey", db::Value(group_key)}});
  r.Fd("cgrp_inativo", db::Value(inactive ? 1 : 0));
  r.CreateSQL();
  Marn_Generic::ExecuteSQL(r.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
}

void delete_group(std::string_view group_key) {
  run("DELETE FROM VOQ_Groups WHERE cgrp_pkey = $1", {db::Value(group_key)});
}

}  // namespace security
