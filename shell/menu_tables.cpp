#include "shell/menu_tables.h"

#include "core/recordset_fields.h"
#include "platform/vb/strings.h"

namespace shell {
namespace {

// Rights rows of the user and of every group the user belongs to.
constexpr const char* kRightsOfUser =
    " FROM VOQ_Rights WHERE (voqr_cuse_fkey = $1 OR voqr_cgrp_fkey IN"
    " (SELECT cusg_cgrp_fkey FROM VOQ_Users_Groups WHERE cusg_cuse_fkey = $1))";

constexpr char kEnabledLetter = 'H';

std::string fold_key(std::string_view key) { return vb::UCase(vb::Trim(key)); }

int int_or_zero(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : static_cast<int>(v.to_long());
}

bool bool_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return !v.is_null() && !v.is_empty() && v.to_bool();
}

}  // namespace

bool MenuTables::enabled(std::string_view key) const {
  auto it = tags.find(fold_key(key));
  return it != tags.end() && it->second.find(kEnabledLetter) != std::string::npos;
}

MenuTables read_menu_tables(db::Connection& conn, std::string_view user_key) {
  MenuTables t;
  db::Recordset menu = conn.open(
      "SELECT msch_pkey, btrim(msch_classificacao) AS cls, msch_id_aleatorio, msch_menu_name,"
      " msch_call_by_name, msch_description, msch_icon_name, msch_show_description,"
      " msch_start_group_before FROM VOQ_Menu_Schema WHERE msch_classificacao IS NOT NULL"
      " ORDER BY btrim(msch_classificacao)::text COLLATE \"C\", msch_pkey::text COLLATE \"C\"");
  for (; !menu.EOF_(); menu.MoveNext()) {
    MenuRow r;
    r.key = core::trimmed(menu, "msch_pkey");
    r.classification = core::text_of(menu, "cls");
    r.id = int_or_zero(menu, "msch_id_aleatorio");
    r.caption = core::trimmed(menu, "msch_menu_name");
    r.command = core::trimmed(menu, "msch_call_by_name");
    r.description = core::trimmed(menu, "msch_description");
    r.icon = core::trimmed(menu, "msch_icon_name");
    r.show_description = bool_of(menu, "msch_show_description");
    r.group_before = bool_of(menu, "msch_start_group_before");
    t.menu.push_back(std::move(r));
  }
  db::Recordset bars = conn.open(
      "SELECT voqt_pkey, btrim(voqt_classificacao) AS cls, voqt_toolbar_name, voqt_icon_size,"
      " voqt_description, voqt_call_by_name, voqt_icon_name FROM VOQ_Toolbars"
      " WHERE voqt_classificacao IS NOT NULL"
      " ORDER BY btrim(voqt_classificacao)::text COLLATE \"C\", voqt_pkey::text COLLATE \"C\"");
  for (; !bars.EOF_(); bars.MoveNext()) {
    ToolbarRow r;
    r.key = core::trimmed(bars, "voqt_pkey");
    r.classification = core::text_of(bars, "cls");
    r.name = core::trimmed(bars, "voqt_toolbar_name");
    r.icon_size = int_or_zero(bars, "voqt_icon_size");
    r.description = core::trimmed(bars, "voqt_description");
    r.command = core::trimmed(bars, "voqt_call_by_name");
    r.icon = core::trimmed(bars, "voqt_icon_name");
    t.toolbars.push_back(std::move(r));
  }
  db::Recordset rights = conn.open(std::string("SELECT voqr_msch_fkey, voqr_tag") + kRightsOfUser,
                                   {db::Value(user_key)});
  for (; !rights.EOF_(); rights.MoveNext()) {
    t.tags[fold_key(core::text_of(rights, "voqr_msch_fkey"))] += core::trimmed(rights, "voqr_tag");
  }
  return t;
}

bool user_holds_item(db::Connection& conn, std::string_view user_key, std::string_view key) {
  // strpos on text: the letters compare with their case, which citext would ignore.
  db::Recordset rs = conn.open(std::string("SELECT 1") + kRightsOfUser +
                                   " AND voqr_msch_fkey = $2 AND strpos(voqr_tag::text, 'H') > 0"
                                   " LIMIT 1",
                               {db::Value(user_key), db::Value(vb::Trim(key))});
  return !rs.EOF_();
}

}  // namespace shell
