#include "invoicing/text_print/Cls_PrintNF.h"

#include "core/session/session_context.h"
#include "invoicing/text_print/pc_text.h"
#include "platform/reports/port_device.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace {

constexpr char kEsc = 27;
constexpr char kCondensed = 15;
const std::u32string kPageMarker = U"@PG1";

std::u32string with_page_numbers(const std::u32string& line, int page, int pages) {
  if (line.find(kPageMarker) == std::u32string::npos) return line;
  const std::string number = std::to_string(page) + "/" + std::to_string(pages);
  const std::u32string numbers(number.begin(), number.end());
  std::u32string out;
  for (std::size_t at = 0;;) {
    const std::size_t found = line.find(kPageMarker, at);
    if (found == std::u32string::npos) {
      out.append(line, at);
      break;
    }
    out.append(line, at, found - at).append(numbers);
    at = found + kPageMarker.size();
  }
  if (out.size() > line.size()) out.resize(line.size());
  return out;
}

void append_line(std::u32string_view chars, std::string& out) {
  text_print::append_pc_bytes(chars, out);
  out += "\r\n";
}

}  // namespace

Cls_PrintNF::Cls_PrintNF()
    : MidHeader_(std::make_unique<Cls_PrintNF_Lines>()),
      Header_(std::make_unique<Cls_PrintNF_Lines>()),
      Detail_(std::make_unique<Cls_PrintNF_Lines>()),
      MidFooter_(std::make_unique<Cls_PrintNF_Lines>()),
      Footer_(std::make_unique<Cls_PrintNF_Lines>()) {}

std::vector<std::string> Cls_PrintNF::Separate_Lines(const std::string& sText) {
  std::vector<std::string> lines = vb::Split(sText, vb::vbCrLf);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

void Cls_PrintNF::NewDoc(int iCols, int iLineDetail, bool bFooterFixed, bool bPrintCondensed,
                         long LineSpace, bool bPassadaDupla, long eCPI) {
  iCols_ = iCols;
  iLineDetail_ = iLineDetail;
  bFooterFixed_ = bFooterFixed;
  bPrintCondensed_ = bPrintCondensed;
  LineSpace_ = LineSpace;
  bPassadaDupla_ = bPassadaDupla;
  eCPI_ = eCPI;
  if (iCols == 0) throw vb::RuntimeError(-1, "O número de colunas não foi definido corretamente");
  if (iLineDetail == 0)
    throw vb::RuntimeError(-1, "O número máximo de itens não foi especificado corretamente");
  for (auto* section : {&MidHeader_, &Header_, &Detail_, &MidFooter_, &Footer_}) {
    *section = std::make_unique<Cls_PrintNF_Lines>();
    (*section)->Cols(iCols);
  }
}

int Cls_PrintNF::PageCount() const {
  const int lines = Detail_->LineCount();
  if (lines == 0 || iLineDetail_ <= 0) return 0;
  return lines / iLineDetail_ + (lines % iLineDetail_ == 0 ? 0 : 1);
}

std::string Cls_PrintNF::control_codes() const {
  std::string codes;
  if (bPrintCondensed_) codes += kCondensed;
  if (LineSpace_ == 2) codes += {kEsc, '0'};
  if (bPassadaDupla_) codes += {kEsc, 'G'};
  if (eCPI_ == 1) codes += {kEsc, 'P'};
  if (eCPI_ == 2) codes += {kEsc, 'M'};
  return codes;
}

void Cls_PrintNF::append_section(Cls_PrintNF_Lines& section, int page, int pages, std::string& out,
                                 bool& codes_sent) const {
  for (int i = 1; i <= section.LineCount(); ++i) {
    if (!codes_sent) {
      out += control_codes();
      codes_sent = true;
    }
    append_line(with_page_numbers(section.line_chars(i), page, pages), out);
  }
}

std::string Cls_PrintNF::document_bytes() const {
  std::string out;
  const int pages = PageCount();
  const int details = Detail_->LineCount();
  out.reserve(static_cast<std::size_t>(details + 64) * static_cast<std::size_t>(iCols_ + 2));
  const std::u32string blank(static_cast<std::size_t>(iCols_ > 0 ? iCols_ : 0), U' ');
  // Detail lines a page; a set-up NewDoc did not check (negative) prints them on one page.
  const int per_page = iLineDetail_ > 0 ? iLineDetail_ : details;
  bool codes_sent = false;
  int done = 0;
  for (int page = 1;; ++page) {
    Cls_PrintNF_Lines& header =
        page == pages || MidHeader_->LineCount() == 0 ? *Header_ : *MidHeader_;
    append_section(header, page, pages, out, codes_sent);
    if (done < details) {
      for (int position = done + 1; position <= done + per_page; ++position) {
        if (position <= details)
          append_line(Detail_->line_chars(position), out);
        else if (bFooterFixed_)
          append_line(blank, out);
      }
      done += per_page;
    }
    if (done >= details) {
      append_section(*Footer_, page, pages, out, codes_sent);
      return out;
    }
    append_section(MidFooter_->LineCount() == 0 ? *Footer_ : *MidFooter_, page, pages, out,
                   codes_sent);
  }
}

bool Cls_PrintNF::EndDoc(std::string& sPort) {
  const std::string& computer = Session().Computer;
  if (!computer.empty() && vb::InStr(sPort, computer, vb::vbTextCompare) > 0) sPort = "LPT1";
  std::unique_ptr<reports::PortStream> port;
  try {
    const std::string bytes = document_bytes();
    port = reports::port_device().open(sPort);
    port->write(bytes);
    port->close();
    return true;
  } catch (const std::exception&) {
    if (port) {
      try {
        port->close();
      } catch (const std::exception&) {
        // the port is given up either way; the answer already says the print failed
      }
    }
    return false;
  }
}
