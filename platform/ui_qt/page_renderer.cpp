/*
 * Draws rendered report pages with QPainter and delivers them as PDF, PNG or print jobs. Page
 * measures are in points; draw_page() passes each item to a PagePainter, which multiplies them by
 * the scale of the target. PDF and printer share draw_pages(), which takes that scale from the
 * device's resolution, while the PNG fits the first page into the image. choose_printer() turns
 * the dialog's outcome into an object that prints or writes a PDF. register_page_output() comes
 * first: it makes the application object Qt's fonts need, if there is none, and hands the output
 * to the reports.
 */
#include "platform/ui_qt/page_renderer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/ui_qt/qt_convert.h"
#include "platform/vb/application_context.h"
#include "platform/vb/error.h"

namespace ui_qt {

namespace {

// Liberation's faces measure as the office fonts templates were drawn for; DejaVu stands in
// where they are missing.
QFont page_font(const reports::Font& f, double point_size) {
  QFont font;
  switch (f.family) {
    case reports::FontFamily::Serif:
      font.setFamilies({"Liberation Serif", "DejaVu Serif"});
      break;
    case reports::FontFamily::Mono:
      font.setFamilies({"Liberation Mono", "DejaVu Sans Mono"});
      break;
    default:
      font.setFamilies({"Liberation Sans", "DejaVu Sans"});
  }
  // The size already includes the device's correction, which PagePainter works out; text_width()
  // passes its reference size.
  font.setPointSizeF(point_size);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setKerning(true);
  return font;
}

QColor color(const reports::Rgb& c) { return QColor(c.r, c.g, c.b); }

QRectF scaled(const reports::Rect& r, double s) {
  return QRectF(r.x * s, r.y * s, r.w * s, r.h * s);
}

// Visitor with an overload for each kind of page item, made anew for each page, so its fonts and
// pictures are cached for that page. It remembers the font and text colour last set to spare the
// painter repeated changes. An overload that sets another pen must therefore change pen_ too, or
// the next text run would be drawn with the pen of a line.
class PagePainter {
 public:
  PagePainter(QPainter& p, double scale) : p_(p), s_(scale) {
    // On a 600-dpi device with scale 600 / 72 the factor is 1, so 10 points stay 10. On a 96-dpi
    // image with scale 2 it is 2 * 72 / 96 = 1.5: 10 points become 15, which are 20 pixels there.
    const int dpi = p.device() ? p.device()->logicalDpiY() : 72;
    // A font's point size is taken at the device's resolution: what the scale asks, in points.
    font_scale_ = scale * 72.0 / (dpi > 0 ? dpi : 72);
  }

  void operator()(const reports::TextRun& run) {
    const QRectF box = scaled(run.box, s_);
    const Face& face = face_of(run.font);
    // Comparing addresses works because a std::map does not move its entries when others are
    // added.
    if (&face != current_face_) {
      p_.setFont(face.font);
      current_face_ = &face;
    }
    if (!(run.color == pen_)) {
      pen_ = run.color;
      p_.setPen(color(pen_));
    }
    const QString text = to_q(run.text);
    // Placed by hand on its baseline: the rectangle form of drawText lays every run out anew,
    // which weighs on reports of thousands of rows.
    const double advance = face.metrics.horizontalAdvance(text);
    // For a box from 100 to 150 and a text 30 wide, x is 100 at the left, 120 at the right and 110
    // centred.
    double x = box.x();
    if (run.align == reports::Align::Right) {
      x = box.right() - advance;
    } else if (run.align == reports::Align::Center) {
      x = box.x() + (box.width() - advance) / 2;
    }
    // Centres the line's height in the box. With height 20, ascent 9 and descent 3 the baseline
    // lies (20 - 12) / 2 + 9 = 13 below the top.
    const double baseline = box.y() +
                            (box.height() - face.metrics.ascent() - face.metrics.descent()) / 2 +
                            face.metrics.ascent();
    // Only a text wider than its box is cut at its edges.
    if (advance > box.width()) {
      // Font and pen are set before save(), so restore() drops only the clip and the remembered
      // state stays true. A right-aligned text that is too wide loses its beginning, since x then
      // lies left of the box.
      p_.save();
      p_.setClipRect(box);
      p_.drawText(QPointF(x, baseline), text);
      p_.restore();
    } else {
      p_.drawText(QPointF(x, baseline), text);
    }
  }

  // A font with its metrics, measured on the device drawn on so that the computed advance matches
  // the text as it appears.
  struct Face {
    QFont font;
    QFontMetricsF metrics;
  };

  const Face& face_of(const reports::Font& f) {
    // The unscaled size is enough for the key, as the scale is fixed for the painter's life.
    const auto key = std::make_tuple(static_cast<int>(f.family), f.size, f.bold, f.italic);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
      QFont font = page_font(f, f.size * font_scale_);
      it = faces_.emplace(key, Face{font, QFontMetricsF(font, p_.device())}).first;
    }
    return it->second;
  }

  void operator()(const reports::Line& line) {
    pen_ = {1, 2, 3};  // the text pen must be set again
    // At least half a device unit wide, so that thin lines do not vanish at small scales. The flat
    // cap ends the line exactly at its end points.
    p_.setPen(QPen(color(line.color), std::max(line.width * s_, 0.5), Qt::SolidLine, Qt::FlatCap));
    p_.drawLine(QPointF(line.x1 * s_, line.y1 * s_), QPointF(line.x2 * s_, line.y2 * s_));
  }

  void operator()(const reports::Box& box) {
    const QRectF r = scaled(box.box, s_);
    // The fill goes first, so that the outline lies on top of it.
    if (box.filled) p_.fillRect(r, color(box.fill));
    // A width of 0 must not reach QPen, which would draw it as a line one pixel wide.
    if (box.line_width > 0) {
      pen_ = {1, 2, 3};
      p_.setPen(QPen(color(box.stroke), box.line_width * s_, Qt::SolidLine, Qt::SquareCap,
                     Qt::MiterJoin));
      p_.setBrush(Qt::NoBrush);
      p_.drawRect(r);
    }
  }

  void operator()(const reports::Picture& picture) {
    const QString file = QString::fromStdString(picture.file.string());
    auto it = images_.find(file);
    // An image that fails to load is remembered as well, so its file is tried once per page.
    if (it == images_.end()) it = images_.emplace(file, QImage(file)).first;
    const QImage& image = it->second;
    if (image.isNull()) return;  // a missing logo leaves its place empty
    const QRectF box = scaled(picture.box, s_);
    // A 200 by 100 image in a 100 by 100 box becomes 100 by 50 and is placed 25 below the top.
    QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.x() + (box.width() - size.width()) / 2,
                        box.y() + (box.height() - size.height()) / 2, size.width(), size.height());
    p_.drawImage(target, image);
  }

  void operator()(const reports::Barcode& code) {
    // Filled without a pen, as an outline would widen the bars and narrow the gaps between them.
    for (const reports::Rect& bar : code.bars) p_.fillRect(scaled(bar, s_), Qt::black);
  }

 private:
  QPainter& p_;
  double s_;
  double font_scale_ = 1;
  std::map<QString, QImage> images_;
  std::map<std::tuple<int, double, bool, bool>, Face> faces_;
  const Face* current_face_ = nullptr;
  reports::Rgb pen_{1, 2, 3};  // none set yet
};

QPageSize page_size(const reports::PageSetup& setup) {
  // The size is always given upright, because the callers set the orientation separately. A
  // landscape page of 842 by 595 goes in as 595 by 842 and is then turned once; passing it as it
  // is would mix the two up.
  return QPageSize(
      QSizeF(std::min(setup.width(), setup.height()), std::max(setup.width(), setup.height())),
      QPageSize::Point, QString(), QPageSize::ExactMatch);
}

[[noreturn]] void cannot_write(const std::filesystem::path& path) {
  throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path.string());
}

// The printer dialog's "print to file": every job is written to the file it named.
class PdfFilePrinter : public reports::Printer {
 public:
  explicit PdfFilePrinter(std::string file) : file_(std::move(file)) {}
  std::string device_name() const override { return file_; }
  std::string driver_name() const override { return "PDF"; }
  std::string port() const override { return file_; }
  // The job name is not used: the document's title comes from the report.
  void print(const reports::RenderedReport& report, const std::string&) override {
    QtPageOutput().write_pdf(report, file_);
  }
  std::string printed_to() const override { return "Relatório gravado no arquivo " + file_ + "."; }
  bool writes_file() const override { return true; }

 private:
  std::string file_;
};

}  // namespace

void draw_page(QPainter& painter, const reports::RenderedReport& report, int page_index,
               double scale) {
  // An index outside the report draws nothing. write_pdf() relies on this for a report without
  // pages, where it asks for page 0 and gets a blank sheet.
  if (page_index < 0 || page_index >= static_cast<int>(report.pages.size())) return;
  painter.save();
  // Lines and bars keep hard edges while text is smoothed. This also overrides the hint
  // write_png() sets, until restore().
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PagePainter draw(painter, scale);
  for (const reports::PageItem& item : report.pages[page_index].items) std::visit(draw, item);
  painter.restore();
}

// Every page drawn on a paged device whose origin is the paper's corner.
static void draw_pages(QPainter& painter, QPagedPaintDevice& device,
                       const reports::RenderedReport& report, int from, int to) {
  const double scale = device.logicalDpiX() / 72.0;
  for (int i = from; i <= to; ++i) {
    // begin() has already opened the first sheet, so a new one is needed only from the second page
    // on.
    if (i > from) device.newPage();
    draw_page(painter, report, i, scale);
  }
}

void QtPageOutput::write_pdf(const reports::RenderedReport& report,
                             const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path folder = path.parent_path();
  // An empty folder means a bare file name, written to the current directory. With ec given, a
  // failed test does not throw but counts as no directory.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) cannot_write(path);
  QPdfWriter writer(QString::fromStdString(path.string()));
  writer.setResolution(600);
  writer.setPageSize(page_size(report.setup));
  writer.setPageOrientation(report.setup.landscape ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
  // Without margins the origin is the paper's corner, as draw_pages() expects.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setTitle(to_q(report.title));
  writer.setCreator("VoqMarn");
  QPainter painter;
  if (!painter.begin(&writer)) cannot_write(path);
  draw_pages(painter, writer, report, 0, std::max<int>(0, report.pages.size() - 1));
  if (!painter.end()) cannot_write(path);
}

void QtPageOutput::write_png(const reports::RenderedReport& report,
                             const std::filesystem::path& path, int width, int height) {
  // Unlike the PDF, an image of a report without pages is refused.
  if (report.pages.empty() || width <= 0 || height <= 0) cannot_write(path);
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter;
  if (!painter.begin(&image)) cannot_write(path);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The smaller ratio lets the whole page fit. A page of 595 by 842 in a 600 by 600 image gets
  // min(1.008, 0.713), is 424 pixels wide and leaves the rest white on the right.
  const double scale = std::min(width / report.setup.width(), height / report.setup.height());
  draw_page(painter, report, 0, scale);
  // The painter must let go of the image before it is saved.
  painter.end();
  if (!image.save(QString::fromStdString(path.string()), "PNG")) cannot_write(path);
}

std::vector<std::shared_ptr<reports::Printer>> QtPageOutput::printers() {
  std::vector<std::shared_ptr<reports::Printer>> list;
  // The default printer comes first and is skipped in the loop, so it is not listed twice.
  const QString preferred = QPrinterInfo::defaultPrinterName();
  if (!preferred.isEmpty()) list.push_back(std::make_shared<QtPrinter>(preferred));
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    if (name != preferred) list.push_back(std::make_shared<QtPrinter>(name));
  }
  return list;
}

std::shared_ptr<reports::Printer> QtPageOutput::choose_printer(
    const reports::RenderedReport& report, const std::shared_ptr<reports::Printer>& current,
    reports::PrinterChoice choice) {
  // A dialog needs a full QApplication. With the plain QGuiApplication of a run without a desktop
  // the answer is null, as when the user cancels.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  QPrinter printer(QPrinter::HighResolution);
  // Only a QtPrinter is named after a real printer; the name of a PdfFilePrinter is a file path.
  if (current && dynamic_cast<QtPrinter*>(current.get())) {
    printer.setPrinterName(QString::fromStdString(current->device_name()));
  }
  printer.setFromTo(1, std::max<int>(1, report.pages.size()));
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setWindowTitle(choice == reports::PrinterChoice::ToPrint ? "Imprimir"
                                                                  : "Configurar Impressão");
  dialog.setMinMax(1, std::max<int>(1, report.pages.size()));
  if (choice == reports::PrinterChoice::ToSelect) {
    // Choosing here prints nothing yet: the confirm button says so.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
      if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText("Selecionar");
    }
  }
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    // "Print to file": the file the dialog named.
    return std::make_shared<PdfFilePrinter>(from_q(printer.outputFileName()));
  }
  // Page numbers count only if the user chose a range; otherwise 0 and 0 stand for the whole
  // report.
  const bool range = printer.printRange() == QPrinter::PageRange;
  return std::make_shared<QtPrinter>(printer.printerName(), printer.copyCount(),
                                     range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
}

double QtPageOutput::text_width(const reports::Font& font, std::string_view text) {
  // A face is measured once at a large size on a 72-dpi surface (a pixel is a point), free of
  // the hinting of small sizes, and its advance scaled to the size asked.
  constexpr double kReference = 100;
  // Size is not part of the key, since widths are scaled from the reference. An advance of 250 at
  // 100 points gives 250 * 8 / 100 = 20 at 8 points.
  auto& metrics = metrics_[std::make_tuple(static_cast<int>(font.family), font.bold, font.italic)];
  if (!metrics) {
    QImage surface(1, 1, QImage::Format_RGB32);
    // An inch is 0.0254 metres, so 72 dots per inch round to 2835 per metre.
    surface.setDotsPerMeterX(qRound(72 / 0.0254));
    surface.setDotsPerMeterY(qRound(72 / 0.0254));
    metrics = std::make_unique<QFontMetricsF>(page_font(font, kReference), &surface);
  }
  return metrics->horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))) *
         font.size / kReference;
}

QtPrinter::QtPrinter(QString name, int copies, int from_page, int to_page)
    : name_(std::move(name)), copies_(copies), from_page_(from_page), to_page_(to_page) {}

std::string QtPrinter::device_name() const { return from_q(name_); }

std::string QtPrinter::port() const {
  // An unknown printer gives an empty text rather than an error; print() is where it fails.
  const QPrinterInfo info = QPrinterInfo::printerInfo(name_);
  return info.isNull() ? std::string() : from_q(info.location());
}

void QtPrinter::print(const reports::RenderedReport& report, const std::string& job_name) {
  // Looked up at the time of printing, as the printer may have been removed after it was chosen.
  const QPrinterInfo info = QPrinterInfo::printerInfo(name_);
  if (info.isNull()) {
    throw vb::RuntimeError(482, "Erro de impressora: " + from_q(name_) + " não está instalada.");
  }
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(to_q(job_name));
  // Puts the origin at the paper's corner instead of the printable area's, as draw_pages() needs.
  printer.setFullPage(true);
  printer.setPageSize(page_size(report.setup));
  printer.setPageOrientation(report.setup.landscape ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait);
  printer.setCopyCount(std::max(1, copies_));
  const int last = static_cast<int>(report.pages.size()) - 1;
  // Page numbers start at 1 and indexes at 0: from page 3 gives index 2. A number past the end
  // becomes the last page, and 0 means no limit.
  const int from = from_page_ > 0 ? std::min(from_page_ - 1, last) : 0;
  const int to = to_page_ > 0 ? std::min(to_page_ - 1, last) : last;
  QPainter painter;
  if (!painter.begin(&printer)) {
    throw vb::RuntimeError(482, "Erro de impressora: " + from_q(name_) + " recusou o trabalho.");
  }
  // A range given backwards, such as 5 to 2, prints only page 5.
  draw_pages(painter, printer, report, from, std::max(from, to));
  painter.end();
}

namespace {

// The application object of a program without a desktop, and the arguments it was made with.
struct OffscreenApplication {
  int argc = 1;
  char name[8] = "voqmarn";
  // argv points into this same object, so a copy of it would still point at the first one's name.
  char* argv[2] = {name, nullptr};
  QGuiApplication* app = nullptr;
};

}  // namespace

void register_page_output() {
  // An application object that exists is left as it is, and a platform already set in the
  // environment is kept.
  if (!QCoreApplication::instance()) {
    // Tests and batch runs have no desktop: fonts come from the offscreen platform.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    OffscreenApplication& offscreen = Application().State<OffscreenApplication>();
    // Kept to the process' end, as the context is, with the arguments Qt holds on to.
    offscreen.app = new QGuiApplication(offscreen.argc, offscreen.argv);
  }
  reports::register_page_output(std::make_shared<QtPageOutput>());
}

}  // namespace ui_qt
