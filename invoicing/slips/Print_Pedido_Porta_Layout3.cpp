// Port slip layout 3: the 55-column counter slip with the item codes, plain letters for the
// accented ones, the document's own customer name and phone where it has them.
#include "fiscal/nfe/mod_NotaFiscal_Generic.h"
#include "invoicing/slips/Mod_NotaFiscalOCX.h"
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
  SlipSection s(doc.Header());
  s.line(2, c, kCentre, plain(vb::Trim(h.branch_alias)))
      .line(2, c, kCentre, plain(h.address) + ", " + h.number)
      .line(2, c, kCentre, plain(h.city) + "     " + h.state)
      .line(2, c, kCentre, "FONE " + h.phone)
      .line(2, c, kCentre, "CNPJ: " + cnpj_text(h.cnpj))
      .line(2, c, kCentre, dashes)
      .line(2, 11, kLeft, kind == kBudget ? "No.Orcam.:" : "No.Pedido:")
      .same(13, 20, kLeft, last_chars(h.document_number, 8))
      .same(22, c, kRight, "Dt.Saida: " + date_text(h.registered))
      .line(2, c, kCentre, dashes)
      .line(2, 30, kLeft, "Vendedor.: " + h.seller_text)
      .same(31, c, kRight, vb::Format(vb::Now(), "Short Time"))
      .line(2, c, kCentre, rule(c, "."))
      .line(2, c, kLeft, customer_line(h))
      .line(2, c, kLeft, h.customer_address + ", " + h.customer_number)
      .line(2, c, kLeft, h.customer_city + "     " + h.customer_state);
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
  const int c = doc.Cols();
  const std::string street = vb::Trim(h.delivery_address);
  SlipSection(doc.Footer())
      .line(2, 28, kLeft, "Total a Pagar ............:")
      .same(29, c, kRight, amount_a(total))
      .blank()
      .line(2, c, kCentre, rule(c, "-"))
      .line(2, c, kCentre, "### OBRIGADO PELA PREFERENCIA ###")
      .line(2, c, kCentre, h.internet, true)
      .blank()
      .line(2, c, kCentre, rule(10, "-") + "< LOCAL DA ENTREGA >" + rule(10, "-"))
      .line(2, c, kLeft, vb::Trim(h.delivery_alias), true)
      .line(2, c, kLeft, street.empty() ? "" : street + ", " + vb::Trim(h.delivery_number), true)
      .line(2, c, kLeft, h.delivery_city + "     " + h.delivery_state, true)
      .blank(10);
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
