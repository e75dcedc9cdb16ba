// The stock counter of service orders: an order opened by its number once a user confirmed,
// withdrawals of what is pending first and of the excess as a new item when the stock covers it
// (nothing recorded when it does not), returns lowering the smallest items first and deleting
// the emptied ones, the order's value redone, and two workstations on one order taking turns.
#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "production/screens/reservation/frmNaoEmpenhados.h"
#include "security/screens/login/frmValidateUser.h"
#include "security/users/user_password.h"
#include "services/screens/billing/frmOS_Boqueta.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/services_commands.h"
#include "services/tests/service_order_fixture.h"
#include "shell/commands/command_registry.h"

namespace services::test {
namespace {

using billing::frmOS_Boqueta;

class CounterTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_ente, cuse_site, cuse_leve)"
        " VALUES ('0000000060', 'BALCAO', 'Balconista', '01', '001', 10)");
    security::set_user_password(conn(), "0000000060", "senha");
    product("P1", false, "01010101", "TUBO", 7.5);
    order("O1", "0000000001");
    free_stock(0);
  }
  void TearDown() override {
    Forms().unload<frmOS_Boqueta>();
    ServiceOrderTest::TearDown();
  }
  void free_stock(double qty) {
    conn().execute(
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
        " stoc_lock_qty) VALUES ('P1', 'ALMX-OS', '0', $1, 0) ON CONFLICT DO NOTHING",
        {db::Value(qty)});
    conn().execute(
        "UPDATE Stock SET stoc_actu_qty = $1 WHERE stoc_prod_fkey = 'P1'"
        " AND stoc_almx_fkey = 'ALMX-OS'",
        {db::Value(qty)});
  }
  void delivered(const std::string& item, double qty) {
    conn().execute(
        "INSERT INTO OS_Itens_Retirada (osrt_oser_fkey, osrt_prod_fkey, osrt_qtde,"
        " osrt_qtde_retirada, osrt_osit_fkey, osrt_cuse_fkey) VALUES ('O1', 'P1', $2, $2, $1,"
        " '0000000001')",
        {db::Value(item), db::Value(qty)});
  }
  // The counter from its menu command, the order opened and the user confirmed.
  frmOS_Boqueta& counter(ui_test::TestHost& h) {
    shell::CommandRegistry registry;
    add_services_commands(registry);
    (*registry.find("CALL_Servicos_Reg_Retiradas"))();
    frmOS_Boqueta& f = Forms().get<frmOS_Boqueta>();
    h.on_modal<frmValidateUser>([](frmValidateUser& d) {
      d.txtUser.user_type("BALCAO");
      d.txtPass.user_type("senha");
      d.cmdOk.user_click();
    });
    f.txtOS.SetText("1");
    f.cmdBuscar.user_click();
    return f;
  }
  // Posts the quantity of TUBO, confirming the question; `refusal` is the message it meets.
  static void post(ui_test::TestHost& h, frmOS_Boqueta& f, double qty, const std::string& ask,
                   const std::string& refusal = "") {
    f.Buscar_Produto("TUBO", true);
    f.txtQtde.SetValue(qty);
    h.answer(ask, ui::vbYes);
    if (!refusal.empty()) h.answer(refusal, ui::vbOK);
    f.Confirmar_Quantidade();
  }
  std::string items() {
    return scalar(
        "SELECT string_agg(osit_pkey || ':' || trim_scale(osit_qtde), ' ' ORDER BY osit_pkey)"
        " FROM OS_Itens");
  }
  std::string postings() {
    return scalar(
        "SELECT string_agg(COALESCE(osrt_osit_fkey, '-') || ':' || trim_scale(osrt_qtde), ' '"
        " ORDER BY osrt_ordem) FROM OS_Itens_Retirada");
  }
};

TEST_F(CounterTest, AReturnLowersTheSmallestItemsFirstAndDeletesTheEmptiedOne) {
  item("I2", "O1", "P1", 2);
  item("I5", "O1", "P1", 5);
  delivered("I2", 2);
  delivered("I5", 5);
  frmOS_Boqueta& f = counter(host);
  ASSERT_EQ(f.order_key(), "O1");
  EXPECT_EQ(f.lblUsuario.Caption(), "Usuário: Balconista");
  ASSERT_EQ(f.rptProdutos.Records().Count(), 2);
  EXPECT_EQ(f.rptProdutos.Records().Record(0).Item(frmOS_Boqueta::kColPendente).Caption(), "0.00");
  post(host, f, -4, "Confirma DEVOLUÇÃO de 4.00 unidades do item TUBO - Produto P1 ?");
  EXPECT_EQ(items(), "I5:3");
  EXPECT_EQ(postings(), "-:2 I5:5 -:-2 I5:-2");
  EXPECT_EQ(scalar("SELECT trim_scale(oser_valu) FROM OS"), "0");
  // Beyond what is launched, or of a product the order does not hold: nothing is posted.
  post(host, f, -3.5, "Confirma DEVOLUÇÃO de 3.50 unidades do item TUBO - Produto P1 ?",
       "A quantidade retirada excede o total lançado para esse item.");
  EXPECT_EQ(items(), "I5:3");
  f.tabBoqueta.user_select_tab(1);
  EXPECT_EQ(f.rptHistorico.Records().Count(), 4);
}

TEST_F(CounterTest, AWithdrawalBeyondWhatIsPendingNeedsTheStockAndRecordsNothingWithout) {
  item("I1", "O1", "P1", 2);
  frmOS_Boqueta& f = counter(host);
  host.on_modal<production::frmNaoEmpenhados>([](production::frmNaoEmpenhados& d) {
    EXPECT_EQ(d.lvwProd.ItemCount(), 1);
    d.cmdOk.user_click();
  });
  post(host, f, 3, "Confirma RETIRADA de 3.00 unidades do item TUBO - Produto P1 ?");
  EXPECT_EQ(postings(), "<null>");  // the pending part is not kept alone
  EXPECT_EQ(items(), "I1:2");
  free_stock(1);
  post(host, f, 3.009, "Confirma RETIRADA de 3.00 unidades do item TUBO - Produto P1 ?");
  EXPECT_EQ(count("OS_Itens"), 2);
  EXPECT_EQ(scalar("SELECT trim_scale(osit_qtde) || '@' || trim_scale(osit_unit_price) FROM"
                   " OS_Itens WHERE osit_pkey <> 'I1'"),
            "1@7.5");
  EXPECT_EQ(scalar("SELECT trim_scale(SUM(osrt_qtde)) FROM OS_Itens_Retirada"), "3");
  EXPECT_EQ(scalar("SELECT trim_scale(oser_valu) FROM OS"), "7.5");
  // Quantity 0 and a finished order.
  f.Buscar_Produto("TUBO", true);
  f.txtQtde.SetValue(0.004);
  host.answer("Quantidade inválida.", ui::vbOK);
  f.Confirmar_Quantidade();
  conn().execute("UPDATE OS SET oser_vivi_fkey = 'V1'");
  host.answer(
      "ATENÇÃO! A Ordem de Serviço já foi finalizada em Pedido de Venda e não poderá mais ser "
      "alterada.",
      ui::vbOK);
  f.cmdBuscar.user_click();
  EXPECT_FALSE(f.cmdF3.Enabled());
  EXPECT_TRUE(f.txtQtde.ReadOnly());
}

TEST_F(CounterTest, TwoWorkstationsWithdrawingWhatIsPendingTakeTurns) {
  item("I1", "O1", "P1", 2);
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    frmOS_Boqueta& f = counter(station);
    station.on_modal<production::frmNaoEmpenhados>(
        [](production::frmNaoEmpenhados& d) { d.cmdOk.user_click(); });
    f.Buscar_Produto("TUBO", true);
    f.txtQtde.SetValue(2);
    station.answer(ui::vbYes);
    together();
    f.Confirmar_Quantidade();
    return 0;
  });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
  // The one that came second found nothing pending and no stock for a new item.
  EXPECT_EQ(postings(), "I1:2");
  EXPECT_EQ(count("OS_Itens"), 1);
}

}  // namespace
}  // namespace services::test
