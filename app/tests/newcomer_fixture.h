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
#include "app/tests/program_walk.h"
#include "core/interop/Cls_Interop.h"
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
#include "registers/screens/movement_type/frmTipoMovimento.h"
#include "security/login/first_administrator.h"
#include "security/screens/login/frm_Login.h"
#include "security/screens/users/frm_ChangePass.h"
#include "shell/screens/menu/mdiMain.h"
#include "tools/cadastros_sim/frmAuxiliar.h"
#include "tools/cadastros_sim/reference_tables.h"

namespace app_test {

using program_walk::bring_up;
using program_walk::enter_code;
using program_walk::kConfirmSave;
using program_walk::kCreateCode;
using program_walk::press;
using program_walk::without_mnemonic;

inline constexpr const char* kPassword = "Carlos#2026";
inline constexpr const char* kAdminPassword = "Admin#2026";  // the administrator's, once changed

class NewcomerScenario : public program_walk::ProgramWalk {
 protected:
  void SetUp() override {
    ProgramWalk::SetUp();
    // The program runs from its installed folder, beside the folder of its own connector.
    Cls_Interop::set_default_program_folder(std::filesystem::path(VOQ_BUILD_ROOT) / "app");
  }
  void TearDown() override {
    Cls_Interop::set_default_program_folder({});
    ProgramWalk::TearDown();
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
};

}  // namespace app_test
