// The fixture of the login, lock and database switch tests: the security fixture plus a
// configuration folder of the test's own (its "SETUP.VOQ" lists the test database, and the
// per-user settings land there), a session object that read it, a headless Host, and builders
// for branches and users' employee and branch columns.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/forms/main_window_services.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/tests/recording_main_window.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui_test/test_host.h"
#include "security/screens/security_services.h"
#include "security/tests/security_test_support.h"

namespace security_test {

// A main window as the security forms reach it: an MDI form with child windows, counting the
// menu builds, the showings and its own closings.
class FakeMainWindow : public voq::test::RecordingMainWindow {
 public:
  class MainForm : public ui::Form {
   public:
    explicit MainForm(FakeMainWindow* owner) : ui::Form("mdiMain"), owner_(owner) {
      set_mdi_form(true);
    }
    ui::PictureBox pic_1024_768{this, "pic_1024_768", "fundo_1024_768.png"};
    ui::TaskDialog tskDialog{this, "tskDialog"};

   protected:
    void Form_Unload(int&) override { ++owner_->closings; }

   private:
    FakeMainWindow* owner_;
  };
  class Child : public ui::Form {
   public:
    explicit Child(std::string name) : ui::Form(std::move(name)) { set_mdi_child(true); }
  };

  FakeMainWindow() {
    window = &form_;
    task_dialog = &form_.tskDialog;
    background = &form_.pic_1024_768;
    core::register_main_window(this);
  }
  ~FakeMainWindow() override {
    core::register_main_window(nullptr);
    children_.clear();
    if (form_.loaded()) form_.Unload();
  }
  void open() { form_.Show(); }
  void open_child(const std::string& name) {
    children_.push_back(std::make_unique<Child>(name));
    children_.back()->Show();
  }
  int children_open() const {
    int n = 0;
    for (const auto& c : children_) n += c->loaded() ? 1 : 0;
    return n;
  }

  void show() override {
    RecordingMainWindow::show();
    form_.Show();
  }

  int closings = 0;

 private:
  MainForm form_{this};
  std::vector<std::unique_ptr<Child>> children_;
};

class LoginFixture : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    config_ = std::filesystem::temp_directory_path() /
              ("voq_login_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(config_ / "voqmarn");
    ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", config_.c_str(), 1);  // the one-copy lock of this test alone
    Session().UserPassword.clear();
    Session().ConnectionString.clear();
    write_setup(entry("Empresa Teste"));
  }
  void TearDown() override {
    set_session_object(nullptr);
    Session().UserPassword.clear();
    Session().ConnectionString.clear();
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    std::filesystem::remove_all(config_, ec);
    SecurityTest::TearDown();
  }

  // A line of the connection list for the test database (or another database name).
  std::string entry(const std::string& description, const std::string& database = {}) const {
    const db::ConnectionParams p = params();
    return description + "|" + p.server + "|" + (database.empty() ? p.database : database) + "|" +
           p.user + "|" + p.password;
  }
  // Writes the connection list and creates the session object that reads it.
  void write_setup(const std::string& text) {
    std::ofstream(config_ / "voqmarn" / "SETUP.VOQ", std::ios::binary) << text;
    set_session_object(std::make_unique<Cls_Trevandolio>());
  }

  void add_site(const std::string& code, const std::string& alias, const std::string& cnpj,
                const std::string& state = "SP", const std::string& warehouse = {}) {
    conn().execute(
        "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_alia, site_docu_01,"
        " site_stat, site_almx_padrao) VALUES ($1, '01', $2, $2, $3, $4, $5, $6)",
        {db::Value("01" + code), db::Value(code), db::Value(alias), db::Value(cnpj),
         db::Value(state), warehouse.empty() ? db::Value::null() : db::Value(warehouse)});
  }
  void set_user_branches(const std::string& user, bool may_switch,
                         const std::string& default_branch) {
    conn().execute(
        "UPDATE VOQ_User SET cuse_alternar_filial = $1, cuse_filial_default = $2"
        " WHERE cuse_pkey = $3",
        {db::Value(may_switch ? 1 : 0), db::Value(default_branch), db::Value(user)});
  }
  void set_employee(const std::string& user, const std::string& employee) {
    conn().execute("UPDATE VOQ_User SET cuse_empl_fkey = $1 WHERE cuse_pkey = $2",
                   {db::Value(employee), db::Value(user)});
  }
  std::string stored_passwords(const std::string& user) {
    return text(
        "SELECT coalesce(cuse_pass, '') || encode(coalesce(cuse_pass_qix, ''), 'hex')"
        " FROM VOQ_User WHERE cuse_pkey = $1",
        {db::Value(user)});
  }

  ui_test::TestHost host;

 private:
  static inline int counter_ = 0;
  std::filesystem::path config_;
};

}  // namespace security_test
