#include "invoicing/slips/slip_blocks.h"

#include "invoicing/slips/slip_formats.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace slips {

void branch_block(SlipSection& s, const SlipHeader& h, int from, int to, bool wrap_name) {
  s.line(from, to, kCentre, h.branch_name, wrap_name)
      .line(from, to, kCentre, h.address + ", " + h.number)
      .line(from, to, kCentre, h.city + "     " + h.state)
      .line(from, to, kCentre, "FONE " + h.phone)
      .line(from, to, kCentre, "CNPJ: " + cnpj_text(h.cnpj));
}

void document_block(SlipSection& s, int from, int to, const std::string& label, const SlipHeader& h,
                    const std::string& date, const std::string& seller) {
  s.line(from, from + 9, kLeft, label)
      .same(from + 11, from + 18, kLeft, last_chars(h.document_number, 8))
      .same(from + 20, to, kRight, "Dt.Saida: " + date)
      .line(from, to, kCentre, rule(to, "-"))
      .line(from, from + 28, kLeft, "Vendedor.: " + seller)
      .same(from + 29, to, kRight, vb::Format(vb::Now(), "Short Time"))
      .line(from, to, kCentre, rule(to, "."));
}

void customer_block(SlipSection& s, int from, int to, const std::string& customer,
                    const SlipHeader& h) {
  s.line(from, to, kLeft, customer)
      .line(from, to, kLeft, h.customer_address + ", " + h.customer_number)
      .line(from, to, kLeft, h.customer_city + "     " + h.customer_state);
}

void closing_block(SlipSection& s, int from, int to, const SlipHeader& h,
                   const vb::Currency& total) {
  const std::string street = vb::Trim(h.delivery_address);
  s.line(from, from + 26, kLeft, "Total a Pagar ............:")
      .same(from + 27, to, kRight, amount_a(total))
      .blank()
      .line(from, to, kCentre, rule(to, "-"))
      .line(from, to, kCentre, "### OBRIGADO PELA PREFERENCIA ###")
      .line(from, to, kCentre, h.internet, true)
      .blank()
      .line(from, to, kCentre, rule(10, "-") + "< LOCAL DA ENTREGA >" + rule(10, "-"))
      .line(from, to, kLeft, vb::Trim(h.delivery_alias), true)
      .line(from, to, kLeft, street.empty() ? "" : street + ", " + vb::Trim(h.delivery_number),
            true)
      .line(from, to, kLeft, h.delivery_city + "     " + h.delivery_state, true);
}

}  // namespace slips
