#include "shell/menu/menu_tables.h"

#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace shell {
namespace {

// Rights rows of the user and of every group the user belongs to.
constexpr const char* kRightsOfUser =
    " FROM VOQ_Rights WHERE (voqr_cuse_fkey = $1 OR voqr_cgrp_fkey IN"
    " (SELECT cusg_cgrp_fkey FROM VOQ_Users_Groups WHERE cusg_cuse_fkey = $1))";

constexpr char kEnabledLetter = 'H';

std::string fold_key(std::string_view key) { return vb::UCase(vb::Trim(key)); }

// Fields by position, in the order of the SELECT lists below: a build reads some 5,000 of them.
using core::flag;
using core::text_of;
using core::trimmed;

int int_at(const db::Recordset& rs, int column) {
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() || v.is_empty() ? 0 : static_cast<int>(v.to_long());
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
    r.key = trimmed(menu, 0);
    r.classification = text_of(menu, 1);
    r.id = int_at(menu, 2);
    r.caption = trimmed(menu, 3);
    r.command = trimmed(menu, 4);
    r.description = trimmed(menu, 5);
    r.icon = trimmed(menu, 6);
    r.show_description = flag(menu, 7);
    r.group_before = flag(menu, 8);
    t.menu.push_back(std::move(r));
  }
  db::Recordset bars = conn.open(
      "SELECT voqt_pkey, btrim(voqt_classificacao) AS cls, voqt_toolbar_name, voqt_icon_size,"
      " voqt_description, voqt_call_by_name, voqt_icon_name FROM VOQ_Toolbars"
      " WHERE voqt_classificacao IS NOT NULL"
      " ORDER BY btrim(voqt_classificacao)::text COLLATE \"C\", voqt_pkey::text COLLATE \"C\"");
  for (; !bars.EOF_(); bars.MoveNext()) {
    ToolbarRow r;
    r.key = trimmed(bars, 0);
    r.classification = text_of(bars, 1);
    r.name = trimmed(bars, 2);
    r.icon_size = int_at(bars, 3);
    r.description = trimmed(bars, 4);
    r.command = trimmed(bars, 5);
    r.icon = trimmed(bars, 6);
    t.toolbars.push_back(std::move(r));
  }
  db::Recordset rights = conn.open(std::string("SELECT voqr_msch_fkey, voqr_tag") + kRightsOfUser,
                                   {db::Value(user_key)});
  for (; !rights.EOF_(); rights.MoveNext()) {
    t.tags[fold_key(text_of(rights, 0))] += trimmed(rights, 1);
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
