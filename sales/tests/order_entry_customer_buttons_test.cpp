// The buttons beside the entry form's customer: credit, card, central information, a new
// customer and the document's CRM events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/tests/connector_standin.h"
#include "platform/ui/constants.h"
#include "registers/screens/customer/frmCustomer.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

class OrderEntryCustomerButtonsTest : public OrderEntryTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void TearDown() override {
    order_entry_services() = {};
    OrderEntryTest::TearDown();
  }
};

// The card opens on the chosen customer; without one (a code that names nobody) it is refused.
TEST_F(OrderEntryCustomerButtonsTest, CustomerCardNeedsACustomer) {
  auto f = open_form(2);
  fill_header(*f);
  std::string shown_key;
  host.on_modal<registers::frmCustomer>([&](registers::frmCustomer& card) {
    shown_key = card.CurrentKey();
    card.Hide();
  });
  f->cmdCliente[1].Click();
  EXPECT_EQ(shown_key, "01000001");
  f->perCustomer.SetCode("999999");
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  host.answer("Nenhum cliente selecionado!", ui::vbOK);
  f->cmdCliente_Event(1);
  EXPECT_EQ(host.dialogs().back().instruction, "Cliente Inválido");
}

// A customer saved in the new card becomes the document's, without the company code; a card
// closed without one changes nothing.
TEST_F(OrderEntryCustomerButtonsTest, NewCustomerBecomesTheDocumentsCustomer) {
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_desc, cust_status, cust_stat, cust_coun) VALUES"
      " ('01000077', 'Cliente Novo', '2', 'SP', 'BRASIL')");
  for (bool saved : {false, true}) {
    auto f = open_form(2);
    fill_header(*f);
    // Without the right to insert the card starts no new customer; it is shown all the same.
    host.answer(ui::vbOK);
    host.on_modal<registers::frmCustomer>([&](registers::frmCustomer& card) {
      EXPECT_TRUE(card.cmdRetornar.Visible());
      if (saved) card.VoqLoad("01000077");
      card.Hide();
    });
    f->cmdCust_Novo.Click();
    EXPECT_EQ(f->perCustomer.Code(), saved ? "000077" : "000001");
    EXPECT_EQ(f->perCustomer.Description().empty(), false);
  }
}

// Credit and CRM open through the forms their areas install, with the customer code and the
// document's entity and stored key; until then they say they are not available.
TEST_F(OrderEntryCustomerButtonsTest, CreditAndCrmGoThroughTheInstalledForms) {
  auto f = open_form(2);
  fill_header(*f);
  host.answer("O formulário de limite de crédito do cliente não está disponível.", ui::vbOK);
  f->cmdCliente[0].Click();
  host.answer("O formulário de eventos do CRM não está disponível.", ui::vbOK);
  f->cmdCRM.Click();
  std::string credit_code = "<none>", crm_key = "<none>";
  int crm_mode = -1;
  order_entry_services().customer_credit = [&](const std::string& code) { credit_code = code; };
  order_entry_services().crm_events = [&](int mode, const std::string& key) {
    crm_mode = mode;
    crm_key = key;
  };
  f->cmdCliente[0].Click();
  EXPECT_EQ(credit_code, "000001");
  f->SetCurrentKey(" K7 ");
  f->cmdCRM.Click();
  EXPECT_EQ(crm_mode, 4);
  EXPECT_EQ(crm_key, " K7 ");
  auto budget = open_form(1);
  budget->VoqNew();
  budget->cmdCRM.Click();
  EXPECT_EQ(crm_mode, 5);
  EXPECT_EQ(crm_key, "");
}

// The central information asks the connector for the customer; a failure it answers is shown
// with its text, a success shows nothing.
TEST_F(OrderEntryCustomerButtonsTest, CentralInformationAsksTheConnector) {
  struct Case {
    const char* mode;
    const char* shown;  // nullptr: nothing
  };
  for (const Case& c :
       {Case{"answer", nullptr},
        Case{"fail", "Ocorreu um erro durante a chamada:\r\n\r\nFalha simulada no módulo."}}) {
    ::setenv("COMPANION_SIM_MODE", c.mode, 1);
    auto f = open_form(2);
    fill_header(*f);
    host.clear_dialogs();
    if (c.shown) host.answer(c.shown, ui::vbOK);
    f->cmdCliente[2].Click();
    ::unsetenv("COMPANION_SIM_MODE");
    EXPECT_EQ(host.dialogs().size(), c.shown ? 1u : 0u) << c.mode;
  }
  EXPECT_EQ(scalar("SELECT string_agg(DISTINCT itms_subject || '=' || itms_sended_value, ',')"
                   " FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST'"),
            "CLI_CENTRAL_INFO=01000001");
}

}  // namespace
}  // namespace sales::test
