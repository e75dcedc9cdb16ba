// The preview window and its mail dialog: paging, print, export, the mail's file name,
// recipients and attachments, and what each mail client receives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "core/interop/mod_api.h"
#include "core/reports/tests/crystal_support.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/reports/frmCrystal_Email.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/screens/reports/frmPreview_Crystal_Printers.h"
#include "platform/ui/constants.h"

namespace voq::test {
namespace {

class PreviewTest : public CrystalTest {
 protected:
  void SetUp() override {
    CrystalTest::SetUp();
    frmPreview_Crystal::set_launcher([this](const std::vector<std::string>& argv) {
      launched_.push_back(argv);
      return true;
    });
    out_ = (root_ / "saida").string() + "/";
    std::filesystem::create_directories(out_);
    // The desktop's mail tool, and the user's temporary folder, are the test's own.
    const std::filesystem::path bin = root_ / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-email") << "#!/bin/sh\n";
    chmod((bin / "xdg-email").c_str(), 0755);
    saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", bin.c_str(), 1);
    temp_ = (root_ / "tmp").string() + "/";
    std::filesystem::create_directories(temp_);
    setenv("TMPDIR", temp_.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    unsetenv("TMPDIR");
    frmPreview_Crystal::set_launcher({});
    frmCrystal_Email::set_contact_picker({});
    CrystalTest::TearDown();
  }

  frmPreview_Crystal& preview() {
    Cls_Crystal r = runner();
    r.Mail_FilePath(out_);
    r.EMail("Ana@Exemplo.com.br");
    r.Subject("Pedido O1");
    r.ShowReport(false, false, false);
    for (ui::Form* f : host.forms()) {
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(f); p && p->Visible()) return *p;
    }
    throw std::logic_error("no preview");
  }
  // The mail dialog answers: client (0-based entry), recipient text (null keeps it), confirm.
  void answer_mail(int client, std::optional<std::string> recipients, bool confirm,
                   std::string* seen_recipients = nullptr) {
    host.on_modal<frmCrystal_Email>([=](frmCrystal_Email& d) {
      if (seen_recipients) *seen_recipients = d.txtDestinatario.Text();
      d.cboEmail.SetListIndex(client);
      if (recipients) d.txtDestinatario.SetText(*recipients);
      (confirm ? d.cmdOk : d.cmdCancelar).user_click();
    });
  }
  std::vector<std::string> files_in(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string out_;
  std::string temp_;
  std::string saved_path_;
  std::vector<std::vector<std::string>> launched_;
};

TEST_F(PreviewTest, PagesAndPrint) {
  conn().execute(
      "INSERT INTO rpt_order SELECT 'P' || g, 'C1', 1000 + g FROM generate_series(1, 200) g");
  frmPreview_Crystal& p = preview();
  ASSERT_GE(p.page_count(), 2);
  EXPECT_EQ(p.stdStatus.Panel(2).Text(), "");
  EXPECT_EQ(p.stdStatus.Panel(1).Text(), "Página 1 de " + std::to_string(p.page_count()));
  EXPECT_FALSE(p.cmdPrevious.Enabled());
  p.cmdLast.user_click();
  EXPECT_EQ(p.current_page(), p.page_count());
  EXPECT_FALSE(p.cmdNext.Enabled());
  EXPECT_EQ(page_text(*p.pages(), p.current_page() - 1).rfind("Pedidos\n", 0), 0u);  // header

  p.tbrCrystal_C.user_click("Printer");
  EXPECT_EQ(printed_files(), 1);
  EXPECT_EQ(p.stdStatus.Panel(2).Text(),
            "Relatório gravado no arquivo " + printer_->last_file().string() + ".");
}

// Page Down and Page Up turn the pages from the keyboard; the page size offers the papers,
// each upright and lying, and lays the report out again on the one applied.
TEST_F(PreviewTest, KeysTurnThePagesAndThePaperIsChosenFromTheSizes) {
  conn().execute(
      "INSERT INTO rpt_order SELECT 'P' || g, 'C1', 1000 + g FROM generate_series(1, 200) g");
  frmPreview_Crystal& p = preview();
  const int a4_pages = p.page_count();
  ASSERT_GE(a4_pages, 3);
  p.user_key(ui::vbKeyPageDown);
  p.user_key(ui::vbKeyPageDown);
  EXPECT_EQ(p.current_page(), 3);
  p.user_key(ui::vbKeyPageUp);
  EXPECT_EQ(p.current_page(), 2);
  p.user_key(ui::vbKeyEnd, ui::vbCtrlMask);
  EXPECT_EQ(p.current_page(), a4_pages);
  p.user_key(ui::vbKeyHome, ui::vbCtrlMask);
  EXPECT_EQ(p.current_page(), 1);

  std::vector<std::string> offered;
  host.on_modal<frmGeneric_Combo>([&](frmGeneric_Combo& d) {
    for (int i = 0; i < d.cboGeneric.ListCount(); ++i) offered.push_back(d.cboGeneric.List(i));
    EXPECT_EQ(d.cboGeneric.Text(), "A4 Retrato");
    EXPECT_EQ(d.cmdOk.Caption(), "&Aplicar");
    d.cboGeneric.SetListIndex(5);  // Ofício lying
    d.cmdOk.user_click();
  });
  p.cmdSize.user_click();
  EXPECT_EQ(offered,
            (std::vector<std::string>{"A4 Retrato", "A4 Paisagem", "Carta Retrato",
                                      "Carta Paisagem", "Ofício Retrato", "Ofício Paisagem",
                                      "A5 Retrato", "A5 Paisagem", "A3 Retrato", "A3 Paisagem"}));
  ASSERT_NE(p.pages(), nullptr);
  EXPECT_TRUE(p.pages()->setup.landscape);
  EXPECT_NEAR(p.pages()->setup.width(), 1008, 0.1);  // 14 inches across
  EXPECT_NEAR(p.pages()->setup.height(), 612, 0.1);
  EXPECT_GT(p.page_count(), a4_pages);  // a lower sheet holds fewer rows

  host.on_modal<frmGeneric_Combo>([&](frmGeneric_Combo& d) {
    EXPECT_EQ(d.cboGeneric.Text(), "Ofício Paisagem");
    d.cmdFechar.user_click();
  });
  p.cmdSize.user_click();
  EXPECT_TRUE(p.pages()->setup.landscape);
}

TEST_F(PreviewTest, PrinterSetupChoosesThePrinterOfTheNextPrints) {
  auto other = std::make_shared<reports::FolderPrinter>("Outra", root_ / "outra");
  reports::set_installed_printers({printer_, other});
  frmPreview_Crystal& p = preview();
  host.on_modal<frmPreview_Crystal_Printers>([&](frmPreview_Crystal_Printers& d) {
    EXPECT_EQ(d.PushButton1.Caption(), "&Selecionar");  // choosing prints nothing yet
    ASSERT_EQ(d.lvwPainel.ItemCount(), 2);
    EXPECT_EQ(d.lvwPainel.Item(2).Text(), "Outra");
    EXPECT_EQ(d.lvwPainel.Item(2).Key(), "VoqMarn PDF<|>Outra<|>" + (root_ / "outra").string());
    EXPECT_EQ(d.lvwPainel.Item(2).SmallIcon(), "Impressora");
    d.lvwPainel.SetSelectedItem(&d.lvwPainel.Item(2));
    d.PushButton1.user_click();
  });
  p.tbrCrystal_C.user_click("Printer_Setup");
  p.tbrCrystal_C.user_click("Printer");
  EXPECT_EQ(printed_files(), 0);
  EXPECT_EQ(other->last_file().parent_path(), root_ / "outra");

  // Leaving the list chooses nothing: a direct print that asks for the printer prints nothing.
  host.on_modal<frmPreview_Crystal_Printers>([](frmPreview_Crystal_Printers& d) {
    EXPECT_EQ(d.PushButton1.Caption(), "&Imprimir");
    d.cmdFechar.user_click();
  });
  EXPECT_NE(runner().ShowReport(true, false, true), nullptr);
  EXPECT_EQ(printed_files(), 0);
}

TEST_F(PreviewTest, PropertiesCleanNamesAndFolders) {
  frmPreview_Crystal p;
  p.Export_FileName("Pedido 12/2024: cliente*\"A\"");
  EXPECT_EQ(p.export_file_name(), "Pedido 12 2024  cliente  A ");
  p.FilePath("/tmp/x");
  EXPECT_EQ(p.file_path(), "/tmp/x/");
  p.FilePath("");
  EXPECT_EQ(p.file_path(), "");
}

TEST_F(PreviewTest, ExportProposesItsNameAndWritesTheChosenFormat) {
  frmPreview_Crystal& p = preview();
  p.Export_FileName("Pedidos de março");
  // Without the export right the user is told so before any file is asked.
  host.answer(ui::vbOK);
  p.tbrCrystal_C.user_click("Exportar");
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_NE(host.dialogs()[0].text.find("Acesso Negado"), std::string::npos);
  conn().execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_exportacao_grid) VALUES ($1, 'ANA', 1)"
      " ON CONFLICT (cuse_pkey) DO UPDATE SET cuse_exportacao_grid = 1",
      {db::Value(Session().UserKey)});
  host.answer_file(out_ + "rel.rtf");
  p.tbrCrystal_C.user_click("Exportar");
  EXPECT_EQ(host.dialogs().back().kind, ui_test::ShownDialog::Kind::FileDialog);
  EXPECT_NE(host.dialogs().back().text.find(out_ + "Pedidos de março"), std::string::npos)
      << host.dialogs().back().text;
  host.answer_file(out_ + "sem_extensao");
  p.tbrCrystal_C.user_click("Exportar");
  host.answer_file(std::nullopt);
  p.tbrCrystal_C.user_click("Exportar");
  EXPECT_EQ(files_in(out_), (std::vector<std::string>{"rel.rtf", "sem_extensao.pdf"}));
  // The type chosen in the dialog decides the format: Excel writes a workbook, typed bare or
  // with another type's extension.
  host.answer_file(out_ + "planilha", 4);
  p.tbrCrystal_C.user_click("Exportar");
  host.answer_file(out_ + "outra.pdf", 4);
  p.tbrCrystal_C.user_click("Exportar");
  for (const char* name : {"planilha.xlsx", "outra.xlsx"}) {
    std::ifstream in(out_ + name, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "PK") << name;  // a zip container, not a PDF
  }
  EXPECT_FALSE(std::filesystem::exists(out_ + "outra.pdf"));
  for (const char* name : {"planilha.xlsx", "outra.xlsx"}) std::filesystem::remove(out_ + name);

  // A file that cannot be replaced is told, and nothing is written.
  std::filesystem::create_directories(out_ + "preso.pdf");
  host.answer_file(out_ + "preso.pdf");
  host.answer(
      "Não foi possível substituir o arquivo porque ele está sendo usado por outro programa. "
      "Feche este programa e repita a operação.",
      ui::vbOK);
  p.tbrCrystal_C.user_click("Exportar");
  EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);
  std::filesystem::remove(out_ + "preso.pdf");

  host.answer_file(out_ + "nao/existe/rel.pdf");
  host.answer(
      "Não foi possível exportar o arquivo devido ao erro abaixo:\r\n\r\n"
      "Não foi possível gravar o arquivo " +
          out_ + "nao/existe/rel.pdf",
      ui::vbOK);
  p.tbrCrystal_C.user_click("Exportar");
}

TEST_F(PreviewTest, MailFileNamesAndFormats) {
  frmPreview_Crystal& p = preview();
  struct Case {
    std::string filename;
    int format;
    int format_after;
    std::string expected;  // a name, or a prefix and extension of the generated one
  };
  const std::vector<Case> cases = {
      {"Pedido 1/2", 31, 31, "Pedido 1_2.pdf"},
      {"Nota*?", 35, 35, "Nota__.rtf"},
      {"Planilha", 36, 36, "Planilha.xlsx"},
      {"Carta", 14, 14, "Carta.doc"},
      {"Outro", 5, 31, "Outro.pdf"},
      {"", 35, 35, "Voq_Export_*.rtf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
    p.Filename(c.filename);
    answer_mail(0, std::nullopt, true);
    int format = c.format;
    p.SendMail(format, "Pedidos.rpt");
    EXPECT_EQ(format, c.format_after);
    const std::vector<std::string> files = files_in(out_);
    ASSERT_EQ(files.size(), 1u);
    if (c.expected.find('*') == std::string::npos) {
      EXPECT_EQ(files[0], c.expected);
    } else {
      EXPECT_EQ(files[0].rfind("Voq_Export_", 0), 0u);
      EXPECT_EQ(files[0].size(), std::string("Voq_Export_ddMMyyyy_hhmmss.rtf").size());
    }
  }
}

TEST_F(PreviewTest, MailRecipientsCancelAndMissingFolder) {
  frmPreview_Crystal& p = preview();
  std::string seen;
  answer_mail(0, std::nullopt, false, &seen);
  int format = 31;
  p.SendMail(format, "Pedidos.rpt");
  EXPECT_EQ(seen, "ana@exemplo.com.br; ");
  EXPECT_TRUE(files_in(out_).empty());
  EXPECT_TRUE(launched_.empty());

  // No folder from the caller, or one that is gone: the user's private temporary folder, that
  // no other user may read, never the program's (its users seldom may write there).
  const std::string mine = temp_ + "voqmarn-" + std::to_string(::geteuid()) + "/";
  frmPreview_Crystal empty;
  empty.Load();
  empty.set_report(p.report());
  empty.FilePath((root_ / "sumiu").string());
  empty.Filename("x");
  answer_mail(1, std::nullopt, true, &seen);
  empty.SendMail(format, "Pedidos.rpt");
  EXPECT_EQ(seen, "; ");
  EXPECT_EQ(files_in(mine), (std::vector<std::string>{"x.pdf"}));
  EXPECT_EQ(std::filesystem::status(mine).permissions(), std::filesystem::perms::owner_all);
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_EQ(launched_[0],
            (std::vector<std::string>{"xdg-email", "--utf8", "--attach", mine + "x.pdf"}));
  EXPECT_FALSE(std::filesystem::exists(mod_API::program_folder() / "x.pdf"));

  // A mail tool that is not installed, with no mail server to send through, is named with the
  // setting to fill in, and no file stays behind.
  setenv("PATH", (root_ / "nada").c_str(), 1);
  std::filesystem::remove(mine + "x.pdf");
  answer_mail(1, std::nullopt, true);
  host.answer(
      "Não foi possível abrir o cliente de e-mail: o programa xdg-email (pacote xdg-utils) não "
      "está instalado neste computador.\r\n\r\nO envio pelo servidor de e-mail não está "
      "configurado: informe o \"Servidor SMTP\" em Sistema › Painel de Controle › Nota Fiscal "
      "Eletrônica, aba \"Configuração de E-Mail\", filial 001.",
      ui::vbOK);
  empty.SendMail(format, "Pedidos.rpt");
  EXPECT_EQ(launched_.size(), 1u);
  EXPECT_TRUE(files_in(mine).empty());
  // A folder of that name that others may read is passed over for a fresh private one.
  std::filesystem::permissions(mine, std::filesystem::perms::all);
  const std::string fresh = mod_API::GetPrivateTempFolder();
  EXPECT_NE(fresh, mine);
  EXPECT_EQ(std::filesystem::status(fresh).permissions(), std::filesystem::perms::owner_all);
  empty.Unload();
}

TEST_F(PreviewTest, EachClientReceivesTheFile) {
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('PEDIDOS.RPT_ANXO_0', $1), "
      "('PEDIDOS.RPT_ANXO_1', $2)",
      {db::Value(out_ + "existe.txt"), db::Value(out_ + "falta.txt")});
  std::ofstream(out_ + "existe.txt") << "x";
  frmPreview_Crystal& p = preview();
  p.Filename("Pedido");
  const std::string file = out_ + "Pedido.pdf";

  answer_mail(0, "ana@x.com; bia@y.com; ", true);
  int format = 31;
  p.SendMail(format, "Pedidos.rpt");
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_EQ(launched_[0], (std::vector<std::string>{
                              "xdg-email", "--utf8", "--subject", "Pedido O1", "--attach", file,
                              "--attach", out_ + "existe.txt", "ana@x.com", "bia@y.com"}));

  answer_mail(1, "-x@y.com; ana@x.com", true);  // never an option of the mail tool
  p.SendMail(format, "Pedidos.rpt");
  EXPECT_EQ(launched_.back(),
            (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "Pedido O1", "--attach",
                                      file, "ana@x.com"}));

  const std::string tb_folder = (root_ / "tb").string();
  std::filesystem::create_directories(tb_folder);
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'MOZILLA_THUNDERBIRD'",
                 {db::Value(tb_folder)});
  answer_mail(2, "ana@x.com", true);
  host.answer("O programa thunderbird não foi localizado no caminho: " + tb_folder +
                  "/thunderbird\r\n\r\nVerifique se o Mozilla Thunderbird está corretamente "
                  "instalado e configurado para uso com o sistema.",
              ui::vbOK);
  p.SendMail(format, "Pedidos.rpt");
  EXPECT_EQ(launched_.size(), 2u);

  std::ofstream(tb_folder + "/thunderbird") << "#!/bin/sh\n";
  chmod((tb_folder + "/thunderbird").c_str(), 0755);
  answer_mail(2, "ana@x.com", true);
  p.SendMail(format, "Pedidos.rpt");
  EXPECT_EQ(launched_.back(),
            (std::vector<std::string>{
                tb_folder + "/thunderbird", "-compose",
                "to='ana@x.com',subject='Pedido O1',attachment='file://" + file + "'"}));
  // Quotes in the values cannot end them and name another attachment.
  p.Subject("O'1',attachment='/etc/passwd");
  p.Filename("Pedido d'Ana, 1");
  answer_mail(2, "o'neil@x.com", true);
  p.SendMail(format, "Pedidos.rpt");
  EXPECT_EQ(launched_.back()[2],
            "to='oneil@x.com',subject='O\u20191\u2019,attachment=\u2019/etc/passwd',"
            "attachment='file://" +
                out_ + "Pedido%20d%27Ana%2C%201.pdf'");
  EXPECT_TRUE(std::filesystem::exists(out_ + "Pedido d'Ana, 1.pdf"));
}

TEST_F(PreviewTest, MailDialogListsRemovesAndCancels) {
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('DANFE_R10.RPT_ANXO_0', '/b.pdf'),"
      " ('DANFE_R10.RPT_ANXO_1', '/a.pdf'), ('DANFE_R10.RPTXANXO_2', '/c.pdf'),"
      " ('OUTRO.RPT_ANXO_0', '/z.pdf')");
  frmCrystal_Email d;
  d.Load();
  d.Report_Name("DANFE_R10.rpt");
  EXPECT_EQ(d.attachment_files(), (std::vector<std::string>{"/a.pdf", "/b.pdf", "/c.pdf"}));
  EXPECT_EQ(d.cboEmail.ListCount(), 3);
  EXPECT_EQ(d.ClienteEmail(), 1);

  host.on_modal<frmCrystal_Email>([this](frmCrystal_Email& dialog) {
    dialog.cmdRemove.user_click();  // nothing selected: nothing happens
    EXPECT_EQ(dialog.attachment_files().size(), 3u);
    dialog.rptFiles.SetFocusedRow(&dialog.rptFiles.Rows().Row(1));
    dialog.cmdRemove.user_click();
    EXPECT_EQ(dialog.attachment_files(), (std::vector<std::string>{"/a.pdf", "/c.pdf"}));

    host.answer("A lista de contatos não está disponível nesta versão do sistema.", ui::vbOK);
    dialog.cmdAdd_Contact.user_click();
    frmCrystal_Email::set_contact_picker([](const std::string& customer) {
      return customer == "C1" ? std::vector<std::string>{"Ana@X.com", "BIA@y.com"}
                              : std::vector<std::string>{};
    });
    dialog.txtDestinatario.SetText("; ");
    dialog.cmdAdd_Contact.user_click();
    EXPECT_EQ(dialog.txtDestinatario.Text(), "; ana@x.com; bia@y.com; ");

    dialog.cboEmail.user_select(2);
    EXPECT_EQ(dialog.ClienteEmail(), 3);
    EXPECT_FALSE(dialog.cmdRemove.Enabled());
    dialog.user_close();  // the close box counts as cancel
  });
  d.Cust_Pkey("C1");
  d.ShowModal();
  EXPECT_FALSE(d.Success());
  frmCrystal_Email::set_contact_picker({});
}

}  // namespace
}  // namespace voq::test
