// The counter's dialogs through the test Host: the quick registration and the full customer
// card open on the document's customer and hand back the one chosen there; the price list
// previews a product's stored picture; the free position's lock locks the session through the
// main window.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmPreview_Foto.h"
#include "core/screens/forms/main_window_services.h"
#include "core/tests/startup_env.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/customer/frmCustomer_Sellpoint.h"
#include "sales/tests/counter_sale_fixture.h"
#include "security/screens/login/frmBloqueio.h"
#include "security/users/user_password.h"
#include "shell/screens/menu/mdiMain.h"

namespace sales::test {
namespace {

using registers::frmCustomer;
using registers::frmCustomer_Sellpoint;

TEST_F(CounterSaleTest, TheCustomerDialogsOpenOnTheDocumentsCustomerAndHandBackTheChosenOne) {
  grant_form_rights({.menu = "MNU_CADASTRO_CLIENTES", .form = "frmCustomer"});
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  // On the consumer customer the quick registration starts a new customer; the one chosen
  // there becomes the document's customer.
  std::string seen;
  host.on_modal<frmCustomer_Sellpoint>([&seen](frmCustomer_Sellpoint& d) {
    seen = std::to_string(d.tabCustomer_Sellpoint.Tab()) + "|" + d.txtDescricao.Text() + "|" +
           d.CurrentKey();
    d.VoqLoad("01000001");
    d.Hide();
  });
  f.cmdCust_Detalhes_Simp.Click();
  EXPECT_EQ(seen, std::to_string(frmCustomer_Sellpoint::kRecordPage) + "||");
  EXPECT_EQ(f.perDET_Customer.Code(), "000001");
  EXPECT_EQ(f.perDET_Customer.Description(), "Cliente Um");
  // On another customer it opens that customer; closed without one, nothing changes.
  host.on_modal<frmCustomer_Sellpoint>([&seen](frmCustomer_Sellpoint& d) {
    seen = d.CurrentKey() + "|" + d.txtDescricao.Text();
    d.cmdFechar_Click();
  });
  f.cmdCust_Detalhes_Simp.Click();
  EXPECT_EQ(seen, "01000001|Cliente Um");
  EXPECT_EQ(f.perDET_Customer.Code(), "000001");
  // The full card opens on the customer with its return button; the customer it returns on is
  // taken.
  host.on_modal<frmCustomer>([&seen](frmCustomer& d) {
    seen = d.txtCode.Text() + "|" + (d.cmdRetornar.Visible() ? "retornar" : "-");
    d.VoqLoad("01000000");
    d.cmdRetornar.Click();
  });
  f.cmdCust_Detalhes.Click();
  EXPECT_EQ(seen, "000001|retornar");
  EXPECT_EQ(f.perDET_Customer.Code(), "000000");
  EXPECT_EQ(f.perDET_Customer.Description(), "CONSUMIDOR");
}

TEST_F(CounterSaleTest, ANewDocumentCanOpenTheQuickRegistrationOnItsSearchPage) {
  setting("SELLPOINT_NOVO_BUSCA", "1");
  Form& f = open();
  int page = -1;
  std::string key;
  host.on_modal<frmCustomer_Sellpoint>([&](frmCustomer_Sellpoint& d) {
    page = d.tabCustomer_Sellpoint.Tab();
    key = d.CurrentKey();
    d.cmdFechar_Click();
  });
  f.cmdLIVRE_Novo_Orcamento_Click();
  EXPECT_EQ(page, frmCustomer_Sellpoint::kSearchPage);
  EXPECT_EQ(key, "01000000");  // loaded on the consumer customer, not started anew
  EXPECT_EQ(f.perDET_Customer.Description(), "CONSUMIDOR");
}

TEST_F(CounterSaleTest, ThePriceListPreviewsAStoredPictureAndLeavesNoCopyBehind) {
  product("P1", 10);
  product("P2", 10);
  product("P3", 10);
  // P1 a one-pixel PNG, P2 bytes that are no picture, P3 none.
  conn().execute_script(
      "UPDATE Product SET prod_type = '2';"
      "UPDATE Product SET prod_picture_small = decode('89504e470d0a1a0a0000000d4948445200000001"
      "0000000108060000001f15c489', 'hex') WHERE prod_pkey = 'P1';"
      "UPDATE Product SET prod_picture_small = decode('00010203', 'hex') WHERE prod_pkey = 'P2';");
  Form& f = open();
  EXPECT_FALSE(f.cmdLP_Exibir_Foto.Enabled());
  f.tabBalcao.SetTab(Form::kListaPreco);
  f.txtLP_Busca.SetText("Produto P");
  f.cmdLP_RefreshGrid_Click();
  ASSERT_EQ(f.rptLista_Preco.ItemCount(), 3);
  std::string shown;
  bool existed = false;
  host.on_modal<frmPreview_Foto>([&](frmPreview_Foto& d) {
    shown = d.imgFoto.Picture();
    existed = std::filesystem::exists(shown);
    d.Hide();
  });
  struct Case {
    int row;
    bool enabled;
    bool previewed;
  };
  for (const Case& c : {Case{1, true, true}, Case{2, true, false}, Case{3, false, false}}) {
    shown.clear();
    f.rptLista_Preco.user_click(f.rptLista_Preco.Item(c.row));
    EXPECT_EQ(f.cmdLP_Exibir_Foto.Enabled(), c.enabled) << c.row;
    f.cmdLP_Exibir_Foto_Click();
    EXPECT_EQ(!shown.empty(), c.previewed) << c.row;
    if (c.previewed) {
      EXPECT_TRUE(existed);
      EXPECT_FALSE(std::filesystem::exists(shown));  // the copy goes with the window
    }
  }
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// The lock of the free position is the main window's: the counter closes, the lock screen
// names the session's user, a wrong password is refused there and the right one unlocks.
TEST_F(CounterSaleTest, TheFreePositionsLockLocksTheSessionUntilTheUsersPassword) {
  voq::test::UserFolders folders;
  ASSERT_TRUE(security::set_user_password(conn(), "0000000001", "Segredo1"));
  auto main = std::make_unique<mdiMain>();
  core::register_main_window(main.get());
  main->Show();
  Form& f = open();
  ASSERT_EQ(f.tabBalcao.Tab(), Form::kLivre);
  bool counter_open_under_lock = true;
  std::string refused;
  bool unlocked = false;
  host.on_modal<frmBloqueio>([&](frmBloqueio& lock) {
    counter_open_under_lock = f.loaded();
    EXPECT_EQ(lock.txtUser.Text(), "ANA");
    lock.txtPass.SetText("Errada99");
    lock.cmdDesbloquear_Click();
    refused = lock.loaded() ? lock.lblMensagem.Caption() : std::string("<desbloqueado>");
    lock.txtPass.SetText("Segredo1");
    lock.cmdDesbloquear_Click();
    unlocked = !lock.loaded();
  });
  f.cmdBloquear_Sessao.Click();
  EXPECT_FALSE(counter_open_under_lock);
  EXPECT_EQ(refused, security::kUnlockRefusedText);
  EXPECT_TRUE(unlocked);
  EXPECT_TRUE(main->loaded());
  core::register_main_window(nullptr);
  main.reset();
}

// The grids and lists show the main window's watermark, faint and centred; the
// free position shows the shop's background picture when the program's folder holds one.
TEST_F(CounterSaleTest, TheGridsShowTheWatermarkAndTheFreePositionTheShopsPicture) {
  auto main = std::make_unique<mdiMain>();
  core::register_main_window(main.get());
  main->Show();
  // The main window starts with the logo the program ships.
  EXPECT_EQ(main->picLogo_Watermark()->Picture(), mdiMain::kLogoPicture);
  main->picLogo_Watermark()->SetPicture("marca.png");
  const std::filesystem::path picture = mod_API::program_folder() / Form::kFreeBackground;
  std::ofstream(picture, std::ios::binary) << "jpg";
  {
    Form& f = open();
    const std::string logo = main->picLogo_Watermark()->Picture();
    for (ui::ReportControl* grid : {&f.rptPedidos, &f.rptOS}) {
      EXPECT_EQ(grid->Watermark(), logo) << grid->Name();
      EXPECT_EQ(grid->WatermarkTransparency(), 20);
      EXPECT_EQ(grid->WatermarkAlignment(), 2);
    }
    for (ui::ListView* list :
         {&f.rptDuplicatas, &f.rptLista_Preco, &f.rptHistorico, &f.rptGerenciamento}) {
      EXPECT_EQ(list->Watermark(), logo) << list->Name();
      EXPECT_EQ(list->WatermarkTransparency(), 20);
      EXPECT_EQ(list->WatermarkAlignment(), 2);
    }
    EXPECT_EQ(f.picLivre.Picture(), picture.string());
    f.Unload();
  }
  std::filesystem::remove(picture);
  Form& f = open();
  EXPECT_EQ(f.picLivre.Picture(), "");
  f.Unload();
  core::register_main_window(nullptr);
}

}  // namespace
}  // namespace sales::test
