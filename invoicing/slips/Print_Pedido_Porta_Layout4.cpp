// Port slip layouts 4 (51 columns) and 5 (44 columns, descriptions wrapped): the budget title,
// the payment term, and each item under the customer's own reference and description of the
// product where the customer has them, its value computed from the printed two-decimal figures.
#include "core/data/marn_generic_sql.h"
#include "core/session/app_title.h"
#include "fiscal/nfe/mod_NotaFiscal_Generic.h"
#include "invoicing/slips/Mod_NotaFiscalOCX.h"
#include "invoicing/slips/slip_formats.h"
#include "invoicing/slips/slip_section.h"
#include "invoicing/slips/slip_store.h"
#include "invoicing/text_print/Cls_PrintNF.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace Mod_NotaFiscalOCX {
namespace {

using namespace slips;

struct TermLayout {
  int columns;
  const char* title;
  long description_chars;  // of the product's own description
  bool wrap_description;
  int closing_blank_lines;
};
constexpr TermLayout kLayout4{51, "O R Ç A M E N T O", 40, false, 14};
constexpr TermLayout kLayout5{44, "O R C A M E N T O", 120, true, 21};
constexpr int kDetailLinesAPage = 500;
constexpr int kValueFrom = 37;

// Accented letters as the printer's own codes, line breaks as blanks.
std::string printer_letters(const std::string& text) {
  return mod_NotaFiscal_Generic::Remover_Acentos(text, true, false);
}

// The figure a printed two-decimal text stands for.
vb::Currency figure_of(const std::string& printed) {
  return vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(printed), 2))
      .value_or(vb::Currency());
}

void header_lines(Cls_PrintNF& doc, const TermLayout& layout, int kind, const TermSlipHeader& h) {
  const int c = doc.Cols();
  const std::string number =
      (kind == kSalesOrder ? "Pedido No.: " : "Orcamento No.: ") + vb::Trim(h.number);
  const std::string term =
      h.has_term ? vb::Trim(h.term_description) : std::string("ESPECIAL PERSONALIZADA");
  SlipSection(doc.Header())
      .line(1, 0, kLeft, layout.title)
      .line(1, 0, kLeft, rule(c, "-"))
      .line(1, 0, kLeft, number)
      .same(static_cast<int>(vb::Len(number)) + 2, c, kRight,
            "Data: " + vb::Trim(date_text(h.registered)))
      .line(1, 0, kLeft, vb::Trim("Vendedor: " + vb::Left(vb::Trim(h.seller_alias), 14)))
      .line(1, 0, kLeft, vb::Trim("Cond Pagto: " + term))
      .blank()
      .line(1, 0, kLeft, vb::Trim("Cliente: " + printer_letters(vb::Trim(h.customer_name))))
      .line(1, 0, kLeft, rule(c, "-"));
}

// Adds the item's lines and answers its value.
vb::Currency item_lines(SlipSection& s, const TermLayout& layout, int c, const TermSlipItem& item) {
  std::string code = vb::Right(vb::Trim(item.code), 13);
  std::string description =
      vb::Left(printer_letters(vb::Trim(item.description)), layout.description_chars);
  if (const std::string own = vb::Trim(printer_letters(item.customer_description)); !own.empty())
    description = own;
  if (const std::string reference = vb::Trim(item.customer_reference); !reference.empty())
    code = reference;
  const std::string price = format_p(amount_of(item.unit_price));
  const std::string quantity = format_p(amount_of(item.quantity));
  const vb::Currency value = figure_of(quantity) * figure_of(price);
  const std::string value_text = amount_s(value);
  s.line(1, c, kLeft, code + " " + description, layout.wrap_description)
      .line(5, 15, kRight, quantity)
      .same(17, 0, kLeft, vb::Trim(item.unit))
      .same(20, 0, kLeft, " x ")
      .same(24, 34, kRight, price)
      .same(35, 0, kLeft, " = ");
  // A value wider than its columns keeps all its digits on a line of its own.
  if (vb::Len(value_text) > c - kValueFrom + 1)
    s.line(1, c, kRight, value_text);
  else
    s.same(kValueFrom, c, kRight, value_text);
  return value;
}

bool print_term_slip(const TermLayout& layout, int kind, const std::string& key) {
  Cls_PrintNF doc;
  try {
    if (kind != kSalesOrder && kind != kBudget)
      throw vb::RuntimeError(vb::kInvalidProcedureCall,
                             "tipo de documento " + std::to_string(kind) + " desconhecido");
    // A document that is not there prints nothing: no header of an earlier slip is reused.
    const std::optional<TermSlipHeader> header = term_slip_header(kind, key);
    if (!header) return false;
    doc.NewDoc(layout.columns, kDetailLinesAPage, false, true, 2, false, 0);
    const int c = doc.Cols();
    header_lines(doc, layout, kind, *header);
    SlipSection detail(doc.Detail());
    vb::Currency total;
    for (const TermSlipItem& item : term_slip_items(kind, key))
      total += item_lines(detail, layout, c, item);
    SlipSection(doc.Footer())
        .line(1, 0, kLeft, rule(c, "-"))
        .line(1, c, kRight, "TOTAL: " + amount_s(total))
        .blank(layout.closing_blank_lines);
  } catch (const std::exception& e) {
    const auto* error = dynamic_cast<const vb::RuntimeError*>(&e);
    vb::MsgBox(std::string("Erro na impressão: ") + (error ? error->description() : e.what()),
               vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return false;
  }
  std::string port = slip_port("");
  return doc.EndDoc(port);
}

}  // namespace

bool Print_Pedido_Porta_Layout4(int kind, const std::string& key) {
  return print_term_slip(kLayout4, kind, key);
}

bool Print_Pedido_Porta_Layout5(int kind, const std::string& key) {
  return print_term_slip(kLayout5, kind, key);
}

}  // namespace Mod_NotaFiscalOCX
