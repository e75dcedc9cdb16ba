// The document's contact text from the contacts ticked in the contact register, in the layout
// the setting chooses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

class OrderEntryContactsTest : public OrderEntryTest {
 protected:
  void TearDown() override {
    order_entry_services() = {};
    OrderEntryTest::TearDown();
  }
};

TEST_F(OrderEntryContactsTest, TickedContactsBecomeTheContactText) {
  const std::vector<ChosenContact> ticked = {{"Ana", "", "1111", "Campinas", "SP"},
                                             {"Bruno", "b@x.com", "2222", "", ""}};
  struct Case {
    const char* layout;
    std::string text;  // empty: the earlier text stays
  };
  for (const Case& c :
       {Case{"", "Ana; Bruno"}, Case{"1", "Ana; Bruno (b@x.com)"},
        Case{"2", "Ana\r\n1111\r\nBruno\r\n2222\r\nb@x.com"},
        Case{"3", "Ana\r\n1111\r\nCampinas/SP\r\nBruno\r\n2222\r\nb@x.com"},
        Case{"4", "Campinas/SP\r\n1111\r\nAna\r\n2222\r\nb@x.com\r\nBruno"}, Case{"7", ""}}) {
    setting("SELLER_SEL_CONTATO_FORMATO", c.layout);
    std::string asked;
    order_entry_services().contact_picker = [&](const std::string& customer, bool listed) {
      asked = customer + (listed ? "/listed" : "/empty");
      return ticked;
    };
    auto f = open_form(2);
    fill_header(*f);
    f->txtContatos.SetText("anterior");
    f->cmdAdd_Contact.Click();
    EXPECT_EQ(asked, "01000001/listed");
    EXPECT_EQ(f->txtContatos.Text(), c.text.empty() ? "anterior" : c.text) << c.layout;
  }
  // Without a customer the register opens free and empty; unticked, the text stays.
  order_entry_services().contact_picker = [](const std::string& customer, bool listed) {
    EXPECT_EQ(customer, "");
    EXPECT_FALSE(listed);
    return std::vector<ChosenContact>{};
  };
  auto f = open_form(2);
  f->VoqNew();
  f->txtContatos.SetText("anterior");
  f->cmdAdd_Contact_Click();
  EXPECT_EQ(f->txtContatos.Text(), "anterior");
}

}  // namespace
}  // namespace sales::test
