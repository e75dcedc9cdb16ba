// Rights on forms from a user's own rows and his groups', directives by name, their grants,
// and the older menu validation.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/rights/window_menu_rights.h"
#include "security/tests/security_test_support.h"

namespace {

using security::FormRights;
using security_test::SecurityTest;

// Checks rights at several levels: the letters of a tag, a user's rights on a form, directives
// looked up by name, the older menu rows, and the connection strings built by the same class.
// RightsTest supplies two users and a menu item, and its tests insert the rows they need before
// asking. The five separate flags are packed into one FormRights so that a whole answer is
// compared at once. Where no user is passed, the answer depends on Session().UserKey, which has to
// be set first.
FormRights rights(bool h, bool i, bool e, bool d, bool p) { return FormRights{h, i, e, d, p}; }

TEST(RightsTag, EachLetterGivesItsRightWhereverItStandsAndOnlyInUpperCase) {
  struct Case {
    const char* tag;
    FormRights expected;
  };
  // Order does not matter, so 'PH' gives H and P. 'HiEdP' gives H, E and P, since its lower-case i
  // and d are passed over.
  const Case cases[] = {
      {"", rights(false, false, false, false, false)},
      {"HIEDP", rights(true, true, true, true, true)},
      {"H", rights(true, false, false, false, false)},
      {"PH", rights(true, false, false, false, true)},
      {"hiedp", rights(false, false, false, false, false)},
      {"HiEdP", rights(true, false, true, false, true)},
      {"XYZ", rights(false, false, false, false, false)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cls_Security::rights_of_tag(c.tag), c.expected) << c.tag;
    // Starting from true proves that GetAccess_ByTAG also clears the flags whose letters are
    // missing; starting from false would hide that.
    bool h = true, i = true, e = true, d = true, p = true;
    Cls_Security().GetAccess_ByTAG(c.tag, h, i, e, d, p);
    EXPECT_EQ(rights(h, i, e, d, p), c.expected) << c.tag;
  }
}

class RightsTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    add_user({.key = "#000000001", .alia = "ANA"});
    add_user({.key = "#000000002", .alia = "BETO"});
    item = add_menu_item("frmCustomer");
  }
  FormRights on_form(const std::string& user, const std::string& form = "frmCustomer") {
    // These are outputs only: GetAccess_ByFORM must write all five, even for a user with no rows.
    bool h, i, e, d, p;
    Cls_Security().GetAccess_ByFORM(form, user, h, i, e, d, p);
    return rights(h, i, e, d, p);
  }
  std::string item;
};

TEST_F(RightsTest, AUserHoldsTheUnionOfHisOwnRowsAndHisGroupsRows) {
  EXPECT_EQ(on_form("#000000001"), rights(false, false, false, false, false));

  const std::string vendas = add_group("VENDAS");
  add_member(vendas, "#000000001");
  add_right(vendas, true, item, "frmCustomer", "HIEDP");
  EXPECT_EQ(on_form("#000000001"), rights(true, true, true, true, true));
  EXPECT_EQ(on_form("#000000002"), rights(false, false, false, false, false));  // not a member

  const std::string consulta = add_group("CONSULTA");
  add_member(consulta, "#000000002");
  // Own row H plus group row HP gives H and P. In add_right, true marks the key as a group's and
  // false as a user's.
  add_right("#000000002", false, item, "frmCustomer", "H");
  add_right(consulta, true, item, "frmCustomer", "HP");
  EXPECT_EQ(on_form("#000000002"), rights(true, false, false, false, true));
  // Another form's rows give nothing here; form names compare without case.
  EXPECT_EQ(on_form("#000000002", "frmProduct"), rights(false, false, false, false, false));
  EXPECT_EQ(on_form("#000000002", "FRMCUSTOMER"), rights(true, false, false, false, true));
}

TEST_F(RightsTest, AnInactiveGroupStillGivesItsRightsAndAGoneMenuItemGivesNone) {
  const std::string antigo = add_group("ANTIGO", /*inactive=*/true);
  add_member(antigo, "#000000001");
  add_right(antigo, true, item, "frmCustomer", "HE");
  EXPECT_EQ(on_form("#000000001"), rights(true, false, true, false, false));

  // The form name matches and the tag is full, but the key belongs to no menu item, so the row
  // counts for nothing.
  add_right("#000000002", false, "00000000-0000-0000-0000-00000000DEAD", "frmCustomer", "HIEDP");
  EXPECT_EQ(on_form("#000000002"), rights(false, false, false, false, false));
}

TEST_F(RightsTest, RightsOfAFormNameWithQuotesAreReadAsTheyStand) {
  // The form name carries a quote and SQL text. It must be stored and compared as a plain value;
  // the final count of 1 shows the table still there with its one row.
  const std::string odd = add_menu_item("frm'; DROP TABLE VOQ_Rights; --");
  add_right("#000000001", false, odd, "frm'; DROP TABLE VOQ_Rights; --", "HI");
  EXPECT_EQ(on_form("#000000001", "frm'; DROP TABLE VOQ_Rights; --"),
            rights(true, true, false, false, false));
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_Rights"), 1);
}

TEST_F(RightsTest, ADirectiveIsHeldOnlyByAPersonalGrantOfARegisteredName) {
  directive("PERMITE LIBERAR PEDIDO", "mnuPedido", "frmSell_Order");
  grant("#000000001", "PERMITE LIBERAR PEDIDO");
  grant("#000000001", "GERAR REMESSA");
  const std::string vendas = add_group("VENDAS");
  add_member(vendas, "#000000002");
  Cls_Security security;
  struct Case {
    const char* function;
    const char* form;
    const char* menu;
    const char* user;
    bool held;
  };
  // An empty form or menu is not compared, while a given one must equal the registered one:
  // 'mnuOutro' fails although the name and the grant are right. Letter case in the function name
  // is ignored, and a name with SQL text in it is just an unknown name.
  const Case cases[] = {
      {"PERMITE LIBERAR PEDIDO", "", "", "#000000001", true},
      {"permite liberar pedido", "", "", "#000000001", true},
      {"PERMITE LIBERAR PEDIDO", "frmSell_Order", "mnuPedido", "#000000001", true},
      {"PERMITE LIBERAR PEDIDO", "", "mnuOutro", "#000000001",
       false},  // registered under another menu
      {"PERMITE LIBERAR PEDIDO", "frmOutro", "", "#000000001", false},
      {"GERAR REMESSA", "", "", "#000000001", true},
      {"PERMITE LIBERAR PEDIDO", "", "", "#000000002", false},
      {"FUNCAO INEXISTENTE", "", "", "#000000001", false},  // no row: refused to everybody
      {"PERMITE LIBERAR PEDIDO' OR '1'='1", "", "", "#000000001", false},
      {"", "", "", "#000000001", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(security.HasFunctionAcess(c.function, c.form, c.menu, c.user), c.held)
        << c.function << " / " << c.form << " / " << c.menu << " / " << c.user;

  // No user given: the session user.
  Session().UserKey = "#000000001";
  EXPECT_TRUE(security.HasFunctionAcess("GERAR REMESSA"));
  Session().UserKey = "#000000002";
  EXPECT_FALSE(security.HasFunctionAcess("GERAR REMESSA"));
}

TEST_F(RightsTest, SaveFunctionRightGrantsAndAWithdrawalRemovesEveryRow) {
  const std::string key = directive("GERAR REMESSA");
  Cls_Security security;
  security.SaveFunctionRight("#000000001", key, true);
  // Saving the same grant twice adds a second row, as the count of 2 shows. The withdrawal must
  // therefore delete both, since one row left behind would still grant the directive.
  security.SaveFunctionRight("#000000001", key, true);
  EXPECT_TRUE(security.HasFunctionAcess("GERAR REMESSA", "", "", "#000000001"));
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_Function_Security_User"), 2);
  security.SaveFunctionRight("#000000001", key, false);
  EXPECT_FALSE(security.HasFunctionAcess("GERAR REMESSA", "", "", "#000000001"));
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_Function_Security_User"), 0);
}

class MenuWindow : public ui::Form {
 public:
  MenuWindow() : ui::Form("frmMenus") {
    tbrShortcut.AddButton(-1, "Novo", "Novo");
    tbrShortcut.AddButton(-1, "Abrir", "Abrir");
  }
  // mnuArquivo comes first because the other menus take its address as their parent, and members
  // are built in declaration order.
  ui::Menu mnuArquivo{this, "mnuArquivo", "&Arquivo"};
  ui::Menu mnuNovo{this, "mnuNovo", "&Novo", &mnuArquivo};
  ui::Menu mnuSep{this, "mnuSep", "-", &mnuArquivo};
  ui::Menu mnuSair{this, "mnuSair", "&Sair", &mnuArquivo};
  ui::Toolbar tbrShortcut{this, "tbrShortcut"};
};

TEST_F(RightsTest, MenuValidateShowsWhatTheOlderRowsNameAndHidesTheRest) {
  Session().UserKey = "#000000001";
  // In the tag, V makes an entry visible and E enables it. ' mnuNovo ' is matched without its
  // blanks. The rows for an unknown menu, for module OUTRO and for another user have no effect, so
  // mnuSair stays hidden.
  conn().execute(
      "INSERT INTO VOQ_DetailedRight (deri_fkey, deri_modu, deri_menu_name, deri_righ_tag) VALUES"
      " ('#000000001', 'VOQMAR', 'mnuArquivo', 'VE'),"
      " ('#000000001', 'VOQMAR', ' mnuNovo ', 'V'),"
      " ('#000000001', 'VOQMAR', 'mnuNaoExiste', 'VE'),"
      " ('#000000001', 'OUTRO', 'mnuSair', 'VE'),"
      " ('#000000002', 'VOQMAR', 'mnuSair', 'VE')");
  MenuWindow w;
  EXPECT_TRUE(security::MenuValidate(w).is_empty());
  EXPECT_TRUE(w.mnuArquivo.Visible() && w.mnuArquivo.Enabled());
  EXPECT_TRUE(w.mnuNovo.Visible());
  EXPECT_FALSE(w.mnuNovo.Enabled());
  EXPECT_FALSE(w.mnuSair.Visible() || w.mnuSair.Enabled());
  EXPECT_TRUE(w.mnuSep.Visible() && w.mnuSep.Enabled());  // separators stay
  EXPECT_FALSE(w.tbrShortcut.Button(1).Visible() || w.tbrShortcut.Button(2).Enabled());

  Session().UserKey = "#000000009";  // no rows at all
  // Having no rows hides the named menus rather than leaving the window unrestricted.
  MenuWindow bare;
  security::MenuValidate(bare);
  EXPECT_FALSE(bare.mnuArquivo.Visible() || bare.mnuNovo.Visible() || bare.mnuSair.Visible());
  EXPECT_TRUE(bare.mnuSep.Visible());
}

TEST(ConnectionString, NamesTheCatalogAndServerLastAndQuotesValuesThatWouldBendIt) {
  // This test has no fixture, so it puts the current session aside itself and restores it on its
  // last line; GetConnString_DB can write to Session().Server.
  SessionContext saved = std::move(Session());
  Session() = SessionContext{};
  Cls_Security security;
  EXPECT_EQ(security.GetConnString_DB("VoqMarn", false, "srv01", "sa", "x"),
            "Provider=SQLOLEDB.1;Password=x;Persist Security Info=False;User ID=sa;"
            "Initial Catalog=VoqMarn;Data Source=srv01");
  EXPECT_EQ(Session().Server, "srv01");
  // A value holding a semicolon or a quote is put in double quotes and its inner quotes are
  // doubled: a;b"c becomes "a;b""c". Unquoted, the semicolon would end the password early.
  EXPECT_EQ(security.GetConnString_DB("Base", false, "srv", "sa", "a;b\"c"),
            "Provider=SQLOLEDB.1;Password=\"a;b\"\"c\";Persist Security Info=False;User ID=sa;"
            "Initial Catalog=Base;Data Source=srv");
  // With true as the second argument the dsn form is built and the session's server is left alone;
  // this marker value would reveal a write.
  Session().Server = "keep";
  EXPECT_EQ(security.GetConnString_DB("Base", true, "srv", "sa", "pw"),
            "dsn=srv;uid=sa;pwd=pw;dsq=Base");
  EXPECT_EQ(Session().Server, "keep");
  Session() = std::move(saved);
}

}  // namespace
