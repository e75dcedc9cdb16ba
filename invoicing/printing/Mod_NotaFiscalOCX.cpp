#include "invoicing/printing/Mod_NotaFiscalOCX.h"

#include <initializer_list>
#include <string_view>

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "forms/reports/fiscal_print_state.h"
#include "forms/reports/fiscal_print_store.h"
#include "invoicing/printing/printing_store.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace invoicing::Mod_NotaFiscalOCX {

namespace {

enum class Choice { Rental, RentalWithInstalments, NothingPrinted, NothingNotPrinted };

struct Rule {
  std::initializer_list<std::string_view> databases;
  Choice choice;
};

bool among(std::initializer_list<std::string_view> names, const std::string& name) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

// The first rule naming the installation decides; any other installation gets the warning.
bool dispatch(std::initializer_list<Rule> rules, const std::string& key,
              const std::string& output) {
  const std::string database = Session().DatabaseUpper();
  for (const Rule& r : rules) {
    if (!among(r.databases, database)) continue;
    switch (r.choice) {
      case Choice::Rental:
        return Print_Fatura_Locacao(key, output);
      case Choice::RentalWithInstalments:
        return Print_Fatura_Locacao_Duplicatas(key, output);
      case Choice::NothingPrinted:
        return true;
      case Choice::NothingNotPrinted:
        return false;
    }
  }
  vb::MsgBox("Nenhuma nota fiscal configurada foi encontrada! (" + database + ")",
             vb::vbExclamation | vb::vbOKOnly, core::kAppTitle);
  return false;
}

bool rental_invoice(const std::string& key, bool with_instalments) {
  db::Connection& conn = Session().Connection();
  // The temporary number lets the template print the number the dialog is about to give; it
  // is written only into a document without one and removed however the preview ends.
  const bool numbered = forms::write_provisional_number(
      conn, key, Voq_Proc::ZeroFill(forms::fiscal_print_state().sNF_ShortNumber, 10));
  struct Restore {
    db::Connection& conn;
    const std::string& key;
    bool numbered;
    ~Restore() {
      try {
        if (numbered) forms::clear_document_number(conn, key);
      } catch (...) {
      }
    }
  } restore{conn, key, numbered};
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal rpt;
  rpt.WindowTitle("Fatura de Locação de Bens Móveis - PREVIEW");
  rpt.WindowState(2);
  rpt.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  rpt.Report_Filename("Fiscal_Document_Out_Fatura.rpt");
  rpt.SelectionFormula("{Fiscal_Document_Out.fiou_pkey} = " + fiscal::formula_text(vb::Trim(key)));
  if (with_instalments) {
    int n = 0;
    for (const printing::RentalTitle& t : printing::rental_titles(conn, key)) {
      const std::string pos = std::to_string(++n);
      rpt.AddFormula("f_dup_vencto_" + pos,
                     fiscal::formula_text(t.due ? vb::Format(db::Value(*t.due), "dd/mm/yyyy")
                                                : std::string()));
      rpt.AddFormula("f_dup_valor_" + pos, fiscal::formula_text(vb::Format(t.value, "Standard")));
    }
  }
  rpt.ShowReport(false, false, false);
  return true;
}

}  // namespace

bool Print_Fatura_Locacao(const std::string& sFiou_Pkey, const std::string&) {
  return rental_invoice(sFiou_Pkey, false);
}

bool Print_Fatura_Locacao_Duplicatas(const std::string& sFiou_Pkey, const std::string&) {
  return rental_invoice(sFiou_Pkey, true);
}

bool Print_NF_Serie1(const std::string& sFiou_Pkey, const std::string& sOutput) {
  return dispatch(
      {{{"PLINORETH"}, Choice::Rental}, {{"VELMORUSK", "TROSKANE"}, Choice::NothingPrinted}},
      sFiou_Pkey, sOutput);
}

bool Print_NF_Serie2(const std::string& sFiou_Pkey, const std::string& sOutput) {
  return dispatch(
      {{{"DOLTAN", "NELVAR", "PRUVEL"}, Choice::Rental},
       {{"PEXORAN"}, Choice::RentalWithInstalments},
       {{"TULMAR", "BRINDAL", "PALUNDOREX", "LUNAVIK", "QHV", "ZENPARO", "HALDOR_SUPR", "HALDOR_W",
         "HALDOR_IAB", "KAMVEL", "VELMORUSK", "PLINORETH"},
        Choice::NothingNotPrinted},
       {{"TROSKANE", "VASQUILE", "DRUMAVEL", "OLGRAVA_CONECT"}, Choice::NothingPrinted}},
      sFiou_Pkey, sOutput);
}

bool Print_NF_Serie3(const std::string& sFiou_Pkey, const std::string& sOutput) {
  return dispatch({{{"QHV", "CASTREL", "VOQ_ZUZADEVU", "RUVO", "VELMORUSK", "TROSKANE", "DRUMAVEL",
                     "OLGRAVA_CONECT"},
                    Choice::NothingPrinted}},
                  sFiou_Pkey, sOutput);
}

bool Print_NF_Serie4(const std::string& sFiou_Pkey, const std::string& sOutput) {
  return dispatch({{{"QKB"}, Choice::Rental}, {{"TRAMSEL_NOVO"}, Choice::RentalWithInstalments}},
                  sFiou_Pkey, sOutput);
}

bool Print_NF_Serie5(const std::string& sFiou_Pkey, const std::string& sOutput) {
  return dispatch({{{"ULBRANO"}, Choice::RentalWithInstalments}}, sFiou_Pkey, sOutput);
}

bool print_series(int series, const std::string& sFiou_Pkey, const std::string& sOutput) {
  switch (series) {
    case 1:
      return Print_NF_Serie1(sFiou_Pkey, sOutput);
    case 2:
      return Print_NF_Serie2(sFiou_Pkey, sOutput);
    case 3:
      return Print_NF_Serie3(sFiou_Pkey, sOutput);
    case 4:
      return Print_NF_Serie4(sFiou_Pkey, sOutput);
    case 5:
      return Print_NF_Serie5(sFiou_Pkey, sOutput);
    default:
      return false;
  }
}

}  // namespace invoicing::Mod_NotaFiscalOCX
