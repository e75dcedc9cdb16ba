// Port slip layouts 1 (52 columns, fields from column 5, the default) and 2 (32 columns, the
// narrow slip of one installation): the branch, the document, its customer, one block per item,
// the total and the closing lines.
#include "invoicing/slips/Mod_NotaFiscalOCX.h"
#include "invoicing/slips/slip_blocks.h"
#include "invoicing/slips/slip_formats.h"
#include "invoicing/slips/slip_section.h"
#include "invoicing/slips/slip_store.h"
#include "invoicing/text_print/Cls_PrintNF.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace Mod_NotaFiscalOCX {
namespace {

using namespace slips;

constexpr int kDetailLinesAPage = 32536;  // every slip is one page

std::string label_of(int kind) { return kind == kBudget ? "No.Orcam.:" : "No.Pedido:"; }

// Layout 1 and the counter's text receipt share their lines: fields from column `from` (5 and
// 1) to the slip's width; the receipt feeds 15 blank lines past the tear-off edge, layout 1 10.
void layout1_header(Cls_PrintNF& doc, int kind, const SlipHeader& h, int from) {
  const int c = doc.Cols();
  const std::string dashes = rule(c, "-");
  SlipSection s(doc.Header());
  branch_block(s, h, from, c, false);
  s.line(from, c, kCentre, dashes);
  document_block(s, from, c, label_of(kind), h, vb::Format(vb::Now(), "Short Date"),
                 last_chars(h.seller_key, 7));
  customer_block(s, from, c, h.customer_code + " " + h.company_name, h);
  s.blank()
      .line(from, c, kLeft, vb::Trim(h.contact_phone + " " + h.contact_name))
      .blank()
      .line(from, c, kCentre, dashes)
      .line(from, from + 23, kLeft, "Produtos", true)
      .same(from + 24, from + 29, kRight, "Qtde")
      .same(from + 31, from + 32, kRight, "UN")
      .same(from + 33, c, kRight, "Total");
}

void layout1_footer(Cls_PrintNF& doc, const SlipHeader& h, const vb::Currency& total, int from,
                    int feed) {
  const int c = doc.Cols();
  SlipSection s(doc.Footer());
  closing_block(s, from, c, h, total);
  s.blank(2).line(from, c, kCentre, "Assinatura: _________________________").blank(feed);
}

constexpr int kReceipt = 6;  // the counter's 50-column receipt, layout 1 from column 1

void layout2_header(Cls_PrintNF& doc, int kind, const SlipHeader& h) {
  const int c = doc.Cols();
  const std::string dashes = rule(c, "-");
  SlipSection s(doc.Header());
  branch_block(s, h, 1, c, true);
  s.line(1, c, kCentre, dashes)
      .line(
          1, 0, kLeft,
          label_of(kind) + " " + last_chars(h.document_number, 6) + " - " + date_text(h.registered))
      .line(1, c, kCentre, dashes)
      .line(1, 0, kLeft, "Vendedor.: " + last_chars(h.seller_key, 7))
      .line(1, 0, kLeft, h.customer_code + " - " + h.company_name, true)
      .line(1, c, kCentre, dashes)
      .line(1, 13, kLeft, "Produto", true)
      .same(14, 21, kLeft, "Qtde")
      .same(22, 25, kLeft, "UN")
      .same(26, c, kRight, "Total")
      .line(1, c, kCentre, dashes);
}

void layout2_footer(Cls_PrintNF& doc, const SlipHeader& h, const vb::Currency& total) {
  const int c = doc.Cols();
  SlipSection(doc.Footer())
      .line(1, 27, kLeft, "Total a Pagar ..:")
      .same(18, c, kRight, currency_text(total))
      .blank()
      .line(1, c, kCentre, rule(c, "-"))
      .line(1, c, kCentre, "## OBRIGADO PELA PREFERENCIA ##")
      .line(1, c, kCentre, h.internet)
      .blank(2)
      .line(1, c, kLeft, "Assinatura:")
      .blank()
      .line(1, c, kCentre, rule(c, "_"))
      .blank(6);
}

bool print_slip(int layout, int kind, const std::string& key, const std::string& given_port) {
  std::string port = slip_port(given_port);
  const std::optional<SlipHeader> header = slip_header(kind, key, SellerJoin::None);
  if (!header) return false;
  Cls_PrintNF doc;
  const bool wide = layout == 1 || layout == kReceipt;
  const int from = layout == kReceipt ? 1 : 5;
  doc.NewDoc(layout == 1          ? 52
             : layout == kReceipt ? 50
                                  : 32,
             kDetailLinesAPage, false, true, 1, false, 0);
  const int c = doc.Cols();
  if (wide)
    layout1_header(doc, kind, *header, from);
  else
    layout2_header(doc, kind, *header);
  vb::Currency total;
  SlipSection detail(doc.Detail());
  for (const SlipItem& item : slip_items(kind, key)) {
    if (wide) {
      detail.line(from, from + 23, kLeft, item.description, true)
          .same(from + 24, from + 29, kRight, plain_number(item.quantity))
          .same(from + 31, from + 32, kCentre, item.unit)
          .same(from + 33, c, kRight, amount_a(amount_of(item.value)));
    } else {
      const vb::Currency line_total = amount_of(item.quantity) * amount_of(item.unit_price);
      detail.line(1, 0, kLeft, item.description, true)
          .line(3, 9, kLeft, signed_point_number(item.quantity))
          .same(9, 0, kLeft, vb::UCase(item.unit) + " x ")
          .same(14, 0, kLeft, amount_s(amount_of(item.unit_price)))
          .same(23, c, kRight, amount_s(line_total));
    }
    total += amount_of(item.value);
  }
  detail.line(wide ? from : 1, c, kCentre, rule(c, "-"));
  if (wide)
    layout1_footer(doc, *header, total, from, layout == kReceipt ? 15 : 10);
  else
    layout2_footer(doc, *header, total);
  return doc.EndDoc(port);
}

}  // namespace

bool Print_Pedido_Porta_Layout1(int kind, const std::string& key, const std::string& port) {
  return print_slip(1, kind, key, port);
}

bool Print_Pedido_Porta_Receipt50(int kind, const std::string& key) {
  if (kind != kBudget && kind != 1) return false;
  return print_slip(kReceipt, kind, key, {});
}

bool Print_Pedido_Porta_Layout2(int kind, const std::string& key, const std::string& port) {
  return print_slip(2, kind, key, port);
}

}  // namespace Mod_NotaFiscalOCX
