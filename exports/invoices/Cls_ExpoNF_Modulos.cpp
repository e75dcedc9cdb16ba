/*
 * Writes the outgoing documents of a period and series as fixed-width lines, a document line
 * followed by its goods. MakeFile reads the documents with one query and the goods of each with
 * another, and passes the rows to document_line and item_line, which join the fields in layout
 * order. Positions the program has no figure for are filled with zeros or blanks. The setters must
 * run first, with Tipo set to 2, and the file is committed once at least one document has been
 * written.
 */
#include "exports/invoices/Cls_ExpoNF_Modulos.h"

#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/session/session_context.h"
#include "exports/common/export_file.h"
#include "exports/common/export_progress.h"
#include "exports/common/layout_fields.h"
#include "exports/entries/entry_fields.h"
#include "exports/invoices/invoice_export_store.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace exports::invoices {
namespace {

using layout::fixed;
using layout::text;

// `n` must not be negative, since the cast would turn it into an enormous length.
std::string zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

// The absolute amount in hundredths, zero-filled to `width`.
std::string amount(double value, int width, const char* what) {
  // Keeping digits alone removes the thousands separators, the decimal mark and any minus sign:
  // -1,234.50 becomes 123450 before the zeros are added.
  std::string digits;
  for (char c : vb::Format(vb::Variant(value), "Standard"))
    if (c >= '0' && c <= '9') digits += c;
  return entries::zeros(digits, width, what);
}

// Unlike amount(), this keeps the decimal mark, which takes up one position of `width`: 2.5 with
// "#0.000" is 2.500 and uses five of the nine.
std::string masked(double value, const char* mask, int width, const char* what) {
  return entries::zeros(vb::Format(vb::Variant(value), mask), width, what);
}

std::string document_line(const db::Recordset& rs) {
  const std::string number = text(rs, "Nota");
  // The number goes out in two forms: 1234567 is cut to its last six digits, 234567, in the short
  // field and stands whole in the two fields of ten.
  return "0" + std::string("S") + fixed("01A", 5) +
         entries::zeros(vb::Right(number, 6), 6, "Número da nota") +
         fixed(layout::digits(text(rs, "CNPJ_CPF")), 15) + fixed(text(rs, "UF"), 2) +
         fixed(layout::date(rs, "Emissao", "ddmmyyyy"), 8) +
         fixed(layout::date(rs, "Emissao", "ddmmyyyy"), 8) + fixed(number, 10) + fixed(number, 10) +
         std::string(10, ' ') + "0" + "0" + "P" + " " + zeros(5) + "000" +
         amount(layout::number(rs, "Total_Nota"), 15, "Total da nota") + zeros(15) + zeros(15) +
         zeros(7) + zeros(15) + zeros(7) + zeros(15) + zeros(15) + zeros(15) + zeros(15) +
         zeros(15) + zeros(7) + zeros(15) + zeros(15) + zeros(15) +
         amount(layout::number(rs, "Frete"), 15, "Frete") +
         amount(layout::number(rs, "Seguro"), 15, "Seguro") + zeros(15) + zeros(15) + zeros(15) +
         zeros(15) + fixed(text(rs, "Observacoes"), 50) + "0000" + std::string(10, ' ');
}

// The CFOP is the document's, so all items of a document carry the same one.
std::string item_line(const db::Recordset& item, const std::string& cfop) {
  return "1" + std::string("000") + entries::zeros(layout::digits(cfop), 4, "CFOP") + zeros(15) +
         zeros(7) + zeros(15) + zeros(15) + zeros(15) + fixed(text(item, "fiot_prod_desc"), 14) +
         masked(layout::number(item, "fiot_qty"), "#0.000", 9, "Quantidade") +
         masked(layout::number(item, "fiot_unit_pric"), "#0.00", 13, "Preço unitário") +
         masked(0, "#0.00", 13, "Valor") + "000" + masked(0, "#0.00", 13, "Valor");
}

}  // namespace

long Cls_ExpoNF_Modulos::MakeFile(const std::string& path) {
  // Checked before any work starts. `tipo_` begins at 0, so a caller that never sets Tipo is
  // refused as well.
  if (tipo_ != 2)
    throw vb::RuntimeError(5, "O layout Módulos exporta apenas notas de saída: escolha \"Saída\".");
  vb::BusyPointer pointer;
  vb::DoEvents();
  ExportFile out(path);
  ExportProgress progress;
  progress.reset();
  Marn_Generic::BusyWork busy("Gerando Registro Tipo 0, 1 para Produtos...");
  db::Connection& conn = Session().Connection();
  db::Recordset docs = modulos_documents(conn, {first_, last_}, serie_);
  progress.set_max(static_cast<double>(docs.RecordCount() + 1));
  long written = 0;
  for (; !docs.EOF_(); docs.MoveNext()) {
    db::Recordset items = goods_items(conn, text(docs, "Pkey"));
    // The document line waits until a first goods item is known, so a document without goods is
    // neither written nor counted, though it still moves the progress on. Item lines hold no
    // document number and must directly follow their document's line.
    if (!items.EOF_()) {
      out.line(document_line(docs));
      for (; !items.EOF_(); items.MoveNext()) out.line(item_line(items, text(docs, "CFOP")));
      ++written;
    }
    progress.next();
  }
  // A period without goods sold leaves no file behind.
  if (written > 0) out.commit();
  return written;
}

}  // namespace exports::invoices
