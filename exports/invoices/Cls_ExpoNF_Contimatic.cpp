/*
 * Each outgoing document becomes one R1 line with its totals and up to five ICMS rate slots,
 * followed by its R2 item lines, while a second list collects customer lines. products_icms
 * supplies the rates and items from which r1_line and r2_line build their text. GeraSaida keeps
 * both lists in memory and opens the files after the loop, so an error on a late document leaves
 * no partial output. sArquivo and sArquivoCliente must hold the two paths before it is called.
 */
#include "exports/invoices/Cls_ExpoNF_Contimatic.h"

#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "exports/common/export_file.h"
#include "exports/common/export_progress.h"
#include "exports/common/layout_fields.h"
#include "exports/invoices/accountant_icms.h"
#include "exports/invoices/invoice_export_store.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace exports::invoices {
namespace {

using layout::fixed;
using layout::text;

// Removes the decimal mark, which is implied by the layout: 1234.5 as an amount gives the 12
// digits 000000123450, and 18 as a rate gives 180000.
std::string digits_of_mask(double value, const char* mask) {
  std::string out;
  for (char c : vb::Format(vb::Variant(value), mask))
    if (c != '.' && c != ',') out += c;
  return out;
}
std::string amount(double v) { return digits_of_mask(v, "0000000000.00"); }
std::string rate(double v) { return digits_of_mask(v, "00.0000"); }
const std::string kZeros12(12, '0');

// A missing date takes the fallback field, then "0000"; 5 March gives "0503".
std::string day_month(const db::Recordset& rs, const char* field, const char* fallback) {
  db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) v = rs.Fields(fallback).Value();
  return v.is_null() ? "0000" : vb::Format(v, "ddmm");
}

// Both results are three characters long, because r1_line inserts them without padding.
std::string series_code(const std::string& series) {
  if (series == "3") return "2  ";
  return "   ";
}

// Needs between one and five rate rows: it reads the first without a test and would leave out a
// sixth. GeraSaida ensures both limits before calling.
std::string r1_line(const db::Recordset& doc, const ProductsIcms& icms, const std::string& series) {
  std::string slots;
  double products = 0, pis_exempt = 0;
  for (std::size_t k = 0; k < 5; ++k) {
    if (k >= icms.rows.size()) {
      // An unused slot has the same 54 columns as a filled one (12, 6, 12, 12 and 12), so the
      // fields after the slots do not move.
      slots += kZeros12 + "000000" + kZeros12 + kZeros12 + kZeros12;
      continue;
    }
    const IcmsRateRow& r = icms.rows[k];
    // At rate 0 the base is written as zeros and the row's product total goes into the exempt
    // field: 80.00 untaxed gives 000000008000 there. Otherwise that field takes the row's own
    // exempt amount.
    slots += (r.rate == 0 ? kZeros12 : amount(r.base_icm)) + rate(r.rate) + amount(r.valor_icm) +
             amount(r.rate == 0 ? r.total_prod : r.isento_icm) + kZeros12;
  }
  for (const IcmsRateRow& r : icms.rows) {
    products += r.total_prod;
    pis_exempt += r.isento_pis;
  }
  double base_ipi = 0, isento_ipi = 0;
  for (const AliqItem& it : icms.items) {
    base_ipi += it.base_ipi;
    isento_ipi += it.isento_ipi;
  }
  const IcmsRateRow& first = icms.rows.front();
  // Judged by the first rate row alone: "16" needs both a rate and a reduction other than 0.
  const std::string indicator = first.rate == 0 || first.redu == 0 ? "00" : "16";
  const double ipi = layout::number(doc, "fiou_tax2_valu");
  // The fields follow the layout's order, and the literal zeros and blanks are columns too, so
  // none can be dropped. Of the document number the last six characters are kept: "00123456" gives
  // "123456". The total is the document's IPI plus the product totals of all its rate rows.
  return "R1" + day_month(doc, "fiou_date", "fiou_date") +
         day_month(doc, "fiou_out__date", "fiou_date") + "00" + "NFF" + series_code(series) +
         fixed(vb::Right(text(doc, "fiou_docu_numb"), 6), 6) + "000000" +
         fixed(text(doc, "fiou_clas_fkey"), 5) + amount(ipi + products) + slots + amount(base_ipi) +
         amount(ipi) + kZeros12 + amount(isento_ipi) + kZeros12 + kZeros12 +
         amount(layout::number(doc, "fiou_disc_valu")) + kZeros12 + kZeros12 + amount(pis_exempt) +
         "0" + indicator + "00" + std::string(14, ' ') +
         fixed(Cls_ExpoNF_Contimatic::Converte(text(doc, "fiou_cust_docu_01")), 14) +
         fixed(Cls_ExpoNF_Contimatic::Converte(text(doc, "fiou_cust_docu_02")), 16) +
         fixed(text(doc, "fiou_cust_desc"), 35) + fixed(text(doc, "cust_conta_contabil"), 18) +
         fixed(vb::UCase(text(doc, "fiou_deli_stat")), 2) + "0000" + std::string(50, ' ');
}

// The IPI amount is computed here from base and rate: 200.00 at 10% gives 20.00.
std::string r2_line(const AliqItem& it) {
  return "R2" + std::string(8, ' ') + fixed(it.fisc_clas, 10) + fixed(it.desc, 25) +
         amount(it.base_ipi) + amount(it.base_ipi * it.ipi_rate / 100) + amount(it.isento_ipi) +
         std::string(50, ' ');
}

// `marks` is a set of single characters, not a sequence: "./-" removes each of the three wherever
// it stands, so "12.345-678" gives "12345678".
std::string without(std::string s, const char* marks) {
  std::string out;
  for (char c : s)
    if (std::string_view(marks).find(c) == std::string_view::npos) out += c;
  return out;
}

std::string client_line(const std::string& id, const std::string& name, const std::string& ie,
                        const std::string& address, const std::string& zip, const std::string& city,
                        std::string state) {
  // A customer without a state gets that of the session's branch; `state` is passed by value so
  // that it can be replaced here.
  if (vb::Trim(state).empty()) state = Session().BranchState;
  return fixed(id, 14) + fixed(name, 47) + fixed(ie, 16) + fixed(address, 45) + fixed(zip, 9) +
         fixed(city, 25) + fixed(state, 2);
}

}  // namespace

std::string Cls_ExpoNF_Contimatic::Converte(const std::string& text) { return without(text, "."); }

long Cls_ExpoNF_Contimatic::GeraSaida(db::Recordset* invoices, const std::string& series) {
  // The pointer is tested first, so a null recordset is treated like an empty one: the user is
  // told and 0 is returned.
  if (!invoices || invoices->EOF_()) {
    vb::MsgBox("Não existe movimento neste período", vb::vbExclamation, core::kAppTitle);
    return 0;
  }
  vb::BusyPointer busy;
  db::Connection& conn = Session().Connection();
  ExportProgress progress;
  progress.set_max(static_cast<double>(invoices->RecordCount() + 1));
  Marn_Generic::BusyWork work("Gerando saídas...");
  std::vector<std::string> documents, clients;
  long written = 0;
  // Walks the caller's own recordset, which stands at its end afterwards and must be repositioned
  // to be read again.
  for (; !invoices->EOF_(); invoices->MoveNext()) {
    progress.next();
    vb::DoEvents();
    const db::Recordset& doc = *invoices;
    const double factor =
        net_factor(layout::number(doc, "fiou_disc_valu"), layout::number(doc, "fiou_prod_valu"));
    const ProductsIcms icms = products_icms(conn, text(doc, "fiou_pkey"), factor);
    // A document without rate rows is left out of both files and of the count; r1_line could not
    // take its first row.
    if (icms.rows.empty()) continue;
    // The layout has five slots, so a sixth rate would vanish from the line; the whole export
    // stops instead, before any file is opened.
    if (icms.rows.size() > 5)
      throw vb::RuntimeError(5, "A nota " + text(doc, "fiou_docu_numb") + " tem " +
                                    std::to_string(icms.rows.size()) +
                                    " alíquotas de ICMS; o layout Contimatic G5 comporta cinco. "
                                    "Nenhum arquivo foi gerado.");
    documents.push_back(r1_line(doc, icms, series));
    for (const AliqItem& it : icms.items) documents.push_back(r2_line(it));
    const std::string customer = text(doc, "fiou_cust_fkey");
    // For this customer key, a name on the document that differs from the registered one means the
    // numbers and delivery address come from the document itself. In the other cases the
    // customer's row supplies the line, and a customer not found adds none.
    if (customer == "01000000" && text(doc, "fiou_cust_desc") != text(doc, "cust_desc")) {
      clients.push_back(
          client_line(without(text(doc, "fiou_cust_docu_01"), "./-"), text(doc, "cust_desc"),
                      text(doc, "fiou_cust_docu_02"),
                      text(doc, "fiou_deli_adrr") + ", " + text(doc, "fiou_deli_numb"),
                      without(text(doc, "fiou_deli_zip"), "-"), text(doc, "fiou_deli_city"),
                      text(doc, "fiou_deli_stat")));
    } else if (db::Recordset c = customer_row(conn, customer); !c.EOF_()) {
      // Added once per document, so a customer with three documents gets three equal lines.
      clients.push_back(client_line(
          without(text(c, "cust_docu_01"), "./-"), text(c, "cust_desc"), text(c, "cust_docu_02"),
          text(c, "cust_adrr") + ", " + text(c, "cust_numb"), without(text(c, "cust_zip"), "-"),
          text(c, "cust_city"), text(c, "cust_stat")));
    }
    ++written;
  }
  ExportFile document_file(sArquivo);
  for (const std::string& l : documents) document_file.line(l);
  ExportFile client_file(sArquivoCliente);
  for (const std::string& l : clients) client_file.line(l);
  // Both files are complete before the first commit, so an error while writing the customer lines
  // comes before either is committed.
  document_file.commit();
  client_file.commit();
  return written;
}

}  // namespace exports::invoices
