// The delivery-address picker of the search area over the customer's one address store: the
// places listed by each search column, a place stored through the card's store listed at once,
// and what picking and closing hand back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "forms/screens/search/frmSearch_Enderecos_Cliente.h"
#include "platform/ui_test/test_host.h"
#include "registers/customer/customer_address_store.h"

namespace {

using Strings = std::vector<std::string>;

// Rows come out top to bottom as the grid lists them, so an expected list checks order as well as
// content.
Strings column_of(ui::ReportControl& grid, int item) {
  Strings out;
  for (ui::ReportRow* row : grid.Rows())
    out.push_back(row->Record()->Item(item).Value().text_or_empty());
  return out;
}

// Customer 01000001 owns places 7, 8 and 9 besides the default address in its own Customer row.
// Place 8 has no name, and place 10 belongs to another customer, so no list here may show it.
class AddressPickerTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    registers::install_delivery_address_search();
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_deli_adrr, cust_deli_numb,"
        " cust_deli_city, cust_deli_stat) VALUES"
        " ('01000001', '000001', 'Construtora Ação', ' Rua Padrão ', '1', 'Recife', 'PE'),"
        " ('01000002', '000002', 'Outra', NULL, NULL, NULL, NULL);"
        "INSERT INTO QIX_Cliente_Enderecos (clend_id, clend_cust_fkey, clend_nome, clend_cpf_cnpj,"
        " clend_adrr, clend_numb, clend_city, clend_stat) VALUES"
        " (7, '01000001', 'Depósito', '111', 'Av. Central', '100', 'Olinda', 'PE'),"
        " (8, '01000001', NULL, '222', 'Rua Sem Nome', '5', 'Recife', 'PE'),"
        " (9, '01000001', 'Loja D''Água', '333', 'Rua C', '9', 'Recife', 'PE'),"
        " (10, '01000002', 'Alheio', '444', 'Rua X', '1', 'Natal', 'RN')");
  }
  ui_test::TestHost host;
};

TEST_F(AddressPickerTest, AddressesOfTheCustomerByEachColumn) {
  // mode is the list index of cboBuscar and ids are the expected values of column 6, where -1
  // stands for the default address kept in the Customer row.
  struct Case {
    int mode;
    std::string typed;
    Strings ids;
  } cases[] = {
      {0, "", {"-1", "7", "9"}},  // by place name; a null name is not listed
      {0, "entrega", {"-1"}},          {0, "d'agua", {"9"}},
      {1, "", {"-1", "7", "8", "9"}},  {1, "2", {"8"}},
      {1, "x' OR '1'='1", {}},         {2, "padrao", {"-1"}},
      {4, "recife", {"-1", "8", "9"}},
  };
  frmSearch_Enderecos_Cliente f;
  f.Load();
  f.VoqLoad("01000001");
  EXPECT_EQ(column_of(f.rptEndereco, 6), (Strings{"-1", "7", "9"}));
  // The street is stored with a blank on each side and listed without them.
  EXPECT_EQ(f.rptEndereco.Rows().Row(0).Record()->Item(2).Value().text_or_empty(), "Rua Padrão");
  // Typed text is matched past case and accents: "d'agua" finds "Loja D'Água". In mode 4 "recife"
  // gives -1, 8 and 9, since place 7 lies in Olinda.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    f.cboBuscar.SetListIndex(c.mode);
    f.txtBuscar.SetText(c.typed);
    f.cmdBuscar.Click();
    Strings ids = column_of(f.rptEndereco, 6);
    // Only the place-name column has its order checked. The other lists are sorted as text first,
    // so the comparison holds for whatever order the search returns.
    if (c.mode != 0) std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.ids);
  }
}

TEST_F(AddressPickerTest, PickingAnAddressOrClosing) {
  struct Case {
    const char* name;
    std::function<void(frmSearch_Enderecos_Cliente&)> user;
    bool success;
    const char* id;
  } cases[] = {
      {"default address",
       [](frmSearch_Enderecos_Cliente& f) {
         f.rptEndereco.user_double_click(f.rptEndereco.Rows().Row(0));
       },
       true, "-1"},
      {"nothing selected, then a row",
       [this](frmSearch_Enderecos_Cliente& f) {
         // The answer is queued before the click because the message opens inside it. With no pick
         // the window stays open, so the same run can go on to row 1, place 7.
         host.answer("Selecione um dos endereços primeiro.", ui::vbOK);
         f.cmdSave.user_click();
         EXPECT_TRUE(f.Visible());
         f.rptEndereco.user_select(f.rptEndereco.Rows().Row(1));
         f.cmdSave.user_click();
       },
       true, "7"},
      {"closed", [](frmSearch_Enderecos_Cliente& f) { f.cmdSair.user_click(); }, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmSearch_Enderecos_Cliente f;
    f.Load();
    f.VoqLoad("01000001");
    // The steps are registered before ShowModal, which runs them as the user; the results are read
    // once it has returned.
    host.on_modal<frmSearch_Enderecos_Cliente>(c.user);
    f.ShowModal();
    EXPECT_EQ(f.Success, c.success);
    EXPECT_EQ(f.Clend_ID, c.id);
  }
}

TEST_F(AddressPickerTest, APlaceStoredThroughTheCardIsListedAndAChangedOneShowsItsNewName) {
  registers::DeliveryPlace place;
  place.name = "Filial Norte";
  place.street = "Rua Nova";
  place.city = "Recife";
  place.state = "PE";
  const long id = registers::add_delivery_place("01000001", place);
  frmSearch_Enderecos_Cliente f;
  f.Load();
  f.VoqLoad("01000001");
  // The new id is taken from the store, not assumed. Places follow the default address by name, so
  // "Filial Norte" falls between "Depósito" and "Loja D'Água".
  EXPECT_EQ(column_of(f.rptEndereco, 6), (Strings{"-1", "7", std::to_string(id), "9"}));

  place.id = id;
  place.name = "Armazém";
  ASSERT_TRUE(registers::update_delivery_place(place));
  // The search runs again on the window already open, and under its new name the place moves ahead
  // of "Depósito".
  f.cmdBuscar.Click();
  EXPECT_EQ(column_of(f.rptEndereco, 0),
            (Strings{"<ENTREGA PADRÃO>", "Armazém", "Depósito", "Loja D'Água"}));
}

}  // namespace
