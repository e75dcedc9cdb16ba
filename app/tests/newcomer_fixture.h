// The first day on a new installation, through the headless Host and the program's own menu:
// the fixture the stages of the day share. Each stage (opening the office, selling, buying,
// producing, settling) is a member defined in the file of its tests; a test runs the stages its
// own work stands on, from a freshly installed database. Nothing is written but through the
// screens; every save must end without an error message (the Host fails on any message not
// expected).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/program_services.h"
#include "core/interop/Cls_Interop.h"
#include "core/services/application_services.h"
#include "core/session/frmEnd.h"
#include "core/session/mod_shared_start.h"
#include "core/session/session_context.h"
#include "core/session/single_instance.h"
#include "core/tests/startup_env.h"
#include "forms/masterdata/mod_Cadastro.h"
#include "forms/masterdata/mod_Cadastro_Codejock.h"
#include "platform/testing/database.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/tab_control.h"
#include "platform/ui_test/test_host.h"
#include "registers/movement_type/frmTipoMovimento.h"
#include "security/login/first_administrator.h"
#include "security/login/frm_Login.h"
#include "security/users/frm_ChangePass.h"
#include "shell/menu/mdiMain.h"
#include "tools/cadastros_sim/frmAuxiliar.h"
#include "tools/cadastros_sim/reference_tables.h"

namespace app_test {

inline constexpr const char* kConfirmSave = "Confirma a gravação dos dados?";
inline constexpr const char* kPassword = "Carlos#2026";
inline constexpr const char* kAdminPassword = "Admin#2026";  // the administrator's, once changed
inline constexpr const char* kCreateCode =
    "O código digitado não existe. Deseja criar um novo registro com este código?";

inline std::string without_mnemonic(std::string caption) {
  std::erase(caption, '&');
  return caption;
}

// A toolbar button of a record form, by its key ("BSave"), whichever kind of toolbar it has.
template <class F>
void press(F& f, const char* key) {
  if constexpr (requires { f.tlbToolBar; }) {
    f.tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(f, key));
  } else {
    f.cmbToolbar.user_execute(*mod_Cadastro_Codejock::GetToolbarButton(f, key));
  }
}

// The user brings `control` into view: the tabs that hold it are chosen, the outermost first.
inline void bring_up(ui::Control& control) {
  std::vector<std::pair<ui::TabControl*, int>> tabs;
  for (ui::Control* c = &control; c->Container() != nullptr; c = c->Container()) {
    if (c->Container()->kind() == ui::ControlKind::TabControl)
      tabs.emplace_back(static_cast<ui::TabControl*>(c->Container()), c->ContainerPage());
  }
  for (auto it = tabs.rbegin(); it != tabs.rend(); ++it) {
    if (it->first->Tab() != it->second) it->first->user_select_tab(it->second);
  }
}

// A code typed into a record form's code field, and Enter.
template <class F>
void enter_code(F& f, const std::string& code) {
  f.txtCode.SetFocus();
  f.txtCode.user_replace(code);
  f.user_key(ui::vbKeyReturn);
}

class NewcomerScenario : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    Session() = SessionContext{};
    Session().Computer = "ESTACAO-01";
    const db::ConnectionParams p = params();
    folders_.write_setup("Empresa|" + p.server + "|" + p.database + "|" + p.user + "|" +
                         p.password + "\n");
    app::install_program_services();
    // The program runs from its installed folder, beside the folder of its own connector.
    Cls_Interop::set_default_program_folder(std::filesystem::path(VOQ_BUILD_ROOT) / "app");
  }
  void TearDown() override {
    Cls_Interop::set_default_program_folder({});
    close_program();
    Session() = SessionContext{};
    DatabaseTest::TearDown();
  }

  // The program starts and `login` signs in with `password` on the login window.
  void start_program(const std::string& login, const std::string& password) {
    host_ = std::make_unique<ui_test::TestHost>();
    main_ = std::make_unique<mdiMain>();
    core::register_main_window(main_.get());
    host_->on_modal<frm_Login>([&](frm_Login& f) {
      f.txtUser.user_replace(login);
      f.txtPass.user_replace(password);
      f.cmdOk.user_click();
    });
    if (!first_password_.empty()) {
      host_->answer(security::kGeneratedPasswordText, ui::vbOK);
      host_->on_modal<frm_ChangePass>([this, old = first_password_](frm_ChangePass& f) {
        f.txtActuPass.user_replace(old);
        f.txtNewPass.user_replace(kAdminPassword);
        f.txtConfirmation.user_replace(kAdminPassword);
        host_->answer(security::kChangeConfirmText, ui::vbYes);
        host_->answer(security::kPasswordChangedText, ui::vbOK);
        f.cmdOk.user_click();
      });
      first_password_.clear();
    }
    ASSERT_TRUE(
        mod_Shared::StartApplication(main_.get(), mod_Shared::kModoNormal, "", "", "", false));
    ASSERT_TRUE(main_->Visible());
  }
  // The user closes the main window and lets the exit countdown run out.
  void quit_program() {
    host_->on_modal<frmEnd>([&](frmEnd& f) {
      for (int i = 0; i < frmEnd::kSegundos; ++i) host_->fire(f.tmrContagem);
    });
    main_->user_close();
    EXPECT_TRUE(host_->ended());
    close_program();
  }
  void close_program() {
    core::register_main_window(nullptr);
    mod_Shared::release_session_objects();
    core::release_single_instance();
    main_.reset();
    host_.reset();
    Session().set_connection(nullptr);
  }

  // The menu item reached through `path` of captions, chosen with the mouse.
  void choose(std::initializer_list<std::string_view> path) {
    ui::CommandBarControls* controls = &main_->CommandBars.ActiveMenuBar().Controls();
    ui::CommandBarControl* found = nullptr;
    for (std::string_view caption : path) {
      found = nullptr;
      for (int i = 1; i <= controls->Count() && found == nullptr; ++i) {
        if (without_mnemonic(controls->Item(i).Caption()) == caption) found = &controls->Item(i);
      }
      ASSERT_NE(found, nullptr) << "menu sem \"" << caption << "\"";
      controls = &found->Controls();
    }
    main_->CommandBars.user_execute(*found);
  }

  // Opens the form of type F from the menu and runs `work` on it; the form is closed after.
  // Modal forms are worked while the menu's command waits for them.
  enum class Opens { Modal, Window };
  template <class F>
  void on_menu(std::initializer_list<std::string_view> path, Opens opens,
               const std::function<void(F&)>& work) {
    if (opens == Opens::Modal) {
      host_->on_modal<F>([&](F& f) {
        work(f);
        if (f.loaded()) f.Unload();
      });
      choose(path);
      return;
    }
    choose(path);
    F* f = Forms().find<F>();
    for (ui::Form* shown : host_->forms()) {  // a window of its own, not a shared instance
      if (f == nullptr && shown->Visible()) f = dynamic_cast<F*>(shown);
    }
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Visible());
    work(*f);
    // A window the work closed itself may be gone already.
    const auto& loaded = host_->forms();
    if (std::find(loaded.begin(), loaded.end(), f) != loaded.end()) f->Unload();
  }

  std::string scalar(const std::string& sql, std::initializer_list<db::Value> values = {}) {
    db::Recordset rs = conn().open(sql, values);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  // A row of a register of the stand-in program, typed into its record form.
  void stand_in_row(const char* table, const std::string& code, const std::string& desc,
                    const std::string& parent = {}) {
    cadastros_sim::frmAuxiliar f(*cadastros_sim::find_table(table));
    f.Show();
    host_->answer(kCreateCode, ui::vbYes);
    enter_code(f, code);
    f.txtDesc.user_replace(desc);
    if (!parent.empty()) f.txtParent.user_replace(parent);
    host_->answer(kConfirmSave, ui::vbYes);
    press(f, "BSave");
    f.Unload();
  }

  // A product typed into its card from the menu, under the stand-in's manufacturer and family,
  // with its NCM, tax situations, cost and two price lists.
  struct NewProduct {
    const char* code;
    const char* desc;
    const char* ncm;
    const char* cost;
    const char* price_1;
    const char* price_2;
  };
  void register_product(const NewProduct& p);

  // A movement type typed into its register from the menu: its code, description, direction,
  // the fiscal document's CFOP when it issues one (its four taxes calculated), and the boxes
  // of its uses, ticked on the pages that hold them.
  struct NewMovementType {
    const char* code;
    const char* desc;
    bool entry;
    const char* cfop;  // null: no fiscal document
    const char* cfop_desc;
    std::vector<ui::CheckBox registers::frmTipoMovimento::*> uses;
  };
  void register_movement_type(const NewMovementType& t);

  // The stages of the day, each in the file of its own tests. A stage's failed assertion
  // ends it; the caller wraps it in ASSERT_NO_FATAL_FAILURE.
  // The administrator's first start and the new user's registers (office.cpp).
  void open_the_office();
  // The bakery's budget turned into an order, invoiced, its receivables listed (selling).
  void sell();
  // The company's account at its bank, from the menu; its key (settling).
  std::string register_bank_account();
  // The title settled at the settlement desk, opened from the titles console, for its whole
  // pending `amount` through `account` (settling).
  void settle_at_the_desk(bool payable, const std::string& title, const std::string& account,
                          const std::string& amount, const std::string& history);
  // The account's statement lists a reconciled entry of `amount` (settling).
  void find_reconciled_on_the_statement(const std::string& account, const std::string& amount);
  // A kit of a screw, a nut and a washer, registered with its technical sheet (producing).
  void register_the_kit();
  // What was found on the shelf added to the main warehouse's stock by a manual adjustment
  // under the entry type the screen offers first: each product's code and quantity (buying).
  void add_to_stock(std::initializer_list<std::pair<const char*, const char*>> found);
  // A purchase type that makes payables, and the supplier's signed NF-e XML of screws and nuts
  // imported into an inbound document and saved (buying).
  void import_the_suppliers_xml();

  std::string first_password_;  // the generated one, changed at the first login
  voq::test::UserFolders folders_;
  std::unique_ptr<ui_test::TestHost> host_;
  std::unique_ptr<mdiMain> main_;
};

}  // namespace app_test
