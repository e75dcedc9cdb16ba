// The program walked as a user walks it, through the headless Host: a new installation's database,
// the program started and signed in on its login window, its menu chosen with the mouse, and
// the forms it opens worked and closed. The helpers of the scenario tests that go through the
// screens alone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/session/frmEnd.h"
#include "core/screens/session/mod_shared_start.h"
#include "core/session/session_context.h"
#include "core/session/single_instance.h"
#include "core/tests/startup_env.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "platform/testing/database.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/tab_control.h"
#include "platform/ui_test/test_host.h"
#include "registers/screens/customer/frmCustomer.h"
#include "security/login/first_administrator.h"
#include "security/screens/login/frm_Login.h"
#include "security/screens/users/frm_ChangePass.h"
#include "shell/screens/menu/mdiMain.h"

namespace program_walk {

constexpr const char* kConfirmSave = "Confirma a gravação dos dados?";
constexpr const char* kCreateCode =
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

class ProgramWalk : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    Session() = SessionContext{};
    Session().Computer = "ESTACAO-01";
    const db::ConnectionParams p = params();
    folders_.write_setup("Empresa|" + p.server + "|" + p.database + "|" + p.user + "|" +
                         p.password + "\n");
    app::install_program_services();
  }
  void TearDown() override {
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
        f.txtNewPass.user_replace("Admin#2026");
        f.txtConfirmation.user_replace("Admin#2026");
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

  // A customer typed into the customer card opened from the menu, at an address in São Paulo.
  struct NewCustomer {
    bool company;
    const char* name;
    const char* document;
    const char* state_registration;
    const char* email;
    const char* type;  // the customer type chosen
  };
  void register_customer(const NewCustomer& c) {
    on_menu<registers::frmCustomer>(
        {"Cadastros", "Clientes e Fornecedores", "Cadastro de Clientes"}, Opens::Modal,
        [&](registers::frmCustomer& f) {
          f.cmdNovo.user_click();
          (c.company ? f.optPessoa_Juridica : f.optPessoa_Fisica).user_click();
          f.txtDescricao.user_replace(c.name);
          f.txtFantasia.user_replace(c.name);
          f.cboTipoCliente.user_select(std::string_view(c.type));
          f.cboSituacao.user_select(0);
          f.txtDocu_01.user_type(c.document);
          f.txtDocu_02.user_replace(c.state_registration);
          f.txtEndereco.user_replace("Rua das Flores");
          f.txtNumero.user_replace("100");
          f.txtBairro.user_replace("Centro");
          f.txtCEP.user_type("01001000");
          f.cboUF.user_select(std::string_view("SP - São Paulo"));
          f.txtCidade.user_replace("São Paulo");
          f.txtTelefone_1.user_replace("(11) 3333-4444");
          f.txtEmail.user_replace(c.email);
          host_->answer("O cliente foi salvo no sistema com sucesso.", ui::vbOK);
          f.cmdSalvar.user_click();
          EXPECT_FALSE(f.CurrentKey().empty());
          f.cmdSair.user_click();
        });
  }

  std::string scalar(const std::string& sql, std::initializer_list<db::Value> values = {}) {
    db::Recordset rs = conn().open(sql, values);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  std::string first_password_;  // the generated one, changed at the first login
  voq::test::UserFolders folders_;
  std::unique_ptr<ui_test::TestHost> host_;
  std::unique_ptr<mdiMain> main_;
};

}  // namespace program_walk
