// The cash-flow account and group registers through the headless Host: codes zero-filled into
// the key of the session's company and site, what an insert and an update store, the group
// kept only while it is found, the validation, the system's "#" rows out of reach, and rows
// that others still name kept from deletion.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/banks/tests/banks_fixture.h"
#include "finance/screens/banks/frmCash_Flow.h"
#include "finance/screens/banks/frmCash_Flow_Group.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"

namespace finance::test {
namespace {

using banks::frmCash_Flow;
using banks::frmCash_Flow_Group;

// Every test here starts from the same three groups. Code 0003 stands under both site 001, the
// session's, and site 002, so a lookup that forgot the site could bring back OUTRA FILIAL; the
// third row is the system's, under company #0.
class CashFlowRegisterTest : public BanksTest {
 public:
  void SetUp() override {
    BanksTest::SetUp();
    conn().execute(
        "INSERT INTO Cash_Flow_Group (cfgr_pkey, cfgr_ente, cfgr_site, cfgr_code, cfgr_desc)"
        " VALUES ('010010003', '01', '001', '0003', 'DESPESAS FIXAS'), ('010020003', '01', '002',"
        " '0003', 'OUTRA FILIAL'), ('#0000#001', '#0', '000', '#001', 'CHEQUES')");
  }
  template <class F>
  F& open() {
    F& f = Forms().renew<F>();
    f.Show();
    return f;
  }
};

TEST_F(CashFlowRegisterTest, AnAccountIsKeyedByCompanySiteAndCodeWithItsGroupWhileFound) {
  frmCash_Flow& f = open<frmCash_Flow>();
  // An empty sCurrentKey makes the next VoqSave an insert. The save then puts the new key there,
  // so the second VoqSave below updates the same row.
  f.sCurrentKey.clear();
  f.txtCode.SetText("7");
  EXPECT_EQ(f.NewByCodeKey(), "0007");
  f.txtDesc.SetText(" ALUGUEL D'ÁGUA ");
  f.optDesembolso.SetValue(true);
  f.perGrupoFluxoCaixa.SetCode("3");
  // SetCode only types the code; the lookup has to be raised by hand to resolve it. Here 3 finds
  // 010010003 of this site.
  f.perGrupoFluxoCaixa.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perGrupoFluxoCaixa.Description(), "DESPESAS FIXAS");
  f.cboRecorrencia.SetListIndex(1);
  f.cboVariacao.SetListIndex(2);
  f.chkIgnorar_Conta.SetValue(1);
  ASSERT_EQ(f.ValuesValidation(), "");
  ASSERT_TRUE(f.VoqSave());
  // Company 01, site 001 and the padded code 0007, joined.
  EXPECT_EQ(f.sCurrentKey, "010010007");
  // COALESCE is needed because one NULL joined with || would make the whole text NULL. The closing
  // 1012 reads as ignored 1, inactive 0, recurrence 1, variation 2, the list indexes chosen above.
  // The query is kept in a variable to run again after the update.
  const std::string row =
      "SELECT cafl_ente || cafl_site || '|' || cafl_code || '|' || cafl_desc || '|' || cafl_natu"
      " || '|' || COALESCE(cafl_cfgr_fkey, '<null>') || '|' || cafl_conta_contabil || '|' ||"
      " cafl_ignorar_fluxo || cafl_inativo::int || cafl_recorrencia || cafl_variacao FROM"
      " Cash_Flow WHERE cafl_pkey = '010010007'";
  EXPECT_EQ(text(row), "01001|0007|ALUGUEL D'ÁGUA|D|010010003||1012");

  // A typed group of no group of this site saves the account without one.
  f.perGrupoFluxoCaixa.SetCode("9");
  f.perGrupoFluxoCaixa.RaiseLookup(ui::kLookupCode);
  f.optIngresso.SetValue(true);
  ASSERT_TRUE(f.VoqSave());
  EXPECT_EQ(text(row), "01001|0007|ALUGUEL D'ÁGUA|I|<null>||1012");

  frmCash_Flow& g = open<frmCash_Flow>();
  ASSERT_TRUE(g.Search("7"));
  EXPECT_TRUE(g.optIngresso.Value());
  EXPECT_EQ(g.cboVariacao.ListIndex(), 2);
  EXPECT_FALSE(g.Search("#001"));  // never the system's own account
}

TEST_F(CashFlowRegisterTest, ValidationNamesCodeNameAndNature) {
  frmCash_Flow& f = open<frmCash_Flow>();
  // Both options are cleared so that the nature is missing too, next to the code and name nobody
  // typed.
  f.optIngresso.SetValue(false);
  f.optDesembolso.SetValue(false);
  EXPECT_EQ(f.ValuesValidation(),
            "Informações inválidas nos campos\rCódigo, Nome, Natureza da Conta\r3 erros  foram "
            "detectados!");
  frmCash_Flow_Group& g = open<frmCash_Flow_Group>();
  // A code with a letter or the system's # is refused, a name of one blank counts as empty, and 5
  // passes without being padded first.
  struct Case {
    const char* code;
    const char* desc;
    const char* message;
  } cases[] = {
      {"12A", "X", "Informação inválida no campo\rCódigo\r1 erro  foi detectado!"},
      {"#001", "X", "Informação inválida no campo\rCódigo\r1 erro  foi detectado!"},
      {"", " ", "Informações inválidas nos campos\rCódigo, Nome\r2 erros  foram detectados!"},
      {"5", "X", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    g.txtCode.SetText(c.code);
    g.txtDesc.SetText(c.desc);
    EXPECT_EQ(g.ValuesValidation(), c.message);
  }
}

TEST_F(CashFlowRegisterTest, AGroupKeepsItsSiteOnUpdateAndCanBeDeletedRightAfterItIsSaved) {
  frmCash_Flow_Group& g = open<frmCash_Flow_Group>();
  // A search that finds nothing still leaves the typed code padded in the box, ready for a new
  // group.
  ASSERT_FALSE(g.Search("7"));
  EXPECT_EQ(g.txtCode.Text(), "0007");
  g.sCurrentKey.clear();  // a new group with the typed code, as the machinery offers
  g.txtDesc.SetText("NOVO GRUPO");
  ASSERT_TRUE(g.VoqSave());
  EXPECT_TRUE(g.VoqDelete());
  EXPECT_EQ(count("SELECT count(*) FROM Cash_Flow_Group WHERE cfgr_pkey = '010010007'"), 0);

  // The session moves to site 002 while the key names a row of site 001. The update must leave
  // cfgr_site at 001, or the row would no longer agree with its own key.
  Session().SiteCode = "002";
  g.sCurrentKey = "010010003";
  g.txtDesc.SetText("FIXAS");
  ASSERT_TRUE(g.VoqSave());
  EXPECT_EQ(text("SELECT cfgr_ente || cfgr_site || ' ' || cfgr_desc FROM Cash_Flow_Group WHERE"
                 " cfgr_pkey = '010010003'"),
            "01001 FIXAS");
}

TEST_F(CashFlowRegisterTest, RowsThatOthersStillNameAreNotDeleted) {
  conn().execute_script(
      "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu, cafl_cfgr_fkey) VALUES"
      " ('010010008', '0008', 'VENDAS', 'I', '010010003');"
      "UPDATE Account_ToReceive SET tore_cafl_fkey = '010010008'");
  title(2, "10");
  // This completes a chain: the receivable names account 010010008, which names group 010010003.
  // Both deletions below must therefore fail.
  conn().execute("UPDATE Account_ToReceive SET tore_cafl_fkey = '010010008'");
  frmCash_Flow_Group& g = open<frmCash_Flow_Group>();
  // Setting the key is enough to choose the row to delete; no search comes first.
  g.sCurrentKey = "010010003";
  host.answer(ui::vbOK);
  EXPECT_FALSE(g.VoqDelete());
  frmCash_Flow& f = open<frmCash_Flow>();
  f.sCurrentKey = "010010008";
  host.answer(ui::vbOK);
  EXPECT_FALSE(f.VoqDelete());
  EXPECT_EQ(count("SELECT count(*) FROM Cash_Flow WHERE cafl_pkey = '010010008'"), 1);
}

}  // namespace
}  // namespace finance::test
