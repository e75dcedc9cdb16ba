// The statement screen's print preview and grid CSV, the statement and cost-centre files and
// the accounting-entry export for the outside accounting packages.
#include <filesystem>
#include <map>
#include <system_error>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/reconciliation/frmBank_Conciliation.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace finance::reconciliation {
namespace {

// Turns the statement into a printout, a grid CSV or files for accounting packages.
// Exportar_Lancamentos asks for a folder and a model, then collects entries from the store's rows
// for the account, period and nature chosen on the screen. Models 1 to 4 hand those entries to an
// external writer through an AccountingEntryFileRequest. Model 9 has no package, so
// Gerar_Extrato_Centros_Custo writes two files from the rows the grid is showing. Codes asked
// through prompt are kept per branch and offered again next time.
struct Model {
  const char* id;
  const char* label;
};
// The id is also carried as the tail of the list text and later read as a number. A new one must
// therefore be numeric, at most 10 characters long, and known to package_of unless it is to
// produce the grid files.
constexpr Model kModels[] = {{"1", "CONTMATIC - Lançamentos Contábeis"},
                             {"2", "DOMÍNIO - Lançamentos Contábeis"},
                             {"3", "FOLHAMATIC - Lançamentos Contábeis"},
                             {"4", "MyExpress - Livro Caixa"},
                             {"9", "Voq - Extrato e Centros de Custo"}};

// A field between quotation marks, a quotation mark inside doubled so that the line reads
// back field by field.
std::string field(const std::string& text) {
  // The semicolon belongs to the field, so each line also ends with one. The text 5" pipe is
  // written as "5"" pipe"; with its inner mark doubled.
  return "\"" + vb::Replace(text, "\"", "\"\"") + "\";";
}

// The shortest plain form: no thousands separator, the regional decimal mark only when there
// are decimals, no trailing zeros.
std::string plain(vb::Currency v) {
  // Zeros are dropped only while a decimal point is present, which protects whole numbers: 1500.00
  // becomes 1500 and not 15, and 12.50 becomes 12.5. The regional mark is put in last because the
  // loop looks for a point.
  std::string t = v.to_fixed(2);
  while (t.find('.') != std::string::npos && (t.back() == '0' || t.back() == '.')) {
    const bool dot = t.back() == '.';
    t.pop_back();
    if (dot) break;
  }
  return vb::Replace(t, ".", Marn_Generic::DecimalSeparator());
}

// A cell without a value gives empty text. Trimming matters for the title keys, which are compared
// with keys from the store.
std::string cell_text(const ui::ReportRecord& r, int item) {
  return vb::Trim(r.Item(item).Value().text_or_empty());
}

}  // namespace

void frmBank_Conciliation::cmdRptPreview_Click() {
  try {
    const std::string heading = store_.account_heading(account_key());
    // With no final date the heading ends at the server's current day, so the printed period
    // always has two dates.
    const std::string end =
        dtpFinal.Value() ? vb::Format(db::Value(dtpFinal.Date()), "dd/mm/yyyy")
                         : vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy");
    const std::string period =
        vb::Format(db::Value(dtpInicio.Date()), "dd/mm/yyyy") + " até " + end;
    // The mark boxes are not printed.
    ui::ReportColumn* marks = rptBank.Columns().Find(col::kMark);
    // The column may be missing, and the user may have hidden it already. Its former state is kept
    // so that printing does not make a hidden column appear.
    const bool shown = marks && marks->Visible();
    if (marks) marks->SetVisible(false);
    grid_print::print_grid(rptBank, "EXTRATO BANCÁRIO - " + heading + " - " + period);
    if (marks) marks->SetVisible(shown);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmBank_Conciliation.cmdRptPreview_Click()");
  }
}

void frmBank_Conciliation::cmdExportCSV_Click() {
  // The success message appears only when the export returns true; otherwise nothing is said here.
  if (Cls_CodeJock().ExportCSVAsked(rptBank))
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

// The folder is changed in place: it gains a final slash, and the caller shows that text in its
// closing message.
bool frmBank_Conciliation::Gerar_Extrato_Centros_Custo(std::string& folder) {
  namespace fs = std::filesystem;
  ui::BusyPointer busy;
  if (folder.empty() || folder.back() != '/') folder += '/';
  // The names carry only the server's day, so a second export into the same folder on the same day
  // replaces the first pair.
  const std::string date = vb::Format(db::Value(Marn_Generic::GetServerDate()), "ddmmyyyy");
  const fs::path statement = folder + "VOQ_EXTRATO_" + date + ".CSV";
  const fs::path costs = folder + "VOQ_EXTRATO_CC_" + date + ".CSV";
  // Both files are written beside their names and put in place only when both are whole.
  const fs::path statement_tmp = statement.string() + ".tmp";
  const fs::path costs_tmp = costs.string() + ".tmp";
  std::vector<const ui::ReportRecord*> rows;
  std::vector<std::string> payables;
  for (const ui::ReportRow* row : rptBank.Rows()) {
    const ui::ReportRecord* r = row->Record();
    // Grid rows without a record, and records with too few items, are skipped before any item
    // index is read.
    if (!r || r->ItemCount() < col::kCount) continue;
    rows.push_back(r);
    // Payable keys are gathered first so that the cost shares of the whole statement come from one
    // store call instead of one per row.
    if (!cell_text(*r, col::kTopa).empty()) payables.push_back(cell_text(*r, col::kTopa));
  }
  // A multimap because one payable can be split over several cost centres. Keys are upper-cased
  // here and again at the lookup, so a difference in case does not lose a share.
  std::multimap<std::string, CostShare> shares;
  for (auto& [key, share] : store_.cost_shares(payables)) shares.emplace(vb::UCase(key), share);
  // CP1252 cannot hold every character. Those it lacks are transliterated, so one unusual letter
  // in a history does not stop the export.
  const vb::TextFileOptions options{vb::LineEnd::CrLf, vb::Unmappable::Transliterate, false};
  try {
    vb::TextFileWriter out(statement_tmp, "CP1252", options);
    vb::TextFileWriter cc(costs_tmp, "CP1252", options);
    for (std::size_t n = 0; n < rows.size(); ++n) {
      const ui::ReportRecord& r = *rows[n];
      // This number, counted from 0 over the kept rows, is written to both files and is what ties
      // a cost line to its statement line.
      const std::string number = std::to_string(n);
      const vb::Currency value = engine::cut(Cls_CodeJock::cell_number(&r.Item(col::kValor)), 2);
      const db::Value bank = r.Item(col::kDataBanco).Value();
      // A row without a bank date still writes an empty field, which keeps the later fields in
      // their positions.
      out.write_line(field(number) +
                     field(bank.kind() == db::Value::Kind::Date ? bank.to_text() : "") +
                     field(cell_text(r, col::kDocumento)) + field(cell_text(r, col::kHistorico)) +
                     field(cell_text(r, col::kDocumento)) + field(plain(value)) +
                     field(plain(Cls_CodeJock::cell_number(&r.Item(col::kSaldoConc)))) +
                     field(cell_text(r, col::kFluxo)));
      // A row with no payable key finds no shares, so it appears in the statement file and adds
      // nothing to the cost file.
      const auto [from, to] = shares.equal_range(vb::UCase(cell_text(r, col::kTopa)));
      for (auto it = from; it != to; ++it) {
        // Each share is taken from the already cut value, so the parts relate to the amount in the
        // statement file. For 200.00 split 75 and 25 percent, the lines carry 150 and 50, with
        // four decimals.
        const vb::Currency part = value * it->second.percent / vb::Currency::from_double(100);
        cc.write_line(field(number) + field(it->second.classification) +
                      field(it->second.description) +
                      field(vb::Format(db::Value(part), "#,###,##0.0000")));
      }
    }
    // Both writers are closed before either file is renamed, so neither is moved while still open
    // and unfinished.
    out.close();
    cc.close();
    fs::rename(statement_tmp, statement);
    fs::rename(costs_tmp, costs);
  } catch (...) {
    // The error-code form of remove does not throw for a temporary file that was never created or
    // is already gone, so the warning below is still reached.
    std::error_code ec;
    fs::remove(statement_tmp, ec);
    fs::remove(costs_tmp, ec);
    warn("Não foi possível gravar os arquivos do extrato na pasta " + folder +
         ". Verifique se a pasta existe e se há permissão de gravação.");
    return false;
  }
  return true;
}

std::string frmBank_Conciliation::Get_Complemento_Historico(const std::string& code,
                                                            vb::DateTime date,
                                                            const std::string& tore,
                                                            const std::string& topa) {
  Cls_FinanceMoviment fm(store_.connection());
  const std::string history = store_.history_of_code(code);
  // A code without a history text gives an empty complement, and no title is looked up.
  if (history.empty()) return {};
  // A receivable key wins when both keys are present. The numbers 2 for receivable and 1 for
  // payable match those the deletion command gets from settled_by.
  if (!tore.empty()) {
    fm.History.Natureza(2);
    fm.History.Titulo_Pkey(tore);
  } else if (!topa.empty()) {
    fm.History.Natureza(1);
    fm.History.Titulo_Pkey(topa);
  } else {
    // With no title to describe, the complement comes from the history text alone.
    return store_.history_complement(history);
  }
  // The complement is read after GetHistorico has run, with the title's nature and key set
  // beforehand.
  fm.History.GetHistorico(history, "", 0, "", date);
  return vb::Trim(fm.History.Complemento());
}

bool frmBank_Conciliation::prompt(const char* key, const char* title, const char* text,
                                  const char* empty, const char* description, std::string& answer) {
  const std::string branch = Session().BranchCode;
  // The answer last saved for this branch is the proposed text, and whatever is typed is
  // upper-cased.
  answer = vb::UCase(ui::InputBox(text, title, Marn_Generic::GetSetting(key, nullptr, branch)));
  // An empty answer takes the fallback word, which is then saved and proposed next time. The
  // result is true in either case, so an empty answer does not stop the export.
  if (answer.empty()) answer = empty;
  Marn_Generic::SaveSetting(key, "S", answer, description, "", {}, branch);
  return true;
}

std::optional<core::EntryPackage> frmBank_Conciliation::package_of(const std::string& model) const {
  if (model == "1") return core::EntryPackage::Contmatic;
  if (model == "2") return core::EntryPackage::Dominio;
  if (model == "3") return core::EntryPackage::Folhamatic;
  if (model == "4") return core::EntryPackage::MyExpress;
  // No package is a valid result: model 9 relies on it to reach the grid files instead of the
  // external writer.
  return std::nullopt;
}

void frmBank_Conciliation::Exportar_Lancamentos() {
  const std::string account = account_key();
  if (account.empty()) return warn("É necessário especificar uma conta primeiro!");
  Cls_Dialog browser;
  if (!browser.ShowPath()) return;
  std::string folder = browser.Path();
  if (folder.empty()) return;
  if (folder.back() != '/') folder += '/';
  // A fresh form is needed because the loop below adds the models to its list; an instance left
  // from before could already hold them.
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& combo = Forms().get<frmGeneric_Combo>();
  combo.Load();
  combo.SetCaption("Exportação de Lançamentos");
  combo.panMessage.SetCaption("Selecione um modelo de exportação.");
  // The blanks push the id far to the right of the label, out of the user's view. The last 10
  // characters, trimmed, give it back, so a text ending in blanks and 3 yields "3".
  const std::string blanks(200, ' ');
  for (const Model& m : kModels) combo.cboGeneric.AddItem(std::string(m.label) + blanks + m.id);
  combo.ShowModal();
  // The choice is copied before the form is unloaded, since combo refers to that form.
  const bool chosen = combo.Sucess();
  const std::string model = vb::Trim(vb::Right(combo.cboGeneric.Text(), 10));
  Forms().unload<frmGeneric_Combo>();
  if (!chosen || model.empty()) return;
  const std::optional<core::EntryPackage> package = package_of(model);
  if (model == "2" && !dtpFinal.Value())
    return warn("Informe a data final do período para exportar os lançamentos do Domínio.");

  core::AccountingEntryFileRequest request;
  EntryRun run;
  run.model = static_cast<ExportModel>(std::stoi(model));
  run.settings = settings_;
  // The run is local to this call, so the captured form outlives the callback.
  run.complement = [this](const std::string& code, vb::DateTime date, const std::string& tore,
                          const std::string& topa) {
    return Get_Complemento_Historico(code, date, tore, topa);
  };
  if (model == "3")
    prompt("FOLHAMATIC_DIGITADOR", "Nome do Digitador",
           "Confirme o Nome do Digitador no FOLHAMATIC (será mencionado no TXT de integração)",
           "DIGITADOR", "Nome do Digitador no Sistema Folhamatic", request.typist);
  if (model == "2")
    prompt("DOMINIO_APELIDO", "Código da Empresa", "Confirme o Código da Empresa", "APELIDO",
           "Código da empresa no Sistema Dominio", run.company_code);
  if (model == "4") {
    // The company code is asked before the rows are read because it travels inside run, which
    // add_row_entries receives. The aliases asked later belong only to the request, so they wait
    // until there is something to export.
    prompt("MYEXPRESS_APELIDO", "Código da Empresa", "Confirme o Código da Empresa", "APELIDO",
           "Código da empresa no Sistema MyExpress", run.company_code);
    request.cnpj = store_.branch_document(Session().BranchCode);
  }
  try {
    ui::BusyPointer busy;
    run.dominio_issue_date = Marn_Generic::GetSetting("PALUN_DOMINIO_DATA_EMISSAO") == "1";
    // The filter is built from the controls as they stand now, not from the rows loaded in the
    // grid. If the dates were changed without a refresh, the entries follow the new dates.
    const ExportFilter filter{account, dtpInicio.Date(), final_date(), nature()};
    for (const ExportRow& row : store_.export_rows(filter, false)) add_row_entries(run, row);
    // Model 1 reads the rows a second time with the other flag, and adds the francesinha groups to
    // the same run after the single entries.
    if (model == "1") add_francesinha_groups(run, store_.export_rows(filter, true));
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmBank_Conciliation.Exportar_Lancamentos()");
    return;
  }
  // A file without entries would be reported as exported while nothing was.
  if (package && run.entries.empty() && run.multiple.empty())
    return warn("Nenhum lançamento foi encontrado no período; nenhum arquivo foi gerado.");
  if (model == "1")
    prompt("CONTMATIC_APELIDO", "Apelido Contmatic", "Confirme o apelido da empresa", "APELIDO",
           "Apelido da empresa no Contmatic", request.alias);
  if (model == "3")
    prompt("FOLHAMATIC_APELIDO", "Apelido da Empresa", "Confirme o Apelido da Empresa", "APELIDO",
           "Apelido da empresa no Sistema Folhamatic", request.alias);
  // These two models have already asked for their code, so it serves as the alias without a second
  // question.
  if (model == "2" || model == "4") request.alias = vb::Trim(run.company_code);
  std::string written = folder;
  try {
    ui::BusyPointer busy;
    if (package) {
      request.package = *package;
      request.folder = folder;
      request.first = dtpInicio.Date();
      request.last = final_date().value_or(dtpInicio.Date());
      request.account = store_.ledger_account(account);
      // The lists are moved out of run, so the test for an empty export has to come before this
      // point.
      request.entries = std::move(run.entries);
      request.multiple = std::move(run.multiple);
      const core::AccountingEntryFiles& files = core::accounting_entry_files();
      // The writer is a replaceable function that may be unset; calling it unset would throw, so
      // the user is told instead.
      if (!files.write) return warn("A exportação de lançamentos contábeis não está disponível.");
      written = files.write(request);
    } else if (!Gerar_Extrato_Centros_Custo(written)) {
      // The file routine has already warned the user, so nothing more is shown.
      return;
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmBank_Conciliation.Exportar_Lancamentos()");
    return;
  }
  inform("Arquivo " + written + " gerado com sucesso.");
}

}  // namespace finance::reconciliation
