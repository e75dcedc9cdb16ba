/*
 * One query gives the document lines of the period, and for each of them a second query gives its
 * items; both become fixed-width text held in memory. The two files are opened only after the last
 * row has been built, so a refused value stops the run before any output. Outgoing and incoming
 * runs share this path and differ in file names, in filler columns and in where the sequence
 * stands. The company code, period, folder and series must be set before either MakeFile call.
 */
#include "exports/invoices/Cls_ExpoNF_Asplan.h"

#include <filesystem>
#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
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

using layout::number;
using layout::text;

// A fixed-width record built field by field.
class Record {
 public:
  Record& text(std::string_view v, int w) { return add(layout::fixed(v, w)); }
  Record& zero_filled(std::string_view v, int w, const char* what) {
    return add(entries::zeros(v, w, what));
  }
  Record& amount(double v, int w, const char* what) {
    // The small tolerance lets through rounding noise from a subtraction, such as -0.0000001,
    // which would otherwise stop the export. Only digits are kept below, so no sign could reach
    // the field.
    if (v < -0.005)
      throw vb::RuntimeError(5, std::string(what) + " negativo não cabe no layout Asplan: " +
                                    vb::Format(vb::Variant(v), "Standard"));
    // Dropping everything but digits leaves the amount in cents whichever decimal mark was used:
    // 1234.5 in 13 columns gives 0000000123450. An amount too long for the width is refused by
    // zero_filled under the name in `what`.
    std::string digits;
    for (char c : vb::Format(vb::Variant(v), "#0.00"))
      if (c >= '0' && c <= '9') digits += c;
    return zero_filled(digits, w, what);
  }
  Record& zeros(int w) { return add(std::string(static_cast<std::size_t>(w), '0')); }
  Record& blanks(int w) { return add(std::string(static_cast<std::size_t>(w), ' ')); }
  const std::string& line() const { return line_; }

 private:
  Record& add(const std::string& s) {
    line_ += s;
    return *this;
  }
  std::string line_;
};

// A null date takes the fallback field, and six zeros go out when that is null too. Passing the
// same field twice simply means there is no alternative.
std::string ddmmyy(const db::Recordset& rs, const char* field, const char* fallback) {
  db::Value v = rs.Fields(field).Value();
  if (v.is_null()) v = rs.Fields(fallback).Value();
  return v.is_null() ? "000000" : vb::Format(v, "ddMMyy");
}

// "5.102" gives 5102; more than four digits are refused instead of cut.
std::string cfop4(const std::string& cfop) {
  return entries::zeros(layout::digits(cfop), 4, "CFOP");
}

// The origin digit followed by the two-digit situation: a null origin with "20" gives "020", and
// both missing give "000".
std::string tax_situation(const db::Recordset& item) {
  const db::Value a = item.Fields("Trib_Situ_A").Value();
  const std::string b = text(item, "Trib_Situ_B");
  return (a.is_null() ? std::string("0") : text(item, "Trib_Situ_A")) +
         Voq_Proc::ZeroFill(b.empty() ? "00" : b, 2);
}

// A document number of a party without its punctuation; a word (ISENTO) stays as it is.
std::string party_document(const std::string& stored) {
  const std::string digits = layout::digits(stored);
  return digits.empty() ? stored : digits;
}

// The classification's eight digits are filled to ten: "8471.30.12" gives "0084713012".
std::string ncm(const db::Recordset& item) {
  return Voq_Proc::ZeroFill(layout::digits(text(item, "prod_fisc_clas")), 10);
}

}  // namespace

// "12" is kept as "0012"; the same four characters open each record and form part of both file
// names.
void Cls_ExpoNF_Asplan::Codigo_da_Empresa(const std::string& c) {
  company_ = Voq_Proc::ZeroFill(vb::Trim(c), 4);
}

long Cls_ExpoNF_Asplan::MakeFile_Saida() { return make(true); }
long Cls_ExpoNF_Asplan::MakeFile_Entrada() { return make(false); }

long Cls_ExpoNF_Asplan::make(bool outgoing) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = asplan_lines(conn, outgoing, {first_, last_}, serie_interna_);
  // Leaves before document_file_ is touched, so it still holds the name from an earlier run, if
  // there was one.
  if (rs.EOF_()) return 0;
  Marn_Generic::BusyWork busy("Gerando arquivo, aguarde...");
  ExportProgress progress;
  progress.set_max(static_cast<double>(rs.RecordCount() + 1));
  // Taken from the first day alone, so a period reaching into the next month is still named after
  // its first. Company 0012 in March gives MS001203.TXT for outgoing documents.
  const std::string month = vb::Format(vb::Variant(first_), "MM");
  const std::filesystem::path folder(path_);
  document_file_ = (folder / ((outgoing ? "MS" : "ME") + company_ + month + ".TXT")).string();
  std::vector<std::string> documents, items;
  std::string previous;
  long sequence = 0, written = 0;
  for (long position = 1; !rs.EOF_(); rs.MoveNext(), ++position) {
    progress.set(static_cast<double>(position));
    if (position % 100 == 1) vb::DoEvents();
    // The sequence runs over the lines of one document (its origin and key), not of a number
    // two suppliers may share.
    const std::string doc = text(rs, "Tipo") + "|" + text(rs, "Pkey");
    // Compares with the previous row only, so the lines of one document must come next to each
    // other. A document with lines at 18% and 12% gets sequences 0 and 1 and adds one to
    // `written`, not two.
    sequence = doc == previous ? sequence + 1 : 0;
    if (doc != previous) ++written;
    previous = doc;
    const std::string seq = vb::Left(Voq_Proc::ZeroFill(std::to_string(sequence), 2), 2);
    const std::string nota = entries::zeros(text(rs, "Nota"), 10, "Número da nota");
    const std::string cfop = cfop4(text(rs, "CFOP"));
    const double accounting = number(rs, "Valor_Contabil");
    const double base_icms = number(rs, "Base_ICMS");
    Record r;
    // The order and widths of these calls are the layout itself: dropping or resizing one filler
    // moves every later column of the line.
    r.text(company_, 4).text(nota, 10).zeros(3).zeros(5).text(text(rs, "Razao_Social"), 30);
    r.zero_filled(party_document(text(rs, "CNPJ_CPF")), 14, "CNPJ/CPF")
        .zero_filled(party_document(text(rs, "IE")), 15, "Inscrição estadual")
        .text(text(rs, "UF"), 2);
    // Kind (4) and series (3) fill the same seven columns that an incoming line leaves blank, so
    // the dates after them stay in place.
    if (outgoing)
      r.text(especie_, 4).text(serie_nf_, 3);
    else
      r.blanks(7);
    r.text(ddmmyy(rs, "Emissao", "Emissao"), 6).text(ddmmyy(rs, "Data_ES", "Emissao"), 6);
    r.amount(accounting, 13, "Valor contábil")
        .amount(base_icms, 13, "Base do ICMS")
        .amount(number(rs, "Base_IPI"), 13, "Base do IPI")
        .amount(number(rs, "Aliquota_ICMS"), 4, "Alíquota do ICMS")
        .amount(number(rs, "Valor_ICMS"), 11, "Valor do ICMS")
        .amount(number(rs, "Valor_IPI"), 11, "Valor do IPI");
    if (outgoing) {
      // The part of the accounting value outside the ICMS base goes into one of two neighbouring
      // 13-column fields, and the other gets zeros. With 100.00 and a base of 60.00, CFOP 5102
      // puts 40.00 in the first; 5405 and 6405 put it in the second. A base above the accounting
      // value makes the difference negative and stops the export.
      const bool substituted = cfop == "5405" || cfop == "6405";
      r.zeros(13).zeros(13).zeros(1).zeros(4);
      if (substituted)
        r.zeros(13).amount(accounting - base_icms, 13, "Valor não tributado");
      else
        r.amount(accounting - base_icms, 13, "Valor não tributado").zeros(13);
      r.zeros(13).zeros(13).blanks(15).blanks(5).zeros(5).zeros(2).zeros(2).zeros(2).zeros(2);
      r.zeros(13).zeros(13).zeros(13).zeros(5).zeros(2).zeros(4).zeros(13).text("LN", 2);
      r.zeros(13).zeros(13).zeros(13).zeros(13).zeros(15).zeros(6).zeros(4).zeros(5);
      r.text(seq, 2).text(cfop, 4).zeros(6).zeros(14).blanks(30).zeros(18).blanks(2).zeros(8);
      r.blanks(2).blanks(2).zeros(13).zeros(2).zeros(1).zeros(10).zeros(13).zeros(13).zeros(8);
      r.zeros(6).zeros(13);
    } else {
      // The incoming tail has its own order of fillers, and the sequence closes the line instead
      // of standing before the CFOP.
      r.zeros(1).zeros(13).zeros(13).zeros(4).zeros(13).zeros(13).zeros(13).zeros(13);
      r.blanks(15).zeros(8).zeros(5).zeros(2).zeros(2).zeros(2).zeros(2).zeros(13).zeros(13);
      r.zeros(13).zeros(5).zeros(2).zeros(4).zeros(13).text("LN", 2).text(cfop, 4).zeros(6);
      r.zeros(14).blanks(30).zeros(18).blanks(2).zeros(8).blanks(2).blanks(2).zeros(13);
      r.zeros(2).zeros(1).text(seq, 2);
    }
    documents.push_back(r.line());

    // "FIIN" marks a supplier's document; the flag tells asplan_items which kind of document the
    // key belongs to.
    const bool supplier = text(rs, "Tipo") == "FIIN";
    const std::string line_cfop = text(rs, "CFOP");
    // Items are asked for with this line's rate and, for outgoing documents, its CFOP, because a
    // document may have several lines. The CFOP goes in as stored, not as the four digits prepared
    // for the file.
    db::Recordset it =
        asplan_items(conn, supplier, text(rs, "Pkey"), rs.Fields("Aliquota_ICMS").Value(),
                     outgoing ? &line_cfop : nullptr);
    for (; !it.EOF_(); it.MoveNext()) {
      // Repeats the document's number, state and issue date, so an item line can be matched to its
      // document. The sequence stands before the CFOP in outgoing files and at the end in incoming
      // ones.
      Record i;
      i.text(company_, 4).text(nota, 10).zeros(3).text(text(rs, "UF"), 2);
      i.text(ddmmyy(rs, "Emissao", "Emissao"), 6).text(ncm(it), 10).text(text(it, "prod_unit"), 2);
      i.amount(number(it, "Qtde"), 9, "Quantidade")
          .amount(number(it, "Total_Produto"), 10, "Total do produto")
          .amount(number(it, "IPI"), 4, "Alíquota do IPI")
          .amount(number(it, "Valor_IPI"), 10, "Valor do IPI");
      if (outgoing) i.text(seq, 2);
      i.text(cfop, 4).text(text(it, "Codigo"), 14).text(tax_situation(it), 3).zeros(10);
      i.amount(number(it, "Base_ICMS"), 10, "Base do ICMS").zeros(10);
      // This rate comes from the document line, not from the item row.
      i.amount(number(rs, "Aliquota_ICMS"), 4, "Alíquota do ICMS")
          .text(text(it, "Descricao"), 50)
          .amount(number(it, "ICMS_Reducao"), 4, "Redução do ICMS")
          .zeros(14)
          .zeros(7);
      if (!outgoing) i.text(seq, 2);
      items.push_back(i.line());
    }
  }
  ExportFile document_out(document_file_);
  for (const std::string& l : documents) document_out.line(l);
  ExportFile item_out((folder / ((outgoing ? "IS" : "IE") + company_ + month + ".TXT")).string());
  for (const std::string& l : items) item_out.line(l);
  // Neither file is committed until both are fully written, so a failure while writing the items
  // comes before the first commit.
  document_out.commit();
  item_out.commit();
  return written;
}

}  // namespace exports::invoices
