#include "invoicing/returns/credit_memo.h"

#include "invoicing/text_print/Cls_PrintNF_Lines.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing::returns {
namespace {

constexpr long kLeft = Cls_PrintNF_Lines::kLeft;
constexpr long kCentre = Cls_PrintNF_Lines::kCentre;
constexpr long kRight = Cls_PrintNF_Lines::kRight;

std::string standard(double value) { return vb::Format(value, "Standard"); }

// One field without word wrap and with control characters removed.
void field(Cls_PrintNF_Lines& memo, bool new_line, int start, const std::string& text, int end,
           long align) {
  memo.AddField(new_line, start, text, end, align, 0, false, true);
}
void blank(Cls_PrintNF_Lines& memo) { field(memo, true, 1, "", 0, kLeft); }

void block(Cls_PrintNF_Lines& memo, const char* title, const std::vector<MemoLine>& rows,
           double total) {
  field(memo, true, 1, title, 68, kCentre);
  field(memo, true, 1, std::string(vb::Len(title), '-'), 68, kCentre);
  blank(memo);
  field(memo, true, 1, "PRODUTO", 37, kLeft);
  field(memo, false, 38, "QTDE", 46, kRight);
  field(memo, false, 47, "UNITARIO", 57, kRight);
  field(memo, false, 58, "TOTAL", 68, kRight);
  const std::string rule(68, '-');
  field(memo, true, 1, rule, 0, kLeft);
  for (const MemoLine& r : rows) {
    field(memo, true, 1, r.description, 37, kLeft);
    field(memo, false, 38, standard(r.quantity), 46, kRight);
    field(memo, false, 47, standard(r.unit_price), 57, kRight);
    field(memo, false, 58, standard(r.total), 68, kRight);
  }
  field(memo, true, 1, rule, 0, kLeft);
  field(memo, true, 52, "TOTAL:", 58, kLeft);
  field(memo, false, 58, standard(total), 68, kRight);
}

}  // namespace

std::string credit_memo(const std::string& sale_number, const std::vector<MemoLine>& returned,
                        double returned_total, const std::vector<MemoLine>& taken,
                        double taken_total) {
  Cls_PrintNF_Lines memo;
  memo.Cols(70);
  field(memo, true, 1, "REFERENTE À: DIFERENÇA DE DEVOLUÇÃO DE MERCADORIA - NF " + sale_number, 0,
        kLeft);
  blank(memo);
  block(memo, "PRODUTOS DEVOLVIDOS", returned, returned_total);
  if (!taken.empty()) {
    blank(memo);
    block(memo, "PRODUTOS RETIRADOS", taken, taken_total);
  }
  std::string text;
  for (int i = 1; i <= memo.LineCount(); ++i) text += memo.GetLine(i) + "\r\n";
  return text;
}

}  // namespace invoicing::returns
