/*
 * Turns a period's rows of documents and ICMS rates into fixed-width lines. The setters supply
 * alias, folder, period and series; MakeFile_Saida then queries the rows for the session's company
 * and branch and compares each row's Pkey with the one before. A new key opens a document line, a
 * repeated key adds a "*" line, so the rows of one document must arrive together. The lines go to
 * an ExportFile that is committed after the last row, so an exception on the way skips the commit.
 */
#include "exports/invoices/Cls_ExpoNF_Contmatic_Alt1.h"

#include <cmath>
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
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace exports::invoices {
namespace {

using layout::fixed;
using layout::number;
using layout::text;

// Two decimals with the mark removed: 12.5 is formatted as 12.50 and becomes 000000001250. Both
// "." and "," are dropped, so the result does not depend on which one the format uses as decimal
// mark.
std::string amount(double v) {
  std::string digits;
  for (char c : vb::Format(vb::Variant(v), "#0.00"))
    if (c != '.' && c != ',') digits += c;
  return entries::zeros(digits, 12, "Valor");
}

// The fraction is cut, not rounded: 7 gives "07" and 17.5 gives "17".
std::string rate(double r) {
  return Voq_Proc::ZeroFill(std::to_string(static_cast<long>(std::trunc(r))), 2);
}

// A null date takes the fallback field; if that is null too, "0000" keeps the four positions
// filled. 5 March gives "0503".
std::string day_month(const db::Recordset& rs, const char* field, const char* fallback) {
  db::Value v = rs.Fields(field).Value();
  if (v.is_null()) v = rs.Fields(fallback).Value();
  return v.is_null() ? "0000" : vb::Format(v, "ddMM");
}

}  // namespace

void Cls_ExpoNF_Contmatic_Alt1::Apelido_da_Empresa(const std::string& a) {
  apelido_ = Voq_Proc::ZeroFill(vb::Trim(a), 4);
}

long Cls_ExpoNF_Contmatic_Alt1::MakeFile_Saida() {
  db::Recordset rs = rate_rows(Session().Connection(), {first_, last_}, serie_interna_,
                               Session().CompanyCode, Session().BranchCode);
  // Leaves before the ExportFile exists, and file() keeps its earlier value.
  if (rs.EOF_()) return 0;
  Marn_Generic::BusyWork busy("Gerando arquivo, aguarde...");
  ExportProgress progress;
  progress.set_max(static_cast<double>(rs.RecordCount() + 1));
  // The month comes from the initial date alone: alias 0012 with a period starting in March gives
  // 0012.S03.
  file_ = (std::filesystem::path(path_) / (apelido_ + ".S" + vb::Format(vb::Variant(first_), "MM")))
              .string();
  ExportFile out(file_);
  std::string previous;
  long documents = 0;
  for (long position = 1; !rs.EOF_(); rs.MoveNext(), ++position) {
    progress.set(static_cast<double>(position));
    if (position % 100 == 1) vb::DoEvents();
    const std::string key = text(rs, "Pkey");
    const double accounting = number(rs, "Valor_Contabil");
    const double base_icms = number(rs, "Base_ICMS");
    if (key != previous) {
      std::string cfop = text(rs, "CFOP");
      if (cfop.empty()) cfop = text(rs, "CFOP_Compatibilidade");
      const bool final_consumer = number(rs, "Consumidor_Final") == 1;
      const std::string flag =
          final_consumer && vb::UCase(text(rs, "UF")) != vb::UCase(Session().BranchState) ? "1"
                                                                                          : "0";
      // Fields are found by position alone, so changing one width shifts all that follow; the
      // consumer flag, for instance, must stay at position 309. The amount outside the ICMS base
      // is a difference: 1000 less a base of 800 gives 200.
      out.line(day_month(rs, "Emissao", "Emissao") +
               fixed(Voq_Proc::ZeroFill(vb::Trim(serie_nf_), 3), 3) +
               fixed(vb::Right(text(rs, "Nota"), 6), 6) + "000000" + fixed(cfop, 5) +
               amount(number(rs, "Total_Nota")) + amount(base_icms) +
               rate(number(rs, "Aliquota_ICMS")) + amount(number(rs, "Valor_ICMS")) +
               amount(accounting - base_icms) + day_month(rs, "Data_Saida", "Emissao") + "    " +
               std::string(12, '0') + amount(number(rs, "Base_IPI")) +
               amount(number(rs, "Valor_IPI")) + amount(accounting - number(rs, "Base_IPI")) +
               std::string(12, '0') + std::string(18, ' ') + fixed(text(rs, "UF"), 2) +
               entries::zeros(layout::digits(text(rs, "CNPJ_CPF")), 14, "CNPJ/CPF") +
               entries::zeros(layout::digits(text(rs, "IE")), 16, "Inscrição estadual") +
               fixed(text(rs, "Cli_For"), 35) + amount(number(rs, "Desconto_Rateado")) +
               fixed(especie_, 3) + std::string(24, '0') + std::string(8, ' ') +
               std::string(12, '0') + std::string(22, ' ') + flag + std::string(11, '0'));
      ++documents;
    } else {
      // Carries no document number: it belongs to the document line above it by its place in the
      // file.
      out.line("*" + amount(base_icms) + rate(number(rs, "Aliquota_ICMS")) +
               amount(number(rs, "Valor_ICMS")) + amount(accounting - base_icms) +
               std::string(12, '0'));
    }
    previous = key;
  }
  out.commit();
  return documents;
}

}  // namespace exports::invoices
