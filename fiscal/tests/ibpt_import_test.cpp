// The IBPT table: which lines of the published file are taken and how, the window's import that
// replaces the table only as a whole, the list, the deletion and the products' percentages.
#include "fiscal/transparency/ibpt_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "fiscal/screens/fiscal_commands.h"
#include "fiscal/screens/transparency/frmLei_Transparencia.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/textfile.h"
#include "security/rights/record_rights.h"
#include "shell/commands/command_registry.h"

namespace fiscal {
namespace {

using vb::Currency;

Currency cur(const char* text) { return *Currency::parse(text); }

constexpr const char* kHeader =
    "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;"
    "vigenciainicio;vigenciafim;chave;versao;fonte";
constexpr const char* kHorse =
    "01012100;;0;Cavalos reprodutores, de raça pura;4,2;16,875;18,00;0,00;01/01/2024;"
    "30/06/2024;A1B2C3;24.1.A;IBPT";

TEST(IbptLineTest, OnlyLinesWithTheirThirteenFieldsACodeAndAFederalRateAreTaken) {
  IbptLineKind kind;
  auto row = parse_ibpt_line(kHorse, &kind);
  ASSERT_TRUE(row);
  EXPECT_EQ(kind, IbptLineKind::Taken);
  EXPECT_EQ(row->codigo, "01012100");
  EXPECT_EQ(row->codigo_ex, "00");
  EXPECT_EQ(row->descricao, "Cavalos reprodutores, de raça pura");
  EXPECT_EQ(row->federal_nacional, cur("4.2"));
  EXPECT_EQ(row->federal_importado, cur("16.87"));  // further decimals cut
  EXPECT_EQ(row->estadual, cur("18"));
  EXPECT_EQ(row->vigencia_fim, vb::DateTime::from_parts(2024, 6, 30));
  EXPECT_EQ(row->fonte, "IBPT");
  struct Case {
    const char* line;
    IbptLineKind kind;
  } cases[] = {
      {kHeader, IbptLineKind::Passed},
      {"0102;01;0;Zero;0,00;5;5;5;01/01/2024;30/06/2024;K;V;F", IbptLineKind::Passed},
      {"0102;01;0;Zero;0;5;5;5;01/01/2024;30/06/2024;K;V;F", IbptLineKind::Passed},
      {"ABC;01;0;Letras;1;5;5;5;01/01/2024;30/06/2024;K;V;F", IbptLineKind::Passed},
      {"0102;01;0;Com; ponto e vírgula;1;5;5;5;01/01/2024;30/06/2024;K;V;F",
       IbptLineKind::Malformed},
      {"0102;01;0;Curta;1;5;5;5;01/01/2024;30/06/2024;K;V", IbptLineKind::Malformed},
      {"0102;01;7;Tipo estranho;4.2;5;5;5;01/01/2024;30/06/2024;K;V;F", IbptLineKind::Taken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    parse_ibpt_line(c.line, &kind);
    EXPECT_EQ(kind, c.kind);
  }
  EXPECT_EQ(voq::test::error_of(
                [] { parse_ibpt_line("0102;;0;Data;1;1;1;1;32/13/2024;30/06/2024;K;V;F"); }),
            13);
}

class IbptWindowTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    grant_form_rights({"MNU_LEI_TRANSP", "frmLei_Transparencia"});
    dir_ = std::filesystem::temp_directory_path() / ("ibpt_" + database_name());
    std::filesystem::create_directories(dir_);
    conn().execute(
        "INSERT INTO Tabela_Lei_Transparencia (ltra_codigo, ltra_tipo,"
        " ltra_aliquota_federal_nacional) VALUES ('99999999', 0, 1)");
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    SessionTest::TearDown();
  }
  std::string file(const std::string& name, const std::vector<std::string>& lines) {
    const std::filesystem::path path = dir_ / name;
    vb::TextFileWriter out(path, "CP1252");
    for (const auto& l : lines) out.write_line(l);
    out.close();
    return path.string();
  }
  void import(frmLei_Transparencia& f, const std::string& path, const std::string& message) {
    host.answer_file(path);
    host.answer("Confirma importação do arquivo selecionado?", ui::vbYes);
    host.answer(message, ui::vbOK);
    f.cmdImportar.user_click();
  }
  std::string table() {
    db::Recordset rs = conn().open(
        "SELECT string_agg(ltra_codigo || ' ' || ltra_codigo_ex || ' ' || ltra_tipo || ' ' ||"
        " ltra_aliquota_federal_importado::float8 || ' ' || ltra_descricao, ';' ORDER BY"
        " ltra_codigo) FROM Tabela_Lei_Transparencia");
    return rs.Fields(0).Value().text_or_empty();
  }
  std::string codes() {
    return conn()
        .open(
            "SELECT string_agg(ltra_codigo, ';' ORDER BY ltra_codigo) FROM"
            " Tabela_Lei_Transparencia")
        .Fields(0)
        .Value()
        .text_or_empty();
  }
  ui_test::TestHost host;
  std::filesystem::path dir_;
};

// The window's writes ask the register's rights when they write: with the view right alone the
// table is neither emptied nor carried into the products.
TEST_F(IbptWindowTest, EmptyingAndUpdatingNeedTheRegistersRights) {
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'H'");
  frmLei_Transparencia f;
  f.Show();
  host.answer(security::kAccessDeniedText, ui::vbOK);
  f.cmdExcluir.user_click();
  host.answer(security::kAccessDeniedText, ui::vbOK);
  f.cmdAtualizar.user_click();
  EXPECT_EQ(
      conn().open("SELECT count(*) FROM Tabela_Lei_Transparencia").Fields(0).Value().to_long(), 1);
  f.Unload();
}

TEST_F(IbptWindowTest, AnImportReplacesTheTableAndListsIt) {
  const std::string path =
      file("tabela.csv",
           {kHeader, kHorse, "0102;01;7;Tipo estranho;4.2;5;5;5;01/01/2024;30/06/2024;K;V;F",
            "0103;;0;Curta;1;5;5;5;01/01/2024;30/06/2024;K;V"});
  frmLei_Transparencia f;
  f.Show();
  EXPECT_EQ(f.rptLista.Records().Count(), 1);
  import(f, path,
         "Tabela importada e atualizada com sucesso.\n\n1 linha(s) sem os 13 campos da tabela "
         "foram ignoradas.");
  EXPECT_EQ(table(),
            "01012100 00 0 16.87 Cavalos reprodutores, de raça pura;0102 01 7 5 Tipo estranho");
  ASSERT_EQ(f.rptLista.Records().Count(), 2);
  const ui::ReportRecord& first = f.rptLista.Records().Record(0);  // by type, then code
  EXPECT_EQ(first.Item(0).Caption(), "01012100");
  EXPECT_EQ(first.Item(2).Caption(), "NCM");
  EXPECT_EQ(first.Item(4).Caption(), "4,20%");
  EXPECT_EQ(first.Item(9).Caption(), "30/06/2024");
  EXPECT_EQ(f.rptLista.Records().Record(1).Item(2).Caption(), "ERRO");
  EXPECT_TRUE(f.cmdImportar.Enabled());

  host.answer("Confirma exclusão total da tabela IBPT?", ui::vbNo);
  f.cmdExcluir.user_click();
  EXPECT_EQ(f.rptLista.Records().Count(), 2);
  host.answer("Confirma exclusão total da tabela IBPT?", ui::vbYes);
  f.cmdExcluir.user_click();
  EXPECT_EQ(f.rptLista.Records().Count(), 0);
  EXPECT_EQ(codes(), "");
  f.Unload();
}

TEST_F(IbptWindowTest, AFileThatGivesNoLineOrFailsLeavesTheTableAsItWas) {
  frmLei_Transparencia f;
  f.Show();
  import(f, file("vazia.csv", {kHeader, "0102;01;0;Zero;0,00;5;5;5;01/01/2024;30/06/2024;K;V;F"}),
         "A tabela não foi importada. Verifique se o arquivo escolhido está correto");
  EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);
  EXPECT_EQ(codes(), "99999999");

  const std::string broken =
      file("quebrada.csv", {kHorse, "0104;;0;Data;1;1;1;1;31/02/2024;30/06/2024;K;V;F"});
  host.answer_file(broken);
  host.answer("Confirma importação do arquivo selecionado?", ui::vbYes);
  host.answer(ui::vbOK);
  f.cmdImportar.user_click();
  EXPECT_EQ(
      host.dialogs().back().text.rfind("Ocorreu um erro e a importação foi cancelada.\n\n", 0), 0u);
  EXPECT_EQ(host.dialogs().back().icon, ui::vbCritical);
  EXPECT_EQ(codes(), "99999999");
  EXPECT_EQ(conn().transaction_depth(), 0);
  EXPECT_EQ(Session().Connection().transaction_depth(), 0);

  host.answer_file(file("nao.csv", {kHorse}));
  host.answer("Confirma importação do arquivo selecionado?", ui::vbNo);
  f.cmdImportar.user_click();
  host.answer_file(std::nullopt);  // the dialog cancelled
  f.cmdImportar.user_click();
  EXPECT_EQ(codes(), "99999999");
  f.Unload();
}

TEST_F(IbptWindowTest, ProductsTakeTheirBurdenByNcmDigitsAndOrigin) {
  conn().execute_script(R"(
DELETE FROM Tabela_Lei_Transparencia;
INSERT INTO Tabela_Lei_Transparencia (ltra_codigo, ltra_tipo, ltra_aliquota_federal_nacional,
  ltra_aliquota_federal_importado, ltra_aliquota_estadual, ltra_aliquota_municipal) VALUES
  ('84713012', 0, 10, 20, 1, 0.5);
INSERT INTO Product (prod_pkey, prod_type, prod_service, prod_fisc_clas, prod_trib_situ_a,
  prod_aliquota_transparencia) VALUES
  ('NAC', '2', 0, '8471.30.12', '0', 3), ('IMP', '2', 0, '84713012', '8', 3),
  ('SEM', '2', 0, '1111', '0', 3), ('INATIVO', '1', 0, '84713012', '0', 3),
  ('SERV', '2', 1, '84713012', '0', 3);
)");
  frmLei_Transparencia f;
  f.Show();
  host.answer("Confirma atualização dos percentuais cadastrados com base na tabela abaixo?",
              ui::vbYes);
  host.answer("Atualização concluída. Confirme o preenchimento no cadastro de produtos.", ui::vbOK);
  f.cmdAtualizar.user_click();
  EXPECT_EQ(conn()
                .open("SELECT string_agg(prod_pkey || ' ' || prod_aliquota_transparencia::float8,"
                      " ';' ORDER BY prod_pkey) FROM Product")
                .Fields(0)
                .Value()
                .text_or_empty(),
            "IMP 21.5;INATIVO 3;NAC 11.5;SEM 3;SERV 3");
  f.Unload();
}

TEST_F(IbptWindowTest, TheMenuCommandShowsTheWindow) {
  Session().State<ui::FormRegistry>();
  shell::CommandRegistry registry;
  add_fiscal_commands(registry);
  ASSERT_TRUE(registry.contains("CALL_Lei_Transp"));
  (*registry.find("CALL_Lei_Transp"))();
  frmLei_Transparencia& f = Forms().get<frmLei_Transparencia>();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.rptLista.Records().Count(), 1);
  f.Unload();
}

}  // namespace
}  // namespace fiscal
