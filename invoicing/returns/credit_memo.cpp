#include "invoicing/returns/credit_memo.h"

#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing::returns {
namespace {

constexpr int kCols = 70;

enum class Align { Left, Centre, Right };

// One line of fixed columns, counted from 1; a later field overwrites an earlier one.
class FixedLine {
 public:
  FixedLine() : chars_(kCols, " ") {}
  FixedLine& put(std::string text, int start, int end, Align align) {
    std::string clean;
    for (char c : text) {
      if (static_cast<unsigned char>(c) >= 32) clean += c;
    }
    const int width = end - start + 1;
    if (vb::Len(clean) > width) clean = vb::Left(clean, width);
    const int len = static_cast<int>(vb::Len(clean));
    const int free = width - len;
    int lead = 0;
    if (align == Align::Right) lead = free;
    // Half of the free columns, a half going to the even neighbour.
    if (align == Align::Centre) lead = free / 2 + ((free % 2 == 1 && (free / 2) % 2 == 1) ? 1 : 0);
    for (int i = 0; i < len; ++i) {
      const int at = start - 1 + lead + i;
      if (at >= 0 && at < kCols) chars_[at] = vb::Mid(clean, i + 1, 1);
    }
    return *this;
  }
  FixedLine& put(std::string text, int start) {
    return put(std::move(text), start, kCols, Align::Left);
  }
  std::string text() const {
    std::string out;
    for (const std::string& c : chars_) out += c;
    return out;
  }

 private:
  std::vector<std::string> chars_;
};

std::string standard(double value) { return vb::Format(value, "Standard"); }

void block(std::vector<FixedLine>& lines, const char* title, const std::vector<MemoLine>& rows,
           double total) {
  lines.emplace_back().put(title, 1, 68, Align::Centre);
  lines.emplace_back().put(std::string(vb::Len(title), '-'), 1, 68, Align::Centre);
  lines.emplace_back();
  lines.emplace_back()
      .put("PRODUTO", 1, 37, Align::Left)
      .put("QTDE", 38, 46, Align::Right)
      .put("UNITARIO", 47, 57, Align::Right)
      .put("TOTAL", 58, 68, Align::Right);
  const std::string rule(68, '-');
  lines.emplace_back().put(rule, 1);
  for (const MemoLine& r : rows) {
    lines.emplace_back()
        .put(r.description, 1, 37, Align::Left)
        .put(standard(r.quantity), 38, 46, Align::Right)
        .put(standard(r.unit_price), 47, 57, Align::Right)
        .put(standard(r.total), 58, 68, Align::Right);
  }
  lines.emplace_back().put(rule, 1);
  lines.emplace_back()
      .put("TOTAL:", 52, 58, Align::Left)
      .put(standard(total), 58, 68, Align::Right);
}

}  // namespace

std::string credit_memo(const std::string& sale_number, const std::vector<MemoLine>& returned,
                        double returned_total, const std::vector<MemoLine>& taken,
                        double taken_total) {
  std::vector<FixedLine> lines;
  lines.emplace_back().put("REFERENTE À: DIFERENÇA DE DEVOLUÇÃO DE MERCADORIA - NF " + sale_number,
                           1);
  lines.emplace_back();
  block(lines, "PRODUTOS DEVOLVIDOS", returned, returned_total);
  if (!taken.empty()) {
    lines.emplace_back();
    block(lines, "PRODUTOS RETIRADOS", taken, taken_total);
  }
  std::string memo;
  for (const FixedLine& l : lines) memo += l.text() + "\r\n";
  return memo;
}

}  // namespace invoicing::returns
