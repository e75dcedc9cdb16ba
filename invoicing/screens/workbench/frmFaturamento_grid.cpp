// The invoicing grid of frmFaturamento: its refresh over released orders and pending
// documents, the status of each row, the command states for the chosen row, the selection of
// a row by key and the grid's own events.
#include <map>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/screens/nfe/nfe_import.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace store = workbench;

namespace {

// Fills the invoicing grid from one query over released orders and pending documents, then derives
// each row's status, colour and button from its cells. A refresh remembers the chosen key,
// rebuilds columns and records in fill_grid, selects a row again and ends by setting the command
// states. Selecting a row drives the memos, series and instalments, and clicking a status button
// acts on the caption that document_status gave it. All of this addresses cells by fixed column
// positions, so the query, the column constants and the code must change together.
constexpr const char* kLoading = "Carregando pedidos liberados e notas fiscais pendentes...";
constexpr ui::Color kRed = 255;
constexpr ui::Color kReprint = 32768;

// A column beyond the record's cells reads as empty text rather than failing, and so does a null
// value when text_or_empty is applied.
std::string cell(const ui::ReportRecord& r, int column) {
  if (column >= r.ItemCount()) return {};
  return r.Item(column).Value().text_or_empty();
}
std::string trimmed_cell(const ui::ReportRecord& r, int column) {
  return vb::Trim(cell(r, column));
}
// The two kind tests are exact and case sensitive, and no code belongs to both. A row whose kind
// matches neither keeps the status and total that the query returned.
bool is_order(const std::string& kind) { return kind == "P" || kind == "C" || kind == "S"; }
bool is_document(const std::string& kind) { return kind == "N" || kind == "NFE" || kind == "NFSE"; }

void paint(ui::ReportRecord& r, ui::Color color) {
  for (int c = 0; c < r.ItemCount(); ++c) r.Item(c).SetForeColor(color);
}

// The key of the entry chosen in a combo whose entry 0 means no filter; empty for entry 0.
std::string filter_key(const ui::ComboBox& combo) {
  // Entry 0 and a combo with nothing chosen (index below 0) both give an empty key, which leaves
  // that filter out.
  return combo.ListIndex() > 0 ? vb::Trim(ui::key_of(combo, combo.ListIndex())) : std::string();
}

// The transmitter's folder of each branch, read once per refresh.
class ProcessingFolders {
 public:
  // Tells whether the transmitter still has the document in hand, judged by a file named after the
  // access key under the branch's folder. The folder is looked up per branch on first need and
  // kept in the map, so a grid of 200 rows from two branches reads the setting twice.
  bool holds(const std::string& site, const std::string& access_key) {
    auto it = folders_.find(site);
    if (it == folders_.end()) {
      std::string folder = Marn_Generic::GetSetting("NFE_UNINFE_PATH", nullptr, site);
      if (!folder.empty() && vb::Right(folder, 1) != "\\" && vb::Right(folder, 1) != "/")
        folder += "\\";
      it = folders_.emplace(site, vb::Replace(folder, "\\", "/")).first;
    }
    // An unset folder or a blank access key answers false before the disk is touched.
    if (it->second.empty() || vb::Trim(access_key).empty()) return false;
    return !fiscal::nfe::Safe_Dir(it->second + "Enviado/EmProcessamento/" + vb::Trim(access_key) +
                                  "-nfe.xml")
                .empty();
  }

 private:
  std::map<std::string, std::string> folders_;
};

// Exact match against the NFS-e standards that get a status button. The same list serves the RPS
// query and, except for NACIONAL, the link.
bool nfse_queries_rps(const std::string& standard) {
  for (const char* s : {"GINFES", "TIPLAN", "DSF_v203", "CHAPECO", "NACIONAL"})
    if (standard == s) return true;
  return false;
}

// Status text, colour and button of a document row.
void document_status(ui::ReportRecord& r, bool uninfe, ProcessingFolders& folders) {
  const std::string kind = cell(r, kColTipo);
  const std::string model = trimmed_cell(r, kColModelo);
  const bool numbered = !trimmed_cell(r, kColDocumento).empty();
  const bool authorised = !trimmed_cell(r, kColProtocolo).empty();
  std::string status;
  std::string button;
  if (kind == "N") {
    // For kind N the document number alone decides: with a number the row is offered for reprint,
    // without one it is still to be printed and shown in red.
    status = numbered ? "RE-IMPRESSÃO disponível!" : "IMPRESSÃO Pendente!";
    paint(r, numbered ? kReprint : kRed);
  } else if (kind == "NFE") {
    const bool nfce = model == "65";
    // The order of these tests is the rule, since the first that holds names the status. Example:
    // model 65 with no protocol and no number gives "NFC-e GERAÇÃO Pendente" in red and no button;
    // the same row with model 55 gives the NF-e text and "Ver Espelho".
    if (!authorised) {
      if (!numbered) {
        status = nfce ? "NFC-e GERAÇÃO Pendente" : "NF-e GERAÇÃO Pendente";
        if (!nfce) button = "Ver Espelho";
      } else if (!uninfe) {
        // Without the transmitter there is no folder to inspect, so a numbered document without
        // protocol can only be shown as waiting for its return.
        status = "NF-e RETORNO Pendente";
      } else if (folders.holds(trimmed_cell(r, kColSite), cell(r, kColChave))) {
        // The file test comes before the cells that follow, so a document still in the processing
        // folder is reported as such even when its sent flag is 0.
        status = nfce ? "NFC-e EM PROCESSAMENTO na SEFAZ" : "NF-e EM PROCESSAMENTO na SEFAZ";
      } else if (!trimmed_cell(r, kColDenegacao).empty()) {
        status = "CANCELAMENTO Pendente no VOQMARN";
      } else if (r.ItemCount() > kColEnviada && r.Item(kColEnviada).Value().to_long() == 0) {
        // Numbered but refused before it went out: its generation is what is still to do.
        status = nfce ? "NFC-e GERAÇÃO Pendente" : "NF-e GERAÇÃO Pendente";
        if (!nfce) button = "Ver Espelho";
      } else {
        status = nfce ? "NFC-e AUTORIZAÇÃO Pendente" : "NF-e AUTORIZAÇÃO Pendente";
        if (!nfce) button = "Ver Espelho";
      }
      if (!numbered) paint(r, kRed);
    } else {
      // A cancellation counts as asked only when the date is neither null, empty nor 1900-01-01,
      // which is treated as no date. So 1900-01-01 falls through to the DANFE and e-mail tests,
      // while 2024-03-05 shows the cancellation as pending.
      const db::Value asked = r.Item(kColPedCancDate).Value();
      const bool cancel_asked =
          !asked.is_null() && !asked.is_empty() && vb::Format(asked, "yyyy-mm-dd") != "1900-01-01";
      // From the most advanced state to the least: a cancellation protocol or denial outranks a
      // mere request, which outranks a missing DANFE, which outranks a missing e-mail. When none
      // applies the status stays empty.
      if (!trimmed_cell(r, kColCancProtocolo).empty() || !trimmed_cell(r, kColDenegacao).empty())
        status = "CANCELAMENTO Pendente no VOQMARN";
      else if (cancel_asked)
        status = "CANCELAMENTO Pendente na SEFAZ";
      else if (r.Item(kColDanfe).Value().to_long() == 0)
        status = nfce ? "NFC-e com DANFE Pendente" : "NF-e com DANFE Pendente";
      else if (r.Item(kColEmail).Value().to_long() == 0)
        status = "NF-e com E-MAIL Pendente";
    }
  } else if (kind == "NFSE") {
    const std::string standard = trimmed_cell(r, kColPadraoNfse);
    if (!authorised) {
      // With no batch receipt the document has yet to be generated; with one, only the RPS answer
      // is awaited, and the listed standards get a button to ask for it.
      if (trimmed_cell(r, kColLoteRecibo).empty()) {
        status = "NFS-e GERAÇÃO Pendente";
      } else {
        status = "NFS-e RPS Pendente";
        if (nfse_queries_rps(standard)) button = "Consultar RPS";
      }
      if (!numbered) paint(r, kRed);
    } else if (r.Item(kColDanfe).Value().to_long() == 0) {
      status = "NFS-e Impressão Pendente";
      // NACIONAL is in the list of standards that can be queried, but it is left out here and gets
      // no link button.
      if (standard != "NACIONAL" && nfse_queries_rps(standard)) button = "Abrir Link";
    } else if (r.Item(kColEmail).Value().to_long() == 0) {
      status = "NFS-e com E-MAIL Pendente";
    } else {
      status = "NFS-e ??????";
    }
  }
  // Value and caption are written together so that the cell's content and its displayed text
  // agree. The button caption is also the command name that rptFaturamento_ItemButtonClick
  // compares, so a text changed here must be changed there.
  r.Item(kColStatus).SetValue(db::Value(status));
  r.Item(kColStatus).SetCaption(status);
  if (!button.empty()) r.Item(kColStatus).SetButtonCaption(button);
}

}  // namespace

// Wraps the given SQL as a clause and calls the other overload, so both entries share one refresh.
// Empty text means that the statement is built from the screen's filters.
void frmFaturamento::RefreshGrid_Faturamento(const std::string& sNota_Pkey_Specific,
                                             const std::string& sSQL_Forced,
                                             const std::string& sGrupo_Fiou_Especifico) {
  RefreshGrid_Faturamento(sNota_Pkey_Specific, store::Clause{sSQL_Forced, {}},
                          sGrupo_Fiou_Especifico);
}

void frmFaturamento::RefreshGrid_Faturamento(const std::string& sNota_Pkey_Specific,
                                             const store::Clause& forced,
                                             const std::string& sGrupo_Fiou_Especifico) {
  Marn_Generic::BusyWork busy(kLoading);
  // Runs before the query, so that anything it changes in the database is already there when the
  // rows are read.
  if (bTransmissor_UniNFE) Processar_Retornos_UniNFE();
  const bool one_document = !vb::Trim(sNota_Pkey_Specific).empty();
  // The key is copied out before the records are deleted, since the chosen record does not outlive
  // them.
  std::string remembered;
  if (ui::ReportRecord* r = chosen_record(rptFaturamento)) remembered = trimmed_cell(*r, kColPkey);
  if (!one_document) {
    rptFaturamento.Records().DeleteAll();
    rptFaturamento.Populate();
  }
  txtCust_Memo.SetText("");
  txtPed_NF_Memo.SetText("");
  panSerie.SetCaption("");
  // Each retry goes round the whole loop, so the filters are read from the screen again and the
  // statement is built anew.
  for (;;) {
    try {
      store::GridFilter f;
      f.document_key = sNota_Pkey_Specific;
      f.group_key = sGrupo_Fiou_Especifico;
      f.orders = optDoc_Todos.Value() || optDoc_PV.Value();
      f.documents = optDoc_Todos.Value() || optDoc_NF.Value();
      f.site = filter_key(cboFilialNF);
      f.seller = filter_key(cboVendedorFat);
      // Entry 0 leaves the channel unset, entry 1 sets it to an empty text and later entries set
      // it to their own key, so "no filter" and "empty channel" are kept apart.
      if (cboCanal.ListIndex() == 1) f.channel = std::string();
      if (cboCanal.ListIndex() > 1) f.channel = filter_key(cboCanal);
      f.from = dtpFat_Inicio.Value();
      // The end date is read only when a start date is present; without a start the period is not
      // filtered at all.
      if (f.from) f.to = dtpFat_Fim.Value();
      f.scheduled = optPeriodo_Programado.Value();
      if (cboPeriodicidade.ListIndex() > 0)
        f.closing_period = ui::key_of(cboPeriodicidade, cboPeriodicidade.ListIndex());
      f.moviment_type = filter_key(cboMoty);
      f.delivery_receipt = txtCompr_Entrega.Text();
      // A forced statement replaces the built one entirely, so the filters gathered above have no
      // effect on it.
      store::Clause statement = forced.text.empty() ? store::grid_statement(f) : forced;
      db::Recordset rs = store::open_grid(statement);
      // Checked before fill_grid clears anything, because the code after it reads cells by fixed
      // position. The exception lands in the handler below like a database error, so the user gets
      // the same choice to retry.
      if (rs.field_count() < kGridColumns) {
        throw std::runtime_error(
            "A consulta informada não retorna as 25 colunas da grade de faturamento.");
      }
      fill_grid(rs);
      break;
    } catch (const std::exception&) {
      const int answer =
          Marn_Generic::HandleError(true, true, "frmFaturamento.RefreshGrid_Faturamento()");
      if (answer == Marn_Generic::kErrorRetry) continue;
      break;  // the list stays as far as it came; the program goes on
    }
  }
  Cls_CodeJock totals;
  totals.AddSubtotal(kColTotal, "CURRENCY");
  totals.DoSubtotal(rptFaturamento);
  // A refresh for one document selects that document; any other returns to the row chosen before
  // it.
  const std::string wanted = one_document ? sNota_Pkey_Specific : remembered;
  if (!wanted.empty() && rptFaturamento.Rows().Count() > 0)
    Posicionar_Linha(rptFaturamento, vb::Trim(wanted), kColPkey);
  // When the wanted key is no longer listed nothing is selected, so the first row is taken and the
  // commands below have a row to judge.
  if (rptFaturamento.Rows().Count() > 0 && rptFaturamento.SelectedRows().Count() == 0) {
    ui::ReportRow& first = rptFaturamento.Rows().Row(0);
    rptFaturamento.SelectedRows().Add(first);
    first.EnsureVisible();
  }
  txtCust_Memo.SetText("");
  Atualizar_Comandos();
}

// Works in two passes: the first copies the recordset into records and collects the keys, the
// second finishes the cells once the batched reads are available. The closing Populate shows the
// result in one go.
void frmFaturamento::fill_grid(db::Recordset& rs) {
  rptFaturamento.Records().DeleteAll();
  rptFaturamento.Columns().DeleteAll();
  struct Shape {
    int width, alignment;
  };
  // Relative widths of the shown columns; 0 centred, 1 right, -1 left.
  const Shape shapes[] = {{2, 2}, {7, 2},  {8, 0}, {21, 0}, {3, 2}, {8, 2},
                          {8, 2}, {24, 0}, {0, 0}, {8, 1},  {10, 0}};
  for (int i = 0; i < rs.field_count(); ++i) {
    ui::ReportColumn& column = rptFaturamento.Columns().Add(i, rs.Fields(i).Name(), 0, true);
    // The columns after kColVendedor are hidden and only carry data for the status and the
    // commands. kColSituacao is hidden as well because its text appears as the row's preview line.
    const bool shown = i <= kColVendedor && i != kColSituacao;
    column.SetVisible(shown);
    column.SetEditable(i == kColMark);
    // The guard keeps the index inside shapes, which has eleven entries. Moving kColVendedor
    // further right needs an entry for each added column. Example: a relative width of 21 becomes
    // 252.
    if (i <= kColVendedor) {
      column.SetWidth(shapes[i].width * 12);
      column.SetAlignment(shapes[i].alignment);
    }
  }
  ui::ReportColumn& mark = rptFaturamento.Columns().Column(kColMark);
  mark.SetSortable(false);
  mark.SetGroupable(false);
  mark.SetResizable(false);
  rptFaturamento.SetPreviewMode(true);

  std::vector<std::string> orders, documents;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptFaturamento.Records().Add();
    // Cell i of a record is field i of the query, the correspondence that the column constants
    // rely on.
    for (int i = 0; i < rs.field_count(); ++i) record.AddItem(rs.Fields(i).Value());
    const std::string kind = vb::Trim(cell(record, kColTipo));
    const std::string key = trimmed_cell(record, kColPkey);
    if (is_order(kind)) orders.push_back(key);
    if (is_document(kind)) documents.push_back(key);
  }
  // The two batched reads in place of one look-up per row.
  const auto totals = store::totals_to_invoice(orders);
  const auto cfops = store::document_cfops(documents);
  const bool no_ticks = Session().DatabaseUpper() == "QIX_SOVRENA";
  ProcessingFolders folders;
  for (int i = 0; i < rptFaturamento.Records().Count(); ++i) {
    ui::ReportRecord& r = rptFaturamento.Records().Record(i);
    const std::string preview = trimmed_cell(r, kColSituacao);
    if (!preview.empty()) r.SetPreviewText(preview);
    const std::string kind = cell(r, kColTipo);
    // Kinds P and C get a checkbox, although rptFaturamento_ItemCheck lets only P keep its tick.
    // Down payment orders and documents have none, and on this one database no row does.
    if ((kind == "P" || kind == "C") && !no_ticks) {
      r.Item(kColMark).SetHasCheckbox(true);
      r.Item(kColMark).SetChecked(false);
    }
    const db::Value date = r.Item(kColEmissao).Value();
    if (!date.is_null() && !date.is_empty()) {
      // The time of day is dropped from the value as well as from the display: 2024-03-05 14:30 is
      // kept as that date and shown as 05/03/2024.
      const vb::DateTime day = date.to_date().date_part();
      r.Item(kColEmissao).SetValue(db::Value(day));
      r.Item(kColEmissao).SetCaption(vb::Format(db::Value(day), "dd/mm/yyyy"));
    }
    // These cells are trimmed in place before the key is read below. The keys sent to the batched
    // reads were trimmed too, so padded values would miss their entries in the maps.
    for (int c : {int(kColPkey), int(kColDocumento), int(kColDestinatario)}) {
      const std::string t = trimmed_cell(r, c);
      r.Item(c).SetValue(db::Value(t));
    }
    const std::string key = cell(r, kColPkey);
    if (is_order(kind)) {
      auto t = totals.find(key);
      // An order that the batched read does not return is shown with a total of zero.
      r.Item(kColTotal).SetValue(db::Value(t == totals.end() ? vb::Currency() : t->second));
      const char* status = kind == "P"   ? "FATURAMENTO Pendente"
                           : kind == "C" ? "CONFERÊNCIA Pendente"
                                         : "RECEBIMENTO DE SINAL Pendente";
      r.Item(kColStatus).SetValue(db::Value(status));
      r.Item(kColStatus).SetCaption(status);
    } else if (is_document(kind)) {
      auto c = cfops.find(key);
      const std::string cfop = c == cfops.end() ? std::string() : c->second;
      r.Item(kColCFOP).SetValue(db::Value(cfop));
      r.Item(kColCFOP).SetCaption(cfop);
      document_status(r, bTransmissor_UniNFE, folders);
    }
    // Formatted last, because an order's total has only just been replaced above. A null total is
    // shown as blank.
    const db::Value total = r.Item(kColTotal).Value();
    r.Item(kColTotal).SetCaption(total.is_null() ? std::string() : vb::Format(total, "Standard"));
  }
  rptFaturamento.Populate();
}

// --- the chosen row ---

ui::ReportRecord* frmFaturamento::chosen_record(const ui::ReportControl& rpt) const {
  // The cast serves only to reach the selection; nothing is changed through it. Callers must test
  // the result for null, which is what they get when no row is selected.
  auto& selected = const_cast<ui::ReportControl&>(rpt).SelectedRows();
  if (selected.Count() == 0) return nullptr;
  return selected.Row(0).Record();
}

std::string frmFaturamento::chosen_cell(int column) const {
  // The active tab decides which grid is read, so the column passed must belong to that grid. With
  // no row chosen the answer is empty text.
  const bool requests = tabFaturamento_Solicitacao.Tab() == 1;
  ui::ReportRecord* r = chosen_record(requests ? rptSolicitacoes : rptFaturamento);
  return r == nullptr ? std::string() : trimmed_cell(*r, column);
}

std::string frmFaturamento::chosen_key() const {
  // The two grids hold their key in different columns, and the tab picks the matching one.
  return chosen_cell(tabFaturamento_Solicitacao.Tab() == 1 ? kReqIdHidden : kColPkey);
}

void frmFaturamento::Posicionar_Linha(ui::ReportControl& rpt, const std::string& sKey,
                                      short iColumn) {
  // Braces are removed from the wanted key only, so {AB-1} finds a cell holding AB-1. The first
  // exact match becomes the sole selection; without a match the present selection stays.
  const std::string key = vb::Replace(vb::Replace(sKey, "{", ""), "}", "");
  const ui::ReportRows& rows = rpt.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    ui::ReportRow& row = rows.Row(i);
    if (row.Record() == nullptr || cell(*row.Record(), iColumn) != key) continue;
    rpt.SelectedRows().DeleteAll();
    rpt.SelectedRows().Add(row);
    row.EnsureVisible();
    return;
  }
}

// --- command states ---

void frmFaturamento::Atualizar_Comandos() {
  // A command absent from the bar is skipped, so the lists below may name ids that a given bar
  // does not carry.
  auto nf = [this](int id, bool on) {
    if (ui::CommandBarControl* c = CommandBars_NF.FindControl(0, id)) c->SetEnabled(on);
  };
  auto main = [this](int id, bool on) {
    if (ui::CommandBarControl* c = CommandBars_Principal.FindControl(0, id)) c->SetEnabled(on);
  };
  const bool requests = tabFaturamento_Solicitacao.Tab() == 1;
  const std::string key = chosen_key();
  if (bControle_Caixa) {
    main(30, true);
    // Under cash-desk control, a missing or closed cash desk disables every listed document
    // command whatever row is chosen, and the return keeps the later rules from enabling them
    // again.
    if (!objCaixa || !objCaixa->IsOpen_Cash()) {
      main(10, true);
      main(20, false);
      for (int id : {10, 20, 30, 40, 50, 60, 75, 80, 110, 91, 92, 93}) nf(id, false);
      cmdSerie.SetEnabled(false);
      cmdRedefinirPagto.SetEnabled(false);
      return;
    }
    main(10, false);
    main(20, true);
  } else {
    main(10, false);
    main(20, false);
    main(30, false);
  }
  if (key.empty()) {
    // With no row chosen, 92 is the one command of this group left on, as it is not tied to a row.
    for (int id : {10, 20, 30, 40, 50, 60, 75, 80, 91, 93, 110}) nf(id, false);
    nf(92, true);
  } else if (requests) {
    for (int id : {10, 50, 60, 75, 80, 91, 93, 110}) nf(id, false);
    for (int id : {20, 30, 40, 92}) nf(id, true);
  } else {
    const std::string kind = chosen_cell(kColTipo);
    const bool authorised = !chosen_cell(kColProtocolo).empty();
    const bool mailed = chosen_cell(kColEmail) != "0" && !chosen_cell(kColEmail).empty();
    const bool keyed = !chosen_cell(kColChave).empty();
    if (is_order(kind)) {
      for (int id : {10, 50, 60, 75, 91, 93, 110}) nf(id, false);
      nf(20, true);
      // An order still awaiting its check (kind C) is barred from this command, while P and S may
      // use it.
      nf(30, kind != "C");
      nf(40, true);
      cmdSerie.SetEnabled(true);
      cmdRedefinirPagto.SetEnabled(true);
    } else if (is_document(kind)) {
      // This asks the store about the customer's credit each time the states are set for a
      // document row, so every change of selection to a document costs a look-up.
      nf(10, store::customer_has_credit(chosen_cell(kColCustPkey)));
      nf(20, false);
      nf(30, false);
      nf(40, true);
      nf(50, kind == "N");
      nf(110, true);
      cmdSerie.SetEnabled(true);
      cmdRedefinirPagto.SetEnabled(false);
      if (kind == "N") {
        for (int id : {60, 75, 80}) nf(id, false);
      } else if (kind == "NFE") {
        // Off only while the document is authorised but not yet mailed, which is exactly when 80
        // is on. Not authorised, or authorised and mailed, leaves 60 on.
        nf(60, !(authorised && !mailed));
        nf(75, authorised);
        nf(80, authorised && !mailed);
        nf(91, keyed);
        nf(92, true);
        nf(93, authorised);
      } else {
        nf(60, !authorised);
        nf(75, authorised);
        nf(80, authorised);
      }
    }
  }
  // Must stay last, since it overrides what the branches above gave to the three commands that
  // depend on the transmitter.
  if (!bTransmissor_UniNFE)
    for (int id : {91, 92, 93}) nf(id, false);
}

// --- grid events ---

void frmFaturamento::rptFaturamento_ItemCheck(ui::ReportRow& Row, ui::ReportRecordItem& Item) {
  // Only orders awaiting invoicing keep their tick; for any other row the message is shown and the
  // tick is taken back.
  if (Row.Record() == nullptr || cell(*Row.Record(), kColTipo) == "P") return;
  ui::MsgBox(
      "Só é possível marcar pedidos aguardando faturamento para que sejam faturados em "
      "conjunto. Notas fiscais devem ser selecionadas uma a uma para impressão e Pedidos "
      "aguardando conferência devem ser conferidos primeiro.",
      ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  Item.SetChecked(false);
}

void frmFaturamento::rptFaturamento_ItemButtonClick(ui::ReportRow& Row,
                                                    const std::string& sCaption) {
  if (sCaption == "Consultar RPS") return Consultar_RPS();
  if (sCaption != "Ver Espelho" && sCaption != "Abrir Link") return;
  const std::string key = Row.Record() == nullptr ? "" : trimmed_cell(*Row.Record(), kColPkey);
  if (key.empty()) return;
  if (sCaption == "Ver Espelho") {
    // The printing routine is supplied through a hook and may be unset, in which case the user is
    // told and nothing is printed.
    const auto& print = workbench_printing().Print_DANFE;
    if (!print) {
      ui::MsgBox("A impressão do DANFE não está disponível.", ui::vbOKOnly | ui::vbExclamation,
                 core::kAppTitle);
      return;
    }
    Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
    print(key, true, false, "", true);
    return;
  }
  bool opened = false;
  {
    // The inner block ends the busy state before any question is put to the user.
    Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
    opened = fiscal::Cls_NotaFiscal::Abrir_Link_NFSe(key);
  }
  if (!opened) {
    ui::MsgBox("Não foi possível exibir a URL contendo a NFS-e autorizada.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Opening the page does not prove that it was printed, so only a Yes marks the document. Any
  // other answer leaves it pending, and after a Yes the row keeps its old status until the next
  // refresh.
  if (ui::MsgBox("A página contendo a NFS-e foi aberta e impressa corretamente?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
    ui::MsgBox("O documento permanecerá na tela para impressão até que ela seja confirmada.",
               ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
    return;
  }
  store::mark_nfse_printed(key);
}

void frmFaturamento::rptFaturamento_SelectionChanged() {
  ui::ReportRecord* r = chosen_record(rptFaturamento);
  if (r == nullptr) return;
  const std::string key = trimmed_cell(*r, kColPkey);
  // Called before the key test so that a row without a key also gets its commands set.
  Atualizar_Comandos();
  if (key.empty()) return;
  // Cleared for every row with a key, but filled again only for orders, so instalments of an
  // earlier order never remain beside a document.
  lvwParcelas.ClearItems();
  const std::string kind = cell(*r, kColTipo);
  const std::string customer = cell(*r, kColCustPkey);
  std::string series;
  if (is_order(kind)) {
    Carregar_Parcelas(key);
    const store::RowMemo m = store::order_memo(key, customer);
    txtCust_Memo.SetText(m.customer_memo);
    txtPed_NF_Memo.SetText(m.memo);
    series = m.series;
  } else if (kind == "N" || kind == "NFE") {
    const store::RowMemo m = store::document_memo(key, customer);
    txtCust_Memo.SetText(m.customer_memo);
    txtPed_NF_Memo.SetText(m.memo);
    series = m.series;
  } else {
    // An NFS-e shows its customer's memo; its own memo box is left empty.
    txtCust_Memo.SetText(store::order_memo("", customer).customer_memo);
    txtPed_NF_Memo.SetText("");
  }
  panSerie.SetCaption(series);
}

}  // namespace invoicing
