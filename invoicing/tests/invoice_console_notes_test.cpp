// The console's commands as a user runs them from the form through the headless Host: the note
// of a fiscal coupon, the real exit behind a user's identification, the notes prepared for the
// manual document, the XML files and the last-invoicing analysis.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "invoicing/console/console_commands_notes.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "invoicing/tests/invoice_console_fixture.h"
#include "platform/ui/constants.h"
#include "security/screens/login/frmValidateUser.h"
#include "security/users/user_password.h"

namespace invoicing::test {
namespace {

class ConsoleNotesTest : public InvoiceConsoleTest {
 protected:
  void SetUp() override {
    InvoiceConsoleTest::SetUp();
    form.Show();
    form.dtrPeriodo.SetStartDate(std::nullopt);
    form.dtrPeriodo.SetEndDate(std::nullopt);
  }
  void refresh(int tab) {
    form.tabNF.SetTab(tab);
    form.RefreshGrid();
  }
  ui::ReportRow& row(ui::ReportControl& grid, const std::string& key, int key_item) {
    for (ui::ReportRow* r : grid.Rows())
      if (r->Record() && r->Record()->Item(key_item).Value().text_or_empty() == key) return *r;
    throw std::runtime_error("no row " + key);
  }
  void mark(ui::ReportControl& grid, const std::string& key, int key_item = 9) {
    grid.user_check(row(grid, key, key_item), *grid.Columns().Find(0), true);
  }
  std::vector<std::string> main_instructions() const {
    std::vector<std::string> out;
    for (const auto& d : host.dialogs()) out.push_back(d.instruction);
    return out;
  }

  frmManutNF form;
};

TEST_F(ConsoleNotesTest, CouponNoteIsReleasedOnceFromTheSelectedCoupon) {
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_ecf_nf, moty_cfop_code,"
      " moty_cfop_oust) VALUES ('ECFNF', 'NF de cupom', 1, '5929', '6929');"
      "INSERT INTO Fiscal_Classification (clas_pkey) VALUES ('5929') ON CONFLICT DO NOTHING");
  doc({.key = "CUP", .number = "123", .series = "E"});
  item("CUP", "CUP1", "P1", 1, 10);
  refresh(frmManutNF::kTabSintetico);
  form.rptNF.user_select(row(form.rptNF, "CUP", 9));
  host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& d) {
    d.cboGeneric.user_select(0);
    d.cmdOk.user_click();
  });
  host.answer(
      "Confirma liberação para impressão de nota fiscal referente ao cupom fiscal"
      " selecionado? ATENÇÃO: Não é possível desfazer essa operação.",
      ui::vbYes);
  host.answer("Nota de ECF liberada para impressão. Ela estará disponível na tela de faturamento.",
              ui::vbOK);
  form.Gerar_NF_Cupom_Fiscal("CUP");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out WHERE fiou_ecf_fiou_fkey = 'CUP'"),
            "1");
  EXPECT_EQ(form.rptNF.Records().Count(), 2);  // the list shows the new pending note

  // A second release is refused with nothing written.
  host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& d) {
    d.cboGeneric.user_select(0);
    d.cmdOk.user_click();
  });
  host.answer(ui::vbYes);
  host.answer("Já existe uma nota fiscal liberada para este cupom fiscal.", ui::vbOK);
  form.Gerar_NF_Cupom_Fiscal("CUP");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out"), "2");
}

TEST_F(ConsoleNotesTest, RealExitNeedsAnIdentifiedUserAndIsRecordedWithHim) {
  conn().execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_ente, cuse_site) VALUES"
      " ('0000000050', 'CONFERENTE', 'Conferente', '01', '001')");
  security::set_user_password(conn(), "0000000050", "senha");
  doc({.key = "A", .number = "0000000001", .date = vb::DateTime::from_parts(2024, 3, 5)});
  doc({.key = "B", .number = "0000000002", .date = vb::DateTime::from_parts(2024, 3, 7)});
  refresh(frmManutNF::kTabSintetico);
  mark(form.rptNF, "A");
  mark(form.rptNF, "B");
  const auto date = [](frmGeneric_DateTime& d) {
    d.dtpData.SetValue(vb::DateTime::from_parts(2024, 3, 6));
    d.cmdOk.user_click();
  };
  host.on_modal<frmGeneric_DateTime>(date);
  host.on_modal<frmValidateUser>([](frmValidateUser& d) { d.cmdCancel.user_click(); });
  host.answer("A operação foi cancelada pois ela requer que o usuário seja identificado.",
              ui::vbOK);
  form.Atribuir_Saida_Real();

  host.on_modal<frmGeneric_DateTime>(date);
  host.on_modal<frmValidateUser>([](frmValidateUser& d) {
    d.txtUser.user_type("CONFERENTE");
    d.txtPass.user_type("senha");
    d.cmdOk.user_click();
  });
  host.answer("A data de Saída Real não pode ser anterior à data de emissão. (NF: 0000000002)",
              ui::vbOK);
  form.Atribuir_Saida_Real();
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out WHERE fiou_despacho_cuse_fkey IS NOT"
                   " NULL"),
            "0");

  form.rptNF.user_check(row(form.rptNF, "B", 9), *form.rptNF.Columns().Find(0), false);
  host.on_modal<frmGeneric_DateTime>(date);
  host.on_modal<frmValidateUser>([](frmValidateUser& d) {
    d.txtUser.user_type("CONFERENTE");
    d.txtPass.user_type("senha");
    d.cmdOk.user_click();
  });
  host.answer("Documentos alterados com sucesso.\n\n1 documento(s) alterado(s).", ui::vbOK);
  form.Atribuir_Saida_Real();
  EXPECT_EQ(scalar("SELECT fiou_despacho_cuse_fkey || ' ' || fiex_data_saida_real FROM"
                   " Fiscal_Document_Out JOIN Fiscal_Document_Out_Ex ON fiex_fiou_fkey ="
                   " fiou_pkey"),
            "0000000050 2024-03-06 00:00:00");
}

class ConsoleReturnTest : public ConsoleNotesTest {
 protected:
  void SetUp() override {
    ConsoleNotesTest::SetUp();
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_controle_remessas,"
        " moty_movi_esto, moty_tipo) VALUES ('REMES', 'REME', 'Remessa', 1, 1, 'S'), ('RETOR',"
        " 'RETO', 'Retorno', 1, 0, 'E'), ('OUTRO', 'OUTR', 'Outro', 0, 0, 'E');"
        "UPDATE Product SET prod_fisc_clas = '7318' WHERE prod_pkey = 'P1'");
    doc({.key = "REM", .number = "10", .moty = "REMES"});
    item("REM", "REM1", "P1", 10, 2.5);
    item("REM", "REM2", "P2", 3, 1);
    // Returns already saved: 6 of P1 live, 4 more cancelled (still pending).
    doc({.key = "R1", .number = "11", .moty = "RETOR"});
    item("R1", "R1A", "P1", 6, 2.5);
    doc({.key = "R2", .number = "12", .moty = "RETOR", .stat = "6"});
    item("R2", "R2A", "P1", 4, 2.5);
    conn().execute(
        "UPDATE Fiscal_Document_Out_Item SET fiot_retorno_remessa_fiot_fkey = 'REM1' WHERE"
        " fiot_pkey IN ('R1A', 'R2A')");
    console::manual_document_hooks().open = [this](const console::ManualDocumentPrefill& p) {
      opened = p;
    };
  }
  std::optional<console::ManualDocumentPrefill> opened;
};

TEST_F(ConsoleReturnTest, PreparesThePendingQuantitiesAndChecksThemAgainWhenSaved) {
  std::vector<std::string> offered;
  host.on_modal<frmGeneric_Combo>([&](frmGeneric_Combo& d) {
    for (int i = 0; i < d.cboGeneric.ListCount(); ++i) offered.push_back(d.cboGeneric.List(i));
    d.cboGeneric.user_select(0);
    d.cmdOk.user_click();
  });
  form.Gerar_NF_Retorno("REM");
  EXPECT_EQ(offered, std::vector<std::string>{"RETO - Retorno"});
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->moviment_type, "RETOR");
  EXPECT_EQ(opened->recipient_code, "000001");
  EXPECT_TRUE(opened->moves_stock);  // the remittance's own movement type
  ASSERT_EQ(opened->lines.size(), 2u);
  EXPECT_EQ(opened->lines[0].remittance_item, "REM1");
  EXPECT_DOUBLE_EQ(opened->lines[0].quantity, 4);
  EXPECT_DOUBLE_EQ(opened->lines[0].pending, 4);
  EXPECT_EQ(opened->lines[0].ncm, "7318");
  EXPECT_DOUBLE_EQ(opened->lines[1].quantity, 3);

  // Another workstation saved a return of 3 meanwhile: 4 no longer fits, 1 does.
  doc({.key = "R3", .number = "13", .moty = "RETOR"});
  item("R3", "R3A", "P1", 3, 2.5);
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item SET fiot_retorno_remessa_fiot_fkey = 'REM1' WHERE"
      " fiot_pkey = 'R3A'");
  Marn_Generic::TransactionScope tx("test");
  EXPECT_EQ(console::check_return_quantities({{"REM1", 2}, {"REM1", 2}}),
            "A quantidade informada supera o saldo pendente de retorno, que é de 1,00 unidades.");
  EXPECT_EQ(console::check_return_quantities({{"REM1", 1}, {"REM2", 3}}), "");
  // The document being saved again does not count against itself.
  EXPECT_EQ(console::check_return_quantities({{"REM1", 4}}, "R3"), "");
  tx.rollback();
}

TEST_F(ConsoleReturnTest, WithoutRemittanceControlOrFormNothingOpens) {
  doc({.key = "OUT", .number = "20", .moty = "OUTRO"});
  host.answer("O tipo de movimento utilizado na nota selecionada não possui controle de remessas.",
              ui::vbOK);
  form.Gerar_NF_Retorno("OUT");
  EXPECT_FALSE(opened);
  console::manual_document_hooks().open = nullptr;
  host.answer("A tela de inclusão manual de nota fiscal não está disponível.", ui::vbOK);
  form.Gerar_NF_Retorno("REM");
  host.answer("A tela de inclusão manual de nota fiscal não está disponível.", ui::vbOK);
  form.Gerar_NF_Referenciada();
}

TEST_F(ConsoleReturnTest, ReferencedNoteMergesAProductMarkedTwiceAtTheEnd) {
  conn().execute("UPDATE Product SET prod_sell_pric3 = 9 WHERE prod_pkey = 'P1'");
  console::manual_document_hooks().referenced_dialog = [] {
    return std::optional<console::ReferencedChoice>({"01000001", "RETOR", "1", 3});
  };
  doc({.key = "RZ", .number = "14"});  // listed after the remittance
  item("RZ", "RZ1", "P1", 6, 2.5);
  refresh(frmManutNF::kTabAnalitico);
  for (const char* item_key : {"REM1", "REM2", "RZ1"}) mark(form.rptNF_Anal, item_key, 70);
  form.Gerar_NF_Referenciada();
  ASSERT_TRUE(opened);
  ASSERT_EQ(opened->lines.size(), 2u);
  EXPECT_EQ(opened->lines[0].product, "P2");
  EXPECT_EQ(opened->lines[1].product, "P1");
  EXPECT_DOUBLE_EQ(opened->lines[1].quantity, 16);
  EXPECT_DOUBLE_EQ(opened->lines[1].unit_price, 9);
  EXPECT_DOUBLE_EQ(opened->lines[1].list_price, 12);
  EXPECT_FALSE(opened->moves_stock);
}

TEST_F(ConsoleNotesTest, XmlOfAMarkedDocumentWithoutFileStopsBeforeAnyQuestion) {
  doc({.key = "X1", .number = "1"});
  doc({.key = "X2", .number = "2"});
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_xml = '<NFe/>', fiou_nfe_xml_filename = 'x1.xml'"
      " WHERE fiou_pkey = 'X1'");
  refresh(frmManutNF::kTabSintetico);
  mark(form.rptNF, "X1");
  mark(form.rptNF, "X2");
  host.answer(ui::vbOK);
  form.Salvar_XML_NFe();
  EXPECT_EQ(main_instructions(), std::vector<std::string>{"NF-e Inválida"});
}

TEST_F(ConsoleNotesTest, LastInvoicingAsksForNAndGroupsBySellerAndCustomer) {
  doc({.key = "S1", .number = "1", .date = vb::DateTime::from_parts(2024, 1, 10)});
  item("S1", "S1A", "P1", 1, 10);
  doc({.key = "S2", .number = "2", .date = vb::DateTime::from_parts(2024, 2, 9)});
  item("S2", "S2A", "P1", 2, 10);
  form.tabNF.SetTab(frmManutNF::kTabConsultas);
  host.answer_input(std::string("zero"));
  host.answer("O número de últimas notas pesquisadas deve ser numérico e maior que zero.",
              ui::vbOK);
  form.Gerar_Ultimo_Faturamento();
  host.answer_input(std::string("2"));
  form.Gerar_Ultimo_Faturamento();
  ASSERT_EQ(form.rptNF_Cons.Records().Count(), 2);
  EXPECT_EQ(form.rptNF_Cons.GroupsOrder().Count(), 2);
  // The newest counts back to the older sale, the older up to the newest.
  EXPECT_EQ(form.rptNF_Cons.Records().Record(0).Item(6).Value().text_or_empty(), "2");
  EXPECT_EQ(form.rptNF_Cons.Records().Record(0).Item(9).Caption(), "30 Dia(s)");
  EXPECT_EQ(form.rptNF_Cons.Records().Record(1).Item(9).Caption(), "30 Dia(s)");
}

}  // namespace
}  // namespace invoicing::test
