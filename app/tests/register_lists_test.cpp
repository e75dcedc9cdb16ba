// The windows a first day keeps open while registers are made elsewhere: a movement type saved
// in its register while the window is open is in the window's list when the window comes back
// to the front, with what was chosen and typed there kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/program_services.h"
#include "app/tests/program_forms.h"
#include "core/session/register_changes.h"
#include "core/session/session_context.h"
#include "platform/testing/database.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "production/screens/orders/frmOP.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "services/screens/orders/frmOrdemServico.h"

namespace {

// A movement type every one of these windows offers.
std::string movement_type(const std::string& key, const std::string& code,
                          const std::string& name) {
  // The arguments are pasted between quotes as they stand, so none may contain a single quote.
  return "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, "
         "moty_pedido_compra,"
         " moty_producao, moty_gera_nota, moty_balcao) VALUES ('" +
         key + "', '" + code + "', '" + name + "', 'E', 1, 1, 1, 1)";
}

class RegisterListsTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(sign_in_first_administrator(params()));
    app::install_program_services();
    // MT1 exists before any window opens; it is the choice that each window must still hold after
    // its list is refilled.
    conn().execute(movement_type("MT1", "0901", "PRIMEIRO TIPO"));
  }
  void TearDown() override {
    // The session outlives the test object, so it is emptied here, before the database fixture is
    // taken down, and the next test does not start signed in.
    Session() = SessionContext{};
    DatabaseTest::TearDown();
  }
  ui_test::TestHost host;
};

// One row of the test's table, hiding the form's class so that unlike windows go through the same
// loop. The accessors cast without checking, so they may only be given a form built by the same
// row's make.
struct Window {
  const char* name;
  std::function<std::unique_ptr<ui::Form>()> make;
  std::function<ui::ComboBox&(ui::Form&)> list;
  std::function<ui::TextBox&(ui::Form&)> field;
};

// F is deduced from the two member pointers, so both controls must be declared in the form class
// itself: a pointer to an inherited member would name the base class instead.
template <class F>
Window window(const char* name, ui::ComboBox F::*list, ui::TextBox F::*field) {
  return {name, [] { return std::make_unique<F>(); },
          [list](ui::Form& f) -> ui::ComboBox& { return static_cast<F&>(f).*list; },
          [field](ui::Form& f) -> ui::TextBox& { return static_cast<F&>(f).*field; }};
}

TEST_F(RegisterListsTest, AMovementTypeSavedMeanwhileIsOfferedWhenTheWindowComesBack) {
  const Window windows[] = {
      window("pedido de compra", &purchasing::frmProduct_Request::cboMoty,
             &purchasing::frmProduct_Request::txtDocu_Numb),
      window("ordem de produção", &production::frmOP::cboMoty_Entrada, &production::frmOP::txtMemo),
      window("ordem de serviço", &services::frmOrdemServico::cboMoty,
             &services::frmOrdemServico::txtCust_Fantasia),
      window("frente de loja", &sales::counter_sale::frmPedVenda_Balcao::cboDET_Tipo_Movimento,
             &sales::counter_sale::frmPedVenda_Balcao::txtCondicao_Pagamento_Code),
  };
  // Gives each window its own new key, MT20 to MT23. The rows stay in the database between
  // windows, so a repeated key would already be listed at opening and prove nothing about the
  // refill.
  int n = 0;
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    std::unique_ptr<ui::Form> form = w.make();
    prepare_program_form(*form, conn());
    form->Show();
    ui::ComboBox& list = w.list(*form);
    const int first = ui::find_key(list, "MT1");
    ASSERT_GE(first, 0);
    list.SetListIndex(first);
    w.field(*form).SetText("digitado");

    // The register saves a new type while its window is in front.
    ui::Form registry("frmRegistro");
    registry.Show();
    const std::string key = "MT2" + std::to_string(n++);
    conn().execute(movement_type(key, "0902", "NOVO TIPO"));
    // The row above went in by plain SQL, so the change to the table has to be announced by hand.
    core::note_register_change("Moviment_Type");
    registry.Unload();
    form->user_activate();

    EXPECT_GE(ui::find_key(list, key), 0);
    EXPECT_EQ(ui::selected_key(list), "MT1");
    EXPECT_EQ(w.field(*form).Text(), "digitado");
    form->Unload();
  }
}

TEST(RefillKeepingChoiceTest, TheChoiceFollowsItsKeyOrItsTextAndAGoneOneLeavesTheFillsChoice) {
  ui::Form form("frmLista");
  ui::ComboBox keyed{&form, "cboKeyed"}, plain{&form, "cboPlain"};
  ui::add_keyed(keyed, "B", "2");
  keyed.SetListIndex(0);
  plain.AddItem("SEM CHAVE");
  plain.SetListIndex(0);
  // The fill selects key 1 and adds OUTRO ahead of SEM CHAVE, which moves from index 0 to 1. Key 2
  // and SEM CHAVE can therefore only come back by key and by text, not by position.
  ui::refill_keeping_choice({&keyed, &plain}, [&] {
    keyed.Clear();
    for (const char* k : {"1", "2", "3"}) ui::add_keyed(keyed, std::string("tipo ") + k, k);
    keyed.SetListIndex(0);
    plain.Clear();
    plain.AddItem("OUTRO");
    plain.AddItem("SEM CHAVE");
  });
  EXPECT_EQ(ui::selected_key(keyed), "2");
  EXPECT_EQ(plain.Text(), "SEM CHAVE");
  // Key 2 is missing from this fill, so its own selection, 9, stands.
  ui::refill_keeping_choice(keyed, [&] {
    keyed.Clear();
    ui::add_keyed(keyed, "tipo 9", "9");
    keyed.SetListIndex(0);
  });
  EXPECT_EQ(ui::selected_key(keyed), "9");
}

}  // namespace
