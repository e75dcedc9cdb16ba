#include "shell/control_panel/control_panel_store.h"

#include <map>
#include <string>

#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace shell {

bool user_may_use_control_panel(db::Connection& conn, std::string_view user_key) {
  // The command names compare without case and blanks, as the dispatch maps them; the rights
  // letter keeps its case, which citext would ignore.
  db::Recordset rs = conn.open(
      "SELECT 1 FROM VOQ_Rights WHERE (voqr_cuse_fkey = $1 OR voqr_cgrp_fkey IN"
      " (SELECT cusg_cgrp_fkey FROM VOQ_Users_Groups WHERE cusg_cuse_fkey = $1))"
      " AND strpos(voqr_tag::text, 'H') > 0 AND btrim(voqr_msch_fkey::text)::citext IN"
      " (SELECT btrim(msch_pkey::text)::citext FROM VOQ_Menu_Schema"
      "   WHERE upper(btrim(msch_call_by_name::text)) = upper($2)"
      "  UNION SELECT btrim(voqt_pkey::text)::citext FROM VOQ_Toolbars"
      "   WHERE upper(btrim(voqt_call_by_name::text)) = upper($2))"
      " LIMIT 1",
      {db::Value(user_key), db::Value(kControlPanelCommand)});
  return !rs.EOF_();
}

namespace {

struct ControlPanelActions {
  std::map<std::string, ControlPanelAction> by_key;
};

}  // namespace

void set_control_panel_action(std::string_view key, ControlPanelAction action) {
  Session().State<ControlPanelActions>().by_key[vb::UCase(key)] = std::move(action);
}

const ControlPanelAction* control_panel_action(std::string_view key) {
  auto& actions = Session().State<ControlPanelActions>().by_key;
  auto found = actions.find(vb::UCase(key));
  return found == actions.end() || !found->second ? nullptr : &found->second;
}

}  // namespace shell
