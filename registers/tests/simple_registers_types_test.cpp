// Sales order types, supplier types and job positions: keys and codes as stored, what a new
// record starts with, deletes that follow the record loaded and the data still using it, the
// branch of a job position, and the main window's commands of the registers.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/sales_position/frmCad_SellOrder_Position.h"
#include "registers/screens/simple/frmCadDistributor_Type.h"
#include "registers/screens/simple/frmMonetary.h"
#include "registers/screens/simple/frmPosition.h"
#include "registers/screens/simple/simple_register_commands.h"
#include "registers/tests/simple_registers_fixture.h"

namespace simple_registers_test {
namespace {

using registers::frmCad_SellOrder_Position;
using registers::frmCadDistributor_Type;
using registers::frmPosition;
using voq::test::error_of;
using voq::test::HasSqlState;

constexpr const char* kAskCreate =
    "O código digitado não existe. Deseja criar um novo registro com este código?";

using TypesTest = SimpleRegistersTest;

TEST_F(TypesTest, ASalesOrderTypeKeepsItsKeyAndDefaultAndANewOneStartsWithoutItsColour) {
  auto f = open<frmCad_SellOrder_Position>();
  f->txtCode.SetText("2A");
  f->txtDesc.SetText("REVENDA");
  EXPECT_EQ(f->ValuesValidation(), "Informação inválida no campo\rCódigo\r1 erro  foi detectado!");
  f->txtCode.SetText("");
  host.answer(kAskCreate, ui::vbYes);
  enter_code(*f, "2");
  f->txtDesc.SetText(" REVENDA ");
  f->panColor.SetBackColor(65280);
  f->txtDias.SetValue(15);
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  const char* row =
      "SELECT sopo_pkey || '|' || sopo_ente || '|' || sopo_code || '|' || sopo_desc || '|' ||"
      " sopo_color || '|' || sopo_entrega_padrao || '|' || sopo_default FROM Sell_Order_Position";
  EXPECT_EQ(scalar(row), "01002|01|002|REVENDA|65280|15|0");

  conn().execute("UPDATE Sell_Order_Position SET sopo_default = 1");
  press(*f, "BEdit");
  f->txtDesc.SetText("REVENDA ATACADO");
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  EXPECT_EQ(scalar(row), "01002|01|002|REVENDA ATACADO|65280|15|1");

  f->txtCode.SetText("");
  press(*f, "BNew");
  EXPECT_EQ(f->txtCode.Text(), "003");
  EXPECT_EQ(f->panColor.BackColor(), 0xFFFFFF);
  EXPECT_EQ(f->txtDias.Value(), 0);
  EXPECT_EQ(f->txtDesc.Text(), "");
}

class SupplierTypeTest : public SimpleRegistersTest {
 protected:
  void SetUp() override {
    SimpleRegistersTest::SetUp();
    conn().execute(
        "INSERT INTO Distributor_Type (dity_pkey, dity_code, dity_desc, dity_obrg_ie_rg) VALUES"
        " ('00007', '00007', 'INDÚSTRIA', 1), ('00008', '00008', 'SERVIÇOS', 0)");
  }
};

TEST_F(SupplierTypeTest, ATypeIsKeyedOnItsFiveDigitCodeWithItsSwitches) {
  auto f = open<frmCadDistributor_Type>();
  f->txtCode.SetText("7");
  EXPECT_TRUE(f->Exist());
  f->txtCode.SetText("");
  EXPECT_FALSE(f->Exist());

  enter_code(*f, "7");
  EXPECT_EQ(f->txtDesc.Text(), "INDÚSTRIA");
  EXPECT_EQ(f->chkDocu_02.Value(), 1);
  EXPECT_EQ(f->chkDocu_01.Value(), 0);

  // New on the command bar empties the code and every switch before proposing the next code.
  press(*f, "BNew");
  EXPECT_EQ(f->txtCode.Text(), "00009");
  EXPECT_EQ(f->chkDocu_02.Value(), 0);
  f->txtDesc.SetText("");
  host.answer(
      "Os dados não foram preenchidos corretamente!\rInformação inválida no campo\rNome\r1 "
      "erro  foi detectado!",
      ui::vbOK);
  press(*f, "BSave");
  f->txtDesc.SetText("COMÉRCIO");
  f->chkEndereco.SetValue(1);
  f->chkEmail_Nfe_1.SetValue(1);
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  EXPECT_EQ(f->sCurrentKey, "00009");
  EXPECT_EQ(scalar("SELECT dity_code || '|' || dity_desc || '|' || dity_obrg_cnpj_cpf ||"
                   " dity_obrg_ie_rg || dity_obrg_adrr || dity_obrg_city || dity_obrg_stat ||"
                   " dity_obrg_phon || dity_obrg_ramo || dity_obrg_data_nasc ||"
                   " dity_obrg_email_comerc || dity_obrg_email_nfe FROM Distributor_Type"
                   " WHERE dity_pkey = '00009'"),
            "00009|COMÉRCIO|0010000001");
}

TEST_F(SupplierTypeTest, DeleteFollowsTheTypeLoadedAndSparesATypeSuppliersUse) {
  auto f = open<frmCadDistributor_Type>();
  enter_code(*f, "7");
  f->txtCode.SetText("8");  // retyped while browsing, not looked up
  host.answer(kSure, ui::vbYes);
  host.answer(kNotUpdated, ui::vbOK);
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor_Type"), "2");

  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_dity_fkey) VALUES ('01000001', '00007')");
  enter_code(*f, "7");
  host.answer(kSure, ui::vbYes);
  host.answer("Este registro não pode ser excluído: Fornecedores dependem desta informação!",
              ui::vbOK);
  host.answer(kNotUpdated, ui::vbOK);
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor_Type"), "2");
  // The schema refuses it too, and a supplier of a type that does not exist.
  EXPECT_THAT(
      error_of([&] { conn().execute("DELETE FROM Distributor_Type WHERE dity_pkey = '00007'"); }),
      HasSqlState("23503"));
  EXPECT_THAT(
      error_of([&] {
        conn().execute("INSERT INTO Distributor (dist_pkey, dist_dity_fkey) VALUES ('X', '99999')");
      }),
      HasSqlState("23503"));

  enter_code(*f, "8");
  host.answer(kSure, ui::vbYes);
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT string_agg(dity_pkey, ',') FROM Distributor_Type"), "00007");
}

TEST_F(TypesTest, AJobPositionBelongsToTheSessionsBranchAndStartsActive) {
  auto f = open<frmPosition>();
  EXPECT_EQ(f->chkActivate.Value(), 1);
  EXPECT_FALSE(f->chkActivate.Enabled());
  host.answer(kAskCreate, ui::vbYes);
  enter_code(*f, "12");
  EXPECT_TRUE(f->chkActivate.Enabled());
  EXPECT_EQ(f->chkFreePoint.Value(), 0);
  f->chkActivate.SetValue(0);
  f->txtDesc.SetText("");
  // A refused save leaves the record being edited, its switches still open.
  host.answer(
      "Os dados não foram preenchidos corretamente!\rInformação inválida no campo\rNome\r1 "
      "erro  foi detectado!",
      ui::vbOK);
  press(*f, "BSave");
  EXPECT_TRUE(f->chkActivate.Enabled());
  f->txtDesc.SetText("VENDEDOR");
  f->txtMemo.SetText(" comissionado ");
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  EXPECT_FALSE(f->chkActivate.Enabled());
  EXPECT_EQ(scalar("SELECT posi_pkey || '|' || posi_ente || '|' || posi_site || '|' || posi_code"
                   " || '|' || posi_acti || posi_hour_free || '|' || posi_memo FROM Position"),
            "010010000012|01|001|0000012|00|comissionado");

  // Another branch has a position of its own under the same code.
  Session().SiteCode = "002";
  EXPECT_FALSE(f->Search("12"));
  EXPECT_EQ(f->txtCode.Text(), "0000012");
  Session().SiteCode = "001";
  EXPECT_TRUE(f->Search("12"));
  EXPECT_EQ(f->chkActivate.Value(), 0);

  // Empty switches load ticked, an empty note as nothing.
  conn().execute(
      "INSERT INTO Position (posi_pkey, posi_ente, posi_site, posi_code, posi_desc) VALUES"
      " ('010010000013', '01', '001', '0000013', 'GERENTE')");
  ASSERT_TRUE(f->Search("13"));
  EXPECT_EQ(f->chkActivate.Value(), 1);
  EXPECT_EQ(f->chkFreePoint.Value(), 1);
  EXPECT_EQ(f->txtMemo.Text(), "");
  EXPECT_EQ(scalar("SELECT string_agg(posi_pkey, ',') FROM Position WHERE " +
                   f->FindWhereClause(&f->txtCode)),
            "010010000012,010010000013");

  // Saved again from a session of another branch, a position keeps the company and branch of
  // its key.
  Session().SiteCode = "002";
  f->sCurrentKey = "010010000013";
  ASSERT_TRUE(f->VoqLoad());
  f->txtDesc.SetText("GERENTE GERAL");
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT posi_site || '|' || posi_desc FROM Position"
                   " WHERE posi_pkey = '010010000013'"),
            "001|GERENTE GERAL");
}

TEST_F(TypesTest, TheMainWindowCommandsShowTheSharedRegisters) {
  shell::CommandRegistry registry;
  registers::add_simple_register_commands(registry);
  EXPECT_EQ(registry.size(), 5u);
  for (const char* name :
       {"CALL_Cadastro_Nacionalidade", "CALL_Cadastro_Moedas", "CALL_Cadastro_Posicoes_Orcamento",
        "CALL_Cadastro_Tipo_Pedido", "CALL_Cadastro_Tipo_Fornecedor"}) {
    EXPECT_TRUE(registry.contains(name)) << name;
  }
  (*registry.find("CALL_Cadastro_Moedas"))();
  EXPECT_TRUE(Forms().get<registers::frmMonetary>().Visible());
  Forms().get<registers::frmMonetary>().Unload();
}

}  // namespace
}  // namespace simple_registers_test
