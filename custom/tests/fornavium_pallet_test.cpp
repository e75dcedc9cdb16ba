// The Fornavium pallet return against a receivable: the receivable's figures in values and
// pallets, the driver's credit and its description, the checks before posting, and the two
// writes (the receivable's movement and the driver's payable) in one transaction, the pending
// value read again under lock so two workstations never return more than is pending.
#include <gtest/gtest.h>

#include <string>

#include "core/screens/forms/form_instances.h"
#include "custom/screens/fornavium/frmFornavium_Palete.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "sales/tests/sell_order_fixture.h"

namespace custom {
namespace {

// Shared by the single-user check and the two-workstation test, which both have to meet this exact
// text.
constexpr const char* kNoMore = "Você não pode devolver mais paletes que a quantidade pendente.";

// Seeds two receivables: T1, whose order has a carrier, and T2, whose order has none. The value
// per pallet is 10, so T1's 300 reads as 30 pallets throughout the tests.
class FornaviumPalletTest : public sales::test::SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    setting("FORNAVIUM_VALOR_PALETE", "10");
    conn().execute_script(
        "UPDATE Customer SET cust_code = '000077', cust_alia = ' XYZ ' WHERE cust_pkey = 'C1';"
        "INSERT INTO Carrier (carr_pkey, carr_alia) VALUES ('K1', ' ABC ');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_carr_fkey) VALUES"
        " ('O1', '0000004711', 'C1', 'K1'), ('O2', '0000004712', 'C1', NULL);"
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_emissao) VALUES ('010004', '0004', 'DEVOLUÇÃO', 0, -1, 0),"
        " ('010001', '0001', 'EMISSÃO', 1, 1, 1);"
        "INSERT INTO Distributor (dist_pkey, dist_alia) VALUES ('01000461', 'MOTORISTAS');"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc) VALUES ('010010094', '0094',"
        " 'FRETES');"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_vivi_fkey, tore_valu,"
        " tore_paid_valu, tore_valu_liqu) VALUES ('T1', 'C1', 'O1', 300, 0, 300),"
        " ('T2', 'C1', 'O2', 100, 0, 100);");
  }
  // The form lives in Forms() and not in the test, so it is unloaded before the base fixture is
  // torn down.
  void TearDown() override {
    Forms().unload<frmFornavium_Palete>();
    SellOrderTest::TearDown();
  }
  // Unloads any earlier form first, so that each call starts from the receivable as the database
  // now has it. Do not go on using a reference from an earlier call.
  frmFornavium_Palete& open(const std::string& key = "T1") {
    Forms().unload<frmFornavium_Palete>();
    frmFornavium_Palete& f = Forms().get<frmFornavium_Palete>();
    f.Load();
    f.VoqLoad(key);
    f.Show();
    return f;
  }
  // One text for all payables, fields split by "|" and rows by ";". trim_scale makes 5.00 read
  // "5", and with no payables the aggregate is null, which the tests see as "<null>".
  std::string payables() {
    return scalar(
        "SELECT string_agg(topa_dist_fkey || '|' || topa_docu_numb || '|' ||"
        " trim_scale(topa_valu) || '|' || topa_desc || '|' || topa_memo || '|' ||"
        " topa_cafl_fkey, ';' ORDER BY topa_pkey) FROM Account_ToPay");
  }
  std::string pending() {
    return number("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = 'T1'");
  }
};

TEST_F(FornaviumPalletTest, TheReceivableShowsInValuesAndPalletsAndTheCreditFollowsTheCount) {
  frmFornavium_Palete& f = open();
  EXPECT_EQ(f.panCust_Code.Caption(), "000077");
  EXPECT_EQ(f.panCust_Alia.Caption(), "XYZ");
  EXPECT_EQ(f.panPendente_Palete.Caption(), "30");
  struct Case {
    const char *typed, *description, *value, *credit;
  };
  // The credit is 5% of the returned value: 12 pallets give 120,00 and 6,00. The description shows
  // whole pallets, yet only a count of exactly 1 is singular, so "1,5" reads "1 PALETES". Decimals
  // after the second are cut, not rounded: 2,129 counts as 2,12 and gives 21,20.
  for (const Case& c : {Case{"12", "ABC 12 PALETES 4711 XYZ", "120,00", "6,00"},
                        Case{"1", "ABC 1 PALETE 4711 XYZ", "10,00", "0,50"},
                        Case{"1,5", "ABC 1 PALETES 4711 XYZ", "15,00", "0,75"},
                        Case{"2,129", "ABC 2 PALETES 4711 XYZ", "21,20", "1,06"}}) {
    f.txtDevolver_Palete.SetText(c.typed);
    EXPECT_EQ(f.panDescricao.Text(), c.description) << c.typed;
    // Looks for the figure inside the caption, so other text around it does not matter.
    EXPECT_NE(f.panDevolver_Valor.Caption().find(c.value), std::string::npos)
        << f.panDevolver_Valor.Caption();
    EXPECT_NE(f.panCredito_Valor.Caption().find(c.credit), std::string::npos)
        << f.panCredito_Valor.Caption();
  }
}

// The checks: the voucher, the count, the confirmation, the pending pallets; nothing written.
TEST_F(FornaviumPalletTest, BadInputIsToldAndNothingIsPosted) {
  frmFornavium_Palete& f = open();
  struct Case {
    const char *voucher, *typed;
    bool confirms;
    const char* message;
  };
  // Each case fails a later check than the one before. The last asks for 30,01 pallets, a value of
  // 300,10 against 300 pending, and is refused only after the user has confirmed, hence the extra
  // answer.
  for (const Case& c : {Case{"   ", "10", false, "Informe o número do vale."},
                        Case{"5520", "0", false, "Informe a quantidade de vales."},
                        Case{"5520", "30,01", true, kNoMore}}) {
    f.txtNumero_Vale_Devolucao.SetText(c.voucher);
    f.txtDevolver_Palete.SetText(c.typed);
    if (c.confirms) host.answer("Confirma lançamento?", ui::vbYes);
    host.answer(c.message, ui::vbOK);
    f.cmdLancar_Click();
  }
  // The voucher 5520 is still in its box from the last case, so this valid input gets as far as
  // the confirmation, where the answer is no.
  f.txtDevolver_Palete.SetText("5");
  host.answer("Confirma lançamento?", ui::vbNo);
  f.cmdLancar_Click();
  EXPECT_EQ(payables(), "<null>");
  EXPECT_EQ(pending(), "300");
  EXPECT_TRUE(f.loaded());

  // Queued before open, because the message appears while the form is loading.
  host.answer("OC não localizada!", ui::vbOK);
  frmFornavium_Palete& none = open("T2");  // an order without carrier
  EXPECT_FALSE(none.cmdLancar.Enabled());
}

// A return moves the receivable and gives the driver his credit, then the form closes; the
// last pending pallets can be returned, and then nothing more.
TEST_F(FornaviumPalletTest, AReturnMovesTheReceivableAndCreditsTheDriverTogether) {
  // Ten pallets are worth 100: the pending value falls from 300 to 200, 20 pallets remain, and the
  // driver is credited 5.
  frmFornavium_Palete& f = open();
  f.txtNumero_Vale_Devolucao.SetText("5520");
  f.txtDevolver_Palete.SetText("10");
  host.answer("Confirma lançamento?", ui::vbYes);
  f.cmdLancar_Click();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(pending(), "200");
  EXPECT_EQ(scalar("SELECT remo_memo FROM Account_ToReceive_Moviment WHERE remo_tore_fkey ="
                   " 'T1'"),
            "5520 DEVOLVEU 10 FALTA 20");
  EXPECT_EQ(payables(),
            "01000461|5520|5|ABC 10 PALETES 4711 XYZ|5520 DEVOLVEU 10 FALTA 20|010010094");

  // Returning exactly the 20 pallets left tests the limit itself: 200 against 200 is accepted and
  // leaves 0.
  frmFornavium_Palete& rest = open();
  rest.txtNumero_Vale_Devolucao.SetText("5521");
  rest.txtDevolver_Palete.SetText("20");
  host.answer("Confirma lançamento?", ui::vbYes);
  rest.cmdLancar_Click();
  EXPECT_EQ(pending(), "0");
  EXPECT_NE(payables().find("5521 DEVOLVEU 20 FALTA 0"), std::string::npos);
}

// A failed payable takes the receivable's movement with it.
TEST_F(FornaviumPalletTest, AFailedCreditLeavesTheReceivableAsItWas) {
  // The trigger makes the database refuse any payable, so the posting fails partway through and
  // not in the form's own checks.
  conn().execute_script(
      "CREATE FUNCTION refuse_payable() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'recusado'; END $$;"
      "CREATE TRIGGER refuse_payable BEFORE INSERT ON Account_ToPay FOR EACH ROW EXECUTE"
      " FUNCTION refuse_payable();");
  frmFornavium_Palete& f = open();
  f.txtNumero_Vale_Devolucao.SetText("5520");
  f.txtDevolver_Palete.SetText("10");
  host.answer("Confirma lançamento?", ui::vbYes);
  host.answer(ui::vbOK);  // the error handler's message
  f.cmdLancar_Click();
  // The form closes only after a successful posting, so it is still loaded here.
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(pending(), "300");
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_ToReceive_Moviment"), "0");
}

// Two workstations each returning 20 of the 30 pending pallets: one is refused.
TEST_F(FornaviumPalletTest, TwoWorkstationsNeverReturnMoreThanIsPending) {
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const std::function<void()>& together) {
        become_workstation();
        // Each process gets its own host, so the answers queued below belong to that workstation
        // alone. It is not deleted here.
        ui_test::TestHost& station = *new ui_test::TestHost;
        // Opened before together(), so both forms show 30 pending pallets and the refusal has to
        // come from the later read at posting.
        frmFornavium_Palete& f = open();
        f.txtNumero_Vale_Devolucao.SetText("V" + std::to_string(i));
        f.txtDevolver_Palete.SetText("20");
        station.answer("Confirma lançamento?", ui::vbYes);
        // Both processes queue the refusal, since either may lose; the winner never meets it.
        station.answer(kNoMore, ui::vbOK);
        together();
        f.cmdLancar_Click();
        // A form still loaded means the posting was refused, so 1 marks the loser and 0 the
        // winner.
        return f.loaded() ? 1 : 0;
      });
  // A sum of 1 means that exactly one was refused, whichever came first. The other's 20 pallets
  // take 200 from 300, leaving 100 and a single payable.
  EXPECT_EQ(outcomes[0] + outcomes[1], 1);
  EXPECT_EQ(pending(), "100");
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_ToPay"), "1");
}

}  // namespace
}  // namespace custom
