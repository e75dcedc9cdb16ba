// The cost-centre and cost-centre group registers on the real database: codes filled and keys
// built from the session, the fields' checks, loading and searching, the group look-up, and
// deletes refused while other rows still use the record.
#include <gtest/gtest.h>

#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/cost_centre/cost_centre_commands.h"
#include "registers/screens/cost_centre/frmAccount.h"
#include "registers/screens/cost_centre/frmAccount_Group.h"
#include "registers/screens/cost_centre/frmAccount_Hierarquico.h"
#include "registers/tests/cost_centre_fixture.h"

namespace cost_centre_test {
namespace {

constexpr const char* kForeignKey = "Quebra de chave estrangeira (FK).";

TEST_F(CostCentreTest, GroupCodeIsFilledAndItsNameStoredAsTyped) {
  auto f = open<frmAccount_Group>();
  f->txtCode.SetText("5");
  EXPECT_EQ(f->NewByCodeKey(), "010010005");
  EXPECT_EQ(f->txtCode.Text(), "0005");
  f->txtDesc.SetText("  Operações");
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT accg_code || '|' || accg_desc || '|' || accg_ente || accg_site"
                   " FROM Account_Group WHERE accg_pkey = '010010005'"),
            "0005|  Operações|01001");

  // Found again by its short code; a missing code keeps the name shown and the key searched.
  f->txtDesc.SetText("");
  EXPECT_TRUE(f->Search("5"));
  EXPECT_EQ(f->txtDesc.Text(), "  Operações");
  EXPECT_FALSE(f->Search("77"));
  EXPECT_EQ(f->sCurrentKey, "010010077");
  EXPECT_EQ(f->txtCode.Text(), "0077");
  EXPECT_EQ(f->txtDesc.Text(), "  Operações");
}

TEST_F(CostCentreTest, ChecksNameTheInvalidFieldsInOrder) {
  const std::string one_code = "Informação inválida no campo\rCódigo\r1 erro  foi detectado!";
  const std::string one_name = "Informação inválida no campo\rNome\r1 erro  foi detectado!";
  const std::string both =
      "Informações inválidas nos campos\rCódigo, Nome\r2 erros  foram detectados!";
  struct Case {
    const char* code;
    const char* name;
    std::string group_message;   // the group register: the code must be a number
    std::string centre_message;  // the cost-centre register: any code that is not blank
  } cases[] = {
      {"", " ", both, both},     {"AB", "Vendas", one_code, ""}, {"12", "  ", one_name, one_name},
      {"1,5", "Vendas", "", ""}, {"12", "Vendas", "", ""},
  };
  auto g = open<frmAccount_Group>();
  auto c = open<frmAccount>();
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.code) + "/" + k.name);
    g->txtCode.SetText(k.code);
    g->txtDesc.SetText(k.name);
    EXPECT_EQ(g->ValuesValidation(), k.group_message);
    c->txtCode.SetText(k.code);
    c->txtDesc.SetText(k.name);
    EXPECT_EQ(c->ValuesValidation(), k.centre_message);
  }
}

TEST_F(CostCentreTest, CostCentreSavesItsFilledCodeGroupAndDefaultMark) {
  add_group("010010003", "0003", "Administrativo");
  struct Case {
    const char* code;
    const char* group_code;  // typed into the group field ("" for none)
    bool is_default;
    const char* row;  // key|code|name|default|group
  } cases[] = {
      {"7", "3", true, "01001007|007|Vendas|1|010010003"},
      {"AB", "", true, "010010AB|0AB|Vendas|1|<null>"},
      {"9", "8", false, "01001009|009|Vendas|0|<null>"},              // no such group
      {"A'", "3' OR '1'='1", false, "010010A'|0A'|Vendas|0|<null>"},  // quotes stay data
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    auto f = open<frmAccount>();
    f->txtCode.SetText(k.code);
    f->txtDesc.SetText("  Vendas ");
    f->chkDefault.SetValue(k.is_default ? 1 : 0);
    f->perGrupoCentro.SetCode(k.group_code);
    if (*k.group_code) f->perGrupoCentro.RaiseLookup(ui::kLookupCode);
    ASSERT_TRUE(f->VoqSave());
    const std::string key =
        "01001" + std::string(3 - std::min<size_t>(3, strlen(k.code)), '0') + k.code;
    EXPECT_EQ(scalar("SELECT acco_pkey || '|' || acco_code || '|' || acco_desc || '|' ||"
                     " acco_default || '|' || COALESCE(acco_accg_fkey, '<null>') ||"
                     " CASE WHEN acco_ente || acco_site = '01001' THEN '' ELSE '!' END"
                     " FROM Account WHERE acco_pkey = $1",
                     {db::Value(key)}),
              k.row);
  }
  // Both cost centres saved with the mark keep it.
  EXPECT_EQ(scalar("SELECT count(*) FROM Account WHERE acco_default = 1"), "2");
}

TEST_F(CostCentreTest, CostCentreLoadsItsGroupAndReadsANullMarkAsCleared) {
  add_group("010010003", "0003", "Administrativo");
  add_centre("01001004", "Compras");
  conn().execute(
      "UPDATE Account SET acco_default = NULL, acco_accg_fkey = '010010003'"
      " WHERE acco_pkey = '01001004'");
  auto f = open<frmAccount>();
  f->chkDefault.SetValue(1);
  ASSERT_TRUE(f->Search("4"));
  EXPECT_EQ(f->txtDesc.Text(), "Compras");
  EXPECT_EQ(f->chkDefault.Value(), 0);
  EXPECT_EQ(f->perGrupoCentro.Code(), "0003");
  EXPECT_EQ(f->perGrupoCentro.Description(), "Administrativo");

  // Saved again unchanged, it keeps its group.
  f->sCurrentKey = "01001004";
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT acco_accg_fkey FROM Account WHERE acco_pkey = '01001004'"), "010010003");

  EXPECT_FALSE(f->Search("55"));
  EXPECT_EQ(f->sCurrentKey, "01001055");
  EXPECT_EQ(f->txtDesc.Text(), "Compras");
}

TEST_F(CostCentreTest, DeletingARecordStillInUseIsRefusedAndKeepsIt) {
  add_group("010010003", "0003", "Administrativo");
  add_centre("01001004", "Compras");
  add_centre("01001005", "Frota");
  conn().execute("UPDATE Account SET acco_accg_fkey = '010010003' WHERE acco_pkey = '01001004'");
  conn().execute(
      "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey,"
      " toac_percent) VALUES ('P1', 'P', '01001005', 100)");

  auto g = open<frmAccount_Group>();
  g->sCurrentKey = "010010003";
  host.answer(ui::vbOK);
  EXPECT_FALSE(g->VoqDelete());
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_NE(host.dialogs()[0].text.find(kForeignKey), std::string::npos);
  EXPECT_NE(host.dialogs()[0].text.find("Dados de Centros de Custo dependem"), std::string::npos);
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_Group"), "1");

  auto c = open<frmAccount>();
  c->sCurrentKey = "01001005";
  host.answer(ui::vbOK);
  EXPECT_FALSE(c->VoqDelete());
  EXPECT_NE(host.dialogs().back().text.find(kForeignKey), std::string::npos);
  EXPECT_EQ(scalar("SELECT count(*) FROM Account WHERE acco_pkey = '01001005'"), "1");

  // A cost centre nothing uses goes, alone: its children in the tree stay.
  conn().execute(
      "UPDATE Account SET acco_classificacao = '1', acco_classificacao_ordem = 1"
      " WHERE acco_pkey = '01001004'");
  add_centre("01001006", "Filho", "1.1", 2);
  c->sCurrentKey = "01001004";
  EXPECT_TRUE(c->VoqDelete());
  EXPECT_EQ(scalar("SELECT string_agg(acco_pkey, ',' ORDER BY acco_pkey) FROM Account"),
            "01001005,01001006");
}

}  // namespace
}  // namespace cost_centre_test

namespace cost_centre_test {
namespace {

// The form the command showed, by its shared instance.
template <class F>
ui::Form* shown_by(const shell::CommandRegistry& registry, const char* command) {
  const auto* handler = registry.find(command);
  if (handler == nullptr) return nullptr;
  (*handler)();
  F* form = Forms().find<F>();
  return form != nullptr && form->Visible() ? form : nullptr;
}

TEST_F(CostCentreTest, MenuCommandsOpenTheRegistersAndTheTree) {
  shell::CommandRegistry registry;
  registers::add_cost_centre_commands(registry);
  ui::Form* centres = shown_by<frmAccount>(registry, "CALL_Cadastro_CC");
  ASSERT_NE(centres, nullptr);
  EXPECT_EQ(centres->Caption(), "Centro de Custos");
  EXPECT_EQ(registry.find("CALL_Cadastro_Grupo_CC"), nullptr);  // retired, with its message
  ui::Form* tree = shown_by<frmAccount_Hierarquico>(registry, "CALL_Cadastro_CC_Hierarq");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(static_cast<frmAccount_Hierarquico*>(tree)->OperationType(), 1);
  EXPECT_TRUE(static_cast<frmAccount_Hierarquico*>(tree)->cmdAdicionar.Enabled());
  for (ui::Form* f : {centres, tree}) f->Unload();
}

}  // namespace
}  // namespace cost_centre_test

namespace cost_centre_test {
namespace {

class RegisterToolbarTest : public CostCentreTest {
 protected:
  void SetUp() override {
    CostCentreTest::SetUp();
    add_user();
    grant_form_rights({.menu = "MNU_CADASTRO_CC", .form = "frmAccount"});
    grant_form_rights({.menu = "MNU_CADASTRO_GRUPO_CC", .form = "frmAccount_Group"});
  }
  template <class F>
  static void press(F& f, const char* key) {
    f.tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(f, key));
  }
};

TEST_F(RegisterToolbarTest, NewProposesTheNextCodeOfTheSiteAndSaveStoresIt) {
  add_centre("01001004", "Compras");
  add_centre("01002009", "Outra filial");  // another site's codes do not count
  auto f = open<frmAccount>();
  press(*f, "BNew");
  ASSERT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->txtCode.Text(), "005");
  f->txtDesc.SetText("Marketing");
  host.answer("Confirma a gravação dos dados?", ui::vbYes);
  press(*f, "BSave");
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(scalar("SELECT acco_desc FROM Account WHERE acco_pkey = '01001005'"), "Marketing");

  auto g = open<frmAccount_Group>();
  press(*g, "BNew");
  EXPECT_EQ(g->txtCode.Text(), "0001");
  g->txtDesc.SetText("Comercial");
  host.answer("Confirma a gravação dos dados?", ui::vbYes);
  press(*g, "BSave");
  EXPECT_EQ(scalar("SELECT accg_desc FROM Account_Group WHERE accg_pkey = '010010001'"),
            "Comercial");

  // Deleting the group once a cost centre uses it is refused and said so.
  conn().execute("UPDATE Account SET acco_accg_fkey = '010010001' WHERE acco_pkey = '01001005'");
  ASSERT_TRUE(g->Search("1"));
  host.answer("Você tem Certeza?", ui::vbYes);
  host.answer(ui::vbOK);
  host.answer("Registro não atualizado!", ui::vbOK);
  press(*g, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_Group"), "1");
  for (ui::Form* form : {static_cast<ui::Form*>(f.get()), static_cast<ui::Form*>(g.get())}) {
    form->Unload();
  }
}

}  // namespace
}  // namespace cost_centre_test
