// The company form on the real database: the checks listed together, a save that inserts the
// company and branch and a second that updates them, the regime and credit rules, the logo
// kept in the database, and a failed save that keeps what was typed and writes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "security/pending/PendingDialog.h"
#include "security/rights/Cls_Security.h"
#include "security/tests/listed_pending_items.h"
#include "shell/screens/sites/frmSite.h"

namespace {

using security_test::ListedItems;

constexpr const char* kValidCnpj = "11.222.333/0001-81";

class SiteFormTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "#000000001";
    Session().UserLogin = "MARIA";
    saved_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<ListedItems>(pending); });
    dir_ = std::filesystem::temp_directory_path() /
           ("site_form_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    std::filesystem::remove_all(dir_);
    SessionTest::TearDown();
  }

  std::unique_ptr<frmSite> open() {
    auto f = std::make_unique<frmSite>();
    f->Load();
    f->Show();
    return f;
  }
  // Every required field filled and valid, regime "1".
  static void fill(frmSite& f) {
    f.txtRazao_Social.user_replace("  Comércio de Peças Ltda ");
    f.txtNome_Fantasia.user_replace("Peças Já");
    f.txtCNPJ.user_replace(kValidCnpj);
    f.txtCNAE.user_replace("4530703");
    f.txtEndereco.user_replace("Rua das Flores");
    f.txtNumero.user_replace("100");
    f.mskCEP.user_clear();
    f.mskCEP.user_type("01310100");
    f.txtBairro.user_replace("Centro");
    f.txtCidade.user_replace("Rio de Janeiro");
    f.cboUF.user_select("RJ");
    f.tabSite.user_select_tab(frmSite::kTributarias);
    f.cboCod_Reg_Trib.user_select(0);
    f.tabSite.user_select_tab(frmSite::kCadastrais);
  }
  void save_confirmed(frmSite& f) {
    host.answer("Confirma atualização dos dados?", ui::vbYes);
    host.answer("Dados atualizados com sucesso!", ui::vbOK);
    f.cmdSave.user_click();
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    if (rs.EOF_()) return "<no row>";
    return rs.Fields(0).Value().text_or_empty();
  }
  db::Bytes stored_logo() {
    db::Recordset rs = conn().open("SELECT ente_logo FROM Enterprise WHERE ente_pkey = '01'");
    if (rs.EOF_() || rs.Fields(0).Value().is_null()) return {};
    return rs.Fields(0).Value().as_bytes();
  }
  // A 24-bit BMP of that size; its bytes.
  db::Bytes write_bmp(const std::string& name, int width, int height) {
    const int row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * height);
    db::Bytes b(size, 0x7F);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    b[26] = 1;
    b[27] = 0;
    b[28] = 24;
    b[29] = 0;
    put32(30, 0);
    std::ofstream(path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return b;
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  ui_test::TestHost host;
  std::vector<std::string> pending;

 private:
  PendingDialogFactory saved_;
  std::filesystem::path dir_;
};

TEST_F(SiteFormTest, ABlankSaveListsEveryFailureAtOnceAndWritesNothing) {
  conn().execute("DELETE FROM Site");
  conn().execute("DELETE FROM Enterprise");
  auto f = open();
  EXPECT_EQ(f->cboUF.Text(), "SP");
  f->cmdSave.user_click();  // no confirmation is asked
  const std::vector<std::string> expected = {"Código de Regime Tributário não preenchido!",
                                             "CNPJ Inválido!",
                                             "Razão Social não preenchida!",
                                             "Nome Fantasia não preenchido!",
                                             "Endereço não preenchido!",
                                             "Número do Endereço não preenchido!",
                                             "Bairro do Endereço não preenchido!",
                                             "CEP do Endereço não preenchido!",
                                             "Cidade do Endereço não preenchido!"};
  EXPECT_EQ(pending, expected);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(text("SELECT COUNT(0) FROM Site"), "0");
  EXPECT_EQ(text("SELECT COUNT(0) FROM Enterprise"), "0");
}

TEST_F(SiteFormTest, TheCnpjAndCnaeChecks) {
  struct Case {
    const char* cnpj;
    const char* cnae;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {kValidCnpj, "4530703", {}},
      {"11222333000181", "", {}},
      {"11111111111111", "4530703", {"CNPJ Inválido!"}},
      {"11.222.333/0001-80", "4530703", {"CNPJ Inválido!"}},
      {kValidCnpj, "4530-70", {"CNAE deve ser numérico!"}},
      {kValidCnpj, "45/3070", {"CNAE deve ser numérico!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cnpj) + " / " + c.cnae);
    auto f = open();
    fill(*f);
    f->txtCNPJ.user_replace(c.cnpj);
    f->txtCNAE.user_replace(c.cnae);
    pending.clear();
    EXPECT_EQ(f->ValidateData(), c.items.empty());
    EXPECT_EQ(pending, c.items);
  }
}

TEST_F(SiteFormTest, TheCityIsKeptAsTheIbgeListSpellsItAndAnUnknownOneIsRefused) {
  auto f = open();
  fill(*f);
  f->txtCidade.user_replace("niteroi");
  f->txtNumero.user_focus();  // leaving the city
  EXPECT_EQ(f->txtCidade.Text(), "Niterói");
  pending.clear();
  EXPECT_TRUE(f->ValidateData());
  f->txtCidade.user_replace("Sao Paulo");  // a city of another state
  f->txtNumero.user_focus();
  EXPECT_EQ(f->txtCidade.Text(), "Sao Paulo");
  EXPECT_FALSE(f->ValidateData());
  EXPECT_EQ(pending, (std::vector<std::string>{"A cidade \"Sao Paulo\" não foi encontrada na tabela"
                                               " de municípios do IBGE para a UF \"RJ\"."}));
}

TEST_F(SiteFormTest, AFirstSaveInsertsTheCompanyAndBranchAndASecondUpdatesThem) {
  conn().execute("DELETE FROM Site");
  conn().execute("DELETE FROM Enterprise");
  {
    auto f = open();
    fill(*f);
    f->txtNome_Fantasia.user_replace("Distribuidora Ômega1");  // 20 characters, kept whole
    f->mskCEP.user_clear();
    f->mskCEP.user_type("0131");  // partly typed: the prompt characters are saved
    f->tabSite.user_select_tab(frmSite::kTributarias);
    f->txtAliquota_ICMS_Simples.user_enter(2.5);
    f->txtAliquota_Transparencia.user_enter(13.45);
    save_confirmed(*f);
    EXPECT_FALSE(f->loaded());
  }
  EXPECT_TRUE(Session().SimplesNacional);
  EXPECT_EQ(text("SELECT ente_ente || ente_code || ente_desc || '|' || ente_alia FROM Enterprise"
                 " WHERE ente_pkey = '01'"),
            "0101Distribuidora Ômega1|Distribuidora Ômega1");
  EXPECT_EQ(text("SELECT site_ente || site_site || site_code || '|' || site_desc || '|' ||"
                 " site_alia || '|' || site_docu_01 || '|' || site_zip || '|' || site_coun ||"
                 " '|' || site_stat || '|' || site_cod_reg_trib || site_icms_simples"
                 " FROM Site WHERE site_pkey = '01001'"),
            "01001001|Comércio de Peças Ltda|Distribuidora Ômega1|11.222.333/0001-81|0131_-___|"
            "BRASIL|RJ|11");
  EXPECT_EQ(text("SELECT site_aliquota_transparencia::text FROM Site"), "13.4500");
  EXPECT_EQ(text("SELECT site_memo FROM Site").rfind("ALTERADO POR: #000000001 - MARIA EM ", 0),
            0u);
  EXPECT_EQ(text("SELECT sett_valu || '|' || sett_site || '|' || sett_type FROM VOQ_Setting"
                 " WHERE sett_pkey = '@@SIMPLES_TRANSF_CRED_ICMS_ALIQ'"),
            "2,50|001|N");

  // The reload shows what was saved; regime "3" with PIS and COFINS credit updates the rows.
  auto f = open();
  EXPECT_EQ(f->txtRazao_Social.Text(), "Comércio de Peças Ltda");
  EXPECT_EQ(f->txtCNPJ.Text(), kValidCnpj);
  EXPECT_EQ(f->mskCEP.Text(), "0131_-___");
  EXPECT_EQ(f->cboUF.Text(), "RJ");
  EXPECT_EQ(f->cboCod_Reg_Trib.ListIndex(), 0);
  EXPECT_DOUBLE_EQ(f->txtAliquota_ICMS_Simples.Value(), 2.5);
  EXPECT_TRUE(f->txtAliquota_ICMS_Simples.Enabled());
  EXPECT_DOUBLE_EQ(f->txtAliquota_Transparencia.Value(), 13.45);
  f->tabSite.user_select_tab(frmSite::kTributarias);
  f->cboCod_Reg_Trib.user_select(2);
  f->chkAproveita_PIS.user_click();
  f->txtAliquota_PIS.user_enter(1.65);
  f->txtAliquota_COFINS.user_enter(7.6);
  save_confirmed(*f);
  EXPECT_FALSE(Session().SimplesNacional);
  EXPECT_EQ(text("SELECT COUNT(0) FROM Site"), "1");
  EXPECT_EQ(text("SELECT site_cod_reg_trib || site_icms_simples || site_aproveita_cred_icms ||"
                 " site_aproveita_cred_ipi || site_aproveita_cred_pis ||"
                 " site_aproveita_cred_cofins || '|' || site_aliquota_pis || '|' ||"
                 " site_aliquota_cofins FROM Site"),
            "301111|1.6500|7.6000");
  EXPECT_EQ(text("SELECT sett_valu FROM VOQ_Setting"
                 " WHERE sett_pkey = '@@SIMPLES_TRANSF_CRED_ICMS_ALIQ'"),
            "0,00");
}

TEST_F(SiteFormTest, TheRegimeSetsTheCreditBoxesAndWhichRatesMayBeTyped) {
  auto f = open();
  f->tabSite.user_select_tab(frmSite::kTributarias);
  struct State {
    bool icms, icms_on, pis, pis_on, simples_on;
  };
  const auto state = [&] {
    return State{f->chkAproveita_ICMS.Value() == ui::vbChecked, f->chkAproveita_ICMS.Enabled(),
                 f->chkAproveita_PIS.Value() == ui::vbChecked, f->chkAproveita_PIS.Enabled(),
                 f->txtAliquota_ICMS_Simples.Enabled()};
  };
  f->cboCod_Reg_Trib.user_select(2);
  State s = state();
  EXPECT_TRUE(s.icms && s.icms_on && !s.pis && s.pis_on && !s.simples_on);
  EXPECT_EQ(f->chkAproveita_IPI.Value(), ui::vbChecked);

  // Checking PIS checks COFINS and opens both rates; unchecking COFINS closes and zeroes both.
  f->chkAproveita_PIS.user_click();
  EXPECT_EQ(f->chkAproveita_COFINS.Value(), ui::vbChecked);
  EXPECT_TRUE(f->txtAliquota_PIS.Enabled());
  EXPECT_TRUE(f->txtAliquota_COFINS.Enabled());
  f->txtAliquota_PIS.user_enter(1.65);
  f->txtAliquota_COFINS.user_enter(7.6);
  f->chkAproveita_COFINS.user_click();
  EXPECT_EQ(f->chkAproveita_PIS.Value(), ui::vbUnchecked);
  EXPECT_EQ(f->txtAliquota_PIS.Value(), 0);
  EXPECT_EQ(f->txtAliquota_COFINS.Value(), 0);
  EXPECT_FALSE(f->txtAliquota_PIS.Enabled());
  EXPECT_FALSE(f->txtAliquota_COFINS.Enabled());

  // A Simples regime switches every credit off and keeps the Simples rate open.
  f->chkAproveita_PIS.user_click();
  f->cboCod_Reg_Trib.user_select(1);
  s = state();
  EXPECT_TRUE(!s.icms && !s.icms_on && !s.pis && !s.pis_on && s.simples_on);
  EXPECT_EQ(f->chkAproveita_COFINS.Value(), ui::vbUnchecked);
  EXPECT_FALSE(f->txtAliquota_COFINS.Enabled());
}

TEST_F(SiteFormTest, StoredFlagsOverrideTheRegimeAndCofinsLeadsADifferingPis) {
  conn().execute(
      "UPDATE Site SET site_cod_reg_trib = '3', site_aproveita_cred_icms = 0,"
      " site_aproveita_cred_pis = 1, site_aproveita_cred_cofins = 0, site_aliquota_pis = 1.65,"
      " site_aliquota_cofins = 7.6, site_stat = 'XX' WHERE site_pkey = '01001'");
  auto f = open();
  EXPECT_EQ(f->cboCod_Reg_Trib.ListIndex(), 2);
  EXPECT_EQ(f->chkAproveita_ICMS.Value(), ui::vbUnchecked);
  EXPECT_EQ(f->chkAproveita_PIS.Value(), ui::vbUnchecked);
  EXPECT_EQ(f->chkAproveita_COFINS.Value(), ui::vbUnchecked);
  EXPECT_EQ(f->txtAliquota_PIS.Value(), 0);
  EXPECT_EQ(f->txtAliquota_COFINS.Value(), 0);
  EXPECT_EQ(f->cboUF.Text(), "SP");  // a state not in the list is ignored
}

TEST_F(SiteFormTest, TheLogoIsStoredWithTheSaveAndShownAtTheNextOpening) {
  const db::Bytes standard = write_bmp("logo.bmp", 150, 80);
  const db::Bytes wide = write_bmp("wide.bmp", 151, 80);
  {
    auto f = open();
    host.answer_file(path("logo.bmp"));
    f->cmdFoto_Abrir_Click();  // the standard size: no warning
    EXPECT_EQ(f->lblDimensoes.Caption(), "Dimensões: 150 x 80 Pixels");
    EXPECT_TRUE(host.dialogs().back().kind == ui_test::ShownDialog::Kind::FileDialog);
    host.answer_file(path("wide.bmp"));
    host.answer(shell::kLogoSizeWarning, ui::vbOK);
    f->cmdFoto_Abrir.user_click();
    EXPECT_EQ(f->lblDimensoes.Caption(), "Dimensões: 151 x 80 Pixels");
    fill(*f);
    save_confirmed(*f);
  }
  EXPECT_EQ(stored_logo(), wide);

  // A later save without a new choice keeps it; the form shows the stored logo from a copy
  // that goes away with the form.
  std::string shown;
  {
    auto f = open();
    shown = f->imgLogo.Picture();
    ASSERT_FALSE(shown.empty());
    std::ifstream in(shown, std::ios::binary);
    EXPECT_EQ(db::Bytes(std::istreambuf_iterator<char>(in), {}), wide);
    save_confirmed(*f);
  }
  EXPECT_FALSE(std::filesystem::exists(shown));
  EXPECT_EQ(stored_logo(), wide);

  // A file that is no picture, and a cancelled dialog, keep the choice made before.
  auto f = open();
  std::ofstream(path("notes.jpg")) << "not a picture";
  host.answer_file(path("logo.bmp"));
  f->cmdFoto_Abrir.user_click();
  for (const std::optional<std::string> answer :
       {std::optional<std::string>(path("notes.jpg")), std::optional<std::string>()}) {
    host.answer_file(answer);
    host.answer(shell::kLogoLoadFailed, ui::vbOK);
    f->cmdFoto_Abrir.user_click();
  }
  host.answer_file(path("missing.bmp"));  // a name that does not exist: nothing happens
  f->cmdFoto_Abrir.user_click();
  EXPECT_EQ(f->imgLogo.Tag(), path("logo.bmp"));
  save_confirmed(*f);
  EXPECT_EQ(stored_logo(), standard);
}

TEST_F(SiteFormTest, AFailedSaveWritesNothingAndKeepsWhatWasTyped) {
  write_bmp("logo.bmp", 150, 80);
  const db::Bytes before = stored_logo();
  conn().execute("ALTER TABLE Site ADD CONSTRAINT site_city_test CHECK (site_city <> 'NITERÓI')");
  auto f = open();
  fill(*f);
  f->txtCidade.user_replace("Niterói");
  host.answer_file(path("logo.bmp"));
  f->cmdFoto_Abrir.user_click();
  host.answer("Confirma atualização dos dados?", ui::vbNo);
  f->cmdSave.user_click();
  EXPECT_TRUE(f->Visible());
  host.answer("Confirma atualização dos dados?", ui::vbYes);
  host.answer(ui::vbOK);  // the error message
  f->cmdSave.user_click();
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->txtNome_Fantasia.Text(), "Peças Já");
  EXPECT_EQ(f->txtCidade.Text(), "Niterói");
  EXPECT_EQ(f->imgLogo.Tag(), path("logo.bmp"));
  EXPECT_FALSE(Session().SimplesNacional);
  // The company row, the logo and the setting are as they were.
  EXPECT_EQ(text("SELECT ente_desc FROM Enterprise WHERE ente_pkey = '01'"), "MINHA EMPRESA");
  EXPECT_EQ(stored_logo(), before);
  EXPECT_EQ(text("SELECT COUNT(0) FROM VOQ_Setting"
                 " WHERE sett_pkey = '@@SIMPLES_TRANSF_CRED_ICMS_ALIQ'"),
            "0");
}

}  // namespace
