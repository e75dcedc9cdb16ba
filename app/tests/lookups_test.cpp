// Every look-up that a form of the program offers, run on a new database that holds the schema's
// seeds and one row in each register of the suite's other program: each look-up field's search
// (the dialog it opens, a search typed in it and its first row chosen) and its resolution of a
// typed code, and each search button beside a field. A server error
// anywhere in them (a column or a table that does not exist, a statement the server refuses)
// fails the form's test, naming the field; such an error would otherwise reach the user.
#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program_services.h"
#include "app/tests/program_forms.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/main_window_services.h"
#include "core/session/session_context.h"
#include "platform/db/error.h"
#include "platform/testing/database.h"
#include "platform/ui/command_button.h"
#include "platform/ui/constants.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"
#include "shell/screens/menu/mdiMain.h"
#include "tools/cadastros_sim/reference_rows.h"
#include "tools/cadastros_sim/reference_tables.h"

namespace {

// The text of an error that reached the program, with the server's own words for a database
// error.
std::string describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const db::Error& e) {
    return "erro do banco " + e.sqlstate() + ": " + e.server_message();
  } catch (const vb::RuntimeError& e) {
    return "erro " + std::to_string(e.number()) + ": " + e.what();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "exceção desconhecida";
  }
}

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A user who looks for something in every dialog that opens and then leaves it: a question is
// answered with its way out, a search dialog's search is run for every row and the first row
// chosen.
class SearchingHost : public ui_test::TestHost {
 public:
  std::vector<std::string> messages;  // every message box's text
  std::vector<std::string> errors;    // every error that reached the error handler

  int message_box(const ui::MessageBoxRequest& request) override {
    messages.push_back(request.prompt);
    switch (request.buttons & 7) {
      case ui::vbOKOnly:
        return ui::vbOK;
      case ui::vbAbortRetryIgnore:
        return ui::vbAbort;
      case ui::vbYesNo:
        return ui::vbNo;
      default:
        return ui::vbCancel;
    }
  }
  int task_dialog(const ui::TaskDialogRequest& request) override {
    messages.push_back(request.main_instruction + " " + request.content);
    return ui::vbCancel;
  }
  std::optional<std::string> input_box(const ui::InputBoxRequest&) override { return {}; }
  std::optional<std::string> file_dialog(const ui::FileDialogRequest&) override { return {}; }
  std::optional<ui::Color> color_dialog(ui::Color) override { return {}; }
  ui::Menu* popup_menu(ui::Form&, ui::Menu&) override { return nullptr; }

  void run_modal(ui::Form& form) override {
    dialogs_opened.push_back(form.Name());
    if (depth_ < 3) {
      ++depth_;
      search_in(form);
      --depth_;
    }
    // Unloaded, so that a dialog kept by the session starts afresh in the next test.
    if (form.loaded()) form.Unload();
    if (form.Visible()) form.Hide();
  }

  std::vector<std::string> dialogs_opened;

 private:
  static void search_in(ui::Form& form) {
    for (ui::Control* c : form.Controls()) {
      if (c->kind() != ui::ControlKind::TextBox || !c->Enabled()) continue;
      const std::string& name = c->Name();
      if (starts_with(name, "txtSearch") || starts_with(name, "txtBusca") ||
          starts_with(name, "txtFilter") || starts_with(name, "txtLocalizar")) {
        static_cast<ui::TextBox*>(c)->SetText("");  // every row
      }
    }
    for (ui::Control* c : form.Controls()) {
      if (c->kind() != ui::ControlKind::CommandButton || !c->Enabled()) continue;
      if (c->Name() == "cmdLP_RefreshGrid" || c->Name() == "cmdBuscar") {
        static_cast<ui::CommandButton*>(c)->user_click();
      }
    }
    choose_first_row(form);
  }
  // The first row found is chosen, so that what the caller reads of the chosen record runs too.
  static void choose_first_row(ui::Form& form) {
    for (ui::Control* c : form.Controls()) {
      if (c->kind() != ui::ControlKind::ReportControl || !c->shown()) continue;
      auto* grid = static_cast<ui::ReportControl*>(c);
      if (grid->Rows().Count() == 0) continue;
      grid->user_select(grid->Rows().Row(0));
      for (ui::Control* b : form.Controls()) {
        if (b->kind() != ui::ControlKind::CommandButton || !b->shown() || !b->Enabled()) continue;
        std::string caption = static_cast<ui::CommandButton*>(b)->Caption();
        std::erase(caption, '&');
        if (caption == "Selecionar" || caption == "OK" || caption == "Ok") {
          static_cast<ui::CommandButton*>(b)->user_click();
          return;
        }
      }
      return;
    }
  }
  int depth_ = 0;
};

class LookupsTest : public voq::test::DatabaseTest,
                    public ::testing::WithParamInterface<ProgramForm> {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(sign_in_first_administrator(params()));
    // One row in each register the suite's other program keeps, as a newcomer has them.
    // A family's code starts with the code of its level above ("01", "0101", "010101").
    std::map<std::string, std::string> codes;
    for (const cadastros_sim::ReferenceTable& table : cadastros_sim::reference_tables()) {
      const std::string above = table.parent_name != nullptr ? codes[table.parent_name] : "";
      const std::string code = table.level_code_width > 0 ? above + "01" : "1";
      codes[table.name] = code;
      const auto added = cadastros_sim::import_csv(
          table, code + ";Registro de teste" + (above.empty() ? "" : ";" + above) + "\n");
      ASSERT_TRUE(added.errors.empty()) << table.name << ": " << added.errors.front();
    }
    app::install_program_services();
    ui::set_error_handler([this](std::exception_ptr e) { host_.errors.push_back(describe(e)); });
  }
  void TearDown() override {
    for (ui::Form* form : {form_.get(), static_cast<ui::Form*>(main_.get())}) {
      try {
        if (form != nullptr && form->loaded()) form->Unload();
      } catch (...) {
      }
    }
    core::register_main_window(nullptr);
    form_.reset();
    main_.reset();
    ui::set_error_handler({});
    Marn_Generic::ResetTransactionState();
    Session() = SessionContext{};
    DatabaseTest::TearDown();
  }

  // Runs one look-up; what went wrong in it is added to `faults` under `what`.
  void run(const std::string& what, const std::function<void()>& action,
           std::vector<std::string>& faults) {
    host_.errors.clear();
    host_.messages.clear();
    try {
      action();
    } catch (const ui::EndProgram&) {
      faults.push_back(what + ": encerrou o programa");
    } catch (...) {
      faults.push_back(what + ": " + describe(std::current_exception()));
    }
    for (const std::string& e : host_.errors) faults.push_back(what + ": " + e);
    // A database error the form caught itself still reaches the user in its words.
    for (const std::string& m : host_.messages) {
      if (m.find("banco de dados") != std::string::npos) faults.push_back(what + ": \"" + m + "\"");
    }
  }

  long logged_errors() {
    return conn().open("SELECT count(*) FROM voq_ErrorLOG").Fields(0).Value().to_long();
  }

  SearchingHost host_;
  std::unique_ptr<ui::Form> form_;
  std::unique_ptr<mdiMain> main_;
};

TEST_P(LookupsTest, EveryLookUpRunsWithoutAServerError) {
  form_ = GetParam().make();
  std::vector<ui::LookupField*> fields;
  std::vector<ui::CommandButton*> buttons;
  for (ui::Control* c : form_->Controls()) {
    if (c->kind() == ui::ControlKind::CodeDescription ||
        c->kind() == ui::ControlKind::PersistCombo) {
      auto* field = static_cast<ui::LookupField*>(c);
      if (field->Search) fields.push_back(field);
    } else if (c->kind() == ui::ControlKind::CommandButton && starts_with(c->Name(), "cmdSearch")) {
      buttons.push_back(static_cast<ui::CommandButton*>(c));
    }
  }
  if (fields.empty() && buttons.empty()) return;
  prepare_program_form(*form_, Session().Connection());
  if (form_->MDIChild()) {
    main_ = std::make_unique<mdiMain>();
    core::register_main_window(main_.get());
    main_->Show();
  }
  std::vector<std::string> faults;
  run(
      "abertura", [&] { form_->Show(); }, faults);
  ASSERT_TRUE(form_->loaded()) << GetParam().name << " não abriu";
  const long logged = logged_errors();
  for (ui::LookupField* field : fields) {
    run(
        field->Name() + " (busca)", [&] { field->RaiseLookup(ui::kLookupSearch); }, faults);
    run(
        field->Name() + " (código)",
        [&] {
          field->SetCode("1");
          field->RaiseLookup(ui::kLookupCode);
        },
        faults);
  }
  // A search button may sit on a page not shown: its handler is run as a click would.
  for (ui::CommandButton* button : buttons) {
    if (button->Click)
      run(
          button->Name(), [&] { button->Click(); }, faults);
  }
  if (logged_errors() != logged) faults.push_back("erros registrados em voq_ErrorLOG");
  RecordProperty("lookups", static_cast<int>(2 * fields.size() + buttons.size()));
  RecordProperty("dialogs", static_cast<int>(host_.dialogs_opened.size()));
  std::string found;
  for (const std::string& f : faults) found += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << GetParam().name << ":" << found;
}

INSTANTIATE_TEST_SUITE_P(ProgramForms, LookupsTest, ::testing::ValuesIn(program_forms()),
                         [](const ::testing::TestParamInfo<ProgramForm>& info) {
                           return info.param.name;
                         });

}  // namespace
