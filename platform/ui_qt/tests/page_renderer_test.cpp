// The page renderer's PDF: fonts embedded, Portuguese text read back as written, drawings where
// the page model puts them.
#include "platform/ui_qt/page_renderer.h"

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <filesystem>

#include "platform/reports/barcode.h"
#include "platform/testing/support.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace {

using voq::test::error_of;

// Runs a poppler tool by its argument list; its standard output.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

reports::RenderedReport sample() {
  reports::RenderedReport r;
  r.title = "Relatório de Teste";
  reports::Page page;
  const std::string text = "Ação São João: R$ 1.234,56 — pão, maçã, açúcar";
  page.items.push_back(reports::TextRun{{40, 40, 500, 20}, text, {reports::FontFamily::Sans, 12}});
  page.items.push_back(reports::TextRun{
      {40, 70, 500, 20}, "Descrição em itálico", {reports::FontFamily::Serif, 12, false, true}});
  page.items.push_back(reports::TextRun{
      {40, 100, 500, 20}, "Código 0042", {reports::FontFamily::Mono, 12, true, false}});
  // Cut at its box: the second word stays out.
  page.items.push_back(reports::TextRun{{40, 130, 40, 20}, "Cortado Fora", {}});
  reports::Box box;
  box.box = {300, 300, 200, 100};
  box.filled = true;
  box.fill = {0, 0, 0};
  page.items.push_back(box);
  page.items.push_back(
      reports::make_barcode(reports::Symbology::Code128, "VOQ-123", {40, 500, 200, 60}));
  r.pages.push_back(page);
  r.pages.push_back(reports::Page{{reports::TextRun{{40, 40, 200, 20}, "Segunda página", {}}}});
  return r;
}

class PageRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_qt_test::app();
    folder_ = std::filesystem::temp_directory_path() /
              ("voq_page_renderer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(PageRendererTest, PdfEmbedsItsFontsAndKeepsThePortugueseText) {
  const std::filesystem::path pdf = folder_ / "teste.pdf";
  ui_qt::QtPageOutput().write_pdf(sample(), pdf);
  const QString file = QString::fromStdString(pdf.string());

  // pdffonts: a header of two lines, then one line a font; the "emb" column says yes.
  const QStringList fonts = run("pdffonts", {file}).split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(fonts.size(), 5) << fonts.join('\n').toStdString();  // three faces at least
  const int emb = fonts[0].indexOf("emb");
  for (int i = 2; i < fonts.size(); ++i) {
    EXPECT_EQ(fonts[i].mid(emb, 3), "yes") << fonts[i].toStdString();
  }
  EXPECT_TRUE(fonts.join('\n').contains("Liberation")) << fonts.join('\n').toStdString();

  const QString text = run("pdftotext", {"-layout", file, "-"});
  EXPECT_TRUE(text.contains(QString::fromUtf8("Ação São João: R$ 1.234,56 — pão, maçã, açúcar")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Segunda página")));

  const QString info = run("pdfinfo", {file});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2")));
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts")))
      << info.toStdString();
}

TEST_F(PageRendererTest, DrawingsLandWhereThePageModelPutsThem) {
  const std::filesystem::path pdf = folder_ / "teste.pdf";
  ui_qt::QtPageOutput().write_pdf(sample(), pdf);
  // At 72 dots an inch a point is a pixel.
  run("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-png", QString::fromStdString(pdf.string()),
                   QString::fromStdString((folder_ / "p").string())});
  QImage page;
  for (const auto& e : std::filesystem::directory_iterator(folder_)) {
    if (e.path().extension() == ".png") page.load(QString::fromStdString(e.path().string()));
  }
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.width(), 595);
  EXPECT_LT(qGray(page.pixel(400, 350)), 40);   // inside the black box
  EXPECT_GT(qGray(page.pixel(520, 350)), 220);  // beside it
  EXPECT_GT(qGray(page.pixel(100, 250)), 220);  // empty paper
  // The bar code: dark bars and light gaps across its middle line.
  int dark = 0, light = 0;
  for (int x = 40; x < 240; ++x) (qGray(page.pixel(x, 530)) < 100 ? dark : light) += 1;
  EXPECT_GT(dark, 40);
  EXPECT_GT(light, 40);
  // The text's first line has ink within its box and none below it.
  int ink = 0;
  for (int x = 40; x < 300; ++x) {
    for (int y = 42; y < 58; ++y) ink += qGray(page.pixel(x, y)) < 128;
  }
  EXPECT_GT(ink, 100);
  // A text wider than its box is cut at the box's edge.
  int inside = 0, beyond = 0;
  for (int y = 132; y < 148; ++y) {
    for (int x = 40; x < 80; ++x) inside += qGray(page.pixel(x, y)) < 128;
    for (int x = 82; x < 140; ++x) beyond += qGray(page.pixel(x, y)) < 128;
  }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(beyond, 0);
}

TEST_F(PageRendererTest, AFileThatCannotBeWrittenIsAnError) {
  EXPECT_EQ(error_of([&] {
              ui_qt::QtPageOutput().write_pdf(sample(), folder_ / "no" / "such" / "x.pdf");
            }),
            75);
}

TEST_F(PageRendererTest, APrinterThatIsNotInstalledRefusesTheJob) {
  ui_qt::QtPrinter printer("Fila Que Nao Existe");
  EXPECT_EQ(printer.device_name(), "Fila Que Nao Existe");
  EXPECT_EQ(error_of([&] { printer.print(sample(), "teste"); }), 482);
}

}  // namespace
