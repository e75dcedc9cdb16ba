// The rows the main window's menu bar and toolbars are built from, read in three statements:
// every menu row, every toolbar row (each in the byte order of its classification) and the
// rights rows of the user and of the user's groups. Rights are kept by item key as the union
// of every row's letters, so neither the user's own row nor a group's depends on the order
// the server returns them in. Errors reach the caller.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace shell {

struct MenuRow {
  std::string key;             // msch_pkey
  std::string classification;  // msch_classificacao, trimmed
  int id = 0;                  // msch_id_aleatorio; 0 when NULL
  std::string caption;
  std::string command;
  std::string description;
  std::string icon;
  bool show_description = false;
  bool group_before = false;
};

struct ToolbarRow {
  std::string key;             // voqt_pkey, trimmed
  std::string classification;  // voqt_classificacao, trimmed
  std::string name;            // the toolbar's name or the button's caption
  int icon_size = 0;
  std::string description;
  std::string command;
  std::string icon;
};

struct MenuTables {
  std::vector<MenuRow> menu;         // ascending classification, byte order
  std::vector<ToolbarRow> toolbars;  // ascending classification, byte order
  // Every rights letter the user holds on an item, directly or through a group, by the item
  // key in upper case.
  std::map<std::string, std::string> tags;

  // True when a rights row of the user or of a group holds "H" (letter case counts) for the
  // item `key` (compared without case, as the keys are).
  bool enabled(std::string_view key) const;
};

MenuTables read_menu_tables(db::Connection& conn, std::string_view user_key);

// True when the user holds "H" on the item `key` now, directly or through a group.
bool user_holds_item(db::Connection& conn, std::string_view user_key, std::string_view key);

}  // namespace shell
