// Port slip layout 3: the 55-column counter slip with the item codes, plain letters for the
// accented ones, the document's own customer name and phone where it has them.
#include "fiscal/nfe/mod_NotaFiscal_Generic.h"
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

constexpr int kColumns = 55;
constexpr int kDetailLinesAPage = 32536;

std::string plain(const std::string& text) {
  return mod_NotaFiscal_Generic::Remover_Acentos(text, true, true);
}

std::string customer_line(const SlipHeader& h) {
  if (vb::Trim(h.document_customer_name).empty()) return h.customer_code + " " + h.company_name;
  return h.customer_code + " " + h.document_customer_name + " (" + h.document_customer_phone + ")";
}

void header_lines(Cls_PrintNF& doc, int kind, const SlipHeader& h) {
  const int c = doc.Cols();
  const std::string dashes = rule(c, "-");
  const std::string contact = vb::Trim(h.contact_phone + " " + h.contact_name);
  SlipHeader branch = h;
  branch.branch_name = plain(vb::Trim(h.branch_alias));
  branch.address = plain(h.address);
  branch.city = plain(h.city);
  SlipSection s(doc.Header());
  branch_block(s, branch, 2, c, false);
  s.line(2, c, kCentre, dashes);
  document_block(s, 2, c, kind == kBudget ? "No.Orcam.:" : "No.Pedido:", h, date_text(h.registered),
                 h.seller_text);
  customer_block(s, 2, c, customer_line(h), h);
  if (!contact.empty()) s.blank().line(2, c, kLeft, contact).blank();
  s.line(2, c, kCentre, dashes)
      .line(2, 8, kLeft, "Codigo", true)
      .same(9, 26, kLeft, "Produtos", true)
      .same(27, 32, kRight, "Qtde")
      .same(34, 35, kRight, "UN")
      .same(36, 45, kRight, "Unitario")
      .same(46, c, kRight, "Total")
      .line(2, c, kCentre, dashes);
}

void footer_lines(Cls_PrintNF& doc, const SlipHeader& h, const vb::Currency& total) {
  SlipSection s(doc.Footer());
  closing_block(s, 2, doc.Cols(), h, total);
  s.blank(10);
}

}  // namespace

bool Print_Pedido_Porta_Layout3(int kind, const std::string& key, const std::string& given_port) {
  std::string port = slip_port(given_port);
  const std::optional<SlipHeader> header = slip_header(kind, key, SellerJoin::Required);
  if (!header) return false;
  Cls_PrintNF doc;
  doc.NewDoc(kColumns, kDetailLinesAPage, false, true, 1, false, 0);
  header_lines(doc, kind, *header);
  const int c = doc.Cols();
  vb::Currency total;
  SlipSection detail(doc.Detail());
  for (const SlipItem& item : slip_items(kind, key)) {
    detail.line(2, 8, kLeft, item.code, true)
        .same(9, 26, kLeft, plain(item.description), true)
        .same(27, 32, kRight, plain_number(item.quantity))
        .same(34, 35, kCentre, item.unit)
        .same(36, 45, kRight, amount_s(amount_of(item.unit_price)))
        .same(46, c, kRight, amount_a(amount_of(item.value)));
    total += amount_of(item.value);
  }
  detail.line(2, c, kCentre, rule(c, "-"));
  footer_lines(doc, *header, total);
  return doc.EndDoc(port);
}

}  // namespace Mod_NotaFiscalOCX
