// The first administrator of a new database.
#include "security/login/first_administrator.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "security/login/login_check.h"
#include "security/rights/Cls_Security.h"
#include "security/secrets/VoqCripto.h"
#include "security/tests/security_test_support.h"

namespace {

using security_test::SecurityTest;

class FirstAdministratorTest : public SecurityTest {};

TEST_F(FirstAdministratorTest, AGeneratedPasswordIsHandedBackOnceAndLetsHimIn) {
  const std::string item = add_menu_item("frmCustomer");
  const auto admin = security::create_first_administrator(global(), " admin ");
  ASSERT_TRUE(admin);
  EXPECT_EQ(admin->user_key, "#000000001");
  EXPECT_EQ(admin->login, "admin");
  EXPECT_EQ(admin->generated_password.size(), 10u);

  const security::LoginCheck login =
      security::check_login(global(), "ADMIN", admin->generated_password);
  ASSERT_TRUE(login.accepted());
  EXPECT_EQ(login.user_key, "#000000001");
  // Nothing stored shows the password.
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User WHERE position($1 in cuse_pass) > 0"
                  " OR position(convert_to($1, 'UTF8') in cuse_pass_qix) > 0",
                  {db::Value(admin->generated_password)}),
            0);

  // A manager who may switch branches, with every directive and all rights on every item; the
  // generated password is to be changed at his first login.
  EXPECT_EQ(text("SELECT cuse_leve || '/' || cuse_stat || '/' || cuse_alternar_filial || '/' ||"
                 " cuse_trocar_senha FROM VOQ_User WHERE cuse_pkey = '#000000001'"),
            "99/0/1/1");
  // His start panel shows its sales and billing tabs, not a message to ask the administrator.
  EXPECT_EQ(text("SELECT cuse_bom_dia_vendas || '/' || cuse_bom_dia_faturamento FROM VOQ_User"
                 " WHERE cuse_pkey = '#000000001'"),
            "1/1");
  Cls_Security s;
  EXPECT_TRUE(s.HasFunctionAcess("REIMPRIMIR NOTA FISCAL", "", "", "#000000001"));
  EXPECT_TRUE(s.HasFunctionAcess("ALTERAR DESPACHO", "", "", "#000000001"));
  // None of the directives that block or hide what the others allow.
  for (const char* restriction : {"BLOQUEAR BOTÃO NOVO", "BLOQUEAR CONTAS A PAGAR",
                                  "PEDIDO: BLOQUEAR BOTÃO NOVO", "OCULTAR COLUNAS DE CUSTO"}) {
    EXPECT_FALSE(s.HasFunctionAcess(restriction, "", "", "#000000001")) << restriction;
  }
  EXPECT_EQ(s.rights_on_form("frmCustomer", "#000000001"),
            (security::FormRights{true, true, true, true, true}));
}

TEST_F(FirstAdministratorTest, AGivenPasswordIsKeptAndASecondCallDoesNothing) {
  const auto admin = security::create_first_administrator(global(), "admin", "Inicio'1");
  ASSERT_TRUE(admin);
  EXPECT_EQ(admin->generated_password, "");
  EXPECT_TRUE(security::check_login(global(), "admin", "INICIO'1").accepted());
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User WHERE cuse_trocar_senha = 1"), 0);
  EXPECT_FALSE(security::create_first_administrator(global(), "outro", "x"));
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User"), 2);  // with the internal user
}

TEST_F(FirstAdministratorTest, ABlankLoginOrAnOverlongPasswordWritesNothing) {
  EXPECT_THROW(security::create_first_administrator(global(), "  ", "x"), std::invalid_argument);
  EXPECT_THROW(security::create_first_administrator(global(), "admin", std::string(65, 'a')),
               std::invalid_argument);
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User"), 1);
  EXPECT_EQ(global().transaction_depth(), 0);
}

TEST(GeneratedPassword, UsesTenCharactersWithoutLookAlikes) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string p = security::generate_password();
    ASSERT_EQ(p.size(), 10u);
    EXPECT_EQ(p.find_first_of("01OI"), std::string::npos) << p;
    EXPECT_EQ(VoqCripto::comparable(p), p);
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
