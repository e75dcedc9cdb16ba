// A user who holds only the view right on every menu form opens each form of the command
// catalogue as the program's start installs it, and presses every button and toolbar command
// that writes (save, post, confirm, delete ...), in the form and in the modal dialogs it opens,
// answering every question yes: no business table is written. Every store or form that writes
// asks the right when it writes, so no path reaches a table on the opening command's check
// alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/program_services.h"
#include "app/tests/program_forms.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/testing/database.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/constants.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui/toolbar.h"
#include "platform/vb/strings.h"
#include "shell/commands/command_catalog.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"
#include "shell/screens/transfer/transfer_commands.h"

namespace {

// The words a caption that writes begins with, accents and "&" left out.
const char* const kWritingWords[] = {
    "salvar",    "gravar",    "lancar",     "confirmar", "ok",       "excluir",   "baixar",
    "registrar", "processar", "aplicar",    "alterar",   "incluir",  "adicionar", "efetuar",
    "gerar",     "cancelar",  "transferir", "remover",   "estornar", "devolver"};

// Tables the program writes for its own bookkeeping whatever the user's rights: the error log,
// the numbers shown on open forms, the requests to the companion programs (a status asked of
// the tax authority's service), the log of refused actions, the session's marks; and the work
// tables a report or analysis fills for the user who runs it ("report_...").
const std::set<std::string> kBookkeeping = {
    "voq_errorlog",    "voq_codeallocation",   "voq_transactions",  "voq_interop_messages",
    "security_events", "security_events_item", "rights_walk_writes"};
bool bookkeeping(const std::string& table) {
  return kBookkeeping.count(table) > 0 || table.rfind("report_", 0) == 0;
}

std::string folded(const std::string& caption) {
  std::string out;
  for (const char c : vb::LCase(caption))
    if (c != '&' && c != '.' && c != ' ') out += c;
  // The accented letters the captions use, as plain ones.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"ç", "c"}, {"ã", "a"}, {"á", "a"}, {"é", "e"}, {"ê", "e"}, {"í", "i"}, {"ó", "o"}}) {
    for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at))
      out.replace(at, from.size(), to);
  }
  return out;
}

bool writes(const std::string& caption) {
  const std::string f = folded(caption);
  return std::any_of(std::begin(kWritingWords), std::end(kWritingWords),
                     [&](const char* w) { return f.rfind(w, 0) == 0; });
}

// Presses what writes on the form; the modal forms it opens are walked the same way, a few
// levels down.
class WalkingHost : public ui::Host {
 public:
  int message_box(const ui::MessageBoxRequest& r) override {
    switch (r.buttons & 7) {
      case ui::vbYesNo:
      case ui::vbYesNoCancel:
        return ui::vbYes;
      case ui::vbOKCancel:
        return ui::vbOK;
      case ui::vbAbortRetryIgnore:
        return ui::vbIgnore;
      case ui::vbRetryCancel:
        return ui::vbCancel;
      default:
        return ui::vbOK;
    }
  }
  std::optional<std::string> input_box(const ui::InputBoxRequest&) override { return "1"; }
  int task_dialog(const ui::TaskDialogRequest& r) override {
    if (!r.buttons.empty()) return r.buttons.front().id;
    if (r.common_buttons & ui::tdbYes) return ui::vbYes;
    return ui::vbOK;
  }
  std::optional<std::string> file_dialog(const ui::FileDialogRequest&) override {
    return std::nullopt;
  }
  std::optional<ui::Color> color_dialog(ui::Color) override { return std::nullopt; }
  ui::Menu* popup_menu(ui::Form&, ui::Menu&) override { return nullptr; }
  void run_modal(ui::Form& form) override {
    if (depth_ < 2) {
      ++depth_;
      press_writing_commands(form);
      --depth_;
    }
    if (form.Visible()) form.Hide();
  }
  std::string clipboard_text() override { return {}; }
  void set_clipboard_text(const std::string&) override {}
  void clear_clipboard() override {}
  ui::ScreenMetrics screen() const override { return {}; }

  void press_writing_commands(ui::Form& form) {
    const std::vector<ui::Control*> controls = form.Controls();
    const int first = presses_;
    for (ui::Control* c : controls) {
      if (!form.Visible() || presses_ - first > kMostPresses) return;
      if (auto* b = dynamic_cast<ui::CommandButton*>(c)) {
        if (b->Visible() && b->Enabled() && writes(b->Caption())) press([&] { b->user_click(); });
      } else if (auto* bars = dynamic_cast<ui::CommandBars*>(c)) {
        for (int i = 1; i <= bars->Count(); ++i) {
          ui::CommandBarControls& items = bars->Item(i).Controls();
          for (int j = 1; j <= items.Count(); ++j) {
            ui::CommandBarControl& item = items.Item(j);
            if (item.Visible() && item.Enabled() && writes(item.Caption()))
              press([&] { bars->user_execute(item); });
            if (!form.Visible()) return;
          }
        }
      } else if (auto* bar = dynamic_cast<ui::Toolbar*>(c)) {
        for (int i = 1; i <= bar->ButtonCount(); ++i) {
          ui::ToolbarButton& button = bar->Button(i);
          if (button.Visible() && button.Enabled() && writes(button.Caption()))
            press([&] { bar->user_click(button); });
          if (!form.Visible()) return;
        }
      }
    }
  }
  int presses() const { return presses_; }

 private:
  static constexpr int kMostPresses = 40;
  template <class Fn>
  void press(Fn fn) {
    ++presses_;
    try {
      fn();
    } catch (...) {
      // A refusal raised to the handler is what this walk looks for too: nothing written.
    }
  }
  int depth_ = 0;
  int presses_ = 0;
};

class RightsWalkTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(sign_in_first_administrator(params()));
    app::install_program_services();
    db::Connection& c = Session().Connection();
    // The visitor: the view right alone on every form of the menu.
    c.execute_script(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_stat, cuse_leve) VALUES"
        " ('VISITA0001', 'VISITA', 'Visitante', 0, 1);"
        "INSERT INTO VOQ_Rights (voqr_pkey, voqr_cuse_fkey, voqr_modulo, voqr_msch_fkey,"
        " voqr_tag, voqr_form_name_cadastro) SELECT NEWID(), 'VISITA0001', 'VoqMarn', msch_pkey,"
        " 'H', msch_form_name_cadastro FROM VOQ_Menu_Schema;"
        "CREATE TABLE rights_walk_writes (tab text, op text);"
        "CREATE FUNCTION rights_walk_note() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
        " INSERT INTO rights_walk_writes VALUES (TG_TABLE_NAME, TG_OP); RETURN NULL; END $$;");
    c.execute_script(
        "DO $$ DECLARE t record; BEGIN FOR t IN SELECT tablename FROM pg_tables WHERE"
        " schemaname = 'public' AND tablename <> 'rights_walk_writes' LOOP EXECUTE format("
        "'CREATE TRIGGER rights_walk AFTER INSERT OR UPDATE OR DELETE ON %I FOR EACH STATEMENT"
        " EXECUTE FUNCTION rights_walk_note()', t.tablename); END LOOP; END $$;");
    Session().UserKey = "VISITA0001";
    Session().UserLogin = "VISITA";
    Session().UserName = "Visitante";
  }
  void TearDown() override {
    Session() = SessionContext{};
    DatabaseTest::TearDown();
  }
  // The tables written since the last call, those of bookkeeping left out.
  std::set<std::string> written() {
    db::Connection& c = Session().Connection();
    while (c.transaction_depth() > 0) c.rollback();
    std::set<std::string> out;
    for (db::Recordset rs = c.open("SELECT DISTINCT lower(tab) FROM rights_walk_writes");
         !rs.EOF_(); rs.MoveNext()) {
      const std::string t = rs.Fields(0).Value().text_or_empty();
      if (!bookkeeping(t)) out.insert(t);
    }
    c.execute("DELETE FROM rights_walk_writes");
    return out;
  }
};

TEST_F(RightsWalkTest, AUserWithTheViewRightAloneWritesNothingThroughAnyForm) {
  WalkingHost host;
  ui::set_host(&host);
  shell::CommandRegistry areas;
  shell::add_transfer_commands(areas);
  shell::run_command_providers(areas);
  (void)written();  // what signing in and the start wrote
  std::map<std::string, std::set<std::string>> writes_of;
  int walked = 0;
  for (const shell::CatalogCommand& command : shell::command_catalog()) {
    if (command.kind != shell::CommandKind::Form || !areas.contains(command.name)) continue;
    try {
      (*areas.find(command.name))();
    } catch (...) {
    }
    ++walked;
    // Every form the command left open, the newest first, then closed.
    std::vector<ui::Form*> open = host.forms();
    for (ui::Form* f : open)
      if (f->Visible() && !f->IsMDIForm()) host.press_writing_commands(*f);
    for (ui::Form* f : std::vector<ui::Form*>(host.forms())) {
      try {
        f->Unload();
      } catch (...) {
      }
    }
    Forms().collect();
    const std::set<std::string> tables = written();
    if (!tables.empty()) writes_of[command.name] = tables;
  }
  EXPECT_GT(walked, 100);
  EXPECT_GT(host.presses(), 0);
  for (const auto& [command, tables] : writes_of) {
    std::string list;
    for (const std::string& t : tables) list += (list.empty() ? "" : ", ") + t;
    ADD_FAILURE() << command << " wrote " << list << " for a user with the view right alone";
  }
}

}  // namespace
