// The dispatch form: what it shows of an invoice (an authorised NF-e locks the transport, the
// stored freight code picks its line, the ICMS-ST reminder, the real exit locked when the stock
// follows it) and of a sales order; the checks listed together; a save that needs a user
// holding the dispatch right; and the stock posting at the real exit inside the save's one
// transaction, which a short product or a refused item undoes whole.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/screens/dispatch/frmNF_Despacho.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Volumes.h"
#include "invoicing/tests/dispatch_fixture.h"
#include "security/screens/login/frmValidateUser.h"
#include "security/users/user_password.h"

namespace invoicing::test {
namespace {

class DispatchFormTest : public ShippingTest {
 protected:
  void SetUp() override {
    ShippingTest::SetUp();
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_ente, cuse_site) VALUES"
        " ('0000000050', 'CONFERENTE', 'Conferente', '01', '001')");
    security::set_user_password(conn(), "0000000050", "senha");
    grant_function("DESPACHAR NOTA FISCAL", "0000000050");
    conn().execute(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000007', 'Vera');"
        "INSERT INTO Carrier (carr_pkey, carr_code, carr_desc, carr_stat, carr_docu_01,"
        " carr_adrr, carr_city) VALUES ('010007', '0007', 'Rápido', 'MG', '11222333000181',"
        " 'Rua B', 'Contagem')");
    document("NF", "4",
             "fiou_sell_fkey = '010010000007', fiou_carr_fkey = '010007', fiou_carr_paid = 'D',"
             " fiou_carr_placa = 'ABC1234', fiou_out__date = '2024-03-10 14:30'");
    item("I1", "NF", "P1", 10);
    item("I2", "NF", "P2", 5);
  }
  std::unique_ptr<frmNF_Despacho> open(const std::string& key, int kind = 1) {
    auto f = std::make_unique<frmNF_Despacho>();
    f->Load();
    f->VoqLoad(key, kind);
    f->Show();
    return f;
  }
  void identify(const std::string& login = "CONFERENTE") {
    host.on_modal<frmValidateUser>([login](frmValidateUser& d) {
      d.txtUser.user_type(login);
      d.txtPass.user_type("senha");
      d.cmdOk.user_click();
    });
  }
  // The identified user confirms the save and the posting into the main warehouse.
  void post_into_main_warehouse() {
    identify();
    host.answer(kDispatchConfirmInvoice, ui::vbYes);
    host.answer(kDispatchConfirmStock, ui::vbYes);
    host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& c) {
      c.cboGeneric.user_select("Principal");
      c.cmdOk.user_click();
    });
  }
  std::string header() {
    return scalar(
        "SELECT COALESCE(fiou_carr_fkey, 'NULL') || '|' || fiou_carr_placa || '|' ||"
        " fiou_carr_paid || '|' || COALESCE(fiou_despacho_cuse_fkey, '-') || '|' ||"
        " COALESCE(to_char(fiou_out__date, 'YYYY-MM-DD HH24:MI'), '-') FROM Fiscal_Document_Out"
        " WHERE fiou_pkey = 'NF'");
  }
  std::string posted() {
    return scalar(
        "SELECT string_agg(fiot_pkey || ':' || COALESCE(fiot_kard_fkey::text, '-'), ','"
        " ORDER BY fiot_pkey) FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = 'NF'");
  }
};

TEST_F(DispatchFormTest, LoadsAnInvoiceWithItsCarrierFreightModeAndSeller) {
  auto f = open("NF");
  EXPECT_EQ(f->panDocumento.Caption(), "000123");
  EXPECT_EQ(f->panDataEmissao.Caption(), "10/03/2024");
  EXPECT_EQ(f->panCust_Desc.Caption(), "");
  EXPECT_EQ(f->perCarrier.Code(), "0007");
  EXPECT_EQ(f->perCarrier.Description(), "Rápido");
  EXPECT_TRUE(f->txtCarr_Placa.Enabled());
  EXPECT_EQ(f->cboModalidade_Frete.ListIndex(), 1);
  EXPECT_EQ(f->perSeller.Description(), "Vera");
  EXPECT_EQ(f->dtpOut_Time.Date().hour(), 14);
  EXPECT_FALSE(f->lblAviso.Visible());
  EXPECT_FALSE(f->chkGNRE.Visible());

  document("AUT", "4",
           "fiou_docu_numb = '', fiou_nfe_protocolo = '135', fiou_carr_paid = 'X',"
           " fiou_valor_icms_subst_trib = 10, fiou_deli_stat = 'rj'");
  conn().execute("UPDATE Fiscal_Document_Out_Ex SET fiex_lembrete_gnre = 1");
  auto g = open("AUT");
  EXPECT_EQ(g->panDocumento.Caption(), "SEM NÚMERO");
  EXPECT_TRUE(g->lblAviso.Visible());
  EXPECT_FALSE(g->grpTransporte.Enabled());
  EXPECT_FALSE(g->dtpOut_Date.Enabled());
  EXPECT_FALSE(g->txtCarr_Placa.Enabled());  // no carrier
  EXPECT_EQ(g->cboModalidade_Frete.ListIndex(), 5);
  EXPECT_TRUE(g->chkGNRE.Visible());
  EXPECT_EQ(g->chkGNRE.Value(), 1);
}

TEST_F(DispatchFormTest, TheRealExitIsLockedWhenTheStockFollowsItAndAnOrderShowsLess) {
  conn().execute("UPDATE Fiscal_Document_Out_Ex SET fiex_data_saida_real = '2024-03-11 09:00'");
  Marn_Generic::SaveSetting("FAT_ESTOQUE_DT_SAIDA_REAL", "S", "1", "", "");
  auto f = open("NF");
  EXPECT_FALSE(f->dtpData_Saida_Real.Enabled());
  EXPECT_FALSE(f->dtpData_Saida_Real_Hora.Enabled());

  const std::string order = released_order({{"P1", 1}});
  auto o = open(order, 2);
  EXPECT_FALSE(o->dtpOut_Date.Visible());
  EXPECT_FALSE(o->cboVeiculos.Visible());
  EXPECT_FALSE(o->chkGNRE.Visible());
  EXPECT_EQ(o->panLabel_Total.Caption(), "Total do Pedido de Venda");
  EXPECT_FALSE(o->cboMotorista.Enabled());
  EXPECT_FALSE(o->txtArquivamento.Enabled());
  EXPECT_EQ(o->panCust_Desc.Caption(), "Cliente Um");
  EXPECT_FALSE(o->dtpData_Saida_Real.Value());  // nothing recorded: nothing offered as today
  EXPECT_FALSE(o->dtpRecebimento.Value());
}

TEST_F(DispatchFormTest, FailedChecksAreListedTogetherAndNothingIsSaved) {
  const std::string before = header();
  auto f = open("NF");
  f->dtpOut_Date.user_pick(vb::DateTime::from_parts(2024, 3, 9));
  f->dtpData_Saida_Real.user_pick(vb::DateTime::from_parts(2024, 3, 12));
  f->dtpRecebimento.user_pick(vb::DateTime::from_parts(2024, 3, 11));
  f->perSeller.SetDescription("");
  f->cmdSalvar.user_click();
  EXPECT_EQ(pending, (std::vector<std::string>{kDispatchExitBeforeIssue,
                                               kDispatchArrivalBeforeRealExit, kDispatchNoSeller}));
  EXPECT_EQ(header(), before);
  EXPECT_TRUE(f->loaded());
}

TEST_F(DispatchFormTest, OnlyAnIdentifiedUserWithTheDispatchRightSaves) {
  conn().execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_ente, cuse_site) VALUES"
      " ('0000000051', 'ESTAGIARIO', 'Estagiário', '01', '001')");
  security::set_user_password(conn(), "0000000051", "senha");
  const std::string before = header();
  auto f = open("NF");
  host.on_modal<frmValidateUser>([](frmValidateUser& d) { d.cmdCancel.user_click(); });
  host.answer(kDispatchUserRequired, ui::vbOK);
  f->cmdSalvar.user_click();
  identify("ESTAGIARIO");
  host.answer(kDispatchUserWithoutRight, ui::vbOK);
  f->cmdSalvar.user_click();
  EXPECT_EQ(header(), before);

  f->perCarrier.SetDescription("");  // no carrier: its key NULL, its texts empty
  identify();
  host.answer(kDispatchConfirmInvoice, ui::vbYes);
  host.answer(kDispatchSaved, ui::vbOK);
  f->cmdSalvar.user_click();
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(header(), "NULL||D|0000000050|2024-03-10 14:30");
  EXPECT_EQ(posted(), "I1:-,I2:-");  // the real exit is empty: no stock
}

TEST_F(DispatchFormTest, TheRealExitPostsTheItemsNotPostedYetInTheSavesTransaction) {
  Marn_Generic::SaveSetting("FAT_ESTOQUE_DT_SAIDA_REAL", "S", "1", "", "");
  movement_type("NAOMOVE", /*moves_stock=*/false);
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item SET fiot_moty_fkey = 'NAOMOVE' WHERE fiot_pkey = 'I2'");
  auto save = [&] {
    auto f = open("NF");
    if (f->dtpData_Saida_Real.Enabled())  // locked once recorded
      f->dtpData_Saida_Real.user_pick(vb::DateTime::from_parts(2024, 3, 12));
    post_into_main_warehouse();
    host.answer(kDispatchSaved, ui::vbOK);
    f->cmdSalvar.user_click();
  };
  save();
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex WHERE kard_fiou_fkey = 'NF'"), "2");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = 'NF'"
                   " AND fiot_kard_fkey IS NOT NULL"),
            "2");
  EXPECT_EQ(scalar("SELECT moty_movi_esto FROM Moviment_Type WHERE moty_pkey = 'NAOMOVE'"), "0");
  EXPECT_EQ(scalar("SELECT trim_scale(stoc_actu_qty) FROM Stock WHERE stoc_prod_fkey = 'P1'"
                   " AND stoc_almx_fkey = $1",
                   {db::Value(kWarehouse)}),
            "90");
  save();  // asked again, nothing more to post
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex WHERE kard_fiou_fkey = 'NF'"), "2");
}

TEST_F(DispatchFormTest, AShortProductUndoesTheWholeSaveAndIsListedAfterIt) {
  Marn_Generic::SaveSetting("FAT_ESTOQUE_DT_SAIDA_REAL", "S", "1", "", "");
  item("I3", "NF", "P1", 91);  // with I1: 101 of the 100 in stock
  const std::string before = header();
  auto f = open("NF");
  f->dtpOut_Date.user_pick(vb::DateTime::from_parts(2024, 3, 11));
  f->dtpData_Saida_Real.user_pick(vb::DateTime::from_parts(2024, 3, 12));
  post_into_main_warehouse();
  host.answer(kDispatchStockFailed, ui::vbOK);
  f->cmdSalvar.user_click();
  EXPECT_EQ(
      pending,
      (std::vector<std::string>{"O item [P1 não possui saldo suficiente para ser atendido."}));
  EXPECT_EQ(header(), before);
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex WHERE kard_fiou_fkey = 'NF'"), "0");
  EXPECT_TRUE(f->loaded());

  // Refusing the posting ends the save the same way, before anything is written.
  identify();
  host.answer(kDispatchConfirmInvoice, ui::vbYes);
  host.answer(kDispatchConfirmStock, ui::vbNo);
  host.answer(kDispatchStockFailed, ui::vbOK);
  f->cmdSalvar.user_click();
  EXPECT_EQ(header(), before);
}

TEST_F(DispatchFormTest, AnItemTheStockEngineRefusesFailsTheSaveInsteadOfReportingSuccess) {
  Marn_Generic::SaveSetting("FAT_ESTOQUE_DT_SAIDA_REAL", "S", "1", "", "");
  movement_type("ESTRANHO", /*moves_stock=*/true);
  conn().execute("UPDATE Moviment_Type SET moty_tipo = 'X' WHERE moty_pkey = 'ESTRANHO'");
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item SET fiot_moty_fkey = 'ESTRANHO' WHERE fiot_pkey = 'I2'");
  const std::string before = header();
  auto f = open("NF");
  f->dtpOut_Date.user_pick(vb::DateTime::from_parts(2024, 3, 11));
  f->dtpData_Saida_Real.user_pick(vb::DateTime::from_parts(2024, 3, 12));
  post_into_main_warehouse();
  host.answer("Ocorreu um erro durante tentativa de movimentar o item [P2]-[Produto P2]", ui::vbOK);
  host.answer(kDispatchStockFailed, ui::vbOK);
  f->cmdSalvar.user_click();
  EXPECT_EQ(header(), before);
  EXPECT_EQ(posted(), "I1:-,I2:-");  // the first item's posting went with the rest
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex WHERE kard_fiou_fkey = 'NF'"), "0");
}

TEST_F(DispatchFormTest, AnOrderIsSavedWithoutUserOrDates) {
  const std::string order = released_order({{"P1", 1}});
  auto f = open(order, 2);
  f->perCarrier.SetCode("0007");
  f->perCarrier.RaiseLookup(ui::kLookupCode);
  f->txtCarr_Placa.SetText("XYZ9876");
  f->cboModalidade_Frete.user_select(4);
  f->perSeller.SetCode("0000007");
  f->perSeller.RaiseLookup(ui::kLookupCode);
  host.answer(kDispatchConfirmOrder, ui::vbYes);
  host.answer(kDispatchSaved, ui::vbOK);
  f->cmdSalvar.user_click();
  EXPECT_EQ(scalar("SELECT vivi_carr_fkey || '|' || vivi_carr_placa || '|' || vivi_carr_paid ||"
                   " '|' || vivi_carr_city || '|' || vivi_sell_fkey FROM Sell_Order WHERE"
                   " vivi_pkey = $1",
                   {db::Value(order)}),
            "010007|XYZ9876|4|Contagem|010010000007");
}

// Either volumes button opens the volumes of the loaded document.
TEST_F(DispatchFormTest, BothVolumesButtonsOpenTheDocumentsVolumes) {
  auto f = open("NF");
  std::vector<std::string> opened;
  for (ui::CommandButton* button : {&f->cmdVolumes, &f->cmdVolumes_Especificar}) {
    host.on_modal<frm_ConsultaNotaFiscal_Volumes>([&](frm_ConsultaNotaFiscal_Volumes& d) {
      opened.push_back(d.Caption());
      d.cmdFechar.user_click();
    });
    button->user_click();
  }
  EXPECT_EQ(opened, std::vector<std::string>(2, "Detalhamento de Volumes"));
}

}  // namespace
}  // namespace invoicing::test
