// Titles and purchase orders made from service orders: the installment arithmetic, the
// receivables per installment with their numbers and settings, a rerun that makes no title
// twice, a failing order that keeps nothing of itself, the payables form per unbilled item with
// the count of what was saved, and the purchase order prepared from the order's product.
#include <gtest/gtest.h>

#include "core/screens/forms/unsaved_input.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/dialogs/receipt_entries.h"
#include "finance/screens/cheques/forms/cheque_commands.h"
#include "finance/screens/cheques/forms/frmCad_Cheques.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "services/console/os_console_store.h"
#include "services/screens/console/frmOS_Financeiro.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

using mod_frmOS_Maintenance::console_openers;
using mod_frmOS_Maintenance::PayablePrefill;

vb::Currency money(const char* text) { return *vb::Currency::parse(text); }

TEST(InstallmentValue, CutsTheTotalThenRoundsEachShareOnItsOwn) {
  const struct {
    const char* total;
    const char* percent;
    const char* value;
  } cases[] = {
      {"100", "30", "30"},           {"100", "40", "40"}, {"100", "33.33", "33.33"},
      {"10.129", "100", "10.12"},  // the total is cut, never rounded, before the share
      {"0.05", "50", "0.03"},      // half a cent goes away from zero
      {"99.99", "33.3333", "33.33"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mod_frmOS_Maintenance::installment_value(money(c.total), money(c.percent)),
              money(c.value))
        << c.total << " × " << c.percent << "%";
}

// Orders 1234 and 1300 of two customers, billed items worth 100.00 and 50.00, a 30/30/40 term;
// the finance movement type of the issue and the settings the titles take.
class TitlesFromOrdersTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    clock_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 3, 15, 10, 0, 0),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    conn().execute_script(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno,"
        " mofi_emissao, mofi_credito, mofi_juros, mofi_multa, mofi_stat) VALUES"
        " ('010001', '0001', 'EMISSÃO', 1, 1, 0, 0, false, 0, 1, 0, 0, 0, 0);"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('01000123', '000123', 'ACME LTDA', 'Acme'), ('01000200', '000200', 'BETA', 'Beta');"
        "INSERT INTO Installmenting (tall_pkey, tall_desc) VALUES ('T3', '30/60/90');"
        "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
        " tald_perc) VALUES ('D2', 'T3', '2', 60, 30), ('D1', 'T3', '1', 30, 30),"
        " ('D3', 'T3', '3', 90, 40);"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome) VALUES ('PIX', 'Pix')");
    setting("CASH_FLOW_DEFAULT", "CF-PADRAO");
    setting("ACCOUNT_DEFAULT", "CC-1");
    setting("OS_CAFL_RECEBER", "");
    product("P1");
    product("P2");
    order("O1", "1234", "001", "01000123");
    order("O2", "1300", "001", "01000200");
    item("I1", "O1", "P1", 4, {.billed = true});
    item("I2", "O2", "P2", 2, {.billed = true});
    conn().execute_script(
        "UPDATE OS_Itens SET osit_unit_price = 25 WHERE osit_pkey IN ('I1', 'I2');"
        "UPDATE OS SET oser_tall_fkey = 'T3'");
  }
  void TearDown() override {
    console_openers() = {};
    clock_.reset();
    ServiceOrderTest::TearDown();
  }
  // The dialog confirmed with the customer it proposed, or typed anew, and the payment type.
  void confirm_dialog(const std::string& code = "", int payment = 0) {
    host.answer("Confirma geração dos títulos a receber?", ui::vbYes);
    host.on_modal<frmOS_Financeiro>([this, code, payment](frmOS_Financeiro& f) {
      proposed_ = f.perCliente.Code() + " " + f.perCliente.Description();
      if (!code.empty()) {
        f.perCliente.SetCode(code);
        f.perCliente.RaiseLookup(ui::kLookupCode);
      }
      f.cboGeneric.SetListIndex(payment);
      f.cmdSalvar_Click();
    });
  }
  std::vector<std::string> titles() {
    std::vector<std::string> out;
    db::Recordset rs = conn().open(
        "SELECT tore_docu_numb || ' ' || tore_sequ || ' ' || trim_scale(tore_valu)::text || ' ' ||"
        " to_char(tore_due__date, 'YYYY-MM-DD') || ' ' || tore_cust_fkey || ' ' ||"
        " COALESCE(tore_cafl_fkey, '-') || ' ' || COALESCE(tore_acpa_fkey, '-') || ' ' ||"
        " tore_oser_fkey FROM Account_ToReceive ORDER BY tore_docu_numb");
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  std::unique_ptr<voq::test::ClockPin> clock_;
  std::string proposed_;
};

TEST_F(TitlesFromOrdersTest, EachInstallmentBecomesATitleOfTheChosenCustomer) {
  const std::string batch = console::tag_orders({"O1", "O2"});
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  confirm_dialog("200", 1);
  host.answer("Títulos gerados com sucesso!", ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(batch);
  EXPECT_EQ(proposed_, "000123 Acme");  // the first order's customer
  EXPECT_EQ(titles(),
            (std::vector<std::string>{"AS1234/1 0001 30 2026-04-14 01000200 CF-PADRAO PIX O1",
                                      "AS1234/2 0002 30 2026-05-14 01000200 CF-PADRAO PIX O1",
                                      "AS1234/3 0003 40 2026-06-13 01000200 CF-PADRAO PIX O1",
                                      "AS1300/1 0001 15 2026-04-14 01000200 CF-PADRAO PIX O2",
                                      "AS1300/2 0002 15 2026-05-14 01000200 CF-PADRAO PIX O2",
                                      "AS1300/3 0003 20 2026-06-13 01000200 CF-PADRAO PIX O2"}));
}

// Three equal thirds of 100.00: the last takes the cent the rounded others leave.
TEST_F(TitlesFromOrdersTest, TheLastInstallmentTakesWhatTheOthersLeave) {
  conn().execute("UPDATE Installmenting_Day SET tald_perc = 33.3333");
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  confirm_dialog();
  host.answer("Títulos gerados com sucesso!", ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(console::tag_orders({"O1"}));
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(tore_valu)::text, ' ' ORDER BY tore_docu_numb)"
                   " FROM Account_ToReceive"),
            "33.33 33.33 33.34");
}

// A second run over the same orders finds nothing left to make; an order added to the batch
// later still gets its own titles.
TEST_F(TitlesFromOrdersTest, ARerunNeverMakesTheTitlesTwice) {
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  confirm_dialog();
  host.answer("Títulos gerados com sucesso!", ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(console::tag_orders({"O1"}));
  ASSERT_EQ(titles().size(), 3u);

  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  host.answer("Não existem títulos a serem gerados!", ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(console::tag_orders({"O1"}));
  EXPECT_EQ(titles().size(), 3u);

  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  confirm_dialog();
  host.answer("Títulos gerados com sucesso!", ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(console::tag_orders({"O1", "O2"}));
  EXPECT_EQ(count("Account_ToReceive WHERE tore_oser_fkey = 'O1'"), 3);
  EXPECT_EQ(count("Account_ToReceive WHERE tore_oser_fkey = 'O2'"), 3);
}

TEST_F(TitlesFromOrdersTest, OrdersWithoutTermOrBilledItemsAreNotSelected) {
  conn().execute_script(
      "UPDATE OS SET oser_tall_fkey = '' WHERE oser_pkey = 'O1';"
      "UPDATE OS_Itens SET osit_sai_nota = 0 WHERE osit_pkey = 'I2'");
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  host.answer("Não existem títulos a serem gerados!", ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(console::tag_orders({"O1", "O2"}));
  EXPECT_EQ(count("Account_ToReceive"), 0);
}

TEST_F(TitlesFromOrdersTest, CancellingTheDialogOrTheQuestionMakesNothing) {
  const std::string batch = console::tag_orders({"O1"});
  host.answer("Confirma geração dos Títulos?", ui::vbNo);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(batch);
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  host.on_modal<frmOS_Financeiro>([this](frmOS_Financeiro& f) {
    f.perCliente.SetCode("");
    host.answer("Preencha o campo Cliente.", ui::vbOK);
    f.cmdSalvar_Click();
    EXPECT_TRUE(f.Visible());
    f.cmdFechar_Click();
  });
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(batch);
  EXPECT_EQ(count("Account_ToReceive"), 0);
}

// The second order's titles are refused by the database: nothing of that order stays, the
// first order keeps its titles.
TEST_F(TitlesFromOrdersTest, AFailedOrderKeepsNothingOfItselfAndStopsTheRun) {
  conn().execute_script(
      "CREATE FUNCTION refuse_o2() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF NEW.tore_oser_fkey = 'O2' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER refuse_o2 BEFORE INSERT OR UPDATE ON Account_ToReceive FOR EACH ROW"
      " EXECUTE FUNCTION refuse_o2()");
  const std::string batch = console::tag_orders({"O1", "O2"});
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  confirm_dialog();
  EXPECT_ANY_THROW(mod_frmOS_Maintenance::OS_Gerar_Financeiro(batch));
  EXPECT_EQ(count("Account_ToReceive WHERE tore_oser_fkey = 'O1'"), 3);
  EXPECT_EQ(count("Account_ToReceive WHERE tore_oser_fkey = 'O2'"), 0);
}

// Without the cheque register's entry installed, titles to be paid by cheque are not made without
// their cheques, and the user is told why.
TEST_F(TitlesFromOrdersTest, AChequePaymentWithoutTheChequeRegisterMakesNothing) {
  conn().execute(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_cheque_pre) VALUES"
      " ('CHQ', 'Cheque', 1)");
  const std::string batch = console::tag_orders({"O1", "O2"});
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  confirm_dialog("", 1);  // "Cheque", before "Pix"
  host.answer("A função \"Cadastro de Cheques\" não está disponível nesta versão.", ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(batch);
  EXPECT_EQ(count("Account_ToReceive"), 0);
}

// Paid by cheque: the cheque register's entry takes each instalment's cheque before the order's
// transaction; the cheques are registered with their titles, and a cheque not given leaves
// nothing of the order.
TEST_F(TitlesFromOrdersTest, ChequeInstalmentsAreRegisteredWithTheirTitles) {
  finance::cheques::install_cheque_dialogs();
  conn().execute_script(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_cheque_pre) VALUES"
      " ('CHQ', 'Cheque', 1);"
      "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01237', '237', 'BRADESCO')");
  const auto cheque = [this](const std::string& number, bool save = true) {
    host.on_modal<frmCad_Cheques>([number, save](frmCad_Cheques& f) {
      if (!save) return f.cmdCancelar.user_click();
      f.txtBank_code.SetText("237");
      EXPECT_TRUE(f.confirm_bank());
      f.txtSite.SetText("1");
      f.txtCC.SetText("2");
      f.txtDocu_Numb.SetText(number);
      f.txtSacado.SetText("ACME");
      f.cmdSalvar.user_click();
    });
  };
  // The second cheque not given: nothing of the order.
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  confirm_dialog("", 1);
  cheque("1");
  cheque("", false);
  host.answer(
      "O cheque da parcela 2 da OS 1234 não foi informado. A geração dos títulos foi "
      "interrompida nesta OS.",
      ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(console::tag_orders({"O1"}));
  EXPECT_EQ(count("Account_ToReceive"), 0);
  EXPECT_EQ(count("Checks"), 0);

  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  confirm_dialog("", 1);
  for (const char* n : {"1", "2", "3"}) cheque(n);
  host.answer("Títulos gerados com sucesso!", ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(console::tag_orders({"O1"}));
  EXPECT_EQ(count("Checks c JOIN Checks_Account a ON a.chac_chec_fkey = c.chec_pkey JOIN"
                  " Account_ToReceive t ON t.tore_pkey = a.chac_tore_fkey WHERE c.chec_valo ="
                  " t.tore_valu AND c.chec_cred_date = t.tore_due__date"),
            3);

  // A cheque already registered is refused on its form; given up, the order keeps nothing.
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  confirm_dialog("", 1);
  cheque("4");
  host.answer(
      "Já existe um cheque para o mesmo Banco, Agência, Conta Corrente e com este mesmo Número.",
      ui::vbOK);
  host.on_modal<frmCad_Cheques>([](frmCad_Cheques& f) {
    f.txtBank_code.SetText("237");
    EXPECT_TRUE(f.confirm_bank());
    f.txtSite.SetText("1");
    f.txtCC.SetText("2");
    f.txtDocu_Numb.SetText("3");
    f.txtSacado.SetText("ACME");
    f.cmdSalvar.user_click();
    f.cmdCancelar.user_click();
  });
  host.answer(core::kDiscardQuestion, ui::vbYes);  // the refused cheque given up
  host.answer(
      "O cheque da parcela 2 da OS 1300 não foi informado. A geração dos títulos foi "
      "interrompida nesta OS.",
      ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro(console::tag_orders({"O2"}));
  EXPECT_EQ(count("Account_ToReceive WHERE tore_oser_fkey = 'O2'"), 0);
  EXPECT_EQ(count("Checks"), 3);
  finance::dialogs::cheque_entry() = nullptr;
}

class PayablesFromOrdersTest : public TitlesFromOrdersTest {
 protected:
  void SetUp() override {
    TitlesFromOrdersTest::SetUp();
    item("N1", "O2", "P1", 2);
    item("N2", "O1", "P2", 1);
    item("N3", "O1", "P1", 3);
    conn().execute_script(
        "UPDATE OS_Itens SET osit_unit_price = 10.50 WHERE osit_pkey = 'N1';"
        "UPDATE OS_Itens SET osit_unit_price = 7 WHERE osit_pkey IN ('N2', 'N3')");
    console_openers().payable = [this](const PayablePrefill& p) {
      shown_.push_back(p.site + "|" + p.document + "|" + p.description + "|" + p.value + "|" +
                       p.cash_flow_code + "|" + p.cost_centre.second);
      return saves_.empty() ? false : (saves_.erase(saves_.begin()), true);
    };
  }
  std::vector<std::string> shown_;
  std::vector<bool> saves_;
};

TEST_F(PayablesFromOrdersTest, EachUnbilledItemOpensTheFormByOrderNumber) {
  saves_ = {true, true, true};
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  host.answer("Títulos gerados com sucesso!", ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro_Pagar(console::tag_orders({"O2", "O1"}));
  EXPECT_EQ(shown_, (std::vector<std::string>{"001|OS1234|OS1234 -[Produto P2]|7.00||",
                                              "001|OS1234|OS1234 -[Produto P1]|21.00||",
                                              "001|OS1300|OS1300 -[Produto P1]|21.00||"}));
}

// The closing message tells what was saved, never a success for forms closed unsaved.
TEST_F(PayablesFromOrdersTest, TheClosingMessageCountsWhatWasSaved) {
  const struct {
    std::vector<bool> saves;
    const char* message;
  } cases[] = {
      {{}, "Nenhum título a pagar foi gerado."},
      {{true}, "1 de 3 títulos a pagar foram gerados."},
      {{true, true, true}, "Títulos gerados com sucesso!"},
  };
  for (const auto& c : cases) {
    saves_ = c.saves;
    host.answer("Confirma geração dos Títulos?", ui::vbYes);
    host.answer(c.message, ui::vbOK);
    mod_frmOS_Maintenance::OS_Gerar_Financeiro_Pagar(console::tag_orders({"O1", "O2"}));
  }
}

TEST_F(PayablesFromOrdersTest, QuendaTakesItsCashFlowAndTheBranchCostCentre) {
  Session().Database = "QUENDA_CAMBUI_2";
  conn().execute_script(
      "INSERT INTO Account (acco_pkey, acco_desc) VALUES ('CC-OS', 'Assistência');"
      "UPDATE Site SET site_default_acco_fkey = 'CC-OS' WHERE site_code = '001'");
  saves_ = {true, true, true};
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  host.answer("Títulos gerados com sucesso!", ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro_Pagar(console::tag_orders({"O2"}));
  EXPECT_EQ(shown_, std::vector<std::string>{"001|OS1300|OS1300 -[Produto P1]|21.00|0092|CC-OS"});
}

TEST_F(PayablesFromOrdersTest, NoUnbilledItemSaysSo) {
  conn().execute("UPDATE OS_Itens SET osit_sai_nota = 1");
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  host.answer("Não existem títulos a serem gerados!", ui::vbOK);
  mod_frmOS_Maintenance::OS_Gerar_Financeiro_Pagar(console::tag_orders({"O1"}));
  EXPECT_TRUE(shown_.empty());
}

TEST_F(TitlesFromOrdersTest, APurchaseOrderCarriesTheOrdersProductAndQuendaNumber) {
  conn().execute_script(
      "UPDATE Product SET prod_buy__pric = 12.5 WHERE prod_pkey = 'P1';"
      "UPDATE OS SET oser_prod_fkey = 'P1', oser_prod_qtde = 3, oser_docu_numb = '4521'"
      " WHERE oser_pkey = 'O1'");
  const struct {
    const char* database;
    const char* order;
    const char* number;
    int items;
  } cases[] = {
      {"QUENDA_CAMBUI", "O1", "PS4521", 1}, {"VOQMARN", "O1", "", 1}, {"VOQMARN", "O2", "", 0}};
  for (const auto& c : cases) {
    Session().Database = c.database;
    Cls_Buy_Order po = mod_frmOS_Maintenance::OS_To_Buy_Order(c.order);
    EXPECT_EQ(po.Docu_numb, c.number) << c.database;
    EXPECT_EQ(po.Filial(), "001");
    ASSERT_EQ(po.Iten_Count(), c.items);
    if (c.items == 0) continue;
    EXPECT_EQ(po.Get_Iten(1).buoi_prod_fkey, "P1");
    EXPECT_EQ(po.Get_Iten(1).buoi_qty, money("3"));
    EXPECT_EQ(po.Get_Iten(1).buoi_unit_pric, money("12.5"));
    EXPECT_EQ(po.Get_Iten(1).buoi_sell_code, "4521");
  }
  bool opened = false;
  console_openers().purchase_order = [&](Cls_Buy_Order&) { return opened = true; };
  host.answer("Confirma geração de Pedido de Compra baseado na Ordem de Serviço selecionada?",
              ui::vbNo);
  mod_frmOS_Maintenance::OS_Gerar_Pedido_Compra("O1");
  EXPECT_FALSE(opened);
  host.answer(ui::vbYes);
  mod_frmOS_Maintenance::OS_Gerar_Pedido_Compra("O1");
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace services::test
