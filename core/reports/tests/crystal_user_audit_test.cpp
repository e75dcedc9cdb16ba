// The rights report the user form prints, on the real security tables: the user's own rights
// and those of the user's groups, nobody else's.
#include <gtest/gtest.h>

#include "core/reports/tests/crystal_support.h"
#include "platform/testing/support.h"

namespace voq::test {
namespace {

using CrystalUserAuditTest = CrystalTest;

TEST_F(CrystalUserAuditTest, ListsTheUsersOwnAndGroupRightsOnly) {
  conn().execute_script(R"(
    INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES
      ('#000000001', 'o''neil', 'Ana O''Neil'), ('#000000002', 'bia', 'Bia');
    INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('G1', 'Vendas'), ('G2', 'Compras');
    INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES
      ('G1', '#000000001'), ('G2', '#000000002');
    INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_menu_name) VALUES
      ('M1', '01.01', 'Clientes'), ('M2', '01.02', 'Produtos'), ('M3', '02.01', 'Pedidos de Compra');
    INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_cgrp_fkey, voqr_msch_fkey, voqr_tag) VALUES
      ('#000000001', NULL, 'M1', 'HIEDP'), (NULL, 'G1', 'M2', 'H'),
      (NULL, 'G2', 'M3', 'HI'), ('#000000002', NULL, 'M2', 'HIE');
  )");
  Cls_Crystal r;
  r.WindowTitle("Usuários - PREVIEW");
  r.WindowState(2);
  r.Report_Directory(voq::test::source_path("security/reports"));
  r.Report_Filename("User_Audit.rpt");
  r.AddFormula("f_user_pkey", "'#000000001'");
  r.AddFormula("f_user_name", "'o''neil'");
  auto report = r.ShowReport(false, true, false);
  ASSERT_NE(report, nullptr);
  const reports::RenderedReport pages = report->Render();
  ASSERT_EQ(pages.pages.size(), 1u);
  const std::string text = page_text(pages);
  EXPECT_NE(text.find("Usuário: o'neil"), std::string::npos) << text;
  EXPECT_NE(text.find("Página 1 de 1"), std::string::npos);
  const std::size_t clientes = text.find("01.01  Clientes  Usuário  HIEDP");
  const std::size_t produtos = text.find("01.02  Produtos  Grupo Vendas  H\n");
  ASSERT_NE(clientes, std::string::npos) << text;
  ASSERT_NE(produtos, std::string::npos) << text;
  EXPECT_LT(clientes, produtos);
  EXPECT_EQ(text.find("Pedidos de Compra"), std::string::npos);
  EXPECT_EQ(text.find("  HIE\n"), std::string::npos);  // the other user's right
  EXPECT_NE(text.find("Total de direitos: 2"), std::string::npos);
}

}  // namespace
}  // namespace voq::test
